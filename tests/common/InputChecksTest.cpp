#include <gtest/gtest.h>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "common/platform/SystemBeep.h"
#include "common/text/InputChecks.h"
#include "support/TestSupport.h"

using namespace ModFuncionesGenerales;

namespace {

class CountingBeep final : public BeepService {
  public:
    void Beep() override { ++count; }
    int count = 0;
};

// Installs a counting beep for one test and puts the silent one back afterwards.
class BeepScope {
  public:
    // The same object is shared with Platform and kept here, so the count can still be read after
    // the checks have beeped through the installed service.
    BeepScope() : beep_(std::make_shared<CountingBeep>()) { Platform::SetBeeper(beep_); }
    ~BeepScope() { Platform::SetBeeper(nullptr); }
    int count() const { return beep_->count; }

  private:
    std::shared_ptr<CountingBeep> beep_;
};

// Builds the one-character text that the key checks take. Going through QChar lets a case name
// control codes such as 8 and characters beyond Latin-1 such as 0x0660.
QString Key(int code) {
    return QString(QChar(code));
}

// Only row 2, column 1 holds the text under test. A check that swapped row and column would read
// the 13 characters of the other answer instead of the digits.
class FakeList final : public EditableCellList {
  public:
    QString CellText(int row, int column) const override {
        return row == 2 && column == 1 ? text : QStringLiteral("not this cell");
    }
    bool CellEditorHasSelection() const override { return selection; }
    QString text;
    bool selection = false;
};

}  // namespace

// True means the key is refused, and each refusal must beep exactly once. The codes 28 and 29 pass
// while their neighbours 27, 30 and 31 do not, and 0x0660, a digit of another script, is refused
// like a letter.
TEST(DigitFilter, DigitsAndEditingKeysPassEverythingElseBeeps) {
    const struct {
        int code;
        bool refused;
    } cases[] = {
        {'0', false}, {'5', false}, {'9', false}, {8, false},  {9, false},  {28, false},
        {29, false},  {127, false}, {'-', true},  {'.', true}, {' ', true}, {13, true},
        {3, true},    {27, true},   {30, true},   {31, true},  {'a', true}, {0x0660, true},
    };
    for (const auto& c : cases) {
        // A new scope for each row starts the count at zero; one shared by the loop would add up
        // the beeps of earlier rows.
        BeepScope beep;
        EXPECT_EQ(ValidarSoloNumeros(Key(c.code)), c.refused) << c.code;
        EXPECT_EQ(beep.count(), c.refused ? 1 : 0) << c.code;
    }
    BeepScope beep;
    // An empty key text counts as a refused key and beeps too.
    EXPECT_TRUE(ValidarSoloNumeros(QString()));
    EXPECT_EQ(beep.count(), 1);
}

// The limit applies when the cell holds exactly four characters: "1234" refuses a 5, but "12345"
// lets a 6 through. A selection lifts it, since typing replaces what is selected. Characters that
// are no digits are still refused with a beep, whatever the length.
TEST(FourDigitCell, AFifthDigitIsRefusedSilentlyUnlessSomethingIsSelected) {
    const struct {
        const char* cell;
        bool selection;
        int key;
        bool refused;
        int beeps;
    } cases[] = {
        {"1234", false, '5', true, 0},   {"1234", true, '5', false, 0}, {"1234", false, 8, false, 0},
        {"1234", false, 127, false, 0},  {"1234", false, 28, false, 0}, {"123", false, '5', false, 0},
        {"12345", false, '6', false, 0}, {"1234", false, '-', true, 1}, {"", false, 'x', true, 1},
    };
    for (const auto& c : cases) {
        BeepScope beep;
        FakeList list;
        list.text = QString::fromLatin1(c.cell);
        list.selection = c.selection;
        EXPECT_EQ(ValidarSoloCuatroNumerosLista(list, 2, 1, Key(c.key)), c.refused) << c.cell << " " << c.key;
        EXPECT_EQ(beep.count(), c.beeps) << c.cell << " " << c.key;
    }
}

