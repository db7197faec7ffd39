// DibujarChart: the object, its setters, Dibujar, and the title band, background and frame that
// every chart kind shares.
#include "analysis/DibujarChart.h"

#include <QRandomGenerator>
#include <algorithm>

#include "analysis/ChartArithmetic.h"
#include "analysis/ChartDrawingException.h"
#include "analysis/FontTextMetrics.h"
#include "common/text/ColorHelpers.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

using ChartArithmetic::Trunc;

namespace {

QList<QColor> PreferencesPalette() {
    QList<QColor> palette;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarColoresDefectoGrafico(palette);
    return palette;
}

// The exact type is tested because QVariant can also convert a string to QColor by itself, but as
// a colour name, which a text such as "r,g,b" is not.
QColor ColorValue(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QColor) {
        return value.value<QColor>();
    }
    return ModFuncionesGenerales::DescomponerColor(value.toString());
}

}  // namespace

DibujarChart::DibujarChart() : DibujarChart(PreferencesPalette()) {}

DibujarChart::DibujarChart(QList<QColor> palette) : MyColores(std::move(palette)) {
    context_.metrics = std::make_shared<FontTextMetrics>();
}

DibujarChart::~DibujarChart() = default;

// Colours, labels and values are parallel lists matched by position: the third colour and the
// third label belong to the third value. Leaving out a label in the middle shifts the later ones,
// since EmparejaArreglos pads only at the end.
void DibujarChart::SetBarraColor(const QColor& color) {
    ArregloBarraColor.append(color);
}
void DibujarChart::SetBarraEtiqueta(const QString& label) {
    ArregloBarraEtiqueta.append(label.trimmed());
}
void DibujarChart::SetBarraValor(double value) {
    ArregloBarraValor.append(value);
}

void DibujarChart::SetDimensiones(int width, int height) {
    AnchoChart = width;
    AltoChart = height;
}

void DibujarChart::SetColoresChart(const QColor& start, const QColor& end, const QColor& frame) {
    StartColor = start;
    EndColor = end;
    FrameColor = frame;
}

void DibujarChart::SetTitulo(const QString& title) {
    TituloChart = title;
}
void DibujarChart::SetEtiquetaFuente(const QString& fontName) {
    EtiquetaTipoFuente = fontName;
}
void DibujarChart::SetEtiquetaTamano(int size) {
    EtiquetaTamanoFuente = size;
}
void DibujarChart::SetValorFormato(const QString& pattern) {
    ValorFormato = pattern;
}
void DibujarChart::SetAnchoEtiquetas(int size) {
    AnchoEtiquetas = size;
}
void DibujarChart::SetMostrarEtiquetas(bool show) {
    MostrarEtiquetas = show;
}
void DibujarChart::SetMostrarValores(bool show) {
    MostrarValores = show;
}
void DibujarChart::SetTamanoConexion(int size) {
    TamanoConexion = size;
}
void DibujarChart::SetTipoConexion(int kind) {
    TipoConexion = kind;
}
void DibujarChart::SetMostrarLineasEjeX(bool show) {
    MostrarLineasEjeX = show;
}
void DibujarChart::SetMostrarLineasEjeY(bool show) {
    MostrarLineasEjeY = show;
}
void DibujarChart::SetColorLineaEjeY(const QVariant& color) {
    ColorLineaEjeY = ColorValue(color);
}
void DibujarChart::SetColorLineaEjeX(const QVariant& color) {
    ColorLineaEjeX = ColorValue(color);
}
void DibujarChart::SetCantidadLineasX(int count) {
    CantidadLineasX = count;
}
void DibujarChart::SetCantidadLineasY(int count) {
    CantidadLineasY = count;
}
void DibujarChart::SetMostrarBordeBarras(bool show) {
    MostrarBordeBarras = show;
}
void DibujarChart::SetMostrar3D(bool show) {
    Mostrar3D = show;
}
void DibujarChart::SetColorEtiquetas(const QVariant& color) {
    ColorEtiquetas = ColorValue(color);
}
void DibujarChart::SetColorValores(const QVariant& color) {
    ColorValores = ColorValue(color);
}

