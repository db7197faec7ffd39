#include "analysis/ChartPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "analysis/FontTextMetrics.h"

namespace {

// Whole-pixel coordinates name pixels; a one-pixel pen along their centres covers exactly them.
QPointF Centre(int x, int y) {
    return QPointF(x + 0.5, y + 0.5);
}

QPolygonF CornersAt(const QList<int>& corners, double offset) {
    QPolygonF polygon;
    for (qsizetype i = 0; i + 1 < corners.size(); i += 2) {
        polygon << QPointF(corners.at(i) + offset, corners.at(i + 1) + offset);
    }
    return polygon;
}

QList<double> Numbers(const QList<int>& values) {
    QList<double> numbers;
    numbers.reserve(values.size());
    for (const int value : values) {
        numbers << value;
    }
    return numbers;
}

// Twice the area the corners enclose, positive when they turn clockwise on the screen.
double SignedArea(const QPolygonF& corners) {
    double area = 0;
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QPointF& p = corners.at(i);
        const QPointF& q = corners.at((i + 1) % corners.size());
        area += p.x() * q.y() - q.x() * p.y();
    }
    return area;
}

// High-density screens go up to 3 or 4; a ratio below 1 would only lose pixels.
qreal UsableRatio(qreal ratio) {
    return std::isfinite(ratio) && ratio >= 1.0 ? std::min(ratio, 8.0) : 1.0;
}

}  // namespace

std::unique_ptr<ChartPicture> ChartPicture::Create(int width, int height,
                                                   const ChartPictureContext& context) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const qreal ratio = UsableRatio(context.pixelRatio);
    const double deviceWidth = std::ceil(width * ratio);
    const double deviceHeight = std::ceil(height * ratio);
    if (deviceWidth * deviceHeight > double(kMaxDevicePixels)) {
        return nullptr;
    }
    if (!context.drawPixels) {
        return std::unique_ptr<ChartPicture>(new ChartPicture(QImage(), width, height, context));
    }
    QImage image(int(deviceWidth), int(deviceHeight), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return nullptr;
    }
    image.fill(Qt::transparent);
    return FromPixels(std::move(image), width, height, context);
}

std::unique_ptr<ChartPicture> ChartPicture::FromPixels(QImage pixels, int width, int height,
                                                       const ChartPictureContext& context) {
    if (pixels.isNull() || width <= 0 || height <= 0) {
        return nullptr;
    }
    pixels.setDevicePixelRatio(UsableRatio(context.pixelRatio));
    return std::unique_ptr<ChartPicture>(new ChartPicture(std::move(pixels), width, height, context));
}

ChartPicture::ChartPicture(QImage image, int width, int height, const ChartPictureContext& context)
    : image_(std::move(image)), width_(width), height_(height), context_(context) {
    if (!context_.metrics) {
        context_.metrics = std::make_shared<FontTextMetrics>();
    }
    if (context_.displayList) {
        id_ = context_.displayList->NextPictureId();
        Record(Operation(ChartOperation::Kind::NewPicture, {double(width_), double(height_)}));
    }
    if (image_.isNull()) {
        return;
    }
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
    painter_->setClipRect(0, 0, width_, height_);
}

ChartPicture::~ChartPicture() = default;

ChartOperation ChartPicture::Operation(ChartOperation::Kind kind, QList<double> numbers) const {
    ChartOperation operation;
    operation.kind = kind;
    operation.picture = id_;
    operation.numbers = std::move(numbers);
    operation.color = color_;
    return operation;
}

void ChartPicture::Record(ChartOperation operation) {
    if (context_.displayList) {
        context_.displayList->Append(std::move(operation));
    }
}

void ChartPicture::FillOutline(const QPolygonF& polygon) {
    if (!painter_) {
        return;
    }
    painter_->fillPath(OutlineShape(polygon), color_);
}