// Here true means accepted, the reverse of the key checks. The pattern may match inside the text,
// so the address in angle brackets passes, yet a blank or control character anywhere refuses the
// whole.
TEST(EmailCheck, PatternIsSearchedAndControlCharactersRefuse) {
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"ana.perez@example.com", true},
        {" ana.perez@example.com", false},
        {"ana perez@example.com", false},
        {"ana@example.c", false},
        {"Ana Perez <ana@example.com>", false},  // the blank refuses it
        {"<ana@example.com>", true},
        {"ana@example.museum", true},  // the pattern takes the first five letters
        {"first-last_1@mail.example.org", true},
        {"", false},
        {"@example.com", false},
        {"ana@example", false},
        // A line end or other control character would reach the mail headers.
        {"ana@example.com\r\nBcc: all@example.com", false},
        {"ana@example.com\n", false},
        {"ana@example.com\t", false},
        {"ana\x01@example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidarTextoEmail(QString::fromLatin1(c.text)), c.passes) << c.text;
    }
}

// The lengths 32 and 33 fix the upper limit. The case ending in a line feed matters because a
// regular expression's $ can also match just before a final line feed.
TEST(PlainIdentifier, ALetterThenLettersDigitsOrUnderscoreUpTo32) {
    const struct {
        QString text;
        bool passes;
    } cases[] = {
        {"t1", true},
        {"Survey_2024", true},
        {"a", true},
        {QString(32, QLatin1Char('a')), true},
        {QString(33, QLatin1Char('a')), false},
        {"", false},
        {"1t", false},
        {"_t", false},
        {"t-1", false},
        {"t 1", false},
        {"t1;DROP TABLE x", false},
        {"t1'", false},
        {"t1`", false},
        {"t1\"", false},
        {"t1$x", false},
        {"t1\n", false},
        {QStringLiteral("caf\u00e9"), false},  // letters beyond ASCII need quoting on a server
        {QStringLiteral("t\u0661"), false},    // so do digits of other scripts
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlainIdentifier(c.text), c.passes) << c.text.toStdString();
    }
}

// Every name accepted as a script here is also accepted as a component, but not the other way
// round: the script check also wants a lower-case .php ending and refuses blanks, ?, #, %, quotes
// and angle brackets. Length counts the extension: 251 + 4 = 255 passes, 252 + 4 = 256 does not.
// The null character is added as a QChar because a plain literal would end there.
TEST(FileNameChecks, OneNameComponentAndTheScriptFileName) {
    const struct {
        QString name;
        bool component;
        bool script;
    } cases[] = {
        {"survey.php", true, true},
        {"Don't.php", true, true},
        {QStringLiteral("encuesta_ni\u00f1os-2.php"), true, true},
        {QStringLiteral("\u8abf\u67fb.php"), true, true},
        {"header.jpg", true, false},
        {QString::fromUtf8("logo ni\xc3\xb1o 2.png"), true, false},
        {"survey", true, false},
        {"survey.PHP", true, false},
        {"survey.php.txt", true, false},
        {".php", false, false},
        {"", false, false},
        {"   ", true, false},
        {"my survey.php", true, false},
        {"a?b.php", true, false},
        {"a#b.php", true, false},
        {"a%41.php", true, false},
        {"a\"b.php", true, false},
        {"<b>.php", true, false},
        {"../survey.php", false, false},
        {"a..b.php", true, true},
        {"..", false, false},
        {".", false, false},
        {".htaccess", false, false},
        {"..\\..\\evil.css", false, false},
        {"c:\\x.jpg", false, false},
        {".hidden.php", false, false},
        {"dir/survey.php", false, false},
        {"dir\\survey.php", false, false},
        {"/etc/passwd", false, false},
        {"a\nb.php", false, false},
        {"a\tb.php", false, false},
        {QString("a") + QChar(0) + ".php", false, false},
        {QString(251, QLatin1Char('a')) + ".php", true, true},
        {QString(252, QLatin1Char('a')) + ".php", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSingleFileNameComponent(c.name), c.component) << c.name.toStdString();
        EXPECT_EQ(IsScriptFileName(c.name), c.script) << c.name.toStdString();
    }
}

