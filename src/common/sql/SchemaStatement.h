// SchemaStatement: the CREATE TABLE or CREATE INDEX text that SQLite keeps for an object in its
// catalogue, read into the parts that decide what the object does: a table's column definitions,
// its table constraints and its options, an index's uniqueness, table, columns and condition.
// Each part is kept twice: canonical (tokens joined by one space, bare words and every name in
// lower case, comments and layout gone, so that two statements that SQLite reads alike compare
// equal however they were typed or later changed by ALTER TABLE), and as written, for a message.
// Only the statements' form is read; nothing here runs SQL.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace SchemaStatement {

// A column definition or a table constraint.
struct Part {
    QString column;     // the column's name in lower case; empty for a table constraint
    QString canonical;  // the whole part, the column's name first
    QString written;    // as the statement holds it, runs of white space made one blank
    friend bool operator==(const Part& a, const Part& b) { return a.canonical == b.canonical; }
};

struct Table {
    bool read = false;  // false for a statement of another form (CREATE TABLE ... AS SELECT)
    QString name;       // lower case, without quotes
    QList<Part> columns;
    QList<Part> constraints;
    QString options;  // canonical text after the column list ("without rowid", "strict")
};

struct Index {
    bool read = false;
    bool unique = false;
    QString name;     // lower case, without quotes
    QString table;    // lower case, without quotes
    QString columns;  // canonical text from the column list on, its WHERE clause included
    QString written;  // the whole statement as the catalogue holds it, white space made one blank
};

// Letters of names compare without regard to case in SQLite, and only the ASCII ones.
QString AsciiLower(QString text);
// Any fragment of a statement (a column's type, a default) in the canonical form of its parts.
QString CanonicalText(const QString& sql);

Table ReadTable(const QString& sql);
// The bare words of a part's constraints outside parentheses, in lower case ("primary", "key",
// "check", "collate"...), a column's name and type left out.
QStringList ConstraintWords(const Part& part);
Index ReadIndex(const QString& sql);

}  // namespace SchemaStatement
