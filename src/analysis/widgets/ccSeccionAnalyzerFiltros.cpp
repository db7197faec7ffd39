// ccSeccionAnalyzer, the filters: the window's current filter (clsFiltros), the Filters menu with
// its Edit submenu and the toolbar's Select Filter menu built from it, and the commands that
// choose, add, edit and delete filters.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <algorithm>

#include "analysis/FilterDraft.h"
#include "analysis/clsFiltros.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winBorrarFiltros.h"
#include "analysis/widgets/winFiltro.h"
#include "common/menu/MenuItem.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "controls/widgets/MenuBarSistema.h"
#include "document/Filtros.h"
#include "section/SectionHost.h"

namespace {

// A stored filter's entry of the Filters menu: choosing it makes the filter current.
class MenuSeleccionarFiltro final : public QAction {
  public:
    MenuSeleccionarFiltro(ccSeccionAnalyzer& target, const QString& text, int filid)
        : QAction(text, &target) {
        setObjectName(text);
        setData(filid);
        setCheckable(true);
        connect(this, &QAction::triggered, &target, [&target, filid] {
            target.SeleccionarFiltroMenu(filid);
            emit target.EstadoCambiado();
        });
    }
};

// A stored filter's entry of Filters > Edit: choosing it opens the editor on the filter. The
// placeholder of a document without filters has no id and stays off.
class MenuEditarFiltro final : public QAction {
  public:
    MenuEditarFiltro(ccSeccionAnalyzer& target, const QString& name, int filid)
        : QAction(filid > 0 ? name + QStringLiteral("...") : name, &target) {
        setObjectName(name);
        setData(filid > 0 ? QVariant(filid) : QVariant(name));
        setEnabled(filid > 0);
        if (filid > 0) {
            connect(this, &QAction::triggered, &target, [&target, filid] {
                target.AbrirFiltro(filid);
                emit target.EstadoCambiado();
            });
        }
    }
};

// Takes the entries out of the menu; those of a window still open go when control returns.
void Quitar(QMenu& menu, const QList<QAction*>& entries) {
    for (QAction* entry : entries) {
        menu.removeAction(entry);
        entry->deleteLater();
    }
}

// The entries of the Filters menu after Show All: the stored filters'.
QList<QAction*> EntradasFiltros(const QMenu& menu) {
    const QList<QAction*> all = menu.actions();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i)->objectName().compare(Nombre(MenuItem::FiltrosMostrarTodo), Qt::CaseInsensitive) == 0) {
            return all.mid(i + 1);
        }
    }
    return {};
}

// Filters > Edit, made a submenu the first time it is filled.
QMenu* MenuEditar(MenuBarSistema& menus) {
    QAction* edit = menus.Item(MenuItem::FiltrosEditar);
    QMenu* filters = menus.Menu(MenuItem::AnalisisEncuestaFiltros);
    if (edit == nullptr || filters == nullptr) {
        return nullptr;
    }
    auto* sub = edit->menu<QMenu*>();
    if (sub == nullptr) {
        sub = new QMenu(filters);
        sub->setObjectName(QString(Nombre(MenuItem::FiltrosEditar)));
        edit->setMenu(sub);
    }
    return sub;
}

}  // namespace

ccSeccionAnalyzer::~ccSeccionAnalyzer() = default;

int ccSeccionAnalyzer::FiltroActual() const {
    return filtros_->FiltroID();
}

const ResultadosPregunta::Contexto& ccSeccionAnalyzer::ContextoResultados() {
    // Whether the filter's tables are there is asked each time (a damaged document may lack
    // them): it costs two look-ups, not a count.
    const int filid = FiltroActual();
    if (!contexto_ || contexto_->filid != filid ||
        contexto_->tablas != ResultadosPregunta::TablasDelFiltro(Window().DBLite(), filid)) {
        contexto_ = ResultadosPregunta::LeerContexto(Window().DBLite(), filid, false);
    }
    return *contexto_;
}

QString ccSeccionAnalyzer::FiltroSeleccionado() const {
    return filtros_->FiltroID() > 0 ? ModFuncionesGenerales::QuitarAmpersand(filtros_->FiltroNombre())
                                    : QString();
}

// ---- The menus ----

bool ccSeccionAnalyzer::VentanaActiva() const {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr) {
        return true;
    }
    // A dialog of the window (the filter editor) keeps it the window whose menus are shown.
    for (QWidget* widget = active; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == &Window().Ventana()) {
            return true;
        }
    }
    return false;
}

