// ChartCanvas: a canvas of the Analysis section that paints one chart picture at its top-left
// corner, unscaled (what does not fit is cut off, what the picture leaves uncovered shows the
// background), and nothing while it holds none. It takes no keyboard focus; a context click asks
// its owner for the menu.
#pragma once

#include <QImage>
#include <QWidget>

class ChartCanvas final : public QWidget {
    Q_OBJECT

  public:
    explicit ChartCanvas(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    void SetPicture(QImage picture);

  signals:
    // The canvas changed its size: its chart is to be drawn again at the new size.
    void Resized();
    // A context click at the point (canvas coordinates).
    void ContextMenuAt(const QPoint& point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QImage picture_;
};
