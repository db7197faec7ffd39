// DibujarChart: the pie chart (kind 4), flat or standing on a depth rim, with a legend column at
// the right. Each slice is drawn into a transparent picture of its own, given the depth faces its
// quadrants call for, and the slice pictures are laid onto the chart so that nearer slices cover
// those behind them.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>

#include "analysis/ChartArithmetic.h"
#include "analysis/DibujarChart.h"

using ChartArithmetic::Trunc;

namespace {

// 3π/2 and a little more, so that the cosine of the first slice's start is positive.
constexpr double kTwelveOClock = 4.712388981460667;
constexpr double kFullTurnForEndPoint = 6.2831853086142235;
constexpr double kFullTurn = 2 * std::numbers::pi;
// The quadrant test counts an end exactly at 12 o'clock to the first quadrant, so the slice that
// closes the circle would be taken for one that runs on into it and be left out. Its end is
// judged at this point instead, a hair before 12 o'clock and still in the fourth quadrant.
constexpr double kLastEndBeforeTwelve = kTwelveOClock + 6.28;
// The pie keeps this many pixels clear before the legend column and above the bottom frame line.
constexpr int kPieMargin = 3;
// The pie's top edge lies this far below the title band.
constexpr int kPieTop = 11;

// Points of a slice picture: the centre C, the start P1 and end P2 on the top ellipse, the right
// R and left L ends of its horizontal diameter, each also one depth lower (the primed points).
enum class SlicePoint { C, Cd, P1, P1d, P2, P2d, R, Rd, L, Ld };
enum class Face { Start, End, RightBand, LeftBand };
enum class Stack { PrimeroAlreves, Primero, SegundoAlreves, Segundo, Cuarto };

struct SliceRule {
    int code;
    std::vector<Face> faces;
    std::vector<std::pair<SlicePoint, SlicePoint>> edges;
    Stack stack;
};

using P = SlicePoint;
const std::array<SliceRule, 10> kSliceRules = {{
    {11, {Face::Start, Face::End}, {{P::C, P::Cd}, {P::Cd, P::P2d}, {P::P2, P::P2d}}, Stack::Primero},
    {12,
     {Face::Start, Face::RightBand, Face::End},
     {{P::C, P::Cd}, {P::Cd, P::P2d}, {P::P2, P::P2d}, {P::R, P::Rd}},
     Stack::Primero},
    {13, {Face::Start, Face::RightBand, Face::End}, {{P::R, P::Rd}, {P::P2, P::P2d}}, Stack::Cuarto},
    {14,
     {Face::Start, Face::RightBand, Face::LeftBand, Face::End},
     {{P::R, P::Rd}, {P::L, P::Ld}},
     Stack::Cuarto},
    {22, {Face::Start, Face::End}, {{P::P1, P::P1d}, {P::P2, P::P2d}}, Stack::Segundo},
    {23, {Face::Start, Face::End}, {{P::P1, P::P1d}, {P::P2, P::P2d}}, Stack::Cuarto},
    {24, {Face::Start, Face::End, Face::LeftBand}, {{P::P1, P::P1d}, {P::L, P::Ld}}, Stack::Cuarto},
    {33,
     {Face::End, Face::Start},
     {{P::C, P::Cd}, {P::Cd, P::P1d}, {P::P2, P::P2d}, {P::P1, P::P1d}},
     Stack::SegundoAlreves},
    {34,
     {Face::End, Face::LeftBand, Face::Start},
     {{P::C, P::Cd}, {P::Cd, P::P1d}, {P::L, P::Ld}, {P::P1, P::P1d}},
     Stack::Primero},
    {44, {Face::End, Face::Start}, {{P::C, P::Cd}, {P::Cd, P::P1d}, {P::P1, P::P1d}}, Stack::PrimeroAlreves},
}};

const SliceRule* RuleFor(int code) {
    for (const SliceRule& rule : kSliceRules) {
        if (rule.code == code) {
            return &rule;
        }
    }
    return nullptr;
}

// Values that get a slice: zero, negative and undefined ones only get their legend entry.
bool Shown(double value) {
    return value > 0 && std::isfinite(value);
}

// The largest diameter whose pie fits the room: a flat pie is as high as it is wide, a pie in
// depth half as high with a rim of a fifth of its width below (its slice pictures are that high).
int FittingDiameter(int roomWidth, int roomHeight, bool depth) {
    if (!depth) {
        return std::min(roomWidth, roomHeight);
    }
    int diameter = std::min(roomWidth, Trunc((roomHeight + 1) / 0.7) + 1);
    while (diameter > 0 && Trunc(diameter / 2.0 + diameter / 5.0) > roomHeight) {
        --diameter;
    }
    return diameter;
}

// The percentages of the count total, as the answer table shows them.
void ToPercentagesOfTotal(QList<double>& values) {
    int S = 0;
    for (const double v : values) {
        S = Trunc(S + v);
    }
    for (double& v : values) {
        v = v * 100 / S;
    }
}

// Each slice's angle is its share of the values shown, so that the slices make one circle
// whatever the values add up to: the percentages of a multiple-choice question add up past
// 100. The shares are taken of the values over the largest, which cannot overflow.
double LargestShown(const QList<double>& values) {
    double largest = 0;
    for (const double v : values) {
        if (Shown(v)) {
            largest = std::max(largest, v);
        }
    }
    return largest;
}

double ShownTotal(const QList<double>& values, double largest) {
    double shownTotal = 0;
    for (const double v : values) {
        if (Shown(v)) {
            shownTotal += v / largest;
        }
    }
    return shownTotal;
}

bool Within(double value, double low, double high) {
    return low <= value && value <= high;
}
bool Inside(double value, double low, double high) {
    return low < value && value < high;
}

}  // namespace

