// QueryHelpers: the small readers that the document code shares on top of the SQL road
// (ModExecutesQuerysSQLite): a single number, a column of ids or texts, the names in the schema
// catalogue, and identifier quoting. Each reads its rows to the end before it returns, so no
// statement is left pending on the connection (a pending one blocks DROP TABLE). The quoting
// helpers are the program's one way to put a name or a text into SQL text where it cannot be bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/sql/Database.h"

namespace QueryHelpers {

// The first column of the first row as an integer; 0 without rows or for NULL.
qint64 Int64Of(Database* db, const QString& sql, const QString& code, const SqlParams& params = {});
// Every value of the first column as an integer (NULL reads as 0).
QList<qint64> Int64Column(Database* db, const QString& sql, const QString& code,
                          const SqlParams& params = {});
// Every value of the first column as text.
QStringList TextColumn(Database* db, const QString& sql, const QString& code, const SqlParams& params = {});

// A name as an SQL identifier: in double quotes, any double quote inside it doubled.
QString QuotedIdentifier(const QString& name);
// A text for placing between single quotes in SQL: every single quote doubled and every NUL
// character removed (SQLite reads a NUL as the end of the statement's text).
QString EscapedLiteral(const QString& text);
// A text as an SQL string literal: EscapedLiteral between single quotes.
QString QuotedLiteral(const QString& text);
// SQLite keeps its own objects under the "sqlite_" prefix; they are neither dropped nor copied.
bool IsInternalName(const QString& name);
// The names of every table or index ("table", "index") of the catalogue except SQLite's own, in
// the order they were made.
QStringList CatalogueNames(Database* db, const QString& type, const QString& code);

}  // namespace QueryHelpers
