// winPrincipal, the menus' enabling: the state record filled from the window, its shown section and
// its document, and the rules' answer put on the shared menu bar.
#include <QAction>
#include <QMenu>

#include "app/widgets/MenuBarSistema.h"
#include "window/MenuEnablingRules.h"
#include "window/widgets/SectionContainer.h"
#include "window/widgets/winPrincipal.h"

using namespace DocumentWindowRules;

namespace {

// The entries of a menu that come after the named item (the run-time entries after it).
QList<QAction*> EntriesAfter(const QMenu& menu, const QString& name) {
    QList<QAction*> entries = menu.actions();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries.at(index)->objectName().compare(name, Qt::CaseInsensitive) == 0) {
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
    state.writable = ArchivoEscribible();
    // The program has no flowchart window yet, so there is none to save.
    state.flowchartOpen = false;
    if (IsSection(state.section)) {
        sections_[state.section]->EstadoMenus(state);
    }
    if (Database* db = DBLite()) {
        state.LeerDocumento(db);
    }
    return state;
}

void winPrincipal::VerificarMenusActivos() {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    const MenuEnablingRules::MenuStates states = MenuEnablingRules::Evaluate(EstadoMenus());
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it) {
        QAction* item = menus->Item(it.key());
        if (item == nullptr) {
            continue;
        }
        // A command that nothing answers yet is never offered.
        const bool handled = item->menu() != nullptr || menus->HasHandler(it.key(), this) ||
                             menus->HasHandler(it.key(), nullptr);
        item->setEnabled(it.value() && handled);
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
        if (QAction* item = menus->Item(QStringLiteral("ArchivoExportarItem"))) {
            item->setText(*states.exportText);
        }
    }
    if (const QMenu* filters = menus->Menu(QStringLiteral("AnalisisEncuestaFiltros"))) {
        SetEnabled(EntriesAfter(*filters, QStringLiteral("FiltrosMostrarTodo")), states.filterEntries);
    }
    if (const QMenu* edit = menus->Menu(QStringLiteral("FiltrosEditar"))) {
        SetEnabled(edit->actions(), states.filterEditEntries);
    }
}
