/*
 * Runs the application as a whole: start-up, the list of open document windows, the program-wide
 * menu commands and quitting. Event_Open has to succeed first, because it loads the preferences
 * and the AppState that the commands use. The list windows_ is shared by nearly everything here:
 * opening adds to it, closing removes from it, a focus change reorders it, and the services walk
 * it through VentanasDocumento. A View command changes the state or preference, the check mark and
 * then the open windows. The CerrarAplicacion flag keeps the start window from coming back while a
 * quit closes the surveys.
 */
#include "app/widgets/App.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cstdio>

#include "app/AppStartup.h"
#include "app/SingleInstance.h"
#include "app/widgets/AppPreferencesServices.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "app/widgets/winAbout.h"
#include "app/widgets/winInicio.h"
#include "app/widgets/winNuevoArchivo.h"
#include "app/widgets/winTips.h"
#include "common/menu/MenuItem.h"
#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/Exceptions.h"
#include "common/platform/MakerSite.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/MenuBarSistema.h"
#include "design/PageRenderer.h"
#include "design/PageSkin.h"
#include "design/PortapapelesDiseno.h"
#include "design/SkinPageRenderer.h"
#include "design/TemplatePackageServices.h"
#include "document/DocumentServices.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/winPreferencias.h"
#include "window/widgets/DocumentWindow.h"

namespace {

// Set by the constructor and cleared by the destructor, so it is null outside the life of the App
// and Instance() has to be tested where that may be the case.
App* gApp = nullptr;

// The open-window service of the survey files: the application's document windows.
class AppDocumentWindows final : public OpenDocumentWindows {
  public:
    // The window list is filled only because the shared routine delivers both; the paths alone are
    // wanted. Without an App the answer is an empty list.
    QStringList AbsolutePaths() const override {
        std::vector<DocumentWindow*> windows;
        QStringList paths;
        if (App::Instance() != nullptr) {
            App::Instance()->PrepararArreglosNombreArchivo(windows, paths, QStringLiteral("absolutepath"));
        }
        return paths;
    }
    bool OpenWindow(const QString& file, bool writable) override {
        return App::Instance() != nullptr && App::Instance()->AbrirVentanaDocumento(file, writable);
    }
};

QAction* Item(MenuItem item) {
    return MenuBarSistema::Instance()->Item(item);
}

}  // namespace

// The menu bar is made in the initialiser list because the body already hangs handlers, the quit
// routine and the enabler on it. The QApplication must exist before this object, since the body
// connects to qApp.
App::App()
    : menuBar_(std::make_unique<MenuBarSistema>()), portapapeles_(std::make_unique<PortapapelesDiseno>()) {
    gApp = this;
    DocumentWindowOwner::Install(this);
    ApplicationAddMenuHandlers();
    menuBar_->SetStandardQuit([this] { Salir(); });
    menuBar_->AddMenuEnabler([this] { EnableApplicationItems(); });
    connect(menuBar_->Menu(MenuItem::VentanasMenu), &QMenu::aboutToShow, this, &App::ChequearMenuVentanas);
    // The window the user works in comes first in every list of document windows.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        for (auto it = windows_.begin(); it != windows_.end(); ++it) {
            if (it->second && it->second->windowHandle() == focus) {
                // The focused window moves to the front and the others keep their order: A, B, C
                // with C focused becomes C, A, B. The loop has to end here, as the entries have
                // moved under the iterator.
                std::rotate(windows_.begin(), it, it + 1);
                break;
            }
        }
    });
    DocumentServices::SetOpenWindows(std::make_shared<AppDocumentWindows>());
    TemplatePackageServices::Install();
    PageRenderer::Install(std::make_shared<SkinPageRenderer>(std::make_shared<PageSkin>(&Pictures::ByName)));
    PreferencesWindowServices::Install(std::make_shared<AppPreferencesServices>(MakerSite::UpdateAddress()));
}

