// SurveyDefinitions: the definitions of the tables and indices that the program makes in a survey
// document, and the check that a received document holds no other definition under the program's
// names. A definition decides what a statement does: a planted index or constraint on a results
// table makes the program's own inserts drop rows, a CHECK runs on every row read by SQLite's
// checks, planner statistics steer every query. The expectation is read from the program's own
// table-making code, run once on a database in memory: the schema builder's tables and indices
// (SurveySchema, SurveyIndices), the answer counts as a download rebuilds them, a filter's tables
// as its run makes them, and the reminders of an invitation round. A table or an index made by
// any of those is expected in every document of the current structure as soon as that code makes
// it, under a filter's id wherever a filter's run makes it with its id. Tables under names the
// program never uses are not its own and are neither read nor written by it: they are left alone.
#pragma once

#include <QString>
#include <QStringList>

class Database;

namespace SurveyDefinitions {

// What the document's schema holds under the program's names that the program does not make so,
// each told as the user reads it ("index “i_x” on table “ovanswers”"), in catalogue order, and the
// planner statistics, which the program never gathers; empty for a document of the current
// structure made by the program. Tables and columns of the structure that the document lacks are
// the completeness check's (SurveySchema::MissingParts), not told here.
QStringList Differences(Database* db);

// For a document of an older structure, before it is converted: the constraints and table
// options that no table of the program's carries (the conversion writes into the tables it keeps
// and drops every index first), and the planner statistics; from structure 1021 on also a column
// of a table under a name of the current structure declared otherwise than the current structure
// declares it (an early layout keeps tables of its own under some of those names, which its
// conversion makes anew).
QStringList OlderLayoutDifferences(Database* db, bool earlyLayout);

// The definitions of the table that make SQLite leave a row out of an insert, as SQLite reads
// them (its keys and unique indices with their columns, its NOT NULL columns, its CHECK
// constraints), each told as the user reads it, in a fixed order; *keysOnly (when given) says
// whether they are all keys and unique indices that the program makes itself, which refuse only a
// row that repeats one held.
// withOwnKeys false leaves out the program's own keys and unique indices.
QStringList RowRefusals(Database* db, const QString& table, bool* keysOnly = nullptr,
                        bool withOwnKeys = true);

// The refusal that names them: %1 the program's name, %2 what was found.
QString kErrorDefinicionesAjenas();
QString Refusal(const QStringList& differences);

}  // namespace SurveyDefinitions
