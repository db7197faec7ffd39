// The output encodings against an outside converter (glibc's iconv), the tables of the Mac OS
// encodings glibc lacks against Perl's Encode, and the web escapes against PHP, which serves the
// generated pages.
#include <gtest/gtest.h>
#include <QFile>

#include "common/text/MacEncodingTables.h"
#include "common/text/TextEncoding.h"
#include "common/text/WebText.h"
#include "support/TestSupport.h"

using namespace gRutinasGlobales;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Runs a program with the input on its standard input; a failure to run is a test failure.
QByteArray RunTool(const QString& program, const QStringList& arguments, const QByteArray& input) {
    const ProgramRun run = RunProgram(program, arguments, input);
    if (run.exitCode != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << run.err.toStdString();
    }
    return run.outBytes;
}

QByteArray Iconv(const char* encoding, const QString& text) {
    return RunTool("iconv", {"-f", "UTF-8", "-t", encoding}, text.toUtf8());
}

QByteArray PerlEncode(const char* encoding, const QString& text) {
    return RunTool("perl",
                   {"-MEncode", "-e",
                    "binmode STDIN; binmode STDOUT; local $/; "
                    "print Encode::encode($ARGV[0], Encode::decode('UTF-8', <STDIN>), Encode::FB_CROAK)",
                    encoding},
                   text.toUtf8());
}

}  // namespace

TEST(OutputEncodings, EveryIndexWritesTheBytesAnOutsideConverterWrites) {
    // A text each encoding can hold, ending outside ASCII so that stateful encodings must switch
    // back at the end. The encodings no browser reads go out as UTF-8.
    const struct {
        int index;
        const char* iconvName;
        const char* sample;
    } cases[] = {
        {0, "UTF-8", "Año Ω 日本 😀"},
        {1, "UTF-8", "Año Ω 日本 😀"},
        {2, "ISO-8859-1", "Año, café, ¿qué? × ©ÿ"},
        {3, "MACINTOSH", "Café crème, naïve – “quotes” ‘x’ ™ † •"},
        {4, "WINDOWS-1252", "Café — “quotes” € œ Ÿ ‰"},
        {5, "SHIFT_JIS", "日本語のテキスト、カタカナｶﾀｶﾅ"},
        {6, "ISO-2022-JP", "日本語のテキスト、カタカナ"},
        {7, "EUC-JP", "日本語のテキスト、カタカナｶﾀｶﾅ"},
        {8, "BIG5", "繁體中文測試，資料"},
        {9, "UTF-8", "繁體中文測試，資料"},
        {10, "GB2312", "简体中文测试，数据"},
        {11, "UTF-8", "简体中文测试 繁體"},
        {12, "UTF-8", "한국어 텍스트 입니다"},
        {13, "EUC-KR", "한국어 텍스트 입니다"},
        {14, "ISO-8859-6", "مرحبا بالعالم؟ ،"},
        {15, "UTF-8", "مرحبا؟١٢٣é"},
        {16, "WINDOWS-1256", "مرحبا بالعالم؟ é پ"},
        {17, "ISO-8859-8", "שלום עולם"},
        {18, "UTF-8", "שלום₪עולם"},
        {19, "WINDOWS-1255", "שלום עולם ₪"},
        {20, "ISO-8859-7", "Καλημέρα κόσμε ΑΩ"},
        {21, "UTF-8", "Καλημέρα κόσμε ΑΩ"},
        {22, "WINDOWS-1253", "Καλημέρα κόσμε ΑΩ"},
        {23, "ISO-8859-5", "Привет, мир! Ёё №"},
        {24, "MAC-CYRILLIC", "Привет, мир! Ёё №"},
        {25, "WINDOWS-1251", "Привет, мир! Ёё №"},
        {26, "KOI8-R", "Привет, мир! Ёё"},
        {27, "UTF-8", "Tiếng Việt có dấu"},
        {28, "WINDOWS-1258", "Tiê\u0301ng Viê\u0323t Đương ₫"},
        {29, "UTF-8", "ภาษาไทย สวัสดี"},
        {30, "ISO-8859-9", "Türkçe ğüşıöç İĞŞ"},
        {31, "UTF-8", "Türkçe ğüşıöç İĞŞ"},
        {32, "WINDOWS-1254", "Türkçe ğüşıöç İĞŞ"},
        {33, "ISO-8859-2", "Zażółć gęślą jaźń Čeština"},
        {34, "UTF-8", "Zażółć gęślą jaźń Čeština"},
        {35, "WINDOWS-1250", "Zażółć gęślą jaźń Čeština"},
    };
    ASSERT_EQ(std::size(cases), 36u);
    for (const auto& c : cases) {
        const QString sample = U(c.sample);
        const TextEncoding encoding = BuscarEncoding(c.index);
        const QByteArray expected = Iconv(c.iconvName, sample);
        ASSERT_FALSE(expected.isEmpty()) << c.index;
        const QByteArray bytes = encoding.Encode(sample);
        EXPECT_EQ(bytes.toHex(' '), expected.toHex(' ')) << "index " << c.index << " " << c.iconvName;
        EXPECT_EQ(encoding.Decode(expected), sample) << "index " << c.index;
        if (!encoding.IsUtf8()) {
            EXPECT_EQ(ConvertirBinarioIso(sample, encoding), sample) << "index " << c.index;
        }
    }
}

