// SurveyIndices: the 37 fixed indices of a structure-1041 survey document, in the order in which
// they are created. The schema builder of a new document and the structure upgrade both create
// exactly this set, each under its own call-site codes, so the statements live here once.
#pragma once

#include <span>

struct SurveyIndexStatement {
    const char* name;         // index name, "i_" + table + "_" + columns
    const char* table;        // the indexed table
    const char* sql;          // CREATE [UNIQUE] INDEX IF NOT EXISTS ..., as the document has always held it
    const char* schemaCode;   // call-site code when a new document is built
    const char* upgradeCode;  // call-site code when an upgraded document gets its indices back
};

namespace SurveyIndices {

// The fixed indices in creation order. The upgrade creates the per-filter indices between the
// 36th and the 37th.
std::span<const SurveyIndexStatement> FixedIndices();

}  // namespace SurveyIndices
