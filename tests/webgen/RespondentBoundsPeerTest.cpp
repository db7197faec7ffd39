// Every request a respondent makes ends within the survey's bound while a table of its database is
// locked by hand (LOCK TABLES … WRITE on MariaDB, LOCK TABLE … IN ACCESS EXCLUSIVE MODE on
// PostgreSQL), straight and behind pgbouncer, served by nginx with php-fpm: the filters' first
// page, a returning browser's, the invitation code's look-up, the load of what an invitee saved and
// the final page; many first pages at once hold no worker past the bound, so that a page of another
// survey on the same host is served meanwhile. Behind pgbouncer the bound holds with more
// respondents storing at once than the pool has server connections, and after the server
// restarted, with the pooler's settings that the help asks for. On SQLite a first page that reads
// the users table in slices waits no longer than the bound in all.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <thread>

#include "common/platform/SafeFileWriter.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

// The bound the tests give the survey (its own is 5 s), and pgbouncer's wait for a server
// connection below it, as the help asks.
constexpr int kBoundSeconds = 2;
const QString kPoolerWait = QStringLiteral("query_wait_timeout = 1");

// Requests at once, each from a client of its own. argv: the mode ("first": a GET of the entry;
// "final": each client is brought to the last page one after the other, the first page and pages
// 1 and 2, then all post it at once), the entry's address, the pages' bodies, the clients, the
// texts to look for in each reply, and an address of another page fetched 300 ms after the
// requests went ("" for none). Prints, as JSON, for each reply its status, the milliseconds it
// took, the page it shows (its "frompage", "" for none) and which texts it holds; and the other
// page's the same.
const char kAtOnce[] = R"JS(
const [mode, url, pagesJson, clients, textsJson, other] = process.argv.slice(2);
const pages = JSON.parse(pagesJson);
const texts = JSON.parse(textsJson);
async function request(jar, target, body) {
  const headers = {};
  const cookie = Object.entries(jar).map(([name, value]) => `${name}=${value}`).join('; ');
  if (cookie) headers.Cookie = cookie;
  if (body !== undefined) headers['Content-Type'] = 'application/x-www-form-urlencoded';
  const start = Date.now();
  try {
    const reply = await fetch(target, {method: body === undefined ? 'GET' : 'POST', redirect: 'manual', headers,
                                       body, signal: AbortSignal.timeout(120000)});
    for (const set of reply.headers.getSetCookie()) {
      const pair = set.split(';')[0];
      jar[pair.slice(0, pair.indexOf('='))] = pair.slice(pair.indexOf('=') + 1);
    }
    const text = await reply.text();
    const page = /name="frompage" value="([0-9]+)"/.exec(text);
    return {status: reply.status, ms: Date.now() - start, page: page ? page[1] : '',
            texts: texts.filter(t => text.includes(t))};
  } catch (error) {
    return {status: 0, ms: Date.now() - start, page: '', texts: [String(error)]};
  }
}
const jars = Array.from({length: Number(clients)}, () => ({}));
if (mode === 'final') {
  for (const jar of jars) {
    await request(jar, url);
    for (const body of pages.slice(0, 2)) await request(jar, url, body);
  }
}
const all = jars.map(jar => request(jar, url, mode === 'final' ? pages[2] : undefined));
let otherReply = null;
if (other) {
  await new Promise(done => setTimeout(done, 300));
  otherReply = await request({}, other);
}
console.log(JSON.stringify({replies: await Promise.all(all), other: otherReply}));
)JS";

struct AtOnce {
    QJsonArray replies;
    QJsonObject other;
    // The longest of the replies' waits, in milliseconds.
    int Longest() const {
        int longest = 0;
        for (const auto& reply : replies) {
            longest = std::max(longest, reply.toObject()["ms"].toInt());
        }
        return longest;
    }
};

