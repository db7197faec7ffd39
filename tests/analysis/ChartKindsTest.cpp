// The geometry of each chart kind, checked on the display list against examples worked by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <limits>

#include "ChartTestSupport.h"

using ::testing::ElementsAre;
using Kind = ChartOperation::Kind;

namespace {

const QColor kGridX(10, 20, 30);
const QColor kGridY(40, 50, 60);
const QColor kGrey(128, 128, 128);

// The 400 x 300 chart of the examples: W = 399, H = 299, a title band of 30 pixels.
struct Example : ChartFixture {
    explicit Example(int labelRoom, QList<QColor> palette = DefaultPalette())
        : ChartFixture(400, 300, 30, 5, std::move(palette)) {
        drawer->SetAnchoEtiquetas(labelRoom);
        drawer->SetMostrarLineasEjeX(true);
        drawer->SetColorLineaEjeX(kGridX);
        drawer->SetMostrarLineasEjeY(true);
        drawer->SetColorLineaEjeY(kGridY);
    }
    void Values(std::initializer_list<double> values) {
        for (const double value : values) {
            drawer->SetBarraValor(value);
        }
    }
    std::vector<ChartOperation> Ops(std::initializer_list<Kind> kinds) const {
        return ChartOps(*list, kinds);
    }
    QStringList Lines(const QColor& color) const { return NumbersOf(InColor(Ops({Kind::Line}), color)); }
};

const QColor kColumn1(200, 0, 0);
const QColor kColumn2(0, 200, 0);
const QColor kColumn3(0, 0, 200);

struct ColumnExample : Example {
    explicit ColumnExample(bool depth) : Example(60) {
        for (const QColor& color : {kColumn1, kColumn2, kColumn3, QColor(9, 9, 9)}) {
            drawer->SetBarraColor(color);
        }
        for (const char* label : {"A", "B", "C", "Far too long to fit"}) {
            drawer->SetBarraEtiqueta(QString::fromLatin1(label));
        }
        Values({10, 20, 40, 0});
        drawer->SetCantidadLineasX(4);
        drawer->SetCantidadLineasY(5);
        drawer->SetMostrarEtiquetas(true);
        drawer->SetMostrar3D(depth);
        drawer->SetMostrarBordeBarras(depth);
        drawer->Dibujar(DibujarChart::kBarraVertical);
    }
};

}  // namespace

TEST(ColumnChartTest, WorkedExampleGivesItsRectanglesGridAndLabelPlaces) {
    ColumnExample chart(false);
    // B = 239, P = 209, S = 99, C = 36, M = 40; the fourth value draws nothing.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn1)), ElementsAre("31,190,36,49"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn2)), ElementsAre("130,141,36,98"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn3)), ElementsAre("229,41,36,198"));
    EXPECT_THAT(chart.Lines(kGridX),
                ElementsAre("99,31,99,238", "198,31,198,238", "297,31,297,238", "396,31,396,238"));
    EXPECT_THAT(chart.Lines(kGridY), ElementsAre("2,71,397,71", "2,112,397,112", "2,153,397,153",
                                                 "2,194,397,194", "2,235,397,235"));
    EXPECT_THAT(chart.Lines(Qt::black), ElementsAre("1,239,398,239"));
    // Short labels centred in their slots on their own width (6 pixels), the long one wrapped at
    // the column width from the column's left edge; all at B + 10.
    EXPECT_THAT(NumbersOf(chart.Ops({Kind::DrawPicture})),
                ElementsAre("46,249", "145,249", "244,249", "328,249"));
}

