// DibujarChart: the stacked bar chart of a matrix (kind 5), one bar per row question divided into
// one segment per answer in the palette's colours, with a legend of the answers at the right and
// an optional value scale along the bottom.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/ChartArithmetic.h"
#include "analysis/DibujarChart.h"
#include "analysis/FormatNumber.h"

using ChartArithmetic::GridOffsets;
using ChartArithmetic::Trunc;

namespace {

// What a cell adds to its bar: a count or percentage below 0, or none at all, would draw a
// segment backwards over the others and the label column.
double SegmentValue(double value) {
    return value > 0 && std::isfinite(value) ? value : 0.0;
}

}  // namespace

// What each row adds up to: counts their sum, percentages 100 unless the answers of a
// multiple-choice row add up past it.
std::vector<double> DibujarChart::StackedRowTotals(bool counts) const {
    const int n = int(ArregloMatrizPregunta.size());
    const int m = int(ArregloMatrizEtiqueta.size());
    std::vector<double> totals;
    for (int r = 0; r < n; ++r) {
        double sum = 0;
        for (int a = 0; a < m; ++a) {
            sum += SegmentValue(ValorMatriz(r, a));
        }
        totals.push_back(counts ? sum : std::max(sum, 100.0));
    }
    return totals;
}

int DibujarChart::DibujarSegmentosPila(int r, const StackedBar& bar, double total, QColor& endFaceColor) {
    const int E = AnchoEtiquetas;
    const int m = int(ArregloMatrizEtiqueta.size());
    const qsizetype C = MyColores.size();
    const QColor grey(128, 128, 128);
    const int Y = bar.y;
    const int K = bar.thickness;
    const int D = bar.depth;
    int o = 0;
    qsizetype c = 0;
    for (int a = 0; a < m; ++a) {
        if (c == C) {
            c = 0;
        }
        const QColor color = ColorPaleta(c);
        const double value = SegmentValue(ValorMatriz(r, a));
        const double q = ChartArithmetic::Scaled(value, bar.length, total);
        MyChart->SetColor(color);
        MyChart->FillRect(E + 1 + o, Y, Trunc(q), K);
        const QList<int> lowerFace = {E + o,     Y + K,     Trunc(E + o + q), Y + K, Trunc(E + o + q + D),
                                      Y + K + D, E + o + D, Y + K + D};
        const bool lowerDrawn = Mostrar3D && value > 0;
        if (lowerDrawn) {
            QColor second;
            BuscarColorIntermedio(color, endFaceColor, second);
            MyChart->SetColor(second);
            MyChart->FillPolygon(lowerFace);
        }
        o = Trunc(o + q);
        if (MostrarBordeBarras) {
            MyChart->SetColor(grey);
            if (lowerDrawn) {
                MyChart->DrawPolygon(lowerFace);
            }
            if (a != m - 1) {
                MyChart->DrawLine(E + o, Y, E + o, Y + K - 1);
            }
        }
        ++c;
    }
    return o;
}

void DibujarChart::DibujarLeyendaPila(int G, int R) {
    const qsizetype C = MyColores.size();
    qsizetype c = 0;
    int offset = 0;
    for (int a = 0; a < int(ArregloMatrizEtiqueta.size()); ++a) {
        if (c == C) {
            c = 0;
        }
        offset += DibujarEntradaLeyenda(ArregloMatrizEtiqueta.at(a), ColorPaleta(c), std::max(G, 0), G - 40,
                                        R + 10, AltoEncabezado + offset);
        ++c;
    }
}

void DibujarChart::ChartStackedBarsHorizontal() {
    const int W = AnchoChart;
    const int H = AltoChart;
    const int T = AltoEncabezado;
    const int E = AnchoEtiquetas;
    const int n = int(ArregloMatrizPregunta.size());
    const bool counts = ValorFormato == u"#";
    const QColor grey(128, 128, 128);

    const int G = Trunc((W - E) * 0.2);
    const int R = MostrarEtiquetas ? W - G : W;
    const int P = Trunc((R - E) - (R - E) * 0.05);
    // The horizontal grid lines stop short of the legend.
    DibujarRejillaHorizontal(P, R - 2);
    const std::unique_ptr<ChartPicture> measure = PrepararFuentes();
    const int B = n > 0 ? Trunc(double(H - T - 1) / n) : 0;

    // The scale runs to the largest row total, and a row of percentages is measured on that
    // scale, so that no bar reaches past it into the legend; counts fill their bar by each
    // answer's share of the row.
    const std::vector<double> totals = StackedRowTotals(counts);
    double top = 0;
    for (const double total : totals) {
        top = std::max(top, total);
    }

    // The end face takes the first shade of the last segment with a value above 0 so far.
    QColor endFaceColor = Qt::black;
    for (int r = 0; r < n; ++r) {
        const int K = (B / 10) * 4;
        const int Y = T + r * B + B / 2 - K / 2;
        if (MostrarEtiquetas) {
            DibujarEtiquetaIzquierda(*measure, ArregloMatrizPregunta.at(r), Y, K, B, false);
        }
        const double total = counts ? totals.at(r) : top;
        if (!(total > 0)) {
            continue;
        }
        const int D = Mostrar3D ? Trunc(K / 5.0) : 0;
        const int L = std::max(P - D, 0);
        const int o = DibujarSegmentosPila(r, {Y, K, D, L}, total, endFaceColor);
        if (o == 0) {
            continue;
        }
        if (Mostrar3D) {
            const QList<int> endFace = {E + o, Y, E + o + D, Y + D, E + o + D, Y + D + K, E + o, Y + K};
            MyChart->SetColor(endFaceColor);
            MyChart->FillPolygon(endFace);
            if (MostrarBordeBarras) {
                MyChart->SetColor(grey);
                MyChart->DrawLine(E, Y, E + o, Y);
                MyChart->DrawPolygon(endFace);
            }
        } else if (MostrarBordeBarras) {
            MyChart->SetColor(grey);
            MyChart->DrawRect(E, Y, o + 1, K);
        }
    }

    MyChart->SetColor(Qt::black);
    MyChart->DrawLine(E, T, E, H);

    if (MostrarEtiquetas) {
        DibujarLeyendaPila(G, R);
    }

    if (MostrarValores) {
        MyChart->SetColor(ColorValores);
        CantidadLineasX = 5;
        const double step = top / 5.0;
        MyChart->DrawText(FormatNumber(0, ValorFormato), E + 1, H - 2);
        double value = 0;
        for (const int d : GridOffsets(P, 5)) {
            value += step;
            MyChart->DrawText(FormatNumber(std::round(value), ValorFormato), E + d + 1, H - 2);
        }
    }
}
