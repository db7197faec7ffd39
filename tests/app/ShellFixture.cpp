/*
 * Builds a private world around each shell test and takes it down again. SetUp points the
 * program's global services at a temporary folder, canned dialogs and a fixed version, then makes
 * a template survey; Start creates the application on top of that. After Start a test can swap in
 * recording windows, which note the application's calls and report their closing back to it.
 * TearDown works in the other direction: windows are hidden, the application goes, the remaining
 * windows are deleted, and the shared state is reset for the next test.
 */
#include "ShellFixture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "app/widgets/ProgramWindows.h"
#include "controls/widgets/MenuBarSistema.h"
#include "design/DefaultTemplateTexts.h"
#include "document/DocumentServices.h"
#include "document/Paginas.h"
#include "document/SurveyDocument.h"
#include "document/clsEstructura.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "section/widgets/SurveyWindowServices.h"
#include "window/widgets/winPrincipal.h"

namespace {

// The survey windows of the shell's tests show no tip of the day: its modal window would wait for
// a user. The tests of the tip install the program's own services.
class NoTips final : public SurveyWindowServices {
  public:
    void MostrarTips(QWidget*) override {}
};

}  // namespace

namespace {

QString Next(std::deque<QString>& answers) {
    if (answers.empty()) {
        return {};
    }
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

QString AnsweredFileDialogs::SaveFileName(const QString& title, const QString& proposedPath,
                                          const QString& filter) {
    // Noted before the answer is taken, so a dialog with no queued answer leaves its trace too.
    asked << title + " | " + proposedPath + " | " + filter;
    return Next(answers);
}

QString AnsweredFileDialogs::OpenFileName(const QString& title, const QString& folder,
                                          const QString& filter) {
    asked << title + " | " + folder + " | " + filter;
    return Next(answers);
}

QString AnsweredFileDialogs::ExistingFolder(const QString& title, const QString& folder) {
    asked << title + " | " + folder;
    return Next(answers);
}

RecordingDocumentWindow::RecordingDocumentWindow(QString file) : file_(std::move(file)) {
    setWindowTitle(QFileInfo(file_).fileName());
    // An accepted close also deletes the window, so a pointer kept from OpenRecording must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

void RecordingDocumentWindow::RecargarToolbar(const QString& barName) {
    // The call is noted before the hook runs, so reloads made by the hook follow it in the list. A
    // hook that reloads again must end its own recursion.
    calls << QStringLiteral("reload ") + barName;
    if (whileReloading) {
        whileReloading();
    }
}

void RecordingDocumentWindow::closeEvent(QCloseEvent* event) {
    if (refuseToClose) {
        // An ignored event keeps the window open and undeleted, and the application is not told of
        // a closing.
        event->ignore();
        return;
    }
    event->accept();
    // The window still exists during this call, because Qt deletes it only after the close event
    // has been handled. The application object must be alive here.
    App::Instance()->VentanaDocumentoCerrada(this);
}

void ShellTest::SetUp() {
    AppState::Get() = AppState();
    SurveyWindowServices::Install(std::make_shared<NoTips>());
    // The default HTML template package's texts that the build made.
    const QDir built(AppPaths().DataFolder());
    ASSERT_TRUE(QDir(folder.path()).mkpath("data"));
    for (const char* text : {"DefaultEng.pht", "DefaultEsp.pht"}) {
        // The source folder was taken from AppPaths() before SetPaths below replaces the paths;
        // asked later, it would be the test's own folder.
        ASSERT_TRUE(QFile::copy(built.filePath(text), folder.file(QStringLiteral("data/") + text))) << text;
    }
    DefaultTemplateTexts::ForgetReadTextsForTests();
    Platform::SetPaths(
        std::make_shared<TestPaths>(TestPaths::Folders{.data = folder.file(QStringLiteral("data")),
                                                       .user = folder.file(QStringLiteral("user")),
                                                       .preferences = folder.file(QStringLiteral("config")),
                                                       .runtime = folder.file(QStringLiteral("runtime"))}));
    // The test keeps a share of this object, so answers queued in it later reach the program's
    // dialogs.
    Platform::SetFileDialogs(dialogs);
    Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0));
    const QDir data(folder.file("data"));
    ASSERT_TRUE(data.mkpath("Survey Templates/Schools"));
    QFile store(data.filePath("Orvenda Survey Framework"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.close();
    // A template survey with a page of its own, so that a copy of it can be told from an empty one.
    ASSERT_TRUE(clsEstructura().NuevoArchivo(TemplatePath()));
    {
        // The inner block destroys the document before a test opens or copies the template.
        SurveyDocument document;
        ASSERT_TRUE(document.Open(TemplatePath()));
        ASSERT_GT(
            Paginas(&document.Connection()).Insertar("From the template", "", "", "", false, "", false, 2),
            0);
        ASSERT_TRUE(document.Save().Written());
    }
    // Boxes shown during the set-up are dropped, so BoxTexts() reports only what came later.
    scope.boxes().shown.clear();
}

void ShellTest::TearDown() {
    SurveyWindowServices::Install(nullptr);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hiding sends no close event, so a window that refuses to close cannot hold up the
        // teardown.
        window->hide();
    }
    app.reset();
    // Deleting one window may delete others that it owns.
    QList<QPointer<QWidget>> left;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        left << window;
    }
    for (const QPointer<QWidget>& window : left) {
        // A QPointer turns null when its widget dies: if deleting one window takes its dialog
        // along, the dialog's entry is null by its turn, and deleting null does nothing.
        delete window.data();
    }
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
    DocumentServices::ResetAll();
    DefaultTemplateTexts::ForgetReadTextsForTests();
    AppState::Get() = AppState();
}

void ShellTest::Start() {
    app = std::make_unique<App>();
    InstalarVentanasDeEncuesta(*app);
    int exitCode = -1;
    // The streamed text is evaluated only on failure, so a successful start does not empty the
    // list of boxes.
    ASSERT_TRUE(app->Event_Open({}, &exitCode)) << BoxTexts().join(" / ").toStdString();
    QApplication::processEvents();
}

void ShellTest::UseRecordingWindows() {
    // Needs the application made by Start(), and a further Start() would replace it together with
    // this factory.
    app->SetDocumentWindowFactory([this](const QString& file, bool) {
        auto* window = new RecordingDocumentWindow(file);
        recording.push_back(window);
        return window;
    });
}

RecordingDocumentWindow* ShellTest::OpenRecording(const QString& file) {
    EXPECT_TRUE(app->AbrirVentanaDocumento(file, true));
    // Gives the newest recorded window, or null when none was ever made, as happens without
    // UseRecordingWindows().
    return recording.empty() ? nullptr : recording.back();
}

QAction* ShellTest::Item(MenuItem item) {
    app->MenuBar().RefreshEnabledStates();
    return app->MenuBar().Item(item);
}

QStringList ShellTest::VisibleWindows() const {
    QStringList titles;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isWindow() && !window->windowTitle().isEmpty()) {
            titles << window->windowTitle();
        }
    }
    // Qt promises no order for top-level widgets; sorting lets a test compare with a fixed list.
    titles.sort();
    return titles;
}

QString ShellTest::TemplatePath() const {
    return folder.file("data/Survey Templates/Schools/Parents.ovs");
}

QString ShellTest::MakeSurvey(const QString& name) {
    const QString path = folder.file(name);
    EXPECT_TRUE(clsEstructura().NuevoArchivo(path));
    return path;
}

QStringList ShellTest::BoxTexts() {
    QStringList texts;
    for (const MessageBoxRequest& box : scope.boxes().shown) {
        texts << box.text;
    }
    // Reading empties the list, so a second call returns only the boxes shown since the first.
    scope.boxes().shown.clear();
    return texts;
}
