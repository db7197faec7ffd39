// HttpExchange against a scripted server on loopback: what goes out and comes back, the login
// offered a limited number of times, no redirect followed, the time-out that only a lack of
// progress triggers, and connections that fail or are abandoned.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTimer>
#include <optional>

#include "common/net/HttpExchange.h"
#include "support/ScriptedHttpServer.h"

namespace {

using Failure = HttpExchange::Response::Failure;

// Sends the request and waits (at most 20 seconds) for its one callback.
HttpExchange::Response Exchange(const HttpExchange::Request& request) {
    HttpExchange exchange;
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