// The services installed by the constructor are replaced or removed first, so that later calls do
// not reach an application that is going away.
App::~App() {
    DocumentServices::SetOpenWindows(std::make_shared<OpenDocumentWindows>());
    PageRenderer::Install(nullptr);
    PreferencesWindowServices::Install(nullptr);
    // The start window was built with a pointer to the menu bar, so it has to go before the
    // members are destroyed. If it is already gone the pointer is null and the delete does
    // nothing.
    delete winInicio_.data();
    // Only this object's own registration is taken back; one that has meanwhile been made for
    // another App stays.
    if (gApp == this) {
        gApp = nullptr;
    }
    if (DocumentWindowOwner::Instance() == this) {
        DocumentWindowOwner::Install(nullptr);
    }
}

App* App::Instance() {
    return gApp;
}

// ---- Start-up -------------------------------------------------------------------------------

bool App::Event_Open(const QStringList& files, int* exitCode) {
    // 1. Single instance: a later copy hands its files over and ends before it loads anything.
    singleInstance_ = std::make_unique<SingleInstance>(Platform::Paths().RuntimeFolder());
    if (!singleInstance_->TryBecomeFirst()) {
        if (!singleInstance_->HandOver(files)) {
            std::fprintf(stderr,
                         "Orvenda Survey is running but did not answer; the files were not opened.\n");
        }
        *exitCode = 0;
        // On false, main returns at once without calling Event_Close, so a later copy never writes
        // the preferences over those of the first.
        return false;
    }
    // Queued, so that the files are opened from the event loop and not inside the handler of the
    // closing socket, where a message box would start a loop of its own.
    connect(
        singleInstance_.get(), &SingleInstance::FilesReceived, this,
        [this](const QStringList& received) {
            // A later copy started without files just brings this one forward: the document window
            // used last, or the start window when no survey is open.
            if (received.isEmpty()) {
                const std::vector<DocumentWindow*> open = VentanasDocumento();
                ActivarVentana(open.empty() ? WinInicio() : open.front()->Window());
            }
            for (const QString& file : received) {
                Event_OpenDocument(file);
            }
        },
        Qt::QueuedConnection);

    // Only a RuntimeException from these steps is handled here, with exit code 1. Any other
    // exception goes up to main, which does not run the start-up a second time.
    try {
        // 2. The named text pieces.
        AppStartup::CargaFramework();
        AppState& state = AppState::Get();
        // 3. and 4. The version string and the quit flag.
        state.VersionPrograma = Platform::Application().NineDigitVersion();
        state.CerrarAplicacion = false;
        // 5. The one preferences object and what the application keeps of it.
        auto preferences = std::make_shared<clsPreferencias>();
        ModFuncionesOV::SetMyclsPreferencias(preferences);
        // The order matters: the state takes its values from the loaded preferences, and
        // MarcarMenuVista later sets the check marks from that state.
        preferences->CargarPreferencias();
        state.CargarDePreferencias(*preferences);
        // 6. to 8. The decimal format, the menu items and the icons.
        AsignarFormatoDecimales();
        AjustarMenus();
        modImagenes::Crear();
    } catch (const RuntimeException& e) {
        // Start-up cannot go on; the error stream tells whoever started the program from a shell.
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        ModMensajes::MsgBox2(e.Reason(), ModMensajes::kStopIcon, Platform::ProductName());
        *exitCode = 1;
        return false;
    }
    // 9. The default HTML template package; its failure is told before the program quits, a
    // folder the program's own rule refuses once the start window is up.
    QString templatesNotice;
    if (QString reason; !AppStartup::VerificarTemplatesHTMLAlIniciar(&reason, &templatesNotice)) {
        for (const MessageBoxRequest& box : AppStartup::AvisosTemplatesHTML()) {
            Platform::MessageBoxes().Show(box);
        }
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        *exitCode = 1;
        return false;
    }
    // 10. and 11. The View menu's check marks and the start window.
    MarcarMenuVista();
    WinInicio()->show();
    if (!templatesNotice.isEmpty()) {
        ModMensajes::MsgBox2(templatesNotice, ModMensajes::kCautionIcon, Platform::ProductName(),
                             WinInicio());
    }
    if (!files.isEmpty()) {
        // A timer of zero lets start-up return and the event loop begin before the first file is
        // opened. The list is captured by value because main passes a temporary that is gone by
        // then.
        QTimer::singleShot(0, this, [this, files] {
            for (const QString& file : files) {
                Event_OpenDocument(file);
            }
        });
    }
    return true;
}

