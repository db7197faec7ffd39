#include "controls/widgets/DWToolBarItem.h"

#include <QPainter>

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
    const QImage own = PreviewIcon(small);
    return own.isNull() ? picon : own;
}

QImage DWToolBarItem::DragImage() {
    const int mode = Parent != nullptr ? Parent->Mode() : 0;
    QImage picture(std::max(1, Width(mode)), std::max(1, Height()), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    Draw(g, 0, 0, true, mode, true);
    return picture;
}

void DWToolBarItem::SetEnabled(bool enabled) {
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
