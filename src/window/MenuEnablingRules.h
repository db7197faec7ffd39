// MenuEnablingRules: which of the survey window's menu items are offered, checked and shown, as a
// pure function of a MenuEnablingState. The pass gathers the sections' rows (MenuEnablingRows):
// every item a row names starts enabled, the hidden sections switch off the items their rows keep
// to themselves, the shown section's rows set their items last (so that the items several
// sections share end as the shown section sets them), then the window sets Save and Save
// Flowchart, the check marks and the submenus. Direct calls and menu refreshes compute the same
// whole answer, so nothing depends on what an earlier pass left behind.
#pragma once

#include <functional>
#include <span>

#include "common/menu/MenuItem.h"
#include "section/MenuEnablingRows.h"

namespace MenuEnablingRules {

// answered, when given, tells whether something carries out an item's command: a governed item
// that nothing answers is off, and so is a submenu whose items are all off.
MenuStates Evaluate(const MenuEnablingState& state, const std::function<bool(MenuItem)>& answered = {});

// Whether the item opens a submenu.
bool EsSubmenu(MenuItem item);

// Whether the item's command only writes to the survey document (an editor of a new element, a
// run that records what it did, a deletion): on a document opened read-only such a command is
// refused when it is chosen, before any window opens, as a locked survey refuses a change of its
// structure. A window that shows settings is no such command: it opens to be read. Each section
// says so in the item's row.
bool EscribeDocumento(MenuItem item);

// The sections' rows the pass gathers, one table per section.
std::span<const SectionMenuRules* const> ReglasDeSecciones();

}  // namespace MenuEnablingRules
