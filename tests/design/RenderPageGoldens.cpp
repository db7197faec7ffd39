// Renders the golden survey pages into the given folder (the committed ones live in
// tests/design/golden):  orvenda_render_page_goldens <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "PageGoldens.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const PageGolden& golden : RenderPageGoldens()) {
        QImageWriter writer(QDir(args.at(1)).filePath(golden.fileName), "png");
        if (golden.picture.isNull() || !writer.write(golden.picture)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(golden.fileName),
                         golden.picture.isNull() ? "not drawn" : qPrintable(writer.errorString()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
