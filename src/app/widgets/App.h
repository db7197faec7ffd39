// App: the program's one application object. It runs the start-up sequence (single instance,
// named text pieces, version string, preferences, decimal format, menu items, icons, default
// template package, start window), holds the one menu bar with the application's commands bound
// to it, keeps the document windows in the order in which they were last active, and offers the
// services that concern all of them: opening a survey in a new window, the Windows menu, the
// toolbars and status bar shown in every window, the start window when none is left, and the quit
// that asks each of them to close. Its program-wide values live in AppState.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "window/widgets/DocumentWindowOwner.h"

class DocumentWindow;
class MenuBarSistema;
class PortapapelesDiseno;
class QPrinter;
class SingleInstance;
class winInicio;

class App : public QObject, public DocumentWindowOwner {
    Q_OBJECT

  public:
    // Makes the menu bar, binds the application's commands and installs the open-window service.
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one application object while it lives, else null.
    static App* Instance();

    // The start-up sequence. False when the program is to end at once with *exitCode: another copy
    // runs (the files were handed to it; 0) or start-up failed (1, after its message). The files
    // are opened once the event loop runs.
    bool Event_Open(const QStringList& files, int* exitCode);
    // After the event loop: writes the preferences file.
    void Event_Close();
    // A survey file the system or another copy asks the program to open.
    void Event_OpenDocument(const QString& file);

    MenuBarSistema& MenuBar() const { return *menuBar_; }
    // The design outline's clipboard, shared by every survey window for the whole run.
    PortapapelesDiseno& Portapapeles() const override { return *portapapeles_; }
    // The program-wide page setup of the print commands: none until Page Setup (or a print
    // command that needed one) made it, none again after a cancelled Page Setup.
    QPrinter* MyPrinterSetup() const override { return printerSetup_.get(); }
    void SetMyPrinterSetup(std::unique_ptr<QPrinter> printer) override;
    // The start window, made when there is none.
    winInicio* WinInicio();

    // Makes a window that shows the survey file (after the opening checks), or null after its
    // own message when it cannot. The program installs the survey window's (main); without one no
    // document window opens. Replaces the one in use.
    using DocumentWindowFactory = std::function<DocumentWindow*(const QString& file, bool writable)>;
    void SetDocumentWindowFactory(DocumentWindowFactory factory) { factory_ = std::move(factory); }
    // Hides the start window, shows the file in a new document window and rebuilds the Windows
    // menu; when no window can show it, shows the start window again and answers false.
    bool AbrirVentanaDocumento(const QString& file, bool writable);
    // Called by a document window whose close was accepted: brings the start window back when it
    // was the last one (unless the program is quitting) and rebuilds the Windows menu.
    void VentanaDocumentoCerrada(DocumentWindow* window) override;
    // The open document windows, the one last active first.
    std::vector<DocumentWindow*> VentanasDocumento() const;
    // The names ("name") or absolute paths ("absolutepath") of their survey files, in that order,
    // with the windows at the same index.
    void PrepararArreglosNombreArchivo(std::vector<DocumentWindow*>& handles, QStringList& names,
                                       const QString& kind) const;

    // Application services.
    void RefrescarMenuVentanas() override;
    void MostrarWinInicio();
    void AsignarFormatoDecimales();
    void NuevoArchivo() override;
    // The Open dialog (ModAccionesArchivo::AbrirArchivo).
    void AbrirArchivo() override;
    // The tip of the day on request, whatever the show-tips preference says.
    void MostrarWinTips();
    // The tip of the day in front of the given window.
    void MostrarTips(QWidget* parent) override;
    void MenuAcerca();
    void MenuAyuda() override;
    void ModificarVisibleToolbarPrincipal();
    void ModificarVisibleToolbarSecundarios();
    void AccionBarraHerramientaSecundaria() override;
    void MostrarStatusBar();
    void OcultarStatusBar();
    // After the named toolbar was customised and stored in one window, reloads it in the others.
    void ModificarToolbar(const QString& barName, DocumentWindow* window, int mode) override;
    void RedibujarTodasLasPaginas();
    // After OK in the Preferences window: the number format from the stored decimals, and every
    // document window shows its section again.
    void PreferenciasAplicadas();
    // The standard quit: closes every document window (each may refuse, which ends the quit and
    // clears the quit flag), then the other windows, and leaves the event loop with the status.
    void Salir(int exitCode = 0);

    // Application commands, bound by item; each answers false (not handled).
    bool ArchivoConfigurarPagina_Action();
    bool ArchivoSalir_Action();
    bool HelpAboutMac_Action();
    bool EditarPreferencias_Action();
    bool HelpAboutWin_Action();
    bool HelpZuzidarIvedudHelp_Action();
    bool HelpDocumentationOnline_Action();
    bool HelpTutorialOnline_Action();
    bool ArchivoNuevo_Action();
    bool ArchivoAbrir_Action();
    bool VistaBarraHerramientaPrincipal_Action();
    bool VistaBarraHerramientaSecundaria_Action();
    bool VistaBarraEstado_Action();
    bool VistaValidaciones_Action();
    bool HelpForoSoporte_Action();
    // The tips would otherwise stay out of reach once switched off.
    bool HelpTipOfTheDay_Action();

    static QString kAyudaNoExiste();

  private:
    void ApplicationAddMenuHandlers();
    void AjustarMenus();
    void MarcarMenuVista();
    void MenuMostrarValidacionesPreguntas();
    void ChequearMenuVentanas();
    void ActivarVentana(QWidget* window);
    void EnableApplicationItems();

    std::unique_ptr<MenuBarSistema> menuBar_;
    std::unique_ptr<PortapapelesDiseno> portapapeles_;
    std::unique_ptr<SingleInstance> singleInstance_;
    std::unique_ptr<QPrinter> printerSetup_;
    QPointer<winInicio> winInicio_;
    // Registered document windows with their top-level widgets, the one last active first.
    std::vector<std::pair<DocumentWindow*, QPointer<QWidget>>> windows_;
    DocumentWindowFactory factory_;
    bool modificandoToolbarsBloqueado_ = false;
};
