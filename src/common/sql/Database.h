// Database: one connection to an SQLite file (RAII over sqlite3*). The owner of a document keeps it
// inside one open transaction: with SetKeepTransactionOpen the connection itself begins the next
// transaction whenever the open one ends (a commit, a rollback, or a failure after which SQLite
// rolled back), so no later change escapes "close without saving". Every connection is made with
// the defensive settings that a file from someone else calls for, through the file layer that
// keeps other users' files at the journal's name out of the database (JournalGuard). A connection
// that keeps its journal file keeps that name its own while the database is written.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "common/sql/RecordSet.h"

struct sqlite3;
struct sqlite3_stmt;

using SqlParams = QList<QVariant>;

// What a COMMIT did. A failed commit either leaves the transaction open with its work (the file
// was busy) or, after a full disk or an I/O error, SQLite has rolled it back and the work is gone
// from the connection: from the file too, unless the failure came after the commit had reached it
// (a sync after the journal was let go), which a connection that counts its commits reads back.
struct CommitResult {
    enum class InFile {
        No,       // the file holds the database as it was before
        Yes,      // the file holds the work all the same
        Unknown,  // it could not be read back
    };
    bool committed = false;
    bool workLost = false;
    // The work was lost with a commit that failed: what the file holds now.
    InFile inFile = InFile::No;
    // Another connection holds the file so that it cannot be written now (it reads it).
    bool heldOff = false;
    explicit operator bool() const { return committed; }
};

