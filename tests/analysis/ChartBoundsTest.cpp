// Where the charts may draw: a pie inside the frame whatever the size of its picture, slices that
// make one circle whatever their values add up to, stacked bars inside their scale, and nothing
// outside the picture whatever the settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRect>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "ChartTestSupport.h"

using ::testing::ElementsAre;
using Kind = ChartOperation::Kind;

namespace {

// Twelve colours, none of them white, so that every slice shows on a white background.
const QList<QColor> kPalette = {QColor(121, 188, 255), QColor(0, 128, 255),  QColor(0, 98, 196),
                                QColor(232, 232, 0),   QColor(130, 130, 0),  QColor(255, 170, 170),
                                QColor(255, 0, 0),     QColor(179, 0, 0),    QColor(140, 255, 140),
                                QColor(0, 130, 0),     QColor(174, 94, 255), QColor(242, 124, 9)};

constexpr int kTitleBand = 20;

// A pie slice as laid onto the chart: where its picture went and the angle of its top arc.
struct LaidSlice {
    int picture = 0;
    QRect placed;
    double arc = 0;
};

// In the order the slices were drawn, which is that of their values.
std::vector<LaidSlice> LaidSlices(const ChartDisplayList& list) {
    std::vector<LaidSlice> slices;
    for (const ChartOperation& placed : ChartOps(list, {Kind::DrawPicture})) {
        LaidSlice slice;
        slice.picture = placed.source;
        bool hasArc = false;
        for (const ChartOperation& operation : list.On(placed.source)) {
            if (operation.kind == Kind::NewPicture) {
                slice.placed = QRect(int(placed.numbers.at(0)), int(placed.numbers.at(1)),
                                     int(operation.numbers.at(0)), int(operation.numbers.at(1)));
            } else if (operation.kind == Kind::Arc) {
                // The top arc comes last, after the depth arc.
                slice.arc = operation.numbers.at(5);
                hasArc = true;
            }
        }
        if (hasArc) {
            slices.push_back(slice);
        }
    }
    std::sort(slices.begin(), slices.end(),
              [](const LaidSlice& a, const LaidSlice& b) { return a.picture < b.picture; });
    return slices;
}

// What the title band and the frame lines leave of a picture of that size.
QRect InnerRect(const QSize& size) {
    return QRect(QPoint(1, kTitleBand), QPoint(size.width() - 2, size.height() - 2));
}

// The smallest rectangle around the pixels of the area that something was drawn on: the white
// background blends to 254 here and there, and the lightest colours still show below 250.
QRect Drawn(const QImage& picture, const QRect& area) {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (std::min({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

struct PieValues {
    const char* name;
    QList<double> values;
    QString format;
};

}  // namespace

TEST(ChartBoundsTest, PiesStayInsideTheFrameAndTheirSlicesMakeOneCircle) {
    const QString percent = QStringLiteral("#\\%");
    const PieValues cases[] = {
        {"one slice", {100}, percent},
        {"two slices", {60, 40}, percent},
        {"twelve slices", {20, 15, 12, 10, 9, 8, 7, 6, 5, 4, 3, 1}, percent},
        {"a slice of 0", {45, 0, 55}, percent},
        {"adding to 150", {70, 50, 30}, percent},
        {"adding to 300", {90, 80, 70, 60}, percent},
        {"counts", {3, 1, 0, 4}, QStringLiteral("#")},
    };
    // The question chart and a matrix row's chart at their sizes in the window, the export's and
    // the reports' sizes, the picture that used to overflow, and a large one.
    const QSize sizes[] = {{248, 318}, {251, 184}, {480, 300}, {495, 297}, {500, 450}, {960, 600}};
    for (const QSize& size : sizes) {
        for (const bool depth : {false, true}) {
            for (const PieValues& c : cases) {
                const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                          (depth ? " in depth, " : " flat, ") + c.name;
                ChartFixture chart(size.width(), size.height(), kTitleBand, 5, kPalette);
                const int labelRoom = size.width() / 4;
                chart.drawer->SetAnchoEtiquetas(labelRoom);
                chart.drawer->SetMostrarEtiquetas(true);
                chart.drawer->SetMostrar3D(depth);
                chart.drawer->SetMostrarBordeBarras(true);
                chart.drawer->SetValorFormato(c.format);
                double shown = 0;
                for (const double value : c.values) {
                    chart.drawer->SetBarraValor(value);
                    chart.drawer->SetBarraEtiqueta(QStringLiteral("Answer"));
                    shown += value;
                }
                const QImage picture = chart.drawer->Dibujar(DibujarChart::kTorta);

                const std::vector<LaidSlice> slices = LaidSlices(*chart.list);
                ASSERT_EQ(slices.size(), size_t(std::count_if(c.values.begin(), c.values.end(),
                                                              [](double v) { return v > 0; })))
                    << where;
                // Every slice picture lies inside the frame and left of the legend column.
                const int legendX = size.width() - 1 - labelRoom - 1;
                const QRect room = InnerRect(size) & QRect(0, 0, legendX, size.height());
                double turn = 0;
                qsizetype k = 0;
                for (const LaidSlice& slice : slices) {
                    EXPECT_TRUE(room.contains(slice.placed)) << where;
                    while (!(c.values.at(k) > 0)) {
                        ++k;
                    }
                    EXPECT_NEAR(slice.arc, c.values.at(k++) / shown * 2 * std::numbers::pi, 1e-9) << where;
                    turn += slice.arc;
                }
                EXPECT_NEAR(turn, 2 * std::numbers::pi, 1e-9) << where;
                // The pixels: the pie is whole (it reaches to within a pixel of every side of its
                // pictures) and nothing of it lies outside them.
                const QRect pie = slices.front().placed;
                const QRect drawn = Drawn(picture, room);
                EXPECT_TRUE(pie.contains(drawn)) << where;
                EXPECT_TRUE(drawn.contains(pie.adjusted(1, 1, -1, -1))) << where;
            }
        }
    }
}

TEST(ChartBoundsTest, StackedBarsStayInsideAScaleThatRunsToTheLargestRow) {
    const QColor kRed(255, 0, 0);
    const QColor kBlue(0, 0, 255);
    const QColor kYellow(255, 255, 0);
    const struct {
        const char* format;
        QList<QList<double>> rows;
        QStringList scale;
    } cases[] = {
        // Counts fill each bar by its answers' shares; the scale is that of the largest row.
        {"#", {{50, 30, 20}, {10, 10, 5}, {5, 3, 2}}, {"0", "20", "40", "60", "80", "100"}},
        // A multiple-choice matrix: the percentages of the first row add up to 180.
        {"#\\%", {{80, 60, 40}, {50, 30, 20}, {20, 10, 5}}, {"0%", "36%", "72%", "108%", "144%", "180%"}},
    };
    for (const auto& c : cases) {
        for (const bool depth : {false, true}) {
            ChartFixture chart(400, 300, 30, 5, {kRed, kBlue, kYellow});
            chart.drawer->SetAnchoEtiquetas(100);
            chart.drawer->SetDatosMatriz(
                {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")},
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, c.rows);
            chart.drawer->SetValorFormato(QString::fromLatin1(c.format));
            chart.drawer->SetMostrarEtiquetas(true);
            chart.drawer->SetMostrarValores(true);
            chart.drawer->SetColorValores(QColor(1, 2, 3));
            chart.drawer->SetMostrar3D(depth);
            chart.drawer->SetMostrarBordeBarras(true);
            const QImage picture = chart.drawer->Dibujar(DibujarChart::kPilaHorizontal);

            // E = 100, legend room 59, bar length P = 228: the scale's last text stands at
            // E + 225 + 1, the bars end by E + P.
            QStringList scale;
            for (const ChartOperation& text : InColor(ChartOps(*chart.list, {Kind::Text}), QColor(1, 2, 3))) {
                scale << text.text;
            }
            EXPECT_EQ(scale, c.scale) << c.format;
            const int scaleEnd = 100 + 228;
            int segments = 0;
            for (const QColor& color : {kRed, kBlue, kYellow}) {
                for (const ChartOperation& fill : InColor(ChartOps(*chart.list, {Kind::FillRect}), color)) {
                    if (fill.numbers.at(1) > 30 && fill.numbers.at(2) > 0) {
                        EXPECT_LE(fill.numbers.at(0) + fill.numbers.at(2) - 1, scaleEnd) << c.format;
                        ++segments;
                    }
                }
            }
            EXPECT_EQ(segments, 9) << c.format;
            // No pixel of a segment right of the scale, up to the right frame line (below the
            // legend's swatches).
            const QRect right(QPoint(scaleEnd + 1, 70), QPoint(397, 297));
            for (int y = right.top(); y <= right.bottom(); ++y) {
                for (int x = right.left(); x <= right.right(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    ASSERT_TRUE(pixel != kRed.rgb() && pixel != kBlue.rgb() && pixel != kYellow.rgb())
                        << c.format << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ChartBoundsTest, PercentageRowsAreMeasuredOnTheCommonScale) {
    // The first row adds up to 180, so the second (100) ends at 100/180 of the bar length and
    // the third (35) at 35/180; each segment is its value's part of the 180.
    ChartFixture chart(400, 300, 30, 5, {QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 255, 0)});
    chart.drawer->SetAnchoEtiquetas(100);
    chart.drawer->SetDatosMatriz({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")},
                                 {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                 {{80, 60, 40}, {50, 30, 20}, {20, 10, 5}});
    chart.drawer->SetValorFormato(QStringLiteral("#\\%"));
    chart.drawer->SetMostrarEtiquetas(true);
    chart.drawer->Dibujar(DibujarChart::kPilaHorizontal);
    // Row height 89, bars 32 thick at 58, 147 and 236; q = value x 228 / 180.
    EXPECT_THAT(NumbersOf(InColor(ChartOps(*chart.list, {Kind::FillRect}), QColor(255, 0, 0))),
                ElementsAre("101,58,101,32", "101,147,63,32", "101,236,25,32"));
    EXPECT_THAT(NumbersOf(InColor(ChartOps(*chart.list, {Kind::FillRect}), QColor(255, 255, 0))),
                ElementsAre("278,58,50,32", "202,147,25,32", "138,236,6,32"));
}

namespace {

// The pixels an operation on the chart picture covers, as a rectangle (none for text, whose
// extent depends on the font, and for shapes of no area, which draw nothing).
QRect Covered(const ChartDisplayList& list, const ChartOperation& operation) {
    const QList<double>& n = operation.numbers;
    switch (operation.kind) {
        case Kind::FillRect:
        case Kind::DrawRect:
        case Kind::FillOval:
            return n.at(2) > 0 && n.at(3) > 0 ? QRect(int(n.at(0)), int(n.at(1)), int(n.at(2)), int(n.at(3)))
                                              : QRect();
        case Kind::Line:
        case Kind::FillPolygon:
        case Kind::DrawPolygon: {
            QRect corners;
            for (qsizetype i = 0; i + 1 < n.size(); i += 2) {
                corners |= QRect(int(n.at(i)), int(n.at(i + 1)), 1, 1);
            }
            return corners;
        }
        case Kind::DrawPicture: {
            // Labels and legend entries are cut where they run out of room, as texts are.
            QRect placed;
            for (const ChartOperation& made : list.On(operation.source)) {
                if (made.kind == Kind::Text) {
                    return QRect();
                }
                if (made.kind == Kind::NewPicture) {
                    placed =
                        QRect(int(n.at(0)), int(n.at(1)), int(made.numbers.at(0)), int(made.numbers.at(1)));
                }
            }
            return placed;
        }
        default:
            return QRect();
    }
}

}  // namespace

TEST(ChartBoundsTest, NoShapeIsDrawnOutsideThePicture) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    using Setup = std::function<void(DibujarChart&)>;
    const auto values = [](QList<double> list) {
        return [list](DibujarChart& chart) {
            for (const double value : list) {
                chart.SetBarraValor(value);
            }
            chart.SetDatosMatriz({QStringLiteral("A"), QStringLiteral("B")},
                                 QStringList(list.size(), QStringLiteral("x")), {list, list});
        };
    };
    const std::pair<const char*, Setup> cases[] = {
        {"odd values", values({nan, inf, -inf, 1e308, -1e308, 0, 5})},
        {"values near the largest double", values({1e308, 1, 5})},
        {"negative values", values({-1000, 1001, 3})},
        {"fractions", values({1, 0.9, 0.9, 0.9})},
        {"more values than pixel columns", values(QList<double>(400, 2))},
        {"percentages past 100",
         [&values](DibujarChart& c) {
             values({400, 300, 900})(c);
             c.SetValorFormato(QStringLiteral("#\\%"));
         }},
        {"label room beyond the picture", [](DibujarChart& c) { c.SetAnchoEtiquetas(INT_MAX); }},
        {"label room as wide as the picture", [](DibujarChart& c) { c.SetAnchoEtiquetas(300); }},
        {"label room below 0", [](DibujarChart& c) { c.SetAnchoEtiquetas(INT_MIN); }},
        {"title taller than the picture",
         [](DibujarChart& c) { c.SetTitulo(QStringList(60, QStringLiteral("Line")).join(u'\n')); }},
        {"text size max", [](DibujarChart& c) { c.SetEtiquetaTamano(INT_MAX); }},
        {"marker larger than the picture", [](DibujarChart& c) { c.SetTamanoConexion(1000); }},
        {"grid counts max",
         [](DibujarChart& c) {
             c.SetCantidadLineasX(INT_MAX);
             c.SetCantidadLineasY(INT_MAX);
         }},
        {"grid counts below 0",
         [](DibujarChart& c) {
             c.SetCantidadLineasX(INT_MIN);
             c.SetCantidadLineasY(-3);
         }},
        {"tiny picture", [](DibujarChart& c) { c.SetDimensiones(3, 5); }},
        {"small picture", [](DibujarChart& c) { c.SetDimensiones(40, 30); }},
    };
    for (const auto& [name, setup] : cases) {
        for (int kind = 1; kind <= 5; ++kind) {
            for (const bool options : {false, true}) {
                ChartFixture chart(300, 200, 20, 5, kPalette);
                chart.drawer->SetValorFormato(QStringLiteral("#"));
                chart.drawer->SetAnchoEtiquetas(80);
                chart.drawer->SetMostrarEtiquetas(options);
                chart.drawer->SetMostrarValores(true);
                chart.drawer->SetMostrar3D(options);
                chart.drawer->SetMostrarBordeBarras(options);
                chart.drawer->SetMostrarLineasEjeX(true);
                chart.drawer->SetMostrarLineasEjeY(true);
                chart.drawer->SetCantidadLineasX(4);
                chart.drawer->SetCantidadLineasY(4);
                chart.drawer->SetTamanoConexion(8);
                chart.drawer->SetTipoConexion(2);
                setup(*chart.drawer);
                const QImage picture = chart.drawer->Dibujar(kind);
                const QRect inside(QPoint(0, 0), picture.size());
                for (const ChartOperation& operation : chart.list->On(1)) {
                    const QRect covered = Covered(*chart.list, operation);
                    EXPECT_TRUE(covered.isNull() || inside.contains(covered))
                        << name << ", kind " << kind << (options ? " with options" : "") << ": operation "
                        << int(operation.kind) << " at " << Numbers(operation).toStdString();
                }
            }
        }
    }
}
