// The filters in a real survey window, offscreen: a filter made in the editor from the Filters
// menu, applied (the counts under it change), edited from Filters > Edit into one filter of its
// name, and deleted in the Delete Filters window back to Show All; Add Filter on the toolbar; and
// the shared Filters menu following the active window of two.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "AnalysisViewFixture.h"
#include "WindowFixture.h"
#include "analysis/FilterDraft.h"
#include "analysis/clsFiltros.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winBorrarFiltros.h"
#include "analysis/widgets/winFiltro.h"
#include "common/menu/IdiomasMenu.h"
#include "common/platform/Exceptions.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolbar.h"
#include "document/DocumentFixtures.h"
#include "document/Resultados.h"

namespace {

using namespace DocumentWindowRules;

// Fixture for tests that open whole survey windows. Its helpers drive the filter editor with mouse
// and key events, and read the outcome back from the shared menu bar and the window's own
// connection.
class AnalysisFiltersTest : public SurveyWindowTest {
  protected:
    // Two choice questions on the first page; four respondents, the odd ones chose the first
    // option of the first question, the even ones the second.
    QString Survey(const QString& name) {
        const QString path = MakeSurvey(name);
        LengthenFirstPage(path, 2);
        // The rows go straight into the file, so a test calls this before Open. The respondent ids
        // 1 to 4 are fixed because the tests filter by them.
        ExecuteOn(path,
                  "INSERT INTO ovusers (susid, ipaddress, answerdate) VALUES (1, '10.0.0.1', '2026-01-01 "
                  "10:00:00'), "
                  "(2, '10.0.0.2', '2026-01-02 10:00:00'), (3, '10.0.0.3', '2026-01-03 10:00:00'), "
                  "(4, '10.0.0.4', '2026-01-04 10:00:00')");
        // The subquery gives min + 1 - susid % 2. With a smallest resid of 10, respondent 1 gets
        // 10 + 1 - 1 = 10 and respondent 2 gets 10 + 1 - 0 = 11. It relies on the first question's
        // two options having consecutive ids; the join drops a respondent whose computed option
        // does not exist.
        ExecuteOn(
            path,
            "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT u.susid, u.susid, r.preid, r.resid "
            "FROM ovusers u JOIN resddatos r ON r.resid = (SELECT min(resid) FROM resddatos) + 1 - u.susid % "
            "2");
        return path;
    }
    static ccSeccionAnalyzer* Section(winPrincipal* window) {
        // The cast is unchecked, so it holds only while the section stored under kAnalisis is a
        // ccSeccionAnalyzer.
        return static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
    }
    // Runs the modal window that the action opens, driving it with drive; the window is
    // cancelled afterwards when drive left it open. False when no such window opened.
    template <class Window>
    bool WithModal(const std::function<void()>& action, const std::function<void(Window&)>& drive) {
        // Taken before the action runs, because the modal window becomes the active one while it
        // is open.
        QWidget* front = QApplication::activeWindow();
        // ActInModal takes the driver first and the action second, the reverse of this helper's
        // own order.
        const bool seen = ActInModal<Window>(drive, action);
        // The survey window is in front again, as when the modal window closes on a desktop.
        if (front != nullptr) {
            // The Filters menu follows the active window, so checks made after the dialog need the
            // survey window active again. The wait is needed because activation arrives as an
            // event, not at once.
            front->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(front));
        }
        return seen;
    }
    // A point in viewport coordinates, level with the middle of the row: 3 pixels inside the right
    // edge to hit the cell's arrow, 8 pixels inside the left edge to hit its body. For a column at
    // 100 that is 80 wide, that gives x = 177 or x = 108. The row has to be in view, since
    // visualItemRect gives an invalid rectangle for an item that is not visible.
    static QPoint CellPoint(FilterConditionGrid* grid, int row, int column, bool arrow) {
        const QRect rect = grid->visualItemRect(grid->RowItem(row));
        const int left = grid->columnViewportPosition(column);
        return {arrow ? left + grid->columnWidth(column) - 3 : left + 8, rect.center().y()};
    }
    // The plus button of the new-entry row.
    static void AddRow(FilterConditionGrid* grid) {
        // The new-entry row is the last one and is counted by ListCount. In an empty filter the
        // count is 1 and the click lands on row 0; the condition then takes row 0 and the
        // new-entry row moves to row 1.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          CellPoint(grid, grid->ListCount() - 1, 0, false));
    }
    // Chooses the entry of the cell's menu as the user does, through the cell's arrow; the
    // entries the menu offered.
    static QStringList Choose(FilterConditionGrid* grid, int row, int column, const QString& text) {
        // Stays empty when the click brings up no menu, which is how a caller can tell that a cell
        // offers nothing.
        QStringList offered;
        // The hook stands in for the user's pick: it receives the filled menu and returns the
        // action to take, or null when no entry has the wanted text. It runs during the click
        // below, so capturing locals by reference is sound for that time.
        grid->choose = [&](QMenu& menu) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                // A separator shows its line alone: no text, no mark beside it.
                EXPECT_TRUE(!action->isSeparator() || (action->text().isEmpty() && !action->isCheckable()))
                    << action->text().toStdString();
                offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
                if (!action->isSeparator() && action->text() == text) {
                    chosen = action;
                }
            }
            return chosen;
        };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, row, column, true));
        // The hook refers to locals of this call, so it must be gone before the function returns;
        // a later click on an arrow would otherwise reach dead references.
        grid->choose = nullptr;
        return offered;
    }
    // Types the value into the cell's editor, as the user does after clicking the cell.
    static void Type(FilterConditionGrid* grid, int row, const QString& text) {
        // Column 3 holds the value. The click makes the grid show its line editor, which is then
        // looked up among the viewport's children.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, row, 3, false));
        QLineEdit* editor = nullptr;
        for (QLineEdit* line : grid->viewport()->findChildren<QLineEdit*>()) {
            // Keeps the last visible editor and passes over hidden ones, so a leftover editor of
            // another cell is not typed into.
            editor = line->isVisible() ? line : editor;
        }
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_NE(editor, nullptr);
        // Selecting first makes the typed text replace the old value, so "1-3" becomes "1-4" and
        // not "1-31-4". Real key events are sent so that the editor's input limits apply, which
        // setText would pass by.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    // The filter entries of the menu bar's Filters menu in menu order, the checked one marked with
    // a star. The texts are as the menu holds them, so an ampersand in a name reads "&&".
    static QStringList FilterEntries() {
        QStringList entries;
        const QList<QAction*> all =
            MenuBarSistema::Instance()->Menu(MenuItem::AnalisisEncuestaFiltros)->actions();
        bool after = false;
        for (QAction* action : all) {
            if (after) {
                entries << (action->isChecked() ? "*" : "") + action->text();
            }
            // Updated after the test above, so Show All itself is left out and collecting starts
            // with the entry behind it. Without a Show All entry the list is empty, just as it is
            // with no filters.
            after = after || action->objectName() == "FiltrosMostrarTodo";
        }
        return entries;
    }
    static QMenu* EditMenu() {
        // Looked up on every call, so the tests read the submenu as it stands after the latest
        // change. Null when the item has no submenu.
        return MenuBarSistema::Instance()->Item(MenuItem::FiltrosEditar)->menu<QMenu*>();
    }
    static int Respondents(winPrincipal* window) {
        // Counts on the window's own connection, so changes not yet saved to the file are seen.
        // Filter 0 stands for Show All.
        return Resultados(window->DBLite()).GetTotalSurveyRespondants(Section(window)->FiltroActual());
    }
};

