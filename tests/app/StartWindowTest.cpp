// The start window and the ways into a survey: it opens on "Open an existing survey" with the
// templates greyed, creates an empty survey or one from a template and opens an existing one
// through the file dialogs, refuses what it must, hides while a survey is open and comes back
// after the last one unless the program is quitting; the About window; quitting.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ShellFixture.h"
#include "app/widgets/winAbout.h"
#include "app/widgets/winInicio.h"
#include "app/widgets/winNuevoArchivo.h"
#include "common/sql/Database.h"
#include "controls/widgets/MenuBarSistema.h"
#include "document/DocumentFixtures.h"
#include "preferences/AppState.h"

namespace {

QStringList PageNames(const QString& survey) {
    Database db;
    EXPECT_TRUE(db.Connect(survey, Database::OpenMode::ReadOnly));
    return Rows(db, "SELECT nombre FROM pagddatos ORDER BY orden");
}

}  // namespace

TEST_F(ShellTest, TheStartWindowOpensOnOpenWithTheTemplatesGreyed) {
    Start();
    winInicio* start = app->WinInicio();
    EXPECT_EQ(VisibleWindows(), QStringList{"Orvenda Survey"});
    EXPECT_TRUE(start->rbAbrirArchivo()->isChecked());
    EXPECT_EQ(start->stVersion()->text(), "Version:  2.1.0");
    EXPECT_FALSE(start->pmTemplates()->isEnabled());
    EXPECT_EQ(start->pmTemplates()->currentText(), "Schools");
    EXPECT_FALSE(start->lbArchivos()->isEnabled());
    ASSERT_EQ(start->lbArchivos()->count(), 1);
    EXPECT_EQ(start->lbArchivos()->item(0)->text(), "Parents");
    EXPECT_EQ(start->lbArchivos()->palette().color(QPalette::Disabled, QPalette::Base),
              QColor(237, 237, 237));
    EXPECT_LT(start->pbCancelar()->x(), start->pbAceptar()->x());
    EXPECT_EQ(start->menuBar()->actions().size(), 8);

    start->rbNuevoTemplates()->setChecked(true);
    EXPECT_TRUE(start->pmTemplates()->isEnabled());
    EXPECT_TRUE(start->lbArchivos()->isEnabled());
    EXPECT_EQ(start->lbArchivos()->count(), 1);
}

TEST_F(ShellTest, ANewEmptySurveyIsCreatedAndOpensInItsOwnWindow) {
    Start();
    winInicio* start = app->WinInicio();
    start->rbNuevoVacio()->setChecked(true);
    start->pbAceptar()->click();  // cancelled: nothing changes
    EXPECT_EQ(VisibleWindows(), QStringList{"Orvenda Survey"});

    const QString survey = folder.file("New.ovs");
    dialogs->answers = {survey};
    start->pbAceptar()->click();
    EXPECT_EQ(dialogs->asked.last(),
              "New Survey | " + QDir::homePath() + "/Untitled Survey.ovs | Orvenda Survey Files (*.ovs)");
    EXPECT_EQ(VisibleWindows(), QStringList{"New.ovs"});
    EXPECT_EQ(PageNames(survey), (QStringList{"Welcome", "Thank You"}));
    EXPECT_EQ(AppState::Get().DialogoEncuestas, folder.path());
    EXPECT_TRUE(BoxTexts().isEmpty());

    // The same file again, through the New File dialog of the survey window's File menu: refused,
    // and the dialog stays until cancelled.
    dialogs->answers = {survey};
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<winNuevoArchivo*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->pbAceptar()->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->pbCancelar()->click();
    });
    app->MenuBar().Item(MenuItem::ArchivoNuevo)->trigger();
    EXPECT_EQ(BoxTexts(), QStringList{"Error: This file is already open."});
}

