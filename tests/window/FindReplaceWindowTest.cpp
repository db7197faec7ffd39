// The Find and Replace window in a real survey window, offscreen: reached from the Edit menu, its
// buttons and list, Replace with its report and its refusals (a locked survey, a read-only file),
// and a double click on a hit of each kind opening the editor or window that holds it, at its field.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "WindowFixture.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winCruzar.h"
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winFiltro.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "common/sql/Database.h"
#include "common/sql/RecordSet.h"
#include "controls/widgets/SortableListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winParametrosBaseDatosDiseno.h"
#include "design/widgets/winWizardPagina.h"
#include "design/widgets/winWizardTexto.h"
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinURLinvitacionPHP.h"
#include "support/ModalWatch.h"
#include "window/widgets/winSearch.h"

// Readable failure output for lists of texts.
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

using namespace DocumentWindowRules;

// Hex digest of the file's whole content, taken before and after a session so that a change of a
// single byte shows. A file that cannot be opened is recorded as a failure and the function still
// returns, because gtest's fatal ASSERT cannot be used in a function that returns a value.
QByteArray Sha256(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// What a dialog shows focused: the control's name and the text selected in it.
QString FocusedSelection(QWidget& dialog) {
    // Asks the dialog for its own focus widget rather than the application, so the answer does not
    // depend on the dialog being the active window, which is uncertain offscreen.
    QWidget* focused = dialog.focusWidget();
    if (focused == nullptr) {
        return QStringLiteral("(none)");
    }
    // Stays empty for a focused control that is neither a line edit nor a text edit, which gives
    // "name|". The selection keeps the case of the text in the field: a search for "fox" that
    // lands on "Which FOX is yours?" gives "FOX".
    QString selected;
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        selected = line->selectedText();
    } else if (auto* area = qobject_cast<QTextEdit*>(focused)) {
        selected = area->textCursor().selectedText();
    }
    return focused->objectName() + QLatin1Char('|') + selected;
}

