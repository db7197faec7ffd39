// HttpExchange against a scripted server on loopback: what goes out and comes back, the login
// offered a limited number of times (Basic, Digest quoted as the standard says, NTLM on its kept
// connection), at most three requests for one reply whatever login the server asks for, and the
// words that name what it met; nothing sent with a user name or to an address that cannot go out
// as typed, no redirect followed, the time-out that only a lack of progress triggers, and
// connections that fail or are abandoned.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QtEndian>
#include <optional>

#include "common/net/HttpExchange.h"
#include "common/net/RequestChecks.h"
#include "support/LoginSchemes.h"
#include "support/ScriptedHttpServer.h"

namespace {

using Failure = HttpExchange::Response::Failure;

// Sends the request and waits (at most 20 seconds) for its one callback.
HttpExchange::Response Exchange(HttpExchange& exchange, const HttpExchange::Request& request) {
    std::optional<HttpExchange::Response> response;
    QEventLoop loop;
    bool insideSend = true;
    exchange.Send(request, [&](const HttpExchange::Response& r) {
        EXPECT_FALSE(insideSend);
        EXPECT_FALSE(response.has_value());
        response = r;
        loop.quit();
    });
    insideSend = false;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!response) {
        loop.exec();
    }
    EXPECT_TRUE(response.has_value());
    return response.value_or(HttpExchange::Response{});
}

HttpExchange::Response Exchange(const HttpExchange::Request& request) {
    HttpExchange exchange;
    return Exchange(exchange, request);
}

ScriptedAnswer Reply(int status, const QByteArray& body, QList<QPair<QByteArray, QByteArray>> headers = {}) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.headers = std::move(headers);
    return answer;
}

TEST(HttpExchange, PostsTheFormAndKeepsWhatCameBack) {
    ScriptedHttpServer server([](const SeenRequest& request) {
        if (request.path == "/missing") {
            return Reply(404, "Not Found");
        }
        return Reply(200, "OVI=002001000;S=0;L=0;R=0",
                     {{"Set-Cookie", "a=1; path=/"}, {"Set-Cookie", "b=2"}});
    });
    HttpExchange::Request request;
    request.url = QUrl(server.Url("/survey.php"));
    request.form = "ovicmd=start&ovi=1";
    request.headers = {{"Cookie", "OVRUN=x"}};
    const HttpExchange::Response response = Exchange(request);
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.httpStatus, 200);
    EXPECT_EQ(response.body, "OVI=002001000;S=0;L=0;R=0");
    EXPECT_EQ(response.HeaderValues("set-cookie"), (QList<QByteArray>{"a=1; path=/", "b=2"}));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, "POST");
    EXPECT_EQ(server.requests[0].body, "ovicmd=start&ovi=1");
    EXPECT_EQ(server.requests[0].headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.requests[0].headers.value("cookie"), "OVRUN=x");

    // Any HTTP status is a reply, but only a 2xx one succeeds; a GET carries no form.
    request.url = QUrl(server.Url("/missing"));
    request.post = false;
    const HttpExchange::Response missing = Exchange(request);
    EXPECT_EQ(missing.failure, Failure::None);
    EXPECT_EQ(missing.httpStatus, 404);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(server.requests.last().method, "GET");
}

TEST(HttpExchange, TheLoginIsOfferedOnlyWhenAskedAndOnlySoOften) {
    ScriptedHttpServer server([](const SeenRequest& request) {
        if (request.headers.value("authorization") == "Basic " + QByteArray("ana:s3cr3t").toBase64()) {
            return Reply(200, "welcome");
        }
        return Reply(401, "login please", {{"WWW-Authenticate", "Basic realm=\"survey\""}});
    });
    const struct {
        const char* user;
        const char* password;
        Failure failure;
        int status;
    } cases[] = {
        {"ana", "s3cr3t", Failure::None, 200},
        {"ana", "wrong", Failure::LoginRejected, 401},
        {"", "", Failure::LoginMissing, 401},
    };
    for (const auto& c : cases) {
        server.requests.clear();
        HttpExchange::Request request;
        request.url = QUrl(server.Url());
        request.user = c.user;
        request.password = c.password;
        const HttpExchange::Response response = Exchange(request);
        EXPECT_EQ(response.failure, c.failure) << c.password;
        EXPECT_EQ(response.httpStatus, c.status) << c.password;
        // The first request goes without the login; it is offered at most twice after that.
        ASSERT_FALSE(server.requests.isEmpty());
        EXPECT_FALSE(server.requests.first().headers.contains("authorization"));
        EXPECT_LE(server.requests.size(), 3) << c.password;
        if (QByteArray(c.user).isEmpty()) {
            EXPECT_EQ(server.requests.size(), 1);
        }
    }
}

