#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "common/text/MacEncodingTables.h"
#include "common/text/TextEncoding.h"
#include "common/text/WebText.h"

using namespace gRutinasGlobales;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

constexpr int kUtf8 = 0;
constexpr int kLatin1 = 2;

}  // namespace

TEST(TextoHaciaWeb, EscapesWhatHtmlReservesAndLetsStyleTagsThrough) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Fish & Chips", "Fish &amp; Chips"},
        {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
        {"<strong>x</strong>", "<strong>x</strong>"},
        {"<STRONG>x</STRONG>", "<strong>x</strong>"},
        {"<em>a</EM> <U>b</u>", "<em>a</em> <u>b</u>"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<strong onclick=x>", "&lt;strong onclick=x&gt;"},
        {"&eacute;", "&amp;eacute;"},
        {"&lt;strong&gt;", "&amp;lt;strong&amp;gt;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"it's", "it's"},
        {"", ""},
    };
    for (const auto& c : cases) {
        for (const int mode : {0, 1, 2}) {
            for (int index = -1; index <= 36; ++index) {
                ASSERT_EQ(TextoHaciaWeb(c.text, mode, index), QString::fromUtf8(c.expected))
                    << c.text << " mode " << mode << " index " << index;
            }
        }
    }
}

TEST(TextoHaciaWeb, NumericModeWritesEveryCharacterOutsideAsciiAsADecimalReference) {
    EXPECT_EQ(TextoHaciaWeb(U("Año"), 1, kLatin1), "A&#241;o");
    EXPECT_EQ(TextoHaciaWeb(U("Ω"), 1, kUtf8), "&#937;");
    EXPECT_EQ(TextoHaciaWeb("line\nend\r\n", 1, kUtf8), "line\nend\r\n");
    // One reference for a character outside the BMP, not one per UTF-16 half.
    EXPECT_EQ(TextoHaciaWeb(U("😀 & é"), 1, kUtf8), "&#128512; &amp; &#233;");
}

TEST(TextoHaciaWeb, Utf8OutputNamesTheLatin1CharactersOnly) {
    EXPECT_EQ(TextoHaciaWeb(U("Año"), 0, kUtf8), "A&ntilde;o");
    EXPECT_EQ(TextoHaciaWeb(U("Ω"), 0, kUtf8), U("Ω"));
    EXPECT_EQ(TextoHaciaWeb(U("\u00A0¡©¿É×é÷ÿ"), 0, kUtf8),
              "&nbsp;&iexcl;&copy;&iquest;&Eacute;&times;&eacute;&divide;&yuml;");
    EXPECT_EQ(TextoHaciaWeb(U("日本 Ä"), 0, kUtf8), U("日本 &Auml;"));
    // Index 1, and every index outside the catalogue, is UTF-8 as well.
    for (const int index : {1, 36, -1, 1000}) {
        EXPECT_EQ(TextoHaciaWeb(U("Año"), 0, index), "A&ntilde;o") << index;
        EXPECT_TRUE(BuscarEncoding(index).IsUtf8()) << index;
    }
}

TEST(TextoHaciaWeb, OtherEncodingsKeepTheirCharactersWhateverTheirBytes) {
    // A byte search for the UTF-8 forms of U+00A0..U+00FF would rewrite all but "Año": their bytes
    // in their own encodings are C2/C3 pairs ("茅" is C3 A9 in GB 2312, "챕" in EUC-KR, "¬†" C2 A0 in
    // Mac OS Roman).
    const struct {
        int index;
        const char* text;
    } cases[] = {
        {kLatin1, "Año"}, {kLatin1, "Ã©"}, {3, "¬†"}, {4, "Ã© Â»"},  {10, "茅台酒"},
        {13, "챕터"},     {8, "矇"},       {7, "辿"}, {26, "бёдра"}, {33, "ĂŠ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextoHaciaWeb(U(c.text), 0, c.index), U(c.text)) << c.index << " " << c.text;
    }
}

TEST(TextoHaciaWeb, CharactersTheEncodingCannotHoldBecomeDecimalReferences) {
    // A page labelled ISO-8859-1 is windows-1252 to a browser, which holds the quotes and €.
    EXPECT_EQ(TextoHaciaWeb(U("Ω “x” €"), 0, kLatin1), U("&#937; “x” €"));
    EXPECT_EQ(TextoHaciaWeb(U("😀é"), 0, kLatin1), U("&#128512;é"));
    EXPECT_EQ(TextoHaciaWeb(U("日本語 é"), 0, 6), U("日本語 &#233;"));
    EXPECT_EQ(TextoHaciaWeb(U("Việt"), 0, 28), U("Vi&#7879;t"));
    EXPECT_EQ(TextoHaciaWeb(U("Привет ש"), 0, 16), U("&#1055;&#1088;&#1080;&#1074;&#1077;&#1090; &#1513;"));
    EXPECT_EQ(TextoHaciaWeb(U("שלום €"), 0, 17), U("שלום &#8364;"));
    // Half a surrogate pair is no character at all.
    EXPECT_EQ(TextoHaciaWeb(QString(QChar(0xD800)) + "x", 0, kUtf8), U("\uFFFDx"));
    EXPECT_EQ(TextoHaciaWeb(QString(QChar(0xD800)) + "x", 1, kUtf8), "&#65533;x");
}

TEST(TextoHaciaWeb, NeverRunsTheEventLoop) {
    // Posted events stay queued: the conversion must not let a second click or a closing window
    // run while a generator is half-way through a survey.
    struct Counter : QObject {
        int events = 0;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) {
                ++events;
                return true;
            }
            return QObject::event(e);
        }
    } counter;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    const QString text = U("Ωñ日本").repeated(500);
    TextoHaciaWeb(text, 1, kUtf8);
    TextoHaciaWeb(text, 0, kLatin1);
    EXPECT_EQ(counter.events, 0);
    QCoreApplication::sendPostedEvents(&counter, QEvent::User);
    EXPECT_EQ(counter.events, 1);
}

