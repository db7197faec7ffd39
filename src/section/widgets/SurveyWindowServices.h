// SurveyWindowServices: the dialogs that the survey window and its sections open and that other
// parts of the program provide or tests replace: the page setup and print dialogs, the tip of the
// day, the survey settings window, the web browser, and the one place where a menu command ends
// whose window this version does not have yet (the default says plainly that the command is not
// part of this version). The tip of the day, the survey settings window and the page setup kept
// for the whole program belong to the program above the sections: the defaults ask the
// program's part (Programa), which the program installs once.
#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QUrl;
class QWidget;
class SectionHost;
enum class DesignField;

class SurveyWindowServices {
  public:
    // What the defaults leave to the program: the application's tip of the day and page setup, and
    // the survey settings window. Without it (a survey window shown alone, as a tool does) there
    // is no tip and no settings window, and each window keeps a page setup of its own.
    class Programa {
      public:
        virtual ~Programa() = default;
        virtual void MostrarTips(QWidget* window) = 0;
        virtual void MostrarParametrosEncuesta(SectionHost& window, int tab, DesignField field,
                                               const QString& text) = 0;
        // Whether an application keeps the page setup for every window, and that page setup:
        // null until one was made.
        virtual bool GuardaImpresora() const = 0;
        virtual QPrinter* MyPrinterSetup() const = 0;
        virtual void SetMyPrinterSetup(std::unique_ptr<QPrinter> printer) = 0;
    };

    virtual ~SurveyWindowServices() = default;

    // The page setup dialog for the printer, modal; true when confirmed.
    virtual bool PageSetup(QPrinter& printer, QWidget* parent);
    // The print dialog for the printer, modal; true when the user chose to print. The printer then
    // holds the chosen page range and number of copies, and the chosen file when printing into
    // one: whoever prints then prints through a PrintedFile.
    virtual bool PrintDialog(QPrinter& printer, QWidget* parent);
    // The tip-of-the-day window, modal.
    virtual void MostrarTips(QWidget* window);
    // The survey settings window of the window's survey, modal, on the tab (0 the first) with the
    // text selected in the field (one of the invitation texts; another field selects nothing).
    virtual void MostrarParametrosEncuesta(SectionHost& window, int tab, DesignField field,
                                           const QString& text);

    // Opens the address in the user's web browser.
    virtual void AbrirEnNavegador(const QUrl& address);
    // The printer set up for the program: the application's, asked through the page setup
    // dialog the first time and kept there; without an application (tests) kept in `own`. Null
    // when the page setup was cancelled.
    static QPrinter* PrinterSetUp(QWidget* parent, std::unique_ptr<QPrinter>& own);

    static SurveyWindowServices& Current();
    // Null puts the defaults back.
    static void Install(std::shared_ptr<SurveyWindowServices> services);
    // The program's part of the defaults, for every services object; null removes it.
    static void InstalarPrograma(std::unique_ptr<Programa> programa);
};
