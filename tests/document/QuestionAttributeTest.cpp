// The question's settings text read the way each part of the program reads it. Whether a choice has
// its extra box is one reading for every part; the sizes of the boxes keep theirs on odd values
// (spaces, words, no ";", a number followed by text), which a choice loses once it is normalised,
// so every row pins all of them.
#include <gtest/gtest.h>

#include "document/QuestionAttribute.h"

namespace {

// Sizes in the order the text stores them: "3;40" is 3 lines of 40 characters.
struct Pair {
    int lines;
    int characters;
};

// The flag tells a stored 0, read as {0, true}, from text that is no whole number, read as {0,
// false}.
struct WholeId {
    int id;
    bool ok;
};

// What each reader is expected to make of one stored text. The three pairs stay apart because the
// readers disagree: "-1;5" gives 0 lines in the editor, 1 in the picture and -1 in the picture's
// extra box.
struct Reading {
    const char* stored;
    bool extraBox;
    Pair editor;
    Pair picture;
    Pair pictureExtra;
    bool textArea;
    bool extraTextArea;
    int dateFormat;
    WholeId wholeDateFormat;
};

TEST(QuestionAttribute, EveryReaderKeepsItsReadingOfOddValues) {
    // In these rows the extra box is there exactly where DateFormatId is above 0. Without a
    // separator the editor falls back to 12 characters and the picture to 0 and 0. For "1.5;3" the
    // picture takes the digits next to the separator, 5, where the editor takes the leading 1. The
    // extra text area follows text order against "1": "a" and "1x" come after it and count, while
    // "02" and " 5" come before it and do not, although their numbers are above 1.
    const Reading readings[] = {
        // stored, extra box, editor, picture, picture extra, text area,
        // extra text area, date format, whole date format
        {"", false, {0, 12}, {0, 0}, {0, 0}, false, false, 0, {0, false}},
        {"0", false, {0, 12}, {0, 0}, {0, 0}, false, false, 0, {0, true}},
        {" 0", false, {0, 12}, {0, 0}, {0, 0}, false, false, 0, {0, true}},
        {"0;5", false, {0, 5}, {0, 5}, {0, 5}, false, false, 0, {0, false}},
        {"1", true, {1, 12}, {0, 0}, {1, 0}, false, false, 1, {1, true}},
        {"3;40", true, {3, 40}, {3, 40}, {3, 40}, true, true, 3, {0, false}},
        {"12;", true, {12, 0}, {12, 0}, {12, 0}, true, true, 12, {0, false}},
        {";40", false, {0, 40}, {0, 0}, {0, 40}, false, false, 0, {0, false}},
        {"40", true, {40, 12}, {0, 0}, {40, 0}, true, true, 40, {40, true}},
        {"3;40;7", true, {3, 40}, {3, 40}, {3, 40}, true, true, 3, {0, false}},
        {" 3;40", true, {3, 40}, {3, 40}, {3, 40}, true, false, 3, {0, false}},
        {"3 ;40", true, {3, 40}, {3, 40}, {3, 40}, true, true, 3, {0, false}},
        {"3; 40", true, {3, 40}, {3, 40}, {3, 40}, true, true, 3, {0, false}},
        {"a", false, {0, 12}, {0, 0}, {0, 0}, false, true, 0, {0, false}},
        {"abc;5", false, {0, 5}, {0, 5}, {0, 5}, false, true, 0, {0, false}},
        {"1x;5", true, {1, 5}, {1, 5}, {1, 5}, false, true, 1, {0, false}},
        {"5x", true, {5, 12}, {0, 0}, {5, 0}, true, true, 5, {0, false}},
        {" 5", true, {5, 12}, {0, 0}, {5, 0}, true, false, 5, {5, true}},
        {"2;x", true, {2, 0}, {2, 0}, {2, 0}, true, true, 2, {0, false}},
        {"10;20", true, {10, 20}, {10, 20}, {10, 20}, true, true, 10, {0, false}},
        {"02;5", true, {2, 5}, {2, 5}, {2, 5}, true, false, 2, {0, false}},
        {"1.5;3", true, {1, 3}, {5, 3}, {1, 3}, true, true, 1, {0, false}},
        {"-1;5", false, {0, 5}, {1, 5}, {-1, 5}, false, false, -1, {0, false}},
        {";;5", false, {0, 0}, {0, 0}, {0, 0}, false, false, 0, {0, false}},
        {"\t4;6", true, {4, 6}, {4, 6}, {4, 6}, true, false, 4, {0, false}},
        {"\n3;5", false, {3, 5}, {3, 5}, {3, 5}, false, false, 0, {0, false}},
        {"+2;3", true, {0, 3}, {2, 3}, {2, 3}, true, false, 2, {0, false}},
        {"2;+3", true, {2, 0}, {2, 3}, {2, 3}, true, true, 2, {0, false}},
        {"x3;4", false, {0, 4}, {3, 4}, {0, 4}, false, true, 0, {0, false}},
        {"-5", false, {0, 12}, {0, 0}, {-5, 0}, false, false, -5, {-5, true}},
        {"1;10", true, {1, 10}, {1, 10}, {1, 10}, false, false, 1, {0, false}},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.stored);
        // Every reader is asked on the same parsed object, so none of them may depend on an
        // earlier call.
        const QuestionAttribute a = QuestionAttribute::Parse(QString::fromUtf8(r.stored));
        EXPECT_EQ(a.HasExtraBox(), r.extraBox);
        EXPECT_EQ(a.EditorLines(), r.editor.lines);
        EXPECT_EQ(a.EditorCharacters(), r.editor.characters);
        EXPECT_EQ(a.PictureLines(), r.picture.lines);
        EXPECT_EQ(a.PictureCharacters(), r.picture.characters);
        EXPECT_EQ(a.PictureExtraLines(), r.pictureExtra.lines);
        EXPECT_EQ(a.PictureExtraCharacters(), r.pictureExtra.characters);
        EXPECT_EQ(a.IsTextArea(), r.textArea);
        EXPECT_EQ(a.ExtraBoxIsTextArea(), r.extraTextArea);
        EXPECT_EQ(a.DateFormatId(), r.dateFormat);
        // Starts as the opposite of the expected value, so a call that never sets the flag fails
        // the check below.
        bool ok = !r.wholeDateFormat.ok;
        EXPECT_EQ(a.WholeDateFormatId(&ok), r.wholeDateFormat.id);
        EXPECT_EQ(ok, r.wholeDateFormat.ok);
    }
}

