// AnalysisMenuRows: the enabling rows of the items the Analysis section owns (its menu, File >
// Export Survey, and the File, Edit and View items that act on its results view).
#pragma once

#include "section/MenuEnablingRows.h"

namespace AnalysisMenuRows {

const SectionMenuRules& Reglas();

}  // namespace AnalysisMenuRows