void DibujarChart::SetDatosMatriz(const QStringList& rows, const QStringList& answers,
                                  const QList<QList<double>>& values) {
    ArregloMatrizPregunta.append(rows);
    ArregloMatrizEtiqueta.append(answers);
    // Sized by the texts of this call; cells the given table lacks are 0.
    ArregloMatrizValor.clear();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Each row starts as zeros and takes what the given table has. With two rows, three
        // answers and the table {{5, 7}} the result is {{5, 7, 0}, {0, 0, 0}}; surplus rows or
        // cells are ignored.
        QList<double> row(answers.size(), 0.0);
        if (r < values.size()) {
            const QList<double>& given = values.at(r);
            for (qsizetype a = 0; a < row.size() && a < given.size(); ++a) {
                row[a] = given.at(a);
            }
        }
        ArregloMatrizValor.append(row);
    }
}

void DibujarChart::SetDevicePixelRatio(qreal ratio) {
    context_.pixelRatio = ratio;
}

// A null pointer brings back the fonts' own measurement, so this setter never leaves the context
// without metrics.
void DibujarChart::SetTextMetrics(std::shared_ptr<const ChartTextMetrics> metrics) {
    context_.metrics = metrics ? std::move(metrics) : std::make_shared<FontTextMetrics>();
}

// Kept as a bare pointer: the list belongs to the caller and must live as long as drawings are
// made with it.
void DibujarChart::SetDisplayList(ChartDisplayList* displayList) {
    context_.displayList = displayList;
}

void DibujarChart::SetDrawPixels(bool drawPixels) {
    context_.drawPixels = drawPixels;
}

QImage DibujarChart::Dibujar(int kind) {
    // Settings beyond any picture size would only make the pixel arithmetic overflow.
    AnchoEtiquetas = ChartArithmetic::ClampSetting(AnchoEtiquetas);
    EtiquetaTamanoFuente = ChartArithmetic::ClampSetting(EtiquetaTamanoFuente);

    // The result may be null; DibujarTitulo tests it and throws, so the steps after it can use
    // MyChart without a test.
    MyChart = ChartPicture::Create(AnchoChart, AltoChart, context_);
    // Must come before the other steps, because it sets AltoEncabezado, from which the background,
    // the limit of the label room and the grids take their top edge.
    DibujarTitulo();
    // From here on the two sizes are the index of the last column and row: a 400 x 300 picture has
    // them at 399 and 299, where DibujarMarco draws the right and bottom edges.
    AnchoChart -= 1;
    AltoChart -= 1;
    Degradado();
    EmparejaArreglos();
    if (!MostrarEtiquetas) {
        // Hidden labels keep one pixel of room, which puts the axis of the charts labelled at the
        // left at x = 1. The value stays in the object, so set the label width again before a
        // later drawing that shows labels.
        AnchoEtiquetas = 1;
    }
    // The label room is a share of the picture that the callers work out; wider than the chart
    // (labels left of the bars, the legend of the pie) or taller than the room under the title
    // band (labels under columns and the line) it would put the axis and the plot outside.
    const bool labelsUnder = kind == kBarraVertical || kind == kLineaVertical;
    // The inner max keeps the upper limit at 0 or more, as std::clamp requires a lower limit not
    // above the upper one. With AltoChart at 299 and a band of 40, labels under the plot get at
    // most 259 pixels.
    AnchoEtiquetas =
        std::clamp(AnchoEtiquetas, 0, std::max(labelsUnder ? AltoChart - AltoEncabezado : AnchoChart, 0));
    switch (kind) {
        case kBarraHorizontal:
            ChartBarraHorizontal();
            break;
        case kBarraVertical:
            ChartBarraVertical();
            break;
        case kLineaVertical:
            ChartLineaVertical();
            break;
        case kTorta:
            ChartPie();
            break;
        case kPilaHorizontal:
            ChartStackedBarsHorizontal();
            break;
        default:
            break;
    }
    // Drawn last, so that whatever a chart kind put into the last column or row does not cover the
    // frame.
    DibujarMarco();
    // RGB32 has no alpha channel, so the caller gets an opaque picture; a null image stays null in
    // the conversion.
    return MyChart->Pixels().convertToFormat(QImage::Format_RGB32);
}

