// InvitationsMenuRows: the enabling rows of the items the Invitations section owns (its menu, and
// the File and View items it withholds).
#pragma once

#include "section/MenuEnablingRows.h"

namespace InvitationsMenuRows {

const SectionMenuRules& Reglas();

}  // namespace InvitationsMenuRows
