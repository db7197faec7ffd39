// PagePictureView: a rendered survey page in a canvas with its two scroll bars, as the Design
// section shows the selected page and the Analysis section its page preview. The owner renders
// the page at the canvas's size (SectionHost::DibujarPagina) and hands the picture over; the view
// sets the scroll bars for it (RecalcularScrollBars) and draws the part they show. Without a
// picture the canvas shows the empty text.
#pragma once

#include <QImage>
#include <QWidget>

class QScrollBar;

// Sets the two scroll bars for the picture shown in the canvas (PagePicture::BarrasDesplazamiento);
// nothing for a null picture.
void RecalcularScrollBars(const QWidget& canvas, const QImage& picture, QScrollBar& horizontal,
                          QScrollBar& vertical);

class PagePictureView : public QWidget {
    Q_OBJECT

  public:
    explicit PagePictureView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    void SetEmptyText(const QString& text);

    QWidget* Canvas() const { return canvas_; }
    QScrollBar* HorizontalBar() const { return horizontal_; }
    QScrollBar* VerticalBar() const { return vertical_; }

  signals:
    // The canvas changed its size: the owner renders the page again for it.
    void CanvasResized();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PaintCanvas();

    QWidget* canvas_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QImage picture_;
    QString emptyText_;
};
