// DibujarChart: the horizontal bar chart (kind 1), one bar per value from the top down, the labels
// right-aligned in a column left of the axis.
#include "analysis/ChartArithmetic.h"
#include "analysis/DibujarChart.h"
#include "analysis/FormatNumber.h"

using ChartArithmetic::Trunc;

// Each value gets a slot of S pixels, and its bar is scaled against ValorMayor() and centred in
// that slot. With no values S is 0, the loop is skipped and the axis is still drawn.
void DibujarChart::ChartBarraHorizontal() {
    const int W = AnchoChart;
    const int H = AltoChart;
    const int T = AltoEncabezado;
    const int E = AnchoEtiquetas;
    const int n = int(ArregloBarraValor.size());
    const QColor grey(128, 128, 128);

    // The same 5% is taken off K below, so the grid gets the length of a flat bar whose K is W -
    // E: 475 for W = 600 and E = 100.
    const int P = Trunc((W - E) - (W - E) * 0.05);
    DibujarRejillaHorizontal(P, W - 2);
    const std::unique_ptr<ChartPicture> measure = PrepararFuentes();
    const int S = n > 0 ? Trunc(double(H - T - 1) / n) : 0;
    const double m = ValorMayor();

    for (int i = 0; i < n; ++i) {
        const double v = ArregloBarraValor.at(i);
        // The integer division comes first, so the thickness moves in steps of 4: S = 32 gives 12,
        // and a slot under 10 pixels gives 0.
        const int B = (S / 10) * 4;
        const int Y = T + i * S + S / 2 - B / 2;
        if (MostrarEtiquetas) {
            DibujarEtiquetaIzquierda(*measure, ArregloBarraEtiqueta.at(i), Y, B, S, true);
        }
        if (v > 0) {
            const QColor color = ArregloBarraColor.at(i);
            const int K = Trunc(ChartArithmetic::Scaled(v, W - E, m));
            int R = Trunc(K - K * 0.05);
            const int D = Mostrar3D ? Trunc(B / 5.0) : 0;
            // The end face reaches D past the front, so the front gives up D to keep the total
            // length. The floor of 0 covers bars shorter than their depth.
            R = std::max(R - D, 0);
            MyChart->SetColor(color);
            MyChart->FillRect(E + 1, Y, R, B);
            const QList<int> endFace = {E + R, Y, E + R + D, Y + D, E + R + D, Y + D + B, E + R, Y + B};
            const QList<int> lowerFace = {E, Y + B, E + R, Y + B, E + R + D, Y + B + D, E + D, Y + B + D};
            if (Mostrar3D) {
                QColor first;
                QColor second;
                BuscarColorIntermedio(color, first, second);
                MyChart->SetColor(first);
                MyChart->FillPolygon(endFace);
                MyChart->SetColor(second);
                MyChart->FillPolygon(lowerFace);
            }
            if (MostrarBordeBarras) {
                MyChart->SetColor(grey);
                if (Mostrar3D) {
                    // The two outlined faces supply the front's right and bottom edges, and the
                    // axis runs along its left.
                    MyChart->DrawLine(E + 1, Y, E + R, Y);
                    MyChart->DrawPolygon(endFace);
                    MyChart->DrawPolygon(lowerFace);
                } else {
                    MyChart->DrawRect(E + 1, Y, R, B);
                }
            }
        }
        // Counts show every value, zero and below too; other formats only what has a bar.
        if (MostrarValores && (ValorFormato == u"#" || v > 0)) {
            MyChart->SetColor(ColorValores);
            MyChart->DrawText(FormatNumber(v, ValorFormato), E + 10,
                              T + i * S + S / 2 + EtiquetaTamanoFuente / 4);
        }
    }

    // Lower faces start at x = E, so the axis is drawn after the bars to stay on top.
    MyChart->SetColor(Qt::black);
    MyChart->DrawLine(E, T, E, H);
}
