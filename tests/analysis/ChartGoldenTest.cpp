// Committed pictures of each chart kind guard the look of the charts as a whole (fonts, smoothing,
// colours). After an intended change of the look, render them again with
//   cmake --build build-test --target render-chart-goldens
// and look at the new files before committing them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>

#include "ChartGoldens.h"
#include "support/TestSupport.h"

TEST(ChartGoldenTest, EachKindLooksAsItsCommittedPicture) {
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"))
        << "the pictures were drawn with Liberation Sans standing in for Arial (fonts-liberation)";
    for (const ChartGolden& golden : ChartGoldens()) {
        const QImage expected(QDir(ChartGoldenFolder()).filePath(golden.fileName));
        ASSERT_FALSE(expected.isNull()) << golden.fileName.toStdString();
        const QImage drawn = RenderChartGolden(golden);
        ASSERT_EQ(drawn.size(), expected.size()) << golden.fileName.toStdString();
        // A few pixels of text edges may come out otherwise on another FreeType.
        const int allowed = drawn.width() * drawn.height() / 200;
        const int differing = DifferingPixels(drawn, expected);
        if (differing > allowed) {
            drawn.save(QDir::current().filePath(QStringLiteral("drawn-") + golden.fileName));
        }
        EXPECT_LE(differing, allowed)
            << golden.fileName.toStdString() << ": the drawn picture is saved as drawn-"
            << golden.fileName.toStdString() << " in " << QDir::currentPath().toStdString();
    }
}
