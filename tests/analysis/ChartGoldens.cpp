/*
 * Draws the golden charts from fixed data, so that a difference from a committed picture comes
 * from the drawing and not from the input. ChartGoldens() lists the variants; a caller passes each
 * one to RenderChartGolden(), which chooses number format and data by kind, adds the settings
 * shared by all and returns the finished image. Saving and comparing are left to the caller, who
 * finds the files through ChartGoldenFolder(). A change to the data, colours or sizes here changes
 * the pictures, so the golden files must then be rendered again.
 */
#include "ChartGoldens.h"

#include "analysis/DibujarChart.h"

namespace {

// Six hues in three shades each, from light to dark, so index i * 3 is the light shade of hue i.
// The stacked chart sets no colours of its own and takes the palette in order, which gives its
// three answers the three blues.
const QList<QColor> kPalette = {QColor(121, 188, 255), QColor(0, 128, 255),  QColor(0, 98, 196),
                                QColor(255, 255, 136), QColor(232, 232, 0),  QColor(130, 130, 0),
                                QColor(255, 170, 170), QColor(255, 0, 0),    QColor(179, 0, 0),
                                QColor(140, 255, 140), QColor(0, 244, 0),    QColor(0, 130, 0),
                                QColor(203, 151, 255), QColor(174, 94, 255), QColor(118, 0, 236),
                                QColor(251, 190, 136), QColor(242, 124, 9),  QColor(157, 79, 0)};

constexpr int kWidth = 480;
constexpr int kHeight = 300;

// Matched by index with kCounts, as kChannels is with kChosenBy; the loop in RenderChartGolden()
// reads exactly five entries of each.
const char* const kAnswers[] = {"Very satisfied", "Satisfied", "Neither satisfied nor dissatisfied",
                                "Dissatisfied", "Very dissatisfied"};
const double kCounts[] = {42, 77, 31, 12, 5};
const char* const kChannels[] = {"E-mail", "Telephone", "Chat on the web site", "Letter", "None of these"};
// Shares of the respondents, who could choose more than one: 165.5 in all.
const double kChosenBy[] = {72.5, 48.0, 31.5, 9.5, 4.0};

void CommonSettings(DibujarChart& chart, int kind) {
    chart.SetDimensiones(kWidth, kHeight);
    chart.SetMostrarLineasEjeX(true);
    chart.SetColorLineaEjeX(QStringLiteral("210,210,210"));
    chart.SetCantidadLineasX(5);
    chart.SetMostrarLineasEjeY(kind != DibujarChart::kBarraHorizontal);
    chart.SetColorLineaEjeY(QStringLiteral("210,210,210"));
    chart.SetCantidadLineasY(5);
    chart.SetEtiquetaFuente(QStringLiteral("Arial"));
    chart.SetEtiquetaTamano(11);
    chart.SetMostrarEtiquetas(true);
    chart.SetColorEtiquetas(QColor(0, 0, 0));
    chart.SetMostrarValores(true);
    chart.SetColorValores(QColor(0, 0, 0));
    chart.SetColoresChart(QColor(255, 255, 255), QColor(214, 228, 244), QColor(70, 100, 150));
}

}  // namespace

std::vector<ChartGolden> ChartGoldens() {
    return {{QStringLiteral("bars.png"), DibujarChart::kBarraHorizontal},
            {QStringLiteral("columns.png"), DibujarChart::kBarraVertical},
            {QStringLiteral("line.png"), DibujarChart::kLineaVertical},
            {QStringLiteral("pie.png"), DibujarChart::kTorta},
            {QStringLiteral("pie-flat.png"), DibujarChart::kTorta, true, false, true},
            {QStringLiteral("pie-multiple-choice.png"), DibujarChart::kTorta, false, true, true},
            {QStringLiteral("stacked.png"), DibujarChart::kPilaHorizontal}};
}

QImage RenderChartGolden(const ChartGolden& golden) {
    DibujarChart chart(kPalette);
    const int kind = golden.kind;
    chart.SetValorFormato(kind == DibujarChart::kPilaHorizontal ? QStringLiteral("#\\%")
                          : golden.multipleChoice               ? QStringLiteral("#.0\\%")
                                                                : QStringLiteral("#"));
    // The stacked chart reads a table, the other kinds single values. Each row adds up to 100
    // because a percent format scales the bars to 100 and not to the row's sum.
    if (kind == DibujarChart::kPilaHorizontal) {
        chart.SetDatosMatriz({QStringLiteral("Staff"), QStringLiteral("Prices"), QStringLiteral("Delivery")},
                             {QStringLiteral("Good"), QStringLiteral("Fair"), QStringLiteral("Poor")},
                             {{60, 30, 10}, {25, 50, 25}, {70, 20, 10}});
    } else {
        for (int i = 0; i < 5; ++i) {
            chart.SetBarraColor(kPalette.at(i * 3));
            chart.SetBarraEtiqueta(QString::fromLatin1(golden.multipleChoice ? kChannels[i] : kAnswers[i]));
            chart.SetBarraValor(golden.multipleChoice ? kChosenBy[i] : kCounts[i]);
        }
    }
    CommonSettings(chart, kind);
    const bool vertical = kind == DibujarChart::kBarraVertical || kind == DibujarChart::kLineaVertical;
    // The label area of a new chart: 25 % of the height under columns and the line, of the width
    // otherwise.
    chart.SetAnchoEtiquetas((vertical ? kHeight : kWidth) * 25 / 100);
    chart.SetTitulo(golden.multipleChoice ? QStringLiteral("How do you get in touch with us?")
                                          : QStringLiteral("How satisfied are you with our service?"));
    chart.SetMostrarBordeBarras(true);
    // Depth is on for the columns, the line, the stacked bars and two of the three pies.
    chart.SetMostrar3D(kind != DibujarChart::kBarraHorizontal && !golden.flat);
    chart.SetTamanoConexion(10);
    // Type 2 is the filled oval, which the line chart centres on its points.
    chart.SetTipoConexion(2);
    return chart.Dibujar(kind);
}

QString ChartGoldenFolder() {
    // QStringLiteral works at compile time, so the build must define this macro as a quoted
    // string.
    return QStringLiteral(ORVENDA_CHART_GOLDEN_DIR);
}