// One long scenario: every stage starts from the filters and the selection that the stage before
// it left, so stages cannot be reordered or dropped on their own.
TEST_F(AnalysisFiltersTest, AFilterIsMadeAppliedEditedAndDeleted) {
    winPrincipal* window = Open(Survey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ccSeccionAnalyzer* section = Section(window);
    const QString all = IdiomasMenu::kmnuMostrarTodo();
    EXPECT_EQ(Respondents(window), 4);
    EXPECT_TRUE(FilterEntries().isEmpty());
    ASSERT_NE(EditMenu(), nullptr);
    // With no filters stored the submenu is not empty: it holds one disabled placeholder.
    ASSERT_EQ(EditMenu()->actions().size(), 1);
    EXPECT_EQ(EditMenu()->actions().first()->text(), clsFiltros::kVacio());
    EXPECT_FALSE(EditMenu()->actions().first()->isEnabled());
    EXPECT_FALSE(Item(MenuItem::FiltrosBorrar)->isEnabled());

    // Filters > Add...: respondents 1 to 3 who chose the first question's second option.
    const QString firstQuestion =
        Scalar(*window->DBLite(), "SELECT nombre FROM preddatos ORDER BY orden LIMIT 1");
    const QString firstPage =
        Scalar(*window->DBLite(), "SELECT nombre FROM pagddatos ORDER BY orden LIMIT 1");
    // LIMIT 1, 1 skips one row and takes one, which is the second option by id: the one that
    // Survey gave to respondents 2 and 4.
    const QString secondOption =
        Scalar(*window->DBLite(), "SELECT etiqueta FROM resddatos ORDER BY resid LIMIT 1, 1");
    // Filled inside the dialog and compared after it has closed, hence declared out here and
    // captured by reference.
    QStringList types, operators;
    ASSERT_TRUE(WithModal<winFiltro>([this] { Item(MenuItem::FiltrosNuevo)->trigger(); },
                                     [&](winFiltro& editor) {
                                         EXPECT_EQ(editor.IDFiltro, 0);
                                         EXPECT_FALSE(editor.pbEliminarFiltro()->isVisible());
                                         EXPECT_EQ(editor.pbCancelar()->x(), 325);
                                         EXPECT_EQ(editor.pbOk()->x(), 427);
                                         FilterConditionGrid* grid = editor.lbvFiltro();
                                         // The one row of a new filter is the new-entry row.
                                         EXPECT_EQ(grid->ListCount(), 1);
                                         editor.efNombreFiltro()->setText("Early & second");
                                         AddRow(grid);
                                         // Row 0 is now a condition without a type, so the click
                                         // on its operator cell must offer nothing at all.
                                         EXPECT_EQ(Choose(grid, 0, 2, "="), QStringList())
                                             << "no operator before a type";
                                         types = Choose(grid, 0, 1, FilterDraft::kIDUsuario());
                                         operators = Choose(grid, 0, 2, "=");
                                         Type(grid, 0, "1-3");
                                         AddRow(grid);
                                         // Two conditions and the new-entry row. A fatal failure
                                         // in this lambda leaves only the lambda, and WithModal
                                         // then cancels the dialog that is still open.
                                         ASSERT_EQ(grid->ListCount(), 3);
                                         Choose(grid, 1, 1, firstPage + " --> " + firstQuestion);
                                         Choose(grid, 1, 2, "=");
                                         // The value of a question condition is picked from a menu
                                         // of its options, while the respondent condition above
                                         // had its value typed.
                                         Choose(grid, 1, 3, secondOption);
                                         EXPECT_EQ(grid->Cell(1, 3), secondOption);
                                         editor.pbOk()->click();
                                         EXPECT_FALSE(editor.isVisible());
                                     }));
    // Just the first four entries are compared; the rest depend on the pages and questions of the
    // survey. Choose records a separator as "-".
    EXPECT_EQ(types.mid(0, 4), QStringList({FilterDraft::kIDUsuario(), FilterDraft::kFecha(),
                                            FilterDraft::kRegistros(), "-"}));
    EXPECT_EQ(operators, QStringList({"=", "<>"}));
    // BoxTexts hands over the message texts gathered since the previous call, so an empty list
    // here means that saving raised no message.
    EXPECT_EQ(BoxTexts(), QStringList());
    const int first = section->FiltroActual();
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT nombre FROM filddatos"), "Early & second");
    EXPECT_EQ(first, Scalar(*window->DBLite(), "SELECT filid FROM filddatos").toInt());
    // Only respondent 2 is among 1 to 3 and chose the second option.
    EXPECT_EQ(Respondents(window), 1);
    // A filter's matching answers are kept in a table named after its id. DISTINCT reduces them to
    // their respondents.
    EXPECT_EQ(Rows(*window->DBLite(), QStringLiteral("SELECT DISTINCT susid FROM ovanswers_%1").arg(first)),
              QStringList({"2"}));
    EXPECT_TRUE(window->NecesitaGuardar());
    // The status bar shows the name as stored, with a single ampersand; the menu and the button
    // rows double it so that it is not taken for a shortcut mark.
    EXPECT_EQ(window->TextoStatusBar(), TextoSeccion(kAnalisis) + ": Early & second");
    EXPECT_EQ(FilterEntries(), QStringList({"*Early && second"}));
    EXPECT_FALSE(Checked(MenuItem::FiltrosMostrarTodo));
    EXPECT_EQ(FilterRows(window), QStringList({all, "-", "+Early && second"}));
    EXPECT_EQ(window->EstadoMenus().filterId, first);
    EXPECT_TRUE(Item(MenuItem::FiltrosBorrar)->isEnabled());

    // Show All and back through the menus.
    Item(MenuItem::FiltrosMostrarTodo)->trigger();
    EXPECT_EQ(section->FiltroActual(), 0);
    EXPECT_EQ(Respondents(window), 4);
    EXPECT_TRUE(Checked(MenuItem::FiltrosMostrarTodo));
    EXPECT_EQ(FilterEntries(), QStringList({"Early && second"}));
    EXPECT_EQ(window->TextoStatusBar(), TextoSeccion(kAnalisis));
    // The filters stand at the end of the menu, so with one filter stored the last action is that
    // filter.
    MenuBarSistema::Instance()->Menu(MenuItem::AnalisisEncuestaFiltros)->actions().last()->trigger();
    EXPECT_EQ(section->FiltroActual(), first);
    EXPECT_EQ(FilterEntries(), QStringList({"*Early && second"}));

    // Filters > Edit: the stored rows, the value widened to 1-4; still one filter of that name.
    ASSERT_EQ(EditMenu()->actions().size(), 1);
    EXPECT_EQ(EditMenu()->actions().first()->text(), "Early && second...");
    ASSERT_TRUE(WithModal<winFiltro>([] { EditMenu()->actions().first()->trigger(); },
                                     [&](winFiltro& editor) {
                                         EXPECT_EQ(editor.IDFiltro, first);
                                         EXPECT_TRUE(editor.pbEliminarFiltro()->isVisible());
                                         EXPECT_EQ(editor.efNombreFiltro()->text(), "Early & second");
                                         FilterConditionGrid* grid = editor.lbvFiltro();
                                         // The two stored conditions are read back, with the
                                         // new-entry row after them.
                                         ASSERT_EQ(grid->ListCount(), 3);
                                         EXPECT_EQ(grid->Cell(0, 1), FilterDraft::kIDUsuario());
                                         EXPECT_EQ(grid->Cell(0, 3), "1-3");
                                         EXPECT_EQ(grid->Cell(1, 1), firstPage + " --> " + firstQuestion);
                                         EXPECT_EQ(grid->Cell(1, 3), secondOption);
                                         Type(grid, 0, "1-4");
                                         editor.pbOk()->click();
                                     }));
    const int edited = section->FiltroActual();
    // Saving an edited filter gives it a new, higher id. An id held from before the edit is stale,
    // which is why the current id is read again here.
    EXPECT_GT(edited, first);
    // Id and name are joined into one string per row, so a single expected entry proves both that
    // the old row is gone and that the new one carries the name.
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT filid || ' ' || nombre FROM filddatos"),
              QStringList({QString::number(edited) + " Early & second"}));
    // The range 1-4 lets everyone through, and the second option then leaves respondents 2 and 4.
    EXPECT_EQ(Respondents(window), 2);
    EXPECT_EQ(FilterEntries(), QStringList({"*Early && second"}));

    // A second filter, refused first for its name, then saved under another.
    ASSERT_TRUE(
        WithModal<winFiltro>([this] { Item(MenuItem::FiltrosNuevo)->trigger(); },
                             [&](winFiltro& editor) {
                                 FilterConditionGrid* grid = editor.lbvFiltro();
                                 // Differs from the stored name in case alone, and must still be
                                 // refused as a duplicate.
                                 editor.efNombreFiltro()->setText("EARLY & SECOND");
                                 AddRow(grid);
                                 Choose(grid, 0, 1, FilterDraft::kRegistros());
                                 EXPECT_EQ(Choose(grid, 0, 2, ">"), QStringList({"=", ">", "<", ">=", "<="}));
                                 Type(grid, 0, "1");
                                 editor.pbOk()->click();
                                 // A refusal keeps the editor open with its conditions, so
                                 // changing the name and pressing OK again is enough to save.
                                 EXPECT_TRUE(editor.isVisible());
                                 editor.efNombreFiltro()->setText("Later");
                                 editor.pbOk()->click();
                             }));
    EXPECT_EQ(BoxTexts(), QStringList({FilterDraft::kErrorNombreFiltroExistente()}));
    EXPECT_EQ(section->MyclsFiltros().FiltroNombre(), "Later");
    // The condition "> 1" leaves three of the four respondents.
    EXPECT_EQ(Respondents(window), 3);
    EXPECT_EQ(FilterEntries(), QStringList({"Early && second", "*Later"}));

    // Delete Filters: the current one among those ticked; back to Show All.
    ASSERT_TRUE(WithModal<winBorrarFiltros>([this] { Item(MenuItem::FiltrosBorrar)->trigger(); },
                                            [&](winBorrarFiltros& dialog) {
                                                QListWidget* list = dialog.lbFiltros();
                                                ASSERT_EQ(list->count(), 2);
                                                EXPECT_EQ(list->item(0)->text(), "Early & second");
                                                EXPECT_FALSE(dialog.pbBorrar()->isEnabled());
                                                // Item 1 is "Later", the filter in use, so this also
                                                // covers deleting the filter that the section is
                                                // showing.
                                                list->item(1)->setCheckState(Qt::Checked);
                                                EXPECT_TRUE(dialog.pbBorrar()->isEnabled());
                                                dialog.pbBorrar()->click();
                                                // Deleting does not close the window: the list
                                                // shrinks, and with nothing ticked the button is
                                                // disabled again.
                                                EXPECT_TRUE(dialog.isVisible());
                                                ASSERT_EQ(list->count(), 1);
                                                EXPECT_FALSE(dialog.pbBorrar()->isEnabled());
                                            }));
    EXPECT_EQ(section->FiltroActual(), 0);
    EXPECT_EQ(Respondents(window), 4);
    EXPECT_TRUE(Checked(MenuItem::FiltrosMostrarTodo));
    EXPECT_EQ(FilterEntries(), QStringList({"Early && second"}));
    EXPECT_EQ(FilterRows(window), QStringList({"+" + all, "-", "Early && second"}));
    EXPECT_EQ(window->TextoStatusBar(), TextoSeccion(kAnalisis));
    // An underscore matches any single character in LIKE, so it is escaped to match itself. One
    // such table remains, for the edited "Early & second"; those of its earlier id and of "Later"
    // went with their filters.
    EXPECT_EQ(Scalar(*window->DBLite(),
                     "SELECT count(*) FROM sqlite_master WHERE name LIKE 'ovanswers\\_%' ESCAPE '\\'"),
              "1");

    // The editor's Delete on the last one: Show All, and Filters > Edit holds its placeholder.
    scope.boxes().Answer(MessageBoxOutcome::Action);
    // The answer to the confirmation is set beforehand, because the question comes up inside the
    // click on Delete, while the test is waiting for it to return.
    ASSERT_TRUE(WithModal<winFiltro>([] { EditMenu()->actions().first()->trigger(); },
                                     [&](winFiltro& editor) {
                                         editor.pbEliminarFiltro()->click();
                                         EXPECT_FALSE(editor.isVisible());
                                     }));
    // Exactly one text since the last reading: the editor's question. It also shows that the
    // Delete Filters window above raised no message.
    EXPECT_EQ(BoxTexts(), QStringList({FilterDraft::kBorrarFiltro()}));
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM filddatos"), "0");
    EXPECT_TRUE(FilterEntries().isEmpty());
    ASSERT_EQ(EditMenu()->actions().size(), 1);
    EXPECT_EQ(EditMenu()->actions().first()->text(), clsFiltros::kVacio());
}