void DibujarChart::ResetPieState() {
    DibujoPrimero.clear();
    DibujoPrimeroAlreves.clear();
    DibujoSegundo.clear();
    DibujoSegundoAlreves.clear();
    DibujoCuarto.clear();
    Seccion.reset();
    Y3D = PuntoX1 = PuntoY1 = PuntoX2 = PuntoY2 = MedioWidth = MedioHeight = 0;
}

void DibujarChart::ChartPie() {
    const int W = AnchoChart;
    const int H = AltoChart;
    const int T = AltoEncabezado;
    const int E = AnchoEtiquetas;
    const int n = int(ArregloBarraValor.size());
    const bool counts = ValorFormato == u"#";

    ChartArc top;
    ChartArc depth;
    ResetPieState();

    // The pie stands at (2, T + 11), left of the legend column (which starts at x = A + 2) and
    // above the bottom frame line (at y = H): it gets the largest size that keeps it inside.
    const int A = W - 3 - E;
    const int roomWidth = (A + 2 - kPieMargin) - 2;
    const int roomHeight = (H - kPieMargin) - (T + kPieTop);
    const int D = FittingDiameter(roomWidth, roomHeight, Mostrar3D);
    if (counts) {
        ToPercentagesOfTotal(ArregloBarraValor);
    }
    const double largest = LargestShown(ArregloBarraValor);
    const double shownTotal = ShownTotal(ArregloBarraValor, largest);
    MyChart->SetFontName(EtiquetaTipoFuente);
    MyChart->SetTextSize(EtiquetaTamanoFuente);
    if (MostrarBordeBarras) {
        top.outline = QColor(128, 128, 128);
        top.outlineStrength = 100;
    }
    top.width = std::max(D, 0);
    top.height = Mostrar3D ? top.width / 2.0 : top.width;
    Y3D = top.width / 5;
    MedioHeight = top.height / 2;
    MedioWidth = top.width / 2;

    double theta = kTwelveOClock;
    double shownSoFar = 0;
    qsizetype c = 0;
    int legendY = T;
    PuntoX1 = MedioWidth;
    PuntoY1 = 0;
    for (int i = 0; i < n; ++i) {
        const double v = ArregloBarraValor.at(i);
        if (Shown(v)) {
            // Each end from the running share, so that the last slice ends on the full turn.
            shownSoFar += v / largest;
            const double end = kTwelveOClock + kFullTurn * (shownSoFar / shownTotal);
            top.startAngle = theta;
            top.arcAngle = end - theta;
            theta = end;
            Seccion = ChartPicture::Create(Trunc(top.width),
                                           Mostrar3D ? Trunc(top.height + Y3D) : Trunc(top.height), context_);
            // Without room for the pie there is no slice picture; the legend still follows.
            if (Seccion) {
                Seccion->SetTransparent(true);
                PuntoX2 = MedioWidth + MedioWidth * std::cos(kFullTurnForEndPoint - theta);
                PuntoY2 = MedioHeight - MedioHeight * std::sin(kFullTurnForEndPoint - theta);
                if (Mostrar3D) {
                    depth = top;
                    QColor second;
                    BuscarColorIntermedio(ColorPaleta(c), depth.fill, second);
                    Seccion->SetColor(depth.fill);
                }
                top.fill = ColorPaleta(c);
                const double judgedArc = std::min(top.arcAngle, kLastEndBeforeTwelve - top.startAngle);
                DibujarSeccion(CualCuadrante(top.startAngle, judgedArc), top, depth);
                PuntoX1 = PuntoX2;
                PuntoY1 = PuntoY2;
            }
        }
        const int L = E - 30;
        if (MostrarEtiquetas && L > 0) {
            legendY +=
                DibujarEntradaLeyenda(ArregloBarraEtiqueta.at(i), ColorPaleta(c), E, L, A + 2, legendY);
        }
        ++c;
        if (c > MyColores.size() - 1) {
            c = 0;
        }
    }
    DibujarGrupo();
}