// Adds a seeded survey and helpers that drive winSearch with key and mouse events, so that the
// window's own handlers run as they do for a user. Row numbers from RowOf hold until the next Find
// or Replace, since both refill the list.
class FindReplaceWindowTest : public SurveyWindowTest {
  protected:
    // A survey with "fox" in texts of many kinds.
    QString FoxSurvey(const QString& name) {
        // The seeding goes through a Database local to this function, so that object is gone
        // before a test opens the returned path in a window.
        const QString path = MakeSurvey(name);
        Database db;
        EXPECT_TRUE(db.Connect(path, Database::OpenMode::Create));
        // Thirteen values hold "fox" in varying case, and the tests count on that number. The ids
        // are fixed because tests name them: page 1, question 7, respondent 17, filter 1 and
        // cross-tabulation 1. Rows that others refer to go in first, and the DELETEs clear the
        // connection rows before new ones take their place, so that no second value exists for the
        // same key. A new row containing "fox" changes the expected list and the counts 13 and 11.
        for (const char* sql : {
                 "UPDATE pagddatos SET titulo = 'A fox page', nombre = 'Foxes' WHERE pagid = 1",
                 "INSERT INTO preddatos (preid, pagid, nombre, pregunta, mensajevalidacion, estilo, tipid, "
                 "atributo, "
                 "obligatorio, orden) VALUES (7, 1, 'Q1', 'Which FOX is yours?', 'Tell us the fox', 'B=6;3', "
                 "1, "
                 "'1,40', 1, 1)",
                 "INSERT INTO filddatos (filid, nombre) VALUES (1, 'Fox fans')",
                 "INSERT INTO croddatos (croid, nombre, pre1, pre2) VALUES (1, 'Fox by age', 7, 7)",
                 "UPDATE invdparametros SET valor = 'Fox news' WHERE descripcion = 'emailsubject'",
                 "UPDATE invdparametros SET valor = 'http://fox.example.org/i.php' WHERE descripcion = 'url'",
                 "DELETE FROM bdddhttp",
                 "INSERT INTO bdddhttp (url, username, password, endid) VALUES ('http://example.org/s.php', "
                 "'foxadmin', 'secret', 1)",
                 "INSERT INTO ovusers (susid, ipaddress, answerdate) VALUES (17, '10.0.0.17', '2026-03-04 "
                 "08:40:31')",
                 "INSERT INTO usuddescartados (susid, nota) VALUES (17, 'Sent by a fox')",
                 "UPDATE encdatributo SET valor = 'The fox already answered' WHERE descripcion = "
                 "'filtroerrorcontestoinvitacion'",
                 "DELETE FROM bdddconexionoriginal WHERE atributo IN ('mysql323pass', 'mysql323host', "
                 "'databasetype')",
                 "INSERT INTO bdddconexionoriginal (atributo, valor) VALUES ('mysql323pass', 'foxpass'), "
                 "('mysql323host', 'fox.example.org'), ('databasetype', '1')",
             }) {
            // A failing statement is reported with its SQL and the database's message, and the
            // loop goes on, so one run shows every statement that failed.
            EXPECT_TRUE(db.Execute(QString::fromLatin1(sql)))
                << sql << ": " << db.ErrorMessage().toStdString();
        }
        return path;
    }
    // First column of the first row as text. A query that fails and one that finds no row both
    // give "(none)", so the comparison in the test fails with readable text instead of a null
    // being dereferenced.
    QString One(winPrincipal* window, const QString& sql) {
        auto rows = window->DBLite()->Select(sql);
        return rows && !rows->EndOfFile() ? rows->Column(0).StringValue() : QStringLiteral("(none)");
    }
    // Types the text into the search field and presses Return.
    static void Find(winSearch& search, const QString& text) {
        // Selecting the old content first makes the typed text replace it, so Find can be called
        // repeatedly on one window. A shortcut through setPlainText would skip the key handling
        // that Return depends on.
        search.efSearch()->setFocus();
        search.efSearch()->selectAll();
        QTest::keyClicks(search.efSearch(), text);
        QTest::keyClick(search.efSearch(), Qt::Key_Return);
    }
    // Looks a hit up by its location text, because the tests do not rely on the order of the list.
    // The first match wins; without one a failure is recorded and -1 returned, which is no usable
    // row.
    static int RowOf(winSearch& search, const QString& location) {
        for (int row = 0; row < search.Hits().size(); ++row) {
            if (search.ResultType(row) == location) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << location.toStdString();
        return -1;
    }
    static void Click(winSearch& search, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The item's rectangle is in viewport coordinates and Qt's item views take mouse events on
        // the viewport, so the event is sent there and not to the list itself.
        SortableListbox* list = search.lbResults();
        const QRect rect = list->visualItemRect(list->RowItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    static void DoubleClick(winSearch& search, int row) {
        SortableListbox* list = search.lbResults();
        // The place is worked out once, before the first click can change anything. The plain
        // click comes first because a Qt item view accepts a double click only on the item that
        // was pressed before it.
        const QPoint place = list->visualItemRect(list->RowItem(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place);
    }
};

TEST_F(FindReplaceWindowTest, EditMenuOpensAnEmptyWindowThatFindsAndMarksHits) {
    winPrincipal* window = Open(FoxSurvey("menu"));
    ASSERT_NE(window, nullptr);
    QStringList seen;
    {
        // The watch is set up before the menu item is triggered, and its callback ends with
        // reject() so that the window does not stay open. The callback gathers what it sees as
        // strings, to be compared in one go afterwards.
        ModalWatch<winSearch> watch([&seen](winSearch& search) {
            seen << search.windowTitle() << search.efSearch()->toPlainText()
                 << search.efReplace()->toPlainText() << QString::number(search.lbResults()->ListCount())
                 << QString::number(search.pbSearch()->isEnabled())
                 << QString::number(search.pbReplace()->isEnabled());
            // One letter enables the Search button and deleting it disables the button again;
            // these are the closing "1" and "0" of the expected list.
            QTest::keyClicks(search.efSearch(), QStringLiteral("f"));
            seen << QString::number(search.pbSearch()->isEnabled());
            QTest::keyClick(search.efSearch(), Qt::Key_Backspace);
            seen << QString::number(search.pbSearch()->isEnabled());
            search.reject();
        });
        app->MenuBar().Item(MenuItem::EditarFind)->trigger();
    }
    EXPECT_EQ(seen, (QStringList{"Find and Replace", "", "", "0", "0", "0", "1", "0"}));

    winSearch search(*window);
    search.show();
    Find(search, QStringLiteral("fox"));
    EXPECT_EQ(search.efSearch()->textCursor().selectedText(), "fox");  // Return is not typed
    EXPECT_EQ(search.FindText(), "fox");
    QStringList locations;
    // Checks that the first column shows the same location text that ResultType reports, which the
    // tests use to find rows.
    for (int row = 0; row < search.lbResults()->ListCount(); ++row) {
        locations << search.ResultType(row);
        EXPECT_EQ(search.lbResults()->RowItem(row)->text(0), search.ResultType(row));
    }
    // Sorted so that the comparison holds whatever order the hits are listed in.
    locations.sort();
    EXPECT_EQ(locations,
              (QStringList{"Cross-Tabulation Questions - Name - Fox by age",
                           "Database Settings (Analysis) - Username", "Database Settings (Design) - Hostname",
                           "Database Settings (Design) - Password", "Discard Users - 17",
                           "E-mail Set Up - Subject", "Filters - Fox fans", "Page - Foxes - Name",
                           "Page - Foxes - Title", "Question - Q1 - Message", "Question - Q1 - Question",
                           "Survey File URL - URL", "Survey Settings - Invitations - Survey already taken"}));
    EXPECT_FALSE(search.pbReplace()->isEnabled());
    // Only a click in the list offers Replace; a new Find withdraws it.
    Click(search, 0);
    EXPECT_TRUE(search.pbReplace()->isEnabled());
    // Changing the field does not search: FindText keeps the text of the last Find, "fox", until
    // the button is clicked. "zebra" then matches nothing and leaves an empty list.
    search.efSearch()->setPlainText(QStringLiteral("zebra"));
    EXPECT_EQ(search.FindText(), "fox");
    search.pbSearch()->click();
    EXPECT_FALSE(search.pbReplace()->isEnabled());
    EXPECT_EQ(search.lbResults()->ListCount(), 0);
    // Each occurrence is marked on yellow; a password is listed by its mask only, unmarked.
    Find(search, QStringLiteral("fox"));
    // The grabbed picture may have more pixels than the viewport has units, on a screen with a
    // device pixel ratio above 1, so yellowIn scales its coordinates. With a picture 800 wide for
    // a viewport 400 wide, x = 10 reads pixel 10 * 800 / 400 = 20.
    const QImage picture = search.lbResults()->viewport()->grab().toImage();
    const auto yellowIn = [&](const QString& location) {
        const QRect rect =
            search.lbResults()->visualItemRect(search.lbResults()->RowItem(RowOf(search, location)));
        // Counts pixels that are exactly (255, 255, 0); pixels blended at the edge of a letter do
        // not count.
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                count +=
                    QColor(picture.pixel(x * picture.width() / search.lbResults()->viewport()->width(),
                                         y * picture.height() / search.lbResults()->viewport()->height())) ==
                    QColor(255, 255, 0);
            }
        }
        return count;
    };
    // More than zero is all that can be asked, since the number of yellow pixels varies with the
    // font.
    EXPECT_GT(yellowIn("Page - Foxes - Title"), 0);
    EXPECT_EQ(yellowIn("Database Settings (Design) - Password"), 0);
}

TEST_F(FindReplaceWindowTest, ReplaceWritesTheSelectedHitsAndReportsRefusals) {
    winPrincipal* window = Open(FoxSurvey("replace"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    // Reading the box texts also empties them, so a call whose result is dropped clears earlier
    // messages and the next comparison sees just what Replace says.
    BoxTexts();
    winSearch search(*window);
    search.show();
    Find(search, QStringLiteral("fox"));
    // The three rows are looked up before anything is clicked, and stay right because the list is
    // not refilled until Replace runs.
    const int title = RowOf(search, "Page - Foxes - Title");
    const int subject = RowOf(search, "E-mail Set Up - Subject");
    const int name = RowOf(search, "Page - Foxes - Name");
    // A plain click selects this row alone; the Control clicks that follow add to it, giving three
    // selected hits.
    Click(search, title);
    Click(search, subject, Qt::ControlModifier);
    Click(search, name, Qt::ControlModifier);
    search.efReplace()->setPlainText(QStringLiteral("Dog"));
    // The page's name would become "Doges"; no other page has it. Make one.
    window->DBLite()->Execute(QStringLiteral("UPDATE pagddatos SET nombre = 'doges' WHERE pagid = 2"));
    // The clash is found although the case differs: "Foxes" would become "Doges" while page 2
    // holds "doges". The refusal of this one hit does not undo the other two, hence two successes
    // and one error in the same message.
    search.pbReplace()->click();
    EXPECT_EQ(One(window, "SELECT titulo FROM pagddatos WHERE pagid = 1"), "A Dog page");
    EXPECT_EQ(One(window, "SELECT valor FROM invdparametros WHERE descripcion = 'emailsubject'"), "Dog news");
    EXPECT_EQ(One(window, "SELECT nombre FROM pagddatos WHERE pagid = 1"), "Foxes");
    EXPECT_EQ(BoxTexts(),
              QStringList{"\nThere were 2 success replacements.\n\nThere were some errors during the "
                          "replacement:\n.-Page - Foxes - Name - Error: Page name already exists."});
    EXPECT_TRUE(window->NecesitaGuardar());
    // The list is the result of a new Find.
    EXPECT_EQ(search.Hits().size(), 11);
    // The eleven hits are the thirteen less the title and the subject, which now read "Dog"; the
    // refused page name still contains "Fox" and stays listed. The refilled list has not been
    // clicked, so Replace is off again.
    EXPECT_FALSE(search.pbReplace()->isEnabled());

    // In the Design section the question current before the Replace is selected again after the
    // outline is rebuilt.
    window->CambiarVista(kDiseno);
    // The cast relies on kDiseno being the section that is a ccDiseno; the constant and the type
    // have to be changed together.
    clsListBoxIndice& outline = static_cast<ccDiseno*>(window->Seccion(kDiseno))->lbEsquema();
    outline.SetListIndex(outline.RowOfTag("7-1"));
    Find(search, QStringLiteral("fox"));
    Click(search, RowOf(search, "Question - Q1 - Message"));
    // The replacement field still holds "Dog" from the first Replace, so "Tell us the fox" becomes
    // "Tell us the Dog".
    search.pbReplace()->click();
    EXPECT_EQ(BoxTexts(), QStringList{"There was 1 success replacement."});
    // Compared by tag and not by row number, because a rebuilt outline may place the question on
    // another row.
    EXPECT_EQ(outline.Tag(outline.ListIndex()), "7-1");
    EXPECT_EQ(One(window, "SELECT mensajevalidacion FROM preddatos WHERE preid = 7"), "Tell us the Dog");

    // Nothing selected (a click that deselects the only row still offers Replace): nothing
    // replaced, said with the note icon.
    Click(search, 0);
    Click(search, 0, Qt::ControlModifier);
    EXPECT_TRUE(search.lbResults()->selectedItems().isEmpty());
    search.pbReplace()->click();
    EXPECT_EQ(BoxTexts(), QStringList{"There were no replacements."});

    // In the Analysis section a Replace leaves no filter current.
    window->CambiarVista(kAnalisis);
    auto* analysis = static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
    analysis->SeleccionarFiltroMenu(1);
    // Without a current filter at this point, the 0 expected after the Replace would prove
    // nothing, so the test stops here if the selection did not take.
    ASSERT_EQ(analysis->FiltroActual(), 1);
    BoxTexts();
    // The longer text matches the filter's name alone, which makes row 0 the right row to click.
    Find(search, QStringLiteral("fox fans"));
    Click(search, 0);
    search.efReplace()->setPlainText(QStringLiteral("Dog fans"));
    search.pbReplace()->click();
    EXPECT_EQ(BoxTexts(), QStringList{"There was 1 success replacement."});
    EXPECT_EQ(analysis->FiltroActual(), 0);
    EXPECT_EQ(One(window, "SELECT nombre FROM filddatos"), "Dog fans");
    // So does a Replace that leaves the filter itself alone.
    analysis->SeleccionarFiltroMenu(1);
    // The first Replace cleared the filter, so it is made current a second time before the next
    // check.
    ASSERT_EQ(analysis->FiltroActual(), 1);
    // "dog page" finds the title "A Dog page" that the first Replace wrote, and no filter contains
    // it. The filter's name is therefore untouched, yet the current filter still goes back to 0.
    Find(search, QStringLiteral("dog page"));
    Click(search, 0);
    search.efReplace()->setPlainText(QStringLiteral("cat page"));
    search.pbReplace()->click();
    EXPECT_EQ(BoxTexts(), QStringList{"There was 1 success replacement."});
    EXPECT_EQ(analysis->FiltroActual(), 0);
    EXPECT_EQ(One(window, "SELECT nombre FROM filddatos"), "Dog fans");
}

// Opened from the Edit menu, the window tells each Replace while it stays open: the outline shows
// the new name, the title its mark and Save is offered before the window closes.
TEST_F(FindReplaceWindowTest, EachReplaceShowsInTheSurveyWindowWhileTheWindowIsOpen) {
    winPrincipal* window = Open(FoxSurvey("open"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kDiseno);
    clsListBoxIndice& outline = static_cast<ccDiseno*>(window->Seccion(kDiseno))->lbEsquema();
    // Looks the row up on each call, since a Replace rebuilds the outline and a stored row number
    // could point elsewhere.
    const auto pageShown = [&] { return outline.Cell(outline.RowOfTag("1"), 0); };
    const auto saveOffered = [&] { return window->ItemActivo(MenuItem::ArchivoGuardar); };
    // The survey has to start unchanged, or the later change of the title mark and of Save could
    // not be put down to the Replace.
    ASSERT_FALSE(window->NecesitaGuardar());
    const QString before = pageShown();
    ASSERT_TRUE(before.startsWith("Foxes")) << before.toStdString();
    QStringList seen;
    {
        // The state is read inside the callback, before and after the Replace and ahead of
        // reject(), so the values show the survey window as it is while the search window is still
        // open.
        ModalWatch<winSearch> watch([&](winSearch& search) {
            seen << QString::number(window->windowTitle().endsWith(" *")) << QString::number(saveOffered());
            Find(search, QStringLiteral("foxes"));
            Click(search, RowOf(search, "Page - Foxes - Name"));
            search.efReplace()->setPlainText(QStringLiteral("Night"));
            search.pbReplace()->click();
            seen << pageShown() << QString::number(window->windowTitle().endsWith(" *"))
                 << QString::number(saveOffered());
            search.reject();
        });
        app->MenuBar().Item(MenuItem::EditarFind)->trigger();
    }
    // The expected cell is the old text with "Foxes" exchanged for "Night". The cell may hold more
    // than the name, and this way the rest of it has to stay as it was.
    EXPECT_EQ(seen, (QStringList{"0", "0", QString(before).replace("Foxes", "Night"), "1", "1"}));
    EXPECT_EQ(BoxTexts(), QStringList{"There was 1 success replacement."});
    EXPECT_TRUE(window->NecesitaGuardar());
}

TEST_F(FindReplaceWindowTest, ReplaceIsRefusedOnALockedSurveyAndAReadOnlyFile) {
    winPrincipal* window = Open(FoxSurvey("locked"));
    ASSERT_NE(window, nullptr);
    // The lock is set after the survey is open, so searching still works and it is the Replace
    // that meets it.
    window->SetBaseDatosLocked(true);
    {
        winSearch search(*window);
        search.show();
        Find(search, QStringLiteral("fox"));
        // The click comes before selectAll because selecting by code does not enable Replace; a
        // click in the list does.
        Click(search, 0);
        search.lbResults()->selectAll();
        search.efReplace()->setPlainText(QStringLiteral("Dog"));
        BoxTexts();
        search.pbReplace()->click();
        // One message answers for the whole selection of thirteen hits, not one for each hit.
        EXPECT_EQ(BoxTexts().size(), 1);
        EXPECT_EQ(One(window, "SELECT titulo FROM pagddatos WHERE pagid = 1"), "A fox page");
        // Nothing was written, so the hits remain as they were found.
        EXPECT_EQ(search.Hits().size(), 13);
    }

    const QString path = FoxSurvey("readonly");
    // Write permission is removed after FoxSurvey has filled the file, as the seeding itself has
    // to write.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Hashed before the window opens the file and again after it closes, so opening, searching,
    // the refused Replace and closing are all covered.
    const QByteArray before = Sha256(path);
    winPrincipal* readOnly = Open(path);
    ASSERT_NE(readOnly, nullptr);
    {
        winSearch search(*readOnly);
        search.show();
        Find(search, QStringLiteral("fox"));
        Click(search, 0);
        search.lbResults()->selectAll();
        search.efReplace()->setPlainText(QStringLiteral("Dog"));
        BoxTexts();
        search.pbReplace()->click();
        EXPECT_EQ(BoxTexts().size(), 1);
        EXPECT_EQ(One(readOnly, "SELECT titulo FROM pagddatos WHERE pagid = 1"), "A fox page");
        EXPECT_FALSE(readOnly->NecesitaGuardar());
    }
    readOnly->close();
    EXPECT_EQ(Sha256(path), before);
}

// A search text too long for SQLite's LIKE is refused with a message, never an Internal Error.
TEST_F(FindReplaceWindowTest, ATextTooLongToSearchForIsRefusedWithAMessage) {
    winPrincipal* window = Open(FoxSurvey("long"));
    ASSERT_NE(window, nullptr);
    winSearch search(*window);
    search.show();
    Find(search, QStringLiteral("fox"));
    // Rows must be present first, so that the empty list checked at the end shows that the refused
    // search cleared them.
    ASSERT_GT(search.lbResults()->ListCount(), 0);
    BoxTexts();
    // SQLite limits a LIKE pattern to 50000 bytes by default; 60000 letters exceed that even
    // before wildcards are added. The text is set directly because typing it key by key would be
    // slow.
    search.efSearch()->setPlainText(QString(60000, 'f'));
    search.pbSearch()->click();
    EXPECT_EQ(BoxTexts(),
              QStringList{"Error: The text to find is too long. Search for a shorter part of it."});
    EXPECT_EQ(search.lbResults()->ListCount(), 0);
    EXPECT_TRUE(search.Hits().isEmpty());
    EXPECT_FALSE(search.pbReplace()->isEnabled());
}

TEST_F(FindReplaceWindowTest, DoubleClickOpensTheHitsEditorAtItsField) {
    winPrincipal* window = Open(FoxSurvey("open"));
    ASSERT_NE(window, nullptr);
    winSearch search(*window);
    search.show();
    Find(search, QStringLiteral("fox"));
    BoxTexts();

    // What a double click should lead to: the hit's location, the section shown afterwards, and
    // the focused control with its selected text in the form FocusedSelection returns.
    struct Case {
        const char* location;
        int section;
        const char* seen;
    };
    const Case cases[] = {
        {"Page - Foxes - Title", kDiseno, "efDescripcion|fox"},
        {"Question - Q1 - Question", kDiseno, "MyccStyle.ef|FOX"},
        {"Question - Q1 - Message", kDiseno, "efMensajeValidacion|fox"},
        {"Database Settings (Design) - Hostname", kDiseno, "efHostMySQL|fox"},
        {"E-mail Set Up - Subject", kInvitaciones, "efSubject|Fox"},
        {"Survey File URL - URL", kInvitaciones, "efURL|fox"},
        {"Filters - Fox fans", kAnalisis, "filter|Fox fans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        QString seen;
        // A missing row stops the test here, before a double click could be sent to row -1.
        const int row = RowOf(search, c.location);
        ASSERT_GE(row, 0);
        {
            // All six watches are alive for every case, so an editor of the wrong kind is caught
            // too and its text fails the comparison. Each callback writes to seen, which is
            // declared outside this block and so outlives the watches, and rejects its dialog so
            // that nothing is saved and the next case can start.
            ModalWatch<winWizardPagina> page(
                [&seen](winWizardPagina& d) { seen = FocusedSelection(d), d.reject(); });
            ModalWatch<winWizardTexto> text([&seen](winWizardTexto& d) {
                // The text editor is recognised by comparing the focused widget with
                // MyccStyle()->ef(), and the prefix is put before FocusedSelection's result. The
                // expected "MyccStyle.ef|FOX" thus also requires that widget to have an empty
                // object name.
                seen = (d.focusWidget() == d.MyccStyle()->ef() ? QStringLiteral("MyccStyle.ef") : QString()) +
                       FocusedSelection(d);
                d.reject();
            });
            ModalWatch<winParametrosBaseDatosDiseno> database(
                [&seen](winParametrosBaseDatosDiseno& d) { seen = FocusedSelection(d), d.reject(); });
            ModalWatch<WinConfiguraEmail> email(
                [&seen](WinConfiguraEmail& d) { seen = FocusedSelection(d), d.reject(); });
            ModalWatch<WinURLinvitacionPHP> url(
                [&seen](WinURLinvitacionPHP& d) { seen = FocusedSelection(d), d.reject(); });
            ModalWatch<winFiltro> filter([&seen](winFiltro& d) {
                // The filter window is checked by the name it has loaded, "Fox fans", and not by
                // focus or selection.
                seen = QStringLiteral("filter|") + d.efNombreFiltro()->text();
                d.reject();
            });
            DoubleClick(search, row);
            // The editor may open after the double click has returned, so the test waits until a
            // callback has filled seen, for at most five seconds.
            EXPECT_TRUE(QTest::qWaitFor([&seen] { return !seen.isEmpty(); }, 5000));
        }
        EXPECT_EQ(seen.toStdString(), std::string(c.seen));
        // The cases move from Design to Invitations to Analysis, so the double click has to change
        // the section when the hit belongs to another one.
        EXPECT_EQ(window->SeccionMostrada(), c.section);
    }
    BoxTexts();

    // The survey settings open on their Invitations tab at the text.
    DoubleClick(search, RowOf(search, "Survey Settings - Invitations - Survey already taken"));
    // The request is read from the services object as one string. The field's number is taken from
    // the enum, so renumbering DesignField does not break the expected text.
    EXPECT_EQ(services->settings,
              QStringList{
                  QStringLiteral("1|%1|fox").arg(static_cast<int>(DesignField::InvitationAlreadyAnswered))});
    EXPECT_EQ(window->SeccionMostrada(), kDiseno);

    // A cross-tabulation: the Analysis section shows the cross-tabulations with its row selected,
    // and the editor is asked for through the hook.
    QStringList asked;
    // The hook is static and shared by the whole process, and this lambda holds a reference to the
    // local list. It has to be cleared before the test ends, or a later call would write to a list
    // that no longer exists.
    ccSeccionAnalyzer::AbrirCruzadaBuscada() = [&asked](SectionHost&, AnalysisField field,
                                                        const QString& text) {
        asked << QString::number(static_cast<int>(field)) + QLatin1Char('|') + text;
    };
    DoubleClick(search, RowOf(search, "Cross-Tabulation Questions - Name - Fox by age"));
    // Cleared right after use, which also sets up the last part of the test, where the section has
    // to manage without a hook.
    ccSeccionAnalyzer::AbrirCruzadaBuscada() = nullptr;
    EXPECT_EQ(window->SeccionMostrada(), kAnalisis);
    // The hook receives the text as it was searched for, "fox", although the name found is "Fox by
    // age".
    EXPECT_EQ(asked, QStringList{
                         QStringLiteral("%1|fox").arg(static_cast<int>(AnalysisField::CrossTabulationName))});
    clsListBoxIndice& navigator = static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis))->lbEsquema();
    EXPECT_EQ(navigator.Tag(navigator.ListIndex()), "1");
    // A discarded respondent's note: the Discard Users window with the respondent's row selected.
    DoubleClick(search, RowOf(search, "Discard Users - 17"));
    // Stays null until a visible window of this class is among the application's top-level
    // widgets; the wait polls for it and lets events run in between.
    winDescartarUsusarios* discard = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&discard] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<winDescartarUsusarios*>(widget); found && found->isVisible()) {
                    discard = found;
                }
            }
            return discard != nullptr;
        },
        5000));
    // The failed wait above does not stop the test, so the pointer is checked before use.
    if (discard != nullptr) {
        SortableListbox* users = discard->lbUsuarios();
        // Column 1 of the current row holds the respondent's number, 17, as seeded in ovusers and
        // usuddescartados.
        EXPECT_EQ(users->Cell(users->ListIndex(), 1), "17");
        discard->reject();
    }
    EXPECT_EQ(window->SeccionMostrada(), kAnalisis);

    // The download settings: the Update Database window with the user name's occurrence selected.
    DoubleClick(search, RowOf(search, "Database Settings (Analysis) - Username"));
    winParametrosBaseDatosAnalyzer* update = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&update] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<winParametrosBaseDatosAnalyzer*>(widget);
                    found && found->isVisible()) {
                    update = found;
                }
            }
            return update != nullptr;
        },
        5000));
    if (update != nullptr) {
        // The value is "foxadmin", so a selection of just "fox" shows that the occurrence is
        // marked and not the whole field.
        EXPECT_EQ(update->focusWidget(), update->efUserHTTP());
        EXPECT_EQ(update->efUserHTTP()->selectedText(), "fox");
        update->close();
    }

    // A question under a page closed in the outline: the Design section shows, nothing opens.
    window->CambiarVista(kDiseno);
    clsListBoxIndice& outline = static_cast<ccDiseno*>(window->Seccion(kDiseno))->lbEsquema();
    // Collapsing page 1 hides the row of question 7 beneath it. The hit is still in the search
    // list, as the search window does not depend on what the outline shows.
    outline.RowItem(outline.RowOfTag("1"))->setExpanded(false);
    bool opened = false;
    {
        ModalWatch<winWizardTexto> text([&opened](winWizardTexto& d) { opened = true, d.reject(); });
        DoubleClick(search, RowOf(search, "Question - Q1 - Question"));
        // There is no event to wait for when nothing should happen, so the test gives a late
        // editor 300 ms to appear while the watch is still alive.
        QTest::qWait(300);
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(window->SeccionMostrada(), kDiseno);

    // Without the hook the section's own cross-tabulation command runs: this survey has no two
    // closed questions to cross, so it says so instead of opening the dialog.
    BoxTexts();
    {
        // Should the dialog open after all, the watch closes it, so the test goes on to fail on
        // the message and does not hang on a modal window.
        ModalWatch<winCruzar> dialog([](winCruzar& d) { d.reject(); });
        DoubleClick(search, RowOf(search, "Cross-Tabulation Questions - Name - Fox by age"));
        QTest::qWait(300);
    }
    // The expected text comes from the section itself, so rewording the message does not break
    // this check.
    EXPECT_EQ(BoxTexts(), QStringList{ccSeccionAnalyzer::kNoPuedeCrearCruzadas()});
}

}  // namespace
