// Statement: one SQL statement prepared once and run many times (bind by position, step, reset),
// for the paths that write or read many rows (copies, imports, exports). It owns the prepared
// statement and must not outlive the call that made it: a statement left pending blocks DROP TABLE
// on its connection. Failures take the SQL road's form (DBStructureException with the call-site
// code) and are reported to the connection first, which restores its transaction.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>

class Database;
struct sqlite3_stmt;

class Statement {
  public:
    // Prepares one statement. A refused text raises DBStructureException; no connection,
    // NilObjectException.
    Statement(Database* db, const QString& sql, const QString& code);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Values by position, counting from 1 as SQLite does; a value keeps its storage class
    // (integers, reals, blobs, texts; a null QVariant is NULL).
    void Bind(int index, const QVariant& value);
    void BindInt64(int index, qint64 value);
    void BindText(int index, const QString& value);
    // Text given as UTF-8 bytes (copied), for loops that read their texts as bytes and should not
    // make a QString of each.
    void BindUtf8(int index, QByteArrayView utf8);
    // The value of another statement's column in its current row, exactly as stored.
    void BindColumn(int index, const Statement& source, int column);
    int ParameterCount() const;

    // Steps once: true when a row is ready, false when the statement is done.
    bool Step();
    // Runs a statement without rows to its end and makes it ready for the next values.
    void Run();
    // Ready to step again from the start; bound values stay until they are bound anew.
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    bool IsNull(int column) const;
    // Held as an integer: Int64 then reads it as stored.
    bool IsInteger(int column) const;
    qint64 Int64(int column) const;
    double Double(int column) const;
    QString Text(int column) const;
    QByteArray Blob(int column) const;
    // The value with its storage class (see ColumnValue in common/sql/RecordSet.h).
    QVariant Value(int column) const;

  private:
    [[noreturn]] void Raise();
    void Check(int rc);

    sqlite3_stmt* stmt_ = nullptr;
    std::weak_ptr<Database*> owner_;
    QString sql_;
    QString code_;
};