void DibujarChart::DibujarTitulo() {
    // The title is measured on a throwaway picture, in the same size and weight that MyChart is
    // given further down. Change both together, or the band no longer fits its text.
    const std::unique_ptr<ChartPicture> n = ChartPicture::Create(10, 10, context_);
    if (!n) {
        throw ChartDrawingException(100310,
                                    QStringLiteral("Fatal Error: n Is Nil @ DibujarChart.DibujarTitulo"));
    }
    n->SetTextSize(11);
    n->SetBold(true);
    const int lineHeight = n->TextLineHeight();
    // With a line height of 14 and a title height of 28 the band is 14 + 28 - 5 = 37 pixels high;
    // in a picture 30 high it is cut to 29.
    const int titleHeight = n->TextHeight(TituloChart, AnchoChart);
    // A title taller than the picture makes a band over all of it; the chart kinds, which draw
    // below the band, then find no room rather than room below the picture.
    AltoEncabezado = std::min(lineHeight + titleHeight - 5, AltoChart - 1);
    if (!MyChart) {
        throw ChartDrawingException(
            100320, QStringLiteral("Fatal Error: MyChart Is Nil @ DibujarChart.DibujarTitulo"));
    }
    MyChart->SetColor(FrameColor);
    // The frame colour fills everything first. Degradado later paints only below the band and from
    // x = 1, so the band and the left column keep this colour as title background and left edge.
    MyChart->FillRect(0, 0, MyChart->Width(), MyChart->Height());
    MyChart->SetTextSize(11);
    MyChart->SetColor(Qt::white);
    MyChart->SetBold(true);
    MyChart->DrawText(TituloChart, 5, lineHeight, AnchoChart);
    MyChart->SetColor(FrameColor);
    MyChart->DrawRect(0, 0, MyChart->Width(), AltoEncabezado);
    MyChart->SetBold(false);
}

// Blends from StartColor at the top of the picture to EndColor at its bottom. The weights count
// from row 0, not from the band, so the band hides the first part of the blend. With a height of
// 100, row 25 takes 75 % of the start and 25 % of the end: red 200 to 100 gives 175 there.
void DibujarChart::Degradado() {
    const int height = MyChart->Height();
    const auto color = [&](int y) {
        const double ws = double(height - y) / height;
        const double we = double(y) / height;
        return QColor(Trunc(EndColor.red() * we + StartColor.red() * ws),
                      Trunc(EndColor.green() * we + StartColor.green() * ws),
                      Trunc(EndColor.blue() * we + StartColor.blue() * ws));
    };
    // Rows above the picture would be drawn for nothing.
    const int primera = std::max(AltoEncabezado, 0);
    // A picture at most two pixels wide has AnchoChart at 1 or less by now, and the rectangles of
    // the other path would have no width.
    if (AnchoChart - 1 < 1) {
        for (int y = primera; y <= height - 2; ++y) {
            MyChart->SetColor(color(y));
            MyChart->DrawLine(1, y, AnchoChart - 1, y);
        }
        return;
    }
    // Each row of the band is one colour, from pixel 1 to the frame: the rows that share a colour
    // are filled as one rectangle, the same pixels as a line per row.
    for (int y = primera; y <= height - 2;) {
        const QColor actual = color(y);
        int hasta = y + 1;
        // Looks ahead for the end of the run of equal rows, stopping before the last row, which
        // belongs to the frame. A blend that passes through ten shades over 100 rows takes about
        // ten rectangles instead of about 100 lines.
        while (hasta <= height - 2 && color(hasta) == actual) {
            ++hasta;
        }
        MyChart->SetColor(actual);
        MyChart->FillRect(1, y, AnchoChart - 1, hasta - y);
        y = hasta;
    }
}

void DibujarChart::DibujarMarco() {
    MyChart->SetColor(FrameColor);
    // Neither strip covers the corner pixel at (AnchoChart, AltoChart); it has the frame colour
    // already from the fill in DibujarTitulo.
    MyChart->FillRect(0, AltoChart, AnchoChart, 1);
    MyChart->FillRect(AnchoChart, 0, 1, AltoChart);
}

// Makes every value have a colour and a label, so the chart kinds can index all three lists by the
// number of values. Three values with one colour get two blacks; surplus colours or labels are
// left in place.
void DibujarChart::EmparejaArreglos() {
    while (ArregloBarraColor.size() < ArregloBarraValor.size()) {
        ArregloBarraColor.append(Qt::black);
    }
    while (ArregloBarraEtiqueta.size() < ArregloBarraValor.size()) {
        ArregloBarraEtiqueta.append(QString());
    }
}

