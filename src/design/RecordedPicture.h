// RecordedPicture: one picture of the page renderer, kept as the drawing operations made on it
// (fills, pictures placed at their own size, single lines of text) rather than as pixels, so that
// the same page becomes pixels at any pixel ratio for a screen and goes to a printer as drawing,
// its texts as texts. Coordinates are whole pixels of a 72 dpi layout from the top-left corner;
// everything drawn is clipped to the picture. A picture is filled with its colour when made, so it
// has no part that nothing was drawn on.
//
// A frozen picture keeps its pixels at one ratio and paints them from then on: the page picture
// cache freezes the answer areas it keeps, so that showing a page again costs one copy per area.
// Its operations stay readable (tests and the design section read positions from them).
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "design/PageTextMetrics.h"

class QPainter;

class RecordedPicture {
  public:
    // Larger pixel pictures are not made (as if memory had run out).
    static constexpr qint64 kMaxDevicePixels = qint64(1) << 26;

    struct Operation {
        enum class Kind {
            Fill,     // rect in colour
            Image,    // image at rect's top-left at its own size; name says which picture it is
            Picture,  // picture at rect's top-left at its own size
            Text,     // text on one line, rect's left at x and rect's top at the baseline, in font and colour
        };
        Kind kind = Kind::Fill;
        QRect rect;
        QColor color;
        QImage image;
        QString name;
        std::shared_ptr<const RecordedPicture> picture;
        QString text;
        PageFont font;
    };

    // A picture of that size (a negative one counts as 0) filled with the colour.
    RecordedPicture(int width, int height, const QColor& fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    QSize Size() const { return QSize(width_, height_); }
    QColor FillColor() const { return fill_; }

    void FillRect(int x, int y, int width, int height, const QColor& color);
    // A picture whose device pixel ratio says its size: its size divided by that ratio.
    void DrawImage(const QImage& image, int x, int y, const QString& name);
    void DrawPicture(std::shared_ptr<const RecordedPicture> picture, int x, int y);
    // One line of text, y being its baseline; the caller has broken the lines.
    void DrawText(const QString& text, int x, int y, const PageFont& font, const QColor& color);

    // The operations in the order they were made, the fill of the whole picture first.
    const std::vector<Operation>& Operations() const { return operations_; }

    // Paints the picture with its top-left corner at the painter's origin, clipped to it.
    void Paint(QPainter& painter) const;
    // The pixels at that ratio (their device pixel ratio set to it); null for an empty picture or
    // one too large, even at ratio 1.
    QImage ToImage(qreal ratio = 1.0) const;

    void Freeze(qreal ratio);
    bool Frozen() const { return !frozen_.isNull(); }
    // The frozen pixels (null when not frozen).
    const QImage& FrozenImage() const { return frozen_; }

  private:
    void Replay(QPainter& painter) const;

    int width_;
    int height_;
    QColor fill_;
    std::vector<Operation> operations_;
    QImage frozen_;
};
