// winPrincipal: construction, the window's events, the document commands and the sections. The
// toolbar handlers are in winPrincipalBarras.cpp, page drawing and printing in
// winPrincipalPaginas.cpp, the menus' enabling in winPrincipalMenusActivos.cpp.
#include "window/widgets/winPrincipal.h"
#include "common/menu/MenuItem.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPrinter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/MenuBarSistema.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/SectionRegistry.h"
#include "section/widgets/SurveyWindowServices.h"
#include "window/widgets/DocumentMenuCommands.h"
#include "window/widgets/DocumentWindowOwner.h"
#include "window/widgets/SecondaryToolbarStrip.h"
#include "window/widgets/winOpcionesGuardarComo.h"

using namespace DocumentWindowRules;

namespace {

constexpr int kAncho = 766;
constexpr int kAlto = 629;
constexpr int kAnchoMinimo = 700;
constexpr int kAltoMinimo = 600;
// The end of a resize: no further size change for this long.
constexpr int kFinRedimensionMs = 150;

QAction* ItemDelMenu(MenuItem item) {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    return menus != nullptr ? menus->Item(item) : nullptr;
}

}  // namespace

DocumentWindow* winPrincipal::Abrir(const QString& file, bool /*writable*/) {
    // Whether the file may be written is the document's own finding (SurveyDocument::IsReadOnly).
    auto* window = new winPrincipal();
    if (!window->Open(file)) {
        delete window;
        return nullptr;
    }
    return window;
}

DocumentWindow* AbrirVentanaDeEncuesta(const QString& file, bool writable) {
    return winPrincipal::Abrir(file, writable);
}

winPrincipal::winPrincipal() : session_(new DocumentSession(this, Platform::ForwardingMessageBoxes())) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winPrincipal"));
    setWindowTitle(DocumentSession::kProductName());
    resize(kAncho, kAlto);
    setMinimumSize(kAnchoMinimo, kAltoMinimo);
    if (MenuBarSistema* menus = MenuBarSistema::Instance()) {
        setMenuBar(menus->CreateMenuBar(this));
    }
    CreateControls();
    connect(session_, &DocumentSession::TitleChanged, this, &QWidget::setWindowTitle);
    connect(session_, &DocumentSession::ModifiedChanged, this, &winPrincipal::VerificarMenusActivos);
    connect(session_, &DocumentSession::LockChanged, this, &winPrincipal::VerificarMenusActivos);
    connect(session_, &DocumentSession::DocumentReloaded, this, &winPrincipal::ReloadSections);
    SurveyDocument& document = session_->Document();
    for (const auto signal : {&SurveyDocument::ElementAdded, &SurveyDocument::ElementChanged,
                              &SurveyDocument::ElementRemoved, &SurveyDocument::ElementMoved}) {
        connect(&document, signal, this, &winPrincipal::TrasCambioElemento);
    }
    connect(&document, &SurveyDocument::Changed, this, &winPrincipal::TrasCambioDocumento);
    // The open flowcharts follow the document themselves.
    ModFuncionesOV::SeguirDocumento(document);
    tipsTimer_.setSingleShot(true);
    tipsTimer_.setInterval(1);
    connect(&tipsTimer_, &QTimer::timeout, this, &winPrincipal::TimerParaWinTips_Action);
    resizeEnd_.setSingleShot(true);
    resizeEnd_.setInterval(kFinRedimensionMs);
    connect(&resizeEnd_, &QTimer::timeout, this, &winPrincipal::Event_Resized);
    AddMenuHandlers();
}

winPrincipal::~winPrincipal() {
    // While every child is still in place: the jobs stop before the connection closes. The
    // window no longer follows the document.
    session_->blockSignals(true);
    session_->Document().blockSignals(true);
    session_->Cerrar();
}

// ---- Construction ----------------------------------------------------------------------------