void DibujarChart::BuscarColorIntermedio(const QColor& color, QColor& first, QColor& second) {
    const QColor black(Qt::black);
    // Black adds 0 to each sum, so only the colour's own share counts: (200, 100, 50) gives (132,
    // 66, 33) here and (66, 33, 16) for the second shade, fractions cut off.
    first = QColor(Trunc(color.red() * 0.66 + black.red() * 0.33),
                   Trunc(color.green() * 0.66 + black.green() * 0.33),
                   Trunc(color.blue() * 0.66 + black.blue() * 0.33));
    second = QColor(Trunc(color.red() * 0.33 + black.red() * 0.66),
                    Trunc(color.green() * 0.33 + black.green() * 0.66),
                    Trunc(color.blue() * 0.33 + black.blue() * 0.66));
}

QColor DibujarChart::RandomColor() {
    QRandomGenerator* random = QRandomGenerator::global();
    // The upper limit of bounded is exclusive, so each component lies between 0 and 255.
    return QColor(random->bounded(256), random->bounded(256), random->bounded(256));
}

// ---- Helpers of the chart kinds ----

std::unique_ptr<ChartPicture> DibujarChart::PrepararFuentes() {
    std::unique_ptr<ChartPicture> measure = ChartPicture::Create(10, 10, context_);
    if (!measure) {
        throw ChartDrawingException(100310,
                                    QStringLiteral("Fatal Error: n Is Nil @ DibujarChart.PrepararFuentes"));
    }
    // Both pictures need the same font, or labels would be measured in one size and drawn in
    // another. MyChart must exist by now, which holds for the chart kinds as Dibujar calls them
    // after DibujarTitulo.
    for (ChartPicture* picture : {measure.get(), MyChart.get()}) {
        picture->SetFontName(EtiquetaTipoFuente);
        picture->SetTextSize(EtiquetaTamanoFuente);
    }
    return measure;
}

QColor DibujarChart::ColorEtiquetasDibujo() const {
    // QColor equality also compares alpha and colour model, so only opaque RGB white is replaced.
    return ColorEtiquetas == QColor(Qt::white) ? QColor(255, 255, 254) : ColorEtiquetas;
}

QColor DibujarChart::ColorPaleta(qsizetype index) const {
    // An index past the end gives black too; the palette does not start over.
    return index >= 0 && index < MyColores.size() ? MyColores.at(index) : QColor(Qt::black);
}

// Cells outside the table count as 0. This matters because SetDatosMatriz appends texts but
// replaces the table: after two calls with two rows each there are four row texts and two rows of
// values, and rows 2 and 3 read as 0.
double DibujarChart::ValorMatriz(qsizetype row, qsizetype answer) const {
    if (row < 0 || row >= ArregloMatrizValor.size()) {
        return 0;
    }
    const QList<double>& values = ArregloMatrizValor.at(row);
    return answer >= 0 && answer < values.size() ? values.at(answer) : 0;
}

void DibujarChart::DibujarEtiqueta(const QString& text, int width, int height, const QColor& color, int textX,
                                   int baseline, int wrapWidth, int x, int y) {
    const std::unique_ptr<ChartPicture> label = ChartPicture::Create(width, height, context_);
    // A label without room is left out and the chart goes on, unlike the measuring pictures, whose
    // absence raises an exception.
    if (!label) {
        return;
    }
    label->SetColor(color);
    label->SetFontName(EtiquetaTipoFuente);
    label->SetTextSize(EtiquetaTamanoFuente);
    label->DrawText(text, textX, baseline, wrapWidth);
    label->SetTransparent(true);
    MyChart->DrawPicture(*label, x, y);
}

