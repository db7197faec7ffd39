// The application shell's tests: the program's folders in one private temporary folder (data with
// an empty named-text store, the default template package's texts and a template survey,
// preferences, user data, runtime), file dialogs
// that the test answers, recorded message boxes, and the application object started as the
// program starts it.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include <QMainWindow>

#include "app/widgets/App.h"
#include "support/MenuItemPrinting.h"
#include "support/TestSupport.h"
#include "window/widgets/DocumentWindow.h"

class QAction;
class QWidget;

// Answers each file dialog with the next queued path (the empty text, a cancel, when none left).
class AnsweredFileDialogs final : public FileDialogService {
  public:
    QString SaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString ExistingFolder(const QString& title, const QString& folder) override;

    std::deque<QString> answers;
    QStringList asked;  // "title | folder or proposed path | filter" of each dialog
};

// A document window that records what the application asks of it and may refuse to close.
class RecordingDocumentWindow final : public QMainWindow, public DocumentWindow {
  public:
    explicit RecordingDocumentWindow(QString file);
    QWidget* Window() override { return this; }
    QString ArchivoSurvey() const override { return file_; }
    void SetMainToolbarShown(bool shown) override { calls << QStringLiteral("main %1").arg(shown); }
    void SetSectionToolbarsShown(bool shown) override { calls << QStringLiteral("section %1").arg(shown); }
    void SetStatusBarShown(bool shown) override { calls << QStringLiteral("status %1").arg(shown); }
    void RecargarToolbar(const QString& barName) override;
    void RedibujarPagina() override { calls << QStringLiteral("redraw"); }
    void RefrescarPorPreferencias() override { calls << QStringLiteral("preferences"); }

    QStringList calls;
    bool refuseToClose = false;
    // Runs inside RecargarToolbar, as a toolbar that stores itself again would.
    std::function<void()> whileReloading;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QString file_;
};

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The program's start-up; fails the test when it does not reach the start window.
    void Start();
    // Makes the application open recording windows instead of its own; they are listed here.
    void UseRecordingWindows();
    RecordingDocumentWindow* OpenRecording(const QString& file);
    // The item of the menu bar, after the enabled states were brought up to date.
    QAction* Item(MenuItem item);
    // The visible top-level windows' titles.
    QStringList VisibleWindows() const;
    // The template survey of the test's data folder, in the category "Schools".
    QString TemplatePath() const;
    // A new empty survey document in the test's folder.
    QString MakeSurvey(const QString& name);
    QStringList BoxTexts();

    PlatformScope scope;
    TempFolder folder;
    std::shared_ptr<AnsweredFileDialogs> dialogs = std::make_shared<AnsweredFileDialogs>();
    std::unique_ptr<App> app;
    std::vector<RecordingDocumentWindow*> recording;
};
