/*
 * Paints the colour that the owner's function gives at that moment and signals left presses; since
 * nothing is stored here, the owner must call update() after changing the colour.
 */
#include "preferences/widgets/ColourSwatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/text/ColorHelpers.h"

ColourSwatch::ColourSwatch(std::function<QColor()> colour, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::paintEvent(QPaintEvent* /*event*/) {
    const QColor colour = colour_();
    if (!colour.isValid()) {
        return;
    }
    QPainter painter(this);
    ModFuncionesGenerales::ColorearRecuadro(painter, width(), height(), colour);
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit Clicked();
    }
    // Other buttons are accepted too, so the press does not go on to the parent widget.
    event->accept();
}
