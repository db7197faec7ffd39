// The drawer object: its lists and setters, the title band, background and frame, its failures,
// the palette it copies when made, and drawing on other threads and at other pixel ratios.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <thread>

#include "ChartTestSupport.h"
#include "analysis/ChartDrawingException.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

using ::testing::ElementsAre;
using Kind = ChartOperation::Kind;

namespace {

const QColor kFrame(195, 195, 195);

QRgb Rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

}  // namespace

TEST(ChartObjectTest, ColoursArePaddedWithBlackAndLabelsStoredTrimmed) {
    ChartFixture chart(400, 300, 30);
    chart.drawer->SetBarraColor(QColor(255, 0, 0));
    chart.drawer->SetBarraEtiqueta(QStringLiteral("  Yes \t"));
    for (const double value : {1.0, 2.0, 3.0}) {
        chart.drawer->SetBarraValor(value);
    }
    chart.drawer->SetMostrarEtiquetas(true);
    chart.drawer->SetAnchoEtiquetas(100);
    chart.drawer->Dibujar(DibujarChart::kBarraHorizontal);

    QList<QColor> bars;
    for (const ChartOperation& fill : ChartOps(*chart.list, {Kind::FillRect})) {
        if (fill.numbers.at(0) == 101) {
            bars << fill.color;
        }
    }
    EXPECT_EQ(bars, QList<QColor>({QColor(255, 0, 0), QColor(Qt::black), QColor(Qt::black)}));
    // Only the one label with a text gets a picture; its text has no blanks around it.
    const std::vector<ChartOperation> labels = ChartOps(*chart.list, {Kind::DrawPicture});
    ASSERT_EQ(labels.size(), 1u);
    QStringList texts;
    for (const ChartOperation& operation : chart.list->On(labels.front().source)) {
        if (operation.kind == Kind::Text) {
            texts << operation.text;
        }
    }
    EXPECT_EQ(texts, QStringList({"Yes"}));
}

TEST(ChartObjectTest, AnUnknownKindGetsTitleBandBackgroundAndFrameOnly) {
    for (const int kind : {0, 6, -1}) {
        ChartFixture chart(200, 100, 20);
        chart.drawer->SetBarraValor(5);
        chart.drawer->SetMostrarLineasEjeX(true);
        chart.drawer->SetCantidadLineasX(3);
        chart.drawer->Dibujar(kind);
        QStringList fills;
        int lines = 0;
        int fondo = 20;  // the next row the background fills
        for (const ChartOperation& operation : chart.list->On(1)) {
            const QStringList n = Numbers(operation).split(QLatin1Char(','));
            if (operation.kind == Kind::FillRect && n.value(0) == "1" && n.value(2) == "198" &&
                n.value(1).toInt() == fondo) {
                fondo += n.value(3).toInt();
            } else if (operation.kind == Kind::FillRect) {
                fills << Numbers(operation);
            } else if (operation.kind == Kind::Line) {
                ++lines;
            } else {
                EXPECT_TRUE(operation.kind == Kind::NewPicture || operation.kind == Kind::Text ||
                            operation.kind == Kind::DrawRect)
                    << kind;
            }
        }
        EXPECT_EQ(fills, QStringList({"0,0,200,100", "0,99,199,1", "199,0,1,99"})) << kind;
        // The background fills every row from the band down to the row above the frame, once, in
        // rectangles of rows of one colour.
        EXPECT_EQ(fondo, 99) << kind;
        EXPECT_EQ(lines, 0) << kind;
        EXPECT_EQ(chart.list->Operations().size(), chart.list->On(1).size() + 1) << "one measuring picture";
    }
}

