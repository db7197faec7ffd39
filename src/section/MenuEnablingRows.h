// MenuEnablingRows: how a section states the enabling of the survey window's menu items it owns,
// one row per item, so that the rule of an item, and whether its command writes to the document,
// stand beside the item and nowhere else. The window's pass (window/MenuEnablingRules) only
// gathers the sections' rows: every item any row names starts on, the rows of the hidden sections
// that say so switch their items off, the shown section's rows then give their items' states, and
// the window sets its own few items last.
#pragma once

#include <QMap>
#include <QString>
#include <algorithm>
#include <optional>
#include <span>

#include "common/menu/MenuItem.h"
#include "section/MenuEnablingState.h"

// The answer of an enabling pass.
struct MenuStates {
    // By item: every item the pass governs, with its state.
    QMap<MenuItem, bool> enabled;
    // The check marks the pass sets; an item not named keeps its mark.
    QMap<MenuItem, bool> checked;
    // The visibility the pass sets.
    QMap<MenuItem, bool> visible;
    // The export item's new text; none: it keeps the text it has.
    std::optional<QString> exportText;
    // The run-time entries of Analysis > Filters: the stored filters after Show All, and the
    // entries of Filters > Edit (one per stored filter, or the "(Empty)" placeholder).
    bool filterEntries = true;
    bool filterEditEntries = true;

    // The state of a governed item; false for an item the pass does not govern.
    bool Enabled(MenuItem item) const { return enabled.value(item, false); }
};

// Whether an item's command writes to the survey document (an editor whose OK stores, a run that
// records what it did, a deletion); exports, printing, the preview and the views write none of it.
// On a document opened read-only a command that writes is refused when it is chosen; a window that
// shows the survey's settings (Shown) opens to be read instead, its writing buttons off.
enum class Writes { Nothing, Document, Shown };

struct MenuRow {
    MenuItem item;
    // The item's state while the row's section is shown.
    bool (*enabledWhen)(const MenuEnablingState& state);
    // While another section is shown the item is off; without it the item is left to the shown
    // section's rows, and is on where they do not name it (a File, Edit or View item that only
    // some sections restrict, a submenu that closes itself once its items are off).
    bool offWhileHidden;
    Writes writes = Writes::Nothing;
};

struct SectionMenuRules {
    int section;
    std::span<const MenuRow> rows;
    // What the pass sets beside the items' states while the section is shown and while it is
    // hidden (the export item's text, the run-time entries, the check marks of its own items);
    // none where it sets nothing.
    void (*shown)(const MenuEnablingState& state, MenuStates& states) = nullptr;
    void (*hidden)(MenuStates& states) = nullptr;
};

// The items whose state the window sets itself, whatever section is shown (Save, and Save
// Flowchart while a flowchart is open), after the sections' rows.
inline constexpr MenuItem kItemsDeVentana[] = {MenuItem::ArchivoGuardar, MenuItem::ArchivoGuardarDiagrama};

// Whether every command of a section's table (rows with an `item`) has its row among the
// section's rows, or is one of the window's own items: a command without a row would be
// neither governed by the enabling pass nor, if it writes, refused on a read-only copy. Each
// section checks its command table with it where the table stands, so that such a command does
// not build.
template <class Comandos>
constexpr bool CadaComandoConFila(const Comandos& comandos, std::span<const MenuRow> rows) {
    return std::ranges::all_of(comandos, [rows](const auto& comando) {
        return std::ranges::any_of(rows, [&](const MenuRow& row) { return row.item == comando.item; }) ||
               std::ranges::find(kItemsDeVentana, comando.item) != std::end(kItemsDeVentana);
    });
}

// The rows' common answers.
inline bool Siempre(const MenuEnablingState& /*state*/) {
    return true;
}
inline bool Nunca(const MenuEnablingState& /*state*/) {
    return false;
}
inline bool ConPaginas(const MenuEnablingState& state) {
    return state.pages.value_or(0) >= 1;
}
