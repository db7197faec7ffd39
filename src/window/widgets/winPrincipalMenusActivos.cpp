// winPrincipal, the menus' enabling: the state record filled from the window, its shown section and
// its document, the rules' answer put on the shared menu bar and on the toolbars' buttons, and the
// one road by which a menu item's command runs, from the menu or from a button.
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "common/menu/MenuItem.h"
#include "controls/widgets/MenuBarSistema.h"
#include "section/widgets/SectionContainer.h"
#include "window/MenuEnablingRules.h"
#include "window/widgets/DocumentMenuCommands.h"
#include "window/widgets/winPrincipal.h"

using namespace DocumentWindowRules;

namespace {

// The entries of a menu that come after the item (the run-time entries after it).
QList<QAction*> EntriesAfter(const QMenu& menu, const QAction* item) {
    QList<QAction*> entries = menu.actions();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (item != nullptr && entries.at(index) == item) {
            return entries.mid(index + 1);
        }
    }
    return {};
}

void SetEnabled(const QList<QAction*>& entries, bool enabled) {
    for (QAction* entry : entries) {
        entry->setEnabled(enabled);
    }
}

}  // namespace

MenuEnablingState winPrincipal::EstadoMenus() {
    MenuEnablingState state;
    state.section = SeccionMostrada();
    state.modified = NecesitaGuardar();
    state.locked = BaseDatosLocked();
    state.flowchartOpen = ModFuncionesOV::HayVistaDiagrama();
    if (IsSection(state.section)) {
        sections_[state.section]->EstadoMenus(state);
    }
    if (Database* db = DBLite()) {
        state.LeerDocumento(db);
    }
    return state;
}

bool winPrincipal::Respondido(MenuItem item) const {
    const int section = SectionOfItem(item);
    if (section == kSeccionMostrada) {
        return sections_[SeccionMostrada()]->ComandoDisponible(item);
    }
    if (IsSection(section)) {
        return sections_[section]->ComandoDisponible(item);
    }
    if (DocumentMenuCommands::Tiene(item)) {
        return true;
    }
    const MenuBarSistema* menus = MenuBarSistema::Instance();
    // The menu bar looks the owner up and changes nothing.
    auto* self = const_cast<winPrincipal*>(this);
    return menus != nullptr && (menus->HasHandler(item, self) || menus->HasHandler(item, nullptr));
}

MenuStates winPrincipal::EstadosItems() {
    return MenuEnablingRules::Evaluate(EstadoMenus(), [this](MenuItem item) { return Respondido(item); });
}

void winPrincipal::VerificarMenusActivos() {
    const MenuStates states = EstadosItems();
    itemStates_ = states.enabled;
    for (const char* bar : {"principal", "diseno", "analisis", "invitacion"}) {
        AplicarComandosDisponibles(QString::fromLatin1(bar));
    }
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it) {
        if (QAction* item = menus->Item(it.key())) {
            item->setEnabled(it.value());
        }
    }
    for (auto it = states.checked.cbegin(); it != states.checked.cend(); ++it) {
        if (QAction* item = menus->Item(it.key())) {
            item->setChecked(it.value());
        }
    }
    for (auto it = states.visible.cbegin(); it != states.visible.cend(); ++it) {
        if (QAction* item = menus->Item(it.key())) {
            item->setVisible(it.value());
        }
    }
    if (states.exportText) {
        if (QAction* item = menus->Item(MenuItem::ArchivoExportarItem)) {
            item->setText(*states.exportText);
        }
    }
    if (const QMenu* filters = menus->Menu(MenuItem::AnalisisEncuestaFiltros)) {
        SetEnabled(EntriesAfter(*filters, menus->Item(MenuItem::FiltrosMostrarTodo)), states.filterEntries);
    }
    if (const QMenu* edit = menus->Menu(MenuItem::FiltrosEditar)) {
        SetEnabled(edit->actions(), states.filterEditEntries);
    }
}

bool winPrincipal::ItemActivo(MenuItem item) const {
    // A stored filter's row of Select Filter is offered with the Filters menu.
    const MenuItem governing =
        item == MenuItem::MenuSeleccionarFiltro ? MenuItem::AnalisisEncuestaFiltros : item;
    const auto state = itemStates_.constFind(governing);
    if (state != itemStates_.cend()) {
        return state.value();
    }
    // Items that no pass governs (the file and section commands, help) are offered while
    // something carries them out.
    return Respondido(governing);
}

bool winPrincipal::TieneComandoDeVentana(MenuItem item) const {
    return DocumentMenuCommands::Tiene(item);
}

void winPrincipal::EjecutarComandoDeVentana(MenuItem item) {
    DocumentMenuCommands::Ejecutar(*this, item);
}

void winPrincipal::EjecutarItem(MenuItem item, const QVariant& row) {
    // One gate for menu and toolbar alike: a read-only copy refuses a change when it is chosen,
    // not at the OK of a window the user has filled in.
    if (DBLite() != nullptr && MenuEnablingRules::EscribeDocumento(item) && !PuedeEscribir()) {
        return;
    }
    const QPointer<winPrincipal> self(this);
    {
        // What the command wrote reaches the views once, when it is done.
        const SurveyDocument::Batch lote(&session_->Document());
        const int section = SectionOfItem(item);
        if (section == kSeccionMostrada) {
            sections_[SeccionMostrada()]->EjecutarComando(item, row);
        } else if (IsSection(section)) {
            sections_[section]->EjecutarComando(item, row);
        } else {
            DocumentMenuCommands::Ejecutar(*this, item);
        }
    }
    if (self != nullptr) {
        VerificarMenusActivos();
    }
}
