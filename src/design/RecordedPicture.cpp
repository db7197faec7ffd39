/*
 * Records drawing calls in a list and plays them back through whatever QPainter it is given.
 * FillRect, DrawImage, DrawPicture and DrawText append to operations_; Paint clips to the picture,
 * then either copies the frozen pixels or hands over to Replay, which calls Paint again for nested
 * pictures. ToImage runs the same Paint on a new QImage, and Freeze keeps that result in frozen_.
 * Operations added after Freeze are recorded but do not show until Freeze is called again.
 */
#include "design/RecordedPicture.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

#include "design/PageFontMetrics.h"

namespace {

// On a printer the small bitmaps of the page (the skin pieces, icons) would be stretched by whatever
// reads the output; made smooth at this many times their size first, they print without blocks.
constexpr int kPrintedImageScale = 4;
constexpr int kSmallImage = 128;

bool RasterDevice(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine == nullptr || engine->type() == QPaintEngine::Raster;
}

// The picture smoothed to kPrintedImageScale times its size, kept per picture.
QImage PrintedImage(const QImage& image) {
    static QMutex mutex;
    static QHash<qint64, QImage> scaled;
    QMutexLocker lock(&mutex);
    // The key stands for the pixel content: a copy of an image finds the same entry, a modified
    // one gets its own.
    auto found = scaled.find(image.cacheKey());
    if (found == scaled.end()) {
        QImage larger =
            image.scaled(image.size() * kPrintedImageScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Raising the ratio with the pixels keeps the logical size: a 16-pixel icon at ratio 1
        // becomes 64 pixels at ratio 4, still 16 units wide.
        larger.setDevicePixelRatio(image.devicePixelRatio() * kPrintedImageScale);
        found = scaled.insert(image.cacheKey(), larger);
    }
    return found.value();
}

}  // namespace

RecordedPicture::RecordedPicture(int width, int height, const QColor& fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), fill_(fill) {
    FillRect(0, 0, width_, height_, fill);
}

void RecordedPicture::FillRect(int x, int y, int width, int height, const QColor& color) {
    Operation operation;
    operation.kind = Operation::Kind::Fill;
    operation.rect = QRect(x, y, width, height);
    operation.color = color;
    operations_.push_back(std::move(operation));
}

void RecordedPicture::DrawImage(const QImage& image, int x, int y, const QString& name) {
    Operation operation;
    operation.kind = Operation::Kind::Image;
    // A 64x64 image with ratio 2 takes a 32x32 rect.
    operation.rect = QRect(QPoint(x, y), image.deviceIndependentSize().toSize());
    operation.image = image;
    operation.name = name;
    operations_.push_back(std::move(operation));
}

void RecordedPicture::DrawPicture(std::shared_ptr<const RecordedPicture> picture, int x, int y) {
    if (!picture) {
        return;
    }
    Operation operation;
    operation.kind = Operation::Kind::Picture;
    // The size has to be read before the pointer is moved from on the next line.
    operation.rect = QRect(QPoint(x, y), picture->Size());
    operation.picture = std::move(picture);
    operations_.push_back(std::move(operation));
}

void RecordedPicture::DrawText(const QString& text, int x, int y, const PageFont& font, const QColor& color) {
    Operation operation;
    operation.kind = Operation::Kind::Text;
    operation.rect = QRect(x, y, 0, 0);
    operation.text = text;
    operation.font = font;
    operation.color = color;
    operations_.push_back(std::move(operation));
}

void RecordedPicture::Paint(QPainter& painter) const {
    if (width_ == 0 || height_ == 0) {
        return;
    }
    painter.save();
    // Intersecting keeps a nested picture inside its parent's clip as well as its own.
    painter.setClipRect(QRect(0, 0, width_, height_), Qt::IntersectClip);
    if (Frozen()) {
        painter.drawImage(QRectF(0, 0, width_, height_), frozen_);
    } else {
        Replay(painter);
    }
    painter.restore();
}

void RecordedPicture::Replay(QPainter& painter) const {
    const bool raster = RasterDevice(painter);
    for (const Operation& operation : operations_) {
        switch (operation.kind) {
            case Operation::Kind::Fill:
                painter.fillRect(operation.rect, operation.color);
                break;
            case Operation::Kind::Image:
                painter.drawImage(QRectF(operation.rect), raster || operation.image.width() > kSmallImage ||
                                                                  operation.image.height() > kSmallImage
                                                              ? operation.image
                                                              : PrintedImage(operation.image));
                break;
            case Operation::Kind::Picture:
                painter.save();
                painter.translate(operation.rect.topLeft());
                operation.picture->Paint(painter);
                painter.restore();
                break;
            case Operation::Kind::Text:
                painter.setFont(PageFontMetrics::ToQFont(operation.font));
                painter.setPen(operation.color);
                painter.drawText(QPointF(operation.rect.topLeft()), operation.text);
                break;
        }
    }
}

QImage RecordedPicture::ToImage(qreal ratio) const {
    // Widening to 64 bits before multiplying keeps large sizes from overflowing int. The limit is
    // 67,108,864 pixels.
    if (width_ == 0 || height_ == 0 || qint64(width_) * height_ > kMaxDevicePixels) {
        return {};
    }
    // NaN, infinity and ratios below 1 become 1; larger ones stop at 8. The limit below can lower
    // that again: 4096x4096 at 8 comes down to 2, giving 8192x8192.
    ratio = std::isfinite(ratio) && ratio >= 1.0 ? std::min(ratio, 8.0) : 1.0;
    // A picture that would be too large at the ratio asked for gets the largest that fits.
    ratio = std::min(ratio, std::sqrt(double(kMaxDevicePixels) / (double(width_) * height_)));
    QImage image(int(std::ceil(width_ * ratio)), int(std::ceil(height_ * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    image.setDevicePixelRatio(ratio);
    // A new QImage has uninitialised pixels, so each gets a value before anything is painted,
    // including the edge gained by rounding the size up.
    image.fill(fill_);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Paint(painter);
    return image;
}

void RecordedPicture::Freeze(qreal ratio) {
    // Cleared first because ToImage goes through Paint, which would otherwise copy the old pixels
    // instead of replaying the operations. If ToImage returns null, the picture is simply not
    // frozen.
    frozen_ = QImage();
    frozen_ = ToImage(ratio);
}