TEST(ColumnChartTest, DepthShortensColumnsByTheirDepthAndAddsOutlinedFaces) {
    ColumnExample chart(true);
    // T = 7: the heights become 42, 91 and 191.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn1)), ElementsAre("31,197,36,42"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn2)), ElementsAre("130,148,36,91"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn3)), ElementsAre("229,48,36,191"));
    // Top face in 66 %, side face in 33 % of the colour.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillPolygon}), QColor(132, 0, 0))),
                ElementsAre("31,197,38,190,74,190,67,197"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillPolygon}), QColor(66, 0, 0))),
                ElementsAre("67,239,67,197,74,190,74,232"));
    // Outline: the front face's left edge, then both faces; no bottom edge.
    const QStringList outline = NumbersOf(InColor(chart.Ops({Kind::Line, Kind::DrawPolygon}), kGrey));
    EXPECT_EQ(outline.mid(0, 3),
              QStringList({"31,239,31,197", "31,197,38,190,74,190,67,197", "67,239,67,197,74,190,74,232"}));
}

TEST(HorizontalBarChartTest, BarsLabelsValueTextsGridAndAxis) {
    Example chart(100);
    chart.drawer->SetBarraColor(kColumn1);
    chart.drawer->SetBarraColor(kColumn2);
    chart.drawer->SetBarraEtiqueta(QStringLiteral("A"));
    chart.Values({10, 30, 0});
    chart.drawer->SetCantidadLineasX(4);
    chart.drawer->SetCantidadLineasY(3);
    chart.drawer->SetMostrarEtiquetas(true);
    chart.drawer->SetMostrarValores(true);
    chart.drawer->SetColorValores(QColor(1, 2, 3));
    chart.drawer->SetValorFormato(QStringLiteral("#"));
    chart.drawer->Dibujar(DibujarChart::kBarraHorizontal);

    // P = 284, S = 89, bar thickness 32; the largest bar reaches E + P.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn1)), ElementsAre("101,58,94,32"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kColumn2)), ElementsAre("101,147,284,32"));
    EXPECT_THAT(chart.Lines(kGridX),
                ElementsAre("171,31,171,297", "242,31,242,297", "313,31,313,297", "384,31,384,297"));
    EXPECT_THAT(chart.Lines(kGridY), ElementsAre("101,119,397,119", "101,208,397,208", "101,297,397,297"));
    EXPECT_THAT(chart.Lines(Qt::black), ElementsAre("100,30,100,299"));
    // Label "A" right-aligned two columns left of the axis, centred on the bar by its height.
    EXPECT_EQ(Numbers(chart.Ops({Kind::DrawPicture}).front()), "92,69");
    // With "#" zero gets its value text too.
    EXPECT_THAT(TextsOf(InColor(chart.Ops({Kind::Text}), QColor(1, 2, 3))),
                ElementsAre("10 110,76,0", "30 110,165,0", "0 110,254,0"));
}

TEST(HorizontalBarChartTest, DepthFacesGoRightAndDownAndEndAtTheFarthestGridLine) {
    Example chart(100);
    chart.drawer->SetBarraColor(kColumn1);
    chart.drawer->SetBarraColor(QColor(200, 100, 51));
    chart.Values({10, 30});
    chart.drawer->SetMostrarEtiquetas(true);
    chart.drawer->SetMostrar3D(true);
    chart.drawer->SetMostrarBordeBarras(true);
    chart.drawer->Dibujar(DibujarChart::kBarraHorizontal);

    // S = 134, bar thickness 52, depth 10; the second bar: R = 284 - 10.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), QColor(200, 100, 51))),
                ElementsAre("101,205,274,52"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillPolygon}), QColor(132, 66, 33))),
                ElementsAre("374,205,384,215,384,267,374,257"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillPolygon}), QColor(66, 33, 16))),
                ElementsAre("100,257,374,257,384,267,110,267"));
    const QStringList outline = NumbersOf(InColor(chart.Ops({Kind::Line, Kind::DrawPolygon}), kGrey));
    EXPECT_EQ(outline.mid(3), QStringList({"101,205,374,205", "374,205,384,215,384,267,374,257",
                                           "100,257,374,257,384,267,110,267"}));
}

