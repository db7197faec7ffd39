/*
 * Decides from a MenuEnablingState alone which of the section's menu items can be chosen. The
 * table kRows in the header points at these rules, and Reglas hands it out together with Mostrada,
 * which sets the export item's caption while the outline has rows.
 */
#include "design/DesignMenuRows.h"

#include "common/menu/IdiomasMenu.h"

namespace DesignMenuRows {

using S = MenuEnablingState;
using Row = S::Row;

namespace {

// A page that could not be looked up is treated as final: nothing is added to it.
bool PaginaAbierta(const S& s) {
    return s.selected == Row::Page && !s.selectedPageFinal.value_or(true);
}

void Mostrada(const S& s, MenuStates& states) {
    if (ConFilas(s)) {
        states.exportText = IdiomasMenu::kmnuExportarPregunta();
    }
}

}  // namespace

bool ConFilas(const S& s) {
    return s.outlineRows >= 1;
}

bool ImportarPregunta(const S& s) {
    return ConFilas(s) && PaginaAbierta(s) && !s.locked;
}

bool ExportarItem(const S& s) {
    return ConFilas(s) && s.selected != Row::None && s.selected != Row::Page;
}

bool BorrarElemento(const S& s) {
    return ConFilas(s) && s.selected != Row::None && !s.locked;
}

bool SinBloqueo(const S& s) {
    return !s.locked;
}

// A selected question or group passes without a look at its page; only a selected page must be
// known not to be final.
bool AgregarPregunta(const S& s) {
    return !s.locked && ConFilas(s) && (s.selected != Row::Page || PaginaAbierta(s));
}

// An unknown page count reads as 0 and disables the item.
bool ConDosPaginas(const S& s) {
    return ConFilas(s) && s.pages.value_or(0) >= 2;
}

const SectionMenuRules& Reglas() {
    static const SectionMenuRules rules{Secciones::kDiseno, kRows, Mostrada, nullptr};
    return rules;
}

}  // namespace DesignMenuRows
