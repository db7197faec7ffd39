#include "design/PageFontMetrics.h"

#include <QFontMetricsF>
#include <QMutexLocker>
#include <cmath>

namespace {

QString Key(const PageFont& font) {
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(font.family)
        .arg(font.DrawnSize())
        .arg(font.bold ? 'b' : '-')
        .arg(font.italic ? 'i' : '-')
        .arg(font.underline ? 'u' : '-');
}

}  // namespace

QFont PageFontMetrics::ToQFont(const PageFont& font) {
    QFont result(font.family.isEmpty() ? PageFont::DefaultFamily() : font.family);
    // A family the machine lacks falls back to a sans-serif one rather than to whatever is first.
    result.setStyleHint(QFont::SansSerif);
    // One point to the pixel: the sizes were chosen for a 72 dpi screen.
    result.setPixelSize(font.DrawnSize());
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

PageFontMetrics::PageFontMetrics() = default;
PageFontMetrics::~PageFontMetrics() = default;

const QFontMetricsF& PageFontMetrics::MetricsOf(const PageFont& font) const {
    const QString key = Key(font);
    QMutexLocker lock(&mutex_);
    auto found = metrics_.find(key);
    if (found == metrics_.end()) {
        found = metrics_.insert(key, std::make_shared<QFontMetricsF>(ToQFont(font)));
    }
    return *found.value();
}

int PageFontMetrics::LineHeight(const PageFont& font) const {
    return static_cast<int>(std::ceil(MetricsOf(font).lineSpacing()));
}

double PageFontMetrics::Width(const PageFont& font, const QString& text) const {
    return MetricsOf(font).horizontalAdvance(text);
}