void winPrincipal::CreateControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bars_[0] = new DWToolbar(central);
    bars_[0]->setObjectName(QStringLiteral("DWToolbarPrincipal"));
    layout->addWidget(bars_[0]);

    // Each section bar stands inside a page of its own, so that switching pages never hides (and
    // so never stores as hidden) the bar itself.
    ppToolbarSeccion_ = new QStackedWidget(central);
    ppToolbarSeccion_->setObjectName(QStringLiteral("ppToolbarSeccion"));
    ppToolbarSeccion_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const char* const names[] = {"DWToolBarDiseno", "dwAnalyzer", "DWToolbarInvitacion"};
    for (int section = 0; section < kCantidadSecciones; ++section) {
        auto* page = new QWidget(ppToolbarSeccion_);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        bars_[section + 1] = new DWToolbar(page);
        bars_[section + 1]->setObjectName(QString::fromLatin1(names[section]));
        pageLayout->addWidget(bars_[section + 1]);
        ppToolbarSeccion_->addWidget(page);
    }
    layout->addWidget(ppToolbarSeccion_);

    ppSeccion_ = new QStackedWidget(central);
    ppSeccion_->setObjectName(QStringLiteral("ppSeccion"));
    for (int section = 0; section < kCantidadSecciones; ++section) {
        sections_[section] = CrearSeccion(section);
        ppSeccion_->addWidget(sections_[section]);
        sections_[section]->SeguirDocumento(session_->Document());
        connect(sections_[section], &SectionContainer::EstadoCambiado, this,
                &winPrincipal::VerificarMenusActivos);
    }
    layout->addWidget(ppSeccion_, 1);
    setCentralWidget(central);

    strip_ = new SecondaryToolbarStrip(central);
    strip_->toggle = [] {
        if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
            app->AccionBarraHerramientaSecundaria();
        }
    };

    stStatusBar_ = new QLabel(this);
    stStatusBar_->setObjectName(QStringLiteral("stStatusBar"));
    stStatusBar_->setTextFormat(Qt::PlainText);
    stStatusBar_->setContentsMargins(6, 0, 6, 0);
    statusBar()->addWidget(stStatusBar_, 1);
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { border-top: 1px solid palette(mid); }"));

    for (int index = 0; index < static_cast<int>(bars_.size()); ++index) {
        DWToolbar* bar = bars_[index];
        const QString name = index == 0 ? QStringLiteral("principal") : BarraDeSeccion(index - 1);
        connect(bar, &DWToolbar::Action, this,
                [this, name](int, DWToolBarItem* item) { BarraAccion(name, item); });
        connect(bar, &DWToolbar::MouseEnterItem, this,
                [this, name](int, DWToolBarItem* item) { BarraEntrarItem(name, item); });
        connect(bar, &DWToolbar::MouseExitItem, this, &winPrincipal::BarraSalirItem);
        connect(bar, &DWToolbar::ModeChanged, this,
                [this, name](int mode) { BarraModoCambiado(name, mode); });
        connect(bar, &DWToolbar::Modified, this, [this, name] { BarraModificada(name); });
        connect(bar, &DWToolbar::Resized, this, &winPrincipal::UbicarStrip);
    }
    // The controls' own opening comes before the window's: the toolbars are filled now.
    for (const char* name : {"principal", "diseno", "analisis", "invitacion"}) {
        BarraAbierta(QString::fromLatin1(name));
    }
}

SectionContainer* winPrincipal::CrearSeccion(int section) {
    if (SectionContainer* registered = SectionRegistry::Crear(section, *this)) {
        return registered;
    }
    // A section nobody registered (a window shown without the program's sections) stays empty.
    return new SectionContainer(*this, section);
}

void winPrincipal::AddMenuHandlers() {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    // The document window's commands, bound by item; each answers that the framework may go on.
    const std::pair<MenuItem, std::function<void()>> commands[] = {
        {MenuItem::ArchivoGuardar, [this] { Guardar(); }},
        {MenuItem::ArchivoGuardarComo, [this] { GuardarComo(); }},
        {MenuItem::ArchivoCerrar,
         [this] {
             AppState::Get().CerrarAplicacion = false;
             close();
         }},
        {MenuItem::ArchivoImprimir, [this] { Imprimir(); }},
        {MenuItem::VistaDiseno, [this] { CambiarVista(kDiseno); }},
        {MenuItem::VistaAnalisis, [this] { CambiarVista(kAnalisis); }},
        {MenuItem::VistaInvitacion, [this] { CambiarVista(kInvitaciones); }},
    };
    for (const auto& [name, command] : commands) {
        menus->AddMenuHandler(
            name,
            [command] {
                command();
                return false;
            },
            this);
    }
    DocumentMenuCommands::AddMenuHandlers(*this);
    menus->AddMenuEnabler([this] { VerificarMenusActivos(); }, this);
}

bool winPrincipal::Open(const QString& file) {
    if (!session_->Open(file)) {
        return false;
    }
    Event_Open();
    return true;
}

