/*
 * Asks the bar for its width, since the share depends on the other items, and paints nothing but
 * an outline during reordering.
 */
#include "controls/widgets/DWToolBarDynamicSpace.h"

#include <QPainter>

#include "controls/DWToolbarLocalization.h"
#include "controls/widgets/DWToolbar.h"

// A double-headed arrow.
DWToolBarDynamicSpace::DWToolBarDynamicSpace()
    : DWToolBarSpecialItem({QLine(3, 8, 13, 8), QLine(3, 8, 6, 5), QLine(3, 8, 6, 11), QLine(10, 5, 13, 8),
                            QLine(10, 11, 13, 8)}) {}

QString DWToolBarDynamicSpace::Caption() const {
    return QStringLiteral("(%1)").arg(DWToolbarLocalization::lang_DynamicSpace());
}

int DWToolBarDynamicSpace::Width(int) {
    // DWToolbar::ItemWidths recognises this class by type and doesn't call Width on it, so asking
    // the bar from here can't recurse. Index -1 covers a space waiting in HiddenItems, which has a
    // Parent too.
    const int index = Parent != nullptr ? Parent->IndexOf(this) : -1;
    SetWidth(index == -1 ? 0 : Parent->ItemWidths().at(index));
    return pWidth;
}

void DWToolBarDynamicSpace::Paint(QPainter& g, int x, int y, bool, int mode, bool reordering) {
    if (reordering && mode != -1 && Parent != nullptr) {
        DWToolbar::DrawSpaceOutline(g, QRect(x, y + 3, Width(mode), Parent->height() - 6));
    }
}
