// Renders the golden chart pictures into the given folder (the committed ones live in
// tests/analysis/golden), and those shown in the documentation also into the second folder:
//   orvenda_render_chart_goldens <output folder> [<documentation pictures folder>]
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "ChartGoldens.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: %s <output folder> [<documentation pictures folder>]\n", argv[0]);
        return 2;
    }
    int failures = 0;
    const auto write = [&failures](const QImage& picture, const QString& path) {
        QImageWriter writer(path, "png");
        if (!writer.write(picture)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            ++failures;
        }
    };
    for (const ChartGolden& golden : ChartGoldens()) {
        const QImage picture = RenderChartGolden(golden);
        write(picture, QDir(args.at(1)).filePath(golden.fileName));
        if (golden.inDocs && args.size() == 3) {
            write(picture, QDir(args.at(2)).filePath(QStringLiteral("chart-golden-") + golden.fileName));
        }
    }
    return failures == 0 ? 0 : 1;
}
