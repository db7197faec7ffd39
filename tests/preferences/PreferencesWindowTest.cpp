// The Preferences window offscreen: the page list, opening on the stored values, OK and its check
// of the font families, Cancel and the close box, the default family's popup, the swatches, and
// OK's effect on open survey windows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "PreferencesWindowFixture.h"
#include "controls/widgets/ConstantsListbox.h"
#include "design/widgets/DesignCanvas.h"
#include "design/widgets/ccDiseno.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/ColourSwatch.h"
#include "preferences/widgets/winPreferencias.h"
#include "support/ModalWatch.h"

namespace {

using DocumentWindowRules::kAnalisis;
using DocumentWindowRules::kDiseno;
using DocumentWindowRules::kInvitaciones;

QStringList Items(const QComboBox* popup) {
    QStringList items;
    for (int i = 0; i < popup->count(); ++i) {
        items << popup->itemText(i);
    }
    return items;
}

// Goes through the page list instead of the page panel, so the window's own handling of a row
// change runs, such as refilling the family popup when the HTML page is shown.
void ShowPage(winPreferencias* window, int page) {
    window->lbPreferencias()->setCurrentRow(page);
}

// The share of a picture's pixels that have that colour.
double Share(const QImage& picture, const QColor& colour) {
    qint64 count = 0;
    // RGB32 drops the alpha channel, so the comparison is on red, green and blue alone. Only exact
    // matches count: a pixel blended at the edge of a letter does not.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        }
    }
    // The product is taken in 64 bits so that a large picture cannot overflow an int. An empty
    // picture gives 0/0, which is not a number and equals nothing, so a check against 0.0 fails
    // instead of passing by accident.
    return static_cast<double>(count) / (static_cast<qint64>(image.width()) * image.height());
}

}  // namespace

TEST_F(PreferencesWindowTest, TheWindowOpensOnTheGeneralPageAndTheListSwitchesPages) {
    winPreferencias* window = OpenPreferences();
    EXPECT_EQ(window->windowTitle(), "Preferences");
    EXPECT_EQ(window->size(), QSize(500, 352));
    EXPECT_EQ(window->ppPreferencias()->currentIndex(), winPreferencias::kPaginaGeneral);
    EXPECT_EQ(window->lbPreferencias()->currentRow(), 0);
    EXPECT_EQ(window->stPreferencia()->text(), "General");
    EXPECT_TRUE(window->stPreferencia()->font().bold());
    // Cancel stands left of OK; OK is the default button.
    EXPECT_LT(window->pbCancelar()->x(), window->pbAceptar()->x());
    EXPECT_TRUE(window->pbAceptar()->isDefault());

    const char* titles[] = {"General", "Updates", "Fonts", "HTML", "Chart", "Details", "Toolbar"};
    // The walk goes backwards because the first page is already showing: starting from the last
    // one makes every step a real change of row. The titles are indexed by page number, so a new
    // page needs its title at the matching place in the array.
    for (int page = winPreferencias::kPaginas - 1; page >= 0; --page) {
        ShowPage(window, page);
        EXPECT_EQ(window->ppPreferencias()->currentIndex(), page);
        EXPECT_EQ(window->stPreferencia()->text(), titles[page]);
    }
    ShowPage(window, winPreferencias::kPaginaGrafico);
    // No row chosen: the page and its title stay.
    window->lbPreferencias()->clearSelection();
    EXPECT_EQ(window->ppPreferencias()->currentIndex(), winPreferencias::kPaginaGrafico);
    EXPECT_EQ(window->stPreferencia()->text(), "Chart");
    EXPECT_EQ(winPreferencias::Abierta(), window);
}