void winPrincipal::Event_Open() {
    // The Analysis menu's views start with the questions view marked.
    const MenuItem views[] = {MenuItem::VistasPreguntas, MenuItem::VistasDetalles,
                              MenuItem::PreguntaCruzadaVer};
    for (int view = 0; view < 3; ++view) {
        if (QAction* item = ItemDelMenu(views[view])) {
            item->setData(view);
            item->setChecked(view == 0);
        }
    }
    ReloadSections();
    CambiarVista(kDiseno, true);
    const int mode =
        ModFuncionesOV::PreferenciasVigentes()->ConsultarModoToolbarSecundario(QStringLiteral("diseno"));
    // Only a display mode the bar knows: a missing one (-1) would leave the bar without height.
    if (mode != 2 && mode >= 0 && mode <= 4) {
        DWToolBarDiseno()->SetMode(mode);
        CambiarModosToolbarsSecundarios(QStringLiteral("diseno"), mode);
    }
    PosicionVentana();
    tipsTimer_.start();
}

void winPrincipal::PosicionVentana() {
    Diccionario values;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarValoresVentanas(QStringLiteral("winprincipal"), values);
    const Placement placement = DocumentWindowRules::PosicionVentana(values);
    if (placement.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    QRect frame = geometry();
    if (placement.left) {
        frame.moveLeft(*placement.left);
    }
    if (placement.top) {
        frame.moveTop(*placement.top);
    }
    if (placement.width) {
        frame.setWidth(*placement.width);
    }
    if (placement.height) {
        frame.setHeight(*placement.height);
    }
    setGeometry(frame);
}

void winPrincipal::ReloadSections() {
    for (SectionContainer* section : sections_) {
        section->DocumentoAbierto();
    }
    // The open flowcharts show the content the views read again.
    ModFuncionesOV::RefrescarWinDiagrama();
    // The section in front shows the new content at once (at opening, CambiarVista does).
    if (isVisible()) {
        sections_[SeccionMostrada()]->Mostrarme();
    }
}

void winPrincipal::TrasCambioElemento(DocumentChange::Element elemento) {
    switch (elemento) {
        case DocumentChange::Element::Page:
        case DocumentChange::Element::Question:
        case DocumentChange::Element::Group:
        case DocumentChange::Element::Answer:
            detallesPendientes_ = true;
            break;
        default:
            break;
    }
}

void winPrincipal::TrasCambioDocumento(bool sinGuardar) {
    if (sinGuardar) {
        NecesarioGuardar();
    }
    // The respondent details draw a header picture per question: their builder starts anew.
    if (std::exchange(detallesPendientes_, false)) {
        ModFuncionesOV::OrganizarPreguntasDetalle(*this);
    }
    VerificarMenusActivos();
}

// ---- Window events -----------------------------------------------------------------------------

void winPrincipal::closeEvent(QCloseEvent* event) {
    if (!session_->PreguntarCerrar()) {
        event->ignore();
        VerificarMenusActivos();
        return;
    }
    tipsTimer_.stop();
    resizeEnd_.stop();
    const QRect frame = geometry();
    ModFuncionesOV::PreferenciasVigentes()->AsignarValoresVentana(
        QStringLiteral("winprincipal"), frame.x(), frame.y(), frame.width(), frame.height(), maximizado_);
    session_->Cerrar();
    event->accept();
    if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
        app->VentanaDocumentoCerrada(this);
    }
}

void winPrincipal::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (SeccionMostrada() == kAnalisis) {
        sections_[kAnalisis]->ActualizarResizing();
    }
    resizeEnd_.start();
}

void winPrincipal::Event_Resized() {
    sections_[kDiseno]->ActualizarResized();
    if (SeccionMostrada() == kAnalisis) {
        sections_[kAnalisis]->ActualizarResized();
    }
}

void winPrincipal::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        maximizado_ = isMaximized();
    }
    // Back in front, the window's bars and the shared menus show this survey's state again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && session_->DBLite() != nullptr) {
        VerificarMenusActivos();
    }
}

