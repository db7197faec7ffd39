// The charts whose pictures are kept as golden files, one per chart kind, drawn as the analysis
// section draws them ("Arial", which Liberation Sans stands in for, at 11 points). Used by the
// tool that renders the golden files and by the test that compares with them.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct ChartGolden {
    QString fileName;
    int kind;
};

std::vector<ChartGolden> ChartGoldens();
QImage RenderChartGolden(const ChartGolden& golden);
// The folder of the committed golden files.
QString ChartGoldenFolder();
