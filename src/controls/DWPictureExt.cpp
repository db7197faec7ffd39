/*
 * Does the pixel and text work behind toolbar buttons. Tint changes the caller's image in place,
 * while Ghost and CompositePictureAndMaskImage return a new one. DrawCenteredString leaves line
 * breaking to WrapWords and passes it a measuring function, so the wrapping itself depends on no
 * font.
 */
#include "controls/DWPictureExt.h"

#include <QFontMetrics>
#include <QPainter>

#include "common/platform/ArrayHelpers.h"

namespace DWPictureExt {

QImage CompositePictureAndMaskImage(const QImage& sideBySide) {
    return ModFuncionesGenerales::UnificarImagenMascara(sideBySide);
}

void Tint(QImage& target, const QColor& color, float amount) {
    if (target.isNull()) {
        return;
    }
    // The wash is a grey level of the old one-pixel mask: truncated, not rounded.
    const int grey = static_cast<int>((1.0 - static_cast<double>(amount)) * 255);
    // With amount 0.5, grey is 127 and alpha 128, so a wash of 200 over a pixel of 100 gives 38300
    // / 255 = 150. The amount is not clamped and must lie between 0 and 1.
    const int alpha = 255 - grey;
    // The loop reads each pixel as a QRgb with unmultiplied colour, so other formats are converted
    // first; the caller's image keeps the new format.
    if (target.format() != QImage::Format_ARGB32 && target.format() != QImage::Format_RGB32) {
        target =
            target.convertToFormat(target.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    const auto blend = [alpha](int wash, int pixel) { return (wash * alpha + pixel * (255 - alpha)) / 255; };
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(blend(color.red(), qRed(p)), blend(color.green(), qGreen(p)),
                            blend(color.blue(), qBlue(p)), qAlpha(p));
        }
    }
}

QImage Ghost(const QImage& source) {
    if (source.isNull()) {
        return {};
    }
    QImage result = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        // The non-const scanLine detaches shared pixel data, so the source stays unchanged.
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), qAlpha(p) * 63 / 255);
        }
    }
    return result;
}

QStringList WrapWords(const QString& text, int columnWidth,
                      const std::function<int(const QString&)>& widthOf) {
    if (text.isEmpty()) {
        return {};
    }
    const QStringList words = text.split(QLatin1Char(' '));
    QStringList lines;
    QString line = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString longer = line + QLatin1Char(' ') + words.at(i);
        // With one unit per character and a column of 12, "Send Invitation Reminders" becomes
        // three lines. The first word of a line is not measured, so an overlong word stands alone.
        if (widthOf(longer) > columnWidth) {
            lines.append(line);
            line = words.at(i);
        } else {
            line = longer;
        }
    }
    lines.append(line);
    return lines;
}

void DrawCenteredString(QPainter& g, const QString& text, int x, int y, int width) {
    const QFontMetrics metrics(g.font());
    const auto widthOf = [&metrics](const QString& s) { return metrics.horizontalAdvance(s); };
    for (const QString& line : WrapWords(text, width, widthOf)) {
        // A line wider than the column starts left of x and overhangs both sides equally.
        const int left = static_cast<int>(x + width / 2.0 - widthOf(line) / 2.0);
        g.drawText(left, y, line);
        y += metrics.height();
    }
}

}  // namespace DWPictureExt
