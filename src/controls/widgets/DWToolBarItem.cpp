/*
 * Gives the default behaviour of a bar element: Draw, ItemAction and Icon are fixed entry points
 * that lead to protected virtual methods which subclasses override.
 */
#include "controls/widgets/DWToolBarItem.h"

#include "controls/widgets/DWToolbar.h"

DWToolBarItem::DWToolBarItem() : DWToolBarItem(QVariant(QString())) {}

DWToolBarItem::DWToolBarItem(const QVariant& tag) : Tag(tag) {
    picon = QImage(16, 16, QImage::Format_ARGB32);
    picon.fill(Qt::transparent);
}

void DWToolBarItem::Draw(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) {
    Paint(g, x, y, pressed, mode, reordering);
}

bool DWToolBarItem::ItemAction() {
    return pEnabled ? ActionEvent() : false;
}

int DWToolBarItem::Width(int) {
    return pWidth;
}

QImage DWToolBarItem::Icon(bool small) const {
    // A null PreviewIcon means the subclass offers none; picon, transparent unless a subclass
    // fills it, is then returned.
    const QImage own = PreviewIcon(small);
    return own.isNull() ? picon : own;
}

void DWToolBarItem::SetEnabled(bool enabled) {
    // Returning early spares the bar a redraw when nothing changed.
    if (enabled == pEnabled) {
        return;
    }
    pEnabled = enabled;
    if (Parent != nullptr) {
        Parent->Update();
    }
}

void DWToolBarItem::SetVisible(bool visible) {
    pVisible = visible;
    emit VisibilityChanged();
}
