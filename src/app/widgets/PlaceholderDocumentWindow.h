// PlaceholderDocumentWindow: the window that shows an opened survey until the survey window
// takes its place: the survey file's name as its title, the shared menu bar and the file's path.
// Opening runs the survey's opening checks (and upgrade) and keeps nothing open afterwards.
#pragma once

#include <QMainWindow>

#include "app/widgets/DocumentWindow.h"

class PlaceholderDocumentWindow final : public QMainWindow, public DocumentWindow {
  public:
    // The window for a survey file, or null after the checks' own message.
    static DocumentWindow* Abrir(const QString& file, bool writable);

    QWidget* Window() override { return this; }
    QString ArchivoSurvey() const override { return file_; }
    void SetMainToolbarShown(bool) override {}
    void SetSectionToolbarsShown(bool) override {}
    void SetStatusBarShown(bool) override {}
    void RecargarToolbar(const QString&) override {}
    void RedibujarPagina() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    explicit PlaceholderDocumentWindow(const QString& file);

    QString file_;
};