TEST(ChartObjectTest, ColourSettersTakeAColourOrItsText) {
    const struct {
        QVariant value;
        QColor expected;
    } cases[] = {
        {QColor(255, 0, 0), QColor(255, 0, 0)},
        {QStringLiteral("255,0,0"), QColor(255, 0, 0)},
        {QStringLiteral("0,128,255"), QColor(0, 128, 255)},
        {QVariant(), QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        ChartFixture chart(200, 200, 20);
        chart.drawer->SetMostrarLineasEjeX(true);
        chart.drawer->SetCantidadLineasX(2);
        chart.drawer->SetColorLineaEjeX(c.value);
        chart.drawer->SetColorLineaEjeY(c.value);
        chart.drawer->SetColorEtiquetas(c.value);
        chart.drawer->SetColorValores(c.value);
        chart.drawer->Dibujar(DibujarChart::kBarraVertical);
        EXPECT_EQ(InColor(ChartOps(*chart.list, {Kind::Line}), c.expected).size(),
                  c.expected == Qt::black ? 3u : 2u)
            << c.value.toString().toStdString();
    }
}

TEST(ChartObjectTest, TitleBandIsTheTitleHeightPlusOneLineLessFive) {
    // Line height 7; a title of 70 characters of 6 pixels wraps at the width of 400.
    for (const auto& [title, band] :
         {std::pair{QStringLiteral("Short"), 9}, std::pair{QString(70, u'x'), 16}}) {
        ChartFixture chart(400, 300, 9, 7);
        chart.drawer->SetTitulo(title);
        chart.drawer->Dibujar(0);
        EXPECT_THAT(NumbersOf(ChartOps(*chart.list, {Kind::DrawRect})),
                    ElementsAre(QStringLiteral("0,0,400,%1").arg(band)));
        const ChartOperation text = ChartOps(*chart.list, {Kind::Text}).front();
        EXPECT_EQ(Numbers(text), "5,7,400");
        EXPECT_EQ(text.color, QColor(Qt::white));
        EXPECT_TRUE(text.font.bold);
        EXPECT_EQ(text.font.size, 11);
    }
}

TEST(ChartObjectTest, BackgroundBlendsOverTheWholePictureHeight) {
    ChartFixture chart(60, 100, 20);
    chart.drawer->SetColoresChart(Qt::black, Qt::white, kFrame);
    const QImage picture = chart.drawer->Dibujar(0);
    EXPECT_EQ(picture.pixel(30, 20), Rgb(51, 51, 51));
    EXPECT_EQ(picture.pixel(30, 50), Rgb(127, 127, 127));
    EXPECT_EQ(picture.pixel(30, 98), Rgb(249, 249, 249));
    // Frame: the band, the left and right columns and the last row.
    for (const QPoint at : {QPoint(57, 10), QPoint(30, 19), QPoint(0, 50), QPoint(59, 50), QPoint(30, 99)}) {
        EXPECT_EQ(picture.pixel(at), kFrame.rgb()) << at.x() << "," << at.y();
    }
}

TEST(ChartObjectTest, EqualEndColoursCanLoseOneInTheBlend) {
    // Band of 1 pixel; row 1 of 21 weighs 1/21 and 20/21, which add up to just under 1.
    ChartFixture chart(60, 21, 1, 3);
    chart.drawer->SetColoresChart(Qt::white, Qt::white, kFrame);
    chart.drawer->Dibujar(0);
    // The background's first rows, after the title band's fill.
    const std::vector<ChartOperation> fills = ChartOps(*chart.list, {Kind::FillRect});
    ASSERT_GE(fills.size(), 2u);
    EXPECT_TRUE(Numbers(fills.at(1)).startsWith("1,1,58,")) << Numbers(fills.at(1)).toStdString();
    EXPECT_EQ(fills.at(1).color, QColor(254, 254, 254));
}

TEST(ChartObjectTest, ATitleBandAsTallAsThePicturePaintsNoBackground) {
    ChartFixture chart(10, 10, 9, 7);
    chart.drawer->Dibujar(0);
    EXPECT_TRUE(ChartOps(*chart.list, {Kind::Line}).empty());
    // Only the title band and the frame are filled.
    EXPECT_EQ(NumbersOf(ChartOps(*chart.list, {Kind::FillRect})),
              QStringList({"0,0,10,10", "0,9,9,1", "9,0,1,9"}));
}

TEST(ChartObjectTest, FrameLinesCoverWhatTheKindDrewOnTheLastRow) {
    ChartFixture chart(200, 100, 20);
    chart.drawer->SetBarraValor(1);
    const QImage picture = chart.drawer->Dibujar(DibujarChart::kBarraHorizontal);
    // The axis runs down to the last row, which the frame then covers.
    EXPECT_EQ(picture.pixel(1, 50), Rgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(1, 99), kFrame.rgb());
}

TEST(ChartObjectTest, EachDrawingIsOnePixelSmallerUnlessTheSizeIsSetAgain) {
    ChartFixture chart(500, 450, 20);
    EXPECT_EQ(chart.drawer->Dibujar(2).size(), QSize(500, 450));
    EXPECT_EQ(chart.drawer->Dibujar(2).size(), QSize(499, 449));
}

TEST(ChartObjectTest, APictureThatCannotBeMadeRaisesTheDrawersFailure) {
    for (const QSize size :
         {QSize(0, 0), QSize(100, 0), QSize(0, 100), QSize(-5, 10), QSize(100000, 100000)}) {
        ChartFixture chart(size.width(), size.height(), 20);
        try {
            chart.drawer->Dibujar(DibujarChart::kTorta);
            ADD_FAILURE() << size.width() << "x" << size.height() << " drew";
        } catch (const ChartDrawingException& failure) {
            EXPECT_EQ(failure.ErrorNumber(), 100320);
            EXPECT_EQ(failure.Message(), "Fatal Error: MyChart Is Nil @ DibujarChart.DibujarTitulo");
        }
    }
}

TEST(ChartObjectTest, ThePaletteIsCopiedFromThePreferencesWhenTheDrawerIsMade) {
    auto preferences = std::make_shared<clsPreferencias>();
    preferences->LoadFile(QString());
    preferences->AsignarColoresDefectoGrafico({QColor(1, 2, 3)});
    ModFuncionesOV::SetMyclsPreferencias(preferences);
    DibujarChart drawer;
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
    preferences->AsignarColoresDefectoGrafico({QColor(4, 5, 6)});

    ChartDisplayList list;
    drawer.SetDisplayList(&list);
    drawer.SetDimensiones(200, 200);
    drawer.SetBarraValor(100);
    drawer.Dibujar(DibujarChart::kTorta);
    QList<QColor> fills;
    for (const ChartOperation& operation : list.Operations()) {
        if (operation.kind == Kind::Arc) {
            fills << operation.color;
        }
    }
    EXPECT_EQ(fills, QList<QColor>({QColor(1, 2, 3)}));
}

namespace {

QImage SampleChart(int kind, qreal ratio = 1.0, ChartDisplayList* list = nullptr, bool pixels = true) {
    DibujarChart drawer(ChartFixture::DefaultPalette());
    drawer.SetDevicePixelRatio(ratio);
    drawer.SetDisplayList(list);
    drawer.SetDrawPixels(pixels);
    drawer.SetDimensiones(300, 200);
    drawer.SetTitulo(QStringLiteral("Which colour?"));
    drawer.SetColoresChart(Qt::white, QColor(200, 220, 240), QColor(70, 100, 150));
    drawer.SetEtiquetaFuente(QStringLiteral("Arial"));
    drawer.SetEtiquetaTamano(11);
    drawer.SetMostrarEtiquetas(true);
    drawer.SetAnchoEtiquetas(60);
    drawer.SetMostrarValores(true);
    drawer.SetValorFormato(QStringLiteral("#"));
    drawer.SetMostrar3D(true);
    drawer.SetDatosMatriz({QStringLiteral("One")}, {QStringLiteral("Red"), QStringLiteral("Blue")}, {{3, 4}});
    for (const double value : {10.0, 20.0, 40.0}) {
        drawer.SetBarraColor(QColor(0, 128, 255));
        drawer.SetBarraEtiqueta(QStringLiteral("Answer %1").arg(value));
        drawer.SetBarraValor(value);
    }
    return drawer.Dibujar(kind);
}

}  // namespace

TEST(ChartObjectTest, DrawsOnOtherThreadsAsOnTheMainThread) {
    for (int kind = 1; kind <= 5; ++kind) {
        const QImage expected = SampleChart(kind);
        std::vector<QImage> drawn(3);
        std::vector<std::thread> threads;
        for (QImage& image : drawn) {
            threads.emplace_back([&image, kind] { image = SampleChart(kind); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (const QImage& image : drawn) {
            EXPECT_EQ(image, expected) << kind;
        }
    }
}

// A surface that draws the display list itself gets the same operations without the pixels.
TEST(ChartObjectTest, ADrawingWithoutPixelsRecordsWhatOneWithPixelsDoes) {
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        ChartDisplayList with;
        ChartDisplayList without;
        EXPECT_FALSE(SampleChart(kind, 150.0 / 72.0, &with).isNull());
        EXPECT_TRUE(SampleChart(kind, 150.0 / 72.0, &without, false).isNull());
        ASSERT_EQ(without.Operations().size(), with.Operations().size());
        EXPECT_GT(with.Operations().size(), 10u);
        for (size_t i = 0; i < with.Operations().size(); ++i) {
            const ChartOperation& a = with.Operations().at(i);
            const ChartOperation& b = without.Operations().at(i);
            EXPECT_TRUE(a.kind == b.kind && a.picture == b.picture && a.numbers == b.numbers &&
                        a.color == b.color && a.outline == b.outline && a.text == b.text &&
                        a.font == b.font && a.source == b.source &&
                        a.sourceTransparent == b.sourceTransparent)
                << i;
        }
    }
}

TEST(ChartObjectTest, AHigherPixelRatioDrawsTheSameGeometryWithMorePixels) {
    const QImage picture = SampleChart(DibujarChart::kBarraVertical, 2.0);
    EXPECT_EQ(picture.size(), QSize(600, 400));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    // W = 299, H = 199, S = 99, C = 36; the first column's front face starts at x = 31 and is
    // filled in whole device pixels from 62 on.
    const int y = 2 * 130;
    EXPECT_EQ(picture.pixel(62, y), qRgb(0, 128, 255));
    EXPECT_EQ(picture.pixel(2 * 31 + 2 * 36 - 1, y), qRgb(0, 128, 255));
    EXPECT_NE(picture.pixel(61, y), qRgb(0, 128, 255));
    // The right frame line is two device pixels wide.
    EXPECT_EQ(picture.pixel(598, 300), qRgb(70, 100, 150));
    EXPECT_EQ(picture.pixel(599, 300), qRgb(70, 100, 150));
    EXPECT_NE(picture.pixel(597, 300), qRgb(70, 100, 150));
}

// Drawn again for paper at a pixel ratio that is not a whole number, a chart shows no line the
// screen's picture has not: every device pixel of the background band lies between the colours of
// the screen rows it meets, none is a blend with what lay beneath them (darker than both).
TEST(ChartObjectTest, APictureForPaperHasNoSeamBetweenItsRows) {
    const qreal ratio = 300.0 / 72.0;
    for (const int kind : {int(DibujarChart::kBarraHorizontal), int(DibujarChart::kBarraVertical)}) {
        SCOPED_TRACE(kind);
        const QImage screen = SampleChart(kind);
        const QImage paper = SampleChart(kind, ratio);
        ASSERT_EQ(paper.devicePixelRatio(), ratio);
        // The band's first column, left of everything drawn over it.
        const int x = 1;
        const int px = int(x * ratio + ratio / 2);
        int seams = 0;
        for (int py = int(40 * ratio); py < int(150 * ratio); ++py) {
            const int row = int(py / ratio);
            const QColor drawn = paper.pixelColor(px, py);
            const auto within = [&](int (QColor::*channel)() const) {
                int low = 255;
                int high = 0;
                for (const int r : {row - 1, row, row + 1}) {
                    const int value = (screen.pixelColor(x, r).*channel)();
                    low = std::min(low, value);
                    high = std::max(high, value);
                }
                return (drawn.*channel)() >= low && (drawn.*channel)() <= high;
            };
            seams += !(within(&QColor::red) && within(&QColor::green) && within(&QColor::blue));
        }
        EXPECT_EQ(seams, 0);
    }
}
