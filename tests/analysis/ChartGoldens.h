// The charts whose pictures are kept as golden files: one per chart kind and two more pies (a
// flat one, and one of a multiple-choice question), drawn as the analysis section draws them
// ("Arial", which Liberation Sans stands in for, at 11 points). Used by the tool that renders the
// golden files and by the test that compares with them.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct ChartGolden {
    QString fileName;
    int kind;
    // Pies only: flat rather than in depth, and the percentages of a multiple-choice question
    // (they add up past 100) rather than counts.
    bool flat = false;
    bool multipleChoice = false;
    // Also kept in docs/screenshots, as "chart-golden-" and the file name.
    bool inDocs = false;
};

std::vector<ChartGolden> ChartGoldens();
QImage RenderChartGolden(const ChartGolden& golden);
// The folder of the committed golden files.
QString ChartGoldenFolder();
