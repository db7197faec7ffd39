/*
 * Compares list cells by the kind that a column's tag declares. The tag's first character picks
 * number, date or text, and for dates the rest gives the order of the parts. CompareCells returns
 * no value when it cannot decide, which leaves the choice to the caller; CompareTexts is the
 * separate comparison for plain text.
 */
#include "controls/ListSortRules.h"

#include <QStringList>

#include "common/sql/RecordSet.h"

namespace ListSortRules {

namespace {

// Keeps fractions that a cast to int would lose: 2.5 against 2.1 gives 1, not 0.
int Sign(double difference) {
    if (difference > 0) {
        return 1;
    }
    return difference < 0 ? -1 : 0;
}

// The number that begins the text, read as an integer (0 when none).
int LeadingInteger(const QString& text) {
    return static_cast<int>(LeadingNumber(text));
}

}  // namespace

QString TagText(const QVariant& tag) {
    if (!tag.isValid() || tag.isNull()) {
        return {};
    }
    return tag.toString();
}

// An invalid or null tag reads as empty text and so falls through to Text.
ColumnKind KindOfTag(const QVariant& tag) {
    const QString text = TagText(tag);
    if (text.startsWith(QLatin1Char('1'))) {
        return ColumnKind::Number;
    }
    if (text.startsWith(QLatin1Char('2'))) {
        return ColumnKind::Date;
    }
    return ColumnKind::Text;
}

// Tag "23" gives 3; a bare "2" leaves nothing to read and gives 0, the year-first default below.
int DateOrderCode(const QVariant& tag) {
    return LeadingInteger(TagText(tag).mid(1));
}

std::optional<CellDate> DateOfCell(const QString& cell, int dateOrderCode) {
    QString text = cell;
    const QStringList parts = text.replace(QLatin1Char('/'), QLatin1Char('-')).split(QLatin1Char('-'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const double p0 = LeadingNumber(parts.at(0));
    const double p1 = LeadingNumber(parts.at(1));
    const double p2 = LeadingNumber(parts.at(2));
    // The parts are rearranged to year, month, day: "05/03/2021" becomes 2021, 3, 5 under code 3,
    // but 2021, 5, 3 under code 1.
    switch (dateOrderCode) {
        case 1:
        case 2:
            return CellDate{p2, p0, p1};
        case 3:
        case 4:
            return CellDate{p2, p1, p0};
        case 7:
        case 8:
            return CellDate{p0, p2, p1};
        default:
            return CellDate{p0, p1, p2};
    }
}

std::optional<int> CompareCells(const QString& a, const QString& b, const QVariant& tag) {
    switch (KindOfTag(tag)) {
        case ColumnKind::Number:
            return Sign(LeadingNumber(a) - LeadingNumber(b));
        case ColumnKind::Date: {
            const int code = DateOrderCode(tag);
            const std::optional<CellDate> first = DateOfCell(a, code);
            const std::optional<CellDate> second = DateOfCell(b, code);
            // One cell that does not split into three parts, such as an empty one, leaves the pair
            // undecided.
            if (!first || !second) {
                return std::nullopt;
            }
            const auto order = *first <=> *second;
            if (order == std::partial_ordering::greater) {
                return 1;
            }
            return order == std::partial_ordering::less ? -1 : 0;
        }
        case ColumnKind::Text:
            break;
    }
    return std::nullopt;
}

// QString::compare promises only the sign of its result, so it is reduced to 1, 0 or -1 like the
// other comparisons.
int CompareTexts(const QString& a, const QString& b) {
    const int result = QString::compare(a, b, Qt::CaseInsensitive);
    if (result > 0) {
        return 1;
    }
    return result < 0 ? -1 : 0;
}

}  // namespace ListSortRules