TEST(SQLiteColorToWeb, WritesTwoUppercaseHexDigitsPerComponent) {
    const struct {
        const char* stored;
        const char* web;
    } cases[] = {
        {"255,128,0", "#FF8000"},
        {"10,11,12", "#0A0B0C"},
        {"0,0,0", "#000000"},
        {"", "#000000"},
        {"255", "#FF0000"},
        {"1,2", "#010200"},
        {"a,b,c", "#000000"},
        {"1,2,3,4", "#010203"},
        {" 16, 32 ,48", "#102030"},
        {"300,-5,12.7", "#FF000C"},
        {"99999999999999999999,7x,", "#FF0700"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SQLiteColorToWeb(c.stored), c.web) << c.stored;
    }
}

TEST(EscapePhpSingleQuoted, EscapesBackslashesBeforeApostrophes) {
    EXPECT_EQ(EscapePhpSingleQuoted("It's"), "It\\'s");
    EXPECT_EQ(EscapePhpSingleQuoted("C:\\dir\\"), "C:\\\\dir\\\\");
    // A backslash the author typed before an apostrophe must not swallow the escape.
    EXPECT_EQ(EscapePhpSingleQuoted("\\'"), "\\\\\\'");
    EXPECT_EQ(EscapePhpSingleQuoted(U("plain ñ")), U("plain ñ"));
}

TEST(BuscarEncoding, EveryIndexNamesAnEncodingThePlatformCanUse) {
    for (int index = 0; index <= 35; ++index) {
        const TextEncoding encoding = BuscarEncoding(index);
        EXPECT_TRUE(encoding.IsValid()) << index << " " << encoding.Name().toStdString();
        EXPECT_EQ(encoding.Decode(encoding.Encode("Plain ASCII 123\n")), "Plain ASCII 123\n") << index;
    }
    EXPECT_EQ(BuscarEncoding(2).Name(), "ISO-8859-1");
    EXPECT_EQ(BuscarEncoding(24).Name(), "x-mac-cyrillic");
    EXPECT_EQ(BuscarEncoding(35).Name(), "windows-1250");
    // What no current browser reads goes out as UTF-8: EUC-TW, ISO-2022-CN, ISO-2022-KR and Mac OS
    // Arabic, Hebrew, Greek, Vietnamese, Thai, Turkish and Central European.
    for (const int index : {9, 11, 12, 15, 18, 21, 27, 29, 31, 34}) {
        EXPECT_TRUE(BuscarEncoding(index).IsUtf8()) << index;
    }
    // The pages go out in UTF-8 in numeric mode, whatever the output encoding.
    EXPECT_TRUE(PageEncoding(1, 5).IsUtf8());
    EXPECT_EQ(PageEncoding(0, 5).Name(), "Shift_JIS");
    EXPECT_FALSE(TextEncoding::Named("no-such-encoding").IsValid());
}

