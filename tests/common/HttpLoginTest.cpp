// The web server's login answered by hand: the challenges read as the standard writes them, the
// one chosen, the Digest answers of the standards' own examples, with every quoted value escaped,
// and NTLM's first message.
#include <gtest/gtest.h>

#include "common/net/HttpLogin.h"

namespace {

using HttpLogin::Challenge;

QString Described(const QList<Challenge>& challenges) {
    QStringList described;
    for (const Challenge& challenge : challenges) {
        QStringList params;
        for (auto it = challenge.params.cbegin(); it != challenge.params.cend(); ++it) {
            params << QString::fromUtf8(it.key() + '=' + it.value());
        }
        params.sort();
        described << QString::fromUtf8(challenge.scheme) +
                         (challenge.token68.isEmpty() ? QString()
                                                      : " " + QString::fromUtf8(challenge.token68)) +
                         (params.isEmpty() ? QString() : " {" + params.join(" | ") + "}");
    }
    return described.join(" ; ");
}

// Several challenges in one header and across headers, quoted values with escapes and commas,
// parameter names in any letter case, single tokens, and what is left of a damaged header.
TEST(HttpLogin, ChallengesAreReadAsTheStandardWritesThem) {
    const struct {
        QList<QByteArray> headers;
        const char* read;
    } cases[] = {
        {{R"(Newauth realm="apps", type=1, title="Login to \"apps\"", Basic realm="simple")"},
         R"(newauth {realm=apps | title=Login to "apps" | type=1} ; basic {realm=simple})"},
        {{"Basic realm=\"survey\"", "Digest Realm=\"a, b\", NONCE=\"x\\\\y\", qop=\"auth,auth-int\""},
         R"(basic {realm=survey} ; digest {nonce=x\y | qop=auth,auth-int | realm=a, b})"},
        {{"NTLM", "Negotiate YIIGhgYGKwYBBQUCoII=, Basic realm=x"},
         "ntlm ; negotiate YIIGhgYGKwYBBQUCoII= ; basic {realm=x}"},
        {{"Basic realm=\"first\", realm=\"second\""}, "basic {realm=first}"},
        {{"Digest realm=\"never ends"}, "digest"},
        {{", ,=junk, Basic   realm = \"spaced\" ,"}, "basic {realm=spaced}"},
        // Where a scheme's name belongs, what is none: as sent, up to the next comma.
        {{R"(<b>Bold</b> realm="s")"}, R"(<b>Bold</b> realm="s")"},
        {{R"(<a href="x, y">, Basic realm="s")"}, R"(<a href="x, y"> ; basic {realm=s})"},
        {{"Bear\x01er, Basic realm=s"}, "Bear\x01er ; basic {realm=s}"},
        // A value that is no token, unquoted: as sent, up to the next blank or comma.
        {{"Digest nonce=n, algorithm=<i>ROT13</i>, Basic realm=s"},
         "digest {algorithm=<i>ROT13</i> | nonce=n} ; basic {realm=s}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Described(HttpLogin::ParseChallenges(c.headers)), c.read)
            << c.headers.join(" / ").constData();
    }
}

// A Digest challenge the program can compute is chosen before Basic, whatever their order, and
// Basic before NTLM; one it cannot compute leaves Basic, NTLM, or nothing.
TEST(HttpLogin, DigestIsChosenWhereItCanBeAnsweredElseBasic) {
    const struct {
        QByteArray header;
        const char* chosen;  // the chosen challenge's scheme and algorithm, or "" for none
    } cases[] = {
        {R"(Basic realm="s", Digest realm="s", nonce="n")", "digest "},
        {R"(Digest realm="s", nonce="n", algorithm=SHA-512-256, Digest realm="s", nonce="n", algorithm=SHA-256)",
         "digest SHA-256"},
        {R"(Digest realm="s", nonce="n", algorithm=SHA-512-256, Basic realm="s")", "basic "},
        {R"(Digest realm="s", nonce="n", qop="auth-int", Basic realm="s")", "basic "},
        {R"(Digest realm="s", nonce="n", algorithm=MD5-sess)", ""},
        {R"(Digest realm="s", nonce="n", algorithm=MD5-sess, qop="auth")", "digest MD5-sess"},
        {R"(Digest realm="s")", ""},
        {"Digest realm=\"s\", nonce=\"n\x01\", Basic realm=\"s\"", "basic "},
        {"NTLM, Negotiate", "ntlm "},
        {"Negotiate", ""},
        {R"(NTLM, Basic realm="s")", "basic "},
        {R"(Negotiate, Basic realm="s")", "basic "},
        {R"(<b>Bold</b>, NTLM)", "ntlm "},
    };
    for (const auto& c : cases) {
        const QList<Challenge> challenges = HttpLogin::ParseChallenges({c.header});
        const Challenge* chosen = HttpLogin::Choose(challenges);
        const QByteArray named =
            chosen == nullptr ? QByteArray() : chosen->scheme + ' ' + chosen->params.value("algorithm");
        EXPECT_EQ(named, c.chosen) << c.header.constData();
    }
}

// The examples of the two Digest standards, and values that need their escapes.
TEST(HttpLogin, DigestAnswersAreComputedAndQuotedAsTheStandardSays) {
    const QByteArray rfc7616 =
        "realm=\"http-auth@example.org\", qop=\"auth, auth-int\", algorithm=%1, "
        "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", "
        "opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"";
    const QByteArray rfc7616Answer =
        "Digest username=\"Mufasa\", realm=\"http-auth@example.org\", "
        "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", uri=\"/dir/index.html\", response=\"%2\", "
        "algorithm=%1, opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\", qop=auth, nc=00000001, "
        "cnonce=\"f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ\"";
    const auto filled = [](QByteArray text, const QByteArray& algorithm, const QByteArray& response = {}) {
        return text.replace("%1", algorithm).replace("%2", response);
    };
    const struct {
        const char* why;
        QByteArray challenge;
        QString user;
        QString password;
        HttpLogin::DigestUse use;
        QByteArray answer;
    } cases[] = {
        {"RFC 2617",
         "Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
         "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"",
         "Mufasa",
         "Circle Of Life",
         {"GET", "/dir/index.html", "0a4f113b", 1},
         "Digest username=\"Mufasa\", realm=\"testrealm@host.com\", "
         "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
         "uri=\"/dir/index.html\", response=\"6629fae49393a05397450978507c4ef1\", "
         "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\", qop=auth, nc=00000001, cnonce=\"0a4f113b\""},
        {"RFC 7616, MD5",
         "Digest " + filled(rfc7616, "MD5"),
         "Mufasa",
         "Circle of Life",
         {"GET", "/dir/index.html", "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ", 1},
         filled(rfc7616Answer, "MD5", "8ca523f5e9506fed4657c9700eebdbec")},
        {"RFC 7616, SHA-256",
         "Digest " + filled(rfc7616, "SHA-256"),
         "Mufasa",
         "Circle of Life",
         {"GET", "/dir/index.html", "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ", 1},
         filled(rfc7616Answer, "SHA-256",
                "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1")},
        // H(A1) over the values as the server and the user know them, the header with their escapes:
        // MD5("a\b:say \"hi\":pw") and the rest, computed apart.
        {"escaped values, no protection",
         R"(Digest realm="say \"hi\"", nonce="n\\1")",
         "a\\b",
         "pw",
         {"POST", "/s.php?x=%22", "unused", 3},
         R"(Digest username="a\\b", realm="say \"hi\"", nonce="n\\1", uri="/s.php?x=%22", )"
         R"(response="0f7da9854b89d41b808ee9a05aa52188")"},
    };
    for (const auto& c : cases) {
        const QList<Challenge> challenges = HttpLogin::ParseChallenges({c.challenge});
        const Challenge* chosen = HttpLogin::Choose(challenges);
        ASSERT_NE(chosen, nullptr) << c.why;
        EXPECT_EQ(HttpLogin::Authorization(*chosen, c.user, c.password, c.use), c.answer) << c.why;
    }
}

