/*
 * Steps through a prepared statement and converts its values to the types callers ask for. The
 * constructor records the column names and steps to the first row; each step copies the whole row
 * into row_, and Field and Column read from that copy. FieldValue then converts by storage class,
 * with text and blobs going through LeadingNumber when a number is wanted. A failed step marks the
 * end, informs the owning Database if it still exists, and throws.
 */
#include "common/sql/RecordSet.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"

// Scans by hand to find where the number ends, then converts just that part. "  -12.5 m" gives
// -12.5, ".5" gives 0.5, and "1e3" gives 1 because an exponent is not read.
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
    // QChar::isDigit also accepts digits of other scripts, so the range check keeps the scan to
    // ASCII.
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
    // A lone sign or point reaches here with no digit seen and counts as no number.
    if (!digits) {
        return 0;
    }
    return text.mid(start, i - start).toDouble();
}

QVariant ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, column));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
        }
        case SQLITE_NULL:
            return QVariant();
        default: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            // The byte count is asked for after the text, since fetching the text may convert the
            // value to UTF-8 and change its length. Passing the length also keeps characters after
            // an embedded NUL.
            return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(stmt, column)));
        }
    }
}

int LeadingInt(const QString& text) {
    // Going through FieldValue gives a plain text the same rules as a text column: "12.9 m" is
    // read as 12.9 and becomes 12.
    return FieldValue(QVariant(text)).IntegerValue();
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

namespace {

// Converting a double outside the integer's range is undefined behaviour in C++, so both limits
// are tested before the cast. Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2.
template <typename Integer>
Integer Clamped(double value) {
    const double truncated = std::trunc(value);
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(truncated)) {
        return 0;
    }
    // The limits as doubles: the upper one rounds up to 2^63 (2^31 is exact), so compare with >=.
    if (truncated <= static_cast<double>(std::numeric_limits<Integer>::min())) {
        return std::numeric_limits<Integer>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<Integer>::max())) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(truncated);
}

}  // namespace

qint64 FieldValue::Int64Value() const {
    if (IsNull()) {
        return 0;
    }
    switch (value_.typeId()) {
        case QMetaType::LongLong:
            // Stored integers bypass double, which cannot hold every whole number above 2^53
            // exactly.
            return value_.toLongLong();
        case QMetaType::Double:
            return Clamped<qint64>(value_.toDouble());
        default:
            return Clamped<qint64>(LeadingNumber(StringValue()));
    }
}

// Narrows the 64-bit result by clamping instead of cutting off high bits: 3000000000 becomes
// 2147483647.
int FieldValue::IntegerValue() const {
    const qint64 value = Int64Value();
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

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

bool FieldValue::BooleanValue() const {
    if (IsNull()) {
        return false;
    }
    switch (value_.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            // The comparison is made on the untruncated number, so 0.5 is true although
            // IntegerValue gives 0 for it.
            return value_.toDouble() != 0;
        default: {
            const QString text = StringValue().trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                return true;
            }
            // Texts other than "true" count by their leading number: "2" is true, while "yes" and
            // "0" are false.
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
    // A number is given as the bytes of its text form, so the integer 12 yields the two characters
    // "12".
    return StringValue().toUtf8();
}

RecordSet::RecordSet(sqlite3_stmt* stmt, std::weak_ptr<Database*> owner)
    : stmt_(stmt), owner_(std::move(owner)) {
    // The names must be in place before the first step, because Load takes the column count from
    // names_. They are also available when the query returns no rows.
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        names_ << name;
        const QString key = name.toLower();
        // With duplicate names the first column wins: for SELECT a.id, b.id, where both columns
        // are named id, Field("id") reads position 0 and the second is reached through Column(1).
        if (!byName_.contains(key)) {
            byName_.insert(key, i);
        }
    }
    try {
        Step();
    } catch (...) {
        // No destructor runs for an object whose constructor throws.
        sqlite3_finalize(stmt_);
        throw;
    }
}

RecordSet::~RecordSet() {
    sqlite3_finalize(stmt_);
}

void RecordSet::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        Load();
        return;
    }
    // Set before a possible throw as well, so MoveNext does nothing after a failure. Stepping a
    // finished statement again could restart the query from its first row.
    atEnd_ = true;
    row_.clear();
    if (rc != SQLITE_DONE) {
        // The message is copied before NoteFailure, since further work on the connection could
        // replace it.
        const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
        DBStructureException failure(message, QString(), message, QString::fromUtf8(sqlite3_sql(stmt_)));
        // The weak pointer shows whether the Database still exists; without it, only the step's
        // own result code can be reported.
        if (const auto owner = owner_.lock()) {
            (*owner)->NoteFailure();
            failure.SetDatabaseState((*owner)->ErrorCode(), (*owner)->FailureEndedTransaction());
        } else {
            failure.SetDatabaseState(rc, false);
        }
        throw failure;
    }
}

// Values are copied because SQLite's column pointers are no longer valid after the next step or
// once the statement is finalized.
void RecordSet::Load() {
    row_.clear();
    const int count = names_.size();
    row_.reserve(count);
    for (int i = 0; i < count; ++i) {
        row_.append(ColumnValue(stmt_, i));
    }
}

void RecordSet::MoveNext() {
    if (!atEnd_) {
        Step();
    }
}

FieldValue RecordSet::Field(const QString& name) const {
    const auto it = byName_.constFind(name.toLower());
    if (it == byName_.constEnd()) {
        // An unknown name looks just like a stored NULL here; HasField tells the two apart.
        return {};
    }
    return Column(it.value());
}

FieldValue RecordSet::Column(int index) const {
    // After the last row every position gives a NULL field, so reading past the end does not
    // raise.
    if (atEnd_ || index < 0 || index >= row_.size()) {
        return {};
    }
    return FieldValue(row_.at(index));
}

bool RecordSet::HasField(const QString& name) const {
    return byName_.contains(name.toLower());
}
