// The pictures the drawer draws with: which pixels each operation covers, the transparency flag,
// the size limits, the turned copies of rotatePicture2, the lines of a laid-out text one below
// the other, and the number patterns of value texts.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTextLayout>
#include <climits>

#include "ChartTestSupport.h"
#include "analysis/ChartPicture.h"
#include "analysis/FontTextMetrics.h"
#include "analysis/FormatNumber.h"

namespace {

// Every test that checks ink compares pixels with this exact colour. A blended edge pixel would
// have another value and count as not drawn.
const QColor kInk(200, 30, 30);

// Hands on whatever Create returns, null included, so the size limit test can use it too. The
// other tests pass sizes that yield a picture and dereference the result directly.
std::unique_ptr<ChartPicture> White(int width, int height, const ChartPictureContext& context = {}) {
    return ChartPicture::Create(width, height, context);
}

// Rows of the picture, '#' for ink, '.' for anything else.
QStringList Mask(const ChartPicture& picture) {
    QStringList rows;
    for (int y = 0; y < picture.Height(); ++y) {
        QString row;
        for (int x = 0; x < picture.Width(); ++x) {
            // The comparison is exact and includes alpha, as rgb() of an opaque colour has alpha
            // 255. An antialiased edge therefore shows up as '.' and fails the mask.
            row += picture.Pixels().pixel(x, y) == kInk.rgb() ? u'#' : u'.';
        }
        rows << row;
    }
    return rows;
}

}  // namespace