class RespondentBounds : public RespondentPeerFixture {
  protected:
    // kAtOnce's replies, `clients` of them, to the entry's address.
    AtOnce RequestsAtOnce(const QString& mode, const QString& url, int clients, const QString& other = {}) {
        const QString client = folder.file("at-once.mjs");
        if (!QFileInfo::exists(client)) {
            EXPECT_EQ(WriteWholeFile(client, kAtOnce), "");
        }
        const QJsonArray texts{kWaitedTooLong, kDatabaseFull, kConnectionFailed};
        const CommandResult run = Peers::RunCommand(
            "node",
            {client, mode, url, QString::fromUtf8(QJsonDocument(PageBodies()).toJson(QJsonDocument::Compact)),
             QString::number(clients), QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact)),
             other},
            {}, 600000);
        EXPECT_TRUE(run.ok()) << run.output.toStdString();
        const QJsonObject result =
            QJsonDocument::fromJson(run.output.trimmed().split('\n').last().toUtf8()).object();
        EXPECT_EQ(result["replies"].toArray().size(), clients) << run.output.toStdString();
        return {result["replies"].toArray(), result["other"].toObject()};
    }

    // The survey published in the test's folder, which serves as the web server's document root:
    // its address there.
    QString Entry(const QString& survey, const QString& query = {}) {
        return "/" + QFileInfo(survey).fileName() + "/survey.php" + query;
    }
};

class RespondentBoundsOnEachServer : public RespondentBounds, public ::testing::WithParamInterface<int> {};