int DibujarChart::CualCuadrante(double startAngle, double arcAngle) {
    const double end = startAngle + arcAngle;
    const double ca = std::cos(startAngle);
    const double sa = std::sin(startAngle);
    const double ce = std::cos(end);
    const double se = std::sin(end);
    const bool starts[4] = {
        Within(ca, 0, 1) && Within(sa, -1, 0),
        Within(ca, 0, 1) && Within(sa, 0, 1),
        Within(ca, -1, 0) && Within(sa, 0, 1),
        Within(ca, -1, 0) && Within(sa, -1, 0),
    };
    bool ends[4] = {
        Within(ce, 0, 1) && Within(se, -1, 0),
        Inside(ce, 0, 1) && Inside(se, 0, 1),
        Inside(ce, -1, 0) && se > 0 && se <= 1,
        Inside(ce, -1, 0) && Inside(se, -1, 0),
    };
    // The tests leave out the end points at 3, 6 and 9 o'clock and at 12 o'clock reached from the
    // left, and a slice that is an exact share of the circle (a quarter, a half) ends there, up to
    // the rounding of its angle; left out, it would not be drawn. Such an end counts to the
    // quadrant on whose side of the boundary it lies.
    if (std::isfinite(ce) && std::isfinite(se) &&
        std::none_of(std::begin(ends), std::end(ends), std::identity())) {
        ends[ce >= 0 ? 1 : se > 0 ? 2 : 3] = true;
    }
    for (int s = 0; s < 4; ++s) {
        if (!starts[s]) {
            continue;
        }
        for (int e = 0; e < 4; ++e) {
            if (ends[e]) {
                return 10 * (s + 1) + (e + 1);
            }
        }
    }
    return 0;
}

