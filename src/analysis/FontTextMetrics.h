// FontTextMetrics: text measured with the real fonts, and the line breaking that drawing uses, so
// that what is measured and what is drawn break their lines alike.
#pragma once

#include <QFont>

#include "analysis/ChartTextMetrics.h"

class QTextLayout;

class FontTextMetrics final : public ChartTextMetrics {
  public:
    static QFont ToQFont(const ChartFont& font);
    // Sets the text (line breaks of any convention kept as breaks) and the font, and breaks the
    // text into lines no wider than wrapWidth (0 or less: only at its own line breaks), each line
    // placed one line height (LineHeight) below the one before, the first one's top at 0.
    static void LayOut(QTextLayout& layout, const ChartFont& font, const QString& text, int wrapWidth);

    int LineHeight(const ChartFont& font) const override;
    double Width(const ChartFont& font, const QString& text) const override;
    int WrappedHeight(const ChartFont& font, const QString& text, int wrapWidth) const override;
};
