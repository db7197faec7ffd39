/*
 * Small value helpers: two change the list they are handed, while the picture join builds a new
 * image and leaves its input alone.
 */
#include "common/platform/ArrayHelpers.h"

#include <algorithm>

namespace ModFuncionesGenerales {

// Source and target must be different lists, since clearing comes before copying.
void LlenarUnArrayConOtro2D(const QList<QList<double>>& source, QList<QList<double>>& target) {
    target.clear();
    for (const QList<double>& row : source) {
        target.append(row);
    }
}

void SortDesc(QList<double>& values) {
    std::sort(values.begin(), values.end(), std::greater<double>());
}

QImage UnificarImagenMascara(const QImage& sideBySide) {
    if (sideBySide.isNull()) {
        return {};
    }
    // A 32 x 16 input gives a 16 x 16 result; with an odd width the last column is never read.
    const int w = sideBySide.width() / 2;
    const int h = sideBySide.height();
    // One 32-bit QRgb per pixel is what the scan-line casts below rely on.
    const QImage source = sideBySide.convertToFormat(QImage::Format_ARGB32);
    QImage result(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = in[x];
            const int alpha = 255 - qGray(in[x + w]);
            out[x] = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha);
        }
    }
    return result;
}

}  // namespace ModFuncionesGenerales