QPainterPath ChartPicture::OutlineShape(const QPolygonF& polygon) {
    // Built as a pixel outline covers its pixels rather than stroked: Qt's one-pixel stroke leaves
    // the corners of a closed outline part-covered, and its miter at a sharp corner (the 45°
    // corners of a 3D face) reaches past the corner pixel, or, cut at the miter limit, leaves a
    // sliver beside it that shows on a page zoomed in. Each edge is a band one pixel wide along
    // it, each corner its pixel whole. All of them turn the same way, so that filled by the winding
    // rule they make their union, with no hole where they overlap.
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    const auto add = [&shape](QPolygonF area) {
        if (SignedArea(area) < 0) {
            std::reverse(area.begin(), area.end());
        }
        shape.addPolygon(area);
        shape.closeSubpath();
    };
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon.at(i);
        const QPointF b = polygon.at((i + 1) % polygon.size());
        add(QPolygonF(QRectF(a - QPointF(0.5, 0.5), QSizeF(1, 1))).mid(0, 4));
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        if (length > 0) {
            const QPointF half = QPointF(-d.y(), d.x()) / (2 * length);
            add(QPolygonF({a + half, b + half, b - half, a - half}));
        }
    }
    return shape;
}

QPainterPath ChartPicture::WedgeShape(const ChartArc& arc, const QPointF& centre) {
    if (!(arc.width > 0 && arc.height > 0) || !std::isfinite(arc.startAngle) ||
        !std::isfinite(arc.arcAngle)) {
        return {};
    }
    const QRectF ellipse(centre.x() - arc.width / 2, centre.y() - arc.height / 2, arc.width, arc.height);
    // Qt counts degrees anticlockwise; the arc shape counts radians clockwise.
    const double start = -qRadiansToDegrees(std::fmod(arc.startAngle, 2 * M_PI));
    const double sweep = -qRadiansToDegrees(std::clamp(arc.arcAngle, -2 * M_PI, 2 * M_PI));
    QPainterPath wedge(ellipse.center());
    wedge.arcTo(ellipse, start, sweep);
    wedge.closeSubpath();
    return wedge;
}

QPainterPath ChartPicture::WedgeOutline(const QPainterPath& wedge) {
    // The picture strokes it with a one-pixel pen of flat caps and mitred joins.
    QPainterPathStroker stroker;
    stroker.setWidth(1.0);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(wedge);
}

int ChartPicture::TextLineHeight() const {
    return context_.metrics->LineHeight(font_);
}

double ChartPicture::TextWidth(const QString& text) const {
    return context_.metrics->Width(font_, text);
}

int ChartPicture::TextHeight(const QString& text, int wrapWidth) const {
    return context_.metrics->WrappedHeight(font_, text, wrapWidth);
}

