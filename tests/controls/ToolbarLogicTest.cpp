/*
 * Checks the toolbar's rules as plain calculations and on small in-memory images, with no window
 * shown. Mode numbers select menu rows, heights and button widths; the layout tests turn item
 * widths into the items that fit, their positions and the item under an x. The picture tests read
 * pixels back. Unknown modes, empty lists and null images have defined results too.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "controls/DWPictureExt.h"
#include "controls/DWToolbarOptions.h"
#include "controls/SupportMenuRows.h"
#include "controls/ToolbarLayout.h"
#include "controls/ToolbarModes.h"

// The mode menu's rows carry the mode they set, the customise row its own mark: a choice is
// never read back from a row's text.
TEST(SupportMenuRows, TheModeMenuRowsCarryTheModesTheySet) {
    const QList<SupportMenuRow> rows = ToolbarModes::ModeMenuRows();
    QStringList texts;
    QList<int> values;
    for (const SupportMenuRow& row : rows) {
        texts << (row.separator ? QStringLiteral("-") : row.text);
        // -9 marks a separator and keeps both lists in step. The modes come in the order 0, 2, 1,
        // 3, 4, so a row's position is not its mode.
        values << (row.separator ? -9 : row.value.toInt());
        EXPECT_FALSE(row.checked) << row.text.toStdString();
    }
    EXPECT_EQ(texts, (QStringList{"Icons and text", "Small icons and text", "Icons", "Small icons",
                                  "Text only", "-", "Customize..."}));
    EXPECT_EQ(values, (QList<int>{0, 2, 1, 3, 4, -9, ToolbarModes::kCustomizeRow}));
}

// next follows the menu's order, 0, 2, 1, 3, 4 and back to 0; unknown modes lead to 0. The control
// height is the height value plus one, so -1 gives 0.
TEST(ToolbarModes, HeightsIconSizesAndTheOrderOfModes) {
    const struct {
        int mode, height, control;
        bool big;
        int next;
    } cases[] = {
        {0, 55, 56, true, 2}, {1, 36, 37, true, 3}, {2, 30, 31, false, 1}, {3, 30, 31, false, 4},
        {4, 20, 21, true, 0}, {-1, -1, 0, true, 0}, {7, 55, 56, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolbarModes::HeightValue(c.mode), c.height) << c.mode;
        EXPECT_EQ(ToolbarModes::ControlHeight(c.mode), c.control) << c.mode;
        EXPECT_EQ(ToolbarModes::UsesBigIcons(c.mode), c.big) << c.mode;
        EXPECT_EQ(ToolbarModes::NextMode(c.mode), c.next) << c.mode;
    }
}

TEST(ToolbarModes, ButtonWidthPerDisplayMode) {
    // Caption 50 pixels wide; icons of 32, 16 and none; multi-line captions limited to 128.
    const struct {
        // Mode 0 takes the wider of caption and icon plus 16: 50 gives 66, but a caption of 20
        // gives 32 + 16 = 48. Mode 2 adds both plus 11, with the icon drawn 16 wide: 50 + 16 + 11
        // = 77. Modes 1 and 3 take the drawn icon plus 8, the others the caption plus 8. The limit
        // of 128 does not reach mode 4, which stays at 200 + 8.
        int mode, caption, icon;
        bool multiline;
        int width;
    } cases[] = {
        {0, 50, 32, false, 66},
        {0, 20, 32, false, 48},
        {1, 50, 32, false, 40},
        {2, 50, 32, false, 77},
        {3, 50, 32, false, 24},
        {4, 50, 32, false, 58},
        {-1, 50, 32, false, 58},
        {9, 50, 32, false, 58},
        // A 16-pixel icon takes the room it is drawn in: no overlap with the next item.
        {2, 50, 16, false, 77},
        {3, 50, 16, false, 24},
        {1, 50, 16, false, 24},
        {0, 50, 0, false, 66},
        {1, 50, 0, false, 8},
        {3, 50, 0, false, 8},
        {0, 200, 32, true, 144},
        {2, 200, 32, true, 155},
        {4, 200, 32, true, 208},
        {0, 200, 32, false, 216},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolbarModes::ButtonContentWidth(c.mode, c.caption, c.icon, c.icon, c.multiline), c.width)
            << "mode " << c.mode << " caption " << c.caption << " icon " << c.icon;
    }
    EXPECT_EQ(ToolbarModes::DrawnIconWidth(3, 32, 32), 16);
    EXPECT_EQ(ToolbarModes::DrawnIconWidth(0, 32, 32), 32);
    EXPECT_EQ(ToolbarModes::DrawnIconHeight(2, 16, 24), 12);
}

TEST(ToolbarLayout, ItemsFitTheBarOrGoToTheOverflow) {
    const DWToolbarOptions options;
    EXPECT_EQ(options.OffsetFromSides, 13);
    EXPECT_EQ(options.ItemsLeftMargin, 0);
    EXPECT_EQ(options.ItemsRightMargin, 0);

    // A bar 130 wide has 104 for items: 40 and 50 fit, the third goes to the overflow.
    const QList<int> widths = {40, 50, 60};
    // 40 + 50 = 90 fits in 104, and adding 60 does not. A sum equal to the width still fits, as
    // 150 shows; -1 means no visible item.
    EXPECT_EQ(ToolbarLayout::LastVisibleItem(widths, 104), 1);
    EXPECT_EQ(ToolbarLayout::LastVisibleItem(widths, 150), 2);
    EXPECT_EQ(ToolbarLayout::LastVisibleItem({}, 150), -1);
    EXPECT_EQ(ToolbarLayout::ItemX(widths, 104, 0), 0);
    EXPECT_EQ(ToolbarLayout::ItemX(widths, 104, 1), 40);
    // An item in the overflow, or an index past the list, gets the end of the visible items: 40 +
    // 50 = 90.
    EXPECT_EQ(ToolbarLayout::ItemX(widths, 104, 2), 90);
    EXPECT_EQ(ToolbarLayout::ItemX(widths, 104, 5), 90);
    const struct { int x, item; } hits[] = {{5, 0}, {53, 0}, {54, 1}, {103, 1}, {104, -1}, {500, -1}};
    // x counts from the bar's edge, 13 before the first item. Item 0 reaches 13 + 40 = 53 and item
    // 1 reaches 103, both inclusive; the left offset counts as item 0.
    for (const auto& hit : hits) {
        EXPECT_EQ(ToolbarLayout::ItemAtX(widths, 104, 13, hit.x), hit.item) << hit.x;
    }
    EXPECT_EQ(ToolbarLayout::ItemAtX({}, 104, 13, 5), -1);
}

TEST(ToolbarLayout, DynamicSpacesShareTheFreeWidth) {
    const std::optional<int> dynamic;
    // Fixed widths take 50 of 60. The other 10 is split 3, 3, 4, the last space taking the
    // remainder so that the total is exact. When fixed items exceed the bar, spaces shrink to 0,
    // never below.
    EXPECT_EQ(ToolbarLayout::ResolveWidths({20, dynamic, 30, dynamic, dynamic}, 60),
              (QList<int>{20, 3, 30, 3, 4}));
    EXPECT_EQ(ToolbarLayout::ResolveWidths({dynamic, 50}, 60), (QList<int>{10, 50}));
    EXPECT_EQ(ToolbarLayout::ResolveWidths({dynamic, 80, dynamic}, 60), (QList<int>{0, 80, 0}));
}

TEST(DWPictureExt, MaskHalvesTintAndGhost) {
    EXPECT_TRUE(DWPictureExt::CompositePictureAndMaskImage(QImage()).isNull());
    EXPECT_TRUE(DWPictureExt::Ghost(QImage()).isNull());

    // Five columns: two of picture, two of mask, the last ignored.
    QImage sideBySide(5, 1, QImage::Format_RGB32);
    sideBySide.setPixel(0, 0, qRgb(200, 10, 10));
    sideBySide.setPixel(1, 0, qRgb(10, 200, 10));
    // Black in the mask keeps the picture's pixel opaque, white makes it transparent.
    sideBySide.setPixel(2, 0, qRgb(0, 0, 0));
    sideBySide.setPixel(3, 0, qRgb(255, 255, 255));
    sideBySide.setPixel(4, 0, qRgb(0, 0, 0));
    const QImage masked = DWPictureExt::CompositePictureAndMaskImage(sideBySide);
    ASSERT_EQ(masked.size(), QSize(2, 1));
    EXPECT_EQ(masked.pixel(0, 0), qRgba(200, 10, 10, 255));
    EXPECT_EQ(qAlpha(masked.pixel(1, 0)), 0);

    QImage washed = masked;
    DWPictureExt::Tint(washed, Qt::white, 0.0f);
    EXPECT_EQ(washed.pixel(0, 0), masked.pixel(0, 0));
    DWPictureExt::Tint(washed, QColor(0, 0, 255), 1.0f);
    EXPECT_EQ(washed.pixel(0, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(washed.pixel(1, 0)), 0);
    washed = masked;
    DWPictureExt::Tint(washed, Qt::white, 0.75f);  // grey 63: about three quarters of the wash
    // White has a share of 255 - 63 = 192, which gives 241 for red; 1 is allowed for rounding.
    EXPECT_NEAR(qRed(washed.pixel(0, 0)), (255 * 192 + 200 * 63) / 255, 1);

    const QImage ghost = DWPictureExt::Ghost(masked);
    EXPECT_EQ(qAlpha(ghost.pixel(0, 0)), 63);
    EXPECT_EQ(qAlpha(ghost.pixel(1, 0)), 0);
    EXPECT_EQ(qRed(ghost.pixel(0, 0)), 200);
}

TEST(DWPictureExt, CaptionsWrapAtSpacesWithoutBreakingWords) {
    // Every character is 10 pixels wide.
    const auto width = [](const QString& s) { return static_cast<int>(s.size()) * 10; };
    EXPECT_EQ(DWPictureExt::WrapWords(QString(), 50, width), QStringList());
    EXPECT_EQ(DWPictureExt::WrapWords(QStringLiteral("ab cd"), 50, width),
              QStringList{QStringLiteral("ab cd")});
    // Six characters need 60, so the line breaks and its space is dropped; the five above need
    // exactly 50 and fit.
    EXPECT_EQ(DWPictureExt::WrapWords(QStringLiteral("ab cde"), 50, width),
              (QStringList{QStringLiteral("ab"), QStringLiteral("cde")}));
    EXPECT_EQ(DWPictureExt::WrapWords(QStringLiteral("unbreakable x"), 50, width),
              (QStringList{QStringLiteral("unbreakable"), QStringLiteral("x")}));
    // The break uses up one space; the other stays, as "a " is just 20 wide.
    EXPECT_EQ(DWPictureExt::WrapWords(QStringLiteral("a  b"), 20, width),
              (QStringList{QStringLiteral("a "), QStringLiteral("b")}));

    // Three lines one line height apart, each centred in the column.
    QImage surface(300, 100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; once cleared, a pixel with alpha means drawn text.
    surface.fill(Qt::transparent);
    QPainter painter(&surface);
    painter.setPen(Qt::black);
    DWPictureExt::DrawCenteredString(painter, QStringLiteral("iiiiiiiiiiiiiiiiii WWWW WWWW"), 100, 20, 60);
    DWPictureExt::DrawCenteredString(painter, QString(), 0, 20, 60);
    painter.end();
    int firstRow = -1;
    int lastRow = -1;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (qAlpha(surface.pixel(x, y)) != 0) {
                firstRow = firstRow == -1 ? y : firstRow;
                lastRow = y;
            }
        }
    }
    const int lineHeight = QFontMetrics(painter.font()).height();
    // The first and third lines are two line heights apart, less half a line because glyphs do not
    // fill their line. If nothing is drawn, both rows stay -1 and the check fails.
    EXPECT_GT(lastRow - firstRow, 2 * lineHeight - lineHeight / 2);
}
