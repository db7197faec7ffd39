/*
 * Carries one SQLite statement through its life: the constructor compiles the text, values are
 * bound, Step moves from row to row, Reset readies it for the next values, and the destructor
 * frees it. A bad result code from a bind or a step ends in Raise, which resets the statement,
 * reports to the connection if it still exists, and throws. Binding needs a statement that has not
 * been stepped since its last reset, and reading a column needs a current row. Parameters count
 * from 1, columns from 0.
 */
#include "common/sql/Statement.h"

#include <sqlite3.h>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/sql/ModExecutesQuerysSQLite.h"

Statement::Statement(Database* db, const QString& sql, const QString& code) : sql_(sql), code_(code) {
    if (db == nullptr || !db->IsConnected()) {
        throw NilObjectException(QStringLiteral("Statement: no database"));
    }
    // Held weakly, so that Raise can tell whether the connection still exists.
    owner_ = db->self_;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db->Handle(), text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before NoteFailure, because further calls on the connection can
        // replace it.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db->Handle()));
        db->NoteFailure();
        DBStructureException failure(ModExecutesQuerysSQLite::FailureText(code_, message, sql_), code_,
                                     message, sql_);
        failure.SetDatabaseState(db->ErrorCode(), db->FailureEndedTransaction());
        throw failure;
    }
    // For an empty text or a lone comment SQLite returns SQLITE_OK and leaves the pointer null, so
    // this case needs its own error.
    if (stmt_ == nullptr) {
        throw DBStructureException(
            ModExecutesQuerysSQLite::FailureText(code_, QStringLiteral("no statement"), sql_), code_,
            QStringLiteral("no statement"), sql_);
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Raise() {
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    // A failed step is over: reset it so that it holds no lock, then let the connection restore
    // its transaction.
    const int rc = sqlite3_reset(stmt_);
    DBStructureException failure(ModExecutesQuerysSQLite::FailureText(code_, message, sql_), code_, message,
                                 sql_);
    if (const auto owner = owner_.lock()) {
        (*owner)->NoteFailure();
        // After a failed step sqlite3_reset returns that step's error code again, so rc serves
        // when the connection holds no code.
        failure.SetDatabaseState((*owner)->ErrorCode() != 0 ? (*owner)->ErrorCode() : rc,
                                 (*owner)->FailureEndedTransaction());
    } else {
        failure.SetDatabaseState(rc, false);
    }
    throw failure;
}

void Statement::Check(int rc) {
    if (rc != SQLITE_OK) {
        Raise();
    }
}

void Statement::Bind(int index, const QVariant& value) {
    Check(Database::BindValue(stmt_, index, value));
}

void Statement::BindInt64(int index, qint64 value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
}

void Statement::BindText(int index, const QString& value) {
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with the local array on return. A
    // null QString binds as an empty text, not as NULL.
    Check(sqlite3_bind_text64(stmt_, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::BindUtf8(int index, QByteArrayView utf8) {
    // SQLite binds a null pointer as NULL; an empty text stays a text.
    const char* data = utf8.data() != nullptr ? utf8.data() : "";
    Check(sqlite3_bind_text64(stmt_, index, data, static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void Statement::BindColumn(int index, const Statement& source, int column) {
    // SQLite copies the value, so the source may step on afterwards; at the call itself it must
    // stand on a row.
    Check(sqlite3_bind_value(stmt_, index, sqlite3_column_value(source.stmt_, column)));
}

int Statement::ParameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        Raise();
    }
    return false;
}

void Statement::Run() {
    // Rows that the statement yields, as with a RETURNING clause, are stepped over and dropped.
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    // The result is ignored because it only repeats the last step's error, which Raise has already
    // thrown.
    sqlite3_reset(stmt_);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

bool Statement::IsNull(int column) const {
    // Ask for the type before Text or another converting read: after a conversion SQLite leaves
    // the reported type undefined.
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool Statement::IsInteger(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

qint64 Statement::Int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Double(int column) const {
    return sqlite3_column_double(stmt_, column);
}

QString Statement::Text(int column) const {
    // The text must be fetched before its length, since this call may convert the value to UTF-8
    // and change the byte count. NULL gives a null pointer and length 0, hence a null QString.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

QByteArray Statement::Blob(int column) const {
    // A blob of no bytes also comes back as a null pointer, so only IsNull tells it from NULL.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

QVariant Statement::Value(int column) const {
    return ColumnValue(stmt_, column);
}