void ChartPicture::FillWhole(const QRectF& area, const QColor& color) {
    // Unsmoothed: at a pixel ratio that is not a whole number the edges of whole pixels fall
    // inside device pixels, and two smoothed areas that meet would each cover only part of the
    // pixel row between them, a faint line across the picture where the screen shows none.
    // Unsmoothed, each device pixel belongs to exactly one of them.
    if (!painter_) {
        return;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->fillRect(area, color);
    painter_->setRenderHint(QPainter::Antialiasing, true);
}

void ChartPicture::FillRect(int x, int y, int width, int height) {
    Record(Operation(ChartOperation::Kind::FillRect, {double(x), double(y), double(width), double(height)}));
    if (width > 0 && height > 0) {
        FillWhole(QRectF(x, y, width, height), color_);
    }
}

void ChartPicture::DrawRect(int x, int y, int width, int height) {
    Record(Operation(ChartOperation::Kind::DrawRect, {double(x), double(y), double(width), double(height)}));
    if (width <= 0 || height <= 0) {
        return;
    }
    // Four strips one pixel thick.
    FillWhole(QRectF(x, y, width, 1), color_);
    FillWhole(QRectF(x, y + height - 1, width, 1), color_);
    FillWhole(QRectF(x, y, 1, height), color_);
    FillWhole(QRectF(x + width - 1, y, 1, height), color_);
}

void ChartPicture::DrawLine(int x1, int y1, int x2, int y2) {
    Record(Operation(ChartOperation::Kind::Line, {double(x1), double(y1), double(x2), double(y2)}));
    if (x1 == x2 && y1 == y2) {
        FillWhole(QRectF(x1, y1, 1, 1), color_);
        return;
    }
    if (!painter_) {
        return;
    }
    // A one-pixel pen along the pixel centres, its square caps reaching over both end pixels.
    painter_->setPen(QPen(color_, 1.0, Qt::SolidLine, Qt::SquareCap));
    painter_->drawLine(Centre(x1, y1), Centre(x2, y2));
}

void ChartPicture::FillOval(int x, int y, int width, int height) {
    Record(Operation(ChartOperation::Kind::FillOval, {double(x), double(y), double(width), double(height)}));
    if (width > 0 && height > 0 && painter_) {
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(color_);
        painter_->drawEllipse(QRectF(x, y, width, height));
    }
}

void ChartPicture::FillPolygon(const QList<int>& corners) {
    Record(Operation(ChartOperation::Kind::FillPolygon, Numbers(corners)));
    // The area inside the corners' pixel centres, edge pixels included: filled, then outlined in
    // the same colour, so straight edges stay sharp and faces meet rectangles without a seam.
    if (!painter_) {
        return;
    }
    const QPolygonF polygon = CornersAt(corners, 0.5);
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(color_);
    painter_->drawPolygon(polygon);
    FillOutline(polygon);
}

void ChartPicture::DrawPolygon(const QList<int>& corners) {
    Record(Operation(ChartOperation::Kind::DrawPolygon, Numbers(corners)));
    FillOutline(CornersAt(corners, 0.5));
}

void ChartPicture::DrawText(const QString& text, int x, int y, int wrapWidth) {
    ChartOperation operation =
        Operation(ChartOperation::Kind::Text, {double(x), double(y), double(wrapWidth)});
    operation.text = text;
    operation.font = font_;
    Record(std::move(operation));
    if (!painter_) {
        return;
    }
    QTextLayout layout;
    FontTextMetrics::LayOut(layout, font_, text, wrapWidth);
    const int lineHeight = TextLineHeight();
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        line.setPosition(QPointF(0, double(i) * lineHeight - line.ascent()));
    }
    painter_->setPen(color_);
    layout.draw(painter_.get(), QPointF(x, y));
}

void ChartPicture::DrawPicture(const ChartPicture& picture, int x, int y) {
    ChartOperation operation = Operation(ChartOperation::Kind::DrawPicture, {double(x), double(y)});
    operation.source = picture.Id();
    operation.sourceTransparent = picture.Transparent();
    Record(std::move(operation));
    if (!painter_) {
        return;
    }
    if (!picture.Transparent()) {
        FillWhole(QRectF(x, y, picture.Width(), picture.Height()), Qt::white);
    }
    painter_->drawImage(QPointF(x, y), picture.Pixels());
}

void ChartPicture::DrawArc(const ChartArc& arc, int x, int y) {
    ChartOperation operation =
        Operation(ChartOperation::Kind::Arc, {double(x), double(y), arc.width, arc.height, arc.startAngle,
                                              arc.arcAngle, double(arc.outlineStrength)});
    operation.color = arc.fill;
    operation.outline = arc.outline;
    Record(std::move(operation));
    const QPainterPath wedge = WedgeShape(arc, QPointF(x, y));
    if (!painter_ || wedge.isEmpty()) {
        return;
    }
    if (arc.outlineStrength > 0) {
        QColor outline = arc.outline;
        outline.setAlphaF(std::min(arc.outlineStrength, 100) / 100.0);
        painter_->setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    } else {
        painter_->setPen(Qt::NoPen);
    }
    painter_->setBrush(arc.fill);
    painter_->drawPath(wedge);
}
