/*
 * Checks style strings such as "B=1;3:I=2;3" in three directions: written from a formatted
 * document, applied to a document, and rendered as HTML tags. An entry gives a kind, a start and a
 * length, counted in characters and not in UTF-16 units. ApplyFormat prepares documents and
 * CharacterStyles reads them back without the code under test, so writing and applying are each
 * checked on their own before a round trip joins them.
 */
#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "common/text/StyleStrings.h"

using namespace ModFuncionesGenerales;

namespace {

// A formatting step as an editor makes it: UTF-16 positions of the document, as Qt counts them.
struct Format {
    // The end is exclusive, whereas a style string holds a length: positions 1 to 4 in bold are
    // written as "B=1;3".
    int from, to;
    const char* kinds;  // any of "B", "I", "U", "R" (red colour: another attribute)
};

// Merging changes only the properties set here, so successive steps add up: underline followed by
// bold leaves both.
void ApplyFormat(QTextDocument& document, const Format& f) {
    QTextCharFormat format;
    for (const char* k = f.kinds; *k != '\0'; ++k) {
        switch (*k) {
            case 'B':
                format.setFontWeight(QFont::Bold);
                break;
            case 'I':
                format.setFontItalic(true);
                break;
            case 'U':
                format.setFontUnderline(true);
                break;
            case 'R':
                format.setForeground(Qt::red);
                break;
        }
    }
    QTextCursor cursor(&document);
    cursor.setPosition(f.from);
    // KeepAnchor leaves the anchor at the start position, which makes the range a selection;
    // without it there would be nothing to format.
    cursor.setPosition(f.to, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

// The flags add up to 7 at most, so one digit is enough: bold with underline is 1 + 4, giving '5'.
// Any weight above Medium counts as bold.
char FlagDigit(const QTextCharFormat& format) {
    const int flags = (format.fontWeight() > QFont::Medium ? 1 : 0) | (format.fontItalic() ? 2 : 0) |
                      (format.fontUnderline() ? 4 : 0);
    return flags == 0 ? '.' : static_cast<char>('0' + flags);
}

// The styles of each character (code point) of the document: '.' plain, else 1 bold + 2 italic +
// 4 underline. A paragraph break carries the character format of the paragraph after it.
std::string CharacterStyles(const QTextDocument& document) {
    std::string result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Counting code points makes an emoji one symbol, although it takes two UTF-16 units.
            const auto count = fragment.text().toUcs4().size();
            result.append(static_cast<size_t>(count), FlagDigit(fragment.charFormat()));
        }
        // A break adds one symbol between blocks and none after the last, so "ab\ncd" gives five.
        if (block.next().isValid()) {
            result += FlagDigit(block.next().charFormat());
        }
    }
    return result;
}

}  // namespace

TEST(StyleStringWriting, RunsBecomeEntriesInCharacters) {
    // A run ends wherever the format changes, so bold text that is partly italic gives two B
    // entries. Within a run the order is B, I, U, however the formats were applied. In "a😀b" the
    // positions 1 to 4 cover the emoji and the b, which makes two characters.
    const struct {
        const char* text;
        std::vector<Format> formats;
        const char* style;
    } cases[] = {
        {"Hello", {}, ""},
        {"Hello", {{1, 4, "B"}}, "B=1;3"},
        {"Hello", {{0, 2, "B"}, {2, 5, "BI"}}, "B=0;2:B=2;3:I=2;3"},
        {"Hello", {{0, 5, "B"}}, "B=0;5"},
        {"Hello", {{0, 5, "U"}, {0, 5, "B"}}, "B=0;5:U=0;5"},
        {"Hello", {{0, 5, "I"}, {0, 5, "B"}}, "B=0;5:I=0;5"},
        {"Hello", {{0, 5, "BIU"}}, "B=0;5:I=0;5:U=0;5"},
        // Touching bold runs that differ in another attribute stay two entries.
        {"Hello", {{0, 5, "B"}, {0, 2, "R"}}, "B=0;2:B=2;3"},
        {"ñandú", {{3, 5, "U"}}, "U=3;2"},
        {"ab\ncd", {{3, 5, "B"}}, "B=3;2"},
        {"ab\ncd", {{0, 5, "B"}}, "B=0;5"},
        {"ab\ncd", {{1, 4, "I"}}, "I=1;3"},
        // An emoji is two UTF-16 units but one character.
        {"a😀b", {{1, 4, "B"}}, "B=1;2"},
        {"😀😀x", {{2, 5, "U"}}, "U=1;2"},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        document.setPlainText(QString::fromUtf8(c.text));
        for (const Format& f : c.formats) {
            ApplyFormat(document, f);
        }
        EXPECT_EQ(EstiloToTextoEstilo(document), QString::fromLatin1(c.style)) << c.text << " " << c.style;
    }
}