// With the table each request reads locked by hand, every kind of request a respondent makes is
// answered within the bound, while the lock is still held: a new browser's first page (the IP
// filter's look-up) and a returning browser's (the cookie's too) let the respondent in, as where
// the filters cannot tell; the invitation code's look-up, the load of what the invitee saved and
// the final page say that the database was busy for too long (503). Nothing is stored.
TEST_P(RespondentBoundsOnEachServer, EveryRequestIsAnsweredWithinTheBoundWhileATableIsLockedByHand) {
    SurveySetting("filtrocookie", "True");
    SurveySetting("filtroip", "True");
    UseKind(GetParam());
    const QString filtered = Publish();
    const PeerDatabase filteredDatabase = database;
    SetClassConstant(filtered, "WAIT_SECONDS", QString::number(kBoundSeconds));
    SurveySetting("filtrocookie", "False");
    SurveySetting("filtroip", "False");
    ByInvitation();
    UseKind(GetParam());
    const QString invited = Publish();
    const PeerDatabase invitedDatabase = database;
    SetClassConstant(invited, "WAIT_SECONDS", QString::number(kBoundSeconds));
    Invite(invited, "c0de-ANA");
    const std::unique_ptr<WebServer> web = StartWebServer(WebFrontEnd::NginxFpm, folder.path(), {}, 4);
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();

    // What an invitee saved, to be loaded again on the next visit.
    web->ForgetCookies();
    ASSERT_EQ(PageOf(web->Get(Entry(invited, "?ic=c0de-ANA"))), 1);
    Form save = PageOne();
    save[1] = {"guardar", "Save & Continue Later"};
    ASSERT_TRUE(web->Post(Entry(invited), save).body.contains("Saved for later"));
    web->ForgetCookies();
    // A browser with the filter cookie, which comes back.
    ASSERT_EQ(PageOf(web->Get(Entry(filtered))), 1);
    const QByteArray filterCookie = "OVC" + SessionCookieOf(filtered).mid(3);
    const QByteArray cookie = web->CookieValue(filterCookie);
    ASSERT_FALSE(cookie.isEmpty());
    // A respondent of another browser on the last page.
    web->ForgetCookies();
    ASSERT_EQ(PageOf(web->Get(Entry(filtered))), 1);
    ASSERT_EQ(PageOf(web->Post(Entry(filtered), PageOne())), 2);
    ASSERT_EQ(PageOf(web->Post(Entry(filtered), PageTwo())), 3);
    const QByteArray lastPage[] = {web->CookieValue(filterCookie),
                                   web->CookieValue(SessionCookieOf(filtered))};

    const struct {
        const char* request;
        const char* table;
        std::function<HttpReply()> send;
        int status;  // 200 with page 1, or 503 with the words that the database was busy too long
        const PeerDatabase* database;  // the survey's
    } requests[] = {
        {"a new browser's first page", "ovusers",
         [&] {
             web->ForgetCookies();
             return web->Get(Entry(filtered));
         },
         200, &filteredDatabase},
        {"a returning browser's first page", "ovusers",
         [&] {
             web->ForgetCookies();
             web->SetCookie(filterCookie, cookie);
             return web->Get(Entry(filtered));
         },
         200, &filteredDatabase},
        {"the invitation code's look-up", "ovinvitations",
         [&] {
             web->ForgetCookies();
             return web->Get(Entry(invited, "?ic=c0de-ANA"));
         },
         503, &invitedDatabase},
        {"the load of what the invitee saved", "ovanswerstmp",
         [&] {
             web->ForgetCookies();
             return web->Get(Entry(invited, "?ic=c0de-ANA"));
         },
         503, &invitedDatabase},
        {"the final page", "ovusers",
         [&] {
             web->ForgetCookies();
             web->SetCookie(filterCookie, lastPage[0]);
             web->SetCookie(SessionCookieOf(filtered), lastPage[1]);
             return web->Post(Entry(filtered), PageThree(), 120000);
         },
         503, &filteredDatabase},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.request);
        qint64 waited = 0;
        // The lock's holder reaches the survey's database.
        database = *request.database;
        const auto [reply, held] = WhileLockHeld("table", Table(request.table), [&] {
            QElapsedTimer timer;
            timer.start();
            const HttpReply got = request.send();
            waited = timer.elapsed();
            return got;
        });
        EXPECT_TRUE(held);
        EXPECT_EQ(reply.status, request.status) << reply.body.left(400).toStdString();
        if (request.status == 200) {
            EXPECT_EQ(PageOf(reply), 1);
        } else {
            EXPECT_TRUE(reply.body.contains(kWaitedTooLong)) << reply.body.left(400).toStdString();
        }
        std::printf("[ waited ] %s, %s locked: %s: %d after %lld ms\n", KindWord(GetParam()).c_str(),
                    request.table, request.request, reply.status, static_cast<long long>(waited));
    }
    // The invitee comes back once the tables are free, to what they saved.
    web->ForgetCookies();
    const HttpReply back = web->Get(Entry(invited, "?ic=c0de-ANA"));
    EXPECT_EQ(PageOf(back), 1);
    EXPECT_TRUE(back.body.contains("DROP TABLE t1_ovanswers; --")) << back.body.toStdString();
    EXPECT_TRUE(Users(filtered).isEmpty());
    EXPECT_TRUE(web->Problems().isEmpty()) << web->ErrorLog().toStdString();
}

// Three times as many first pages at once as php-fpm has workers, with the users table locked by
// hand for eight times the bound: each lets its respondent in within the bound, so that no worker is
// held until the lock goes, and a page of another survey on the same host, which the lock does not
// touch, is served while it is still held.
TEST_P(RespondentBoundsOnEachServer, ManyFirstPagesAtOnceHoldNoWorkerPastTheBound) {
    constexpr int kWorkers = 4;
    SurveySetting("filtroip", "True");
    UseKind(GetParam());
    const QString filtered = Publish();
    const PeerDatabase filteredDatabase = database;
    SetClassConstant(filtered, "WAIT_SECONDS", QString::number(kBoundSeconds));
    SurveySetting("filtroip", "False");
    UseKind(GetParam());
    const QString other = Publish();
    database = filteredDatabase;
    const std::unique_ptr<WebServer> web = StartWebServer(WebFrontEnd::NginxFpm, folder.path(), {}, kWorkers);
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
    AtOnce firsts;
    const auto request = [&] {
        firsts = RequestsAtOnce("first", web->Url(Entry(filtered)), 3 * kWorkers, web->Url(Entry(other)));
        return HttpReply{};
    };
    EXPECT_TRUE(WhileLockHeld("table", Table("ovusers"), request, {}, 8000 * kBoundSeconds).second);
    for (const auto& reply : firsts.replies) {
        EXPECT_EQ(reply.toObject()["page"].toString(), "1")
            << QJsonDocument(reply.toObject()).toJson().toStdString();
    }
    EXPECT_EQ(firsts.other["page"].toString(), "1");
    std::printf(
        "[ waited ] %s, %d first pages at once over %d workers, the users table locked: the longest "
        "%d ms; another survey's page %d ms\n",
        KindWord(GetParam()).c_str(), 3 * kWorkers, kWorkers, firsts.Longest(), firsts.other["ms"].toInt());
    EXPECT_TRUE(web->Problems().isEmpty()) << web->ErrorLog().toStdString();
}

