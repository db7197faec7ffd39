// MenuEnablingRules: which of the survey window's menu items are offered, checked and shown, as a
// pure function of a MenuEnablingState. A pass starts with every item it governs enabled, switches
// off the two hidden sections' items, lets the shown section set its own last (so that the items
// several sections share end as the shown section sets them), then sets Save and Save Flowchart
// and the check marks. Direct calls and menu refreshes compute the same whole answer, so nothing
// depends on what an earlier pass left behind. A submenu whose items are all off is off itself.
#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "common/menu/MenuItem.h"
#include "section/MenuEnablingState.h"

namespace MenuEnablingRules {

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

// answered, when given, tells whether something carries out an item's command: a governed item
// that nothing answers is off, and so is a submenu whose items are all off.
MenuStates Evaluate(const MenuEnablingState& state, const std::function<bool(MenuItem)>& answered = {});

// Whether the item opens a submenu.
bool EsSubmenu(MenuItem item);

// Whether the item's command writes to the survey document (an editor whose OK stores, a run that
// records what it did, a deletion): on a document opened read-only such a command is refused when
// it is chosen, before any window opens, as a locked survey refuses a change of its structure.
bool EscribeDocumento(MenuItem item);

}  // namespace MenuEnablingRules