TEST(StyleStringApplying, EntriesAddStylesToCharacters) {
    // Entries combine whatever their order: "I=2;3:B=0;5" gives 1 for the first two characters and
    // 1 + 2 = 3 for the rest. Text after the digits is ignored, so "1x;2y" reads as 1;2, while a
    // negative start or length drops its entry. A length too large for an int still reaches the
    // end of the text; a start that large styles nothing.
    const struct {
        const char* text;
        const char* style;
        const char* styles;
    } cases[] = {
        {"Hello", "", "....."},
        {"Hello", "B=1;3", ".111."},
        {"Hello", "I=2;3:B=0;5", "11333"},
        {"Hello", "B=0;5:I=2;3", "11333"},
        {"Hello", "B=0;5:U=0;5:I=0;5", "77777"},
        {"ñandú", "U=3;2", "...44"},
        {"ab\ncd", "B=3;2", "...11"},
        {"ab\ncd", "B=1;3", ".111."},
        {"a😀b", "B=1;1", ".1."},
        {"😀😀x", "I=1;2", ".22"},
        {"Hello", "B=0;0", "....."},
        {"Hello", "b=0;1:i=1;1", "12..."},
        // Unknown kinds and malformed entries are skipped; the entries after them still apply.
        {"Hello", "X=0;5:B=4;1", "....1"},
        {"Hello", "B=1", "....."},
        {"Hello", "B", "....."},
        {"Hello", ":", "....."},
        {"Hello", "::B=0;1:", "1...."},
        {"Hello", "B=-1;3:I=1;-3:U=2;1", "..4.."},
        {"Hello", "B==1;2", "....."},
        {"Hello", "B=0;1;7", "1...."},
        {"Hello", "U=0;1=9", "4...."},
        {"Hello", "B=1x;2y", ".11.."},
        // Ranges are clipped to the text.
        {"Hello", "B=3;99", "...11"},
        {"Hello", "B=5;1:I=99;1", "....."},
        {"Hello", "B=0;99999999999", "11111"},
        {"Hello", "B=99999999999;1", "....."},
        {"", "B=0;3", ""},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        document.setPlainText(QString::fromUtf8(c.text));
        StyleEditField(&document, QString::fromLatin1(c.style));
        EXPECT_EQ(CharacterStyles(document), c.styles) << c.text << " " << c.style;
    }
    // A null document is accepted and ignored; the test is that this call returns.
    StyleEditField(nullptr, "B=0;1");
}

TEST(StyleStringApplying, KeepsStylesAlreadyThereAndRoundTrips) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("Hello"));
    ApplyFormat(document, {0, 1, "U"});
    StyleEditField(&document, "B=0;2");
    // The first character keeps its underline and gains bold, 4 + 1 = 5; the second is bold only.
    EXPECT_EQ(CharacterStyles(document), "51...");

    // Only strings already in the written form come back unchanged. "B=0;5:I=2;3" would return as
    // "B=0;2:B=2;3:I=2;3", because writing splits at each change of style.
    for (const char* style : {"B=1;3", "B=0;2:B=2;3:I=2;3", "B=0;5:U=0;5", "I=0;1:U=4;1"}) {
        QTextDocument fresh;
        fresh.setPlainText(QStringLiteral("Hello"));
        StyleEditField(&fresh, style);
        EXPECT_EQ(EstiloToTextoEstilo(fresh), QString::fromLatin1(style));
    }
}

TEST(StyleStringRendering, RunsBecomeNestedTags) {
    // Tags nest as strong, em, u whatever the order of the entries, and are closed and reopened
    // where the styles change. With "I=0;3:U=2;3" the third character has both styles, so the em
    // tag closes after "He" and opens again around the u, and no tags overlap. Reserved characters
    // such as < and & are passed on unescaped.
    const struct {
        const char* text;
        const char* style;
        const char* html;
    } cases[] = {
        {"Hello", "B=1;3", "H<strong>ell</strong>o"},
        {"Hello", "B=0;2:B=2;3:I=2;3", "<strong>He</strong><strong><em>llo</em></strong>"},
        {"Hello", "B=0;5:I=0;5", "<strong><em>Hello</em></strong>"},
        {"Hello", "U=0;5:I=0;5:B=0;5", "<strong><em><u>Hello</u></em></strong>"},
        {"Hello", "I=0;3:U=2;3", "<em>He</em><em><u>l</u></em><u>lo</u>"},
        {"Hello", "", "Hello"},
        {"Hello", "X=0;5:B=0;1", "<strong>H</strong>ello"},
        {"a<b & c>d", "B=1;3", "a<strong><b </strong>& c>d"},
        {"ñandú", "U=3;2", "ñan<u>dú</u>"},
        {"😀😀x", "I=1;1", "😀<em>😀</em>x"},
        // Line ends pass through and count one character each.
        {"ab\r\ncd", "B=4;2", "ab\r\n<strong>cd</strong>"},
        {"ab\ncd", "B=3;9", "ab\n<strong>cd</strong>"},
        {"", "B=0;3", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextoEstiloToHTML(QString::fromUtf8(c.text), QString::fromLatin1(c.style)),
                  QString::fromUtf8(c.html))
            << c.text << " " << c.style;
    }
}
