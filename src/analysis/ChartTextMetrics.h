// ChartTextMetrics: how the chart drawer measures text. The drawer's arithmetic depends on these
// numbers only, so a test can put fixed ones in place of a real font and keep every position
// exact whatever fonts the machine has.
#pragma once

#include <QString>

// A font as a picture's graphics context holds it: a family, a size in points (drawn one point
// to the pixel, as on a 72 dpi screen) and the bold style.
struct ChartFont {
    // The family of a new graphics context, which sets none of its own.
    static QString DefaultFamily() { return QStringLiteral("DejaVu Sans"); }
    // The size of a new graphics context; sizes of 0 or less fall back to it.
    static constexpr int kDefaultSize = 12;
    // Larger sizes are drawn at this one (text of a thousand pixels already fills any chart).
    static constexpr int kLargestSize = 1000;

    QString family = DefaultFamily();
    int size = kDefaultSize;
    bool bold = false;

    bool operator==(const ChartFont&) const = default;
};

class ChartTextMetrics {
  public:
    virtual ~ChartTextMetrics() = default;
    // The height of one text line, in whole pixels.
    virtual int LineHeight(const ChartFont& font) const = 0;
    // The width of the text set on one line.
    virtual double Width(const ChartFont& font, const QString& text) const = 0;
    // The height of the text broken into lines no wider than wrapWidth (0 or less: broken only
    // at its own line breaks): its number of lines times the line height.
    virtual int WrappedHeight(const ChartFont& font, const QString& text, int wrapWidth) const = 0;
};
