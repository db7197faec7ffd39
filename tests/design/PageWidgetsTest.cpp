// The answer widgets assembled from the program's skin pieces: where each piece lands for text
// boxes of one, two and more lines, list boxes whose edges need strips of every length, popup
// menus, separators and the date box; and that a widget never shows pixels nothing was drawn on.
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "design/PageFixtures.h"
#include "design/PageWidgets.h"

namespace {

struct WidgetCase {
    const char* what;
    std::function<std::shared_ptr<RecordedPicture>(const PageWidgets&)> make;
    QSize size;
    QStringList images;
};

QStringList Repeated(const QString& name, int first, int step, int count, int y) {
    QStringList placed;
    for (int i = 0; i < count; ++i) {
        placed << QStringLiteral("%1@%2,%3").arg(name).arg(first + i * step).arg(y);
    }
    return placed;
}

TEST(PageWidgets, PiecesLandWhereTheWidgetsNeedThem) {
    const PageWidgets widgets(RealSkin());
    const QString page = QStringLiteral("page");
    const std::vector<WidgetCase> cases = {
        {"check box", [](const PageWidgets& w) { return w.CrearCheckBox(); }, {14, 14}, {"chkFullMac@0,0"}},
        {"radio button",
         [](const PageWidgets& w) { return w.CrearRadioButton(); },
         {14, 14},
         {"rbFullMac@0,0"}},
        // One line: ends only, overlapping when the box is one cell wide.
        {"text box 1 x 1",
         [](const PageWidgets& w) { return w.CrearEditField(1, 1); },
         {7, 22},
         {"efIzquierdoMac@0,0", "efDerechoMac@0,0"}},
        {"text box 1 x 2",
         [](const PageWidgets& w) { return w.CrearEditField(1, 2); },
         {14, 22},
         {"efIzquierdoMac@0,0", "efDerechoMac@7,0"}},
        {"date box 1 x 12",
         [](const PageWidgets& w) { return w.CrearEditField(1, 12); },
         {84, 22},
         QStringList{"efIzquierdoMac@0,0"} + Repeated("efCentroMac", 7, 7, 10, 0) +
             QStringList{"efDerechoMac@77,0"}},
        // Two lines: no inner line; the closing sides one pixel above the line grid, the bottom row
        // one pixel below it.
        {"text box 2 x 3",
         [](const PageWidgets& w) { return w.CrearEditField(2, 3); },
         {21, 30},
         {"efSuperiorIzquierdoMac@0,0", "efSuperiorCentroMac@7,0", "efInferiorCentroMac@7,16",
          "efSuperiorDerechoMac@14,0", "efInferiorIzquierdoMac@0,16", "efInferiorDerechoMac@14,16",
          "efIzquierdoCentroMac@0,14", "efDerechoCentroMac@14,14"}},
        {"text box 3 x 3",
         [](const PageWidgets& w) { return w.CrearEditField(3, 3); },
         {21, 45},
         {"efSuperiorIzquierdoMac@0,0", "efSuperiorCentroMac@7,0", "efInferiorCentroMac@7,31",
          "efSuperiorDerechoMac@14,0", "efInferiorIzquierdoMac@0,31", "efInferiorDerechoMac@14,31",
          "efIzquierdoCentroMac@0,15", "efDerechoCentroMac@14,15", "efIzquierdoCentroMac@0,29",
          "efDerechoCentroMac@14,29"}},
        // A box of no lines or cells is an empty box of one cell.
        {"text box 0 x 0",
         [](const PageWidgets& w) { return w.CrearEditField(0, -3); },
         {7, 22},
         {"efIzquierdoMac@0,0", "efDerechoMac@0,0"}},
        // A five-pixel margin only: one strip of 5, its first row as the bottom line.
        {"list width 0",
         [](const PageWidgets& w) { return w.CrearLista(0, {}, "Arial"); },
         {25, 63},
         {"lbSuperiorIzquierdoMac@0,0", "lbSuperiorCentro5Mac@4,0", "lbSuperiorCentro5Mac@4,62",
          "lbSuperiorDerechoMac@9,0", "lbIzquierdoCentroMac@0,21", "lbDerechoCentroMac@9,21",
          "lbInferiorIzquierdoMac@0,42", "lbInferiorDerechoMac@9,42"}},
        {"list width 95",
         [](const PageWidgets& w) { return w.CrearLista(95, {}, "Arial"); },
         {120, 63},
         {"lbSuperiorIzquierdoMac@0,0", "lbSuperiorCentro100Mac@4,0", "lbInferiorCentro100Mac@4,42",
          "lbSuperiorDerechoMac@104,0", "lbIzquierdoCentroMac@0,21", "lbDerechoCentroMac@104,21",
          "lbInferiorIzquierdoMac@0,42", "lbInferiorDerechoMac@104,42"}},
        {"list width 94",
         [](const PageWidgets& w) { return w.CrearLista(94, {}, "Arial"); },
         {119, 63},
         {"lbSuperiorIzquierdoMac@0,0",  "lbSuperiorCentro50Mac@4,0",   "lbSuperiorCentro50Mac@4,62",
          "lbSuperiorCentro20Mac@54,0",  "lbSuperiorCentro20Mac@54,62", "lbSuperiorCentro20Mac@74,0",
          "lbSuperiorCentro20Mac@74,62", "lbSuperiorCentro5Mac@94,0",   "lbSuperiorCentro5Mac@94,62",
          "lbSuperiorCentro1Mac@99,0",   "lbSuperiorCentro1Mac@99,62",  "lbSuperiorCentro1Mac@100,0",
          "lbSuperiorCentro1Mac@100,62", "lbSuperiorCentro1Mac@101,0",  "lbSuperiorCentro1Mac@101,62",
          "lbSuperiorCentro1Mac@102,0",  "lbSuperiorCentro1Mac@102,62", "lbSuperiorDerechoMac@103,0",
          "lbIzquierdoCentroMac@0,21",   "lbDerechoCentroMac@103,21",   "lbInferiorIzquierdoMac@0,42",
          "lbInferiorDerechoMac@103,42"}},
        // The left end and the middle stand a pixel higher than the right end.
        {"popup 30",
         [page](const PageWidgets& w) { return w.CrearPopUp(30, page, "Arial", Qt::white); },
         {58, 22},
         {"pmIzquierdoMac@-1,-1", "pmCentro20Mac@7,-1", "pmCentro5Mac@27,-1", "pmCentro1Mac@32,-1",
          "pmCentro1Mac@33,-1", "pmCentro1Mac@34,-1", "pmCentro1Mac@35,-1", "pmDerechoMac@36,0"}},
        {"popup 1",
         [page](const PageWidgets& w) { return w.CrearPopUp(1, page, "Arial", Qt::white); },
         {29, 22},
         {"pmIzquierdoMac@-1,-1", "pmDerechoMac@7,0"}},
        {"date widget",
         [](const PageWidgets& w) { return w.CrearEditFieldCalendario(Qt::white); },
         {110, 22},
         QStringList{"efIzquierdoMac@0,0"} + Repeated("efCentroMac", 7, 7, 10, 0) +
             QStringList{"efDerechoMac@77,0", "calendar_view_month@94,0"}},
    };
    for (const WidgetCase& c : cases) {
        const auto picture = c.make(widgets);
        EXPECT_EQ(picture->Size(), c.size) << c.what;
        EXPECT_EQ(Images(*picture), c.images) << c.what;
    }
}

TEST(PageWidgets, TextBoxesAsLargeAsAPageAtMost) {
    const PageWidgets widgets(RealSkin());
    // An attribute of a damaged document would otherwise ask for millions of pixels.
    EXPECT_EQ(widgets.CrearEditField(100000, 100000)->Size(),
              QSize(PageWidgets::kLargestBox * 7, PageWidgets::kLargestBox * 15));
}

TEST(PageWidgets, ListAndPopupCaptionsStandOnTheirBaselines) {
    const PageWidgets widgets(RealSkin());
    // Labels one row each from the top; the fifth falls below the bottom edge and is cut off there.
    const auto list = widgets.CrearLista(40, {"One", "Two", "Three", "Four", "Five"}, "Arial");
    EXPECT_EQ(Texts(*list), (QStringList{"One@5,13", "Two@5,28", "Three@5,43", "Four@5,58", "Five@5,73"}));
    const QImage pixels = list->ToImage();
    EXPECT_EQ(pixels.height(), 63);
    EXPECT_EQ(Texts(*widgets.CrearPopUp(30, "Chile", "Arial", Qt::white)), QStringList{"Chile@5,15"});
    EXPECT_TRUE(Texts(*widgets.CrearPopUp(30, QString(), "Arial", Qt::white)).isEmpty());
}

TEST(PageWidgets, TheSeparatorIsADotEverySevenPixelsAndRaisesAWidthBelowOne) {
    const PageWidgets widgets(RealSkin());
    int width = 14;
    const QImage line = widgets.CrearLinea(width, QColor(250, 240, 230))->ToImage();
    ASSERT_EQ(line.size(), QSize(14, 1));
    for (int x = 0; x < 14; ++x) {
        EXPECT_EQ(line.pixelColor(x, 0), x % 7 == 0 ? QColor(200, 200, 200) : QColor(250, 240, 230)) << x;
    }
    width = -5;
    EXPECT_EQ(widgets.CrearLinea(width, Qt::white)->Size(), QSize(1, 1));
    EXPECT_EQ(width, 1) << "the page's working width keeps the raised value";
}

TEST(PageWidgets, EveryWidgetIsFilledWhereNoPieceLands) {
    const PageWidgets widgets(RealSkin());
    const QColor page(250, 240, 230);
    // The gap between the date box and its icon shows the page.
    const QImage date = widgets.CrearEditFieldCalendario(page)->ToImage();
    EXPECT_EQ(date.pixelColor(88, 10), page);
}

TEST(PageWidgets, AMissingSkinPieceNamesItselfAndTheDrawer) {
    const PageWidgets widgets(std::make_shared<PageSkin>([](const QString&) { return QImage(); }));
    try {
        widgets.CrearCheckBox();
        FAIL() << "no failure";
    } catch (const NilObjectException& failure) {
        EXPECT_EQ(failure.Message(), "Fatal Error: chkFullMac Is Nil @ DibujarPagina.CrearCheckBox");
    }
}

}  // namespace
