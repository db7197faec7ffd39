#include "controls/widgets/DWToolBarSeparator.h"

#include <QPainter>

#include "controls/DWToolbarLocalization.h"
#include "controls/widgets/DWToolbar.h"

DWToolBarSeparator::DWToolBarSeparator() {
    QList<QLine> dots;
    for (int x = 3; x <= 13; x += 2) {
        dots.append(QLine(x, 8, x, 8));
    }
    icon_ = FigureIcon(dots);
}

QString DWToolBarSeparator::Caption() const {
    return DWToolbarLocalization::lang_Separator();
}

int DWToolBarSeparator::Height() const {
    return Parent != nullptr ? Parent->height() : 0;
}

void DWToolBarSeparator::Paint(QPainter& g, int x, int y, bool, int mode, bool) {
    if (mode == -1 || Parent == nullptr) {
        return;
    }
    const int gh = g.device()->height();
    const QPalette& palette = Parent->palette();
    g.setPen(palette.color(QPalette::Mid));
    g.drawLine(x + 4, y + 6, x + 4, gh - 7);
    g.setPen(palette.color(QPalette::Light));
    g.drawLine(x + 5, y + 6, x + 5, gh - 7);
}