TEST(MacEncodingTables, WriteTheBytesPerlWrites) {
    // Perl writes ASCII characters in Mac OS Arabic and Hebrew as their right-to-left duplicates
    // from the upper half, which would break the markup of a page, so those samples hold no ASCII
    // (that ASCII stays ASCII is a test of its own).
    const struct {
        const SingleByteTable* table;
        const char* perlName;
        const char* sample;
    } cases[] = {
        {&MacEncodingTables::kArabic, "MacArabic", "مرحبا؟١٢٣é"},
        {&MacEncodingTables::kHebrew, "MacHebrew", "שלום₪עולם"},
        {&MacEncodingTables::kThai, "MacThai", "ภาษาไทย สวัสดี"},
    };
    for (const auto& c : cases) {
        const QString sample = U(c.sample);
        const TextEncoding encoding = TextEncoding::FromTable(*c.table);
        const QByteArray expected = PerlEncode(c.perlName, sample);
        ASSERT_FALSE(expected.isEmpty()) << c.perlName;
        EXPECT_EQ(encoding.Encode(sample).toHex(' '), expected.toHex(' ')) << c.perlName;
        EXPECT_EQ(encoding.Decode(expected), sample) << c.perlName;
    }
}

TEST(WebEscapes, PhpReadsTheEntitiesAndLiteralsBackAsTheAuthorsText) {
    QString latin1;
    for (char16_t code = 0xA0; code <= 0xFF; ++code) {
        latin1.append(QChar(code));
    }
    const QString original = latin1 + U(" & \"q\" <u>u</u> Ω");
    const QString html = TextoHaciaWeb(original, 0, 0);
    ASSERT_FALSE(html.contains(QChar(0xE9)));
    const QByteArray decoded = RunTool(
        "php",
        {"-r", "echo html_entity_decode(stream_get_contents(STDIN), ENT_QUOTES | ENT_HTML401, 'UTF-8');"},
        html.toUtf8());
    EXPECT_EQ(QString::fromUtf8(decoded), original);

    TempFolder folder;
    for (const char* text : {"It's", "C:\\dir\\", "\\'", "\\\\'x'\\", "Año ' \\n"}) {
        const QString script = folder.file("literal.php");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?php echo '" + EscapePhpSingleQuoted(U(text)).toUtf8() + "';");
        file.close();
        EXPECT_EQ(QString::fromUtf8(RunTool("php", {"-n", script}, {})), U(text)) << text;
    }
}