TEST(ChartPictureTest, StraightEdgesCoverExactlyTheirWholePixels) {
    // FillRect and DrawRect take x, y, width and height, while DrawLine takes two end points and
    // covers both. So DrawRect(0, 0, 5, 4) has its bottom edge in row 3, and a line from (2, 2) to
    // (2, 2) is still one pixel.
    const struct {
        const char* what;
        std::function<void(ChartPicture&)> draw;
        QStringList mask;
    } cases[] = {
        {"fill",
         [](ChartPicture& p) { p.FillRect(1, 1, 3, 2); },
         {".....", ".###.", ".###.", ".....", "....."}},
        {"outline",
         [](ChartPicture& p) { p.DrawRect(0, 0, 5, 4); },
         {"#####", "#...#", "#...#", "#####", "....."}},
        {"line",
         [](ChartPicture& p) { p.DrawLine(1, 3, 3, 3); },
         {".....", ".....", ".....", ".###.", "....."}},
        {"column",
         [](ChartPicture& p) { p.DrawLine(4, 1, 4, 2); },
         {".....", "....#", "....#", ".....", "....."}},
        {"dot",
         [](ChartPicture& p) { p.DrawLine(2, 2, 2, 2); },
         {".....", ".....", "..#..", ".....", "....."}},
        {"polygon",
         [](ChartPicture& p) {
             // The flat list holds x, y pairs for the corners (1,1), (3,1), (3,3) and (1,3). The
             // far corners are covered as well, which gives 3 x 3 pixels, not the 2 x 2 that the
             // coordinate differences suggest.
             p.FillPolygon({1, 1, 3, 1, 3, 3, 1, 3});
         },
         {".....", ".###.", ".###.", ".###.", "....."}},
        {"empty",
         [](ChartPicture& p) { p.FillRect(1, 1, 0, 3); },
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<ChartPicture> picture = White(5, 5);
        picture->SetColor(kInk);
        c.draw(*picture);
        EXPECT_EQ(Mask(*picture), c.mask) << c.what;
    }
}

TEST(ChartPictureTest, TheTransparencyFlagLeavesOutWhatWasNotDrawn) {
    for (const bool transparent : {false, true}) {
        // The blue target differs from both the ink and the white background, so each pixel tells
        // where it came from. The source lands on x 1 and 2: its inked pixel on 1, its undrawn one
        // on 2. Pixel 3 lies outside it and stays blue.
        const std::unique_ptr<ChartPicture> target = White(4, 1);
        target->SetColor(QColor(0, 0, 255));
        target->FillRect(0, 0, 4, 1);
        const std::unique_ptr<ChartPicture> source = White(2, 1);
        source->SetColor(kInk);
        source->FillRect(0, 0, 1, 1);
        source->SetTransparent(transparent);
        target->DrawPicture(*source, 1, 0);
        const QRgb beside = transparent ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
        EXPECT_EQ(target->Pixels().pixel(1, 0), kInk.rgb());
        EXPECT_EQ(target->Pixels().pixel(2, 0), beside) << transparent;
        EXPECT_EQ(target->Pixels().pixel(3, 0), qRgb(0, 0, 255));
    }
}

TEST(ChartPictureTest, NoPictureWithoutAreaOrBeyondTheSizeLimit) {
    EXPECT_EQ(White(0, 5), nullptr);
    EXPECT_EQ(White(5, -1), nullptr);
    EXPECT_EQ(White(20000, 20000), nullptr);
    ChartPictureContext dense;
    // The ratio counts towards the limit: 3000 x 3000 at ratio 4 means 12000 x 12000 device pixels
    // and is refused, while the same size at the default ratio is accepted below.
    dense.pixelRatio = 4.0;
    EXPECT_EQ(White(3000, 3000, dense), nullptr);
    // Four times this width no longer fits an int, so the refusal has to hold for scaled sizes
    // beyond the int range too.
    EXPECT_EQ(White(INT_MAX, 1, dense), nullptr);
    EXPECT_NE(White(3000, 3000), nullptr);
}

TEST(ChartPictureTest, RotationTurnsByQuarterTurnsAfterAnOptionalMirror) {
    // A 3 x 2 picture with ink only at its top-left pixel.
    const struct {
        // Angles count in whole quarter turns, cut towards zero: 135 acts as 90, 89 as 0, 450 as
        // 90 and -91 as -90, the same as 270. With the mirror, the ink first moves from (0,0) to
        // (2,0), and a clockwise quarter turn then takes it to (1,2).
        int angle;
        bool mirror;
        QSize size;
        QPoint ink;
    } cases[] = {
        {90, false, {2, 3}, {1, 0}},  {135, false, {2, 3}, {1, 0}}, {450, false, {2, 3}, {1, 0}},
        {180, false, {3, 2}, {2, 1}}, {270, false, {2, 3}, {0, 2}}, {-91, false, {2, 3}, {0, 2}},
        {0, true, {3, 2}, {2, 0}},    {90, true, {2, 3}, {1, 2}},   {180, true, {3, 2}, {0, 1}},
        {270, true, {2, 3}, {0, 0}},  {89, false, {3, 2}, {0, 0}},  {-360, false, {3, 2}, {0, 0}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<ChartPicture> source = White(3, 2);
        source->SetColor(kInk);
        source->FillRect(0, 0, 1, 1);
        // Set on the source so that the last check can tell a plain copy from a turned one.
        // Mirroring at angle 0 already counts as turned.
        source->SetTransparent(true);
        TestDrawer drawer;
        const std::unique_ptr<ChartPicture> turned = drawer.rotatePicture2(source.get(), c.angle, c.mirror);
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(QSize(turned->Width(), turned->Height()), c.size) << c.angle << " " << c.mirror;
        EXPECT_EQ(turned->Pixels().pixel(c.ink), kInk.rgb()) << c.angle << " " << c.mirror;
        // A plain copy loses the transparency flag; every turned copy keeps it.
        EXPECT_EQ(turned->Transparent(), c.mirror || (c.angle / 90) % 4 != 0) << c.angle << " " << c.mirror;
    }
    TestDrawer drawer;
    EXPECT_EQ(drawer.rotatePicture2(nullptr, 90, false), nullptr);
}

// Whoever draws a laid-out text draws its lines where the layout placed them: each one line height
// below the one before, as the measured height counts them.
TEST(FontTextMetricsTest, EachLineStandsOneLineHeightBelowTheOneBefore) {
    const struct {
        const char* text;
        // Width 0 means no wrapping, so only the breaks in the text start a new line. "\r\n"
        // counts as one break and a lone "\r" as another, hence three lines in the second case.
        int wrapWidth;
        int lines;  // 0: more than one, however the font breaks it
    } cases[] = {
        {"Line one\nLine two", 0, 2},
        {"Line one\r\nLine two\rLine three", 0, 3},
        {"Tea\nCoffee : with milk", 433, 2},
        {"How likely are you to recommend the new timetable to a friend or a colleague who travels?", 120, 0},
        {"One line only", 0, 1},
    };
    const FontTextMetrics metrics;
    for (const ChartFont& font : {ChartFont{}, ChartFont{ChartFont::DefaultFamily(), 20, true}}) {
        const int lineHeight = metrics.LineHeight(font);
        for (const auto& c : cases) {
            QTextLayout layout;
            FontTextMetrics::LayOut(layout, font, QString::fromUtf8(c.text), c.wrapWidth);
            if (c.lines > 0) {
                EXPECT_EQ(layout.lineCount(), c.lines) << c.text;
            } else {
                EXPECT_GT(layout.lineCount(), 1) << c.text;
            }
            for (int i = 0; i < layout.lineCount(); ++i) {
                // Exact equality works on these doubles because each position is a whole multiple
                // of an integer height, with no rounding involved.
                EXPECT_EQ(layout.lineAt(i).y(), double(i) * lineHeight) << c.text << " line " << i;
            }
            // Measuring and laying out must agree on the line count, otherwise space reserved from
            // the measured height would not match the lines drawn.
            EXPECT_EQ(metrics.WrappedHeight(font, QString::fromUtf8(c.text), c.wrapWidth),
                      layout.lineCount() * lineHeight)
                << c.text;
        }
    }
}

TEST(FormatNumberTest, PatternsOfValueTexts) {
    // Copies the current default locale, which is shared by the whole process. It is put back at
    // the end, and the loop uses EXPECT rather than ASSERT, so a failed case does not return
    // before that.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    const struct {
        double value;
        // Halves round away from zero: 12.5 gives 13 and 1.25 gives 1.3, both values being exact
        // in binary. An escaped percent sign is plain text and does not scale, so 7 gives 7%. A
        // value rounded to zero loses its minus sign, and an empty pattern still prints the
        // number.
        const char* pattern;
        const char* text;
    } cases[] = {
        {12.5, "#", "13"},
        {0, "#", "0"},
        {-3.2, "#", "-3"},
        {7, "#\\%", "7%"},
        {12.345, "#.0\\%", "12.3%"},
        {2.5, "#.00", "2.50"},
        {0.5, "#.00", "0.50"},
        {-0.4, "#", "0"},
        {12, "", "12"},
        {1.25, "x #.0 y", "x 1.3 y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
    }
    QLocale::setDefault(saved);
}