// Behind pgbouncer with a pool of 20 server connections, 32 final pages at once while the users
// table is locked by hand: the 20 that get a connection wait for the lock up to the bound, the 12
// that wait in the pooler's queue are answered when its wait ends, below the bound; none waits
// much longer than a single final page does under the same lock, and each is told that the
// database was busy for too long (503). After the server restarted, 32 final pages at once are
// stored (or told so) as soon as the pooler logs in again, a second later, not after its default
// 15 s.
TEST_F(RespondentBounds, BehindPgBouncerMoreFinalPagesThanThePoolHasConnectionsStayWithinTheBound) {
    constexpr int kPool = 20;
    constexpr int kPages = 32;
    PostgreSqlServer server(QStringList{});
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    pooler = std::make_unique<PgBouncerServer>(server.Port(), kPool, QStringList{kPoolerWait});
    ASSERT_TRUE(pooler->Started()) << pooler->Failure().toStdString();
    UseKind(kPooledPostgreSql, &server);
    const QString survey = Publish();
    SetClassConstant(survey, "WAIT_SECONDS", QString::number(kBoundSeconds));
    const std::unique_ptr<WebServer> web = StartWebServer(WebFrontEnd::NginxFpm, folder.path(), {}, kPages);
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
    const QString entry = web->Url(Entry(survey));

    AtOnce single;
    AtOnce crowd;
    for (const auto& [at, clients] : {std::pair{&single, 1}, std::pair{&crowd, kPages}}) {
        const auto request = [&] {
            *at = RequestsAtOnce("final", entry, clients);
            return HttpReply{};
        };
        EXPECT_TRUE(WhileLockHeld("table", Table("ovusers"), request).second);
    }
    for (const QJsonArray& replies : {single.replies, crowd.replies}) {
        for (const auto& reply : replies) {
            const QJsonObject fields = reply.toObject();
            EXPECT_EQ(fields["status"].toInt(), 503) << QJsonDocument(fields).toJson().toStdString();
            EXPECT_EQ(fields["texts"].toArray(), QJsonArray{kWaitedTooLong})
                << QJsonDocument(fields).toJson().toStdString();
        }
    }
    EXPECT_LT(crowd.Longest(), single.Longest() * 3 / 2);
    std::printf(
        "[ waited ] behind pgbouncer, %d final pages at once over a pool of %d, the users table locked: "
        "the longest %d ms; one final page alone %d ms\n",
        kPages, kPool, crowd.Longest(), single.Longest());
    EXPECT_TRUE(Users(survey).isEmpty());

    // The server restarts while they post: the pooler's connections end with it, and its logins
    // fail until the server is up again. Each page is answered within the bound, stored or told
    // to send it again, and a second after the server is back every page is stored.
    // (The server's process is this thread's child: it would end with another thread.)
    AtOnce restarting;
    std::thread pages([&] { restarting = RequestsAtOnce("final", entry, kPages); });
    QThread::msleep(300);
    EXPECT_TRUE(server.Restart(1000)) << server.Failure().toStdString();
    pages.join();
    int stored = 0;
    for (const auto& reply : restarting.replies) {
        const QJsonObject fields = reply.toObject();
        stored += fields["status"].toInt() == 302 ? 1 : 0;
        EXPECT_TRUE(fields["status"].toInt() == 302 || fields["status"].toInt() == 503)
            << QJsonDocument(fields).toJson().toStdString();
    }
    EXPECT_LT(restarting.Longest(), single.Longest() * 3 / 2);
    QThread::msleep(1500);
    const AtOnce after = RequestsAtOnce("final", entry, kPages);
    for (const auto& reply : after.replies) {
        EXPECT_EQ(reply.toObject()["status"].toInt(), 302)
            << QJsonDocument(reply.toObject()).toJson().toStdString();
    }
    EXPECT_EQ(Users(survey).size(), stored + kPages);
    std::printf(
        "[ waited ] behind pgbouncer while the server restarted, %d final pages at once: %d stored, the "
        "longest %d ms; once it was up, the longest %d ms\n",
        kPages, stored, restarting.Longest(), after.Longest());
    pooler.reset();
}

