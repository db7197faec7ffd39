/*
 * Feeds literal reply lines to the readers of the script's status line and checks the number
 * returned, the version recorded and the text shown for a code. A line has four fields separated
 * by semicolons: OVA or OVI with the version, then S, L and R. The version is kept in one shared
 * value behind SetVersionArchivoPHP and VersionArchivoPHP, so the tables run through ExpectLines
 * set it before each line and empty it at the end. Downloads and invitations have separate
 * readers, which differ in strictness and in the number that means "no valid reply": -5 for the
 * first, -3 for the second.
 */
#include <gtest/gtest.h>

#include "common/net/ScriptStatusLines.h"
#include "support/TestSupport.h"

using namespace ModFuncionesOV;

namespace {

// One reply line with what must come of it. The version is checked on refused lines too, because a
// reader can take it from the first field and still refuse the rest.
struct LineCase {
    const char* line;
    int result;
    const char* version;  // VersionArchivoPHP afterwards, starting from "unchanged"
};

// Both readers share this loop through a plain function pointer. For VerificarStatusArchivo the
// pointer's type picks the overload without an out-parameter, the one that leaves the version in
// the shared value.
void ExpectLines(int (*reader)(const QString&), const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        // Set again before each line, so that a version left by the line before cannot pass for
        // one this line stored.
        SetVersionArchivoPHP(QStringLiteral("unchanged"));
        EXPECT_EQ(reader(QString::fromLatin1(c.line)), c.result) << c.line;
        EXPECT_EQ(VersionArchivoPHP(), QString::fromLatin1(c.version)) << c.line;
    }
    // Tests that run later in the same process must not start with the last line's version.
    SetVersionArchivoPHP(QString());
}

}  // namespace

// With S=0 the result is the count in L, so "S=0;L=12" gives 12, "L=12.9" also gives 12, and 0 is
// a success with nothing to fetch. A status from -1 to -4 is returned as it is, even when L and R
// are empty or no numbers. The number of fields and the nine digits of the version are checked
// first: eight or ten digits, or a trailing semicolon, leave the stored version alone.
TEST(StatusLines, DownloadLinesAcceptedAndRefused) {
    ExpectLines(VerificarStatusArchivo,
                {
                    {"OVA=001001002;S=0;L=12;R=5", 12, "001001002"},
                    {"OVA=001001002;S=0;L=0;R=5", 0, "001001002"},
                    {"ova=002001000;s=0;l=3;r=0", 3, "002001000"},
                    {"OVA=001001002;S=-1;L=x;R=", -1, "001001002"},
                    {"OVA=001001002;S=-2;L=12;R=5", -2, "001001002"},
                    {"OVA=001001002;S=-3;L=;R=", -3, "001001002"},
                    {"OVA=001001002;S=-4;L=1;R=1", -4, "001001002"},
                    {"OVA=001001002;S=0;L=12.9;R=5", 12, "001001002"},
                    // Refused: status, count or R out of form; the version stays when field 1 passed.
                    {"OVA=001001002;S=3;L=12;R=5", -5, "001001002"},
                    {"OVA=001001002;S=0;L=-1;R=5", -5, "001001002"},
                    {"OVA=001001002;S=0;L=12;R=", -5, "001001002"},
                    {"OVA=001001002;S=0;L=12;R=x", -5, "001001002"},
                    {"OVA=001001002;S=0;L=12;X=5", -5, "001001002"},
                    {"OVA=001001002;S=0;L=99999999999;R=5", -5, "001001002"},
                    {"OVA=001001002;S=;L=12;R=5", -5, "001001002"},
                    {"OVA=001001002;S=0 ;L=12;R=5", -5, "001001002"},
                    {"OVA=001001002;L=0;S=12;R=5", -5, "001001002"},
                    {"OVA=001001002;S=0;L=12;R=5\n", -5, "001001002"},
                    // Refused before the version is taken.
                    {"OVA=01001002;S=0;L=12;R=5", -5, "unchanged"},
                    {"OVA=0001001002;S=0;L=12;R=5", -5, "unchanged"},
                    {"OVA=00100100x;S=0;L=12;R=5", -5, "unchanged"},
                    {"OVI=001001002;S=0;L=12;R=5", -5, "unchanged"},
                    {"OVA=001001002;S=0;L=12;R=5;", -5, "unchanged"},
                    {"OVA=001001002;S=0;L=12;R=5;X=1", -5, "unchanged"},
                    {"OVA=001001002;S=0;L=12", -5, "unchanged"},
                    {"", -5, "unchanged"},
                    {"<html>Not Found</html>", -5, "unchanged"},
                });
}

