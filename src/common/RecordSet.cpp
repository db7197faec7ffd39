/*
 * Walks the result of one prepared SQLite statement and turns its column values into Qt values
 * that callers read leniently. The constructor indexes the column names and steps at once, so a
 * new cursor already stands on the first row or at the end. Each step copies the whole row into
 * row_, and Field and Column read only that copy, never SQLite. FieldValue then converts on
 * demand, with LeadingNumber as the shared fallback for text and blobs.
 */
#include "common/RecordSet.h"

#include <sqlite3.h>

#include "common/Exceptions.h"

double LeadingNumber(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) {
        ++i;
    }
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        ++i;
    }
    bool digits = false;
    // isDigit also accepts digits of other scripts, hence the limit to ASCII.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point, such as "-" or ".", counts as no number.
    if (!digits) {
        return 0;
    }
    return text.mid(start, i - start).toDouble();
}

QString FieldValue::StringValue() const {
    if (IsNull()) {
        return {};
    }
    if (value_.typeId() == QMetaType::QByteArray) {
        return QString::fromUtf8(value_.toByteArray());
    }
    return value_.toString();
}

// Fractions are cut toward zero: 12.9 gives 12 and -12.9 gives -12. Integers stay exact, but text
// passes through a double and is exact only up to 2^53.
qint64 FieldValue::Int64Value() const {
    if (IsNull()) {
        return 0;
    }
    switch (value_.typeId()) {
        case QMetaType::LongLong:
            return value_.toLongLong();
        case QMetaType::Double:
            return static_cast<qint64>(value_.toDouble());
        default:
            return static_cast<qint64>(LeadingNumber(StringValue()));
    }
}

int FieldValue::IntegerValue() const { return static_cast<int>(Int64Value()); }

double FieldValue::DoubleValue() const {
    if (IsNull()) {
        return 0;
    }
    switch (value_.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return value_.toDouble();
        default:
            return LeadingNumber(StringValue());
    }
}

// Text is true when it reads "true" in any case or starts with a number other than 0: "0.5" is
// true, "yes" is false.
bool FieldValue::BooleanValue() const {
    if (IsNull()) {
        return false;
    }
    switch (value_.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return value_.toDouble() != 0;
        default: {
            const QString text = StringValue().trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                return true;
            }
            return LeadingNumber(text) != 0;
        }
    }
}

QByteArray FieldValue::BlobValue() const {
    if (IsNull()) {
        return {};
    }
    if (value_.typeId() == QMetaType::QByteArray) {
        return value_.toByteArray();
    }
    return StringValue().toUtf8();
}

RecordSet::RecordSet(sqlite3_stmt* stmt) : stmt_(stmt) {
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        names_ << name;
        const QString key = name.toLower();
        // When two columns share a name, the first keeps it; the later one is reachable only by
        // position.
        if (!byName_.contains(key)) {
            byName_.insert(key, i);
        }
    }
    Step();
}

RecordSet::~RecordSet() { sqlite3_finalize(stmt_); }

void RecordSet::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        Load();
        return;
    }
    // Set before the throw, so after a failure the cursor reads as ended and MoveNext does not
    // step again.
    atEnd_ = true;
    row_.clear();
    if (rc != SQLITE_DONE) {
        sqlite3* db = sqlite3_db_handle(stmt_);
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        throw DBStructureException(message, QString(), message,
                                   QString::fromUtf8(sqlite3_sql(stmt_)));
    }
}

// SQLite's blob and text pointers last only until the next step, so the values are copied here.
// The byte count is asked after the pointer, which keeps embedded zero bytes.
void RecordSet::Load() {
    row_.clear();
    const int count = names_.size();
    row_.reserve(count);
    for (int i = 0; i < count; ++i) {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                row_.append(QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i))));
                break;
            case SQLITE_FLOAT:
                row_.append(QVariant(sqlite3_column_double(stmt_, i)));
                break;
            case SQLITE_BLOB: {
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
                row_.append(QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, i))));
                break;
            }
            case SQLITE_NULL:
                row_.append(QVariant());
                break;
            default: {
                const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
                row_.append(QVariant(QString::fromUtf8(data, sqlite3_column_bytes(stmt_, i))));
                break;
            }
        }
    }
}

void RecordSet::MoveNext() {
    // Stepping a finished statement again would make SQLite restart the query from its first row.
    if (!atEnd_) {
        Step();
    }
}

// An unknown name looks the same as a stored NULL; HasField tells them apart.
FieldValue RecordSet::Field(const QString& name) const {
    const auto it = byName_.constFind(name.toLower());
    if (it == byName_.constEnd()) {
        return {};
    }
    return Column(it.value());
}

FieldValue RecordSet::Column(int index) const {
    if (atEnd_ || index < 0 || index >= row_.size()) {
        return {};
    }
    return FieldValue(row_.at(index));
}

bool RecordSet::HasField(const QString& name) const { return byName_.contains(name.toLower()); }
