// ModExecutesQuerysSQLite: the one road by which statements reach a survey document. A refused
// statement becomes a DBStructureException that names the call site and carries the SQL text.
#pragma once

#include <QString>
#include <memory>

#include "common/sql/Database.h"

namespace ModExecutesQuerysSQLite {

// Runs one statement. rollback == 1 rolls the open transaction back when the statement is refused;
// a connection that keeps its transaction open begins the next one at once.
void SQLExecutePro(Database* db, const QString& sql, const QString& code, int rollback = 0,
                   const SqlParams& params = {});

// Runs one query and returns its rows. Throws NilObjectException without a connection.
std::unique_ptr<RecordSet> SQLSelectPro(Database* db, const QString& sql, const QString& code,
                                        int rollback = 0, const SqlParams& params = {});

// code + ": " + database message + " {" + Base64 of the SQL in 76-character lines + "}";
// the empty text when the code is empty.
QString FailureText(const QString& code, const QString& databaseMessage, const QString& sql);

// The SQL text with every string literal replaced by '?'.
QString StripStringLiterals(const QString& sql);

}  // namespace ModExecutesQuerysSQLite