TEST_F(ShellTest, ANewSurveyFromATemplateIsACopyOfIt) {
    Start();
    winInicio* start = app->WinInicio();
    start->rbNuevoTemplates()->setChecked(true);
    start->pbAceptar()->click();
    EXPECT_EQ(BoxTexts(), QStringList{"Error: You must select a template"});
    EXPECT_TRUE(dialogs->asked.isEmpty());

    start->lbArchivos()->setCurrentRow(0);
    const QString survey = folder.file("From Template.ovs");
    dialogs->answers = {survey};
    start->pbAceptar()->click();
    EXPECT_EQ(VisibleWindows(), QStringList{"From Template.ovs"});
    EXPECT_EQ(PageNames(survey), (QStringList{"Welcome", "From the template", "Thank You"}));

    // A double click in the list does the same, and a template gone from disk does nothing.
    ASSERT_TRUE(QFile::remove(TemplatePath()));
    start->lbArchivos_DoubleClick();
    EXPECT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(ShellTest, AnExistingSurveyOpensOnceAndOtherFilesAreRefused) {
    Start();
    const QString survey = MakeSurvey("Existing.ovs");
    const QString text = folder.file("Notes.ovs");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a survey at all, but long enough to be read as something");
    notes.close();

    winInicio* start = app->WinInicio();
    dialogs->answers = {survey};
    start->pbAceptar()->click();
    EXPECT_EQ(dialogs->asked.last(),
              "Open a survey | " + QDir::homePath() + " | Orvenda Survey Files (*.ovs)");
    EXPECT_EQ(VisibleWindows(), QStringList{"Existing.ovs"});

    // The same survey under a second name of its own (a hard link) is the survey that is open;
    // a pipe named like a survey would hold the open for ever.
    TempFolder elsewhere;
    const QString hardLink = elsewhere.file("Same survey.ovs");
    ASSERT_EQ(::link(QFile::encodeName(survey).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString pipe = folder.file("x.ovs");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    app->Event_OpenDocument(survey);
    app->Event_OpenDocument(text);
    app->Event_OpenDocument(folder.file("Gone.ovs"));
    app->Event_OpenDocument(hardLink);
    app->Event_OpenDocument(pipe);
    const QStringList refusals = BoxTexts();
    ASSERT_EQ(refusals.size(), 5);
    EXPECT_EQ(refusals[0], "Error: This file is already open.");
    // A text file is no survey of any version: no converter would open it.
    EXPECT_EQ(refusals[1], "Error: This file cannot be opened, it appears to be corrupted.");
    EXPECT_EQ(refusals[2], "Error: The file could not be found.");
    EXPECT_EQ(refusals[3], "Error: This file is already open.");
    EXPECT_EQ(refusals[4],
              "Error: \"x.ovs\" is a pipe, not a file; only a file can be opened. Nothing was read from it.");
    EXPECT_EQ(VisibleWindows(), QStringList{"Existing.ovs"});
}

// A survey someone planted SQL or definitions in is refused by the window's open with what was
// found, before any check counts its view as damage or runs its CHECK, or any conversion writes it.
TEST_F(ShellTest, ASurveyWithPlantedSqlOrDefinitionsIsRefusedNamingWhatWasFound) {
    Start();
    const char* const sql = "Error: This file was not opened. It holds SQL of its own";
    const char* const definitions =
        "Error: This file was not opened. It holds definitions that Orvenda Survey never makes in a survey";
    const struct {
        const char* name;
        const char* planted;
        const char* says;
        const char* named;
    } cases[] = {
        {"Trigger.ovs", "CREATE TRIGGER forge AFTER INSERT ON ovusers BEGIN DELETE FROM ovusers; END", sql,
         "trigger \u201cforge\u201d on table \u201covusers\u201d"},
        {"View.ovs", "CREATE VIEW spy AS SELECT * FROM verdcontrol", sql, "view \u201cspy\u201d"},
        {"Indexed.ovs", "CREATE UNIQUE INDEX i_planted ON ovanswers (preid, resid)", definitions,
         "index \u201ci_planted\u201d on table \u201covanswers\u201d"},
        {"Analysed.ovs", "ANALYZE", definitions, "planner statistics \u201csqlite_stat1\u201d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString survey = MakeSurvey(c.name);
        {
            Database db;
            ASSERT_TRUE(db.Connect(survey, Database::OpenMode::ReadWrite));
            ASSERT_TRUE(db.Execute(QString::fromUtf8(c.planted)));
        }
        const QByteArray before = [&] {
            QFile file(survey);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        app->Event_OpenDocument(survey);
        const QStringList refusals = BoxTexts();
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals[0].startsWith(QString::fromUtf8(c.says))) << refusals[0].toStdString();
        EXPECT_TRUE(refusals[0].contains(QString::fromUtf8(c.named))) << refusals[0].toStdString();
        EXPECT_TRUE(VisibleWindows().filter(c.name).isEmpty());
        QFile file(survey);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

// Read-only as the document opens it: nobody may write the file (root included).
TEST_F(ShellTest, AReadOnlySurveyOpensAfterItsWarning) {
    Start();
    const QString survey = MakeSurvey("Locked.ovs");
    ASSERT_TRUE(QFile::setPermissions(survey, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    app->Event_OpenDocument(survey);
    EXPECT_EQ(BoxTexts(), QStringList{"Error: This file is read only. This survey cannot be modified."});
    // The survey window says that it shows the survey read-only.
    EXPECT_EQ(VisibleWindows(), QStringList{"Locked.ovs (Read-Only)"});
}

TEST_F(ShellTest, TheStartWindowComesBackAfterTheLastSurveyUnlessTheProgramQuits) {
    Start();
    dialogs->answers = {MakeSurvey("One.ovs")};
    app->WinInicio()->pbAceptar()->click();
    ASSERT_EQ(VisibleWindows(), QStringList{"One.ovs"});
    // File > Close of the survey window.
    QWidget* survey = app->VentanasDocumento().front()->Window();
    survey->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(survey));
    Item(MenuItem::ArchivoCerrar)->trigger();
    EXPECT_EQ(VisibleWindows(), QStringList{"Orvenda Survey"});

    // A survey that refuses to close keeps the program running, and the quit flag is cleared.
    UseRecordingWindows();
    RecordingDocumentWindow* kept = OpenRecording(MakeSurvey("Kept.ovs"));
    kept->refuseToClose = true;
    app->MenuBar().Item(MenuItem::ArchivoSalir)->trigger();
    EXPECT_FALSE(AppState::Get().CerrarAplicacion);
    EXPECT_EQ(VisibleWindows(), QStringList{"Kept.ovs"});

    // Quit: every window closes and the start window does not come back; the preferences are
    // written at the end.
    kept->refuseToClose = false;
    app->MenuBar().Item(MenuItem::ArchivoSalir)->trigger();
    EXPECT_TRUE(AppState::Get().CerrarAplicacion);
    EXPECT_TRUE(VisibleWindows().isEmpty());
    app->Event_Close();
    const QDir preferences(folder.file("config/Caldrane"));
    EXPECT_EQ(preferences.entryList(QDir::Files), QStringList{"Orvenda Survey 2_1 Preferences.xml"});
}

// Escape and Return in the open category drop-down act on the drop-down; with no pop-up open,
// Return is OK and Escape is Exit.
TEST_F(ShellTest, KeysInTheOpenDropDownActOnTheDropDownOnly) {
    // A second category to pick.
    ASSERT_TRUE(QDir(folder.file("data/Survey Templates")).mkpath("Sports"));
    ASSERT_TRUE(QFile::copy(TemplatePath(), folder.file("data/Survey Templates/Sports/Club.ovs")));
    Start();
    winInicio* start = app->WinInicio();
    start->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    start->rbNuevoTemplates()->setChecked(true);
    QComboBox* categories = start->pmTemplates();
    ASSERT_EQ(categories->count(), 2);
    ASSERT_EQ(categories->currentText(), "Schools");

    // The keys go where the open drop-down has the focus: its list.
    const auto openPopup = [categories] {
        categories->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        return popup != nullptr && popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    };
    categories->setFocus();
    QWidget* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(AppState::Get().CerrarAplicacion) << "the program runs on";
    EXPECT_TRUE(start->isVisible());

    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(categories->currentText(), "Sports");
    EXPECT_EQ(start->lbArchivos()->item(0)->text(), "Club");
    // OK was not pressed: it would have said that no template is chosen.
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(dialogs->asked.isEmpty());

    // No pop-up open: Return is OK, Escape is Exit.
    QTest::keyClick(categories, Qt::Key_Return);
    EXPECT_EQ(BoxTexts(), QStringList{"Error: You must select a template"});
    QTest::keyClick(categories, Qt::Key_Escape);
    EXPECT_TRUE(AppState::Get().CerrarAplicacion);
}

// File > New (Ctrl+N) with no survey open makes the survey that the start window's choices
// describe: from the chosen template, else empty.
TEST_F(ShellTest, NewWithNoSurveyOpenCreatesOneAsTheStartWindowsChoicesSay) {
    Start();
    winInicio* start = app->WinInicio();
    start->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    const QString empty = folder.file("Empty.ovs");
    dialogs->answers = {empty};
    QTest::keyClick(start, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(VisibleWindows(), QStringList{"Empty.ovs"});
    EXPECT_EQ(PageNames(empty), (QStringList{"Welcome", "Thank You"}));

    // Back on the start window, with a template chosen.
    app->VentanasDocumento().front()->Window()->close();
    ASSERT_EQ(VisibleWindows(), QStringList{"Orvenda Survey"});
    start = app->WinInicio();
    start->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    start->rbNuevoTemplates()->setChecked(true);
    start->lbArchivos()->setCurrentRow(0);
    const QString copy = folder.file("Copy.ovs");
    dialogs->answers = {copy};
    app->MenuBar().Item(MenuItem::ArchivoNuevo)->trigger();
    EXPECT_EQ(VisibleWindows(), QStringList{"Copy.ovs"});
    EXPECT_EQ(PageNames(copy), (QStringList{"Welcome", "From the template", "Thank You"}));
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(ShellTest, TheAboutWindowShowsTheVersionOverItsPicture) {
    Platform::SetApplication(std::make_shared<FixedAppInfo>(3, 0, 12, "3.0fc2"));
    winAbout about;
    EXPECT_EQ(about.windowTitle(), "About Orvenda Survey");
    EXPECT_EQ(about.size(), QSize(284, 264));
    EXPECT_EQ(about.stVersion()->text(), "Version:  3.0fc2");
    EXPECT_EQ(about.stVersion()->geometry(), QRect(74, 109, 136, 16));
    EXPECT_EQ(about.Label2()->text().count('\n'), 2);
}