// Runs once during start-up. Of the two About items one is shown and the other hidden; both lead
// to MenuAcerca.
void App::AjustarMenus() {
    Item(MenuItem::HelpAboutMac)->setVisible(true);
    Item(MenuItem::HelpAboutWin)->setVisible(false);
    // Codes 0, 1 and 2 are the development, alpha and beta stages, the same that VersionLabels
    // names; from 3 on, the separator and the two design items are hidden.
    const bool preliminary = Platform::Application().StageCode() < 3;
    MenuBarSistema::Instance()->Item(QStringLiteral("UntitledSeparator2"))->setVisible(preliminary);
    for (const MenuItem item :
         {MenuItem::DisenoEncuestaCrearConfiguracion, MenuItem::DisenoEncuestaNuevoSurveySettings}) {
        Item(item)->setVisible(preliminary);
    }
    Item(MenuItem::HelpTutorialOnline)->setVisible(false);
}

void App::MarcarMenuVista() {
    const AppState& state = AppState::Get();
    Item(MenuItem::VistaValidaciones)
        ->setChecked(ModFuncionesOV::PreferenciasVigentes()->ConsultarValorMostrarValidacionDibujarPagina());
    // The toggles of the bars start from the state they toggle.
    Item(MenuItem::VistaBarraEstado)->setChecked(state.StatusBar);
    Item(MenuItem::VistaBarraHerramientaPrincipal)->setChecked(state.ToolBarPrincipalMostrado);
    Item(MenuItem::VistaBarraHerramientaSecundaria)->setChecked(state.ToolBarSecundarioMostrado);
}

// Called by main after the event loop has ended. The preferences may be missing when start-up was
// cut short, and then nothing is written. A RuntimeException while writing is shown and goes no
// further, so the exit code stays as it was.
void App::Event_Close() {
    if (const auto preferences = ModFuncionesOV::MyclsPreferencias()) {
        try {
            preferences->CrearXML();
        } catch (const RuntimeException& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
            ModMensajes::MsgBox2(e.Reason(), ModMensajes::kStopIcon, Platform::ProductName());
        }
    }
}

void App::Event_OpenDocument(const QString& file) {
    ModAccionesArchivo::AbrirArchivo(file);
}

void App::SetMyPrinterSetup(std::unique_ptr<QPrinter> printer) {
    printerSetup_ = std::move(printer);
}

// Makes the start window on first use and again if it has been destroyed, which the guarded
// pointer notices. Code that must not create it, such as AbrirVentanaDocumento, tests winInicio_
// directly.
winInicio* App::WinInicio() {
    if (winInicio_.isNull()) {
        winInicio_ = new winInicio(menuBar_.get());
    }
    return winInicio_;
}

// ---- Document windows ------------------------------------------------------------------------

bool App::AbrirVentanaDocumento(const QString& file, bool writable) {
    if (!winInicio_.isNull()) {
        winInicio_->hide();
    }
    // With no factory set, or when the factory makes no window, the start window hidden above is
    // brought back, unless another survey is open.
    DocumentWindow* window = factory_ ? factory_(file, writable) : nullptr;
    if (window == nullptr) {
        MostrarWinInicio();
        return false;
    }
    // The new window goes to the front because it becomes the active one. The guarded widget
    // pointer beside it tells later whether the window still exists.
    windows_.insert(windows_.begin(), {window, QPointer<QWidget>(window->Window())});
    const AppState& state = AppState::Get();
    window->SetMainToolbarShown(state.ToolBarPrincipalMostrado);
    window->SetSectionToolbarsShown(state.ToolBarSecundarioMostrado);
    window->SetStatusBarShown(state.StatusBar);
    MarcarMenuVista();
    window->Window()->show();
    ActivarVentana(window->Window());
    RefrescarMenuVentanas();
    return true;
}

