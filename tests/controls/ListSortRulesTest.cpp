/*
 * Checks the sorting rules on plain values, with no list box involved. A column's tag chooses its
 * kind, and for dates also the order of day, month and year; CompareCells then gives -1, 0 or 1,
 * or no result when the cells have to be compared as text by CompareTexts.
 */
#include <gtest/gtest.h>

#include "controls/ListSortRules.h"

using ListSortRules::ColumnKind;
using ListSortRules::CompareCells;

TEST(ListSortRules, TagsChooseTheColumnKindByTheirFirstCharacter) {
    // Only the first character picks the kind, so 12 and "1abc" are numbers just like 1. For dates
    // the second character is the order code: "27" gives 7, while 2 alone and "2x" give 0.
    const struct {
        QVariant tag;
        ColumnKind kind;
        int dateCode;
    } cases[] = {
        {QVariant(), ColumnKind::Text, 0},
        {QVariant(0), ColumnKind::Text, 0},
        {QVariant(1), ColumnKind::Number, 0},
        {QVariant(12), ColumnKind::Number, 0},
        {QVariant(QStringLiteral("1abc")), ColumnKind::Number, 0},
        {QVariant(2), ColumnKind::Date, 0},
        {QVariant(QStringLiteral("23")), ColumnKind::Date, 3},
        {QVariant(QStringLiteral("27")), ColumnKind::Date, 7},
        {QVariant(QStringLiteral("2x")), ColumnKind::Date, 0},
        {QVariant(3), ColumnKind::Text, 0},
        {QVariant(QStringLiteral("a1")), ColumnKind::Text, 0},
        {QVariant(QString()), ColumnKind::Text, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListSortRules::KindOfTag(c.tag), c.kind) << c.tag.toString().toStdString();
        if (c.kind == ColumnKind::Date) {
            EXPECT_EQ(ListSortRules::DateOrderCode(c.tag), c.dateCode) << c.tag.toString().toStdString();
        }
    }
}

TEST(ListSortRules, NumbersCompareByTheNumberAtTheStartEmptyCellsCountAsZero) {
    const struct {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"10", "9", 1},     {"9", "10", -1},    {"", "9", -1},         {"-3", "", -1},     {"abc", "0", 0},
        {"2.5", "2.25", 1}, {"1e3", "999", -1}, {" 7 apples", "7", 0}, {"50%", "7.5%", 1},
    };
    // Reading stops at the first character that does not belong to a plain number: "1e3" counts as
    // 1 and is below 999, and "50%" is 50. A cell without a number at its start, such as "abc",
    // counts as 0.
    for (const auto& c : cases) {
        EXPECT_EQ(CompareCells(QString::fromLatin1(c.a), QString::fromLatin1(c.b), 1), c.result)
            << c.a << " vs " << c.b;
    }
}

TEST(ListSortRules, DatesFollowTheirDateOrderCode) {
    // Each pair is earlier, later; the code says how the cells write day, month and year.
    const struct {
        int code;
        const char* earlier;
        const char* later;
    } cases[] = {
        {1, "12/31/2009", "01/02/2010"}, {2, "12/31/09", "01/02/10"},     {3, "31/12/2009", "01/02/2010"},
        {3, "01/02/2010", "15/02/2010"}, {4, "31/12/09", "01/02/10"},     {5, "2009/12/31", "2010/01/02"},
        {6, "09-12-31", "10-01-02"},     {7, "2009/31/12", "2010/02/01"}, {8, "09/31/12", "10/02/01"},
        {0, "2009/12/31", "2010/01/05"}, {9, "2009-12-31", "2010-01-05"},
    };
    // Both directions are checked, so a comparison that ignored its arguments would fail. With
    // code 3, "31/12/2009" must come before "01/02/2010", although its text sorts after it.
    for (const auto& c : cases) {
        const QVariant tag = QStringLiteral("2%1").arg(c.code);
        const QString earlier = QString::fromLatin1(c.earlier);
        const QString later = QString::fromLatin1(c.later);
        EXPECT_EQ(CompareCells(earlier, later, tag), -1) << c.code << " " << c.earlier;
        EXPECT_EQ(CompareCells(later, earlier, tag), 1) << c.code << " " << c.later;
    }
    // The separator plays no part: the same day written with dashes and with slashes is equal. Tag
    // 2 has no order code and reads year, month, day.
    EXPECT_EQ(CompareCells(QStringLiteral("2010-01-05"), QStringLiteral("2010/01/05"), 2), 0);
}

TEST(ListSortRules, CellsThatAreNoDatesAndTextColumnsAreComparedAsText) {
    EXPECT_EQ(CompareCells(QStringLiteral("fifth of May"), QStringLiteral("2010/01/05"), 2), std::nullopt);
    // One cell that is no full date is enough to give no result; here the second lacks its day.
    EXPECT_EQ(CompareCells(QStringLiteral("2010/01/05"), QStringLiteral("2010/01"), 2), std::nullopt);
    EXPECT_EQ(CompareCells(QStringLiteral("10"), QStringLiteral("9"), 0), std::nullopt);
    EXPECT_EQ(CompareCells(QStringLiteral("10"), QStringLiteral("9"), QVariant()), std::nullopt);
    // Case is ignored: by character code the capital B would come before the small a.
    EXPECT_EQ(ListSortRules::CompareTexts(QStringLiteral("apple"), QStringLiteral("Banana")), -1);
    EXPECT_EQ(ListSortRules::CompareTexts(QStringLiteral("APPLE"), QStringLiteral("apple")), 0);
}
