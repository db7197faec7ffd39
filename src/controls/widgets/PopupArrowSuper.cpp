/*
 * Draws the triangle for the current direction and reports each mouse press as a signal with its
 * position in the widget.
 */
#include "controls/widgets/PopupArrowSuper.h"

#include <QMouseEvent>
#include <QPainter>

PopupArrowSuper::PopupArrowSuper(QWidget* parent) : QWidget(parent) {}

QPolygon PopupArrowSuper::Corners(int orientacion) {
    switch (orientacion) {
        case 0:
            return QPolygon({QPoint(0, 0), QPoint(7, 5), QPoint(0, 10)});
        case 1:
            return QPolygon({QPoint(0, 5), QPoint(8, 0), QPoint(8, 10)});
        case 2:
            return QPolygon({QPoint(5, 0), QPoint(10, 8), QPoint(0, 8)});
        case 3:
            return QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(5, 8)});
        default:
            // Three equal points enclose no area, so an unknown direction paints nothing.
            return QPolygon({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)});
    }
}

void PopupArrowSuper::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 0, 0));
    g.drawPolygon(Corners(orientacion_));
}

void PopupArrowSuper::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Sent for any mouse button, before the base class, which by default lets the press go on to
    // the parent.
    emit MouseDown(point.x(), point.y());
    QWidget::mousePressEvent(event);
}
