/*
 * Reads single values, columns and catalogue names through SQLSelectPro, and quotes names and
 * texts for SQL. The readers pass 0 for rollback, so a refused query raises an exception without
 * asking for one. Their RecordSet is local, so the statement is finalized on return and when an
 * exception passes through.
 */
#include "common/sql/QueryHelpers.h"

#include "common/sql/ModExecutesQuerysSQLite.h"

using ModExecutesQuerysSQLite::SQLSelectPro;

namespace QueryHelpers {

qint64 Int64Of(Database* db, const QString& sql, const QString& code, const SqlParams& params) {
    const auto rows = SQLSelectPro(db, sql, code, 0, params);
    // Later rows are not stepped to; the statement ends when rows leaves scope.
    return rows->EndOfFile() ? 0 : rows->Column(0).Int64Value();
}

QList<qint64> Int64Column(Database* db, const QString& sql, const QString& code, const SqlParams& params) {
    QList<qint64> values;
    for (auto rows = SQLSelectPro(db, sql, code, 0, params); !rows->EndOfFile(); rows->MoveNext()) {
        values << rows->Column(0).Int64Value();
    }
    return values;
}

QStringList TextColumn(Database* db, const QString& sql, const QString& code, const SqlParams& params) {
    QStringList values;
    for (auto rows = SQLSelectPro(db, sql, code, 0, params); !rows->EndOfFile(); rows->MoveNext()) {
        values << rows->Column(0).StringValue();
    }
    return values;
}

QString QuotedIdentifier(const QString& name) {
    QString quoted = name;
    // Without the doubling an inner quote would end the identifier early: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The result has no quotes around it: O'Brien becomes O''Brien, and QuotedLiteral adds the outer
// pair.
QString EscapedLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\'')) {
            out += QStringLiteral("''");
        } else if (c.unicode() != 0) {
            out += c;
        }
    }
    return out;
}

QString QuotedLiteral(const QString& text) {
    return QLatin1Char('\'') + EscapedLiteral(text) + QLatin1Char('\'');
}

bool IsInternalName(const QString& name) {
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QStringList CatalogueNames(Database* db, const QString& type, const QString& code) {
    QStringList names;
    const QStringList all = TextColumn(
        db,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name IS NOT NULL ORDER BY rowid"),
        code, {type});
    for (const QString& name : all) {
        // This also drops the sqlite_autoindex_ entries, which SQLite makes itself for UNIQUE and
        // PRIMARY KEY constraints.
        if (!IsInternalName(name)) {
            names << name;
        }
    }
    return names;
}

}  // namespace QueryHelpers
