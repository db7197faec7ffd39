/*
 * Draws the shared preview icon once, at construction, and takes the item's height from the bar.
 */
#include "controls/widgets/DWToolBarSpecialItem.h"

#include <QPainter>

#include "controls/widgets/DWToolbar.h"

DWToolBarSpecialItem::DWToolBarSpecialItem(const QList<QLine>& figure) {
    picon = QImage(16, 16, QImage::Format_ARGB32);
    picon.fill(Qt::transparent);
    QPainter g(&picon);
    // The shadow is mask grey &hCCCCCC: a fifth opaque.
    g.setPen(QColor(0, 0, 0, 255 - 0xCC));
    // The shadow goes first so that the opaque figure, drawn second, replaces it wherever the two
    // overlap.
    for (const QLine& line : figure) {
        g.drawLine(line.translated(1, 1));
    }
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.setPen(QColor(0, 0, 0));
    for (const QLine& line : figure) {
        g.drawLine(line);
    }
}

int DWToolBarSpecialItem::Height() const {
    return Parent != nullptr ? Parent->height() : 0;
}