// A choice's odd setting takes the form the editors write, keeping whether it has its box; what
// the editors write stays as it is.
TEST(QuestionAttribute, AChoicesOddSettingTakesTheEditorsForm) {
    // Without a box the whole setting becomes "0" and its sizes are lost, as with "0;5". With one,
    // both sizes are written as plain numbers: "02 ;40x" becomes "2;40", a third part is dropped,
    // and a missing or negative character count becomes 0, so "1" gives "1;0" and not the editor's
    // 12.
    const struct {
        const char* stored;
        const char* normalized;
    } cases[] = {
        {"0", "0"},         {"2;40", "2;40"}, {"", "0"},          {" 0", "0"},     {"0;5", "0"},
        {"-1;5", "0"},      {"a", "0"},       {";40", "0"},       {"1", "1;0"},    {"02 ;40x", "2;40"},
        {" 3; 40", "3;40"}, {"1.5;3", "1;3"}, {"3;40;7", "3;40"}, {"2;-4", "2;0"}, {"\t4;6", "4;6"},
    };
    for (const auto& c : cases) {
        const QuestionAttribute a = QuestionAttribute::Parse(QString::fromUtf8(c.stored));
        const QString normalized = a.NormalizedChoice();
        EXPECT_EQ(normalized, QString::fromUtf8(c.normalized)) << c.stored;
        // Rewriting the setting must not give a choice a box or take one away.
        EXPECT_EQ(QuestionAttribute::Parse(normalized).HasExtraBox(), a.HasExtraBox()) << c.stored;
        // Normalising twice changes nothing more, so text already in this form can go through
        // again.
        EXPECT_EQ(QuestionAttribute::Parse(normalized).NormalizedChoice(), normalized) << c.stored;
    }
}

