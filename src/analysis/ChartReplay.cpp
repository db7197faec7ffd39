/*
 * Plays a chart's recorded operations back onto a ChartSurface. The constructor sorts the flat
 * list into one entry per picture id, and Draw then starts from the first picture made and walks
 * its operations in their recorded order. Operation turns the numbers of one operation into fills,
 * strokes or glyph runs; a DrawPicture operation leads back into DrawPicture for the nested one,
 * with its own offset and clip. Nothing is drawn while sorting, so a nested picture is found by
 * its id wherever it stands in the list.
 */
#include "analysis/ChartReplay.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTextLayout>
#include <QtMath>
#include <cmath>
#include <vector>

#include "analysis/ChartDisplayList.h"
#include "analysis/ChartPicture.h"
#include "analysis/FontTextMetrics.h"

namespace {

// A picture's size and its operations, in order.
struct Picture {
    double width = 0;
    double height = 0;
    // Pointers into the display list, not copies: its operations must stay alive and in place
    // until drawing is done.
    std::vector<const ChartOperation*> operations;
};

// Drawn by ChartPicture's rules (see there): rectangles as whole pixels, lines along the pixel
// centres with square caps, polygon edges as a one-pixel outline over the area inside the corners'
// centres.
class Replay {
  public:
    Replay(const ChartDisplayList& list, ChartSurface& canvas) : canvas_(canvas) {
        for (const ChartOperation& operation : list.Operations()) {
            // Looked up again for each operation, since adding an entry to the hash can move the
            // others and leave an older reference dangling.
            Picture& picture = pictures_[operation.picture];
            if (operation.kind == ChartOperation::Kind::NewPicture) {
                if (first_ == 0) {
                    first_ = operation.picture;
                }
                picture.width = operation.numbers.value(0);
                picture.height = operation.numbers.value(1);
            } else {
                picture.operations.push_back(&operation);
            }
        }
    }

    void Draw(const QPointF& origin) {
        if (first_ == 0) {
            return;
        }
        const Picture& picture = pictures_[first_];
        QPainterPath white;
        white.addRect(QRectF(origin, QSizeF(picture.width, picture.height)));
        canvas_.Fill(white, Qt::white);
        DrawPicture(first_, origin, 0);
    }

  private:
    // Deeper than any drawing nests; a list that names its own picture goes no further.
    static constexpr int kDeepest = 16;

    void DrawPicture(int id, const QPointF& at, int depth) {
        const auto it = pictures_.constFind(id);
        // Leaving here comes before PushClip, so each push keeps its matching pop. Depth starts at
        // 0, so levels 0 to 16 are drawn and the next is dropped.
        if (it == pictures_.constEnd() || depth > kDeepest) {
            return;
        }
        canvas_.PushClip(QRectF(at, QSizeF(it->width, it->height)));
        for (const ChartOperation* operation : it->operations) {
            Operation(*operation, at, depth);
        }
        canvas_.PopClip();
    }

    // QList::value gives 0 for an index past the end, so an operation with too few numbers reads
    // as zeros there.
    static double N(const ChartOperation& operation, qsizetype i) { return operation.numbers.value(i); }

    QPolygonF Corners(const ChartOperation& operation, const QPointF& at) const {
        QPolygonF polygon;
        for (qsizetype i = 0; i + 1 < operation.numbers.size(); i += 2) {
            // Half a pixel moves each corner to its pixel's centre: 3, 4 becomes (3.5, 4.5) when
            // at is (0, 0). A last number without a partner is left out by the loop's bound.
            polygon << at + QPointF(N(operation, i) + 0.5, N(operation, i + 1) + 0.5);
        }
        return polygon;
    }

    void Rects(const QList<QRectF>& rects, const QColor& color) {
        QPainterPath path;
        // The rectangles may overlap, as the sides of a DrawRect do at the corners. The winding
        // rule keeps those spots filled, where the default odd-even rule would leave holes, and
        // the single fill paints a translucent colour there just once.
        path.setFillRule(Qt::WindingFill);
        for (const QRectF& rect : rects) {
            path.addRect(rect);
        }
        canvas_.Fill(path, color);
    }

    void Outline(const QPolygonF& polygon, const QColor& color) {
        canvas_.Fill(ChartPicture::OutlineShape(polygon), color);
    }

    void Text(const ChartOperation& operation, const QPointF& at) {
        QTextLayout layout;
        FontTextMetrics::LayOut(layout, operation.font, operation.text, static_cast<int>(N(operation, 2)));
        const int lineHeight = FontTextMetrics().LineHeight(operation.font);
        const QPointF origin = at + QPointF(N(operation, 0), N(operation, 1));
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            // Puts the line's baseline, not its top, i line heights below the origin. With a line
            // height of 14 and an ascent of 11 the second line's top is at 3 and its baseline at
            // 14. The position must be set before glyphRuns, whose glyph positions include it.
            line.setPosition(QPointF(0, double(i) * lineHeight - line.ascent()));
            for (const QGlyphRun& run : line.glyphRuns()) {
                canvas_.Glyphs(run, origin, operation.color);
            }
        }
    }

