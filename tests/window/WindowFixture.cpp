/*
 * Runs the program for a survey window test: it opens or creates a survey, edits it on the
 * window's own connection or in the file beforehand, and works toolbars and menus with simulated
 * clicks and keys. The recording services are installed before a test body runs and withdrawn
 * after the base teardown. Helpers that open a window hand back null on failure, so callers check
 * the pointer. A press that opens a menu is answered by timers armed before the click, because its
 * result is read as soon as the click returns.
 */
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/widgets/ModAccionesArchivo.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/ToolbarLayout.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolBarStickyButton.h"
#include "controls/widgets/DWToolbar.h"
#include "design/widgets/winScript.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "support/QuestionRows.h"

// Plays the user in the print dialog: it sets up the printer as the test asked and returns the
// recorded OK or Cancel. The printer is set up even when the answer is Cancel, and with no PDF
// name its output stays as the caller left it.
bool RecordingWindowServices::PrintDialog(QPrinter& printer, QWidget*) {
    ++printDialogs;
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    // Qt takes 0 to 0 as the whole document, while 1 to 1 limits printing to the first page.
    printer.setFromTo(fromPage, toPage);
    return acceptPrint;
}

// The installed object is the one tests reach through `services`, so a test can set answers on it
// and read its counts at any time. Each test has its own fixture, and its counts start from zero.
void SurveyWindowTest::SetUp() {
    ShellTest::SetUp();
    SurveyWindowServices::Install(services);
}

// SetUp installs no renderer, but a test may have done so; withdrawing it here keeps it from
// drawing for the next test.
void SurveyWindowTest::TearDown() {
    ShellTest::TearDown();
    SurveyWindowServices::Install(nullptr);
    PageRenderer::Install(nullptr);
}

// The program is started only when no application exists yet, so a test may call Start itself
// first. Failures are recorded without ending the test, which is why the caller has to check for
// null.
winPrincipal* SurveyWindowTest::Open(const QString& path) {
    if (!app) {
        Start();
    }
    EXPECT_TRUE(app->AbrirVentanaDocumento(path, true)) << BoxTexts().join(" / ").toStdString();
    winPrincipal* window = Window();
    if (window != nullptr) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return window;
}

winPrincipal* SurveyWindowTest::NewFromTemplateSurvey(const QString& file) {
    const QString store = folder.file("data/Orvenda Survey Framework");
    // QFile::copy refuses to overwrite an existing file, so an old copy has to go first. The
    // result is ignored because there may be none.
    QFile::remove(store);
    EXPECT_TRUE(QFile::copy(QDir(AppPaths().DataFolder()).filePath("Orvenda Survey Framework"), store));
    Start();
    // The file name is queued before New runs, as the dialog asks for it during that call.
    dialogs->answers = {folder.file(file)};
    const bool made = ModAccionesArchivo::NuevoArchivo(
        QDir(AppPaths().DataFolder())
            .filePath("Survey Templates/Customer Feedback/Customer Satisfaction.ovs"));
    EXPECT_TRUE(made) << BoxTexts().join(" / ").toStdString();
    winPrincipal* window = made ? Window() : nullptr;
    if (window != nullptr) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return window;
}

// Gives null both for an index past the open windows and for a document window of another class:
// with one window open, index 1 fails the test 1 < 1. The application must have been started.
winPrincipal* SurveyWindowTest::Window(int index) {
    const std::vector<DocumentWindow*> windows = app->VentanasDocumento();
    return index < static_cast<int>(windows.size()) ? dynamic_cast<winPrincipal*>(windows[index]) : nullptr;
}

int SurveyWindowTest::AddPage(winPrincipal* window, const QString& name) {
    const int id = Paginas(window->DBLite()).Insertar(name, name, "", "", false, "", false, 0);
    EXPECT_GT(id, 0);
    // The page was inserted straight through the connection, so the window has to be told that
    // there is something to save.
    window->NecesarioGuardar();
    return id;
}

// Edits the file through a document of its own, which is saved and gone on return; call it before
// opening the survey in a window. The survey needs at least one page. The default of 8 questions
// adds 24 answers.
void SurveyWindowTest::LengthenFirstPage(const QString& path, int questions) {
    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    Database* db = &document.Connection();
    QList<int> pages;
    Paginas(db).ObtenerPaginasID(pages);
    for (int i = 1; i <= questions; ++i) {
        const int preid = Preguntas(db).Insertar(
            QuestionRow(pages.first(), QStringLiteral("q%1").arg(i),
                        QStringLiteral("Question number %1?").arg(i), "", 3, "", false, 1, ""),
            1, "");
        ASSERT_GT(preid, 0);
        for (const char* answer : {"Yes", "No", "Not sure"}) {
            ASSERT_GT(Respuestas(db).Insertar(preid, answer), 0);
        }
    }
    ASSERT_TRUE(document.Save().Written());
}

QString SurveyWindowTest::MakeReadOnlySurvey(const QString& name) {
    const QString path = MakeSurvey(name);
    EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    return path;
}

namespace {

// The index of the button of that caption; a button with a menu is found by its own caption
// whatever row was chosen last.
int IndexOfButton(DWToolbar* bar, const QString& caption) {
    for (int index = 0; index < bar->Count(); ++index) {
        // Only the part before " : " is compared, so a button captioned "Select Filter : Women" is
        // still found as "Select Filter".
        if (bar->Item(index)->Caption().section(QStringLiteral(" : "), 0, 0) == caption) {
            return index;
        }
    }
    return -1;
}

}  // namespace