// The window is only compared by address and not used. Its entry has to go before MostrarWinInicio
// runs, because that shows the start window only when no document window is left in the list.
void App::VentanaDocumentoCerrada(DocumentWindow* window) {
    std::erase_if(windows_, [window](const auto& entry) { return entry.first == window; });
    MostrarWinInicio();
    RefrescarMenuVentanas();
}

// Leaves out entries whose widget has been destroyed. The result is a copy, so callers can go
// through it while a focus change or a closing window alters windows_.
std::vector<DocumentWindow*> App::VentanasDocumento() const {
    std::vector<DocumentWindow*> windows;
    for (const auto& [window, widget] : windows_) {
        if (!widget.isNull()) {
            windows.push_back(window);
        }
    }
    return windows;
}

// The two lists match position by position for "name" and "absolutepath", in any letter case.
// Another kind still fills the handles but leaves the names empty, so names must not be indexed
// then.
void App::PrepararArreglosNombreArchivo(std::vector<DocumentWindow*>& handles, QStringList& names,
                                        const QString& kind) const {
    handles.clear();
    names.clear();
    const bool byName = kind.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0;
    const bool byPath = kind.compare(QLatin1String("absolutepath"), Qt::CaseInsensitive) == 0;
    for (DocumentWindow* window : VentanasDocumento()) {
        const QFileInfo file(window->ArchivoSurvey());
        if (byName) {
            names << file.fileName();
        } else if (byPath) {
            names << file.absoluteFilePath();
        }
        handles.push_back(window);
    }
}

// show is needed for a hidden window, as the start window is while a survey opens; raise and
// activateWindow then bring it to the front and ask for the keyboard focus.
void App::ActivarVentana(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// ---- Windows menu ------------------------------------------------------------------------------

void App::RefrescarMenuVentanas() {
    std::vector<DocumentWindow*> handles;
    QStringList names;
    PrepararArreglosNombreArchivo(handles, names, QStringLiteral("name"));
    QMenu* menu = menuBar_->Menu(MenuItem::VentanasMenu);
    // Clearing the menu also deletes the old items it owns, and their connections with them, so
    // the list is rebuilt from nothing at each opening or closing.
    menu->clear();
    for (size_t j = 0; j < handles.size(); ++j) {
        // A file name is shown as it is: "&" would otherwise mark a mnemonic.
        QAction* item = menu->addAction(QString(names.at(static_cast<qsizetype>(j))).replace('&', "&&"));
        item->setObjectName(QStringLiteral("mnuventanaprincipal%1").arg(j));
        item->setCheckable(true);
        // The guarded pointer lets an item that outlives its window do nothing when chosen. The
        // plain object stored as data serves only for the comparison in ChequearMenuVentanas.
        const QPointer<QWidget> window(handles[j]->Window());
        item->setData(QVariant::fromValue(static_cast<QObject*>(window.data())));
        connect(item, &QAction::triggered, this, [this, item, window] {
            // Qt has already flipped the check mark of a checkable item when triggered arrives.
            // Flipping it back leaves the marks to ChequearMenuVentanas, which sets them by the
            // active window.
            item->setChecked(!item->isChecked());
            if (!window.isNull()) {
                ActivarVentana(window);
            }
        });
    }
    ChequearMenuVentanas();
}

void App::ChequearMenuVentanas() {
    // The item of the active window, whatever the names of the files.
    QWidget* active = QApplication::activeWindow();
    for (QAction* item : menuBar_->Menu(MenuItem::VentanasMenu)->actions()) {
        // Windows are compared by identity, so two surveys named alike in different folders are
        // still told apart. With no active window no item is checked.
        item->setChecked(active != nullptr && item->data().value<QObject*>() == active);
    }
}

// ---- Services ------------------------------------------------------------------------------------

void App::MostrarWinInicio() {
    // During a quit the last survey to close would otherwise bring the start window up again;
    // Salir sets the flag before it closes anything.
    if (AppState::Get().CerrarAplicacion || !VentanasDocumento().empty()) {
        return;
    }
    ActivarVentana(WinInicio());
}

void App::AsignarFormatoDecimales() {
    AppState::Get().AsignarFormatoDecimales();
}

void App::NuevoArchivo() {
    // With no survey open, the start window is in front: its choices make the new survey.
    const std::vector<DocumentWindow*> windows = VentanasDocumento();
    if (windows.empty()) {
        WinInicio()->NuevaEncuesta();
        return;
    }
    winNuevoArchivo dialog(windows.front()->Window());
    dialog.exec();
}

void App::MostrarWinTips() {
    const std::vector<DocumentWindow*> windows = VentanasDocumento();
    MostrarTips(windows.empty() ? nullptr : windows.front()->Window());
}

void App::MostrarTips(QWidget* parent) {
    winTips::Mostrar(parent);
}

void App::AbrirArchivo() {
    ModAccionesArchivo::AbrirArchivo();
}

void App::MenuAcerca() {
    winAbout about;
    about.exec();
}

void App::MenuAyuda() {
    // The pages stand in the program's own data folder, wherever and under whatever name the
    // program was installed.
    const QString help = QDir(Platform::Paths().DataFolder()).filePath(QStringLiteral("Help/index.html"));
    // The box comes up both for a missing help page and for one that the desktop could not open.
    if (!QFileInfo(help).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(help))) {
        ModMensajes::MsgBox2(kAyudaNoExiste(), ModMensajes::kStopIcon, Platform::ProductName());
    }
}

