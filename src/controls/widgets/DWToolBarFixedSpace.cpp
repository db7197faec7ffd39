/*
 * Keeps a gap whose stored width, pWidth, serves the caption, the layout and the reorder outline
 * alike.
 */
#include "controls/widgets/DWToolBarFixedSpace.h"

#include <QPainter>
#include <algorithm>

#include "controls/DWToolbarLocalization.h"
#include "controls/widgets/DWToolbar.h"

// A bar between two stops.
DWToolBarFixedSpace::DWToolBarFixedSpace(int width)
    : DWToolBarSpecialItem({QLine(3, 8, 13, 8), QLine(3, 5, 3, 11), QLine(13, 5, 13, 11)}) {
    SetWidth(width);
}

QString DWToolBarFixedSpace::Caption() const {
    return QStringLiteral("(%1 : %2 px)").arg(DWToolbarLocalization::lang_FixedSpace()).arg(pWidth);
}

void DWToolBarFixedSpace::SetWidth(int width) {
    // SetWidth(3) stores 8 and SetWidth(20) stores 20. The constructor comes through here too, so
    // a space can't start out narrower.
    pWidth = std::max(8, width);
}

void DWToolBarFixedSpace::Paint(QPainter& g, int x, int y, bool, int mode, bool reordering) {
    if (reordering && mode != -1 && Parent != nullptr) {
        DWToolbar::DrawSpaceOutline(g, QRect(x, y + 3, pWidth, Parent->height() - 6));
    }
}