// A success is always 1 here, not the count: L=4 and L=-4 give the same. Blanks around the numbers
// and a line end are accepted, which the download reader refuses. With S=-1 the other fields may
// be empty, but with S=0 they must hold numbers, and a positive status such as 7 counts as no
// valid reply.
TEST(StatusLines, InvitationRepliesAcceptedAndRefused) {
    ExpectLines(VerificarStatusArchivoInvitation, {
                                                      {"OVI=001001002;S=0;L=4;R=0", 1, "001001002"},
                                                      {"OVI=001001002;S=0;L=4;R=0\n", 1, "001001002"},
                                                      {"OVI=001001002;S= 0 ;L=\t4;R=0\r\n", 1, "001001002"},
                                                      {"OVI=001001002;S=0;L=-4;R=0", 1, "001001002"},
                                                      {"OVI=001001002;S=-1;L=;R=", -1, "001001002"},
                                                      {"OVI=001001002;S=-2;L=0;R=0", -2, "001001002"},
                                                      {"OVI=001001002;S=-4;L=0;R=0", -4, "001001002"},
                                                      {"OVI=001001002;S=7;L=0;R=0", -3, "001001002"},
                                                      {"OVI=001001002;S=0;L=x;R=0", -3, "001001002"},
                                                      {"OVI=001001002;S=0;L=1;R=", -3, "001001002"},
                                                      {"OVA=001001002;S=0;L=4;R=0", -3, "unchanged"},
                                                      {"OVI=001001002;S=0;L=4;R=0;", -3, "unchanged"},
                                                      {"OVI=1001002;S=0;L=4;R=0", -3, "unchanged"},
                                                      {"", -3, "unchanged"},
                                                  });
}