TEST(HorizontalBarChartTest, WithoutLabelsTheAxisStandsAtOneAndBarsStartAtTwo) {
    Example chart(120);
    chart.Values({5});
    chart.drawer->Dibujar(DibujarChart::kBarraHorizontal);
    EXPECT_THAT(chart.Lines(Qt::black), ElementsAre("1,30,1,299"));
    // The first fill after the title band and the background's rows is the bar.
    std::vector<ChartOperation> fills = chart.Ops({Kind::FillRect});
    fills.erase(std::remove_if(fills.begin() + 1, fills.end(),
                               [](const ChartOperation& fill) { return Numbers(fill).startsWith("1,"); }),
                fills.end());
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(Numbers(fills.at(1)).section(QLatin1Char(','), 0, 0), "2");
}

TEST(LineChartTest, PointsLinesMarkersAndValueTexts) {
    Example chart(60);
    const QColor colors[] = {kColumn1, kColumn2, kColumn3};
    for (const QColor& color : colors) {
        chart.drawer->SetBarraColor(color);
    }
    chart.Values({10, 40, 20});
    chart.drawer->SetTamanoConexion(9);
    chart.drawer->SetTipoConexion(1);
    chart.drawer->SetMostrarEtiquetas(true);
    chart.drawer->SetMostrarValores(true);
    chart.drawer->SetColorValores(QColor(1, 2, 3));
    chart.drawer->SetValorFormato(QStringLiteral("#"));
    chart.drawer->Dibujar(DibujarChart::kLineaVertical);

    // P = 209, base line 239, S = 133: points (66,190), (199,41), (332,141); each line in the
    // colour of the point it leads to.
    EXPECT_THAT(chart.Lines(kColumn2), ElementsAre("66,190,199,41"));
    EXPECT_THAT(chart.Lines(kColumn3), ElementsAre("199,41,332,141"));
    EXPECT_THAT(chart.Lines(Qt::black), ElementsAre("1,239,398,239"));
    // Per point its label picture (centred in its slot, 10 under the base line), then its marker
    // centred on the point.
    EXPECT_THAT(NumbersOf(chart.Ops({Kind::DrawPicture})),
                ElementsAre("66,249", "61,185", "199,249", "194,36", "332,249", "327,136"));
    // Value texts centred under the points (text 12 wide), one text size lower.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::Text}), QColor(1, 2, 3))),
                ElementsAre("60,201,0", "193,52,0", "326,152,0"));
}

TEST(LineChartTest, HighestPointStandsAt95PerCentOfThePlotHeight) {
    // Plot heights 200 and 99: the highest point 190 and 94 pixels above the base line.
    for (const auto& [height, rise] : {std::pair{300, 190}, std::pair{199, 94}}) {
        ChartFixture chart(200, height, 30);
        chart.drawer->SetAnchoEtiquetas(height - 1 - 30 - (height == 300 ? 200 : 99));
        chart.drawer->SetBarraColor(kColumn1);
        chart.drawer->SetBarraValor(7);
        chart.drawer->SetBarraColor(kColumn2);
        chart.drawer->SetBarraValor(3);
        chart.drawer->SetMostrarEtiquetas(true);
        chart.drawer->Dibujar(DibujarChart::kLineaVertical);
        const ChartOperation line = InColor(ChartOps(*chart.list, {Kind::Line}), kColumn2).front();
        const int baseLine = 30 + (height == 300 ? 200 : 99);
        EXPECT_EQ(baseLine - int(line.numbers.at(1)), rise) << height;
    }
}

