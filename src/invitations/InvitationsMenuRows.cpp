/*
 * Tells from a menu state when some of the section's items are enabled, and hands out the header's
 * rows as one rule set.
 */
#include "invitations/InvitationsMenuRows.h"

namespace InvitationsMenuRows {

using S = MenuEnablingState;

bool PorInvitacion(const S& s) {
    return s.invitationOnly;
}

// A storedInvitees without a value counts as no invitees.
bool ConInvitados(const S& s) {
    return s.storedInvitees.value_or(false);
}

bool ConInvitadosListados(const S& s) {
    return s.listedInvitees >= 1;
}

const SectionMenuRules& Reglas() {
    static const SectionMenuRules rules{Secciones::kInvitaciones, kRows, nullptr, nullptr};
    return rules;
}

}  // namespace InvitationsMenuRows