// A login with letters beyond ASCII goes out in UTF-8, as browsers send it and as the web
// server's login file holds it, whether or not the server's challenge names the character set.
TEST(HttpExchange, TheLoginGoesOutInUtf8) {
    const QByteArray expected = "Basic " + QByteArray("jos\xc3\xa9:caf\xc3\xa9").toBase64();
    for (const QByteArray& challenge :
         {QByteArray("Basic realm=\"survey\""), QByteArray("Basic realm=\"survey\", charset=\"UTF-8\"")}) {
        ScriptedHttpServer server([&](const SeenRequest& request) {
            if (request.headers.value("authorization") == expected) {
                return Reply(200, "welcome");
            }
            return Reply(401, "login please", {{"WWW-Authenticate", challenge}});
        });
        HttpExchange::Request request;
        request.url = QUrl(server.Url());
        request.user = QStringLiteral("jos\u00e9");
        request.password = QStringLiteral("caf\u00e9");
        const HttpExchange::Response response = Exchange(request);
        EXPECT_EQ(response.httpStatus, 200) << challenge.constData();
        ASSERT_FALSE(server.requests.isEmpty());
        EXPECT_EQ(server.requests.last().headers.value("authorization"), expected) << challenge.constData();
    }
}

// A web server whose folder wants a Digest login. It checks every parameter of the answer against
// what it asked and what the request was, and the response against the login it keeps, computed
// here as RFC 7616 defines it; a right answer may be told that its nonce went stale.
class DigestServer {
  public:
    QByteArray realm = "survey";  // as the challenge means it, before its escapes
    QByteArray user;              // the login the server keeps, in UTF-8
    QByteArray password;
    QByteArray algorithm = "MD5";
    int staleAnswers = 0;              // right answers told their nonce went stale, before one is let in
    QList<QByteArray> authorizations;  // the Authorization lines, as they came
    ScriptedHttpServer server{[this](const SeenRequest& request) { return Answer(request); }};

  private:
    ScriptedAnswer Answer(const SeenRequest& request) {
        QList<QByteArray> lines;
        for (const QByteArray& line : request.head.split('\n')) {
            if (line.startsWith("Authorization:")) {
                lines << line.trimmed();
            }
        }
        authorizations += lines;
        if (lines.size() != 1 || !Right(Params(lines.first()), request)) {
            return Challenge(false);
        }
        if (staleAnswers > 0) {
            --staleAnswers;
            nonce_ = "fresh" + QByteArray::number(staleAnswers);
            return Challenge(true);
        }
        return Reply(200, "welcome");
    }

    ScriptedAnswer Challenge(bool stale) const {
        QByteArray quotedRealm = realm;
        quotedRealm.replace("\\", "\\\\").replace("\"", "\\\"");
        return Reply(401, "login please",
                     {{"WWW-Authenticate", "Digest realm=\"" + quotedRealm + "\", qop=\"auth\", nonce=\"" +
                                               nonce_ + "\", opaque=\"op\", algorithm=" + algorithm +
                                               (stale ? ", stale=true" : "")}});
    }