// Takes the SQLite file's write lock again and again, as a writer that stores one long transaction
// after another would (argv: DSN, user, password, the milliseconds each turn holds it and those
// it leaves it free, a file it makes once it first holds it, a file whose coming ends the turns).
const QByteArray kFileTakenInTurns = R"PHP(<?php
[, $dsn, $user, $password, $hold, $free, $holding, $release] = $argv;
$db = new PDO($dsn, null, null, array(PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_TIMEOUT => 60));
for ($turn = 0; !file_exists($release) && $turn < 100; $turn++) {
    $db->exec('BEGIN EXCLUSIVE');
    if ($turn === 0) {
        touch($holding);
    }
    usleep((int) $hold * 1000);
    $db->exec('COMMIT');
    usleep((int) $free * 1000);
}
echo "turns $turn\n";
)PHP";

// On SQLite, while the users table lacks the IP filter's index, a new browser's first page reads
// the table a slice at a time, each slice a statement that waits for the file on its own. With the
// file taken again and again, a second at a time, the slices together wait no longer than the
// bound: the respondent is let in within it, as where the filter cannot tell.
TEST_F(RespondentBounds, OnSqliteAFirstPageReadingTheTableInSlicesWaitsNoLongerThanTheBoundInAll) {
    SurveySetting("filtroip", "True");
    UseKind(8);
    const QString survey = Publish();
    SetClassConstant(survey, "WAIT_SECONDS", QString::number(kBoundSeconds));
    // Slices small enough that reading them all takes several of the lock's free moments.
    SetClassConstant(survey, "ANSWERED_SLICE", "1");
    FillEarlierRespondents(survey, 20000, Hash());
    Query(survey, "DROP INDEX ovusers_ipaddress");
    PhpServer web(survey);
    ASSERT_TRUE(web.Started()) << web.Failure().toStdString();
    QElapsedTimer alone;
    alone.start();
    ASSERT_EQ(PageOf(web.Get("/survey.php")), 1);
    const qint64 unlocked = alone.elapsed();

    QProcess holder;
    const QString release = folder.file("release-turns");
    StartHolder(holder, "turns.php", kFileTakenInTurns, {"1000", "150"}, {release});
    web.ForgetCookies();
    QElapsedTimer timer;
    timer.start();
    const HttpReply reply = web.Get("/survey.php");
    const qint64 waited = timer.elapsed();
    EXPECT_EQ(WriteWholeFile(release, ""), "");
    EXPECT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(PageOf(reply), 1) << reply.body.left(400).toStdString();
    EXPECT_LT(waited, kBoundSeconds * 1000 + unlocked + 500);
    std::printf(
        "[ waited ] SQLite, the file taken a second at a time: a first page reading the table in "
        "slices %lld ms (alone %lld ms)\n",
        static_cast<long long>(waited), static_cast<long long>(unlocked));
    EXPECT_TRUE(web.Problems().isEmpty()) << web.ErrorLog().toStdString();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Servers, RespondentBoundsOnEachServer, ::testing::Values(2, 3, kPooledPostgreSql),
                         ServerKindName);
