// DibujarChart: rotatePicture2, a copy of a picture turned by whole quarter turns, optionally
// mirrored left to right first.
#include <cmath>

#include "analysis/ChartArithmetic.h"
#include "analysis/DibujarChart.h"

std::unique_ptr<ChartPicture> DibujarChart::rotatePicture2(const ChartPicture* picture, int angle,
                                                           bool mirror) const {
    if (!picture) {
        return nullptr;
    }
    const int q = ChartArithmetic::Trunc(angle / 90.0);
    const int t = q - 4 * int(std::floor(q / 4.0));
    const int w = picture->Width();
    const int h = picture->Height();
    std::unique_ptr<ChartPicture> copy = ChartPicture::Create(w, h, picture->Context());
    if (!copy) {
        return nullptr;
    }
    copy->DrawPicture(*picture, 0, 0);
    if (!mirror && t == 0) {
        return copy;
    }

    // Pixel by pixel at the device resolution, so a high-density picture keeps its sharpness.
    const QImage& source = copy->Pixels();
    const int pw = source.width();
    const int ph = source.height();
    const bool quarter = t % 2 == 1;
    QImage turned(quarter ? ph : pw, quarter ? pw : ph, source.format());
    // Where the copy's pixel (x, y) goes, by the turn and the mirror.
    const auto target = [&](int x, int y) -> QPoint {
        switch (t + (mirror ? 4 : 0)) {
            case 1:
                return {ph - 1 - y, x};
            case 2:
                return {pw - 1 - x, ph - 1 - y};
            case 3:
                return {y, pw - 1 - x};
            case 4:
                return {pw - 1 - x, y};
            case 5:
                return {ph - 1 - y, pw - 1 - x};
            case 6:
                return {x, ph - 1 - y};
            default:
                return {y, x};
        }
    };
    for (int x = 0; x < pw; ++x) {
        for (int y = 0; y < ph; ++y) {
            const QPoint to = target(x, y);
            reinterpret_cast<QRgb*>(turned.scanLine(to.y()))[to.x()] =
                reinterpret_cast<const QRgb*>(source.constScanLine(y))[x];
        }
    }
    std::unique_ptr<ChartPicture> result =
        ChartPicture::FromPixels(std::move(turned), quarter ? h : w, quarter ? w : h, picture->Context());
    if (result) {
        result->SetTransparent(picture->Transparent());
    }
    return result;
}
