// SurveySchema: the 39 tables of a structure-1041 survey document, in creation order, and the
// check that a document holds every one of them with every column. The schema builder of a new
// document creates exactly these; opening refuses a document that claims the structure (or was
// just upgraded to it) but lacks a part, before any command fails on it half-way.
#pragma once

#include <QStringList>
#include <span>

class Database;

struct SurveyTableStatement {
    const char* sql;   // CREATE TABLE ..., as every document has always held it
    const char* code;  // call-site code when a new document is built
};

namespace SurveySchema {

std::span<const SurveyTableStatement> Tables();
// The names of those tables, in lower case, in creation order.
QStringList TableNames();

// The tables ("table") and columns ("table.column") of the structure that the document lacks;
// empty for a complete document. Extra tables and columns are no fault.
QStringList MissingParts(Database* db);

// What the document's schema holds that no structure of the program ever makes and that holds
// SQL of its own author: each trigger, view and virtual table, told as the user reads it
// ("trigger “t” on table “ovusers”"), in catalogue order; empty for a document of the program.
// Plain tables and indices are not among them (filters make tables and indices of their own,
// earlier structures left others), and hold no statement that runs.
QStringList ForeignObjects(Database* db);

// A name or a text from the file as the user reads it: between quotes, on one line, and cut at
// `longest` characters.
QString ShownName(const QString& name, qsizetype longest = 60);
// What was found, for a message: the first ten joined by commas, and how many more there are.
QString Listed(const QStringList& found);

}  // namespace SurveySchema
