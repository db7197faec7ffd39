// What the drawer does with settings and data that the drawing arithmetic cannot serve: grid
// counts beyond their span, a pie without room, counts adding up to 0, an empty palette, and
// inputs of every degenerate kind, which must all end without a fault.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "ChartTestSupport.h"
#include "analysis/ChartDrawingException.h"

using Kind = ChartOperation::Kind;

namespace {

// Two colours that differ from each other and from black, so that the lines of either grid can be
// picked out of the display list by colour alone.
const QColor kGridX(10, 20, 30);
const QColor kGridY(40, 50, 60);

int Count(const std::vector<ChartOperation>& operations, Kind kind) {
    return int(std::count_if(operations.begin(), operations.end(),
                             [kind](const ChartOperation& operation) { return operation.kind == kind; }));
}

}  // namespace

// 1000 lines on a picture of 200 x 150 leave less than a pixel between neighbours, so a step in
// whole pixels would be 0. The drawer is expected to leave out such a grid altogether, not to draw
// part of it.
TEST(ChartGuardsTest, GridCountsBeyondTheirSpanDrawNoGridLines) {
    for (const int kind : {1, 2, 3, 5}) {
        ChartFixture chart(200, 150, 20);
        chart.drawer->SetBarraValor(3);
        // The stacked chart reads this table and the other kinds the single value above, so each
        // kind in the loop has something to draw.
        chart.drawer->SetDatosMatriz({QStringLiteral("Row")}, {QStringLiteral("A")}, {{3}});
        chart.drawer->SetMostrarLineasEjeX(true);
        chart.drawer->SetColorLineaEjeX(kGridX);
        chart.drawer->SetCantidadLineasX(1000);
        chart.drawer->SetMostrarLineasEjeY(true);
        chart.drawer->SetColorLineaEjeY(kGridY);
        chart.drawer->SetCantidadLineasY(1000);
        chart.drawer->Dibujar(kind);
        const std::vector<ChartOperation> lines = ChartOps(*chart.list, {Kind::Line});
        EXPECT_TRUE(InColor(lines, kGridX).empty()) << kind;
        EXPECT_TRUE(InColor(lines, kGridY).empty()) << kind;
    }
}

TEST(ChartGuardsTest, APieWithoutRoomDrawsNoSliceButKeepsItsLegend) {
    // Label room 55 leaves 1 pixel beside it: diameter -2. Room 52 gives a diameter of 1, which
    // with depth makes slice pictures 0 high.
    for (const auto& [room, depth] : {std::pair{55, false}, std::pair{52, true}}) {
        // The picture is 60 wide, so W = 59, and the diameter is what remains beside the label
        // room less 6: 59 - 55 - 6 = -2 and 59 - 52 - 6 = 1.
        ChartFixture chart(60, 200, 20);
        chart.drawer->SetAnchoEtiquetas(room);
        chart.drawer->SetMostrarEtiquetas(true);
        chart.drawer->SetMostrar3D(depth);
        chart.drawer->SetBarraValor(60);
        chart.drawer->SetBarraValor(40);
        chart.drawer->Dibujar(DibujarChart::kTorta);
        // A slice draws its arcs on a picture of its own, so they are looked for among all
        // operations.
        EXPECT_EQ(Count(chart.list->Operations(), Kind::Arc), 0) << room;
        // Slices are laid onto the chart by the same kind of operation as legend entries. Exactly
        // 2, one per value, therefore also shows that no slice picture was laid.
        EXPECT_EQ(Count(ChartOps(*chart.list, {Kind::DrawPicture}), Kind::DrawPicture), 2)
            << "legend entries";
    }
}

// Each list adds up to 0, by cancelling out or by holding only zeros. Shares of such a total would
// be infinite (5 / 0) or not a number (0 / 0), and no angle can be made of them.
TEST(ChartGuardsTest, CountsAddingUpToZeroGiveNoSliceButAllLegendEntries) {
    for (const QList<double>& counts :
         {QList<double>{5, -5}, QList<double>{0, 0}, QList<double>{3, -1, -2}}) {
        ChartFixture chart(300, 200, 20);
        chart.drawer->SetAnchoEtiquetas(100);
        chart.drawer->SetMostrarEtiquetas(true);
        // Without a percent sign the values are counts, which the pie turns into shares of their
        // total; this is the division under test.
        chart.drawer->SetValorFormato(QStringLiteral("#"));
        for (const double count : counts) {
            chart.drawer->SetBarraValor(count);
        }
        chart.drawer->Dibujar(DibujarChart::kTorta);
        EXPECT_EQ(Count(chart.list->Operations(), Kind::Arc), 0);
        EXPECT_EQ(Count(ChartOps(*chart.list, {Kind::DrawPicture}), Kind::DrawPicture), counts.size());
    }
}

