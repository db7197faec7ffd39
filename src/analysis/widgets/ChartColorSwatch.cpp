/*
 * Paints a framed box in a colour fetched from its owner at each repaint, and passes left clicks
 * back to that owner.
 */
#include "analysis/widgets/ChartColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/text/ColorHelpers.h"

ChartColorSwatch::ChartColorSwatch(std::function<QColor()> color, std::function<void(QWidget*)> clicked,
                                   QWidget* parent)
    : QWidget(parent), color_(std::move(color)), clicked_(std::move(clicked)) {
    setFocusPolicy(Qt::NoFocus);
}

void ChartColorSwatch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    ModFuncionesGenerales::ColorearRecuadro(painter, width(), height(), color_());
}

void ChartColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        clicked_(this);
    }
    // Other buttons are accepted too, so the press does not go on to the parent.
    event->accept();
}
