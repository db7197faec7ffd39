// Renders the golden chart pictures into the given folder (the committed ones live in
// tests/analysis/golden):  orvenda_render_chart_goldens <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "ChartGoldens.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const ChartGolden& golden : ChartGoldens()) {
        QImageWriter writer(QDir(args.at(1)).filePath(golden.fileName), "png");
        if (!writer.write(RenderChartGolden(golden))) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(golden.fileName), qPrintable(writer.errorString()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
