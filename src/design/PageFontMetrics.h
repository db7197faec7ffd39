// PageFontMetrics: the page renderer's text measured with the machine's fonts, and the fonts that
// drawing sets, so that what is measured and what is drawn use one font.
#pragma once

#include <QFont>
#include <QHash>
#include <QMutex>

#include "design/PageTextMetrics.h"

class QFontMetricsF;

class PageFontMetrics final : public PageTextMetrics {
  public:
    // The font drawn for a page font, sized in pixels.
    static QFont ToQFont(const PageFont& font);

    PageFontMetrics();
    ~PageFontMetrics() override;
    int LineHeight(const PageFont& font) const override;
    double Width(const PageFont& font, const QString& text) const override;

  private:
    // The measurer of each font met so far: making one costs more than a measurement.
    const QFontMetricsF& MetricsOf(const PageFont& font) const;

    mutable QMutex mutex_;
    mutable QHash<QString, std::shared_ptr<QFontMetricsF>> metrics_;
};