void DibujarChart::DibujarSeccion(int quadrantCode, const ChartArc& top, const ChartArc& depth) {
    const SliceRule* rule = RuleFor(quadrantCode);
    if (!rule) {
        return;
    }
    const auto point = [this](SlicePoint which) -> QPoint {
        const double d = Y3D;
        switch (which) {
            case SlicePoint::C:
                return {Trunc(MedioWidth), Trunc(MedioHeight)};
            case SlicePoint::Cd:
                return {Trunc(MedioWidth), Trunc(MedioHeight + d)};
            case SlicePoint::P1:
                return {Trunc(PuntoX1), Trunc(PuntoY1)};
            case SlicePoint::P1d:
                return {Trunc(PuntoX1), Trunc(PuntoY1 + d)};
            case SlicePoint::P2:
                return {Trunc(PuntoX2), Trunc(PuntoY2)};
            case SlicePoint::P2d:
                return {Trunc(PuntoX2), Trunc(PuntoY2 + d)};
            case SlicePoint::R:
                return {Trunc(MedioWidth * 2 - 1), Trunc(MedioHeight)};
            case SlicePoint::Rd:
                return {Trunc(MedioWidth * 2 - 1), Trunc(MedioHeight + d)};
            case SlicePoint::L:
                return {0, Trunc(MedioHeight)};
            case SlicePoint::Ld:
                return {0, Trunc(MedioHeight + d)};
        }
        return {};
    };
    if (Mostrar3D) {
        Seccion->DrawArc(depth, Trunc(MedioWidth), Trunc(MedioHeight + Y3D));
        for (const Face face : rule->faces) {
            switch (face) {
                case Face::Start:
                    LlenarLadoIzquierdo();
                    break;
                case Face::End:
                    LlenarLadoDerecho();
                    break;
                case Face::RightBand:
                    LlenarFranjaDerecha();
                    break;
                case Face::LeftBand:
                    LlenarFranjaIzquierda();
                    break;
            }
        }
    }
    Seccion->DrawArc(top, Trunc(MedioWidth), Trunc(MedioHeight));
    if (MostrarBordeBarras) {
        Seccion->SetColor(QColor(128, 128, 128));
        const QPoint centre = point(SlicePoint::C);
        for (const SlicePoint end : {SlicePoint::P1, SlicePoint::P2}) {
            const QPoint p = point(end);
            Seccion->DrawLine(centre.x(), centre.y(), p.x(), p.y());
        }
        if (Mostrar3D) {
            for (const auto& [from, to] : rule->edges) {
                const QPoint a = point(from);
                const QPoint b = point(to);
                Seccion->DrawLine(a.x(), a.y(), b.x(), b.y());
            }
        }
    }
    switch (rule->stack) {
        case Stack::PrimeroAlreves:
            DibujoPrimeroAlreves.push_back(Seccion);
            break;
        case Stack::Primero:
            DibujoPrimero.push_back(Seccion);
            break;
        case Stack::SegundoAlreves:
            DibujoSegundoAlreves.push_back(Seccion);
            break;
        case Stack::Segundo:
            DibujoSegundo.push_back(Seccion);
            break;
        case Stack::Cuarto:
            DibujoCuarto.push_back(Seccion);
            break;
    }
}

void DibujarChart::LlenarLadoIzquierdo() {
    Seccion->FillPolygon({Trunc(PuntoX1), Trunc(PuntoY1), Trunc(MedioWidth), Trunc(MedioHeight),
                          Trunc(MedioWidth), Trunc(MedioHeight + Y3D), Trunc(PuntoX1), Trunc(PuntoY1 + Y3D)});
}

void DibujarChart::LlenarLadoDerecho() {
    Seccion->FillPolygon({Trunc(MedioWidth), Trunc(MedioHeight), Trunc(PuntoX2), Trunc(PuntoY2),
                          Trunc(PuntoX2), Trunc(PuntoY2 + Y3D), Trunc(MedioWidth), Trunc(MedioHeight + Y3D)});
}

void DibujarChart::LlenarFranjaDerecha() {
    Seccion->FillRect(Trunc(MedioWidth), Trunc(MedioHeight), Trunc(MedioWidth), Trunc(Y3D));
}

void DibujarChart::LlenarFranjaIzquierda() {
    Seccion->FillRect(0, Trunc(MedioHeight), Trunc(MedioWidth), Trunc(Y3D));
}

void DibujarChart::DibujarGrupo() {
    const int x = 2;
    const int y = AltoEncabezado + kPieTop;
    for (auto it = DibujoPrimeroAlreves.rbegin(); it != DibujoPrimeroAlreves.rend(); ++it) {
        MyChart->DrawPicture(**it, x, y);
    }
    for (const SharedPicture& picture : DibujoPrimero) {
        MyChart->DrawPicture(*picture, x, y);
    }
    for (auto it = DibujoSegundoAlreves.rbegin(); it != DibujoSegundoAlreves.rend(); ++it) {
        MyChart->DrawPicture(**it, x, y);
    }
    for (const SharedPicture& picture : DibujoSegundo) {
        MyChart->DrawPicture(*picture, x, y);
    }
    for (const SharedPicture& picture : DibujoCuarto) {
        MyChart->DrawPicture(*picture, x, y);
    }
}
