// DibujarChart: the line chart (kind 3), one point per value from left to right joined by lines,
// each point marked with a point marker; and the point markers themselves.
#include <algorithm>

#include "analysis/ChartArithmetic.h"
#include "analysis/DibujarChart.h"
#include "analysis/FormatNumber.h"

using ChartArithmetic::Trunc;

void DibujarChart::ChartLineaVertical() {
    const int W = AnchoChart;
    const int H = AltoChart;
    const int T = AltoEncabezado;
    const int E = AnchoEtiquetas;
    const int n = int(ArregloBarraValor.size());
    // A marker larger than the picture could show whole nowhere.
    TamanoConexion = std::min(TamanoConexion, std::min(W, H));
    const int s = TamanoConexion;
    const int P = H - T - E;
    const int Y0 = H - E;

    DibujarRejillaVertical(Y0, P);
    const std::unique_ptr<ChartPicture> measure = PrepararFuentes();
    const int S = n > 0 ? Trunc(double(W) / n) : 0;
    const double m = ValorMayor();

    int previousX = 0;
    int previousY = 0;
    for (int k = 0; k < n; ++k) {
        const double v = ArregloBarraValor.at(k);
        const int C = S / 2 + k * S;
        const int L = std::max((S / 10) * 4, 0);
        if (MostrarEtiquetas) {
            const QString& label = ArregloBarraEtiqueta.at(k);
            const int TH = measure->TextLineHeight();
            const int LH = std::max(measure->TextHeight(label, L) + TH, 0);
            const int LW = Trunc(measure->TextWidth(label));
            // A label wider than L is wrapped and centred on the point; one that fits is centred
            // in its slot.
            const int x = L < LW ? C - L / 2 : k * S + (S - LW) / 2;
            DibujarEtiqueta(label, L, LH, ColorEtiquetasDibujo(), 0, TH, L, x, Y0 + 10);
        }
        int R = 0;
        if (m > 0) {
            const int K = Trunc(ChartArithmetic::Scaled(v, P, m));
            R = std::max(Trunc(K - K * 0.05), 0);
        }
        const int y = Y0 - R;
        const QColor color = ArregloBarraColor.at(k);
        MyChart->SetColor(color);
        if (const std::unique_ptr<ChartPicture> marker = DibujarTipoConexion(color)) {
            // Centred on its point, but moved in where that would cut it at the picture's edge
            // (points on the base line when there are no labels, points crowded at the left).
            MyChart->DrawPicture(*marker, std::clamp(Trunc(C - s / 2.0), 0, std::max(W + 1 - s, 0)),
                                 std::clamp(Trunc(Y0 - R - s / 2.0), 0, std::max(H + 1 - s, 0)));
        }
        if (k > 0) {
            MyChart->DrawLine(previousX, previousY, C, y);
        }
        if (MostrarValores && v > 0) {
            const QString text = FormatNumber(v, ValorFormato);
            const int VW = Trunc(measure->TextWidth(text));
            MyChart->SetColor(ColorValores);
            MyChart->DrawText(text, Trunc(C - VW / 2.0), y + EtiquetaTamanoFuente);
        }
        previousX = C;
        previousY = y;
    }

    MyChart->SetColor(Qt::black);
    MyChart->DrawLine(1, Y0, W - 1, Y0);
}

std::unique_ptr<ChartPicture> DibujarChart::DibujarTipoConexion(const QColor& color) {
    const int s = TamanoConexion;
    std::unique_ptr<ChartPicture> marker = ChartPicture::Create(s, s, context_);
    if (!marker) {
        return nullptr;
    }
    marker->SetColor(color);
    const int m = s / 2;
    const int t = s / 10;
    switch (TipoConexion) {
        case 1:
            marker->FillRect(0, 0, s, s);
            break;
        case 2:
            marker->FillOval(0, 0, s, s);
            break;
        case 3:
            marker->FillPolygon({m, 0, s, m, m, s, 0, m});
            break;
        case 4:
            marker->FillPolygon({m, 0, s, s, 0, s});
            break;
        case 5:
            for (int i = 0; i <= t; ++i) {
                marker->DrawLine(m + i, 0, m + i, s);
                marker->DrawLine(m - i, 0, m - i, s);
                marker->DrawLine(0, m + i, s, m + i);
                marker->DrawLine(0, m - i, s, m - i);
            }
            break;
        case 6:
            for (int i = 0; i <= 2 * t; ++i) {
                marker->DrawLine(i, 0, s, s - i);
                marker->DrawLine(0, i, s - i, s);
                marker->DrawLine(0, s - i, s - i, 0);
                marker->DrawLine(i, s, s, i);
            }
            break;
        default:
            break;
    }
    marker->SetTransparent(true);
    return marker;
}