int DibujarChart::DibujarEntradaLeyenda(const QString& text, const QColor& swatch, int width, int wrapWidth,
                                        int x, int y) {
    const int lineHeight = MyChart->TextLineHeight();
    // Measured with the font that MyChart holds, so PrepararFuentes has to run before; the entry
    // picture is then given the same font and size.
    const int height = std::max(MyChart->TextHeight(text, wrapWidth) + lineHeight, 0);
    const std::unique_ptr<ChartPicture> entry = ChartPicture::Create(width, height, context_);
    if (entry) {
        entry->SetFontName(EtiquetaTipoFuente);
        entry->SetTextSize(EtiquetaTamanoFuente);
        entry->SetColor(swatch);
        entry->FillRect(0, 5, 20, 10);
        entry->SetColor(Qt::black);
        // The text begins at x = 30, ten pixels after the swatch, so the width must be about 30
        // more than wrapWidth for full lines to fit.
        entry->DrawText(text, 30, lineHeight, wrapWidth);
        entry->SetTransparent(true);
        MyChart->DrawPicture(*entry, x, y);
    }
    // Returned even when no picture could be made, so the caller can still move on to the next
    // entry by this height.
    return height;
}

void DibujarChart::DibujarEtiquetaIzquierda(const ChartPicture& measure, const QString& label, int barTop,
                                            int barThickness, int slot, bool centred) {
    const int E = AnchoEtiquetas;
    const int TH = measure.TextLineHeight();
    const int LH = std::max(measure.TextHeight(label, E - 3) + TH, 0);
    int LW = Trunc(measure.TextWidth(label));
    if (LW > E) {
        // A label wider than the column is cut to E - 3 and wrapped. With E = 100, a text 40 wide
        // is laid at x = 58 and ends two pixels before the axis; one 150 wide gets 97 pixels and
        // starts at x = 1.
        LW = E - 3;
    }
    LW = std::max(LW, 0);
    // A label taller than its bar starts above it: a bar at 50 that is 20 thick, with a label 30
    // high, gives 50 - 5 = 45.
    const int y = centred ? Trunc(barTop + (barThickness - LH) / 2.0) : barTop;
    DibujarEtiqueta(label, LW, barThickness < TH ? LH : slot, ColorEtiquetasDibujo(), 0, TH, E - 1,
                    E - LW - 2, y);
}

void DibujarChart::DibujarRejillaHorizontal(int P, int rightEnd) {
    const int E = AnchoEtiquetas;
    const int T = AltoEncabezado;
    // Lines that would run backwards (a plot without room) are left out.
    if (MostrarLineasEjeX && AltoChart - 2 >= T + 1) {
        // The X settings rule the upright lines, placed at offsets from the axis at x = E. They
        // run from just under the band to AltoChart - 2 and so stay clear of the bottom frame.
        MyChart->SetColor(ColorLineaEjeX);
        for (const int d : ChartArithmetic::GridOffsets(P, CantidadLineasX)) {
            MyChart->DrawLine(E + d, T + 1, E + d, AltoChart - 2);
        }
    }
    if (MostrarLineasEjeY && rightEnd >= E + 1) {
        MyChart->SetColor(ColorLineaEjeY);
        // These offsets count down from the band over the whole height below it, as the bars lie
        // across that height.
        for (const int d : ChartArithmetic::GridOffsets(AltoChart - T, CantidadLineasY)) {
            MyChart->DrawLine(E + 1, T + d, rightEnd, T + d);
        }
    }
}

void DibujarChart::DibujarRejillaVertical(int baseLine, int P) {
    const int T = AltoEncabezado;
    // Lines that would run backwards (a plot without room) are left out.
    if (MostrarLineasEjeX && baseLine - 1 >= T + 1) {
        MyChart->SetColor(ColorLineaEjeX);
        // Unlike in DibujarRejillaHorizontal, the offsets count from the left edge of the picture
        // and not from AnchoEtiquetas, since the labels here take their room under the base line.
        for (const int x : ChartArithmetic::GridOffsets(AnchoChart - 2, CantidadLineasX)) {
            MyChart->DrawLine(x, T + 1, x, baseLine - 1);
        }
    }
    if (MostrarLineasEjeY && AnchoChart - 2 >= 2) {
        MyChart->SetColor(ColorLineaEjeY);
        for (const int y : ChartArithmetic::GridOffsets(P, CantidadLineasY)) {
            MyChart->DrawLine(2, T + y, AnchoChart - 2, T + y);
        }
    }
}

double DibujarChart::ValorMayor() const {
    // Starting at 0 means that negative values never count, and a NaN is skipped because the
    // comparison with it is false. An empty list also gives 0, so a scale that divides by the
    // result needs a case for 0.
    double largest = 0.0;
    for (const double v : ArregloBarraValor) {
        if (v > largest) {
            largest = v;
        }
    }
    return largest;
}
