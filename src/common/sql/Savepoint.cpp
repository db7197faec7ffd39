#include "common/sql/Savepoint.h"

#include <atomic>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/sql/ModExecutesQuerysSQLite.h"

using ModExecutesQuerysSQLite::SQLExecutePro;

Savepoint::Savepoint(Database* db) : db_(db) {
    if (db_ == nullptr || !db_->IsConnected()) {
        throw NilObjectException(QStringLiteral("Savepoint: no database"));
    }
    // Names of their own, so that undoing one never reaches another made elsewhere.
    static std::atomic<unsigned> counter{0};
    name_ = QStringLiteral("sp%1").arg(++counter);
    outermost_ = !db_->InTransaction();
    SQLExecutePro(db_, QStringLiteral("SAVEPOINT ") + name_, QStringLiteral("sp1"));
}

Savepoint::~Savepoint() {
    // A failure is on its way to the caller; undoing must not raise.
    Undo();
}

bool Savepoint::Undo() {
    if (!open_) {
        return true;
    }
    open_ = false;
    if (outermost_) {
        // When SQLite has already ended the transaction itself there is nothing left to undo.
        return !db_->InTransaction() || db_->Rollback();
    }
    // When SQLite has ended the whole transaction itself, the savepoint went with it and these
    // do nothing; the connection has begun its next transaction.
    db_->Execute(QStringLiteral("ROLLBACK TO ") + name_);
    db_->Execute(QStringLiteral("RELEASE ") + name_);
    return true;
}

void Savepoint::Release() {
    SQLExecutePro(db_, QStringLiteral("RELEASE ") + name_, QStringLiteral("sp2"));
    open_ = false;
}
