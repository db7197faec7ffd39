/*
 * Draws the groove as two touching one-pixel lines, Mid then Light from the bar's palette, and
 * supplies a dotted preview icon.
 */
#include "controls/widgets/DWToolBarSeparator.h"

#include <QPainter>

#include "controls/DWToolbarLocalization.h"
#include "controls/widgets/DWToolbar.h"

namespace {

// A dotted line.
QList<QLine> Dots() {
    // Gives six points on row 8, at x = 3, 5, 7, 9, 11 and 13.
    QList<QLine> dots;
    for (int x = 3; x <= 13; x += 2) {
        dots.append(QLine(x, 8, x, 8));
    }
    return dots;
}

}  // namespace

DWToolBarSeparator::DWToolBarSeparator() : DWToolBarSpecialItem(Dots()) {}

QString DWToolBarSeparator::Caption() const {
    return DWToolbarLocalization::lang_Separator();
}

void DWToolBarSeparator::Paint(QPainter& g, int x, int y, bool, int mode, bool) {
    if (mode == -1 || Parent == nullptr) {
        return;
    }
    // The lines end 5 pixels short of the painting device's height; at y = 0 on a device 30 high
    // they run from 2 to 25.
    const int gh = g.device()->height();
    const QPalette& palette = Parent->palette();
    g.setPen(palette.color(QPalette::Mid));
    g.drawLine(x + 4, y + 2, x + 4, gh - 5);
    g.setPen(palette.color(QPalette::Light));
    g.drawLine(x + 5, y + 2, x + 5, gh - 5);
}