// Applies the state as it stands to the open windows and the menu; changing the state and storing
// it is the work of the caller, as in VistaBarraHerramientaPrincipal_Action.
void App::ModificarVisibleToolbarPrincipal() {
    const bool shown = AppState::Get().ToolBarPrincipalMostrado;
    for (DocumentWindow* window : VentanasDocumento()) {
        window->SetMainToolbarShown(shown);
    }
    Item(MenuItem::VistaBarraHerramientaPrincipal)->setChecked(shown);
}

void App::ModificarVisibleToolbarSecundarios() {
    const bool shown = AppState::Get().ToolBarSecundarioMostrado;
    for (DocumentWindow* window : VentanasDocumento()) {
        window->SetSectionToolbarsShown(shown);
    }
}

void App::AccionBarraHerramientaSecundaria() {
    AppState& state = AppState::Get();
    state.ToolBarSecundarioMostrado = !state.ToolBarSecundarioMostrado;
    Item(MenuItem::VistaBarraHerramientaSecundaria)->setChecked(state.ToolBarSecundarioMostrado);
    // The preference records whether the bar is hidden, the state whether it is shown, hence the
    // negation: a bar just switched on is stored as false.
    ModFuncionesOV::PreferenciasVigentes()->AsignarOcultoToolbarSecundario(!state.ToolBarSecundarioMostrado);
    ModificarVisibleToolbarSecundarios();
}

void App::MostrarStatusBar() {
    for (DocumentWindow* window : VentanasDocumento()) {
        window->SetStatusBarShown(true);
    }
}

void App::OcultarStatusBar() {
    for (DocumentWindow* window : VentanasDocumento()) {
        window->SetStatusBarShown(false);
    }
}

// Passes a toolbar change made in one window on to the others. The window that made it is left
// out, and a bar name not in the list is ignored.
void App::ModificarToolbar(const QString& barName, DocumentWindow* window, int /*mode*/) {
    static const QStringList kBars = {QStringLiteral("principal"), QStringLiteral("diseno"),
                                      QStringLiteral("analisis"), QStringLiteral("invitacion")};
    // The flag stops a reload that calls back into this method from starting another round through
    // the windows.
    if (modificandoToolbarsBloqueado_ || !kBars.contains(barName)) {
        return;
    }
    modificandoToolbarsBloqueado_ = true;
    const std::vector<DocumentWindow*> windows = VentanasDocumento();
    try {
        for (DocumentWindow* other : windows) {
            if (other != window) {
                other->RecargarToolbar(barName);
            }
        }
    } catch (...) {
        // Without this reset an exception from one window would leave the flag set, and later
        // toolbar changes would no longer reach the other windows.
        modificandoToolbarsBloqueado_ = false;
        throw;
    }
    modificandoToolbarsBloqueado_ = false;
}

