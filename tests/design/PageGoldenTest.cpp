// One committed picture per question type guards the look of drawn survey pages as a whole (fonts,
// skin pieces, colours, smoothing). After an intended change of the look, render them again with
//   cmake --build build-test --target render-page-goldens
// and look at the new files before committing them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>

#include "PageGoldens.h"
#include "support/TestSupport.h"

namespace {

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
