#include "common/Database.h"

#include <sqlite3.h>

#include "common/Exceptions.h"

namespace {
constexpr int kBusyTimeoutMs = 5000;
}

Database::~Database() { Close(); }

bool Database::Connect(const QString& path, OpenMode mode) {
    Close();
    ClearError();
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
        case OpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case OpenMode::Create:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        TakeError(rc, handle != nullptr ? QString::fromUtf8(sqlite3_errmsg(handle))
                                        : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(handle);
        return false;
    }
    db_ = handle;
    path_ = path;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 0);
    return true;
}

void Database::Close() {
    if (db_ != nullptr) {
        // close_v2 waits for record sets that are still alive before it really closes.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
    keepTransaction_ = false;
}

bool Database::IsReadOnly() const { return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1; }

void Database::ClearError() {
    errorCode_ = 0;
    errorMessage_.clear();
}

void Database::TakeError() {
    TakeError(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

void Database::TakeError(int code, const QString& message) {
    errorCode_ = code == 0 ? SQLITE_ERROR : code;
    errorMessage_ = message;
}

bool Database::Bind(sqlite3_stmt* stmt, const SqlParams& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        TakeError(SQLITE_RANGE, QStringLiteral("statement takes %1 values, %2 given")
                                    .arg(expected)
                                    .arg(params.size()));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& value = params.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (value.isNull() || !value.isValid()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (value.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Long:
                case QMetaType::Short:
                    rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt, index, value.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray bytes = value.toByteArray();
                    rc = sqlite3_bind_blob64(stmt, index, bytes.constData(),
                                             static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray text = value.toString().toUtf8();
                    rc = sqlite3_bind_text64(stmt, index, text.constData(),
                                             static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                             SQLITE_UTF8);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK) {
            TakeError();
            return false;
        }
    }
    return true;
}

bool Database::Execute(const QString& sql, const SqlParams& params) {
    ClearError();
    if (db_ == nullptr) {
        TakeError(SQLITE_MISUSE, QStringLiteral("no database connection"));
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    bool first = true;
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        int rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &stmt, &next);
        if (rc != SQLITE_OK) {
            TakeError();
            return false;
        }
        tail = next;
        if (stmt == nullptr) {  // only blanks or a comment were left
            continue;
        }
        if (!params.isEmpty()) {
            if (!first) {
                sqlite3_finalize(stmt);
                TakeError(SQLITE_MISUSE, QStringLiteral("values bound to a text of several statements"));
                return false;
            }
            if (!Bind(stmt, params)) {
                sqlite3_finalize(stmt);
                return false;
            }
        }
        first = false;
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE) {
            TakeError();
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
    }
    return true;
}

std::unique_ptr<RecordSet> Database::Select(const QString& sql, const SqlParams& params) {
    ClearError();
    if (db_ == nullptr) {
        TakeError(SQLITE_MISUSE, QStringLiteral("no database connection"));
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        TakeError();
        return nullptr;
    }
    if (stmt == nullptr) {
        TakeError(SQLITE_MISUSE, QStringLiteral("not an SQL statement"));
        return nullptr;
    }
    if (!Bind(stmt, params)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    try {
        return std::make_unique<RecordSet>(stmt);
    } catch (const DBStructureException&) {
        TakeError();
        return nullptr;
    }
}

qint64 Database::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Database::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Database::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

void Database::SetKeepTransactionOpen(bool keep) { keepTransaction_ = keep; }

bool Database::RestoreTransaction() {
    if (!keepTransaction_ || db_ == nullptr || InTransaction()) {
        return true;
    }
    // Keep the error of the statement that ended the transaction readable for the caller.
    const int code = errorCode_;
    const QString message = errorMessage_;
    const bool ok = sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK;
    errorCode_ = code;
    errorMessage_ = message;
    return ok;
}

bool Database::Commit() {
    if (!Execute(QStringLiteral("COMMIT"))) {
        return false;
    }
    return RestoreTransaction();
}

bool Database::Rollback() {
    const bool ok = Execute(QStringLiteral("ROLLBACK"));
    RestoreTransaction();
    return ok;
}