TEST(HttpLogin, BasicGoesOutInUtf8AndQuotingEscapesOnlyWhatItMust) {
    const Challenge basic{"basic", {{"realm", "s"}}, {}};
    EXPECT_EQ(HttpLogin::Authorization(basic, QStringLiteral("jos\u00e9"), "a:b", {}),
              "Basic " + QByteArray("jos\xc3\xa9:a:b").toBase64());
    EXPECT_EQ(HttpLogin::Quoted("plain"), "\"plain\"");
    EXPECT_EQ(HttpLogin::Quoted("a\\b\"c'd,e=f"), "\"a\\\\b\\\"c'd,e=f\"");
    EXPECT_EQ(HttpLogin::Quoted("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

// NTLM's first message, which begins its login: the magic, type 1, and what it offers (names in
// UTF-16 and in the server's code page, the server's name asked for, NTLM, always signed,
// extended session security, 128 and 56 bits); no domain and no workstation, so nobody is named.
TEST(HttpLogin, NtlmsFirstMessageNamesNobody) {
    const QByteArray header = HttpLogin::NtlmNegotiate();
    ASSERT_TRUE(header.startsWith("NTLM "));
    EXPECT_EQ(QByteArray::fromBase64(header.mid(5)).toHex(),
              "4e544c4d5353500001000000078208a000000000000000000000000000000000");
}

}  // namespace
