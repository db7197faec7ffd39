#include "analysis/FontTextMetrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextLayout>

namespace {

// Room for one unbroken line; the layout does not break it anyway.
constexpr double kUnwrappedWidth = 1e6;

}  // namespace

QFont FontTextMetrics::ToQFont(const ChartFont& font) {
    QFont result(font.family.isEmpty() ? ChartFont::DefaultFamily() : font.family);
    // A family the machine lacks falls back to a sans-serif one rather than to whatever is first.
    result.setStyleHint(QFont::SansSerif);
    // One point to the pixel: the sizes were chosen for a 72 dpi screen.
    result.setPixelSize(font.size > 0 ? std::min(font.size, ChartFont::kLargestSize)
                                      : ChartFont::kDefaultSize);
    result.setBold(font.bold);
    return result;
}

void FontTextMetrics::LayOut(QTextLayout& layout, const ChartFont& font, const QString& text, int wrapWidth) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    lines.replace(QLatin1Char('\r'), QChar::LineSeparator);
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(lines);
    layout.setFont(ToQFont(font));
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    // A line the layout makes stands at the top until it is placed: each goes one line height
    // below the one before, the height WrappedHeight counts.
    const int lineHeight = QFontMetrics(layout.font()).lineSpacing();
    layout.beginLayout();
    int top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : kUnwrappedWidth);
        line.setPosition(QPointF(0, top));
        top += lineHeight;
    }
    layout.endLayout();
}

int FontTextMetrics::LineHeight(const ChartFont& font) const {
    return QFontMetrics(ToQFont(font)).lineSpacing();
}

double FontTextMetrics::Width(const ChartFont& font, const QString& text) const {
    return QFontMetricsF(ToQFont(font)).horizontalAdvance(text);
}

int FontTextMetrics::WrappedHeight(const ChartFont& font, const QString& text, int wrapWidth) const {
    QTextLayout layout;
    LayOut(layout, font, text, wrapWidth);
    return layout.lineCount() * LineHeight(font);
}