void App::RedibujarTodasLasPaginas() {
    for (DocumentWindow* window : VentanasDocumento()) {
        window->RedibujarPagina();
    }
}

void App::PreferenciasAplicadas() {
    // Set before the windows refresh, so that a window reading the format from AppState while it
    // redraws finds the new one.
    AsignarFormatoDecimales();
    for (DocumentWindow* window : VentanasDocumento()) {
        window->RefrescarPorPreferencias();
    }
}

// The stored preference decides, not the check mark. The new value is saved before the redraw, so
// pages that ask the preferences while drawing see it.
void App::MenuMostrarValidacionesPreguntas() {
    clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();
    const bool shown = preferences.ConsultarValorMostrarValidacionDibujarPagina();
    Item(MenuItem::VistaValidaciones)->setChecked(!shown);
    preferences.AsignarValorMostrarValidacionDibujarPagina(!shown);
    RedibujarTodasLasPaginas();
}

void App::Salir(int exitCode) {
    // Has to be set before the first window closes, since each closing can lead to
    // MostrarWinInicio, which looks at this flag.
    AppState::Get().CerrarAplicacion = true;
    for (DocumentWindow* window : VentanasDocumento()) {
        if (!window->Window()->close()) {
            // The user kept this survey open: the program goes on as before the quit.
            AppState::Get().CerrarAplicacion = false;
            // Surveys closed before the refusal stay closed: with A, B and C open and B kept, A is
            // gone while B and C remain. Clearing the flag lets the start window appear again
            // later.
            return;
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->close();
        }
    }
    // Ends the exec call in main, which then writes the preferences through Event_Close and
    // returns this code.
    QCoreApplication::exit(exitCode);
}

// ---- Application commands ------------------------------------------------------------------------

void App::ApplicationAddMenuHandlers() {
    const struct {
        MenuItem item;
        bool (App::*handler)();
    } bindings[] = {
        {MenuItem::ArchivoConfigurarPagina, &App::ArchivoConfigurarPagina_Action},
        {MenuItem::ArchivoSalir, &App::ArchivoSalir_Action},
        {MenuItem::HelpAboutMac, &App::HelpAboutMac_Action},
        {MenuItem::EditarPreferencias, &App::EditarPreferencias_Action},
        {MenuItem::HelpAboutWin, &App::HelpAboutWin_Action},
        {MenuItem::HelpZuzidarIvedudHelp, &App::HelpZuzidarIvedudHelp_Action},
        {MenuItem::HelpDocumentationOnline, &App::HelpDocumentationOnline_Action},
        {MenuItem::HelpTutorialOnline, &App::HelpTutorialOnline_Action},
        {MenuItem::ArchivoNuevo, &App::ArchivoNuevo_Action},
        {MenuItem::ArchivoAbrir, &App::ArchivoAbrir_Action},
        {MenuItem::VistaBarraHerramientaPrincipal, &App::VistaBarraHerramientaPrincipal_Action},
        {MenuItem::VistaBarraHerramientaSecundaria, &App::VistaBarraHerramientaSecundaria_Action},
        {MenuItem::VistaBarraEstado, &App::VistaBarraEstado_Action},
        {MenuItem::VistaValidaciones, &App::VistaValidaciones_Action},
        {MenuItem::HelpForoSoporte, &App::HelpForoSoporte_Action},
        {MenuItem::HelpTipOfTheDay, &App::HelpTipOfTheDay_Action},
    };
    for (const auto& binding : bindings) {
        // The handler is copied into the lambda because the table is local and gone once this
        // method returns. The lambda also keeps this, so the menu handlers may run only while the
        // App lives.
        menuBar_->AddMenuHandler(binding.item,
                                 [this, handler = binding.handler] { return (this->*handler)(); });
    }
}

