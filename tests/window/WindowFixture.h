// The survey window's tests: the application started as the program starts it (ShellFixture),
// the window's dialogs recorded (page setup, print, tip of the day, survey settings), a renderer
// that counts the pages drawn, and helpers to open a survey in its window and to give a survey's
// first page enough questions to be taller than the window.
#pragma once

#include <QApplication>
#include <QPrinter>
#include <QUrl>

#include "ShellFixture.h"
#include "controls/widgets/MenuBarSistema.h"
#include "design/EditorFields.h"
#include "design/PageRenderer.h"
#include "design/PlainPageRenderer.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/SurveyWindowServices.h"
#include "window/widgets/winPrincipal.h"

class DWToolbar;
class DWToolBarItem;

// Waits in these tests end on the event they wait for; the limit only ends a test that would hang,
// however busy the machine is.
inline constexpr int kEventLimitMs = 60000;

class RecordingWindowServices final : public SurveyWindowServices {
  public:
    bool PageSetup(QPrinter&, QWidget*) override {
        ++pageSetups;
        return acceptPageSetup;
    }
    bool PrintDialog(QPrinter& printer, QWidget*) override;
    void MostrarTips(QWidget*) override { ++tips; }
    void MostrarParametrosEncuesta(SectionHost&, int tab, DesignField field, const QString& text) override {
        settings << QStringLiteral("%1|%2|%3").arg(tab).arg(static_cast<int>(field)).arg(text);
    }
    void AbrirEnNavegador(const QUrl& address) override { opened << address.toString(); }

    int pageSetups = 0;
    bool acceptPageSetup = true;
    int printDialogs = 0;
    bool acceptPrint = true;
    // Print into this PDF file, with this page range (0: all pages).
    QString pdf;
    int fromPage = 0;
    int toPage = 0;
    int tips = 0;
    QStringList settings;
    QStringList opened;  // the addresses opened in the web browser
};

class CountingRenderer final : public PageRenderer {
  public:
    QImage Pagina(Database* db, const PageRenderSettings& settings, QList<int>& ids,
                  QList<int>& heights) override {
        ++pages;
        // Whether a survey window stood on the screen as the page was drawn, and for which width.
        bool shown = false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            shown = shown || (qobject_cast<winPrincipal*>(widget) != nullptr && widget->isVisible());
        }
        onScreen << shown;
        widths << settings.width;
        return plain.Pagina(db, settings, ids, heights);
    }
    int pages = 0;
    QList<bool> onScreen;
    QList<int> widths;
    PlainPageRenderer plain;
};

class SurveyWindowTest : public ShellTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program and opens the survey in its window, which is made the active window.
    winPrincipal* Open(const QString& path);
    // Starts the program with its named text pieces (of which a web survey is made) and makes
    // `file` of the test's folder from the program's template survey (Welcome, Your Experience,
    // Your Comments, Thank You) through File > New, its window made the active window; none when
    // no window opened.
    winPrincipal* NewFromTemplateSurvey(const QString& file);
    winPrincipal* Window(int index = 0);
    // Adds a page of that name (last) or questions to a page, through the window, and marks the
    // document modified as the editors do.
    int AddPage(winPrincipal* window, const QString& name);
    // Gives the survey's first page so many single-choice questions that it is taller than the
    // window.
    void LengthenFirstPage(const QString& path, int questions = 8);
    // A new survey whose file may not be written.
    QString MakeReadOnlySurvey(const QString& name);
    static DWToolBarItem* ItemOf(DWToolbar* bar, const QString& caption);
    // Presses the bar's button as the user does: a click on it where it stands, or through the
    // chevron's menu when it does not fit; for a button with a menu, row is the row to choose
    // (empty: the menu is closed without a choice). False when the button could not be reached
    // (not on the bar, or its row missing from its menu).
    static bool Press(DWToolbar* bar, const QString& caption, const QString& row = {});
    static bool Pressed(DWToolbar* bar, const QString& caption);
    // The rows of the analysis bar's Select Filter button as a user reads them: "-" a separator,
    // "+" before a checked row; "no button" when the bar has none.
    static QStringList FilterRows(winPrincipal* window);
    // The survey window a section stands in (a section knows it only as its SectionHost).
    static winPrincipal& WindowOf(const SectionContainer& section) {
        return static_cast<winPrincipal&>(section.Window());
    }
    bool Checked(MenuItem item);
    // The Script Compiler that Create Script opened on the window: Save Script pressed, its
    // success message acknowledged, the survey window in front again. False when no compiler is
    // open or its check did not pass.
    bool SaveScript(winPrincipal* window);

    std::shared_ptr<RecordingWindowServices> services = std::make_shared<RecordingWindowServices>();
};