    // The answer's parameters, quoted ones with their escapes undone.
    static QHash<QByteArray, QByteArray> Params(const QByteArray& line) {
        QHash<QByteArray, QByteArray> params;
        static const QRegularExpression kParam(R"re(([a-z]+)=(?:"((?:[^"\\]|\\.)*)"|([^,\s]*)))re");
        const QString text = QString::fromUtf8(line.mid(line.indexOf("Digest ") + 7));
        for (auto match = kParam.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            QString value = found.captured(2).isNull() ? found.captured(3) : found.captured(2);
            value.replace(QRegularExpression(R"(\\(.))"), "\\1");
            params.insert(found.captured(1).toUtf8(), value.toUtf8());
        }
        return params;
    }

    bool Right(const QHash<QByteArray, QByteArray>& params, const SeenRequest& request) {
        const auto hashed = [this](const QByteArray& data) {
            return QCryptographicHash::hash(
                       data, algorithm == "SHA-256" ? QCryptographicHash::Sha256 : QCryptographicHash::Md5)
                .toHex();
        };
        const QByteArray count = QByteArray::number(++uses_[nonce_], 16).rightJustified(8, '0');
        const QByteArray secret = hashed(user + ':' + realm + ':' + password);
        const QByteArray target = hashed(request.method + ':' + request.path);
        const QByteArray response =
            hashed(secret + ':' + nonce_ + ':' + count + ':' + params.value("cnonce") + ":auth:" + target);
        return params.value("username") == user && params.value("realm") == realm &&
               params.value("nonce") == nonce_ && params.value("uri") == request.path &&
               params.value("qop") == "auth" && params.value("nc") == count &&
               params.value("opaque") == "op" && params.value("algorithm") == algorithm &&
               params.value("cnonce").size() == 32 && params.value("response") == response;
    }

    QByteArray nonce_ = "n0nce";
    QHash<QByteArray, int> uses_;
};

// A Digest answer carries every value as the standard quotes it: a backslash or a quote of the
// realm escaped, letters beyond ASCII in UTF-8, commas, semicolons and blanks as they are, a realm
// in UTF-8 sent back byte for byte; one Authorization line and no other line added.
TEST(HttpExchange, ADigestLoginGoesOutQuotedAsTheStandardSays) {
    const struct {
        QString user;
        QByteArray quoted;  // the user name as the header carries it
    } cases[] = {
        {"a\\b", R"("a\\b")"},
        {"ana", R"("ana")"},
        {QStringLiteral("jos\u00e9"), "\"jos\xc3\xa9\""},
        {"O'Neil, Jr.=1;x", R"("O'Neil, Jr.=1;x")"},
        {" spaced ", R"(" spaced ")"},
    };
    const struct {
        QByteArray realm;
        QByteArray quoted;
    } realms[] = {{"sur\"vey\\x", R"("sur\"vey\\x")"},
                  {"Umfrage \xc3\xbc \xe2\x82\xac", "\"Umfrage \xc3\xbc \xe2\x82\xac\""}};
    for (const auto& realm : realms) {
        for (const char* algorithm : {"MD5", "SHA-256"}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(c.user.toStdString() + " " + algorithm + " " + realm.realm.toStdString());
                DigestServer digest;
                digest.realm = realm.realm;
                digest.user = c.user.toUtf8();
                digest.password = "pa\"ss:w\\rd";
                digest.algorithm = algorithm;
                HttpExchange::Request request;
                request.url = QUrl(digest.server.Url("/survey.php?x=1"));
                request.post = false;
                request.user = c.user;
                request.password = QString::fromUtf8(digest.password);
                const HttpExchange::Response response = Exchange(request);
                EXPECT_EQ(response.httpStatus, 200);
                EXPECT_EQ(response.body, "welcome");
                ASSERT_EQ(digest.authorizations.size(), 1);
                const QRegularExpression expected(
                    "^" +
                    QRegularExpression::escape(QString::fromUtf8(
                        "Authorization: Digest username=" + c.quoted + ", realm=" + realm.quoted +
                        R"(, nonce="n0nce", uri="/survey.php?x=1", response=")")) +
                    "[0-9a-f]{" + (QByteArray(algorithm) == "MD5" ? "32" : "64") + "}" +
                    QRegularExpression::escape("\", algorithm=" + QString(algorithm) +
                                               ", opaque=\"op\", qop=auth, nc=00000001, ") +
                    "cnonce=\"[0-9a-f]{32}\"$");
                EXPECT_TRUE(expected.match(QString::fromUtf8(digest.authorizations.first())).hasMatch())
                    << digest.authorizations.first().constData();
                ASSERT_EQ(digest.server.requests.size(), 2);
                EXPECT_EQ(digest.server.requests[1].head.count('\n'),
                          digest.server.requests[0].head.count('\n') + 1);
            }
        }
    }
}

// A Digest login, like a Basic one, is offered at most twice after the first request; a nonce the
// server replaced as stale is answered anew, its count starting again.
TEST(HttpExchange, ADigestLoginIsOfferedOnlySoOftenAndFollowsANewNonce) {
    const struct {
        const char* why;
        const char* password;
        int stale;
        Failure failure;
        int status;
        int requests;
    } cases[] = {
        {"right", "s3cr3t", 0, Failure::None, 200, 2},
        {"a stale nonce", "s3cr3t", 1, Failure::None, 200, 3},
        {"wrong", "wrong", 0, Failure::LoginRejected, 401, 3},
        {"stale twice", "s3cr3t", 2, Failure::LoginRejected, 401, 3},
    };
    for (const auto& c : cases) {
        DigestServer digest;
        digest.user = "ana";
        digest.password = "s3cr3t";
        digest.staleAnswers = c.stale;
        HttpExchange::Request request;
        request.url = QUrl(digest.server.Url());
        request.form = "ovicmd=start";
        request.user = "ana";
        request.password = c.password;
        const HttpExchange::Response response = Exchange(request);
        EXPECT_EQ(response.failure, c.failure) << c.why;
        EXPECT_EQ(response.httpStatus, c.status) << c.why;
        EXPECT_EQ(digest.server.requests.size(), c.requests) << c.why;
        for (const SeenRequest& seen : digest.server.requests) {
            EXPECT_EQ(seen.body, request.form) << c.why;
        }
    }
}

// A login the server took goes with the next request to the same script and login at once (a
// Digest one with the nonce's next count), as browsers send it; not to another script, not with
// another login, and not once the server refused it.
TEST(HttpExchange, ALoginTheServerTookGoesWithTheNextRequestAtOnce) {
    DigestServer digest;
    digest.user = "ana";
    digest.password = "s3cr3t";
    HttpExchange exchange;
    HttpExchange::Request request;
    request.url = QUrl(digest.server.Url("/survey.php?ovacmd=1"));
    request.post = false;
    request.user = "ana";
    request.password = "s3cr3t";
    const struct {
        const char* why;
        QString path;
        QString password;
        int status;
        QStringList counts;  // the nonce count of each request sent, "-" without a login
    } cases[] = {
        {"asked first", "/survey.php?ovacmd=1", "s3cr3t", 200, {"-", "00000001"}},
        {"the same script", "/survey.php?ovacmd=2", "s3cr3t", 200, {"00000002"}},
        {"again", "/survey.php?ovacmd=3", "s3cr3t", 200, {"00000003"}},
        {"another script", "/other.php", "s3cr3t", 200, {"-", "00000004"}},
        {"another login", "/other.php", "wrong", 401, {"-", "00000005", "00000006"}},
        {"after a refusal", "/other.php", "s3cr3t", 200, {"-", "00000007"}},
    };
    static const QRegularExpression kCount("nc=([0-9a-f]{8})");
    for (const auto& c : cases) {
        digest.server.requests.clear();
        request.url = QUrl(digest.server.Url(c.path));
        request.password = c.password;
        EXPECT_EQ(Exchange(exchange, request).httpStatus, c.status) << c.why;
        QStringList counts;
        for (const SeenRequest& seen : digest.server.requests) {
            const QRegularExpressionMatch count =
                kCount.match(QString::fromUtf8(seen.headers.value("authorization")));
            counts << (count.hasMatch() ? count.captured(1) : QStringLiteral("-"));
        }
        EXPECT_EQ(counts, c.counts) << c.why;
    }

    // Basic alike: asked once, then sent at once.
    const QByteArray login = "Basic " + QByteArray("ana:s3cr3t").toBase64();
    ScriptedHttpServer basic([&](const SeenRequest& seen) {
        return seen.headers.value("authorization") == login
                   ? Reply(200, "welcome")
                   : Reply(401, "login please", {{"WWW-Authenticate", "Basic realm=\"survey\""}});
    });
    request.url = QUrl(basic.Url());
    request.password = "s3cr3t";
    EXPECT_EQ(Exchange(exchange, request).httpStatus, 200);
    EXPECT_EQ(Exchange(exchange, request).httpStatus, 200);
    ASSERT_EQ(basic.requests.size(), 3);
    EXPECT_FALSE(basic.requests[0].headers.contains("authorization"));
    EXPECT_EQ(basic.requests[2].headers.value("authorization"), login);
}

// A login the address names before "@" is answered as a stored one is, only when asked, quoted as
// the standard says; the request line and its Host header name no login.
TEST(HttpExchange, ALoginTheAddressNamesIsAnsweredAsAStoredOne) {
    DigestServer digest;
    digest.user = "dom\\ana";
    digest.password = "s3:cr3t";
    HttpExchange::Request request;
    request.url = QUrl(digest.server.Url("/survey.php").replace("http://", "http://dom%5Cana:s3%3Acr3t@"));
    request.post = false;
    const HttpExchange::Response response = Exchange(request);
    EXPECT_EQ(response.httpStatus, 200);
    ASSERT_EQ(digest.server.requests.size(), 2);
    EXPECT_FALSE(digest.server.requests[0].headers.contains("authorization"));
    EXPECT_FALSE(digest.server.requests[0].head.contains("dom"));
    ASSERT_EQ(digest.authorizations.size(), 1);
    EXPECT_TRUE(digest.authorizations.first().startsWith(R"(Authorization: Digest username="dom\\ana", )"))
        << digest.authorizations.first().constData();
}

// A user name that no login can carry as typed, and an address that is no web address, send
// nothing at all, whatever login the server would ask for; the callback says why, from the event
// loop.
TEST(HttpExchange, WhatCannotGoOutAsTypedSendsNothing) {
    for (const QByteArray& challenge : {QByteArray("Basic realm=\"survey\""),
                                        QByteArray("Digest realm=\"survey\", nonce=\"n\", qop=\"auth\"")}) {
        ScriptedHttpServer server([&](const SeenRequest&) {
            return Reply(401, "login please", {{"WWW-Authenticate", challenge}});
        });
        for (const QString& user :
             {QStringLiteral("ana\r\nX-Injected: 1"), QStringLiteral("ana\", realm=\"x"),
              QStringLiteral("ana:admin"), QStringLiteral("ana\x01")}) {
            HttpExchange::Request request;
            request.url = QUrl(server.Url());
            request.user = user;
            request.password = "pw";
            const HttpExchange::Response response = Exchange(request);
            EXPECT_EQ(response.failure, Failure::Refused) << user.toStdString();
            EXPECT_FALSE(response.errorText.isEmpty());
            EXPECT_EQ(response.errorText, RequestChecks::LoginRefusal(user));
            EXPECT_TRUE(response.unreached);
        }
        EXPECT_TRUE(server.requests.isEmpty()) << challenge.constData();
    }
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/survey.php", "http:///survey.php"}) {
        HttpExchange::Request request;
        request.url = QUrl(address);
        const HttpExchange::Response response = Exchange(request);
        EXPECT_EQ(response.failure, Failure::Refused) << address;
        EXPECT_EQ(response.errorText, QString(address) + ": not an http or https address");
    }
}

// A server that asks only for logins the program cannot give gets none: the first request goes
// without one, nothing follows it, and the reply says which login was asked for and why it cannot
// be given, with or without a stored login (entering one would not help). A Basic challenge
// beside such a one is answered as before.
TEST(HttpExchange, ALoginTheProgramCannotGiveIsToldByName) {
    const QString frame = LoginSchemes::CannotGive();
    const struct {
        QByteArray challenge;
        QString why;  // empty: answered
    } cases[] = {
        {R"(Digest realm="s", nonce="n", qop="auth-int")",
         "Digest that also protects the message body (qop \"auth-int\"), which the program does not do"},
        {R"(Digest realm="s", nonce="n", qop="auth-int", algorithm=SHA-256)",
         "Digest that also protects the message body (qop \"auth-int\"), which the program does not do"},
        {R"(Digest realm="s", nonce="n", qop="auth", algorithm=SHA-512-256)",
         "Digest with the algorithm SHA-512-256, which the program does not compute"},
        {R"(Digest realm="s", nonce="n", algorithm=MD5-sess)",
         "Digest with the algorithm MD5-sess but without qop, so that no answer can carry the client's "
         "nonce it needs"},
        {R"(Digest realm="s", nonce="n", qop="auth", algorithm=ROT13)",
         "Digest with the algorithm \"ROT13\", which is none of the standard's"},
        {"Digest realm=\"s\", nonce=\"n\x01\x1b\", qop=\"auth\"",
         "Digest whose nonce holds control characters, which no answer can repeat"},
        {R"(Digest realm="s")", "Digest without a nonce"},
        {R"(Bearer realm="s")", "the login scheme \"bearer\", which the program does not speak"},
        {R"(Digest realm="s", nonce="n", algorithm=SHA-512-256, Digest realm="s", nonce="n", qop="auth-int")",
         "Digest with the algorithm SHA-512-256, which the program does not compute; Digest that also "
         "protects the message body (qop \"auth-int\"), which the program does not do"},
        {R"(Digest realm="s", nonce="n", qop="auth-int", Basic realm="s")", {}},
    };
    for (const auto& c : cases) {
        ScriptedHttpServer server([&](const SeenRequest& request) {
            if (request.headers.value("authorization") == "Basic " + QByteArray("ana:pw").toBase64()) {
                return Reply(200, "welcome");
            }
            return Reply(401, "login please", {{"WWW-Authenticate", c.challenge}});
        });
        for (const char* user : {"ana", ""}) {
            SCOPED_TRACE(std::string(c.challenge.constData()) + " / " + user);
            server.requests.clear();
            HttpExchange::Request request;
            request.url = QUrl(server.Url());
            request.user = user;
            request.password = "pw";
            const HttpExchange::Response response = Exchange(request);
            if (c.why.isEmpty()) {
                EXPECT_EQ(response.failure, *user ? Failure::None : Failure::LoginMissing);
                continue;
            }
            EXPECT_EQ(response.failure, Failure::LoginUnanswerable);
            EXPECT_EQ(response.httpStatus, 401);
            EXPECT_EQ(response.errorText, frame.arg(c.why));
            ASSERT_EQ(server.requests.size(), 1);
            EXPECT_FALSE(server.requests.first().headers.contains("authorization"));
        }
    }
}

// NTLM carries the login in UTF-16 of its own: it is handed over as typed, not re-encoded.
TEST(HttpExchange, AnNtlmLoginGoesOutAsTyped) {
    QByteArray user;
    ScriptedHttpServer server([&](const SeenRequest& request) {
        const QByteArray authorization = request.headers.value("authorization");
        if (!authorization.startsWith("NTLM ")) {
            return Reply(401, "login please", {{"WWW-Authenticate", "NTLM"}});
        }
        const QByteArray message = QByteArray::fromBase64(authorization.mid(5));
        if (message.size() > 8 && message.at(8) == 1) {
            // The challenge: the magic, type 2, no target name, Unicode flag, 8 challenge bytes,
            // the context and no target information.
            QByteArray challenge("NTLMSSP\0", 8);
            challenge += QByteArray("\x02\0\0\0", 4) + QByteArray(8, '\0') + QByteArray("\x01\x02\0\0", 4) +
                         QByteArray("01234567") + QByteArray(16, '\0');
            return Reply(401, "", {{"WWW-Authenticate", "NTLM " + challenge.toBase64()}});
        }
        // The answer's user field: its length and offset, little-endian, after five other fields.
        const auto word = [&](int at) {
            return static_cast<unsigned char>(message.at(at)) |
                   (static_cast<unsigned char>(message.at(at + 1)) << 8);
        };
        if (message.size() >= 44) {
            user = message.mid(word(40), word(36));
        }
        return Reply(200, "welcome");
    });
    HttpExchange::Request request;
    request.url = QUrl(server.Url());
    request.user = QStringLiteral("jos\u00e9");
    request.password = QStringLiteral("caf\u00e9");
    const HttpExchange::Response response = Exchange(request);
    EXPECT_EQ(response.httpStatus, 200);
    EXPECT_EQ(user, QByteArray("j\0o\0s\0\xe9\0", 8));
    EXPECT_EQ(server.requests.size(), 3);
}

// A server that refuses every request (401, the same challenges each time, its connection closed
// or kept), for each login scheme alone and beside Basic: one exchange sends at most three
// requests, the network layer's own among them, and ends with the words that name what it met;
// where the program cannot give the login, no password goes out. Without a stored login the first
// refusal ends it, asking for one where the program could answer.
TEST(HttpExchange, EveryExchangeEndsWithinThreeRequestsAndSaysWhatItMet) {
    for (const LoginSchemes::Refusing& row : LoginSchemes::Table()) {
        for (const bool kept : {false, true}) {
            ScriptedHttpServer server([&](const SeenRequest&) {
                ScriptedAnswer answer = Reply(401, "<html>401 Authorization Required</html>");
                for (const QByteArray& offered : row.offered) {
                    answer.headers.append({"WWW-Authenticate", offered});
                }
                answer.keepAlive = kept;
                return answer;
            });
            for (const char* user : {"ana", ""}) {
                SCOPED_TRACE(std::string(row.name) + (kept ? ", kept" : ", closed") + " / " + user);
                server.requests.clear();
                HttpExchange::Request request;
                request.url = QUrl(server.Url());
                request.user = user;
                request.password = "pw";
                const HttpExchange::Response response = Exchange(request);
                EXPECT_EQ(response.httpStatus, 401);
                const int requests = *user != '\0' ? row.requests : 1;
                EXPECT_EQ(server.requests.size(), requests);
                EXPECT_EQ(response.requestsSent, requests);
                if (*user == '\0' && row.answerable) {
                    EXPECT_EQ(response.failure, Failure::LoginMissing);
                } else if (row.words == LoginSchemes::WrongLogin()) {
                    EXPECT_EQ(response.failure, Failure::LoginRejected);
                } else {
                    EXPECT_EQ(response.failure, Failure::LoginUnanswerable);
                    EXPECT_EQ(response.errorText, row.words);
                    // At most NTLM's first message, which names nobody and carries no password.
                    for (const SeenRequest& seen : server.requests) {
                        const QByteArray authorization = seen.headers.value("authorization");
                        EXPECT_TRUE(authorization.isEmpty() ||
                                    (authorization.startsWith("NTLM ") &&
                                     QByteArray::fromBase64(authorization.mid(5)).mid(8, 4) ==
                                         QByteArray("\x01\0\0\0", 4)))
                            << authorization.constData();
                    }
                }
            }
        }
    }
}

// A web server that keeps an NTLM login's connection and checks the answer's NTLMv2 response
// against the password it keeps, computed here as MS-NLMP defines it: its challenge names its
// domain (and, when told, its time), and the answer must come on the connection the challenge
// went out on.
class NtlmServer {
  public:
    QString user = "ana";
    QString domain = "SURVEYS";
    QString password = "s3cr3t";
    bool serverTime = false;
    QList<int> challengedOn;  // the connections the challenges went out on
    QByteArray answerTime;    // the time the last answer's response names
    ScriptedHttpServer server{[this](const SeenRequest& request) { return Answer(request); }};

  private:
    static QByteArray Utf16(const QString& text) {
        QByteArray bytes;
        for (const QChar c : text) {
            bytes += char(c.unicode() & 0xff);
            bytes += char(c.unicode() >> 8);
        }
        return bytes;
    }
    static QByteArray Field(const QByteArray& message, int at) {
        return message.mid(qFromLittleEndian<quint32>(message.constData() + at + 4),
                           qFromLittleEndian<quint16>(message.constData() + at));
    }
    static QByteArray Pair(quint16 id, const QByteArray& value) {
        QByteArray pair(4, '\0');
        qToLittleEndian(id, pair.data());
        qToLittleEndian(quint16(value.size()), pair.data() + 2);
        return pair + value;
    }
    ScriptedAnswer Refused() {
        ScriptedAnswer answer = Reply(401, "login please", {{"WWW-Authenticate", "NTLM"}});
        answer.keepAlive = true;
        return answer;
    }
    ScriptedAnswer Answer(const SeenRequest& request) {
        const QByteArray authorization = request.headers.value("authorization");
        const QByteArray message = QByteArray::fromBase64(authorization.mid(5));
        if (!authorization.startsWith("NTLM ") || message.size() < 12) {
            return Refused();
        }
        if (message.at(8) == 1) {
            challengedOn << request.connection;
            const QByteArray name = Utf16(domain);
            QByteArray info = Pair(2, name);
            if (serverTime) {
                info += Pair(7, QByteArray("\x00\x80\x3e\xd5\xde\xb1\x9d\x01", 8));
            }
            info += Pair(0, {});
            // The magic, type 2, the target name's field, UTF-16 names, the NTLM response and the
            // target information, the challenge, eight reserved bytes, the target information's
            // field, then both.
            QByteArray challenge("NTLMSSP\0\x02\0\0\0", 12);
            QByteArray fields(36, '\0');
            qToLittleEndian(quint16(name.size()), fields.data());
            qToLittleEndian(quint16(name.size()), fields.data() + 2);
            qToLittleEndian(quint32(48), fields.data() + 4);
            qToLittleEndian(quint32(0x00800201), fields.data() + 8);
            fields.replace(12, 8, kChallenge);
            qToLittleEndian(quint16(info.size()), fields.data() + 28);
            qToLittleEndian(quint16(info.size()), fields.data() + 30);
            qToLittleEndian(quint32(48 + name.size()), fields.data() + 32);
            challenge += fields + name + info;
            ScriptedAnswer answer = Reply(401, "", {{"WWW-Authenticate", "NTLM " + challenge.toBase64()}});
            answer.keepAlive = true;
            return answer;
        }
        const QByteArray nt = Field(message, 20);
        const QByteArray blob = nt.mid(16);
        answerTime = blob.mid(8, 8);
        const QByteArray key = QMessageAuthenticationCode::hash(
            Utf16(user.toUpper() + domain),
            QCryptographicHash::hash(Utf16(password), QCryptographicHash::Md4), QCryptographicHash::Md5);
        const bool right =
            Field(message, 36) == Utf16(user) && Field(message, 28) == Utf16(domain) && nt.size() > 16 &&
            nt.left(16) == QMessageAuthenticationCode::hash(kChallenge + blob, key, QCryptographicHash::Md5);
        // The login holds for the connection the challenge went out on, and no other.
        if (!right || challengedOn.isEmpty() || challengedOn.last() != request.connection) {
            return Refused();
        }
        ScriptedAnswer answer = Reply(200, "welcome");
        answer.keepAlive = true;
        return answer;
    }

    const QByteArray kChallenge = "\x01\x23\x45\x67\x89\xab\xcd\xef";
};

// An NTLM login the server completes: the first request, the negotiate message and the answer to
// the server's challenge, on the connection the challenge came on; three requests, a password
// refused included. The domain is the one typed before "\", else the server's, and the server's
// time goes into the answer when it names one. A request without a form (a download's) goes on
// as a POST of its address's query, which the layer sends again with its answer.
TEST(HttpExchange, AnNtlmLoginTheServerCompletesTakesThreeRequests) {
    const struct {
        const char* why;
        QString user;
        QString password;
        bool serverTime;
        bool post;
        int status;
        Failure failure;
    } cases[] = {
        {"right", "ana", "s3cr3t", false, true, 200, Failure::None},
        {"right, a download", "ana", "s3cr3t", true, false, 200, Failure::None},
        {"its domain typed", "SURVEYS\\ana", "s3cr3t", true, true, 200, Failure::None},
        {"another domain typed", "ELSEWHERE\\ana", "s3cr3t", false, true, 401, Failure::LoginRejected},
        {"a wrong password", "ana", "wrong", true, true, 401, Failure::LoginRejected},
        {"a wrong password, a download", "ana", "wrong", false, false, 401, Failure::LoginRejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        NtlmServer ntlm;
        ntlm.serverTime = c.serverTime;
        HttpExchange::Request request;
        request.url = QUrl(ntlm.server.Url("/survey.php?ova=1&ovacmd=ovusersmax&hash=k%2By"));
        request.post = c.post;
        request.form = c.post ? QByteArray("ovicmd=start") : QByteArray();
        request.user = c.user;
        request.password = c.password;
        const HttpExchange::Response response = Exchange(request);
        EXPECT_EQ(response.httpStatus, c.status);
        EXPECT_EQ(response.failure, c.failure);
        ASSERT_EQ(ntlm.server.requests.size(), 3);
        EXPECT_EQ(response.requestsSent, 3);
        EXPECT_EQ(ntlm.server.requests[2].connection, ntlm.server.requests[1].connection);
        EXPECT_EQ(ntlm.answerTime == QByteArray("\x00\x80\x3e\xd5\xde\xb1\x9d\x01", 8), c.serverTime);
        EXPECT_EQ(ntlm.server.requests[0].method, c.post ? "POST" : "GET");
        for (const SeenRequest& seen : ntlm.server.requests.mid(c.post ? 0 : 1)) {
            EXPECT_EQ(seen.method, "POST");
            EXPECT_EQ(seen.path, "/survey.php?ova=1&ovacmd=ovusersmax&hash=k%2By");
            EXPECT_EQ(seen.body, c.post ? request.form : QByteArray("ova=1&ovacmd=ovusersmax&hash=k%2By"));
        }
        if (c.status == 200) {
            EXPECT_EQ(response.body, "welcome");
        }
    }
}

TEST(HttpExchange, ARedirectIsNotFollowed) {
    ScriptedHttpServer server([](const SeenRequest&) {
        return Reply(302, "", {{"Location", "http://127.0.0.1:1/elsewhere.php"}});
    });
    HttpExchange::Request request;
    request.url = QUrl(server.Url());
    request.user = "ana";
    request.password = "s3cr3t";
    const HttpExchange::Response response = Exchange(request);
    EXPECT_EQ(response.failure, Failure::None);
    EXPECT_EQ(response.httpStatus, 302);
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(server.requests.size(), 1);
}

TEST(HttpExchange, OnlyATimeWithoutProgressEndsARequest) {
    ScriptedAnswer slow = Reply(200, "0123456789");
    slow.dripMs = 80;
    ScriptedAnswer silent;
    silent.action = ScriptedAnswer::Action::Hang;
    ScriptedHttpServer server(
        [&](const SeenRequest& request) { return request.path == "/slow" ? slow : silent; });
    HttpExchange::Request request;
    request.idleTimeoutMs = 400;

    // Ten bytes over most of a second, never 400 ms apart: the whole reply.
    request.url = QUrl(server.Url("/slow"));
    QElapsedTimer clock;
    clock.start();
    const HttpExchange::Response slowReply = Exchange(request);
    EXPECT_GT(clock.elapsed(), 600);
    EXPECT_EQ(slowReply.failure, Failure::None);
    EXPECT_EQ(slowReply.body, "0123456789");

    request.url = QUrl(server.Url("/silent"));
    clock.restart();
    const HttpExchange::Response silentReply = Exchange(request);
    // Ended by the idle time (no other limit applies), and not before it: a busy machine only
    // makes the wait longer.
    EXPECT_EQ(silentReply.failure, Failure::TimedOut);
    EXPECT_GE(clock.elapsed(), 350);
}

TEST(HttpExchange, ConnectionsThatFailOrAreAbandoned) {
    // Nothing listens on the port any more.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    HttpExchange::Request request;
    request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/survey.php").arg(port));
    const HttpExchange::Response refused = Exchange(request);
    EXPECT_EQ(refused.failure, Failure::ConnectionFailed);
    EXPECT_EQ(refused.httpStatus, 0);
    EXPECT_FALSE(refused.errorText.isEmpty());

    // The head of a reply and part of its body, then the connection closes: cut short, every time
    // and whatever length was announced, however the network layer sees the close.
    ScriptedAnswer cut = Reply(200, "OVI=002001000;S=0;L=0;R=0");
    cut.action = ScriptedAnswer::Action::Truncate;
    ScriptedHttpServer server([&](const SeenRequest&) { return cut; });
    request.url = QUrl(server.Url());
    for (const qint64 announced : {cut.body.size() + 1, cut.body.size() + 100, qint64(1) << 30}) {
        cut.contentLength = announced;
        for (int run = 0; run < 5; ++run) {
            const HttpExchange::Response response = Exchange(request);
            EXPECT_EQ(response.failure, Failure::CutShort) << announced;
            EXPECT_EQ(response.announcedLength, announced);
            EXPECT_FALSE(response.Succeeded());
        }
    }
    cut.contentLength = -1;

    // An abandoned request never calls back; the exchange serves the next one.
    cut.action = ScriptedAnswer::Action::Hang;
    HttpExchange exchange;
    bool called = false;
    exchange.Send(request, [&](const HttpExchange::Response&) { called = true; });
    EXPECT_TRUE(exchange.Busy());
    exchange.Abort();
    EXPECT_FALSE(exchange.Busy());
    cut = Reply(200, "again");
    std::optional<HttpExchange::Response> next;
    QEventLoop loop;
    exchange.Send(request, [&](const HttpExchange::Response& r) {
        next = r;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(called);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->body, "again");
}

// A connection closed before any byte of the reply: the network layer may send a request again by
// itself, but never a form (the script may have acted on it: an invitee stored and mailed).
TEST(HttpExchange, AFormIsPostedOnceEvenWhenTheConnectionClosesUnanswered) {
    ScriptedHttpServer server([](const SeenRequest&) {
        ScriptedAnswer closed;
        closed.action = ScriptedAnswer::Action::Close;
        return closed;
    });
    HttpExchange::Request request;
    request.url = QUrl(server.Url());
    request.form = "ovicmd=invite&ovi=1&email=ana%40example.org";
    const HttpExchange::Response response = Exchange(request);
    EXPECT_EQ(response.failure, Failure::ConnectionFailed);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].body, request.form);
    EXPECT_EQ(server.requests[0].headers.value("content-length"), QByteArray::number(request.form.size()));
}

}  // namespace