bool winPrincipal::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        // This window, or a tool window of its own (Find and Replace), was the one worked in.
        activaBajoModal_ = isActiveWindow() ? QApplication::activeWindow() : nullptr;
    } else if (event->type() == QEvent::WindowUnblocked && !activaBajoModal_.isNull() &&
               QGuiApplication::applicationState() == Qt::ApplicationActive) {
        // The modal window the user closed leaves no window active where no window manager hands
        // the activation back (the menus would then offer nothing of this survey): the window worked
        // in takes it back once the modal window is gone, unless another window, or the next modal
        // one, has it by then.
        QTimer::singleShot(0, this, [this, before = std::exchange(activaBajoModal_, nullptr)] {
            if (QApplication::activeWindow() != nullptr || QApplication::activeModalWidget() != nullptr ||
                !isVisible() || isMinimized()) {
                return;
            }
            QWidget* const back = before != nullptr && before->isVisible() ? before.data() : this;
            back->activateWindow();
        });
    }
    return QMainWindow::event(event);
}

void winPrincipal::TimerParaWinTips_Action() {
    if (ModFuncionesOV::PreferenciasVigentes()->ConsultarValorMostrarTips()) {
        SurveyWindowServices::Current().MostrarTips(this);
    }
}

// ---- Application-wide view settings ---------------------------------------------------------------

void winPrincipal::SetMainToolbarShown(bool shown) {
    DWToolbarPrincipal()->setVisible(shown);
    // The layout moves the section bar; the strip can follow it only once the layout has run.
    centralWidget()->layout()->activate();
    UbicarStrip();
}

void winPrincipal::SetSectionToolbarsShown(bool shown) {
    ppToolbarSeccion_->setVisible(shown);
    UbicarStrip();
}

void winPrincipal::SetStatusBarShown(bool shown) {
    statusBar()->setVisible(shown);
}

void winPrincipal::RedibujarPagina() {
    // A redraw after changes (preferences, survey settings) draws every answer area anew.
    CalculoPaginaStructure::BorrarTodosPic(diccPictures_);
    sections_[kDiseno]->RedibujarPagina();
    sections_[kAnalisis]->RedibujarPagina();
}

void winPrincipal::RefrescarPorPreferencias() {
    // Only the section in front: the others catch up when they are shown.
    switch (SeccionMostrada()) {
        case kDiseno:
            sections_[kDiseno]->RedibujarPagina();
            break;
        case kAnalisis:
            sections_[kAnalisis]->ColocarResultados();
            break;
        default:
            break;
    }
}

// ---- Document commands ---------------------------------------------------------------------------

bool winPrincipal::Guardar() {
    return session_->Guardar();
}

PortapapelesDiseno* winPrincipal::Portapapeles() {
    DocumentWindowOwner* app = DocumentWindowOwner::Instance();
    return app != nullptr ? &app->Portapapeles() : nullptr;
}

void winPrincipal::GuardarComo() {
    // The copy takes the document as it stands: never half a download's import.
    session_->StopDownloads();
    const OutcomeWith<QString> copy = winOpcionesGuardarComo::Ejecutar(*this);
    if (!copy.Written() || !session_->CambiarACopia(copy.value)) {
        return;
    }
    if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
        app->RefrescarMenuVentanas();
    }
}

void winPrincipal::AbrirParametrosEncuesta(int tab, DesignField field, const QString& text) {
    SurveyWindowServices::Current().MostrarParametrosEncuesta(*this, tab, field, text);
    // The numbering switch shows in the question headers of the respondent details. The page
    // picture and the menus follow the settings' announcement.
    ModFuncionesOV::OrganizarPreguntasDetalle(*this);
}

// ---- Sections and the status line ------------------------------------------------------------------

SectionContainer* winPrincipal::Seccion(int section) const {
    return IsSection(section) ? sections_[section] : nullptr;
}

int winPrincipal::SeccionMostrada() const {
    return ppSeccion_->currentIndex();
}

void winPrincipal::CambiarVista(int section, bool force) {
    if (!IsSection(section) || !CambiaVista(SeccionMostrada(), section, force)) {
        return;
    }
    ppSeccion_->setCurrentIndex(section);
    ppToolbarSeccion_->setCurrentIndex(section);
    PisarToolbarPrincipalDesdepreferencias();
    sections_[section]->Mostrarme();
    VerificarMenusActivos();
    UbicarStrip();
}

void winPrincipal::MensajeStatusBar(const QString& text) {
    stStatusBar_->setText(text.isEmpty() ? sections_[SeccionMostrada()]->TextoEstado() : text);
}

QString winPrincipal::TextoStatusBar() const {
    return stStatusBar_->text();
}
