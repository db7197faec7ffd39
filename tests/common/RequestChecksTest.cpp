// The one test of an address and a login: an address holding a character that does not show as
// itself is refused in words that show it written out; one that passes is shown as the request
// sends it; a user name that cannot go out as typed is refused, one that can passes; a server's
// value is quoted short, written out and as the characters it is.
#include <gtest/gtest.h>

#include "common/net/RequestChecks.h"

namespace {

using RequestChecks::AddressFault;

const QString kRefusal = QStringLiteral(
    "Error: The address \"%1\" holds %2. An address with line breaks, control characters or characters "
    "that change the direction of text can show one host and send to another: nothing is sent to it. "
    "Enter your survey's address again.");

TEST(RequestChecks, AnAddressIsOneLineOfVisibleCharacters) {
    const QString lineBreak = QStringLiteral("a line break");
    const QString control = QStringLiteral("a control character");
    const QString direction = QStringLiteral("a character that changes the direction of text");
    const QString invisible = QStringLiteral("an invisible formatting character");
    const struct {
        QString address;
        QString shown;  // written out, in the refusal
        QString kind;
    } cases[] = {
        {"http://127.0.0.1:8080/s.php\r\nThe survey's access key goes to this host:\nsurveys.example.org",
         "http://127.0.0.1:8080/s.php[U+000D][U+000A]The survey's access key goes to this host:[U+000A]"
         "surveys.example.org",
         lineBreak},
        {QStringLiteral("http://127.0.0.1/s.php\u0085x"), "http://127.0.0.1/s.php[U+0085]x", lineBreak},
        {QStringLiteral("http://127.0.0.1/s.php\u2028x"), "http://127.0.0.1/s.php[U+2028]x", lineBreak},
        {"http://127.0.0.1/s.php\x0bx", "http://127.0.0.1/s.php[U+000B]x", lineBreak},
        {"http://127.0.0.1/s\tphp", "http://127.0.0.1/s[U+0009]php", control},
        {QString::fromUtf8("http://127.0.0.1/s\0.php", 23), "http://127.0.0.1/s[U+0000].php", control},
        {"http://127.0.0.1/s\x7f.php", "http://127.0.0.1/s[U+007F].php", control},
        {QStringLiteral("http://127.0.0.1/s\u009b.php"), "http://127.0.0.1/s[U+009B].php", control},
        {QStringLiteral("https://\u202egro.elpmaxe.syevrus@127.0.0.1/s.php"),
         "https://[U+202E]gro.elpmaxe.syevrus@127.0.0.1/s.php", direction},
        {QStringLiteral("https://127.0.0.1/\u2066s.php\u2069"), "https://127.0.0.1/[U+2066]s.php[U+2069]",
         direction},
        {QStringLiteral("https://example.org\u200f/s.php"), "https://example.org[U+200F]/s.php", direction},
        {QStringLiteral("https://example.org/\u061cs.php"), "https://example.org/[U+061C]s.php", direction},
        {QStringLiteral("https://exam\u200bple.org/s.php"), "https://exam[U+200B]ple.org/s.php", invisible},
        {QStringLiteral("\ufeffhttps://example.org/s.php"), "[U+FEFF]https://example.org/s.php", invisible},
        {QStringLiteral("https://example.org/s.php") + QString::fromUcs4(U"\U000E0041", 1),
         "https://example.org/s.php[U+E0041]", invisible},
        {QStringLiteral("https://example.org/s") + QChar(0xD800) + QStringLiteral(".php"),
         "https://example.org/s[U+D800].php", invisible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const RequestChecks::Address checked = RequestChecks::CheckAddress(c.address);
        EXPECT_EQ(checked.fault, AddressFault::Refused);
        EXPECT_TRUE(checked.url.isEmpty());
        EXPECT_EQ(checked.refusal, kRefusal.arg(c.shown, c.kind));
        EXPECT_EQ(RequestChecks::AddressRefusal(c.address), checked.refusal);
        EXPECT_EQ(RequestChecks::Visible(c.address), c.shown);
    }
}

// The user name before "@" goes to the host as a login, decoded: it is judged as one.
TEST(RequestChecks, AUserNameInTheAddressIsJudgedAsTheLoginItBecomes) {
    const QString refusal = QStringLiteral(
        "Error: The user name \"%1\" of the web server's login holds %2, which the login cannot carry as "
        "typed: nothing is sent with it. Enter the user name again.");
    const struct {
        const char* address;
        QString refused;
    } cases[] = {
        {"http://ana%0D%0AX-Injected%3A%201:pw@127.0.0.1/s.php",
         refusal.arg("ana[U+000D][U+000A]X-Injected: 1", "a line break")},
        {"http://ana%22,%20realm=%22x:pw@127.0.0.1/s.php",
         refusal.arg("ana\", realm=\"x", "a double quote (\")")},
        {"http://ana%3Aadmin:pw@127.0.0.1/s.php", refusal.arg("ana:admin", "a colon (:)")},
        {"http://ana:p%22w%0A@127.0.0.1/s.php", ""},
        {"https://surveys.example.org@127.0.0.1/s.php", ""},
    };
    for (const auto& c : cases) {
        const RequestChecks::Address checked = RequestChecks::CheckAddress(c.address);
        EXPECT_EQ(checked.refusal, c.refused) << c.address;
        EXPECT_EQ(checked.fault, c.refused.isEmpty() ? AddressFault::None : AddressFault::Refused)
            << c.address;
    }
}

// What passes is shown as the request sends it: the blanks around it cut, percent-encoded, the
// host in its ASCII form. What is no web address is no script, without words of its own.
TEST(RequestChecks, AnAddressThatPassesIsShownAsTheRequestSendsIt) {
    const struct {
        QString address;
        AddressFault fault;
        QString requested;
    } cases[] = {
        {"https://survey.example.org/feedback/survey.php", AddressFault::None,
         "https://survey.example.org/feedback/survey.php"},
        {"  http://127.0.0.1:8080/s.php \n", AddressFault::None, "http://127.0.0.1:8080/s.php"},
        {QStringLiteral("https://b\u00fccher.example/umfrage.php?x=\u00e9"), AddressFault::None,
         "https://xn--bcher-kva.example/umfrage.php?x=%C3%A9"},
        {"http://example.org/a b.php", AddressFault::None, "http://example.org/a%20b.php"},
        {"https://surveys.example.org@127.0.0.1/s.php", AddressFault::None,
         "https://surveys.example.org@127.0.0.1/s.php"},
        {"", AddressFault::NotAScript, ""},
        {"survey.php", AddressFault::NotAScript, ""},
        {"ftp://example.org/s.php", AddressFault::NotAScript, ""},
        {"file:///etc/passwd", AddressFault::NotAScript, ""},
        {"http:///s.php", AddressFault::NotAScript, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const RequestChecks::Address checked = RequestChecks::CheckAddress(c.address);
        EXPECT_EQ(checked.fault, c.fault);
        EXPECT_TRUE(checked.refusal.isEmpty());
        EXPECT_EQ(checked.Usable() ? RequestChecks::AsRequested(checked.url) : QString(), c.requested);
        EXPECT_EQ(RequestChecks::SendsTo(checked.url), checked.Usable());
    }
}

TEST(RequestChecks, AUserNameGoesOutAsTypedOrIsRefused) {
    const QString refusal = QStringLiteral(
        "Error: The user name \"%1\" of the web server's login holds %2, which the login cannot carry as "
        "typed: nothing is sent with it. Enter the user name again.");
    const struct {
        QString user;
        QString refused;  // the full words, or empty when the name goes out
    } cases[] = {
        {"", ""},
        {"ana", ""},
        {QStringLiteral("jos\u00e9 mar\u00eda"), ""},
        {"dom\\ana", ""},
        {"O'Neil, Jr.=1;x", ""},
        {"ana\r\nX-Injected: 1", refusal.arg("ana[U+000D][U+000A]X-Injected: 1", "a line break")},
        {"ana\"; realm=\"x", refusal.arg("ana\"; realm=\"x", "a double quote (\")")},
        {"ana:b", refusal.arg("ana:b", "a colon (:)")},
        {"ana\tb", refusal.arg("ana[U+0009]b", "a control character")},
        {"ana\x01", refusal.arg("ana[U+0001]", "a control character")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestChecks::LoginRefusal(c.user), c.refused) << c.user.toStdString();
    }
}

// What a server sent, as words quote it: at most 60 characters, "…" after a longer one, hidden
// characters written out (never cut through), a pair of surrogates kept whole, markup as it came.
TEST(RequestChecks, AServersValueIsQuotedShortAndWrittenOut) {
    const QString more(QChar(0x2026));
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    const struct {
        QString sent;
        QString shown;
    } cases[] = {
        {"ROT13", "ROT13"},
        {"<b>Bold</b><script>alert(1)</script>", "<b>Bold</b><script>alert(1)</script>"},
        {QString(20000, 'A'), QString(60, 'A') + more},
        {QString(60, 'A'), QString(60, 'A')},
        {"auth\x1b[2J\x07", "auth[U+001B][2J[U+0007]"},
        {QString(55, 'x') + "\x01" + "yz", QString(55, 'x') + more},
        {QString(59, 'x') + emoji + "z", QString(59, 'x') + more},
        {QString(58, 'x') + emoji, QString(58, 'x') + emoji},
        {QString::fromUtf8("a\xe2\x80\xae"
                           "b"),
         "a[U+202E]b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestChecks::Cited(c.sent), c.shown) << c.sent.left(70).toStdString();
    }
    // A header's bytes, one character each.
    EXPECT_EQ(RequestChecks::Cited(QByteArray("caf\xe9\x85")), QString::fromLatin1("caf\xe9") + "[U+0085]");
    EXPECT_EQ(RequestChecks::Cited(QString(300, 'y'), 200), QString(200, 'y') + more);
}

}  // namespace
