// ChartPicture: one picture of the chart drawer with its graphics context (drawing colour, font,
// text size, bold), over a QImage and a QPainter. Coordinates are whole pixels from the top-left;
// a rectangle (x, y, w, h) covers columns x to x + w - 1, lines and polygon edges cover both of
// their end points. Drawing is smoothed (antialiased edges and text) and done at the device pixel
// ratio of the context, so the same whole-pixel geometry stays sharp on a high-density screen.
// A new picture is white; with its transparency flag set, the parts nothing was drawn on are
// left out when it is drawn onto another picture. Every operation is also appended to the
// context's display list when there is one; a context that asks for no pixels only records,
// for a surface that draws the list itself (its pictures then hold no pixels at all).
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <memory>

#include "analysis/ChartDisplayList.h"
#include "analysis/ChartTextMetrics.h"

class QPainter;
class QPainterPath;
class QPolygonF;

// What the pictures of one drawing share.
struct ChartPictureContext {
    qreal pixelRatio = 1.0;
    std::shared_ptr<const ChartTextMetrics> metrics;
    ChartDisplayList* displayList = nullptr;
    bool drawPixels = true;
};

// An arc shape: the wedge of the ellipse width x height, from the start angle over the arc angle
// (radians, 0 at 3 o'clock, growing clockwise on the screen), filled, with an outline whose
// strength runs from 0 (none) to 100.
struct ChartArc {
    double width = 0;
    double height = 0;
    double startAngle = 0;
    double arcAngle = 0;
    QColor fill = Qt::black;
    QColor outline = Qt::black;
    int outlineStrength = 0;
};

class ChartPicture {
  public:
    // Pictures larger than this many device pixels are not made (as if memory had run out).
    static constexpr qint64 kMaxDevicePixels = qint64(1) << 26;

    // A new white picture, or null when the width or height is 0 or less or it is too large.
    static std::unique_ptr<ChartPicture> Create(int width, int height, const ChartPictureContext& context);
    // A picture over pixels made elsewhere (at the context's pixel ratio), or null for none.
    static std::unique_ptr<ChartPicture> FromPixels(QImage pixels, int width, int height,
                                                    const ChartPictureContext& context);
    ~ChartPicture();
    ChartPicture(const ChartPicture&) = delete;
    ChartPicture& operator=(const ChartPicture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture's number in the display list (0 when there is none).
    int Id() const { return id_; }
    // Device pixels, transparent where nothing was drawn (such pixels read as white); null when
    // the context draws no pixels.
    const QImage& Pixels() const { return image_; }
    const ChartPictureContext& Context() const { return context_; }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

    QColor Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }
    const ChartFont& Font() const { return font_; }
    void SetFontName(const QString& name) { font_.family = name; }
    void SetTextSize(int size) { font_.size = size; }
    void SetBold(bool bold) { font_.bold = bold; }

    int TextLineHeight() const;
    double TextWidth(const QString& text) const;
    int TextHeight(const QString& text, int wrapWidth) const;

    void FillRect(int x, int y, int width, int height);
    void DrawRect(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);
    void FillOval(int x, int y, int width, int height);
    // Corners as x1, y1, x2, y2, ...; closed from the last corner back to the first.
    void FillPolygon(const QList<int>& corners);
    void DrawPolygon(const QList<int>& corners);
    // y is the baseline of the first line; each further line one line height lower. A wrap width
    // of 0 or less breaks lines only where the text has its own line breaks.
    void DrawText(const QString& text, int x, int y, int wrapWidth = 0);
    // Whole and unscaled, its top-left corner at (x, y), honouring its transparency flag.
    void DrawPicture(const ChartPicture& picture, int x, int y);
    // The wedge centred on (x, y).
    void DrawArc(const ChartArc& arc, int x, int y);

    // The shapes those operations fill, for a surface that draws them itself: the one-pixel
    // outline of the polygon through those pixel centres, and the arc's wedge (empty for one of
    // no area or an angle that is not a number) with the outline its strength gives it.
    static QPainterPath OutlineShape(const QPolygonF& polygon);
    static QPainterPath WedgeShape(const ChartArc& arc, const QPointF& centre);
    static QPainterPath WedgeOutline(const QPainterPath& wedge);

  private:
    // Whole logical pixels filled so that areas that meet leave no seam at any pixel ratio.
    void FillWhole(const QRectF& area, const QColor& color);
    ChartPicture(QImage image, int width, int height, const ChartPictureContext& context);
    // An operation on this picture in the current drawing colour.
    ChartOperation Operation(ChartOperation::Kind kind, QList<double> numbers) const;
    // Appends it to the display list when there is one.
    void Record(ChartOperation operation);
    // The one-pixel outline of the polygon through those centres, in the drawing colour.
    void FillOutline(const QPolygonF& polygon);

    QImage image_;
    int width_;
    int height_;
    ChartPictureContext context_;
    int id_ = 0;
    std::unique_ptr<QPainter> painter_;
    bool transparent_ = false;
    QColor color_ = Qt::black;
    ChartFont font_;
};
