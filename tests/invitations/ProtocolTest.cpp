// The invitation command protocol without a network: the form each command posts (values encoded
// twice, the body's line ends, the run's cookie, the login offered), and what each reply says.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "common/net/ScriptStatusLines.h"
#include "invitations/MetodosGlobalesInvitacion.h"
#include "support/TestSupport.h"

namespace {

using C = MetodosGlobalesInvitacion::Comando;
using Kind = RespuestaComando::Kind;
using Failure = HttpExchange::Response::Failure;
constexpr int kNoEsElScript = MetodosGlobalesInvitacion::kNoEsElScript;
constexpr int kLoginFallido = MetodosGlobalesInvitacion::kLoginFallido;
constexpr int kPeticionRechazada = MetodosGlobalesInvitacion::kPeticionRechazada;

const QString kLine = QStringLiteral("OVI=002001000;S=%1;L=0;R=0");
// An invitation code as the survey script makes them: 32 hexadecimal digits.
const QByteArray kCode = "5d41402abc4b2a76b9719d911017c592";

InvitationSettings Settings() {
    InvitationSettings settings;
    settings.URLInvitation = QStringLiteral(" https://example.org/s/survey.php ");
    settings.UserInvitation = QStringLiteral("ana");
    settings.PassInvitation = QStringLiteral("p&ss word");
    settings.Hash = QStringLiteral("0e462097431906509019562988736854");
    settings.EmailFrom = QStringLiteral("survey@example.org");
    settings.EmailSubject = QStringLiteral("Invitation for <<username>> 100% & more");
    settings.EmailBody = QStringLiteral("Dear <<username>>,\r\nyour code: <<ic>>\rbye\n");
    return settings;
}

// The form's fields as the survey script reads them: form-decoded, then percent-decoded again.
QHash<QString, QString> ScriptView(const QByteArray& form) {
    QHash<QString, QString> fields;
    for (const auto& [name, value] : QUrlQuery(QString::fromLatin1(form)).queryItems(QUrl::FullyDecoded)) {
        EXPECT_FALSE(fields.contains(name)) << name.toStdString();
        fields.insert(name, name == "ovicmd" || name == "ovi" || name == "rnd"
                                ? value
                                : QUrl::fromPercentEncoding(value.toLatin1()));
    }
    return fields;
}

HttpExchange::Response Reply(const QByteArray& body, int status = 200,
                             const HttpExchange::Headers& headers = {}) {
    HttpExchange::Response reply;
    reply.httpStatus = status;
    reply.body = body;
    reply.headers = headers;
    return reply;
}

TEST(InvitationProtocol, EachCommandPostsItsFieldsEncodedTwice) {
    MetodosGlobalesInvitacion protocol(Settings());
    const Invitee ana{QStringLiteral("O'Brien, Ana & Zoë"), QStringLiteral("ana@example.org"),
                      QStringLiteral("room 4|b 50%+")};
    const struct {
        C command;
        QStringList fields;
    } cases[] = {
        {C::Start, {"ovicmd", "ovi", "hash", "rnd"}},
        {C::Configure, {"ovicmd", "ovi", "emailfrom", "emailsubject", "emailbody", "hash", "rnd"}},
        {C::Invite,
         {"ovicmd", "ovi", "username", "email", "extradata", "emailfrom", "emailsubject", "emailbody", "hash",
          "rnd"}},
        {C::Remind, {"ovicmd", "ovi", "email", "hash"}},
        {C::Confirm, {"ovicmd", "ovi", "email"}},
    };
    const QStringList words = {"start", "configure", "invite", "remind", "confirm"};
    for (const auto& c : cases) {
        const HttpExchange::Request request = protocol.Peticion(c.command, ana);
        const QHash<QString, QString> form = ScriptView(request.form);
        QStringList names = form.keys();
        names.sort();
        QStringList expected = c.fields;
        expected.sort();
        EXPECT_EQ(names, expected);
        EXPECT_EQ(form.value("ovicmd"), words.at(static_cast<int>(c.command)));
        EXPECT_EQ(form.value("ovi"), "1");
        EXPECT_TRUE(request.post);
        EXPECT_EQ(request.url, QUrl("https://example.org/s/survey.php"));
        // The login is offered on every command, at most twice per request.
        EXPECT_EQ(request.user, "ana");
        EXPECT_EQ(request.password, "p&ss word");
        EXPECT_EQ(request.maxLoginOffers, 2);
        EXPECT_EQ(request.idleTimeoutMs, 20000);
        if (form.contains("rnd")) {
            EXPECT_TRUE(QRegularExpression("^[1-9][0-9]{5}$").match(form.value("rnd")).hasMatch());
        }
        if (form.contains("hash")) {
            EXPECT_EQ(form.value("hash"), Settings().Hash);
        }
        if (form.contains("emailbody")) {
            // Carriage returns arrive as line feeds; a CR LF pair as two.
            EXPECT_EQ(form.value("emailbody"), "Dear <<username>>,\n\nyour code: <<ic>>\nbye\n");
            EXPECT_EQ(form.value("emailsubject"), Settings().EmailSubject);
            EXPECT_EQ(form.value("emailfrom"), "survey@example.org");
        }
    }
    // Names and extra data go with their single quotes doubled; the script keeps one of each.
    const QHash<QString, QString> invite = ScriptView(protocol.Peticion(C::Invite, ana).form);
    EXPECT_EQ(invite.value("username"), "O''Brien, Ana & Zoë");
    EXPECT_EQ(invite.value("email"), "ana@example.org");
    EXPECT_EQ(invite.value("extradata"), "room 4|b 50%+");
    // Twice encoded: nothing but unreserved characters and escapes is left in the body.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_.~%=&-]*$")
                    .match(QString::fromLatin1(protocol.Peticion(C::Invite, ana).form))
                    .hasMatch());
}