    void Arc(const ChartOperation& operation, const QPointF& at) {
        ChartArc arc;
        arc.width = N(operation, 2);
        arc.height = N(operation, 3);
        arc.startAngle = N(operation, 4);
        arc.arcAngle = N(operation, 5);
        const QPainterPath wedge =
            ChartPicture::WedgeShape(arc, at + QPointF(N(operation, 0), N(operation, 1)));
        if (wedge.isEmpty()) {
            return;
        }
        canvas_.Fill(wedge, operation.color);
        const int strength = static_cast<int>(N(operation, 6));
        if (strength > 0) {
            QColor outline = operation.outline;
            // Strength becomes opacity and replaces the alpha the colour had: 40 gives 0.4, and
            // 250 is held to 1.0.
            outline.setAlphaF(std::min(strength, 100) / 100.0);
            canvas_.Fill(ChartPicture::WedgeOutline(wedge), outline);
        }
    }

    void Operation(const ChartOperation& operation, const QPointF& at, int depth) {
        using Kind = ChartOperation::Kind;
        const QRectF box(at + QPointF(N(operation, 0), N(operation, 1)),
                         QSizeF(N(operation, 2), N(operation, 3)));
        switch (operation.kind) {
            case Kind::NewPicture:
                break;
            case Kind::FillRect:
                if (box.width() > 0 && box.height() > 0) {
                    Rects({box}, operation.color);
                }
                break;
            case Kind::DrawRect:
                if (box.width() > 0 && box.height() > 0) {
                    Rects({QRectF(box.left(), box.top(), box.width(), 1),
                           QRectF(box.left(), box.bottom() - 1, box.width(), 1),
                           QRectF(box.left(), box.top(), 1, box.height()),
                           QRectF(box.right() - 1, box.top(), 1, box.height())},
                          operation.color);
                }
                break;
            case Kind::Line: {
                const QPointF from = at + QPointF(N(operation, 0), N(operation, 1));
                const QPointF to = at + QPointF(N(operation, 2), N(operation, 3));
                // A path of no length has no direction to stroke, so a single point is filled as
                // its one pixel.
                if (from == to) {
                    Rects({QRectF(from, QSizeF(1, 1))}, operation.color);
                    break;
                }
                QPainterPath path(from + QPointF(0.5, 0.5));
                path.lineTo(to + QPointF(0.5, 0.5));
                // The square caps add half a unit at both ends: from (2, 3) to (6, 3) the centres
                // run from 2.5 to 6.5 and the stroke from 2 to 7, which covers columns 2 to 6.
                canvas_.Stroke(path, QPen(operation.color, 1.0, Qt::SolidLine, Qt::SquareCap));
                break;
            }
            case Kind::FillOval:
                if (box.width() > 0 && box.height() > 0) {
                    QPainterPath path;
                    path.addEllipse(box);
                    canvas_.Fill(path, operation.color);
                }
                break;
            case Kind::FillPolygon: {
                const QPolygonF polygon = Corners(operation, at);
                QPainterPath path;
                path.addPolygon(polygon);
                path.closeSubpath();
                canvas_.Fill(path, operation.color);
                // The fill ends at the centres of the edge pixels; the outline adds their outer
                // half.
                Outline(polygon, operation.color);
                break;
            }
            case Kind::DrawPolygon:
                Outline(Corners(operation, at), operation.color);
                break;
            case Kind::Text:
                Text(operation, at);
                break;
            case Kind::DrawPicture: {
                const QPointF where = at + QPointF(N(operation, 0), N(operation, 1));
                const auto source = pictures_.constFind(operation.source);
                if (source == pictures_.constEnd()) {
                    break;
                }
                // The flag is the one recorded with this operation, so the same source can be
                // drawn once on a white ground and once without.
                if (!operation.sourceTransparent) {
                    Rects({QRectF(where, QSizeF(source->width, source->height))}, Qt::white);
                }
                DrawPicture(operation.source, where, depth + 1);
                break;
            }
            case Kind::Arc:
                Arc(operation, at);
                break;
        }
    }

    ChartSurface& canvas_;
    QHash<int, Picture> pictures_;
    int first_ = 0;
};

}  // namespace

namespace ChartReplay {

void Draw(const ChartDisplayList& list, ChartSurface& canvas, const QPointF& origin) {
    Replay(list, canvas).Draw(origin);
}

}  // namespace ChartReplay
