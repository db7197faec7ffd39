// DesignCanvas: the page canvas of the Design section (cvPrincipal) with its two scroll bars
// (sbVertical, sbHorizontal): it paints the rendered page and the selection mask over it at the
// scroll bars' offsets, inside a light grey frame, and scrolls with the wheel. The section renders
// the page and builds the mask; the canvas only shows them.
#pragma once

#include <QImage>
#include <QWidget>

class QScrollBar;

class DesignCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit DesignCanvas(QWidget* parent = nullptr);

    // The page picture; the scroll bars follow it (RecalcularScrollBars). A null
    // picture paints white and leaves the bars as they are.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // The selection band (DibujarPagina::Mascara), painted over the picture from the row `top`
    // of the picture down; a null band paints none.
    void SetMask(const QImage& band, int top = 0);
    const QImage& Mask() const { return mask_; }

    QWidget* Canvas() const { return canvas_; }
    QScrollBar* HorizontalBar() const { return horizontal_; }
    QScrollBar* VerticalBar() const { return vertical_; }
    // The offsets at which the picture is painted: the bars' values negated, never positive.
    int DibujoMoverHorizontal() const;
    int DibujoMoverVertical() const;
    // The picture's size in the canvas's pixels.
    QSize PictureSize() const;

  signals:
    // The canvas changed its size (the window or the splitter moved).
    void CanvasResized();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Paint();
    void Wheel(int verticalDelta, int horizontalDelta);

    QWidget* canvas_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QImage picture_;
    QImage mask_;
    int maskTop_ = 0;
    // Parts of a wheel notch not yet scrolled (fine-grained wheels and touch pads).
    int pendingVertical_ = 0;
    int pendingHorizontal_ = 0;
};