TEST(LineChartTest, MarkerShapesByKind) {
    struct Case {
        int kind;
        int size;
        QStringList shapes;
    };
    const Case cases[] = {
        {1, 8, {"fill 0,0,8,8"}},
        {2, 9, {"oval 0,0,9,9"}},
        {3, 10, {"polygon 5,0,10,5,5,10,0,5"}},
        {4, 10, {"polygon 5,0,10,10,0,10"}},
        {5,
         20,
         {"line 10,0,10,20", "line 10,0,10,20", "line 0,10,20,10", "line 0,10,20,10", "line 11,0,11,20",
          "line 9,0,9,20", "line 0,11,20,11", "line 0,9,20,9", "line 12,0,12,20", "line 8,0,8,20",
          "line 0,12,20,12", "line 0,8,20,8"}},
        {6, 5, {"line 0,0,5,5", "line 0,0,5,5", "line 0,5,5,0", "line 0,5,5,0"}},
        {0, 7, {}},
        {7, 7, {}},
    };
    for (const Case& c : cases) {
        ChartFixture chart(200, 200, 30);
        chart.drawer->SetBarraColor(kColumn1);
        chart.drawer->SetBarraValor(1);
        chart.drawer->SetTamanoConexion(c.size);
        chart.drawer->SetTipoConexion(c.kind);
        chart.drawer->Dibujar(DibujarChart::kLineaVertical);
        const std::vector<ChartOperation> placed = ChartOps(*chart.list, {Kind::DrawPicture});
        ASSERT_EQ(placed.size(), 1u) << c.kind;
        QStringList shapes;
        for (const ChartOperation& operation : chart.list->On(placed.front().source)) {
            const char* name = operation.kind == Kind::FillRect      ? "fill"
                               : operation.kind == Kind::FillOval    ? "oval"
                               : operation.kind == Kind::FillPolygon ? "polygon"
                               : operation.kind == Kind::Line        ? "line"
                                                                     : nullptr;
            if (name) {
                EXPECT_EQ(operation.color, kColumn1);
                shapes << QString::fromLatin1(name) + " " + Numbers(operation);
            }
        }
        EXPECT_EQ(shapes, c.shapes) << c.kind;
    }
}

TEST(LineChartTest, MarkerSizeZeroGivesNoMarkerButTheLineStays) {
    Example chart(60);
    chart.drawer->SetBarraColor(kColumn1);
    chart.drawer->SetBarraColor(kColumn2);
    chart.Values({1, 2});
    chart.drawer->SetTipoConexion(1);
    chart.drawer->Dibujar(DibujarChart::kLineaVertical);
    EXPECT_TRUE(chart.Ops({Kind::DrawPicture}).empty());
    EXPECT_EQ(chart.Lines(kColumn2).size(), 1);
}

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

struct StackedExample : Example {
    StackedExample(bool depth, const QString& format) : Example(100, {kRed, kBlue, kYellow}) {
        drawer->SetDatosMatriz({QStringLiteral("Row 1"), QStringLiteral("Row 2")},
                               {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe")},
                               {{1, 1, 2}, {5, 0, 5}});
        drawer->SetValorFormato(format);
        drawer->SetMostrarEtiquetas(true);
        drawer->SetMostrarValores(true);
        drawer->SetColorValores(QColor(1, 2, 3));
        drawer->SetMostrarBordeBarras(true);
        drawer->SetMostrar3D(depth);
        drawer->Dibujar(DibujarChart::kPilaHorizontal);
    }
};

}  // namespace

TEST(StackedBarChartTest, CountsFillEachBarByItsRowSum) {
    StackedExample chart(false, QStringLiteral("#"));
    // G = 59, R = 340, P = 228, row height 134, bar thickness 52.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kRed)),
                ElementsAre("101,71,57,52", "101,205,114,52"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kBlue)),
                ElementsAre("158,71,57,52", "215,205,0,52"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kYellow)),
                ElementsAre("215,71,114,52", "215,205,114,52"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::Line, Kind::DrawRect}), kGrey)),
                ElementsAre("157,71,157,122", "214,71,214,122", "100,71,229,52", "214,205,214,256",
                            "214,205,214,256", "100,205,229,52"));
    // Row labels level with their bars, the legend at R + 10 one entry below the other.
    EXPECT_THAT(NumbersOf(chart.Ops({Kind::DrawPicture})),
                ElementsAre("68,71", "68,205", "350,30", "350,40", "350,50"));
    // The scale: five steps of the last row's sum.
    EXPECT_THAT(TextsOf(InColor(chart.Ops({Kind::Text}), QColor(1, 2, 3))),
                ElementsAre("0 101,297,0", "2 146,297,0", "4 191,297,0", "6 236,297,0", "8 281,297,0",
                            "10 326,297,0"));
}

