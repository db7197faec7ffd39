#include "common/sql/Database.h"

#include <sqlite3.h>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/ReadableFile.h"
#include "common/platform/StorageFault.h"
#include "common/sql/JournalFiles.h"
#include "common/sql/JournalGuard.h"

namespace {

constexpr int kBusyTimeoutMs = 5000;

// A document may come from anyone: no writes to the schema behind SQLite's back, nothing in its
// schema may call functions with side effects, and no SQL of its schema runs at all: a trigger
// would write whatever its author chose with every write of the program (the defences above stop
// function calls, not plain writes), and a view would answer in place of a table. The program's
// own schema has neither, so both stay off on every connection.
bool MakeDefensive(sqlite3* db) {
    int on = 0;
    return sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &on) == SQLITE_OK && on == 1 &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on) == SQLITE_OK && on == 0 &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &on) == SQLITE_OK && on == 0 &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &on) == SQLITE_OK && on == 0;
}

}  // namespace

Database::Database() : self_(std::make_shared<Database*>(this)) {}

Database::~Database() {
    Close();
}

bool Database::Connect(const QString& path, OpenMode mode) {
    Close();
    ClearError();
    // SQLite would open a pipe and wait on it for ever at the first read.
    if (const QString notAFile = ReadableFile::NotAFile(path); !notAFile.isEmpty()) {
        TakeError(SQLITE_CANTOPEN, notAFile);
        return false;
    }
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
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, JournalGuard::VfsName());
    if (rc != SQLITE_OK) {
        TakeError(RoomCode(rc, path), handle != nullptr ? QString::fromUtf8(sqlite3_errmsg(handle))
                                                        : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(handle);
        return false;
    }
    if (!MakeDefensive(handle)) {
        TakeError(SQLITE_ERROR, QStringLiteral("the connection could not be made defensive"));
        sqlite3_close_v2(handle);
        return false;
    }
    db_ = handle;
    path_ = path;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 0);
    // Before the first read: whatever the opening writes (an upgrade, the mends) keeps the name.
    // The pragma reads the schema: on a file another connection holds it does not wait, the first
    // statement waits for it (and the owner sets the mode again once the opening is done).
    if (keepsJournalFile_ && mode != OpenMode::ReadOnly) {
        sqlite3_busy_timeout(db_, 0);
        KeepJournalFile();
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    return true;
}

bool Database::KeepJournalFile() {
    if (db_ == nullptr || sqlite3_db_readonly(db_, "main") == 1) {
        return false;
    }
    bool kept = false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = TRUNCATE", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        kept = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "truncate") == 0;
    }
    sqlite3_finalize(stmt);
    return kept;
}