class Database {
  public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file; Create makes it when missing. Returns false with ErrorMessage() set.
    bool Connect(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    // Closes the connection; a journal file it kept goes with it when nothing is to be played back
    // from it.
    void Close();
    // From the next Connect on, a connection that may write keeps its journal file between
    // transactions (truncated, not removed, at each commit), so that no one else can put anything
    // at its name while the database is written; the journal should be made beforehand
    // (JournalFiles::Prepare). Its Close removes it.
    void SetKeepsJournalFile(bool keep) { keepsJournalFile_ = keep; }
    // From now on every commit that writes also counts itself in the file: the header's
    // user_version, one more in each, written in the same transaction. After a commit that failed
    // with its work lost, the count read back from the file tells whether it landed all the same.
    void SetCountsCommits(bool count) { countsCommits_ = count; }
    // Puts the connection into that journal mode now (a database kept in the log's mode leaves
    // it); outside a transaction. False when the mode could not be had.
    bool KeepJournalFile();
    bool IsConnected() const { return db_ != nullptr; }
    const QString& FilePath() const { return path_; }
    bool IsReadOnly() const;

    // Runs the SQL text; without parameters the text may hold several statements. Returns false
    // when the database refused a statement; the error stays readable until the next call.
    bool Execute(const QString& sql, const SqlParams& params = {});
    // Runs one query. Returns nullptr when the database refused it. The record set must not
    // outlive the call that asked for it: a pending statement blocks DROP TABLE on the connection.
    std::unique_ptr<RecordSet> Select(const QString& sql, const SqlParams& params = {});

    bool Error() const { return errorCode_ != 0; }
    int ErrorCode() const { return errorCode_; }
    const QString& ErrorMessage() const { return errorMessage_; }
    // The failure of the last call ended the transaction that the connection keeps open: SQLite
    // rolled back all of its work (a full disk or an I/O error in the middle of a statement).
    bool FailureEndedTransaction() const { return failureEndedTransaction_; }
    // Called whenever a failure other than a COMMIT's ends the kept transaction, before the next
    // one begins; the owner of the document learns that its unsaved work is gone.
    void SetTransactionLostHandler(std::function<void()> handler) { transactionLost_ = std::move(handler); }

    qint64 LastInsertRowId() const;
    int Changes() const;
    bool InTransaction() const;
    // True when the open transaction has written to the main database: what this connection reads
    // then differs from the file.
    bool HasPendingWrites() const;
    // Copies the main database page by page into target, a connection without a transaction, which
    // then holds the database exactly as this connection reads it, pending writes included (those
    // go through memory: refused for a database above 128 MiB). With mark, the pages go through
    // memory in any case, and mark writes into that copy first (false: nothing is copied), so that
    // what it writes reaches target in the one transaction that writes it. On failure target's
    // error is set and its file is left as it was.
    bool CopyPagesInto(Database& target, const std::function<bool(Database&)>& mark = {});
    // Writes the main database as this connection reads it, pending writes included, as a new
    // compact database into the file at path, which is empty or missing and open in no
    // transaction: the SQL text leaveOut (statements of the caller's own) runs first on a copy of
    // the pages in memory (refused above 128 MiB), and only what remains reaches the file, nothing
    // of the deleted rows in free pages. The file is on disk when true is returned; on failure it
    // is empty again and *error says why.
    // With mark, mark writes into the copy in memory after leaveOut (false: nothing is written).
    bool CompactCopyInto(const QString& path, const QString& leaveOut, QString* error,
                         const std::function<bool(Database&)>& mark = {});
    // Makes source's main database readable on this connection under the schema name `schema`
    // (letters, digits and '_' only), as source reads it: its file when source has nothing
    // unsaved, else a copy of its pages in memory (refused above 128 MiB, as for CopyPagesInto).
    // This connection must be outside a transaction; it never writes to the attached database.
    // False with this connection's error set.
    bool AttachViewOf(Database& source, const QString& schema);
    // DETACH of a schema that AttachViewOf attached; outside a transaction.
    bool Detach(const QString& schema);

    // From now on the connection is always inside a transaction; begins one at once. False when
    // that BEGIN was refused.
    bool SetKeepTransactionOpen(bool keep);
    bool KeepsTransactionOpen() const { return keepTransaction_; }
    // COMMIT (then BEGIN when the connection keeps a transaction). On failure the error stays
    // readable and the result tells whether the pending work was lost with it.
    CommitResult Commit();
    // ROLLBACK (then BEGIN when the connection keeps a transaction).
    bool Rollback();

    sqlite3* Handle() const { return db_; }

  private:
    // The main database's pages as this connection reads them, pending writes included, on the new
    // connection `memory` to a database in memory (refused above 128 MiB): false with *error.
    bool PagesInto(Database& memory, QString* error);
    friend class RecordSet;
    friend class Statement;

    // A value into a statement as SQLite stores it: integers, reals, blobs, texts and NULL.
    static int BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
    bool Bind(sqlite3_stmt* stmt, const SqlParams& params);
    // After every statement: a transaction that ended is begun again when the connection keeps one.
    // A failure that ended it is noted (FailureEndedTransaction) unless the caller tells the loss
    // itself.
    void RestoreTransaction(bool noteLoss = true);
    // A statement of a record set or a prepared statement failed: its error becomes the
    // connection's, and the transaction is restored.
    void NoteFailure();
    void TakeError();
    void TakeError(int code, const QString& message);
    // The code of a failure on the database at path, a full disk told as one.
    static int RoomCode(int code, const QString& path);
    // The commit count (user_version) as the connection reads the file now; nothing when it
    // cannot be read. Read after a failure, it puts back whatever SQLite is to put back first.
    std::optional<qint32> CommitCount();
    // After a commit from the count `before` failed with its work lost: whether the file holds
    // the count the commit wrote.
    CommitResult::InFile InFileAfterFailure(qint32 before);
    static qint32 NextCount(qint32 count);
    // Removes the kept journal file, ending any transaction first, while this connection holds
    // the database's write lock: nobody else writes into it meanwhile.
    void RemoveKeptJournal();
    void ClearError();

    sqlite3* db_ = nullptr;
    QString path_;
    int errorCode_ = 0;
    QString errorMessage_;
    bool keepTransaction_ = false;
    bool keepsJournalFile_ = false;
    bool countsCommits_ = false;
    bool failureEndedTransaction_ = false;
    // The kept transaction's last BEGIN succeeded.
    bool transactionBegun_ = false;
    std::function<void()> transactionLost_;
    // Record sets and statements report their failures through this; it dies with the connection.
    std::shared_ptr<Database*> self_;
};