TEST(StackedBarChartTest, DepthGivesLowerFacesAndAnEndFaceInTheLastSegmentsShade) {
    StackedExample chart(true, QStringLiteral("#"));
    // Depth 10, bar length 218.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kRed)),
                ElementsAre("101,71,54,52", "101,205,109,52"));
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillPolygon}), QColor(84, 0, 0))),
                ElementsAre("100,123,154,123,164,133,110,133", "100,257,209,257,219,267,110,267"));
    // End faces take the first shade of yellow, the last segment above 0 in both rows.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillPolygon}), QColor(168, 168, 0))),
                ElementsAre("317,71,327,81,327,133,317,123", "318,205,328,215,328,267,318,257"));
}

TEST(StackedBarChartTest, PercentagesScaleEveryRowTo100) {
    StackedExample chart(false, QStringLiteral("#\\%"));
    // q = value x 228 / 100.
    EXPECT_THAT(NumbersOf(InColor(chart.Ops({Kind::FillRect}), kRed)),
                ElementsAre("101,71,2,52", "101,205,11,52"));
    EXPECT_THAT(TextsOf(InColor(chart.Ops({Kind::Text}), QColor(1, 2, 3))),
                ElementsAre("0% 101,297,0", "20% 146,297,0", "40% 191,297,0", "60% 236,297,0",
                            "80% 281,297,0", "100% 326,297,0"));
}

namespace {

struct PieExample : ChartFixture {
    PieExample(std::initializer_list<double> values, const QString& format, bool depth)
        : ChartFixture(400, 300, 30) {
        drawer->SetAnchoEtiquetas(100);
        for (const double value : values) {
            drawer->SetBarraValor(value);
            drawer->SetBarraEtiqueta(QStringLiteral("Yes"));
        }
        drawer->SetValorFormato(format);
        drawer->SetMostrarEtiquetas(true);
        drawer->SetMostrar3D(depth);
        drawer->SetMostrarBordeBarras(true);
        drawer->Dibujar(DibujarChart::kTorta);
    }
    // The slice pictures in the order they were laid onto the chart.
    std::vector<int> Laid() const {
        std::vector<int> slices;
        for (const ChartOperation& placed : ChartOps(*list, {Kind::DrawPicture})) {
            if (placed.numbers.at(0) == 2) {
                slices.push_back(placed.source);
            }
        }
        return slices;
    }
    QStringList On(int picture, std::initializer_list<Kind> kinds) const {
        QStringList result;
        for (const ChartOperation& operation : list->On(picture)) {
            if (std::find(kinds.begin(), kinds.end(), operation.kind) != kinds.end()) {
                result << Numbers(operation);
            }
        }
        return result;
    }
};

}  // namespace