void Database::RemoveKeptJournal() {
    keepTransaction_ = false;
    if (sqlite3_db_readonly(db_, "main") != 0) {
        return;
    }
    if (InTransaction()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    const char* name = sqlite3_filename_journal(sqlite3_db_filename(db_, "main"));
    if (name == nullptr || *name == '\0') {
        return;
    }
    // No wait: a writer that holds the database now goes on with the journal left as it is.
    sqlite3_busy_timeout(db_, 0);
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        JournalFiles::RemoveIdle(QFile::decodeName(name));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Database::Close() {
    if (db_ != nullptr) {
        if (keepsJournalFile_) {
            RemoveKeptJournal();
        }
        // close_v2 waits for record sets that are still alive before it really closes.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
    keepTransaction_ = false;
    transactionBegun_ = false;
    // Record sets of this connection that are still alive no longer report to this object.
    self_ = std::make_shared<Database*>(this);
}

bool Database::IsReadOnly() const {
    return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1;
}

void Database::ClearError() {
    errorCode_ = 0;
    errorMessage_.clear();
    failureEndedTransaction_ = false;
}

void Database::TakeError() {
    const int code = sqlite3_errcode(db_);
    QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    // The journal could not be opened: what stands at its name says why in words.
    if ((code & 0xff) == SQLITE_CANTOPEN && !path_.isEmpty()) {
        // A writer's journal still to be played back is told by the opening that met it, never as
        // something to remove.
        const JournalFiles::Obstacle obstacle = JournalFiles::InTheWay(path_);
        if (obstacle.hot && !JournalFiles::HasHotJournal(path_)) {
            message = LocalText("Database.kDiarioPendienteImpedido",
                                "its journal \"%1\" cannot be made beside it: %2 stands at that name, "
                                "which holds what would be written back into the file and so is neither "
                                "used as its journal nor removed. The user %3 or an administrator can "
                                "remove it")
                          .arg(obstacle.name, obstacle.Described(), obstacle.owner);
        } else if (obstacle && !obstacle.hot) {
            message = LocalText("Database.kDiarioImpedido",
                                "its journal \"%1\" cannot be made beside it: %2 stands at that name, "
                                "which can neither be used as a journal nor be removed. The user %3 or an "
                                "administrator can remove it")
                          .arg(obstacle.name, obstacle.Described(), obstacle.owner);
        }
    }
    TakeError(RoomCode(code, path_), message);
}

int Database::RoomCode(int code, const QString& path) {
    // SQLite cannot open the journal, or a new database file, on a file system that takes no
    // new file: that is a full disk, whatever bytes are left.
    if ((code & 0xff) == SQLITE_CANTOPEN && !path.isEmpty() &&
        StorageFault::SinLugar(QFileInfo(path).absolutePath())) {
        return SQLITE_FULL;
    }
    return code;
}

void Database::TakeError(int code, const QString& message) {
    errorCode_ = code == 0 ? SQLITE_ERROR : code;
    errorMessage_ = message;
}

int Database::BindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return sqlite3_bind_null(stmt, index);
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            return sqlite3_bind_int64(stmt, index, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(stmt, index, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob64(stmt, index, bytes.constData(),
                                       static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            return sqlite3_bind_text64(stmt, index, text.constData(),
                                       static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
        }
    }
}

bool Database::Bind(sqlite3_stmt* stmt, const SqlParams& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        TakeError(SQLITE_RANGE,
                  QStringLiteral("statement takes %1 values, %2 given").arg(expected).arg(params.size()));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (BindValue(stmt, i + 1, params.at(i)) != SQLITE_OK) {
            TakeError();
            return false;
        }
    }
    return true;
}

bool Database::Execute(const QString& sql, const SqlParams& params) {
    ClearError();
    struct Restore {
        Database* db;
        ~Restore() { db->RestoreTransaction(); }
    } restore{this};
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
        auto rows = std::make_unique<RecordSet>(stmt, self_);
        RestoreTransaction();  // the statement may have been a COMMIT or a ROLLBACK
        return rows;
    } catch (const DBStructureException&) {
        // The record set has finalized its statement and reported the failure here.
        return nullptr;
    }
}

qint64 Database::LastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Database::Changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

bool Database::InTransaction() const {
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

bool Database::HasPendingWrites() const {
    return db_ != nullptr && sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE;
}

namespace {

// Pages of a transaction with unsaved writes are copied through memory, up to this size; a larger
// database is left to a copy of its rows.
constexpr sqlite3_int64 kMostBytesCopiedThroughMemory = 128 * 1024 * 1024;

// Copies every page of source's main database into target's; SQLITE_OK or the error.
int BackUp(sqlite3* source, sqlite3* target) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) {
        return sqlite3_errcode(target);
    }
    // All pages in one step: the source holds its read transaction for the whole copy.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    return finished != SQLITE_OK ? finished : stepped == SQLITE_DONE ? SQLITE_OK : stepped;
}

}  // namespace

bool Database::CopyPagesInto(Database& target, const std::function<bool(Database&)>& mark) {
    target.ClearError();
    if (db_ == nullptr || target.db_ == nullptr) {
        target.TakeError(SQLITE_MISUSE, QStringLiteral("no database connection"));
        return false;
    }
    int rc = SQLITE_OK;
    if (!mark && !HasPendingWrites()) {
        rc = BackUp(db_, target.db_);
    } else {
        // A page copy reads the file, not this connection's unsaved pages: those are taken as
        // this connection reads them, and copied from memory, where a mark is written first.
        Database memory;
        QString error;
        if (!PagesInto(memory, &error)) {
            target.TakeError(SQLITE_TOOBIG,
                             QStringLiteral("the unsaved pages could not be taken into memory"));
            return false;
        }
        if (mark && !mark(memory)) {
            target.TakeError(memory.ErrorCode() != SQLITE_OK ? memory.ErrorCode() : SQLITE_ABORT,
                             memory.ErrorMessage());
            return false;
        }
        rc = BackUp(memory.db_, target.db_);
    }
    if (rc != SQLITE_OK) {
        target.TakeError(rc, QString::fromUtf8(sqlite3_errmsg(target.db_)));
        return false;
    }
    return true;
}

bool Database::PagesInto(Database& memory, QString* error) {
    sqlite3_int64 size = 0;
    unsigned char* pages = nullptr;
    if (db_ != nullptr) {
        sqlite3_serialize(db_, "main", &size, SQLITE_SERIALIZE_NOCOPY);  // the size alone
        if (size > 0 && size <= kMostBytesCopiedThroughMemory) {
            pages = sqlite3_serialize(db_, "main", &size, 0);
        }
    }
    if (pages == nullptr) {
        *error = QStringLiteral("the pages could not be taken into memory");
        return false;
    }
    if (!memory.Connect(QStringLiteral(":memory:"), OpenMode::Create)) {
        sqlite3_free(pages);
        *error = memory.ErrorMessage();
        return false;
    }
    // The copy owns the pages from here on, also when it refuses them; the deletes may need room.
    if (sqlite3_deserialize(memory.db_, "main", pages, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(memory.db_));
        return false;
    }
    return true;
}

bool Database::CompactCopyInto(const QString& path, const QString& leaveOut, QString* error,
                               const std::function<bool(Database&)>& mark) {
    error->clear();
    Database memory;
    if (!PagesInto(memory, error)) {
        return false;
    }
    const bool copied = memory.Execute(leaveOut) && (!mark || mark(memory)) &&
                        memory.Execute(QStringLiteral("VACUUM INTO ?"), {path});
    if (!copied) {
        *error = memory.ErrorMessage();
    }
    memory.Close();
    // The new file is on disk before anyone renames it into place; a failed one is left empty, as
    // it was.
    QFile file(path);
    if (copied && file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0) {
        return true;
    }
    if (copied) {
        *error = file.errorString().isEmpty() ? QStringLiteral("the new file could not be written to disk")
                                              : file.errorString();
    }
    file.close();
    QFile::resize(path, 0);
    return false;
}

namespace {

bool IsPlainSchemaName(const QString& schema) {
    return !schema.isEmpty() && std::all_of(schema.begin(), schema.end(), [](QChar c) {
        return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetterOrNumber());
    });
}

}  // namespace

