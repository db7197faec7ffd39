// The Analysis section in a real survey window, offscreen: the navigator against the document's
// own outline, the three views chosen from the menu and the toolbar, the filter button's rows,
// Delete Database, and a read-only survey left as it was.
#include <gtest/gtest.h>
#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include "WindowFixture.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "common/menu/IdiomasMenu.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/PopupArrowSuper.h"
#include "design/widgets/PagePictureView.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"

namespace {

using namespace DocumentWindowRules;

// Every page in order, each followed by its questions in order, as the outline tags them.
const char kOutline[] =
    "SELECT tag FROM (SELECT orden AS po, -1 AS qo, CAST(pagid AS text) AS tag FROM pagddatos "
    "UNION ALL SELECT p.orden, q.orden, q.preid || '-' || q.pagid FROM preddatos q "
    "JOIN pagddatos p ON p.pagid = q.pagid) ORDER BY po, qo";

class AnalysisSectionTest : public SurveyWindowTest {
  protected:
    // A survey whose first page holds three questions, answered by two respondents.
    QString Survey(const QString& name = QStringLiteral("Poll.ovs")) {
        const QString path = MakeSurvey(name);
        LengthenFirstPage(path, 3);
        ExecuteOn(path, "INSERT INTO ovusers (susid, ipaddress) VALUES (1, '10.0.0.1'), (2, '10.0.0.2')");
        return path;
    }
    static ccSeccionAnalyzer* Section(winPrincipal* window) {
        return static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
    }
    static QStringList Tags(ccSeccionAnalyzer* section) {
        QStringList tags;
        for (int row = 0; row < section->lbEsquema().ListCount(); ++row) {
            tags << section->lbEsquema().Tag(row);
        }
        return tags;
    }
    // The view, its page, the remembered rows, the selected row, and how the menu and the
    // toolbar show the view.
    QString State(winPrincipal* window) {
        ccSeccionAnalyzer* section = Section(window);
        window->VerificarMenusActivos();
        DWToolbar* bar = window->dwAnalyzer();
        return QStringLiteral("view %1 page %2 rows %3/%4/%5 selected %6 menu %7%8%9 bar %10%11%12")
            .arg(section->TagMenuVista)
            .arg(section->ppChart().currentIndex())
            .arg(section->UltimoIndicePregunta)
            .arg(section->UltimoIndiceDetalle)
            .arg(section->UltimoIndiceCruce)
            .arg(section->lbEsquema().ListIndex())
            .arg(int(Checked(MenuItem::VistasPreguntas)))
            .arg(int(Checked(MenuItem::VistasDetalles)))
            .arg(int(Checked(MenuItem::PreguntaCruzadaVer)))
            .arg(int(Pressed(bar, BotonesToolbarAnalisis::kVerPreguntas())))
            .arg(int(Pressed(bar, BotonesToolbarAnalisis::kVerDetalles())))
            .arg(int(Pressed(bar, BotonesToolbarAnalisis::kVerCruzadas())));
    }
};

TEST_F(AnalysisSectionTest, OpensOnTheFirstQuestionWithTheOutlineOfTheDocument) {
    winPrincipal* window = Open(Survey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    // Left of the splitter the navigator, over the strip of its popup arrow.
    QWidget* left = window->findChild<QSplitter*>("WindowSplitter")->widget(0);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isAncestorOf(&section->lbEsquema()));
    EXPECT_TRUE(left->isAncestorOf(&section->paEsquema()));
    EXPECT_EQ(section->ppChart().count(), 7);
    const QStringList outline = Rows(*window->DBLite(), kOutline);
    ASSERT_EQ(outline.size(), 5);  // two pages, three questions on the first
    EXPECT_EQ(Tags(section), outline);
    // Row 0 is the first page; the first question is row 1.
    EXPECT_EQ(State(window), "view 0 page 0 rows 1/0/-1 selected 1 menu 100 bar 100");
    EXPECT_EQ(window->TextoStatusBar(), section->TextoEstado());

    // A page row shows its preview.
    section->lbEsquema().SetListIndex(4);
    EXPECT_EQ(section->UltimoIndicePregunta, 4);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaVistaPrevia);
    EXPECT_FALSE(section->cvPagina().Picture().isNull());
    EXPECT_EQ(window->EstadoMenus().resultsPanel, MenuEnablingState::kPanelPagina);
}

