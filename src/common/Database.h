// Database: one connection to an SQLite file (RAII over sqlite3*). The owner of a document keeps it
// inside one open transaction; with SetKeepTransactionOpen the connection begins the next
// transaction itself whenever the open one ends (commit, rollback, or a failure that rolled back).
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "common/RecordSet.h"

struct sqlite3;

using SqlParams = QList<QVariant>;

class Database {
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file; Create makes it when missing. Returns false with ErrorMessage() set.
    bool Connect(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    void Close();
    bool IsConnected() const { return db_ != nullptr; }
    const QString& FilePath() const { return path_; }
    bool IsReadOnly() const;

    // Runs the SQL text; without parameters the text may hold several statements. Returns false
    // when the database refused a statement; the error stays readable until the next call.
    bool Execute(const QString& sql, const SqlParams& params = {});
    // Runs one query. Returns nullptr when the database refused it.
    std::unique_ptr<RecordSet> Select(const QString& sql, const SqlParams& params = {});

    bool Error() const { return errorCode_ != 0; }
    int ErrorCode() const { return errorCode_; }
    const QString& ErrorMessage() const { return errorMessage_; }

    qint64 LastInsertRowId() const;
    int Changes() const;
    bool InTransaction() const;

    void SetKeepTransactionOpen(bool keep);
    bool KeepsTransactionOpen() const { return keepTransaction_; }
    // Begins a transaction when the connection keeps one and is outside any.
    bool RestoreTransaction();
    // COMMIT (then BEGIN when the connection keeps a transaction). False when the commit failed;
    // the transaction is then still open and nothing is lost.
    bool Commit();
    // ROLLBACK (then BEGIN when the connection keeps a transaction).
    bool Rollback();

    sqlite3* Handle() const { return db_; }

private:
    bool Bind(struct sqlite3_stmt* stmt, const SqlParams& params);
    void TakeError();
    void TakeError(int code, const QString& message);
    void ClearError();

    sqlite3* db_ = nullptr;
    QString path_;
    int errorCode_ = 0;
    QString errorMessage_;
    bool keepTransaction_ = false;
};
