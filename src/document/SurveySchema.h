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

}  // namespace SurveySchema