TEST_F(AnalysisSectionTest, EachViewKeepsItsRowAndTheMenuAndTheToolbarFollow) {
    winPrincipal* window = Open(Survey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    section->lbEsquema().SetListIndex(3);
    DWToolbar* bar = window->dwAnalyzer();

    ASSERT_TRUE(Press(bar, BotonesToolbarAnalisis::kVerDetalles()));
    EXPECT_EQ(State(window), "view 1 page 5 rows 3/0/-1 selected -1 menu 010 bar 010");
    EXPECT_FALSE(section->lbEsquema().isHeaderHidden());
    // The same view again changes nothing.
    ASSERT_TRUE(Press(bar, BotonesToolbarAnalisis::kVerDetalles()));
    EXPECT_EQ(State(window), "view 1 page 5 rows 3/0/-1 selected -1 menu 010 bar 010");

    // No cross-tabulation saved: the page that offers to add one.
    Item(MenuItem::PreguntaCruzadaVer)->trigger();
    EXPECT_EQ(State(window), "view 2 page 6 rows 3/0/-1 selected -1 menu 001 bar 001");
    EXPECT_TRUE(section->pbAgregarCruzadas().isEnabled());
    EXPECT_EQ(section->pbAgregarCruzadas().text(), ccSeccionAnalyzer::kDebeAgregar());

    Item(MenuItem::VistasPreguntas)->trigger();
    EXPECT_EQ(State(window), "view 0 page 0 rows 3/0/-1 selected 3 menu 100 bar 100");
    EXPECT_EQ(Tags(section), Rows(*window->DBLite(), kOutline));
    EXPECT_TRUE(section->lbEsquema().isHeaderHidden());

    // Away to the Design section and back: the same row.
    window->CambiarVista(kDiseno);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(State(window), "view 0 page 0 rows 3/0/-1 selected 3 menu 100 bar 100");
}

// The cross-tabulations view lists the saved cross-tabulations by name, each row's tag its id,
// and keeps its own row.
TEST_F(AnalysisSectionTest, TheCrossTabulationsViewListsTheSavedOnesByName) {
    const QString path = Survey();
    ExecuteOn(
        path,
        "INSERT INTO croddatos (croid, nombre, pre1, pre2) SELECT 7, 'Zone by age', min(preid), "
        "max(preid) FROM preddatos UNION ALL SELECT 3, 'Age by sex', min(preid), max(preid) FROM preddatos");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    Item(MenuItem::PreguntaCruzadaVer)->trigger();
    EXPECT_EQ(State(window), "view 2 page 4 rows 1/0/0 selected 0 menu 001 bar 001");
    EXPECT_EQ(Tags(section), Rows(*window->DBLite(), "SELECT croid FROM croddatos ORDER BY nombre, croid"));
    EXPECT_EQ(section->lbEsquema().Cell(1, 0), "Zone by age");
    section->lbEsquema().SetListIndex(1);
    Item(MenuItem::VistasPreguntas)->trigger();
    Item(MenuItem::PreguntaCruzadaVer)->trigger();
    EXPECT_EQ(State(window), "view 2 page 4 rows 1/0/1 selected 1 menu 001 bar 001");
    // One deleted meanwhile: its row is gone, the first is chosen.
    ASSERT_TRUE(window->DBLite()->Execute("DELETE FROM croddatos WHERE croid = 7"));
    window->CambiarVista(kDiseno);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(State(window), "view 2 page 4 rows 1/0/0 selected 0 menu 001 bar 001");
}

// The keys: up and down show the row they move to and stop at either end; left and right close
// and open a folder without changing what is shown; return shows the selected row again.
TEST_F(AnalysisSectionTest, TheNavigatorsKeysMoveShowAndFold) {
    winPrincipal* window = Open(Survey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    clsListBoxIndice& list = section->lbEsquema();
    const auto shown = [&] {
        return QStringLiteral("%1 %2 %3/%4")
            .arg(section->UltimoIndicePregunta)
            .arg(section->ppChart().currentIndex())
            .arg(list.ListIndex())
            .arg(list.ListCount());
    };
    list.SetListIndex(0);
    EXPECT_EQ(shown(), "0 2 0/5");
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(shown(), "0 2 0/5") << "nothing above the first row";
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(shown(), "1 0 1/5");
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(shown(), "1 0 1/5") << "a question row is no folder";
    list.SetListIndex(0);
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(shown(), "0 2 0/2");
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(shown(), "0 2 0/5");
    list.SetListIndex(4);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(shown(), "4 2 4/5") << "nothing below the last row";
    section->UltimoIndicePregunta = 2;
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(shown(), "4 2 4/5");
}

// A remembered row that is gone (pages deleted meanwhile) chooses the first question again; one
// beyond every row never reads past the list.
TEST_F(AnalysisSectionTest, ARememberedRowThatIsGoneChoosesTheFirstQuestion) {
    winPrincipal* window = Open(Survey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    section->lbEsquema().SetListIndex(4);
    ASSERT_TRUE(window->DBLite()->Execute(
        "DELETE FROM pagddatos WHERE pagid <> (SELECT pagid FROM pagddatos ORDER BY orden LIMIT 1)"));
    window->CambiarVista(kDiseno);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(section->lbEsquema().ListCount(), 4);
    EXPECT_EQ(State(window), "view 0 page 0 rows 1/0/-1 selected 1 menu 100 bar 100");

    // Switching views with a remembered row beyond the list selects none.
    Item(MenuItem::VistasDetalles)->trigger();
    section->UltimoIndicePregunta = 40;
    Item(MenuItem::VistasPreguntas)->trigger();
    EXPECT_EQ(State(window), "view 0 page 2 rows -1/0/-1 selected -1 menu 100 bar 100");
}

TEST_F(AnalysisSectionTest, TheFilterButtonOffersTheSavedFiltersAndChoosesOne) {
    const QString path = Survey();
    ExecuteOn(path, "INSERT INTO filddatos (filid, nombre) VALUES (1, 'Tall'), (2, 'Salt & Pepper')");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    const QString all = IdiomasMenu::kmnuMostrarTodo();
    EXPECT_EQ(FilterRows(window), (QStringList{"+" + all, "-", "Salt && Pepper", "Tall"}));

    DWToolbar* bar = window->dwAnalyzer();
    ASSERT_TRUE(Press(bar, BotonesToolbarAnalisis::kSeleccioneFiltro(), "Salt && Pepper"));
    EXPECT_EQ(section->FiltroActual(), 2);
    EXPECT_EQ(FilterRows(window), (QStringList{all, "-", "+Salt && Pepper", "Tall"}));
    EXPECT_EQ(window->TextoStatusBar(), TextoEstado({}, kAnalisis, 2, "Salt & Pepper"));
    window->VerificarMenusActivos();
    EXPECT_EQ(window->EstadoMenus().filterId, 2);
    EXPECT_TRUE(window->EstadoMenus().storedFilters);

    ASSERT_TRUE(Press(bar, BotonesToolbarAnalisis::kSeleccioneFiltro(), all));
    EXPECT_EQ(section->FiltroActual(), 0);
    EXPECT_EQ(FilterRows(window), (QStringList{"+" + all, "-", "Salt && Pepper", "Tall"}));
    EXPECT_EQ(window->TextoStatusBar(), section->TextoEstado());
}

TEST_F(AnalysisSectionTest, DeleteDatabaseFromTheToolbarEmptiesTheResultsAndTheSectionFollows) {
    winPrincipal* window = Open(Survey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    section->lbEsquema().SetListIndex(2);
    window->VerificarMenusActivos();
    MenuEnablingState state = window->EstadoMenus();
    EXPECT_EQ(state.analysisView, 0);
    // The question's results are on show, to export or print.
    EXPECT_EQ(state.resultsPanel, MenuEnablingState::kPanelPregunta);
    EXPECT_EQ(state.navigatorRows, 5);

    scope.boxes().Answer(MessageBoxOutcome::Action);
    ASSERT_TRUE(Press(window->dwAnalyzer(), BotonesToolbarAnalisis::kBorrarData()));
    EXPECT_EQ(BoxTexts(), QStringList{BotonesToolbarAnalisis::kQuiereBorrarData()});
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM ovusers"), "0");
    EXPECT_EQ(Tags(section), Rows(*window->DBLite(), kOutline));
    EXPECT_EQ(State(window), "view 0 page 0 rows 2/0/-1 selected 2 menu 100 bar 100");

    Item(MenuItem::VistasDetalles)->trigger();
    state = window->EstadoMenus();
    EXPECT_EQ(state.analysisView, 1);
    EXPECT_EQ(state.resultsPanel, MenuEnablingState::kPanelDetalle);
    EXPECT_EQ(state.navigatorRows, 0);
}

TEST_F(AnalysisSectionTest, VisitingEveryViewOfAReadOnlySurveyLeavesItsFileAsItWas) {
    const QString path = MakeReadOnlySurvey("Locked.ovs");
    const auto hash = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    };
    const QByteArray before = hash();
    ASSERT_FALSE(before.isEmpty());
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    // Two empty pages: the first page's preview, its row selected.
    EXPECT_EQ(State(window), "view 0 page 2 rows 0/0/-1 selected 0 menu 100 bar 100");
    for (const MenuItem item :
         {MenuItem::VistasDetalles, MenuItem::PreguntaCruzadaVer, MenuItem::VistasPreguntas}) {
        Item(item)->trigger();
    }
    // Two pages without questions allow no cross-tabulation.
    Item(MenuItem::PreguntaCruzadaVer)->trigger();
    EXPECT_FALSE(Section(window)->pbAgregarCruzadas().isEnabled());
    EXPECT_EQ(Section(window)->pbAgregarCruzadas().text(), ccSeccionAnalyzer::kNoPuedeCrearCruzadas());
    window->close();
    EXPECT_EQ(hash(), before);
}

}  // namespace
