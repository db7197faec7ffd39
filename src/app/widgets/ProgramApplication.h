// ProgramApplication: the program's application object of the window system. A failure that
// escapes an event handler ends here instead of ending the program: it is shown in the
// unhandled-error window, and the program goes on unless the user chose Quit, which ends it with
// a non-zero status after the usual quit (each survey window may still save its work). Failures of
// jobs never come here: a job's failure is its result.
#pragma once

#include <QApplication>
#include <exception>

class ProgramApplication final : public QApplication {
  public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the failure in the unhandled-error window; true when the program goes on, false when
    // the user chose Quit (the quit has then begun).
    static bool ManejarFallo(const std::exception& failure);
    // The status with which the program ends after Quit in the error window.
    static constexpr int kEstadoSalidaTrasFallo = 1;
};
