// DesignMenuRows: the enabling rows of the items the Design section owns (its menu, and the File,
// Edit and View items that act on the outline's selection).
#pragma once

#include "section/MenuEnablingRows.h"

namespace DesignMenuRows {

const SectionMenuRules& Reglas();

}  // namespace DesignMenuRows