TEST(ChartGuardsTest, AnEmptyPaletteDrawsSlicesSegmentsAndSwatchesInBlack) {
    for (const int kind : {DibujarChart::kTorta, DibujarChart::kPilaHorizontal}) {
        // The empty list is the palette. No bar colour is set either, so the drawer has no colour
        // to take from its input.
        ChartFixture chart(300, 200, 20, 5, {});
        chart.drawer->SetAnchoEtiquetas(60);
        chart.drawer->SetMostrarEtiquetas(true);
        // These two values feed the pie and the table below feeds the stacked bar, so either kind
        // has two parts and two legend entries.
        chart.drawer->SetBarraValor(70);
        chart.drawer->SetBarraValor(30);
        chart.drawer->SetDatosMatriz({QStringLiteral("Row")}, {QStringLiteral("A"), QStringLiteral("B")},
                                     {{40, 60}});
        chart.drawer->Dibujar(kind);
        int black = 0;
        for (const ChartOperation& operation : chart.list->Operations()) {
            // Restricting the count to arcs and filled rectangles keeps the black axis line and
            // texts out of it. Depth must stay off here: a slice in depth draws a second arc,
            // which would raise the count.
            const bool shape = operation.kind == Kind::Arc || operation.kind == Kind::FillRect;
            if (shape && operation.color == Qt::black) {
                ++black;
            }
        }
        EXPECT_EQ(black, 4) << kind << ": two slices or segments and two swatches";
    }
}

TEST(ChartGuardsTest, RepeatedMatrixDataAddsTextsAndKeepsTheLastTable) {
    ChartFixture chart(300, 200, 20);
    chart.drawer->SetValorFormato(QStringLiteral("#"));
    chart.drawer->SetMostrarEtiquetas(true);
    chart.drawer->SetAnchoEtiquetas(60);
    chart.drawer->SetDatosMatriz({QStringLiteral("R1")}, {QStringLiteral("A")}, {{5}});
    // The second call appends its row and answer to the texts of the first but replaces the table.
    // It names one answer only, so the 8 and 9 are surplus.
    chart.drawer->SetDatosMatriz({QStringLiteral("R2")}, {QStringLiteral("B")}, {{7, 8, 9}});
    chart.drawer->Dibujar(DibujarChart::kPilaHorizontal);
    // Two row labels and two legend entries; only the first row has a value (7), so one segment
    // fills its whole bar and the second row has no bar.
    EXPECT_EQ(Count(ChartOps(*chart.list, {Kind::DrawPicture}), Kind::DrawPicture), 4);
    const QList<QColor> palette = ChartFixture::DefaultPalette();
    const std::vector<ChartOperation> fills = ChartOps(*chart.list, {Kind::FillRect});
    // W = 299, E = 60: legend 47, bar length 182; row height 89, thickness 32.
    EXPECT_EQ(NumbersOf(InColor(fills, palette.at(0))), QStringList({"61,48,182,32"}));
    // The second answer has no value in the kept table, so its segment is 0 wide and starts where
    // the first one ends: 61 + 182 = 243.
    EXPECT_EQ(NumbersOf(InColor(fills, palette.at(1))), QStringList({"243,48,0,32"}));
}

