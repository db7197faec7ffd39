/*
 * Runs statements and queries on a Database and turns a refusal into an exception that carries the
 * call site's code, the database's message and the SQL. Both entry points pass a refused call to
 * one helper, which reads the error from the connection, rolls back if asked, and throws. Callers
 * therefore get a result or an exception and have no status to check.
 */
#include "common/sql/ModExecutesQuerysSQLite.h"

#include "common/platform/Exceptions.h"

namespace ModExecutesQuerysSQLite {

namespace {

constexpr int kBase64LineLength = 76;

[[noreturn]] void RaiseRefused(Database* db, const QString& sql, const QString& code, int rollback) {
    // The message is built before the rollback so it carries the refused statement's error.
    const QString dbMessage = db->ErrorMessage();
    DBStructureException failure(FailureText(code, dbMessage, sql), code, dbMessage, sql);
    // The error code and transaction state are also read before Rollback, which works on the same
    // connection and could replace them.
    failure.SetDatabaseState(db->ErrorCode(), db->FailureEndedTransaction());
    // A connection that keeps its transaction begins the next one at once.
    if (rollback == 1 && db->InTransaction()) {
        db->Rollback();
    }
    throw failure;
}

}  // namespace

QString FailureText(const QString& code, const QString& databaseMessage, const QString& sql) {
    if (code.isEmpty()) {
        return {};
    }
    // In Base64, quotes, braces and line breaks of the SQL cannot be confused with the message
    // around it. An encoding of 100 characters gives two lines, 76 and 24 long, with no line feed
    // at the end.
    const QByteArray encoded = sql.toUtf8().toBase64();
    QString block;
    block.reserve(encoded.size() + encoded.size() / kBase64LineLength + 1);
    for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength) {
        if (i > 0) {
            block += QLatin1Char('\n');
        }
        block += QString::fromLatin1(encoded.mid(i, kBase64LineLength));
    }
    return code + QStringLiteral(": ") + databaseMessage + QStringLiteral(" {") + block + QLatin1Char('}');
}

QString StripStringLiterals(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    bool inLiteral = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!inLiteral) {
            if (c == QLatin1Char('\'')) {
                inLiteral = true;
                // The placeholder is written once, when the literal opens, and its content is then
                // skipped: name = 'it''s' AND id = 5 becomes name = '?' AND id = 5. A literal that
                // never closes swallows the rest of the text.
                out += QStringLiteral("'?'");
            } else {
                out += c;
            }
            continue;
        }
        if (c == QLatin1Char('\'')) {
            if (i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('\'')) {
                ++i;  // a doubled quote stays inside the literal
            } else {
                inLiteral = false;
            }
        }
    }
    return out;
}

void SQLExecutePro(Database* db, const QString& sql, const QString& code, int rollback,
                   const SqlParams& params) {
    if (db == nullptr || !db->IsConnected()) {
        throw DBStructureException(QStringLiteral("DBNE2"));
    }
    if (!db->Execute(sql, params)) {
        RaiseRefused(db, sql, code, rollback);
    }
}

std::unique_ptr<RecordSet> SQLSelectPro(Database* db, const QString& sql, const QString& code, int rollback,
                                        const SqlParams& params) {
    if (db == nullptr) {
        throw NilObjectException(QStringLiteral("SQLSelectPro: no database"));
    }
    auto rows = db->Select(sql, params);
    if (!rows) {
        RaiseRefused(db, sql, code, rollback);
    }
    return rows;
}

}  // namespace ModExecutesQuerysSQLite
