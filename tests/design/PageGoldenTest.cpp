// One committed picture per question type guards the look of drawn survey pages as a whole (fonts,
// skin pieces, colours, smoothing). After an intended change of the look, render them again with
//   cmake --build build-test --target render-page-goldens
// and look at the new files before committing them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>

#include "PageGoldens.h"

namespace {

// Pixels whose colour moved by more than a glyph's smoothing might.
int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int change = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                         std::abs(qBlue(p) - qBlue(q))});
            if (change > 24) {
                ++differing;
            }
        }
    }
    return differing;
}

TEST(PageGoldenTest, EachQuestionTypeLooksAsItsCommittedPicture) {
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"))
        << "the pictures were drawn with Liberation Sans standing in for Arial (fonts-liberation)";
    for (const PageGolden& golden : RenderPageGoldens()) {
        const QImage expected(QDir(PageGoldenFolder()).filePath(golden.fileName));
        ASSERT_FALSE(expected.isNull()) << golden.fileName.toStdString();
        ASSERT_EQ(golden.picture.size(), expected.size()) << golden.fileName.toStdString();
        // A few pixels of text edges may come out otherwise on another FreeType.
        const int allowed = golden.picture.width() * golden.picture.height() / 200;
        const int differing = DifferingPixels(golden.picture, expected);
        if (differing > allowed) {
            golden.picture.save(QDir::current().filePath(QStringLiteral("drawn-") + golden.fileName));
        }
        EXPECT_LE(differing, allowed)
            << golden.fileName.toStdString() << ": the drawn picture is saved as drawn-"
            << golden.fileName.toStdString() << " in " << QDir::currentPath().toStdString();
    }
}

}  // namespace
