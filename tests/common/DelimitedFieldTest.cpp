// The one field writer of the delimited texts: what each format makes of texts that hold its
// separator, quotes and line breaks, which typed texts get the apostrophe that keeps a
// spreadsheet from running them (typed or the author's), and the numbers that keep their sign.
#include <gtest/gtest.h>

#include "common/text/DelimitedField.h"

namespace {

using DelimitedField::Origin;

TEST(DelimitedField, EachFormatKeepsTheFieldWhole) {
    const struct {
        const char* text;
        const char* csv;         // comma, quotes, line breaks kept
        const char* csvOneLine;  // comma, quotes, line breaks as VT
        const char* tab;         // TAB, no qualifier
    } cases[] = {
        {"plain", "\"plain\"", "\"plain\"", "plain"},
        {"", "\"\"", "\"\"", ""},
        {"say \"hi\", then", "\"say \"\"hi\"\", then\"", "\"say \"\"hi\"\", then\"", "say \"hi\", then"},
        {"a\tb", "\"a\tb\"", "\"a\tb\"", "a b"},
        {"a\r\nb", "\"a\r\nb\"", "\"a\vb\"", "a\vb"},
        {"a\rb\nc", "\"a\rb\nc\"", "\"a\vb\vc\"", "a\vb\vc"},
        {"a\n\r\nb", "\"a\n\r\nb\"", "\"a\v\vb\"", "a\v\vb"},
        // A leading TAB starts a formula: the guard comes first, then the format's own rules.
        {"\t\t", "\"'\t\t\"", "\"'\t\t\"", "'  "},
        {"Привет", "\"Привет\"", "\"Привет\"", "Привет"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(DelimitedField::Field(text, DelimitedField::Csv()), QString::fromUtf8(c.csv)) << c.text;
        EXPECT_EQ(DelimitedField::Field(text, DelimitedField::CsvOneLine()), QString::fromUtf8(c.csvOneLine))
            << c.text;
        EXPECT_EQ(DelimitedField::Field(text, DelimitedField::Tab()), QString::fromUtf8(c.tab)) << c.text;
    }
    // Line breaks are never kept without a qualifier, whatever the format asks.
    const DelimitedField::Format bare{QStringLiteral(";"), QString(), true};
    EXPECT_EQ(DelimitedField::Field("a;b\nc", bare), "a b\vc");
}

TEST(DelimitedField, TextsThatStartAFormulaAreGuarded) {
    const struct {
        const char* text;
        Origin origin;
        const char* written;  // in the TAB format, where nothing else changes it
    } cases[] = {
        {"=1+1", Origin::Typed, "'=1+1"},
        {"+1", Origin::Typed, "'+1"},
        {"-1", Origin::Typed, "'-1"},
        {"@SUM(A1)", Origin::Typed, "'@SUM(A1)"},
        {"\t=1", Origin::Typed, "' =1"},
        {"\r=1", Origin::Typed, "'\v=1"},
        {" =1", Origin::Typed, " =1"},
        {"a=1", Origin::Typed, "a=1"},
        {"'=1", Origin::Typed, "'=1"},
        {"", Origin::Typed, ""},
        // The author's texts and the program's own are guarded alike; their numbers stay.
        {"=1+1", Origin::Program, "'=1+1"},
        {"=HYPERLINK(\"http://x/\"&A1,\"Click\")", Origin::Program,
         "'=HYPERLINK(\"http://x/\"&A1,\"Click\")"},
        {"-5 to 0", Origin::Program, "'-5 to 0"},
        {"+1", Origin::Program, "+1"},
        {"@x", Origin::Program, "'@x"},
        {"\tx", Origin::Program, "' x"},
        {"\rx", Origin::Program, "'\vx"},
        {"-5", Origin::Program, "-5"},
        {"-12.5%", Origin::Program, "-12.5%"},
        {"-1e-05", Origin::Program, "-1e-05"},
        {"+1.5E+20", Origin::Program, "+1.5E+20"},
        {"-1e", Origin::Program, "'-1e"},
        {"-1e5e3", Origin::Program, "'-1e5e3"},
        {"-%", Origin::Program, "'-%"},
        {"Plain", Origin::Program, "Plain"},
        // A question that asks for a number keeps plain numbers, nothing else.
        {"-5", Origin::TypedNumber, "-5"},
        {"+2.5", Origin::TypedNumber, "+2.5"},
        {"-0,75", Origin::TypedNumber, "-0,75"},
        {"-", Origin::TypedNumber, "'-"},
        {"-5-", Origin::TypedNumber, "'-5-"},
        {"-1+1", Origin::TypedNumber, "'-1+1"},
        {"=5", Origin::TypedNumber, "'=5"},
        {"-5.", Origin::TypedNumber, "'-5."},
        {"42", Origin::TypedNumber, "42"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DelimitedField::Field(QString::fromUtf8(c.text), DelimitedField::Tab(), c.origin),
                  QString::fromUtf8(c.written))
            << c.text;
    }
    // The guard stands inside the qualifiers.
    EXPECT_EQ(DelimitedField::Field("=\"x\"", DelimitedField::Csv(), Origin::Typed), "\"'=\"\"x\"\"\"");
}

TEST(DelimitedField, RowsJoinTheirFieldsAndEndWithCrLf) {
    EXPECT_EQ(DelimitedField::Row({"a", "b,c", ""}, DelimitedField::Csv()), "\"a\",\"b,c\",\"\"\r\n");
    EXPECT_EQ(DelimitedField::Row({"a", "b\tc"}, DelimitedField::Tab()), "a\tb c\r\n");
    EXPECT_EQ(DelimitedField::Row({}, DelimitedField::Csv()), "\r\n");
    EXPECT_EQ(DelimitedField::RowOfCells({{"7"}, {"-7", Origin::Typed}, {"-7", Origin::TypedNumber}},
                                         DelimitedField::Csv()),
              "\"7\",\"'-7\",\"-7\"\r\n");
}

}  // namespace
