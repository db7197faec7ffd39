// FilterTables: the names of the tables and indices that a stored filter owns. A filter's answer
// rows and answer counts stand in tables named after its integer id ("ovanswers_7",
// "resdresumen_7"); the names are built from that integer alone, never from text. An id of 0 or
// less names the tables of all respondents.
#pragma once

#include <QString>
#include <QStringList>

namespace FilterTables {

// "ovanswers_<filid>", or "ovanswers" for 0 and below.
QString AnswersTable(int filid);
// "resdresumen_<filid>", or "resdresumen" for 0 and below.
QString CountsTable(int filid);

// The three unique indices of a filter's tables, as CREATE ... IF NOT EXISTS statements, in this
// order: the counts' (rreid), the answers' (sreid), the answers' (susid, preid, resid).
QStringList IndexStatements(int filid);

}  // namespace FilterTables