TEST_F(PreferencesWindowTest, TheWindowShowsTheStoredValues) {
    // The program must run before its preferences in force can be filled. OpenPreferences then
    // finds it started and does not start it again, so the values set here are the ones the window
    // reads.
    Start();
    clsPreferencias& p = *ModFuncionesOV::PreferenciasVigentes();
    p.AsignarValorMostrarTips(false);
    p.AsignarValorCrearScriptAutomatico(true);
    p.AsignarVersionPrograma("2.0.0", true);
    // Georgia stands in the list twice, so the default family has two matches, rows 0 and 2. Both
    // rows must survive, and the popup must settle on row 2.
    p.AsignarFuentesFamilias({"Georgia", "Verdana", "Georgia"}, "Georgia");
    // The size popup ends at "+7", so "+8" matches no entry and the popup is expected on its first
    // one, "-2".
    p.AsignarTamano("+8");
    p.AsignarPreferenciasGraficas("1,2,3", "3", "255,255,255", "255,255,255", "195,195,195");
    p.AsignarEspaciosDecimales(4);
    p.AsignarMostrarSkipped(false);
    p.AsignarValorVistaDetalleNombre(false);
    p.AsignarOcultoToolbarPrincipal(true);
    AppState::Get().ToolBarPrincipalMostrado = false;

    winPreferencias* window = OpenPreferences();
    EXPECT_FALSE(window->cbMostrarTips()->isChecked());
    // The flag was stored as true above, yet the box is expected unticked: the two have opposite
    // senses.
    EXPECT_FALSE(window->cbGuardarScriptAutomatico()->isChecked());
    EXPECT_TRUE(window->chkActualizarVersionAutomatico()->isChecked());
    EXPECT_EQ(window->lbFamilia()->ListCount(), 4) << "three families and the new-entry row";
    EXPECT_EQ(window->lbFamilia()->Cell(2, 1), "Georgia");
    EXPECT_EQ(window->lbFamilia()->Cell(3, 1), "");
    EXPECT_EQ(Items(window->pmFamilia()), (QStringList{"Georgia", "Verdana", "Georgia"}));
    EXPECT_EQ(window->pmFamilia()->currentIndex(), 2) << "the last equal family";
    EXPECT_EQ(window->pmTamanoFuente()->currentText(), "-2") << "a size no row shows";
    EXPECT_EQ(Items(window->pmTamanoFuente()),
              (QStringList{"-2", "-1", "+0", "+1", "+2", "+3", "+4", "+5", "+6", "+7"}));
    // The chart type is stored as a position counted from zero: "3" picks the fourth entry of Bar,
    // Column, Line, Pie.
    EXPECT_EQ(window->pmTipoGrafico()->currentText(), "Pie");
    EXPECT_EQ(Items(window->pmTipoGrafico()), (QStringList{"Bar", "Column", "Line", "Pie"}));
    EXPECT_EQ(window->pmDecimales()->currentText(), "4");
    EXPECT_FALSE(window->chkSkipped()->isChecked());
    EXPECT_TRUE(window->lbDetalles()->CellCheck(0, 0));
    // Row 4 is the Name row, the one detail switched off above; row 0 shows that the others are
    // not affected.
    EXPECT_FALSE(window->lbDetalles()->CellCheck(4, 0));
    EXPECT_EQ(window->lbDetalles()->Cell(4, 1), "Name");
    // The main toolbar stored as hidden: the box ticked, Customize off, and no survey window changed.
    EXPECT_TRUE(window->cbOcultarPrincipal()->isChecked());
    EXPECT_FALSE(window->pbEditarPrincipal()->isEnabled());
    EXPECT_FALSE(AppState::Get().ToolBarPrincipalMostrado);
}

