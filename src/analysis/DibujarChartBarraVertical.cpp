// DibujarChart: the column chart (kind 2), one column per value from left to right standing on a
// base line, the labels in a band under it.
#include "analysis/ChartArithmetic.h"
#include "analysis/DibujarChart.h"
#include "analysis/FormatNumber.h"

using ChartArithmetic::Trunc;

// Columns grow upward from y = B, so a taller column starts at a smaller y. Colours and labels are
// read by the value's index, so their lists must be as long wherever they are used.
void DibujarChart::ChartBarraVertical() {
    const int W = AnchoChart;
    const int H = AltoChart;
    // AnchoEtiquetas is a height here, that of the band under the base line; the horizontal chart
    // uses it as a width.
    const int B = H - AnchoEtiquetas;
    const int P = H - AltoEncabezado - AnchoEtiquetas;
    const int N = int(ArregloBarraValor.size());
    const int S = N > 0 ? Trunc(double(W) / N) : 0;
    const int C = 4 * (S / 10);
    const QColor grey(128, 128, 128);

    DibujarRejillaVertical(B, P);
    const std::unique_ptr<ChartPicture> measure = PrepararFuentes();
    const double M = ValorMayor();

    for (int k = 1; k <= N; ++k) {
        const double v = ArregloBarraValor.at(k - 1);
        const int F = Trunc(((k - 1) * S + S / 2) - C / 2.0);
        if (MostrarEtiquetas) {
            const QString& label = ArregloBarraEtiqueta.at(k - 1);
            // The column's own width, raised to 1 because slots under 10 pixels give 0.
            const int Lw = std::max(4 * (S / 10), 1);
            const int TH = measure->TextLineHeight();
            const int Lh = measure->TextHeight(label, Lw) + TH;
            const int Tw = Trunc(measure->TextWidth(label));
            // A label that needs wrapping starts at the column's left edge; one that fits is
            // centred in its slot.
            const int x = Lw < Tw ? F : Trunc((S - Tw) / 2.0 + (k - 1) * S);
            DibujarEtiqueta(label, Lw, std::max(Lh, 1), ColorEtiquetasDibujo(), 1, TH, Lw, x, B + 10);
        }
        // Zero, negative and NaN values keep their label but get neither column nor value text,
        // whatever ValorFormato is.
        if (!(v > 0)) {
            continue;
        }
        int E = Trunc(ChartArithmetic::Scaled(v, P, M));
        E = Trunc(E - E * 0.05);
        const QColor color = ArregloBarraColor.at(k - 1);
        MyChart->SetColor(color);
        const int depth = Mostrar3D ? Trunc(C / 5.0) : 0;
        // The top face rises depth pixels above the front, so the front is lowered by as much: C =
        // 28 gives depth 5, and E = 190 becomes 185 with the top face still ending at B - 190.
        E = std::max(E - depth, 0);
        MyChart->FillRect(F, B - E, C, E);
        if (Mostrar3D) {
            QColor first;
            QColor second;
            BuscarColorIntermedio(color, first, second);
            const QList<int> top = {F,     B - E, F + depth, B - E - depth, F + depth + C, B - E - depth,
                                    F + C, B - E};
            const QList<int> side = {F + C,         B,        F + C, B - E, F + C + depth, B - E - depth,
                                     F + C + depth, B - depth};
            MyChart->SetColor(first);
            MyChart->FillPolygon(top);
            MyChart->SetColor(second);
            MyChart->FillPolygon(side);
            if (MostrarBordeBarras) {
                MyChart->SetColor(grey);
                // The top and side outlines already hold the front's upper and right edges, which
                // leaves the left one.
                MyChart->DrawLine(F, B, F, B - E);
                MyChart->DrawPolygon(top);
                MyChart->DrawPolygon(side);
            }
        } else if (MostrarBordeBarras) {
            MyChart->SetColor(grey);
            MyChart->DrawRect(F, B - E, C, E);
        }
        if (MostrarValores) {
            const QString text = FormatNumber(v, ValorFormato);
            const int Tw = Trunc(measure->TextWidth(text));
            MyChart->SetColor(ColorValores);
            // H - AnchoEtiquetas is B, so y is the column's top plus the font size. Text wider
            // than the column overhangs on both sides: C = 28 and Tw = 40 start it 6 pixels left
            // of F.
            MyChart->DrawText(text, Trunc(F + (C - Tw) / 2.0), H - E - AnchoEtiquetas + EtiquetaTamanoFuente);
        }
    }

    MyChart->SetColor(Qt::black);
    MyChart->DrawLine(1, B, W - 1, B);
}