TEST_F(AnalysisFiltersTest, AddFilterOnTheToolbarOpensTheEditorForANewFilter) {
    winPrincipal* window = Open(Survey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    bool opened = false;
    EXPECT_TRUE(WithModal<winFiltro>(
        [&] { ASSERT_TRUE(Press(window->dwAnalyzer(), BotonesToolbarAnalisis::kNuevoFiltro())); },
        [&](winFiltro& editor) {
            FilterConditionGrid* grid = editor.lbvFiltro();
            // Kept in an outer flag and checked after the dialog closes, which also proves that
            // this lambda ran.
            opened = editor.IDFiltro == 0 && grid->ListCount() == 1;
            // A date takes digits and hyphens, ten characters at most.
            AddRow(grid);
            Choose(grid, 0, 1, FilterDraft::kFecha());
            Choose(grid, 0, 2, "=");
            // Key by key: the "a" is refused, "2026-03-01" fills the ten places, and "x99" adds
            // nothing.
            Type(grid, 0, "2026-0a3-01x99");
            EXPECT_EQ(grid->CellText(0, 3), "2026-03-01");
            editor.pbCancelar()->click();
        }));
    EXPECT_TRUE(opened);
    // Cancel discards the condition entered above: no filter is stored and the document does not
    // count as changed.
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM filddatos"), "0");
    EXPECT_FALSE(window->NecesitaGuardar());
}

// The Select Filter button offers every filter as its name reads, whatever characters the name
// holds, and choosing one makes that filter current, as its entry of Analysis > Filters does.
TEST_F(AnalysisFiltersTest, TheFilterButtonFindsEveryFilterWhateverItsNameHolds) {
    const QString path = Survey("Names.ovs");
    // The names hold characters that a row written as one marked-up string could confuse: a
    // semicolon, a colon, a lone hyphen, a leading plus, and one name that begins another. The ids
    // do not follow the name order, so choosing by position would give the wrong filter.
    ExecuteOn(path,
              "INSERT INTO filddatos (filid, nombre) VALUES (1, 'North; South'), (2, '-'), (3, '+Top'), "
              "(4, 'Q1: yes'), (5, 'North')");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    const QString all = IdiomasMenu::kmnuMostrarTodo();
    auto* button = qobject_cast<DWToolBarButtonWithMenu*>(
        window->dwAnalyzer()->ItemOfEntry(BotonesToolbarAnalisis::kEntradaSeleccioneFiltro));
    ASSERT_NE(button, nullptr);
    // Each row as it shows (separators apart), and the rows that show checked.
    const auto rows = [button] {
        QStringList texts;
        QStringList checked;
        for (const SupportMenuRow& row : button->Rows()) {
            // Separators get a text of their own here, since "-" is the name of one of the
            // filters.
            texts << (row.separator ? QStringLiteral("(separator)") : row.text);
            if (row.checked) {
                checked << row.text;
            }
        }
        return std::pair{texts, checked};
    };
    // Show All and a separator come first, then the filters by name, which puts ids 3, 2, 5, 1, 4
    // in that order.
    const QStringList shown = {all, "(separator)", "+Top", "-", "North", "North; South", "Q1: yes"};
    EXPECT_EQ(rows(), std::pair(shown, QStringList{all}));
    const struct {
        const char* name;
        int filid;
    } cases[] = {{"Q1: yes", 4}, {"North", 5}, {"North; South", 1}, {"-", 2}, {"+Top", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Press(window->dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), c.name));
        EXPECT_EQ(Section(window)->FiltroActual(), c.filid);
        // The whole list is compared after each choice: the rows keep their texts and order, and
        // the check mark is on the chosen filter alone.
        EXPECT_EQ(rows(), std::pair(shown, QStringList{c.name}));
        EXPECT_TRUE(FilterEntries().contains(QStringLiteral("*") + c.name));
        EXPECT_EQ(window->TextoStatusBar(), QStringLiteral("Analysis: ") + c.name);
    }
    ASSERT_TRUE(Press(window->dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), all));
    EXPECT_EQ(Section(window)->FiltroActual(), 0);
    EXPECT_EQ(rows(), std::pair(shown, QStringList{all}));
}

