// ListSortRules: how the program's lists order a column. A column's sort tag makes it a column of
// numbers (a tag whose text starts with 1) or of calendar dates (a tag whose text starts with 2,
// followed by the date-order code of the survey's date-format catalogue); anything else is text.
// Also the text comparison every list uses. Nothing here keeps state.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace ListSortRules {

enum class ColumnKind { Text, Number, Date };

// The text form in which a tag is read: an integer 12 reads as "12", an empty tag as "".
QString TagText(const QVariant& tag);
// Decided by the first character of the tag's text alone: 1 number, 2 date, anything else text.
ColumnKind KindOfTag(const QVariant& tag);
// The number that follows the first character of a date tag (0 when none): 1-2 month-day-year,
// 3-4 day-month-year, 5-6 year-month-day, 7-8 year-day-month; others are read as year-month-day.
int DateOrderCode(const QVariant& tag);

// The day a date cell names, as (year, month, day), when its text cuts into three parts at "/"
// or "-"; nullopt otherwise. Impossible dates (month 13) still order by their numbers.
struct CellDate {
    double year = 0;
    double month = 0;
    double day = 0;
    auto operator<=>(const CellDate&) const = default;
};
std::optional<CellDate> DateOfCell(const QString& cell, int dateOrderCode);

// Ascending comparison of two cells of a column with that tag: 1 when a comes after b, -1 before,
// 0 equal. nullopt when the pair is to be compared as text (a text column, or a date cell that
// does not cut into three parts).
std::optional<int> CompareCells(const QString& a, const QString& b, const QVariant& tag);

// The lists' text comparison: letter case ignored, -1, 0 or 1.
int CompareTexts(const QString& a, const QString& b);

}  // namespace ListSortRules
