// The output encodings against outside converters (glibc's iconv, Perl's Encode for the Mac OS
// encodings glibc lacks) and the web escapes against PHP, which serves the generated pages.
#include <gtest/gtest.h>
#include <QFile>

#include "common/TextEncoding.h"
#include "common/WebText.h"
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

enum class Tool { Iconv, Perl };

}  // namespace

TEST(OutputEncodings, EveryIndexWritesTheBytesAnOutsideConverterWrites) {
    // A text each encoding can hold, ending outside ASCII so that stateful encodings must switch
    // back at the end. Perl writes ASCII characters in Mac OS Arabic and Hebrew as their
    // right-to-left duplicates from the upper half, which would break the markup of a page, so
    // those samples hold no ASCII (that ASCII stays ASCII is a test of its own).
    const struct {
        int index;
        Tool tool;
        const char* toolName;
        const char* sample;
    } cases[] = {
        {0, Tool::Iconv, "UTF-8", "Año Ω 日本 😀"},
        {1, Tool::Iconv, "UTF-8", "Año Ω 日本 😀"},
        {2, Tool::Iconv, "ISO-8859-1", "Año, café, ¿qué? × ©ÿ"},
        {3, Tool::Iconv, "MACINTOSH", "Café crème, naïve – “quotes” ‘x’ ™ † •"},
        {4, Tool::Iconv, "WINDOWS-1252", "Café — “quotes” € œ Ÿ ‰"},
        {5, Tool::Iconv, "SHIFT_JIS", "日本語のテキスト、カタカナｶﾀｶﾅ"},
        {6, Tool::Iconv, "ISO-2022-JP", "日本語のテキスト、カタカナ"},
        {7, Tool::Iconv, "EUC-JP", "日本語のテキスト、カタカナｶﾀｶﾅ"},
        {8, Tool::Iconv, "BIG5", "繁體中文測試，資料"},
        {9, Tool::Iconv, "EUC-TW", "繁體中文測試，資料"},
        {10, Tool::Iconv, "GB2312", "简体中文测试，数据"},
        {11, Tool::Iconv, "ISO-2022-CN", "简体中文测试 繁體"},
        {12, Tool::Iconv, "ISO-2022-KR", "한국어 텍스트 입니다"},
        {13, Tool::Iconv, "EUC-KR", "한국어 텍스트 입니다"},
        {14, Tool::Iconv, "ISO-8859-6", "مرحبا بالعالم؟ ،"},
        {15, Tool::Perl, "MacArabic", "مرحبا؟١٢٣é"},
        {16, Tool::Iconv, "WINDOWS-1256", "مرحبا بالعالم؟ é پ"},
        {17, Tool::Iconv, "ISO-8859-8", "שלום עולם"},
        {18, Tool::Perl, "MacHebrew", "שלום₪עולם"},
        {19, Tool::Iconv, "WINDOWS-1255", "שלום עולם ₪"},
        {20, Tool::Iconv, "ISO-8859-7", "Καλημέρα κόσμε ΑΩ"},
        {21, Tool::Perl, "MacGreek", "Καλημέρα κόσμε ΑΩ"},
        {22, Tool::Iconv, "WINDOWS-1253", "Καλημέρα κόσμε ΑΩ"},
        {23, Tool::Iconv, "ISO-8859-5", "Привет, мир! Ёё №"},
        {24, Tool::Iconv, "MAC-CYRILLIC", "Привет, мир! Ёё №"},
        {25, Tool::Iconv, "WINDOWS-1251", "Привет, мир! Ёё №"},
        {26, Tool::Iconv, "KOI8-R", "Привет, мир! Ёё"},
        {27, Tool::Iconv, "UTF-8", "Tiếng Việt có dấu"},
        {28, Tool::Iconv, "WINDOWS-1258", "Tiê\u0301ng Viê\u0323t Đương ₫"},
        {29, Tool::Perl, "MacThai", "ภาษาไทย สวัสดี"},
        {30, Tool::Iconv, "ISO-8859-9", "Türkçe ğüşıöç İĞŞ"},
        {31, Tool::Perl, "MacTurkish", "Türkçe ğüşıöç İĞŞ"},
        {32, Tool::Iconv, "WINDOWS-1254", "Türkçe ğüşıöç İĞŞ"},
        {33, Tool::Iconv, "ISO-8859-2", "Zażółć gęślą jaźń Čeština"},
        {34, Tool::Iconv, "MAC-CENTRALEUROPE", "Zażółć gęślą jaźń Čeština"},
        {35, Tool::Iconv, "WINDOWS-1250", "Zażółć gęślą jaźń Čeština"},
    };
    ASSERT_EQ(std::size(cases), 36u);
    for (const auto& c : cases) {
        const QString sample = U(c.sample);
        const TextEncoding encoding = BuscarEncoding(c.index);
        const QByteArray expected =
            c.tool == Tool::Iconv ? Iconv(c.toolName, sample) : PerlEncode(c.toolName, sample);
        ASSERT_FALSE(expected.isEmpty()) << c.index;
        const QByteArray bytes = encoding.Encode(sample);
        EXPECT_EQ(bytes.toHex(' '), expected.toHex(' ')) << "index " << c.index << " " << c.toolName;
        EXPECT_EQ(encoding.Decode(expected), sample) << "index " << c.index;
        if (!encoding.IsUtf8()) {
            EXPECT_EQ(ConvertirBinarioIso(sample, encoding), sample) << "index " << c.index;
        }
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
