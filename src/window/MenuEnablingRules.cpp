#include "window/MenuEnablingRules.h"

#include <algorithm>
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

// The items the window sets itself, whatever section is shown.
constexpr Names kDeVentana = {MenuItem::ArchivoGuardar, MenuItem::ArchivoGuardarDiagrama};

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
    Set(s, kDeVentana, true);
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

// The submenus that no section's rule sets: Add Question and Invite Users open onto their items
// whatever the items' states, and are off only when nothing in them could ever be chosen.
constexpr Names kSubmenusLibres = {MenuItem::DisenoEncuestaAgregarPregunta, MenuItem::InvitacionInvitar};

bool Libre(MenuItem id) {
    return std::find(kSubmenusLibres.begin(), kSubmenusLibres.end(), id) != kSubmenusLibres.end();
}

// What a submenu's items offer: now (on and shown) and at all (shown, with a command behind).
struct Oferta {
    bool ahora = false;
    bool alguna = false;
};

// A plain item offers itself when it is on and shown; a submenu when one of its items does. A
// submenu whose items are all off is set off, so that it never opens onto nothing, except those
// no rule sets, which stay on while any of their items has a command; an item the pass does not
// govern counts as on.
Oferta Ofrece(MenuStates& s, const MenuItemLayout& item, const QList<MenuItem>& sinComando) {
    if (item.separator) {
        return {};
    }
    const MenuItem id = *item.item;
    const bool shown = s.visible.value(id, true);
    if (item.items.empty()) {
        return {shown && s.enabled.value(id, true), shown && !sinComando.contains(id)};
    }
    Oferta hijos;
    for (const MenuItemLayout& child : item.items) {
        // Every child is visited, so that nested submenus are set too.
        const Oferta hijo = Ofrece(s, child, sinComando);
        hijos.ahora = hijos.ahora || hijo.ahora;
        hijos.alguna = hijos.alguna || hijo.alguna;
    }
    const bool on = s.enabled.value(id, true) && (Libre(id) ? hijos.alguna : hijos.ahora);
    s.enabled.insert(id, on);
    return {shown && on, shown && hijos.alguna};
}

void ApagarSubmenusVacios(MenuStates& s, const QList<MenuItem>& sinComando) {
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
    ApagarSubmenusVacios(s, sinComando);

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