// A survey opened read-only chooses among its filters but stores and deletes none.
TEST_F(AnalysisFiltersTest, AReadOnlySurveyChoosesFiltersButChangesNone) {
    const QString path = Survey("Locked.ovs");
    ExecuteOn(path, "INSERT INTO filddatos (filid, nombre) VALUES (1, 'Alpha')");
    // The filter is written before this, while the file still accepts changes; afterwards the
    // window can open it for reading only.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    // Discards any messages from opening the survey, so that the counts below cover just the
    // refused commands.
    BoxTexts();
    // False means that no editor opened; the single message counted next is what the user gets in
    // its place.
    EXPECT_FALSE(
        WithModal<winFiltro>([this] { Item(MenuItem::FiltrosNuevo)->trigger(); }, [](winFiltro&) {}));
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_FALSE(WithModal<winBorrarFiltros>([this] { Item(MenuItem::FiltrosBorrar)->trigger(); },
                                             [](winBorrarFiltros&) {}));
    EXPECT_EQ(BoxTexts().size(), 1);
    ASSERT_TRUE(Press(window->dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Alpha"));
    EXPECT_EQ(Section(window)->FiltroActual(), 1);
    EXPECT_EQ(FilterEntries(), QStringList({"*Alpha"}));
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM filddatos"), "1");
}

// Both surveys use the ids 1 and 2 for different filters, so a menu entry applied to the wrong
// window would show up as a wrong name or a wrong current id.
TEST_F(AnalysisFiltersTest, TheFiltersMenuFollowsTheActiveWindow) {
    const QString first = Survey("First.ovs");
    ExecuteOn(first, "INSERT INTO filddatos (filid, nombre) VALUES (1, 'Alpha'), (2, 'Beta')");
    const QString second = Survey("Second.ovs");
    ExecuteOn(second,
              "INSERT INTO filddatos (filid, nombre) VALUES (1, 'Gamma'), (2, 'Delta'), (3, 'Omega')");
    winPrincipal* one = Open(first);
    ASSERT_NE(one, nullptr);
    one->CambiarVista(kAnalisis);
    ASSERT_TRUE(Press(one->dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Beta"));
    winPrincipal* two = Open(second);
    ASSERT_NE(two, nullptr);
    two->CambiarVista(kAnalisis);
    ASSERT_TRUE(Press(two->dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Delta"));
    EXPECT_EQ(FilterEntries(), QStringList({"*Delta", "Gamma", "Omega"}));

    // The second round shows that switching away and back has not disturbed either window's
    // entries or its current filter.
    for (int round = 0; round < 2; ++round) {
        one->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(one));
        EXPECT_EQ(FilterEntries(), QStringList({"Alpha", "*Beta"}));
        EXPECT_EQ(EditMenu()->actions().size(), 2);
        two->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(two));
        EXPECT_EQ(FilterEntries(), QStringList({"*Delta", "Gamma", "Omega"}));
    }
    // An entry chosen now is the active window's.
    MenuBarSistema::Instance()->Menu(MenuItem::AnalisisEncuestaFiltros)->actions().last()->trigger();
    // The last entry is "Omega", id 3, in the second window; the first window must keep its own
    // choice, "Beta", id 2.
    EXPECT_EQ(Section(two)->FiltroActual(), 3);
    EXPECT_EQ(Section(one)->FiltroActual(), 2);
    Item(MenuItem::FiltrosMostrarTodo)->trigger();
    EXPECT_EQ(Section(two)->FiltroActual(), 0);
    EXPECT_EQ(Section(one)->FiltroActual(), 2);
    EXPECT_TRUE(Checked(MenuItem::FiltrosMostrarTodo));
}

}  // namespace

// Show All that cannot read the filters passes the failure on to the program's report, saying how
// far it came: nothing read yet.
TEST_F(AnalysisFiltersTest, AFailingShowAllSaysHowFarItCame) {
    winPrincipal* window = Open(Survey("Damaged.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    // Dropped through the window's own connection once the section is already showing, so that the
    // next reading of the filters is what fails.
    ASSERT_TRUE(window->DBLite()->Execute(QStringLiteral("DROP TABLE filddatos")));
    QString message;
    try {
        Section(window)->MenuMostrarTodos();
    } catch (const RuntimeException& failure) {
        // If nothing is thrown the message stays empty and the comparison below fails.
        message = failure.Message();
    }
    // The parts are joined by hyphens, so "0-0--1" reads as 0, 0 and -1.
    EXPECT_EQ(message, "OTR::0-0--1");
}

TEST(ShowAllDiagnostic, TheKindThePositionsAndTheNamesRead) {
    // The expected texts hold the kind of exception, the two positions passed in, a third number
    // and then the names. The third number is 1 for two filters and -1 for none, the last index of
    // the lists. The ids 4 and 9 do not appear in the text.
    const struct {
        const char* name;
        std::function<QString()> text;
        const char* expected;
    } cases[] = {
        {"nothing read",
         [] { return clsFiltros::DiagnosticoMostrarTodos(DBStructureException("no table"), 0, 0, {}, {}); },
         "OTR::0-0--1"},
        {"two filters read",
         [] {
             return clsFiltros::DiagnosticoMostrarTodos(OutOfBoundsException("past the end"), 1, 1, {4, 9},
                                                        {"Alpha", "Beta"});
         },
         "OOBE::1-1-1-Alpha-Beta"},
        {"a missing object",
         [] { return clsFiltros::DiagnosticoMostrarTodos(NilObjectException("none"), 0, -1, {}, {}); },
         "NOE::0--1--1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text(), c.expected) << c.name;
    }
}