TEST_F(PreferencesWindowTest, CancelTheCloseBoxAndEscapeStoreNothing) {
    Start();
    // Comparing the whole file as it would be written covers the values of all pages at once,
    // including ones this test does not name.
    const QByteArray before = StoredBytes();
    for (const char* way : {"Cancel", "close box", "Escape"}) {
        SCOPED_TRACE(way);
        winPreferencias* window = OpenPreferences();
        // The edits reach check boxes, the family list, a popup, a swatch, the palette and the
        // details. The Toolbar page is left alone, since its changes act at once and outlast
        // Cancel.
        window->cbMostrarTips()->setChecked(false);
        window->chkActualizarVersionAutomatico()->setChecked(true);
        window->lbFamilia()->SetCell(0, 1, "Edited family");
        window->pmDecimales()->setCurrentIndex(5);
        // The picker takes its answer off the queue, so each pass has to supply the colour again.
        prefs->picks = {QColor(255, 0, 0)};
        ShowPage(window, winPreferencias::kPaginaHTML);
        QTest::mouseClick(window->cvColorPagina(), Qt::LeftButton);
        ShowPage(window, winPreferencias::kPaginaGrafico);
        QTest::mouseClick(window->pbRestaurar(), Qt::LeftButton);
        window->lbDetalles()->SetCellCheck(2, 0, false);
        if (QString(way) == "Cancel") {
            QTest::mouseClick(window->pbCancelar(), Qt::LeftButton);
        } else if (QString(way) == "close box") {
            window->close();
        } else {
            QTest::keyClick(window, Qt::Key_Escape);
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(prefs->applied, 0);
        EXPECT_EQ(StoredBytes(), before);
        // The format keeps its two decimals although the popup was moved to entry 5.
        EXPECT_EQ(AppState::Get().FormatoDecimales, "#.00");
    }
}

TEST_F(PreferencesWindowTest, OkRefusesAnEmptyFamilyAndKeepsTheWindowAsItWas) {
    Start();
    const QByteArray before = StoredBytes();
    winPreferencias* window = OpenPreferences();
    window->cbMostrarTips()->setChecked(false);
    ShowPage(window, winPreferencias::kPaginaFuentes);
    ConstantsListbox* list = window->lbFamilia();
    // The last row is the new-entry row, so this number is both the count of families and the
    // index of that row. With the five starting families the list has 6 rows and `families` is 5;
    // after the plus button it has 7, with the blank family at row 5 and the new-entry row at 6.
    const int families = list->ListCount() - 1;
    // The plus button adds a row above the new-entry row and opens it for typing.
    ClickRowButton(list, families);
    ASSERT_EQ(list->ListCount(), families + 2);
    EXPECT_EQ(list->Cell(families, 1), "");
    EXPECT_NE(list->indexWidget(list->model()->index(families, 1)), nullptr) << "its editor is open";
    list->closePersistentEditor(list->RowItem(families), 1);
    // Three blanks count as empty for OK's check, while " Tahoma " below passes and is stored with
    // its blanks: the text is judged without them but never trimmed.
    list->SetCell(families, 1, "   ");

    QTest::mouseClick(window->pbAceptar(), Qt::LeftButton);
    ASSERT_EQ(BoxTexts(), QStringList{"Error: One or more font values are empty."});
    EXPECT_EQ(scope.boxes().shown[0].icon, MessageBoxRequest::Icon::Stop);
    EXPECT_EQ(scope.boxes().shown[0].title, "Orvenda Survey");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ppPreferencias()->currentIndex(), winPreferencias::kPaginaFuentes);
    EXPECT_EQ(StoredBytes(), before) << "nothing of any page is stored";
    EXPECT_EQ(prefs->applied, 0);

    // Blanks around a name are kept; the minus button removes a row at once.
    list->SetCell(families, 1, " Tahoma ");
    // Row 0 holds the default family, so this click also puts the choice of a new default to the
    // test. The other rows move up by one, " Tahoma " from row 5 to row 4.
    ClickRowButton(list, 0);
    QTest::mouseClick(window->pbAceptar(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prefs->applied, 1);
    QStringList stored;
    QString chosen;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarFuentesFamilias(stored, chosen);
    EXPECT_EQ(stored, (QStringList{"Times New Roman, Times, serif", "Courier New, Courier, mono",
                                   "Georgia, Times New Roman, Times, serial",
                                   "Verdana, Arial, Helvetica, sans-serif", " Tahoma "}));
    // The default family's row went: the first family took its place.
    EXPECT_EQ(chosen, "Times New Roman, Times, serif");
    // The box was cleared before the refused OK and not touched since, so finding it stored now
    // shows that the refusal kept the edits in the window.
    EXPECT_FALSE(ModFuncionesOV::PreferenciasVigentes()->ConsultarValorMostrarTips());
}

TEST_F(PreferencesWindowTest, TheHtmlPageOffersTheFamiliesAsTheFontsPageHoldsThem) {
    Start();
    ModFuncionesOV::PreferenciasVigentes()->AsignarFuentesFamilias({"Arial", "Georgia", "Verdana"},
                                                                   "Georgia");
    winPreferencias* window = OpenPreferences();
    ConstantsListbox* list = window->lbFamilia();
    ShowPage(window, winPreferencias::kPaginaFuentes);
    // A click on the default family's text changes nothing of the default.
    ClickRowText(list, 1);
    ShowPage(window, winPreferencias::kPaginaHTML);
    EXPECT_EQ(Items(window->pmFamilia()), (QStringList{"Arial", "Georgia", "Verdana"}));
    EXPECT_EQ(window->pmFamilia()->currentText(), "Georgia");

    // An edited family is offered as edited, from the next showing of the HTML page.
    ShowPage(window, winPreferencias::kPaginaFuentes);
    list->SetCell(2, 1, "Verdana, sans-serif");
    // This is checked before the HTML page is shown again: the popup still holds the names from
    // its last filling, because editing a cell does not reach it.
    EXPECT_EQ(Items(window->pmFamilia()), (QStringList{"Arial", "Georgia", "Verdana"}));
    ShowPage(window, winPreferencias::kPaginaHTML);
    EXPECT_EQ(Items(window->pmFamilia()), (QStringList{"Arial", "Georgia", "Verdana, sans-serif"}));
    // The default is now the family in row 2, "Verdana, sans-serif". Once that row is renamed to
    // "Tahoma", no row equals the default any more, so row 0, "Arial", has to take over.
    window->pmFamilia()->setCurrentIndex(2);

    // The default family's text changed: the first family is the default.
    ShowPage(window, winPreferencias::kPaginaFuentes);
    list->SetCell(2, 1, "Tahoma");
    ShowPage(window, winPreferencias::kPaginaHTML);
    EXPECT_EQ(window->pmFamilia()->currentText(), "Arial");
    EXPECT_EQ(window->Borrador().FamiliaPredefinida(), "Arial");

    // No family left: nothing to offer, and the chosen default stays.
    window->pmFamilia()->setCurrentIndex(1);
    ShowPage(window, winPreferencias::kPaginaFuentes);
    // Each removal moves the next family up to row 0, so three clicks on the same row take away
    // all three.
    for (int i = 0; i < 3; ++i) {
        ClickRowButton(list, 0);
    }
    ShowPage(window, winPreferencias::kPaginaHTML);
    EXPECT_EQ(window->pmFamilia()->count(), 0);
    // The fall-back to the first family needs a family to fall back to. With none left, the draft
    // keeps "Georgia", chosen at index 1 just before the rows were removed.
    EXPECT_EQ(window->Borrador().familiaSeleccionada, "Georgia");
}

TEST_F(PreferencesWindowTest, SwatchesPickTheirColourAndThePaletteKeepsWhiteOff) {
    Start();
    // The chart colours given here all differ, so a swatch that opened its picker on the wrong one
    // would show up in `offered`.
    ModFuncionesOV::PreferenciasVigentes()->AsignarPreferenciasGraficas("1,2,3", "1", "4,5,6", "7,8,9",
                                                                        "10,11,12");
    winPreferencias* window = OpenPreferences();
    ShowPage(window, winPreferencias::kPaginaGrafico);
    const QColor white(255, 255, 255);
    // A cancelled picker leaves the colour; white is a colour like any other for a single swatch.
    prefs->picks = {QColor(1, 2, 3), white, white, white};
    // Answers are used in click order: 1,2,3 for the chart colour, then white for the frame and
    // for palette entries 0 and 17. The first answer repeats the colour the picker was opened on,
    // which is also what the scripted picker returns when it is cancelled.
    QTest::mouseClick(window->cvColorGrafico(), Qt::LeftButton);
    QTest::mouseClick(window->cvColorMarco(), Qt::LeftButton);
    QTest::mouseClick(window->cvDefecto(0), Qt::LeftButton);
    QTest::mouseClick(window->cvDefecto(17), Qt::LeftButton);
    EXPECT_EQ(prefs->offered, (QList<QColor>{QColor(1, 2, 3), QColor(10, 11, 12), QColor(121, 188, 255),
                                             QColor(157, 79, 0)}));
    PreferencesDraft draft = window->Borrador();
    EXPECT_EQ(draft.colorGrafico, QColor(1, 2, 3));
    EXPECT_EQ(draft.colorMarco, white);
    // A palette entry may not be pure white: 255,255,255 is held as 255,255,254, one step off in
    // blue. The frame colour checked above keeps true white.
    EXPECT_EQ(draft.coloresDefecto[0], QColor(255, 255, 254));
    EXPECT_EQ(draft.coloresDefecto[17], QColor(255, 255, 254));
    // The swatch shows what it holds, in a black frame.
    const QImage swatch = window->cvDefecto(1)->grab().toImage();
    // Pixel (0, 0) lies on the frame and (10, 10) inside the fill. Entry 1 was not clicked, so it
    // still shows the colour it started with.
    EXPECT_EQ(QColor(swatch.pixel(0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(swatch.pixel(10, 10)), QColor(0, 128, 255));

    // Restore puts back the whole palette, entries 0 and 17 included, but leaves the chart and
    // frame colours as picked; those are read back from the stored preferences after OK.
    QTest::mouseClick(window->pbRestaurar(), Qt::LeftButton);
    EXPECT_EQ(window->Borrador().coloresDefecto, clsPreferencias::ColoresDefectoGraficoIniciales());
    QTest::mouseClick(window->pbAceptar(), Qt::LeftButton);
    Diccionario chart;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarPreferenciasGraficas(chart);
    EXPECT_EQ(chart.value("color").toString(), "1,2,3");
    EXPECT_EQ(chart.value("colormarco").toString(), "255,255,255");
}

// OK rebuilds the number format and brings each survey window's shown section up to date: Design
// draws its page again (in the new colours), Analysis its page preview, Invitations no page.
TEST_F(PreferencesWindowTest, OkRedrawsTheOpenSurveyWindowsBySection) {
    winPrincipal* design = Open(MakeSurvey("Design.ovs"));
    winPrincipal* analysis = Open(MakeSurvey("Analysis.ovs"));
    winPrincipal* invitations = Open(MakeSurvey("Invitations.ovs"));
    ASSERT_TRUE(design && analysis && invitations);
    // Installed once the program runs: starting it installs the program's own renderer.
    auto renderer = std::make_shared<CountingRenderer>();
    PageRenderer::Install(renderer);
    analysis->CambiarVista(kAnalisis);
    invitations->CambiarVista(kInvitaciones);
    const QColor red(255, 0, 0);
    // The cast is unchecked and holds only as long as the Design section is a ccDiseno. This
    // window is left on the section it opened with, while the other two are switched away from
    // Design.
    const QImage before = static_cast<ccDiseno*>(design->Seccion(kDiseno))->Canvas().Picture();
    // With no red pixel beforehand, any red found after OK must come from the new page colour.
    EXPECT_EQ(Share(before, red), 0.0);
    // The count is taken after the section changes above, which may draw pages of their own, so
    // that the later difference belongs to OK.
    const int drawn = renderer->pages;

    winPreferencias* window = OpenPreferences();
    ShowPage(window, winPreferencias::kPaginaHTML);
    prefs->picks = {red};
    QTest::mouseClick(window->cvColorPagina(), Qt::LeftButton);
    ShowPage(window, winPreferencias::kPaginaGrafico);
    window->pmDecimales()->setCurrentIndex(3);
    QTest::mouseClick(window->pbAceptar(), Qt::LeftButton);

    // Entry 3 of the popup gives three zeros after the point; entry 0, chosen further down, drops
    // the point as well.
    EXPECT_EQ(AppState::Get().FormatoDecimales, "#.000");
    EXPECT_EQ(ModFuncionesOV::PreferenciasVigentes()->ConsultarEspaciosDecimales(), 3);
    EXPECT_EQ(renderer->pages, drawn + 2)
        << "the window that shows its Design section, and the one whose Analysis section shows a page's "
           "preview";
    const QImage after = static_cast<ccDiseno*>(design->Seccion(kDiseno))->Canvas().Picture();
    EXPECT_GT(Share(after, red), 0.0) << "the page's text is drawn in the new page colour";

    // No decimals at all.
    window = OpenPreferences();
    window->pmDecimales()->setCurrentIndex(0);
    QTest::mouseClick(window->pbAceptar(), Qt::LeftButton);
    EXPECT_EQ(AppState::Get().FormatoDecimales, "#");
}

TEST_F(PreferencesWindowTest, OkReachesEveryDocumentWindowThroughTheApplication) {
    Start();
    // The recording windows must be set up before the surveys are opened, since OpenRecording
    // hands back windows of that kind.
    UseRecordingWindows();
    RecordingDocumentWindow* first = OpenRecording(MakeSurvey("First.ovs"));
    RecordingDocumentWindow* second = OpenRecording(MakeSurvey("Second.ovs"));
    // Opening a survey may already have recorded calls; clearing them leaves just what OK brings
    // about.
    first->calls.clear();
    second->calls.clear();
    winPreferencias* window = OpenPreferences();
    QTest::mouseClick(window->pbAceptar(), Qt::LeftButton);
    // Nothing was edited in the window, yet each document window is told exactly once: OK applies
    // the preferences whether or not they changed.
    EXPECT_EQ(first->calls, QStringList{"preferences"});
    EXPECT_EQ(second->calls, QStringList{"preferences"});
}

TEST_F(PreferencesWindowTest, EditPreferencesAndTheMainToolbarButtonOpenTheOneWindow) {
    winPrincipal* survey = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(survey, nullptr);
    QStringList opened;
    // Runs while the window is open and the request that opened it has not yet returned. It has to
    // close the window at its end, or that request would go on waiting.
    const auto closeWhenOpen = [&opened](winPreferencias& window) {
        opened << window.stPreferencia()->text();
        EXPECT_EQ(winPreferencias::Abierta(), &window);
        // A second request while it is open brings the same window to the front.
        winPreferencias::Mostrar(nullptr);
        QTest::mouseClick(window.pbCancelar(), Qt::LeftButton);
    };
    {
        // The inner block ends this watch before the second is made, so that the two never wait
        // for the same window.
        const ModalWatch<winPreferencias> watch(closeWhenOpen);
        Item(MenuItem::EditarPreferencias)->trigger();
    }
    // A single entry also shows that the nested Mostrar() call opened no second window, which the
    // watch would have reported with another title.
    EXPECT_EQ(opened, QStringList{"General"});
    EXPECT_EQ(winPreferencias::Abierta(), nullptr) << "the window is freed when it closes";

    const ModalWatch<winPreferencias> watch(closeWhenOpen);
    // This takes the toolbar's route to the window, by handing the survey window the bar's name
    // and the pressed item, where the first half used the menu item.
    survey->BarraAccion("principal", ItemOf(survey->DWToolbarPrincipal(), "Preferences"));
    EXPECT_EQ(opened, (QStringList{"General", "General"}));
    EXPECT_EQ(winPreferencias::Abierta(), nullptr);
}