void App::EnableApplicationItems() {
    Item(MenuItem::EditarPreferencias)->setEnabled(true);
    // Items whose address this build does not have.
    Item(MenuItem::HelpDocumentationOnline)->setEnabled(!MakerSite::kURLDocumentacion().isEmpty());
    Item(MenuItem::HelpForoSoporte)->setEnabled(!MakerSite::kURLForoSoporte().isEmpty());
}

bool App::ArchivoConfigurarPagina_Action() {
    // The printer is stored first because the dialog works on it through a plain pointer. It stays
    // as the page setup only when the dialog is accepted.
    SetMyPrinterSetup(std::make_unique<QPrinter>(QPrinter::HighResolution));
    QPageSetupDialog dialog(printerSetup_.get(), nullptr);
    if (dialog.exec() != QDialog::Accepted) {
        printerSetup_.reset();
    }
    return false;
}

bool App::ArchivoSalir_Action() {
    // Only the flag is set here. Closing the windows is the work of Salir, which the constructor
    // gave the menu bar as its standard quit.
    AppState::Get().CerrarAplicacion = true;
    return false;
}

bool App::HelpAboutMac_Action() {
    MenuAcerca();
    return false;
}

bool App::EditarPreferencias_Action() {
    winPreferencias::Mostrar(QApplication::activeWindow());
    return false;
}

bool App::HelpAboutWin_Action() {
    MenuAcerca();
    return false;
}

bool App::HelpZuzidarIvedudHelp_Action() {
    MenuAyuda();
    return false;
}

bool App::HelpDocumentationOnline_Action() {
    QDesktopServices::openUrl(QUrl(MakerSite::kURLDocumentacion()));
    return false;
}

bool App::HelpTutorialOnline_Action() {
    return false;
}

bool App::ArchivoNuevo_Action() {
    NuevoArchivo();
    return false;
}

bool App::ArchivoAbrir_Action() {
    ModAccionesArchivo::AbrirArchivo();
    return false;
}

bool App::VistaBarraHerramientaPrincipal_Action() {
    AppState& state = AppState::Get();
    state.ToolBarPrincipalMostrado = !state.ToolBarPrincipalMostrado;
    Item(MenuItem::VistaBarraHerramientaPrincipal)->setChecked(state.ToolBarPrincipalMostrado);
    // Stored as hidden, the opposite of the state. The state is changed before
    // ModificarVisibleToolbarPrincipal, which reads it from AppState to update the windows.
    ModFuncionesOV::PreferenciasVigentes()->AsignarOcultoToolbarPrincipal(!state.ToolBarPrincipalMostrado);
    ModificarVisibleToolbarPrincipal();
    return false;
}

bool App::VistaBarraHerramientaSecundaria_Action() {
    AccionBarraHerramientaSecundaria();
    return false;
}

bool App::VistaBarraEstado_Action() {
    // Decided by the item's check mark, which the document windows set when they open.
    QAction* item = Item(MenuItem::VistaBarraEstado);
    AppState& state = AppState::Get();
    // A checked item means the bar is visible, so choosing it gives false, clears the mark, hides
    // the bar in the open windows and stores "False".
    state.StatusBar = !item->isChecked();
    item->setChecked(state.StatusBar);
    if (state.StatusBar) {
        MostrarStatusBar();
    } else {
        OcultarStatusBar();
    }
    ModFuncionesOV::PreferenciasVigentes()->AsignarValoresVistaVentana(
        state.StatusBar ? QStringLiteral("True") : QStringLiteral("False"));
    return false;
}

bool App::VistaValidaciones_Action() {
    MenuMostrarValidacionesPreguntas();
    return false;
}

bool App::HelpForoSoporte_Action() {
    QDesktopServices::openUrl(QUrl(MakerSite::kURLForoSoporte()));
    return false;
}

bool App::HelpTipOfTheDay_Action() {
    MostrarWinTips();
    return false;
}

// The text names the program folder, while MenuAyuda looks for Help/index.html in the data folder
// that Platform gives.
QString App::kAyudaNoExiste() {
    return LocalText("App.kAyudaNoExiste",
                     "Error: \"Orvenda Survey Help\" not found. It should be in the same folder as Orvenda "
                     "Survey.");
}