void ccSeccionAnalyzer::ReconstruirMenusFiltros() {
    ActualizarMenuItemFiltros();
    MenuBarSistema* menus = MenuBarSistema::Instance();
    // The menu bar is every window's: it shows the filters of the window in front.
    if (menus == nullptr || !VentanaActiva()) {
        return;
    }
    QMenu* filters = menus->Menu(MenuItem::AnalisisEncuestaFiltros);
    QMenu* edit = MenuEditar(*menus);
    if (filters == nullptr || edit == nullptr) {
        return;
    }
    Quitar(*edit, edit->actions());
    Quitar(*filters, EntradasFiltros(*filters));
    const QStringList& names = filtros_->ArrayMenuItems;
    const QList<int>& ids = filtros_->ArrayMenuItemsID;
    for (qsizetype i = 0; i < names.size(); ++i) {
        edit->addAction(new MenuEditarFiltro(*this, names.at(i), ids.value(i)));
    }
    if (names.isEmpty()) {
        edit->addAction(new MenuEditarFiltro(*this, clsFiltros::kVacio(), 0));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        filters->addAction(new MenuSeleccionarFiltro(*this, names.at(i), ids.value(i)));
    }
    MarcarFiltroActual();
}

void ccSeccionAnalyzer::MarcarFiltroActual() {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr || !VentanaActiva()) {
        return;
    }
    const QMenu* filters = menus->Menu(MenuItem::AnalisisEncuestaFiltros);
    QAction* all = menus->Item(MenuItem::FiltrosMostrarTodo);
    if (filters == nullptr || all == nullptr) {
        return;
    }
    bool marked = false;
    for (QAction* entry : EntradasFiltros(*filters)) {
        const bool current = filtros_->FiltroID() > 0 && entry->data().toInt() == filtros_->FiltroID();
        entry->setChecked(current);
        marked = marked || current;
    }
    all->setChecked(!marked);
}

// ---- The commands ----

void ccSeccionAnalyzer::RefrescarFiltro() {
    // The filter's tables may have been built again.
    contexto_.reset();
    if (Window().SeccionMostrada() == Section()) {
        Window().MensajeStatusBar({});
    }
    LlenarEsquema();
    ColocarResultados();
}

void ccSeccionAnalyzer::SeleccionarFiltroMenu(int filid) {
    if (Window().DBLite() == nullptr || !filtros_->Asignar(filid)) {
        return;
    }
    ActualizarMenuItemFiltros();
    MarcarFiltroActual();
    RefrescarFiltro();
}

void ccSeccionAnalyzer::MenuMostrarTodos() {
    Database* db = Window().DBLite();
    if (db == nullptr) {
        return;
    }
    // A failure goes on to the program's report of unexpected failures, saying how far the
    // command came and which filters it had read.
    QList<int> ids;
    QStringList nombres;
    int posicion = 0;
    int ultimoNombre = 0;
    try {
        Filtros(db).ObtenerTodos(ids, nombres);
        ultimoNombre = static_cast<int>(nombres.size()) - 1;
        // The entries lose their marks as the current choice is marked again.
        posicion = std::max(ultimoNombre, 0);
        SeleccionarFiltroMenu(0);
    } catch (RuntimeException& failure) {
        // Not swallowed: rethrown with how far the command came.
        failure.SetMessage(
            clsFiltros::DiagnosticoMostrarTodos(failure, posicion, ultimoNombre, ids, nombres));
        throw;
    }
}

void ccSeccionAnalyzer::MenuNuevoFiltro() {
    if (Window().DBLite() == nullptr || !Window().PuedeEscribir()) {
        return;
    }
    winFiltro editor(Window(), *this);
    editor.IDFiltro = 0;
    editor.exec();
}

void ccSeccionAnalyzer::MenuBorrarFiltro() {
    if (Window().DBLite() == nullptr || !Window().PuedeEscribir()) {
        return;
    }
    winBorrarFiltros dialog(Window(), *this);
    dialog.exec();
}

bool ccSeccionAnalyzer::AbrirFiltro(int filid, const QString& /*control*/, const QString& /*text*/) {
    Database* db = Window().DBLite();
    if (db == nullptr) {
        return false;
    }
    FilterDraft draft;
    try {
        draft = FilterDraft::Cargar(db, filid);
    } catch (const RuntimeException& e) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon,
                             Window().NombreEncuesta(), &Window().Ventana());
        return false;
    }
    winFiltro editor(Window(), *this);
    editor.Cargar(draft);
    editor.exec();
    return true;
}

void ccSeccionAnalyzer::FiltroCambiado(int filid) {
    filtros_->Asignar(filid);
    RefrescarFiltro();
    filtros_->ColocarFiltrosExistentes();
    emit EstadoCambiado();
}

void ccSeccionAnalyzer::DocumentoCambiado(const CambiosDocumento& cambios) {
    using E = DocumentChange::Element;
    contexto_.reset();
    if (cambios.filtros || cambios.Toca({E::Filter})) {
        filtros_->ColocarFiltrosExistentes();
    }
    const bool vista =
        cambios.resultados || cambios.Toca({E::Page, E::Question, E::Group, E::Answer, E::CrossTab});
    if (vista && !cambios.vistaAlDia && Window().SeccionMostrada() == Section()) {
        Mostrarme();
    }
}

void ccSeccionAnalyzer::FiltrosCambiados() {
    contexto_.reset();
    filtros_->ColocarFiltrosExistentes();
    emit EstadoCambiado();
}