TEST(MacEncodingTables, ReadTheBytesAsThePublishedTablesSay) {
    const TextEncoding arabic = TextEncoding::FromTable(MacEncodingTables::kArabic);
    const TextEncoding hebrew = TextEncoding::FromTable(MacEncodingTables::kHebrew);
    const TextEncoding thai = TextEncoding::FromTable(MacEncodingTables::kThai);
    EXPECT_EQ(arabic.Decode("\x81\xB0\xC7\xFF"), U("\u00A0\u0660\u0627\u06D2"));
    EXPECT_EQ(hebrew.Decode("\xA6\xE0\xFA\xFF"), U("\u20AA\u05D0\u05EA|"));
    EXPECT_EQ(hebrew.Decode("\x81"), U("\u05F2\u05B7"));
    EXPECT_EQ(thai.Decode("\xA1\xEE\x90"), U("\u0E01\u2122\uFFFD"));

    EXPECT_EQ(hebrew.Encode(U("\u05F2\u05B7 \u05F2")), "\x81 ?");
    EXPECT_EQ(arabic.Encode(U("a €😀")), "a ??");
    // An ASCII character keeps its ASCII byte, never a right-to-left duplicate from the upper half.
    EXPECT_EQ(arabic.Encode(" !()"), " !()");
}

TEST(MacEncodingTables, EveryDefinedByteComesBackAsItself) {
    for (const SingleByteTable* table :
         {&MacEncodingTables::kArabic, &MacEncodingTables::kHebrew, &MacEncodingTables::kThai}) {
        const TextEncoding encoding = TextEncoding::FromTable(*table);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QByteArray one(1, static_cast<char>(byte));
            const QString text = encoding.Decode(one);
            if (text == QChar(QChar::ReplacementCharacter) || text.at(0).unicode() < 0x80) {
                continue;  // undefined, or a duplicate of an ASCII character
            }
            EXPECT_EQ(encoding.Encode(text), one) << table->name << " byte " << byte;
        }
    }
}

// A page's encoding reads and writes its bytes as browsers do under its label, which it keeps.
TEST(BrowserEncodings, EachLabelReadsAndWritesTheBytesAsBrowsersDo) {
    const struct {
        int index;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {kLatin1, "\x80\x93\x94\x85\x99\x8C", "€“”…™Œ"},  // windows-1252
        {30, "\x80\xD0\xFD", "€Ğı"},                      // ISO-8859-9 as windows-1254
        {19, "\xCA\xE0", "\u05BA\u05D0"},                 // windows-1255's holam haser for vav
        {24, "\xFF\xDF", "€я"},                           // x-mac-cyrillic's euro sign
        {10, "\x80\xC4\xE3", "€你"},                      // GB2312 as GBK
        {13, "\x81\x41", "갂"},                           // EUC-KR as Windows' Korean
        {5, "\x81\x60\x87\x40", "～①"},                   // Shift_JIS as Windows-31J
    };
    for (const auto& c : cases) {
        const TextEncoding encoding = BuscarEncoding(c.index);
        SCOPED_TRACE(encoding.Name().toStdString());
        EXPECT_EQ(encoding.Decode(c.bytes), U(c.text));
        EXPECT_EQ(encoding.DecodeStrictly(c.bytes), U(c.text));
        EXPECT_EQ(encoding.Encode(U(c.text)).toHex(' '), c.bytes.toHex(' '));
    }
    EXPECT_EQ(BuscarEncoding(kLatin1).Name(), "ISO-8859-1");
    EXPECT_EQ(BuscarEncoding(30).Name(), "ISO-8859-9");
    EXPECT_EQ(BuscarEncoding(10).Name(), "GB2312");
    // A byte the browsers' table leaves undefined is no text.
    EXPECT_EQ(BuscarEncoding(19).DecodeStrictly("\xD9"), std::nullopt);
    // What a browser writes as bytes, and what it sends as a reference instead.
    EXPECT_TRUE(BuscarEncoding(5).Holds(0xFF5E));
    EXPECT_FALSE(BuscarEncoding(5).Holds(0x301C));
    EXPECT_TRUE(BuscarEncoding(kLatin1).Holds(0x20AC));
    EXPECT_FALSE(BuscarEncoding(kLatin1).Holds(0x0416));
    EXPECT_TRUE(BuscarEncoding(kUtf8).Holds(0x1F600));
}

// A reference a browser wrote for a character the page's encoding lacks reads as the character; a
// reference to one the encoding holds, or one that is no browser's, stays as typed.
TEST(ReadBrowserReferences, OnlyReferencesToCharactersTheEncodingLacksAreRead) {
    const struct {
        const char* text;
        int index;
        const char* read;
    } cases[] = {
        {"名古屋&#12316;栄", 5, "名古屋〜栄"},
        {"&#1046; &#233; &#128512;", kLatin1, "Ж &#233; 😀"},
        {"&#12316;", kUtf8, "&#12316;"},
        {"&#26085;&#26412;", 25, "日本"},
        {"&#26085;&#26412;", 5, "&#26085;&#26412;"},
        {"&#x301C; &#0; &#55296; &#1114112; &#12316 &amp;#12316; &#;", 5,
         "&#x301C; &#0; &#55296; &#1114112; &#12316 &amp;#12316; &#;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadBrowserReferences(U(c.text), BuscarEncoding(c.index)), U(c.read)) << c.text;
    }
}