// Tries each setup with seven kind numbers and two sets of options, 14 charts in all. What the
// picture shows is not checked, only that drawing ends in one of the two accepted ways.
TEST(ChartGuardsTest, DegenerateInputsEndWithAPictureOrTheSizeFailure) {
    // Being constexpr, this can be used without a capture in the lambda for the pixel ratio below.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    using Setup = std::function<void(DibujarChart&)>;
    // Builds a setup that gives the same numbers both as single values and as a table of two equal
    // rows, so that every kind meets them. The list is captured by copy because the setup runs
    // long after this call has returned.
    const auto values = [](QList<double> list) {
        return [list](DibujarChart& chart) {
            for (const double value : list) {
                chart.SetBarraValor(value);
                chart.SetBarraEtiqueta(QStringLiteral("Label"));
            }
            QList<QList<double>> table = {list, list};
            chart.SetDatosMatriz({QStringLiteral("A"), QStringLiteral("B")},
                                 QStringList(list.size(), QStringLiteral("x")), table);
        };
    };
    const std::pair<const char*, Setup> cases[] = {
        {"nothing", [](DibujarChart&) {}},
        {"1x1", [](DibujarChart& c) { c.SetDimensiones(1, 1); }},
        {"3x5", [](DibujarChart& c) { c.SetDimensiones(3, 5); }},
        {"wide", [](DibujarChart& c) { c.SetDimensiones(4000, 12); }},
        {"odd values", values({nan, inf, -inf, 1e308, -1e308, 0, 5})},
        {"huge values", values({1e300, 1e300, 2e300})},
        {"negative counts", values({-3, -4, 2})},
        {"label room max", [](DibujarChart& c) { c.SetAnchoEtiquetas(INT_MAX); }},
        {"label room min", [](DibujarChart& c) { c.SetAnchoEtiquetas(INT_MIN); }},
        {"text size max", [](DibujarChart& c) { c.SetEtiquetaTamano(INT_MAX); }},
        {"text size min", [](DibujarChart& c) { c.SetEtiquetaTamano(INT_MIN); }},
        {"marker max",
         [](DibujarChart& c) {
             c.SetTamanoConexion(INT_MAX);
             c.SetTipoConexion(6);
         }},
        {"marker large",
         [](DibujarChart& c) {
             c.SetTamanoConexion(300);
             c.SetTipoConexion(6);
         }},
        {"marker kind min",
         [](DibujarChart& c) {
             c.SetTamanoConexion(-5);
             c.SetTipoConexion(INT_MIN);
         }},
        {"grid counts max",
         [](DibujarChart& c) {
             c.SetCantidadLineasX(INT_MAX);
             c.SetCantidadLineasY(INT_MAX);
         }},
        {"grid counts min",
         [](DibujarChart& c) {
             c.SetCantidadLineasX(INT_MIN);
             c.SetCantidadLineasY(INT_MIN);
         }},
        {"many values",
         [](DibujarChart& c) {
             // 1500 values on a chart 300 pixels wide leave a fifth of a pixel for each, and i % 7
             // mixes zeros among them.
             for (int i = 0; i < 1500; ++i) {
                 c.SetBarraValor(i % 7);
                 c.SetBarraEtiqueta(QStringLiteral("Answer"));
             }
         }},
        {"long labels",
         [](DibujarChart& c) {
             // The run of 3000 letters has no blank at which it could be wrapped, and the end
             // mixes all three forms of line break, with empty lines between them.
             const QString text = QString(3000, u'w') + QStringLiteral("\r\n\n\rend");
             c.SetTitulo(text);
             c.SetBarraValor(1);
             c.SetBarraEtiqueta(text);
             c.SetDatosMatriz({text}, {text}, {{1}});
         }},
        {"ragged matrix",
         [](DibujarChart& c) {
             // Three row names but a single row of data, which holds five values for two answers:
             // rows are missing and values are left over at the same time.
             c.SetDatosMatriz({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                              {QStringLiteral("x"), QStringLiteral("y")}, {{1, 2, 3, 4, 5}});
         }},
        {"many answers",
         [](DibujarChart& c) {
             QStringList answers;
             QList<double> row;
             for (int i = 0; i < 300; ++i) {
                 answers << QStringLiteral("Answer %1").arg(i);
                 row << i;
             }
             c.SetDatosMatriz({QStringLiteral("Row")}, answers, {row});
         }},
        {"pixel ratio nan", [](DibujarChart& c) { c.SetDevicePixelRatio(nan); }},
        {"pixel ratio huge", [](DibujarChart& c) { c.SetDevicePixelRatio(1e9); }},
        {"format percent", [](DibujarChart& c) { c.SetValorFormato(QStringLiteral("#.000\\%")); }},
    };
    for (const auto& [name, setup] : cases) {
        // There are five chart kinds, so at least two of these seven numbers name none; they too
        // must give a picture or the size failure.
        for (int kind = 0; kind <= 6; ++kind) {
            for (const bool options : {false, true}) {
                // The second round also takes away the palette, so the fallback colour is tried
                // together with labels, depth and borders.
                DibujarChart chart(options ? QList<QColor>{} : ChartFixture::DefaultPalette());
                chart.SetDimensiones(300, 200);
                chart.SetTitulo(QStringLiteral("Title"));
                chart.SetEtiquetaFuente(QStringLiteral("Arial"));
                chart.SetEtiquetaTamano(11);
                chart.SetValorFormato(QStringLiteral("#"));
                chart.SetAnchoEtiquetas(80);
                chart.SetMostrarEtiquetas(options);
                chart.SetMostrarValores(true);
                chart.SetMostrar3D(options);
                chart.SetMostrarBordeBarras(options);
                chart.SetMostrarLineasEjeX(true);
                chart.SetMostrarLineasEjeY(true);
                chart.SetCantidadLineasX(4);
                chart.SetCantidadLineasY(4);
                chart.SetTamanoConexion(8);
                chart.SetTipoConexion(kind % 7);
                // Must come after the defaults above, which would otherwise overwrite the extreme
                // settings of the case.
                setup(chart);
                try {
                    // Only ChartDrawingException is caught, and only with the number checked
                    // below; an exception of another type fails the test.
                    const QImage picture = chart.Dibujar(kind);
                    EXPECT_FALSE(picture.isNull()) << name << " kind " << kind;
                } catch (const ChartDrawingException& failure) {
                    EXPECT_EQ(failure.ErrorNumber(), 100320) << name << " kind " << kind;
                }
            }
        }
    }
}
