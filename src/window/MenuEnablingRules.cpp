#include "window/MenuEnablingRules.h"

#include <initializer_list>

#include "analysis/AnalysisMenuRows.h"
#include "common/menu/MenuBarLayout.h"
#include "common/menu/MenuItem.h"
#include "design/DesignMenuRows.h"
#include "invitations/InvitationsMenuRows.h"
#include "window/DocumentWindowRules.h"

using namespace DocumentWindowRules;

namespace MenuEnablingRules {

namespace {

using Names = std::initializer_list<MenuItem>;

// The sections whose rows the pass gathers.
std::span<const SectionMenuRules* const> Secciones() {
    static const SectionMenuRules* const secciones[] = {
        &DesignMenuRows::Reglas(), &AnalysisMenuRows::Reglas(), &InvitationsMenuRows::Reglas()};
    return secciones;
}

void Set(MenuStates& s, Names names, bool on) {
    for (const MenuItem item : names) {
        s.enabled.insert(item, on);
    }
}

const SectionMenuRules* Mostrada(int section) {
    for (const SectionMenuRules* rules : Secciones()) {
        if (rules->section == section) {
            return rules;
        }
    }
    return nullptr;
}

// Every item a row or the window names starts on; the hidden sections then switch off what is
// theirs alone, and the shown section's rows give their items' states last, so that an item
// several sections share ends as the shown section sets it.
void EvaluarSecciones(const MenuEnablingState& state, MenuStates& s) {
    for (const MenuItem item : kItemsDeVentana) {
        s.enabled.insert(item, true);
    }
    for (const SectionMenuRules* rules : Secciones()) {
        for (const MenuRow& row : rules->rows) {
            s.enabled.insert(row.item, true);
        }
    }
    const SectionMenuRules* shown = Mostrada(state.section);
    if (shown == nullptr) {
        return;
    }
    for (const SectionMenuRules* rules : Secciones()) {
        if (rules == shown) {
            continue;
        }
        for (const MenuRow& row : rules->rows) {
            if (row.offWhileHidden) {
                s.enabled.insert(row.item, false);
            }
        }
        if (rules->hidden != nullptr) {
            rules->hidden(s);
        }
    }
    for (const MenuRow& row : shown->rows) {
        s.enabled.insert(row.item, row.enabledWhen(state));
    }
    if (shown->shown != nullptr) {
        shown->shown(state, s);
    }
}

// Whether an item could ever be chosen here: a plain item when it is shown with a command behind
// it, a submenu when one of its items could. A submenu opens onto its items whatever their states
// (so that a user sees what it holds and that it is off here), unless its own row sets it off; it
// is off only when nothing in it could ever be chosen.
bool Ofrece(MenuStates& s, const MenuItemLayout& item, const QList<MenuItem>& sinComando) {
    if (item.separator) {
        return false;
    }
    const MenuItem id = *item.item;
    const bool shown = s.visible.value(id, true);
    if (item.items.empty()) {
        return shown && !sinComando.contains(id);
    }
    bool alguna = false;
    for (const MenuItemLayout& child : item.items) {
        // Every child is visited, so that nested submenus are set too.
        alguna = Ofrece(s, child, sinComando) || alguna;
    }
    s.enabled.insert(id, s.enabled.value(id, true) && alguna);
    return shown && alguna;
}

void ApagarSubmenusSinNada(MenuStates& s, const QList<MenuItem>& sinComando) {
    for (const MenuLayout& menu : MenuBarLayout()) {
        for (const MenuItemLayout& item : menu.items) {
            Ofrece(s, item, sinComando);
        }
    }
}

// Every plain item of the menu bar.
void ForEachLeaf(const std::function<void(MenuItem)>& visit) {
    const std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (item.separator) {
                continue;
            }
            if (item.items.empty()) {
                visit(*item.item);
            } else {
                walk(item.items);
            }
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        walk(menu.items);
    }
}

void Check(MenuStates& s, MenuItem item, bool on) {
    s.checked.insert(item, on);
}

}  // namespace

bool EsSubmenu(MenuItem id) {
    const std::function<bool(const std::vector<MenuItemLayout>&)> find = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (!item.items.empty() && (item.item == id || find(item.items))) {
                return true;
            }
        }
        return false;
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        if (find(menu.items)) {
            return true;
        }
    }
    return false;
}

MenuStates Evaluate(const MenuEnablingState& state, const std::function<bool(MenuItem)>& answered) {
    MenuStates s;
    EvaluarSecciones(state, s);
    Set(s, {MenuItem::ArchivoGuardarDiagrama}, state.flowchartOpen);
    Set(s, {MenuItem::ArchivoGuardar}, state.modified);
    // "From Database..." has no command behind it.
    s.visible.insert(MenuItem::InvitarBaseDatos, false);
    QList<MenuItem> sinComando;
    if (answered) {
        ForEachLeaf([&](MenuItem item) {
            if (!answered(item)) {
                sinComando << item;
            }
        });
        for (auto it = s.enabled.begin(); it != s.enabled.end(); ++it) {
            if (it.value() && !EsSubmenu(it.key()) && sinComando.contains(it.key())) {
                it.value() = false;
            }
        }
    }
    ApagarSubmenusSinNada(s, sinComando);

    if (IsSection(state.section)) {
        Check(s, MenuItem::VistaDiseno, state.section == kDiseno);
        Check(s, MenuItem::VistaAnalisis, state.section == kAnalisis);
        Check(s, MenuItem::VistaInvitacion, state.section == kInvitaciones);
    }
    // The mark shows this window's lock in every section, also when another window was in front.
    Check(s, MenuItem::DisenoEncuestaBloquearEncuesta, state.locked);
    return s;
}

bool EscribeDocumento(MenuItem item) {
    // Find's own window refuses its Replace, and the conditions list each of its changes, at once.
    for (const SectionMenuRules* rules : Secciones()) {
        for (const MenuRow& row : rules->rows) {
            if (row.item == item && row.writes == Writes::Document) {
                return true;
            }
        }
    }
    return false;
}

std::span<const SectionMenuRules* const> ReglasDeSecciones() {
    return Secciones();
}

}  // namespace MenuEnablingRules