TEST(PieChartTest, HalvesInDepthGetTheirFacesEdgesAndStackingOrder) {
    PieExample pie({50, 50}, QStringLiteral("#\\%"), true);
    // Room 293 wide beside the legend and 255 high under the band: D = 293, slice pictures
    // 293 x 205 laid at (2, T + 11). The first half ends a hair past 6 o'clock (code 13), the
    // second closes the circle from there (code 34) and is laid first, under the first.
    const std::vector<int> slices = pie.Laid();
    ASSERT_EQ(slices.size(), 2u);
    for (const ChartOperation& placed : ChartOps(*pie.list, {Kind::DrawPicture})) {
        if (placed.numbers.at(0) == 2) {
            EXPECT_EQ(Numbers(placed), "2,41");
        }
    }
    const int first = slices.at(1);
    const int second = slices.at(0);
    EXPECT_LT(first, second);
    EXPECT_EQ(pie.On(first, {Kind::NewPicture}), QStringList({"293,205"}));
    // Start face, right band, end face; then the depth edges R-R' and P2-P2' after the radius
    // lines.
    EXPECT_EQ(
        pie.On(first, {Kind::FillPolygon, Kind::FillRect}),
        QStringList({"146,0,146,73,146,131,146,58", "146,73,146,58", "146,73,146,146,146,205,146,131"}));
    EXPECT_EQ(pie.On(first, {Kind::Line}),
              QStringList({"146,73,146,0", "146,73,146,146", "292,73,292,131", "146,146,146,205"}));
    // Depth arc one depth lower, then the top arc: width 293, height 146.5, half a turn.
    const QStringList arcs = pie.On(first, {Kind::Arc});
    ASSERT_EQ(arcs.size(), 2);
    EXPECT_EQ(arcs.at(0), "146,131,293,146.5,4.712388981,3.141592654,100");
    EXPECT_EQ(arcs.at(1), "146,73,293,146.5,4.712388981,3.141592654,100");
    // The second: end face, left band, start face; edges C-C', C'-P1', L-L', P1-P1'.
    EXPECT_EQ(pie.On(second, {Kind::FillPolygon, Kind::FillRect}),
              QStringList({"146,73,146,0,146,58,146,131", "0,73,146,58", "146,146,146,73,146,131,146,205"}));
    EXPECT_EQ(pie.On(second, {Kind::Line}),
              QStringList({"146,73,146,146", "146,73,146,0", "146,73,146,131", "146,131,146,205",
                           "0,73,0,131", "146,146,146,205"}));
    // Legend at W - E - 1, one entry under the other.
    QStringList legend;
    for (const ChartOperation& placed : ChartOps(*pie.list, {Kind::DrawPicture})) {
        if (placed.numbers.at(0) != 2) {
            legend << Numbers(placed);
        }
    }
    EXPECT_EQ(legend, QStringList({"298,30", "298,40"}));
}

TEST(PieChartTest, CountsBecomePercentagesOfTheirTotal) {
    PieExample pie({1, 1, 2}, QStringLiteral("#"), false);
    QStringList angles;
    for (const int slice : pie.Laid()) {
        for (const ChartOperation& arc : pie.list->On(slice)) {
            if (arc.kind == Kind::Arc) {
                angles << QString::number(arc.numbers.at(5), 'f', 4);
            }
        }
    }
    angles.sort();
    EXPECT_EQ(angles, QStringList({"1.5708", "1.5708", "3.1416"}));
}

TEST(PieChartTest, PercentagesAddingUpPastAHundredShareTheCircle) {
    // Two answers each chosen by 60 % of the respondents: two halves, none running on past 12.
    PieExample pie({60, 60}, QStringLiteral("#\\%"), false);
    ASSERT_EQ(pie.Laid().size(), 2u);
    for (const int slice : pie.Laid()) {
        EXPECT_EQ(pie.On(slice, {Kind::Arc}).front().section(QLatin1Char(','), 5, 5), "3.141592654");
    }
}

TEST(PieChartTest, QuadrantCodes) {
    const double twelve = 4.712388981460667;
    const struct {
        double start;
        double arc;
        int code;
    } cases[] = {
        {twelve, 6.28, 14},
        {twelve, 1.57, 11},
        {twelve, 3.14, 12},
        {twelve, 4.71, 13},
        {twelve + 3.14, 3.14, 24},
        {0.2, 0.5, 22},
        {0.2, 1.5, 23},
        {1.7, 0.2, 33},
        {1.7, 1.5, 34},
        {3.3, 0.5, 44},
        {0.5, 5.5, 21},
        {2.0, 4.0, 31},
        // Ends that the quadrant tests leave out, where exact shares of the circle end: a quarter
        // from 12 o'clock ends where the cosine is exactly 1, a half just past 6 o'clock, three
        // quarters where the cosine is exactly -1; a slice from 3 o'clock to exactly 6 o'clock.
        {twelve, M_PI / 2, 12},
        {twelve, M_PI, 13},
        {twelve, 3 * M_PI / 2, 14},
        {0.0, M_PI / 2, 12},
        {std::numeric_limits<double>::quiet_NaN(), 1.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestDrawer::CualCuadrante(c.start, c.arc), c.code) << c.start << " " << c.arc;
    }
}