bool Database::AttachViewOf(Database& source, const QString& schema) {
    ClearError();
    if (db_ == nullptr || source.db_ == nullptr || !IsPlainSchemaName(schema)) {
        TakeError(SQLITE_MISUSE, QStringLiteral("no database connection or no plain schema name"));
        return false;
    }
    if (!source.HasPendingWrites()) {
        // The file as it is: ATTACH would make an empty database where the file has gone.
        if (source.path_.isEmpty() || !QFileInfo(source.path_).isFile()) {
            TakeError(SQLITE_CANTOPEN, QStringLiteral("the file of the source database is missing"));
            return false;
        }
        return Execute(QStringLiteral("ATTACH DATABASE ? AS ") + schema, {source.path_});
    }
    sqlite3_int64 size = 0;
    sqlite3_serialize(source.db_, "main", &size, SQLITE_SERIALIZE_NOCOPY);  // the size alone
    if (size <= 0 || size > kMostBytesCopiedThroughMemory) {
        TakeError(SQLITE_TOOBIG, QStringLiteral("the unsaved pages could not be taken into memory"));
        return false;
    }
    if (!Execute(QStringLiteral("ATTACH DATABASE ':memory:' AS ") + schema)) {
        return false;
    }
    unsigned char* pages = sqlite3_serialize(source.db_, "main", &size, 0);
    const QByteArray name = schema.toUtf8();
    // The attached database owns the pages from here on, also when it refuses them.
    if (pages == nullptr ||
        sqlite3_deserialize(db_, name.constData(), pages, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        TakeError(pages == nullptr ? SQLITE_NOMEM : sqlite3_errcode(db_),
                  QStringLiteral("the unsaved pages could not be taken into memory"));
        Execute(QStringLiteral("DETACH DATABASE ") + schema);
        return false;
    }
    return true;
}

bool Database::Detach(const QString& schema) {
    if (!IsPlainSchemaName(schema)) {
        TakeError(SQLITE_MISUSE, QStringLiteral("no plain schema name"));
        return false;
    }
    return Execute(QStringLiteral("DETACH DATABASE ") + schema);
}

bool Database::SetKeepTransactionOpen(bool keep) {
    keepTransaction_ = keep;
    RestoreTransaction();
    return !keep || InTransaction();
}

void Database::RestoreTransaction(bool noteLoss) {
    if (!keepTransaction_ || db_ == nullptr || InTransaction()) {
        return;
    }
    // Only a transaction that was there can have been lost (not one whose BEGIN failed).
    if (noteLoss && errorCode_ != 0 && transactionBegun_ && !failureEndedTransaction_) {
        failureEndedTransaction_ = true;
        if (transactionLost_) {
            transactionLost_();
        }
    }
    // The error of the statement that ended the transaction stays readable for the caller.
    transactionBegun_ = sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Database::NoteFailure() {
    TakeError();
    RestoreTransaction();
}

std::optional<qint32> Database::CommitCount() {
    sqlite3_stmt* stmt = nullptr;
    std::optional<qint32> count;
    if (sqlite3_prepare_v2(db_, "PRAGMA main.user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        count = static_cast<qint32>(sqlite3_column_int64(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return count;
}

CommitResult::InFile Database::InFileAfterFailure(qint32 before) {
    // The next read of the file first puts back what a journal left hot holds: what it finds is
    // the file as SQLite's recovery leaves it.
    const std::optional<qint32> found = CommitCount();
    if (found == NextCount(before)) {
        return CommitResult::InFile::Yes;
    }
    return found == before ? CommitResult::InFile::No : CommitResult::InFile::Unknown;
}

qint32 Database::NextCount(qint32 count) {
    return static_cast<qint32>(static_cast<quint32>(count) + 1);
}

CommitResult Database::Commit() {
    ClearError();
    CommitResult result;
    if (db_ == nullptr) {
        TakeError(SQLITE_MISUSE, QStringLiteral("no database connection"));
        return result;
    }
    const bool wasOpen = InTransaction();
    // The count goes into the file with the commit, in the same transaction.
    std::optional<qint32> before;
    if (countsCommits_ && HasPendingWrites()) {
        before = CommitCount();
        const QByteArray set =
            "PRAGMA main.user_version = " + QByteArray::number(NextCount(before.value_or(0)));
        if (!before || sqlite3_exec(db_, set.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            TakeError();
            result.workLost = wasOpen && !InTransaction();
            RestoreTransaction(false);
            return result;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        result.committed = true;
    } else {
        TakeError();
        // A busy file leaves the transaction open with its work; after a full disk or an I/O
        // error SQLite has rolled it back.
        result.workLost = wasOpen && !InTransaction();
        result.heldOff =
            !result.workLost && ((errorCode_ & 0xff) == SQLITE_BUSY || (errorCode_ & 0xff) == SQLITE_LOCKED);
    }
    RestoreTransaction(false);
    if (result.workLost && before) {
        result.inFile = InFileAfterFailure(*before);
    }
    return result;
}

bool Database::Rollback() {
    return Execute(QStringLiteral("ROLLBACK"));
}
