// DocumentWindow: what the application object needs of a window that shows a survey document.
// The window is made by the factory that App::SetDocumentWindowFactory installs (opening and
// creating surveys go through it), registered by App, and reports its close to
// DocumentWindowOwner::VentanaDocumentoCerrada from its close event once it has accepted to
// close. App asks it to close (Quit) through QWidget::close(): the window asks about unsaved
// changes there and may refuse. App applies the application-wide view choices to it; each setter
// is given the state to be in, so a window already in that state stays as it is.
#pragma once

#include <QString>

class QWidget;

class DocumentWindow {
  public:
    virtual ~DocumentWindow() = default;

    // The top-level window.
    virtual QWidget* Window() = 0;
    // The absolute path of the survey file the window shows.
    virtual QString ArchivoSurvey() const = 0;

    virtual void SetMainToolbarShown(bool shown) = 0;
    // The design, analysis and invitation toolbars and their strip together.
    virtual void SetSectionToolbarsShown(bool shown) = 0;
    virtual void SetStatusBarShown(bool shown) = 0;
    // Empties the named toolbar ("principal", "diseno", "analisis" or "invitacion") and fills it
    // again from the stored layout.
    virtual void RecargarToolbar(const QString& barName) = 0;
    // Draws the page picture again (the validation marks were switched on or off).
    virtual void RedibujarPagina() = 0;
    // The Preferences window's OK: the shown section shows its content again with the new
    // preferences (Design its page, Analysis its results; Invitations has nothing of them).
    virtual void RefrescarPorPreferencias() = 0;
};

// The survey window the program makes for a file, or null when the file cannot be shown (the
// window has said why). The application installs it as its DocumentWindowFactory, so that above
// window/ nothing names the survey window's class.
DocumentWindow* AbrirVentanaDeEncuesta(const QString& file, bool writable);
