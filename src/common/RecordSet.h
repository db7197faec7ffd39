// RecordSet: a forward cursor over the rows of one query. It owns the prepared statement; fields
// are read by column name (case-insensitive) or by position.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3_stmt;

// One field of the current row. Reading a NULL gives the empty text, 0 or false, as the program
// has always treated missing values.
class FieldValue {
public:
    FieldValue() = default;
    explicit FieldValue(QVariant value) : value_(std::move(value)) {}

    bool IsNull() const { return value_.isNull() || !value_.isValid(); }
    QString StringValue() const;
    int IntegerValue() const;
    qint64 Int64Value() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    QByteArray BlobValue() const;
    const QVariant& Value() const { return value_; }

private:
    QVariant value_;
};

class RecordSet {
public:
    // Takes ownership of a statement that has not been stepped yet and steps to the first row.
    // Throws DBStructureException when that first step fails.
    explicit RecordSet(sqlite3_stmt* stmt);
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
    bool atEnd_ = false;
    QStringList names_;
    QHash<QString, int> byName_;
    QList<QVariant> row_;
};

// Reads the leading decimal number of a text as the program's readers always have: blanks first
// are skipped, a sign and a fraction are allowed, anything else ends the number (0 when none).
double LeadingNumber(const QString& text);
