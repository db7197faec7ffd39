// RecordSet: a forward cursor over the rows of one query. It owns the prepared statement; fields
// are read by column name (case-insensitive) or by position.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class Database;
struct sqlite3_stmt;

// One field of the current row. Reading a NULL gives the empty text, 0 or false, as the program
// has always treated missing values.
class FieldValue {
  public:
    FieldValue() = default;
    explicit FieldValue(QVariant value) : value_(std::move(value)) {}

    bool IsNull() const { return value_.isNull() || !value_.isValid(); }
    QString StringValue() const;
    // Numbers outside the range of the result are held at its nearest limit (a document may
    // carry any value), fractions are dropped.
    int IntegerValue() const;
    qint64 Int64Value() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    QByteArray BlobValue() const;
    const QVariant& Value() const { return value_; }

  private:
    QVariant value_;
};

// Made by Database::Select; a failed step is reported to that connection (which restores its
// transaction) before it raises DBStructureException.
class RecordSet {
  public:
    // Takes ownership of a statement that has not been stepped yet and steps to the first row.
    // Throws DBStructureException when that first step fails, after finalizing the statement.
    RecordSet(sqlite3_stmt* stmt, std::weak_ptr<Database*> owner);
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    bool EndOfFile() const { return atEnd_; }
    void MoveNext();
    int FieldCount() const { return names_.size(); }
    QString FieldName(int index) const { return names_.value(index); }
    // Field of the current row by column name; an unknown name gives a NULL field.
    FieldValue Field(const QString& name) const;
    // Field of the current row by zero-based position.
    FieldValue Column(int index) const;
    // True when the query has a column of that name.
    bool HasField(const QString& name) const;

  private:
    void Step();
    void Load();

    sqlite3_stmt* stmt_;
    std::weak_ptr<Database*> owner_;
    bool atEnd_ = false;
    QStringList names_;
    QHash<QString, int> byName_;
    QList<QVariant> row_;
};

// The value of a column of the statement's current row with its storage class: qlonglong, double,
// QByteArray (blob), QString (text) or the null QVariant.
QVariant ColumnValue(sqlite3_stmt* stmt, int column);

// Reads the leading decimal number of a text as the program's readers always have: blanks first
// are skipped, a sign and a fraction are allowed, anything else ends the number (0 when none).
double LeadingNumber(const QString& text);
// The same number as a 32-bit integer: the fraction dropped, out-of-range values held at the
// nearest limit.
int LeadingInt(const QString& text);
