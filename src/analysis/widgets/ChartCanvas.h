// ChartCanvas: a canvas of the Analysis section that paints one chart picture at its top-left
// corner, unscaled (what does not fit is cut off, what the picture leaves uncovered shows the
// background), and nothing while it holds none. It takes no keyboard focus; a context click asks
// its owner for the menu. Its owner draws the chart again when it signals Resized: at every new
// size while it is shown, and when it is shown holding a picture of another size (a canvas on a
// page that was hidden learns its size before it is shown, while nobody draws for it).
#pragma once

#include <QImage>
#include <QWidget>

#include "analysis/MatrixResults.h"
#include "analysis/ResultadosPregunta.h"

class ChartCanvas final : public QWidget {
    Q_OBJECT

  public:
    explicit ChartCanvas(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    void SetPicture(QImage picture);
    // Completes what the chart is drawn from with the canvas's size and pixel ratio, the
    // preferences' number pattern and chart colours, and shows the chart drawn from it.
    void Dibujar(ResultadosPregunta::GraficoDibujado& grafico);
    void Dibujar(MatrixResults::GraficoDibujado& grafico);

    // Whether the picture was drawn for the canvas's present size.
    bool PictureFits() const;

  signals:
    // The canvas changed its size, or was shown with a picture of another size: its chart is to
    // be drawn again at its size.
    void Resized();
    // A context click at the point (canvas coordinates).
    void ContextMenuAt(const QPoint& point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QImage picture_;
};
