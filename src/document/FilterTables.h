// FilterTables: the names and the making of the tables and indices that a stored filter owns. A
// filter's answer rows, answer counts and the figures kept beside those counts stand in tables
// named after its integer id ("ovanswers_7", "resdresumen_7", "resdcifras_7"); the names are
// built from that integer alone, never from text. An id of 0 or less names the tables of all
// respondents.
#pragma once

#include <QString>
#include <QStringList>

namespace FilterTables {

// "ovanswers_<filid>", or "ovanswers" for 0 and below.
QString AnswersTable(int filid);
// "resdresumen_<filid>", or "resdresumen" for 0 and below.
QString CountsTable(int filid);
// "resdcifras_<filid>", or "resdcifras" for 0 and below: what the reports read beside the counts,
// one row per question that somebody skipped (`preid`, and in `cantidad` its answer rows without
// an option) and the row of `preid` 0, whose `cantidad` is the number of respondents with answer
// rows. The counts table itself holds one row per answer option and nothing else, as any other
// reader of the file expects. Made anew with every rebuild of its counts, dropped with the
// filter; a counts table without it (written before it was kept, or emptied with the results)
// leaves the figures to be counted over the answers.
QString FiguresTable(int filid);

// The CREATE TABLE statements of a filter's answers table and counts table (1 and above: those of
// all respondents stand in the survey's own schema).
QString AnswersTableStatement(int filid);
QString CountsTableStatement(int filid);
// The CREATE TABLE statement of the figures table beside the counts of the id (any id).
QString FiguresTableStatement(int filid);

// The three unique indices of a filter's tables, as CREATE ... IF NOT EXISTS statements, in this
// order: the counts' (rreid), the answers' (sreid), the answers' (susid, preid, resid).
QStringList IndexStatements(int filid);

}  // namespace FilterTables
