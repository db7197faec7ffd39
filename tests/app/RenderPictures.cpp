// Renders every picture of the list into the pictures folder:
//   orvenda_render_pictures <drawings folder> <output folder> [file name ...]
// With file names, only those pictures are rendered.
#include <QGuiApplication>
#include <cstdio>

#include "PictureRenderer.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program's own name is the first argument, so two folders make three. Status 2 marks a
    // wrong call, apart from status 1 for failed pictures.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s <drawings folder> <output folder> [file ...]\n", argv[0]);
        return 2;
    }
    const QString drawings = args.at(1);
    const QString output = args.at(2);
    const QStringList only = args.mid(3);
    QString error;
    const std::vector<PictureRecipe> recipes =
        ReadPictureList(drawings + QStringLiteral("/pictures.list"), &error);
    // An error from the list counts as one failure but does not stop the run: the recipes that
    // were read are still rendered, so five good ones end as "5 pictures written, 1 failed" with
    // status 1.
    int failures = error.isEmpty() ? 0 : 1;
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    int written = 0;
    for (const PictureRecipe& recipe : recipes) {
        if (!only.isEmpty() && !only.contains(recipe.fileName)) {
            continue;
        }
        // Cleared so that the message printed below belongs to this picture and not to an earlier
        // one.
        error.clear();
        const QImage image = RenderPicture(recipe, drawings, &error);
        // A null image skips the writing, so the text from RenderPicture is the one reported.
        if (image.isNull() || !WritePicture(image, recipe, output, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            ++failures;
            continue;
        }
        ++written;
    }
    std::printf("%d pictures written, %d failed\n", written, failures);
    return failures == 0 ? 0 : 1;
}
