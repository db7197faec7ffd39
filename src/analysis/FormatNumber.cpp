/*
 * Splits a pattern into leading text, digit placeholders and trailing text in one pass, then
 * rounds the value before the locale writes it without group separators.
 */
#include "analysis/FormatNumber.h"

#include <QLocale>
#include <cmath>

namespace {

bool IsPlaceholder(QChar c) {
    return c == u'#' || c == u'0' || c == u'.' || c == u',';
}

QLocale NumberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounding here settles ties: 0.125 with two decimals becomes 12.5, 13, then 0.13. Infinities,
    // NaN and scaled magnitudes from 1e15 up go to the locale unrounded.
    if (std::isfinite(value) && std::fabs(value * scale) < 1e15) {
        value = std::round(value * scale) / scale;
        if (value == 0) {
            value = 0;  // no "-0"
        }
    }
    return NumberLocale().toString(value, 'f', decimals);
}

}  // namespace

QString FormatNumber(double value, const QString& pattern) {
    QString prefix;
    QString suffix;
    bool placeholders = false;
    bool afterPoint = false;
    int decimals = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        if (c == u'\\' && i + 1 < pattern.size()) {
            (placeholders ? suffix : prefix) += pattern.at(++i);
            continue;
        }
        // Once trailing text has begun, later placeholder characters are literal: "# #" turns 5
        // into "5 #".
        if (IsPlaceholder(c) && suffix.isEmpty()) {
            placeholders = true;
            if (c == u'.') {
                afterPoint = true;
            } else if (afterPoint && c != u',') {
                ++decimals;
            }
            continue;
        }
        (placeholders ? suffix : prefix) += c;
    }
    if (!placeholders) {
        // With no placeholder seen, all the text was gathered in prefix, so it goes behind the
        // number.
        return NumberLocale().toString(value, 'g', QLocale::FloatingPointShortest) + prefix;
    }
    return prefix + Fixed(value, decimals) + suffix;
}