DWToolBarItem* SurveyWindowTest::ItemOf(DWToolbar* bar, const QString& caption) {
    DWToolBarItem* item = bar->Item(IndexOfButton(bar, caption));
    EXPECT_NE(item, nullptr) << caption.toStdString();
    return item;
}

namespace {

// Answers the next pop-up menus from the event loop: in each, the row of the next text (a submenu
// of that text is opened and answered with the text after it); an empty text closes the menu.
class MenuAnswers {
  public:
    // The state is shared with the timer's lambda, so a timer that fires after this object is gone
    // still has valid memory to look at.
    explicit MenuAnswers(QStringList texts) : state_(std::make_shared<State>()) {
        state_->texts = std::move(texts);
        Arm(state_);
    }
    // Stops a timer that is still waiting; otherwise it would go on polling and answer a menu
    // opened later by other code.
    ~MenuAnswers() { state_->done = true; }
    // Every text was found (or was the empty text).
    bool Answered() const { return state_->texts.isEmpty() && state_->found; }

  private:
    struct State {
        QStringList texts;
        bool found = true;
        bool done = false;
        QMenu* last = nullptr;
    };
    // Looks once after 5 ms and arms itself again until a new menu is up. For the texts "More" and
    // "Show All" it opens the submenu of "More" on one pass and chooses "Show All" in it on a
    // later one.
    static void Arm(const std::shared_ptr<State>& state) {
        QTimer::singleShot(5, [state] {
            if (state->done || state->texts.isEmpty()) {
                return;
            }
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // While a submenu is still opening, its parent remains the active pop-up. Without the
            // comparison the next text would be looked up in the parent and reported missing.
            if (menu == nullptr || menu == state->last) {
                Arm(state);
                return;
            }
            state->last = menu;
            const QString text = state->texts.takeFirst();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                // A separator has an empty text too, so the empty answer must be kept from
                // matching one.
                if (!text.isEmpty() && action->text() == text) {
                    chosen = action;
                }
            }
            // A disabled row cannot be chosen: the menu closes as the user would close it.
            if (chosen == nullptr || !chosen->isEnabled()) {
                // Only a text that no row carries counts as not found. A disabled row was found,
                // though it is not chosen.
                state->found = text.isEmpty() || chosen != nullptr;
                state->texts.clear();
                // A submenu's parent goes too.
                while (QWidget* popup = QApplication::activePopupWidget()) {
                    popup->close();
                }
                return;
            }
            menu->setActiveAction(chosen);
            // The key acts on the active row: Right opens a submenu and Return runs a plain row.
            QTest::keyClick(menu, chosen->menu() != nullptr ? Qt::Key_Right : Qt::Key_Return);
            if (chosen->menu() != nullptr) {
                Arm(state);
            }
        });
    }
    std::shared_ptr<State> state_;
};

}  // namespace

// The result tells whether the button and its row were reached, not whether a command ran; for a
// plain button in view, the click alone is enough.
bool SurveyWindowTest::Press(DWToolbar* bar, const QString& caption, const QString& row) {
    const int index = IndexOfButton(bar, caption);
    if (index < 0 || !bar->isVisible()) {
        return false;
    }
    const bool withMenu = qobject_cast<DWToolBarButtonWithMenu*>(bar->Item(index)) != nullptr;
    const QList<int> widths = bar->ItemWidths();
    const int y = bar->height() / 2;
    if (index <= ToolbarLayout::LastVisibleItem(widths, bar->BarWidth())) {
        const int x = bar->Options.OffsetFromSides + ToolbarLayout::ItemX(widths, bar->BarWidth(), index) +
                      widths.at(index) / 2;
        // An empty row still makes a list of one empty text, which closes the menu. A plain button
        // gets an empty list, and the helper then leaves any pop-up alone.
        const MenuAnswers answers(withMenu ? QStringList{row} : QStringList{});
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, y));
        return !withMenu || answers.Answered();
    }
    // Past the bar's end: the chevron's menu, where a button with a menu offers its rows.
    QStringList texts{caption};
    if (withMenu) {
        texts << row;
    }
    const MenuAnswers answers(texts);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, y));
    return answers.Answered();
}

// Reads the rows from the button without opening its menu. A checked "Show All", a separator and
// "Women" come back as "+Show All", "-" and "Women".
QStringList SurveyWindowTest::FilterRows(winPrincipal* window) {
    auto* button = qobject_cast<DWToolBarButtonWithMenu*>(
        window->dwAnalyzer()->ItemOfEntry(BotonesToolbarAnalisis::kEntradaSeleccioneFiltro));
    if (button == nullptr) {
        return {QStringLiteral("no button")};
    }
    QStringList rows;
    for (const SupportMenuRow& row : button->Rows()) {
        rows << (row.separator ? QStringLiteral("-")
                               : (row.checked ? QStringLiteral("+") : QString()) + row.text);
    }
    return rows;
}

// False also covers a caption that is absent or belongs to a button that does not stay down, so it
// does not prove that the button is there and up.
bool SurveyWindowTest::Pressed(DWToolbar* bar, const QString& caption) {
    auto* button = qobject_cast<DWToolBarStickyButton*>(bar->Item(caption));
    return button != nullptr && button->Value();
}

bool SurveyWindowTest::Checked(MenuItem item) {
    return app->MenuBar().Item(item)->isChecked();
}

bool SurveyWindowTest::SaveScript(winPrincipal* window) {
    winScript* script = window->findChild<winScript*>();
    if (script == nullptr || !script->pbSaveScriptFiles().isEnabled()) {
        return false;
    }
    // The success message appears during the click, so its answer has to be waiting beforehand.
    scope.boxes().Answer(MessageBoxOutcome::Action);
    script->pbSaveScriptFiles().click();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
