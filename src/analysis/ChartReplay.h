// ChartReplay: a chart's display list drawn again onto a vector surface (a PDF page) as shapes,
// strokes and glyph runs instead of pixels, with the geometry the pictures give the same
// operations: whole pixels become units of the surface (points on a page), so the chart stays
// sharp at any scale. Nested pictures are drawn in their place, cut to their own size.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class ChartDisplayList;
class QGlyphRun;
class QPainterPath;
class QPen;

// What the replay draws onto.
class ChartSurface {
  public:
    virtual ~ChartSurface() = default;
    // The path filled by its own fill rule.
    virtual void Fill(const QPainterPath& path, const QColor& color) = 0;
    // The path stroked with the pen's width, caps and joins (its colour and alpha included).
    virtual void Stroke(const QPainterPath& path, const QPen& pen) = 0;
    // The run's glyphs, each at origin plus its position (its baseline's start).
    virtual void Glyphs(const QGlyphRun& run, const QPointF& origin, const QColor& color) = 0;
    // What is drawn until the matching PopClip is cut to the rectangle (within the clip before).
    virtual void PushClip(const QRectF& rect) = 0;
    virtual void PopClip() = 0;
};

namespace ChartReplay {

// The first picture of the list (the chart the drawer made first) with its top-left corner at
// origin, on white as a new picture is. Nothing when the list holds no picture.
void Draw(const ChartDisplayList& list, ChartSurface& canvas, const QPointF& origin);

}  // namespace ChartReplay