TEST(TextCleaning, LineEndsFileNameStemsAndAmpersands) {
    // Only line ends are stripped, and only at the two ends of the text; inner ones, blanks and
    // tabs stay.
    EXPECT_EQ(SuperTrim("\r\n\nab\ncd\r\n\r"), "ab\ncd");
    EXPECT_EQ(SuperTrim("\n\r\n"), "");
    EXPECT_EQ(SuperTrim(" ab\t\n"), " ab\t");
    EXPECT_EQ(SuperTrim(""), "");

    EXPECT_EQ(ConvertirNombreArchivo("a/b:c?d.e"), "abcde");
    EXPECT_EQ(ConvertirNombreArchivo(QString::fromUtf8("Encuesta Niños.OVS")),
              QString::fromUtf8("Encuesta Niños"));
    EXPECT_EQ(ConvertirNombreArchivo("x\\y*z\"<>|w"), "xyzw");
    // The extension is removed wherever it stands and before the remaining dots: "report.ovs.txt"
    // becomes "report.txt", then "reporttxt". With the dots taken first, "ovs" would stay in the
    // name.
    EXPECT_EQ(ConvertirNombreArchivo("report.ovs.txt"), "reporttxt");
    EXPECT_EQ(ConvertirNombreArchivo("../..hidden"), "hidden");
    // The separators go first, so they cannot hide the extension.
    EXPECT_EQ(ConvertirNombreArchivo("a.o|vs"), "a");

    EXPECT_EQ(ColocarAmpersand("Q&A"), "Q&&A");
    EXPECT_EQ(QuitarAmpersand("Q&&A"), "Q&A");
    // Pairs collapse from the left: the first two become one and the third, having no partner,
    // stays, which leaves two.
    EXPECT_EQ(QuitarAmpersand("&&&"), "&&");
    // Doubling and then halving must give back the same text, also for odd runs: "a&&&b" grows to
    // six ampersands and returns to three.
    for (const char* text : {"", "plain", "&", "&&", "a&&&b", "&&&&", "R&D & more&"}) {
        EXPECT_EQ(QuitarAmpersand(ColocarAmpersand(text)), QString::fromLatin1(text)) << text;
    }
}

TEST(DroppedLines, FilesGiveTheirLinesAndTextReplacesThem) {
    TempFolder folder;
    // The file object goes out of scope on return, which closes it and flushes the bytes before
    // the drop reads them.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(folder.file(name));
    };
    const QUrl empty = write("empty.txt", {});
    // Mixes all three line ends. Each ends one line, the blank line is kept, and the final line
    // feed adds no sixth.
    const QUrl lines = write("lines.txt", "one\r\ntwo\rthree\n\nfive\n");
    const QUrl accents = write("accents.txt", QString::fromUtf8("ñandú").toUtf8());

    // A null text pointer leaves the text out of the drop altogether, which is not the same as
    // dropping an empty text.
    auto drop = [](const QList<QUrl>& urls, const QString* text) {
        QMimeData data;
        if (!urls.isEmpty()) {
            data.setUrls(urls);
        }
        if (text != nullptr) {
            data.setText(*text);
        }
        return DropEnLista(&data);
    };
    const QString threeLines = QStringLiteral("a\nb\r\nc");
    // Dropped text splits at line feeds alone, so the carriage return stays on "b", unlike in the
    // lines read from files.
    EXPECT_EQ(drop({}, &threeLines), QStringList({"a", "b\r", "c"}));
    EXPECT_EQ(drop({empty}, nullptr), QStringList({""}));
    EXPECT_EQ(drop({lines}, nullptr), QStringList({"one", "two", "three", "", "five"}));
    EXPECT_EQ(drop({lines, accents}, nullptr),
              QStringList({"one", "two", "three", "", "five", QString::fromUtf8("ñandú")}));
    // Text that does not merely name the files wins over their contents.
    EXPECT_EQ(drop({lines}, &threeLines), QStringList({"a", "b\r", "c"}));
    // A folder, a missing file and a web address are no files to read.
    const QList<QUrl> unreadable = {QUrl::fromLocalFile(folder.path()),
                                    QUrl::fromLocalFile(folder.file("gone.txt")),
                                    QUrl(QStringLiteral("https://example.com/list.txt"))};
    EXPECT_EQ(drop(unreadable, nullptr), QStringList());
    // The names that a file manager adds beside the files are not dropped text.
    const QString names = lines.toLocalFile() + QLatin1Char('\n') + empty.toString();
    EXPECT_EQ(drop({lines, empty}, &names), QStringList({"one", "two", "three", "", "five", ""}));
    const QString link = QStringLiteral("https://example.com/list.txt");
    // A web address has no local file to read, so its text is kept even though it equals the URL.
    EXPECT_EQ(drop({QUrl(link)}, &link), QStringList({link}));
    EXPECT_EQ(DropEnLista(nullptr), QStringList());
}