// The second part ends at the next separator, so "3;40;7" gives "40" and ";;5" gives two empty
// parts. Spaces are kept, and text without a separator is all lines.
TEST(QuestionAttribute, TheTextPartsAreTheStoredTextAroundTheFirstSeparator) {
    const struct {
        const char* stored;
        const char* lines;
        const char* characters;
    } cases[] = {{"3;40", "3", "40"}, {"3;40;7", "3", "40"}, {" 3; 40 ", " 3", " 40 "},
                 {"40", "40", ""},    {";40", "", "40"},     {"12;", "12", ""},
                 {"", "", ""},        {"0", "0", ""},        {"a;b", "a", "b"},
                 {";;5", "", ""}};
    for (const auto& c : cases) {
        const QuestionAttribute a = QuestionAttribute::Parse(QString::fromUtf8(c.stored));
        EXPECT_EQ(a.LinesText(), QString::fromUtf8(c.lines)) << c.stored;
        EXPECT_EQ(a.CharactersText(), QString::fromUtf8(c.characters)) << c.stored;
        EXPECT_EQ(a.Stored(), QString::fromUtf8(c.stored));
    }
}

TEST(QuestionAttribute, WhatTheEditorsWriteReadsBackAsTyped) {
    EXPECT_EQ(QuestionAttribute::WriteTextBox(QStringLiteral("3"), QStringLiteral("40")),
              QStringLiteral("3;40"));
    // The editors check the fields before they write; what they hold is written unchanged.
    EXPECT_EQ(QuestionAttribute::WriteTextBox(QString(), QStringLiteral(" 7")), QStringLiteral("; 7"));
    EXPECT_EQ(QuestionAttribute::WriteChoice(true, QStringLiteral("2"), QStringLiteral("30")),
              QStringLiteral("2;30"));
    // Without a box the sizes passed in are dropped, so they cannot be read back from the stored
    // text.
    EXPECT_EQ(QuestionAttribute::WriteChoice(false, QStringLiteral("2"), QStringLiteral("30")),
              QStringLiteral("0"));
    EXPECT_EQ(QuestionAttribute::WriteNone(), QStringLiteral("0"));
    EXPECT_EQ(QuestionAttribute::WriteDateFormat(7), QStringLiteral("7"));

    const QuestionAttribute box = QuestionAttribute::Parse(QuestionAttribute::WriteTextBox("4", "25"));
    // Folds both sizes into one number, 4 * 1000 + 25 = 4025, so a wrong or swapped size shows in
    // a single comparison.
    EXPECT_EQ(box.EditorLines() * 1000 + box.EditorCharacters(), 4025);
    EXPECT_EQ(box.PictureLines() * 1000 + box.PictureCharacters(), 4025);
    EXPECT_TRUE(box.HasExtraBox());
    const QuestionAttribute none = QuestionAttribute::Parse(QuestionAttribute::WriteNone());
    EXPECT_FALSE(none.HasExtraBox());
    // Starts false, so the check below passes only if the call sets it.
    bool ok = false;
    EXPECT_EQ(QuestionAttribute::Parse(QuestionAttribute::WriteDateFormat(7)).WholeDateFormatId(&ok), 7);
    EXPECT_TRUE(ok);
    // On a plain number the lenient and the strict reader agree; they part on text such as "5x",
    // where the strict one fails.
    EXPECT_EQ(QuestionAttribute::Parse(QuestionAttribute::WriteDateFormat(7)).DateFormatId(), 7);
}

}  // namespace
