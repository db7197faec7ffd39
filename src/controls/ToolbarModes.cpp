/*
 * Answers what a display mode means in pixels, icon size and menu rows, each function working from
 * the mode code alone. SmallIconMode is the shared test for modes 2 and 3, and ButtonContentWidth
 * relies on DrawnIconWidth so that measuring and drawing agree.
 */
#include "controls/ToolbarModes.h"

#include <algorithm>

#include "controls/DWToolbarLocalization.h"

namespace ToolbarModes {

namespace {

bool SmallIconMode(int mode) {
    return mode == 2 || mode == 3;
}

// Mode menu texts in menu order, with their modes.
struct ModeText {
    QString (*text)();
    int mode;
};
// NextMode steps through the modes in this same order but has its own switch, so a change of order
// has to be made in both.
constexpr ModeText kMenuOrder[] = {
    {&DWToolbarLocalization::lang_BigIconsAndText, 0}, {&DWToolbarLocalization::lang_SmallIconsAndText, 2},
    {&DWToolbarLocalization::lang_BigIcons, 1},        {&DWToolbarLocalization::lang_SmallIcons, 3},
    {&DWToolbarLocalization::lang_TextOnly, 4},
};

}  // namespace

int HeightValue(int mode) {
    switch (mode) {
        case -1:
            return -1;
        case 4:
            return 20;
        case 2:
        case 3:
            return 30;
        case 1:
            return 36;
        default:
            return 55;
    }
}

int ControlHeight(int mode) {
    return mode == -1 ? 0 : HeightValue(mode) + 1;
}

bool UsesBigIcons(int mode) {
    return !SmallIconMode(mode);
}

int DrawnIconWidth(int mode, int iconWidth, int iconHeight) {
    // One side over 16 halves both, which keeps the proportions: a 24 by 12 icon is drawn 12 by 6.
    // DrawnIconHeight must use the same condition.
    const bool halve = SmallIconMode(mode) && (iconWidth > 16 || iconHeight > 16);
    return halve ? iconWidth / 2 : iconWidth;
}

int DrawnIconHeight(int mode, int iconWidth, int iconHeight) {
    const bool halve = SmallIconMode(mode) && (iconWidth > 16 || iconHeight > 16);
    return halve ? iconHeight / 2 : iconHeight;
}

int ButtonContentWidth(int mode, int captionWidth, int iconWidth, int iconHeight, bool multiline) {
    if (multiline && mode != 4) {
        captionWidth = std::min(captionWidth, kMultilineWidth);
    }
    // Small-icon modes measure the icon as it is drawn, so a 16-pixel icon and a 32-pixel one
    // drawn at half size take the same room and neither spills into the next item.
    const int drawn = DrawnIconWidth(mode, iconWidth, iconHeight);
    switch (mode) {
        case 0:
            return std::max(captionWidth, iconWidth) + 16;
        case 1:
            return iconWidth + 8;
        case 2:
            // A multi-line caption of 200 with a 32-pixel icon is first cut to 128, then gives 128
            // + 16 + 3 + 8 = 155.
            return captionWidth + drawn + 3 + 8;
        case 3:
            return drawn + 8;
        default:
            return captionWidth + 8;
    }
}

int NextMode(int mode) {
    switch (mode) {
        case 0:
            return 2;
        case 2:
            return 1;
        case 1:
            return 3;
        case 3:
            return 4;
        default:
            return 0;
    }
}

QList<SupportMenuRow> ModeMenuRows() {
    QList<SupportMenuRow> rows;
    for (const ModeText& entry : kMenuOrder) {
        rows << SupportMenuRows::Row(entry.text(), entry.mode);
    }
    // The customise row carries a negative value that is no display mode, so the chosen row's
    // value alone tells the two apart.
    rows << SupportMenuRows::Separator()
         << SupportMenuRows::Row(DWToolbarLocalization::lang_Customize(), kCustomizeRow);
    return rows;
}

}  // namespace ToolbarModes
