/*
 * Paints the strip and turns a press on its dot into a call of toggle.
 */
#include "window/widgets/SecondaryToolbarStrip.h"

#include <QMouseEvent>
#include <QPainter>

SecondaryToolbarStrip::SecondaryToolbarStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cvBarraToolbarSecundario"));
    setFocusPolicy(Qt::NoFocus);
}

void SecondaryToolbarStrip::Dibujar(QPainter& painter) {
    painter.fillRect(QRect(0, 0, width(), height()), QColor(236, 233, 216));
    painter.setBrush(QColor(204, 0, 0));
    painter.setPen(QColor(0, 0, 0));
    painter.drawEllipse(QRect(0, 0, 10, 10));
}

bool SecondaryToolbarStrip::MouseDown(int x, int y) {
    // The edge counts, so (10, 10) toggles and (11, 10) does not. An unset toggle is skipped,
    // because calling an empty std::function throws.
    if (x <= 10 && y <= 10 && toggle) {
        toggle();
    }
    return false;
}

void SecondaryToolbarStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Dibujar(painter);
}

void SecondaryToolbarStrip::mousePressEvent(QMouseEvent* event) {
    MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    // Accepted wherever it falls, so the press does not go on to the parent widget.
    event->accept();
}