TEST(InvitationProtocol, TheRunsCookiesComeBackWithEveryCommandButStart) {
    MetodosGlobalesInvitacion protocol(Settings());
    const auto cookieHeader = [](const HttpExchange::Request& request) {
        for (const auto& header : request.headers) {
            if (header.first == "Cookie") {
                return QString::fromUtf8(header.second);
            }
        }
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(cookieHeader(protocol.Peticion(C::Start)), "<none>");
    // Two cookies, one with attributes: the name=value pairs, attributes dropped.
    const HttpExchange::Headers twoCookies = {{"Set-Cookie", "OVRUN=abc; path=/; HttpOnly\nlang=en"}};
    ASSERT_TRUE(protocol.Leer(C::Start, Reply(kLine.arg(0).toLatin1(), 200, twoCookies)).Written());
    EXPECT_EQ(protocol.SessionCookies(), "OVRUN=abc; lang=en");
    EXPECT_EQ(cookieHeader(protocol.Peticion(C::Configure)), "OVRUN=abc; lang=en");
    // A reply without cookies keeps them; a failure's and a confirm's cookies are not taken.
    ASSERT_TRUE(protocol.Leer(C::Configure, Reply(kLine.arg(0).toLatin1() + "\n")).Written());
    EXPECT_EQ(protocol.SessionCookies(), "OVRUN=abc; lang=en");
    protocol.Leer(C::Invite, Reply(kLine.arg(-13).toLatin1() + "\n", 200, {{"Set-Cookie", "x=1"}}));
    protocol.Leer(C::Confirm, Reply(kLine.arg(0).toLatin1() + "\nIC=abcd\n", 200, {{"set-cookie", "y=2"}}));
    EXPECT_EQ(protocol.SessionCookies(), "OVRUN=abc; lang=en");
    // A reply that sets one cookie replaces them all.
    ASSERT_TRUE(
        protocol.Leer(C::Remind, Reply(kLine.arg(0).toLatin1() + "\n", 200, {{"set-cookie", "OVRUN=def"}}))
            .Written());
    EXPECT_EQ(cookieHeader(protocol.Peticion(C::Invite)), "OVRUN=def");
    // The next start sends none, whatever the last run left.
    EXPECT_EQ(cookieHeader(protocol.Peticion(C::Start)), "<none>");
    EXPECT_EQ(cookieHeader(protocol.Peticion(C::Configure)), "<none>");
}

TEST(InvitationProtocol, RepliesReadAsTheScriptMeantThem) {
    const QByteArray ok = kLine.arg(0).toLatin1();
    const QByteArray cutShort = (QStringLiteral("Error: The user could not be added to the database. ") +
                                 QString(200, 'w') + QChar(0x2026))
                                    .toUtf8();
    const struct {
        C command;
        HttpExchange::Response reply;
        Kind kind;
        int status;
        const char* message;
        const char* code;
        bool alreadyInvited;
    } cases[] = {
        {C::Start, Reply(ok), Kind::Accepted, 0, "", "", false},
        {C::Configure, Reply(ok + "\r\n"), Kind::Accepted, 0, "", "", false},
        {C::Invite, Reply(ok + "\nIC=" + kCode + "\n"), Kind::Accepted, 0, "", kCode.constData(), false},
        // One empty line between status and code is dropped.
        {C::Invite, Reply(ok + "\r\n\r\nIC=" + kCode.toUpper() + "\r\n"), Kind::Accepted, 0, "",
         "5D41402ABC4B2A76B9719D911017C592", false},
        {C::Confirm, Reply(ok + "\nIC=" + kCode + "\n"), Kind::Accepted, 0, "", kCode.constData(), false},
        // A confirm without a code confirms nothing.
        {C::Confirm, Reply(ok + "\n"), Kind::NotTheScript, kNoEsElScript,
         "Error: Invalid URL or connection failed.", "", false},
        {C::Remind, Reply(ok + "\n"), Kind::Accepted, 0, "", "", false},
        // The script's refusals, each with its message; the already-invited warning flagged.
        {C::Configure, Reply(kLine.arg(-8).toLatin1() + "\n"), Kind::Refused, -8,
         "Error: Could not invite user, check the e-mail settings.", "", false},
        {C::Configure, Reply(kLine.arg(-9).toLatin1() + "\n"), Kind::Refused, -9,
         "Error: Survey hash does not match survey.php's hash.", "", false},
        {C::Invite, Reply(kLine.arg(-2).toLatin1() + "\nSQLSTATE[HY000] unable to open\n"), Kind::Refused, -2,
         "Error: The database could not be connected. SQLSTATE[HY000] unable to open", "", false},
        {C::Invite, Reply(kLine.arg(-12).toLatin1() + "\n"), Kind::Refused, -12,
         "Error: The user could not be added to the database. ", "", false},
        // The server's own words are cut to a readable line, whatever it sent.
        {C::Invite, Reply(kLine.arg(-12).toLatin1() + "\n" + QByteArray(300, 'w') + "\tmore\n"),
         Kind::Refused, -12, cutShort.constData(), "", false},
        // A database server with no room left says so with R=2, for storing and for reaching it.
        {C::Invite,
         Reply(kLine.arg(-12).toLatin1().replace(";R=0", ";R=2") +
               "\nSQLSTATE[HY000]: General error: 13 database or disk is full\n"),
         Kind::Refused, -12,
         "Error: The survey's database server has no room left: its disk is full. Nothing was stored for "
         "this "
         "person; asking again does not help until the server's administrator frees some space.",
         "", false},
        {C::Remind, Reply(kLine.arg(-2).toLatin1().replace(";R=0", ";R=2") + "\nSQLSTATE[53100]\n"),
         Kind::Refused, -2,
         "Error: The survey's database server has no room left: its disk is full. Nothing was stored for "
         "this "
         "person; asking again does not help until the server's administrator frees some space.",
         "", false},
        {C::Invite, Reply(kLine.arg(-13).toLatin1() + "\n"), Kind::Refused, -13,
         "Error: The e-mail could not be sent.", "", false},
        {C::Invite, Reply(kLine.arg(-15).toLatin1() + "\n"), Kind::Refused, -15,
         "Error: The person has been already invited.", "", true},
        {C::Remind, Reply(kLine.arg(4).toLatin1() + "\n"), Kind::Refused, 4, "Error: Unknown", "", false},
        {C::Remind, Reply(kLine.arg(-1).toLatin1() + "\n"), Kind::Refused, -1, "Error: Unknown", "", false},
        // The script's own -3 (the survey key refused) stays the script's: none of the program's own
        // statuses, which the same field carries, is a number a script reports.
        {C::Configure, Reply(kLine.arg(-3).toLatin1() + "\n"), Kind::Refused,
         ModFuncionesOV::kStatusParametros, "Error: Unknown", "", false},
        // A start the script refuses, a wrong key among others, reads as a wrong address.
        {C::Start, Reply(kLine.arg(-9).toLatin1() + "\n"), Kind::NotTheScript, kNoEsElScript,
         "Error: Invalid URL or connection failed.", "", false},
        // Only a 2xx reply with a status line is the script's: error pages and bodies that merely
        // look right are not.
        {C::Configure, Reply(ok + "\n", 500), Kind::NotTheScript, kNoEsElScript,
         "Error: Invalid URL or connection failed.", "", false},
        {C::Invite, Reply(ok + "\nIC=abcdef\n", 404), Kind::NotTheScript, kNoEsElScript,
         "Error: Invalid URL or connection failed.", "", false},
        {C::Remind, Reply("<html><body>Not Found</body></html>"), Kind::NotTheScript, kNoEsElScript,
         "Error: Invalid URL or connection failed.", "", false},
        {C::Remind, Reply(ok + "\n", 302, {{"Location", "https://elsewhere.example/"}}), Kind::NotTheScript,
         kNoEsElScript, "Error: Invalid URL or connection failed.", "", false},
        // Nothing came: a lost connection, for every command.
        {C::Remind, Reply(""), Kind::NoAnswer, 0,
         "Error: Orvenda Survey cannot continue with the invitation process, please check the internet "
         "connection and try again.",
         "", false},
        {C::Invite, Reply(" \r\n"), Kind::NoAnswer, 0,
         "Error: Orvenda Survey cannot continue with the invitation process, please check the internet "
         "connection and try again.",
         "", false},
    };
    for (const auto& c : cases) {
        MetodosGlobalesInvitacion protocol(Settings());
        const OutcomeWith<RespuestaComando> outcome = protocol.Leer(c.command, c.reply);
        const std::string what = c.reply.body.toStdString() + " / " + std::to_string(c.reply.httpStatus);
        EXPECT_EQ(outcome.value.kind, c.kind) << what;
        EXPECT_EQ(outcome.code, c.status) << what;
        EXPECT_EQ(outcome.Text(), QString::fromUtf8(c.message)) << what;
        EXPECT_EQ(outcome.value.code, QString::fromLatin1(c.code)) << what;
        EXPECT_EQ(outcome.value.alreadyInvited, c.alreadyInvited) << what;
    }
}

// An accepted invite or confirm whose reply holds no code of the script's own form stored nobody
// that the program could trust: the invitee would be kept with a code that no mail carries.
TEST(InvitationProtocol, AnAcceptedInviteWithoutAWellFormedCodeIsAFailure) {
    const QByteArray ok = kLine.arg(0).toLatin1();
    const QByteArray codes[] = {
        "",                              // S=0 and nothing else
        "\nIC=",                         // an empty code
        "\nIC=77",                       // too short
        "\nIC=" + kCode + "0",           // too long
        "\nIC=" + kCode.left(31) + "g",  // not hexadecimal
        "\nIC=" + kCode.left(16) + "|" + kCode.left(15),
        "\nIC=" + QByteArray(4 << 20, 'a'),  // megabytes
    };
    for (const QByteArray& code : codes) {
        for (const C command : {C::Invite, C::Confirm}) {
            if (command == C::Confirm && code.size() <= 4) {
                continue;  // a confirm without a code is no reply of the script's (see above)
            }
            MetodosGlobalesInvitacion protocol(Settings());
            const OutcomeWith<RespuestaComando> outcome = protocol.Leer(command, Reply(ok + code + "\n"));
            EXPECT_EQ(outcome.value.kind, Kind::InvalidCode) << code.left(60).toStdString();
            EXPECT_FALSE(outcome.Written());
            EXPECT_EQ(outcome.Text(), MetodosGlobalesInvitacion::kErrorCodigoNoValido());
            EXPECT_TRUE(outcome.value.code.isEmpty());
        }
    }
    EXPECT_EQ(MetodosGlobalesInvitacion::kErrorCodigoNoValido(),
              "Error: The survey script's reply holds no valid invitation code; the person was not stored as "
              "invited.");
}

TEST(InvitationProtocol, TransportFailuresAndLoginFailuresHaveTheirOwnMessages) {
    const struct {
        Failure failure;
        Kind kind;
        int status;
        const char* message;
    } cases[] = {
        {Failure::ConnectionFailed, Kind::NoAnswer, 0,
         "Error: Orvenda Survey cannot continue with the invitation process, please check the internet "
         "connection and try again."},
        {Failure::CutShort, Kind::NoAnswer, 0,
         "Error: Orvenda Survey cannot continue with the invitation process, please check the internet "
         "connection and try again."},
        {Failure::TimedOut, Kind::NoAnswer, 0,
         "Error: Orvenda Survey cannot continue with the invitation process, please check the internet "
         "connection and try again."},
        {Failure::LoginMissing, Kind::LoginMissing, kLoginFallido,
         "Error: Authorization failed: This URL requires username and password"},
        {Failure::LoginRejected, Kind::LoginRejected, kLoginFallido,
         "Error: Authorization failed: wrong username and password"},
        // Nothing went out: the exchange's own words.
        {Failure::Refused, Kind::NoAnswer, kPeticionRechazada, "not sent, and why"},
        // A login the program cannot give: the exchange names it.
        {Failure::LoginUnanswerable, Kind::LoginRejected, kLoginFallido, "not sent, and why"},
    };
    for (const auto& c : cases) {
        for (const C command : {C::Start, C::Configure, C::Invite, C::Remind, C::Confirm}) {
            MetodosGlobalesInvitacion protocol(Settings());
            HttpExchange::Response reply = Reply(kLine.arg(0).toLatin1() + "\nIC=abcdef\n", 401);
            reply.failure = c.failure;
            reply.errorText = QStringLiteral("not sent, and why");
            const OutcomeWith<RespuestaComando> outcome = protocol.Leer(command, reply);
            EXPECT_EQ(outcome.value.kind, c.kind);
            EXPECT_EQ(outcome.code, c.status);
            EXPECT_EQ(outcome.Text(), c.message);
            EXPECT_TRUE(outcome.value.code.isEmpty());
        }
    }
}

}  // namespace
