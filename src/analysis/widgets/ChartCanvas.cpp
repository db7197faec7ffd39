/*
 * Keeps the last drawn chart picture and paints it as it stands, leaving the drawing itself to the
 * two results namespaces. Either Dibujar has Medir fill in the measures, Redibujar turn them into
 * a picture, and SetPicture store it and schedule the repaint.
 */
#include "analysis/widgets/ChartCanvas.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "preferences/AppState.h"

namespace {

// One template serves both chart types, which need only have these field names in common.
template <class Dibujado>
void Medir(const ChartCanvas& canvas, Dibujado& grafico) {
    grafico.width = canvas.width();
    grafico.height = canvas.height();
    grafico.formatoDecimales = AppState::Get().FormatoDecimales;
    grafico.fondo = ResultadosPregunta::ColoresFondoPreferencias();
    grafico.devicePixelRatio = canvas.devicePixelRatioF();
}

}  // namespace

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setMinimumSize(40, 40);
}

void ChartCanvas::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void ChartCanvas::paintEvent(QPaintEvent* /*event*/) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void ChartCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
}

bool ChartCanvas::PictureFits() const {
    // Compared in logical units: a picture of 800 x 600 pixels at ratio 2 fits a canvas of 400 x
    // 300.
    return picture_.deviceIndependentSize().toSize() == size();
}

void ChartCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // An empty canvas has no chart to redraw, so it asks for nothing.
    if (!picture_.isNull() && !PictureFits()) {
        emit Resized();
    }
}

void ChartCanvas::contextMenuEvent(QContextMenuEvent* event) {
    emit ContextMenuAt(event->pos());
    event->accept();
}

void ChartCanvas::Dibujar(ResultadosPregunta::GraficoDibujado& grafico) {
    Medir(*this, grafico);
    SetPicture(ResultadosPregunta::Redibujar(grafico));
}

void ChartCanvas::Dibujar(MatrixResults::GraficoDibujado& grafico) {
    Medir(*this, grafico);
    SetPicture(MatrixResults::Redibujar(grafico));
}