// Every command of a run: any status of a well-formed line is read; anything else is no reply of
// the script.
TEST(StatusLines, InvitationStatusOfAnyCommand) {
    // This reader hands on any whole number as status, so -15 and 3 pass. It wants numbers in L
    // and R whatever the status: "S=-12;L=;R=0" is refused, though
    // VerificarStatusArchivoInvitation takes empty fields beside S=-1.
    const struct {
        const char* line;
        bool wellFormed;
        int status;
    } cases[] = {
        {"OVI=001001002;S=0;L=0;R=0", true, 0},
        {"OVI=001001002;S=-9;L=0;R=0", true, -9},
        {"OVI=001001002;S= -15 ;L=0;R=0", true, -15},
        {"OVI=001001002;S=3;L=2;R=1", true, 3},
        {"OVI=001001002;S=-1.5;L=0;R=0", false, 0},
        {"OVI=001001002;S=99999999999;L=0;R=0", false, 0},
        {"OVI=001001002;S=-12;L=;R=0", false, 0},
        {"OVI=001001002;S=0;L=0", false, 0},
        {"OVA=001001002;S=0;L=0;R=0", false, 0},
        {"<html><title>404 Not Found</title></html>", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 12345, so finding it afterwards shows that a refused line left the
        // caller's variable untouched.
        int status = 12345;
        EXPECT_EQ(LeerStatusInvitation(QString::fromLatin1(c.line), &status), c.wellFormed) << c.line;
        EXPECT_EQ(status, c.wellFormed ? c.status : 12345) << c.line;
    }
    SetVersionArchivoPHP(QString());
}

// Zero and every positive code in the table are valid and carry no message. A negative code nobody
// defined, such as -77, gets the same text as -5, and the code itself comes back unchanged in each
// case.
TEST(StatusLines, CodesBecomeMessagesForTheUser) {
    const struct {
        int code;
        bool valid;
        const char* message;
    } cases[] = {
        {12, true, nullptr},
        {0, true, nullptr},
        {-1, false, "Error: Data could not be processed."},
        {-2, false, "Error: Connection failed"},
        {-3, false, "URL Error: Survey file not found."},
        {-4, false,
         "Error: Invalid database structure. Try recreating the survey and running install.php again."},
        {-5, false, "Error: Invalid URL or connection failed"},
        {-77, false, "Error: Invalid URL or connection failed"},
    };
    for (const auto& c : cases) {
        // A new scope for each code, so that a box recorded for one cannot be blamed on the next.
        PlatformScope scope;
        const StatusCodeCheck check = CodigoStatusValido(c.code);
        EXPECT_EQ(check.code, c.code);
        EXPECT_EQ(check.valid, c.valid) << c.code;
        EXPECT_EQ(check.message, c.message == nullptr ? QString() : QString::fromLatin1(c.message)) << c.code;
        // The download runs in network-reply handlers: no box from here.
        EXPECT_TRUE(scope.boxes().shown.empty()) << c.code;
    }
}

// The database's trouble travels as a failed command's line: R=1 for a passing trouble, R=2 for a
// server with no room left; older programs read either as -2. Anything else is no such report.
TEST(StatusLines, TheDatabasesTroubleIsAFailedConnectionLineWithR) {
    // R has a meaning only beside S=-2 in a well-formed OVA line: "S=-4;R=2" and "S=0;R=1" report
    // nothing, and neither does R=3. No line is both passing and full, so a caller can treat the
    // two answers as exclusive.
    const struct {
        const char* line;
        bool passing;
        bool full;
    } cases[] = {
        {"OVA=002001000;S=-2;L=0;R=1", true, false},  {"ova=002001000;s=-2;l=0;r=1", true, false},
        {"OVA=002001000;S=-2;L=0;R=2", false, true},  {"ova=002001000;s=-2;l=0;r=2", false, true},
        {"OVA=002001000;S=-2;L=0;R=0", false, false}, {"OVA=002001000;S=-4;L=0;R=1", false, false},
        {"OVA=002001000;S=-4;L=0;R=2", false, false}, {"OVA=002001000;S=0;L=0;R=2", false, false},
        {"OVA=002001000;S=0;L=0;R=1", false, false},  {"OVA=002001000;S=-2;L=0;R=1;", false, false},
        {"OVA=002001000;S=-2;L=x;R=1", false, false}, {"OVI=002001000;S=-2;L=0;R=1", false, false},
        {"OVA=002001000;S=-2;L=0;R=3", false, false}, {"3|10.0.0.3|h|c3|2024-03-02 00:00:00", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportsPassingTrouble(QString::fromLatin1(c.line)), c.passing) << c.line;
        EXPECT_EQ(ReportsServerFull(QString::fromLatin1(c.line)), c.full) << c.line;
    }
    // The version goes to this local variable through the other overload. R must not alter the
    // result: both lines still read as -2, the plain failed connection.
    QString version;
    EXPECT_EQ(VerificarStatusArchivo(QStringLiteral("OVA=002001000;S=-2;L=0;R=1"), &version), -2);
    EXPECT_EQ(VerificarStatusArchivo(QStringLiteral("OVA=002001000;S=-2;L=0;R=2"), &version), -2);

    // The invitation engine's failures say it the same way; a success never does.
    const struct {
        // Unlike the download line, R=2 is not tied to S=-2 here: -12 with R=2 also means a full
        // server. Only the success row, S=0 with R=2, keeps the flag false.
        const char* line;
        int status;
        bool full;
    } invitations[] = {
        {"OVI=002001000;S=-12;L=0;R=2", -12, true},
        {"OVI=002001000;S=-2;L=0;R=2", -2, true},
        {"OVI=002001000;S=-12;L=0;R=0", -12, false},
        {"OVI=002001000;S=0;L=0;R=2", 0, false},
    };
    for (const auto& c : invitations) {
        int status = 1;
        // Starts as the opposite of what is expected, so the reader has to write the flag in both
        // directions; leaving it alone would fail every row.
        bool full = !c.full;
        ASSERT_TRUE(LeerStatusInvitation(QString::fromLatin1(c.line), &status, &full)) << c.line;
        EXPECT_EQ(status, c.status) << c.line;
        EXPECT_EQ(full, c.full) << c.line;
    }
}

// A server may send anything where the user reads its words: they come on one line, their other
// hidden characters written out, and no longer than a few lines.
TEST(StatusLines, TheServersTextIsCutToAReadableLine) {
    // Runs of line ends, tabs and blanks become one space, so "lines\r\tand" reads "lines and",
    // while an escape character comes out as [U+001B] and markup stays as sent. A long text keeps
    // 200 characters and gains an ellipsis. After 100000 blanks the word "late" is not reached and
    // only the ellipsis is left, so the length is limited on what was sent and not just on what
    // remains after the blanks are folded.
    const struct {
        QString sent;
        QString shown;
    } cases[] = {
        {"Table 'ovinvitations' is full", "Table 'ovinvitations' is full"},
        {"two\nlines\r\tand\x1b[31m colour\x07", "two lines and[U+001B][31m colour[U+0007]"},
        {"<b>Table</b> is full", "<b>Table</b> is full"},
        {QString(100000, ' ') + "late", QChar(0x2026)},
        {QString(10 * 1024 * 1024, 'x'), QString(200, 'x') + QChar(0x2026)},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The failure message quotes 40 characters only, since one row holds over ten million.
        EXPECT_EQ(TextoDelServidor(c.sent), c.shown) << c.sent.left(40).toStdString();
    }
}

TEST(StatusLines, MessagesAreLookedUpByTheirKeys) {
    // Returns the key in place of a text, so each message shows which key was asked for. The
    // second argument is ignored; otherwise a wrong key could hide behind a fitting default.
    class KeyTexts final : public TextLookup {
      public:
        QString Lookup(const QString& key, const QString&) const override { return key; }
    };
    PlatformScope scope;
    Platform::SetTexts(std::make_shared<KeyTexts>());
    QStringList messages;
    for (int code : {-1, -2, -3, -5}) {
        messages << CodigoStatusValido(code).message;
    }
    EXPECT_EQ(messages, (QStringList{"ModFuncionesOV.kErrorQueryMalo", "ModFuncionesOV.kErrorSinConexion",
                                     "ModFuncionesOV.kErrorParametros", "ModFuncionesOV.kErrorNoEsScript"}));
}
