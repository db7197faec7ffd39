// How the generated survey serves its respondents beside the least a survey could do, on the same
// php -S (with OPcache, as a web host runs PHP) and database, the same number of requests each,
// every figure in three rounds side by side (minimum, median and maximum of the ratio of request
// rates); asserts no time.
// - Per request: the survey's pages (start, three pages answered, the final page storing every
//   answer) against a bare script that reads the session and makes one PDO insert per request.
// - Whole respondents: the same survey pages against a bare script that keeps the pages in the
//   session and stores on its last request as many rows, one insert each in one transaction, as
//   the survey stored for each respondent, a respondent of each in turn; respondents per second,
//   on SQLite, MariaDB and PostgreSQL.
// - Finishing together on SQLite: respondents admitted and through their first pages post the
//   final page (which stores every answer) one at a time and four at a time against php -S with
//   four workers, beside the bare insert posted the same ways: how much the store gains from
//   clients at the same time.
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include "common/platform/SafeFileWriter.h"
#include "support/BenchFigures.h"
#include "support/peers/Peers.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

constexpr int kRespondents = 50;
constexpr int kRounds = 3;

// Both sides run as an ordinary web host runs PHP, with OPcache keeping the scripts compiled
// between requests (php -S is a server of its own to OPcache, which opcache.enable governs, not
// opcache.enable_cli). The survey's files are written a moment before the server starts, where a
// host's were uploaded long before: without the protection window for files changed in the last
// two seconds they are cached from the first request, as a host's are.
const QStringList kAsAHost{"opcache.enable=1", "opcache.file_update_protection=0"};

// Run before every request: the peak memory of the request, with its script, into the log.
QByteArray MemoryLogger(const QString& log) {
    return "<?php\nregister_shutdown_function(function () {\n    file_put_contents('" + log.toUtf8() +
           "', basename($_SERVER['SCRIPT_NAME']) . ' ' . memory_get_peak_usage() . \"\\n\", "
           "FILE_APPEND);\n});\n";
}

const char* KindName(int kind) {
    return kind == 8 ? "SQLite" : kind == 2 ? "MariaDB" : "PostgreSQL";
}

class RespondentBench : public RespondentPeerFixture {
  protected:
    QByteArray Connect() const {
        if (kind == 8) {
            return "new PDO('sqlite:" + sqliteFile.toUtf8() + "')";
        }
        const QString dsn = kind == 2 ? QStringLiteral("mysql:host=%1;port=%2;dbname=%3;charset=utf8mb4")
                                      : QStringLiteral("pgsql:host=%1;port=%2;dbname=%3");
        return QStringLiteral("new PDO('%1', '%2', '%3')")
            .arg(dsn.arg(database.host).arg(database.port).arg(database.name), database.user,
                 database.password)
            .toUtf8();
    }

    // The bare script on the survey's database: a session read and one insert, with the values
    // bound, into the answers table.
    QByteArray BareScript() const {
        return "<?php\nsession_start();\n$n = isset($_SESSION['n']) ? $_SESSION['n'] + 1 : 1;\n"
               "$_SESSION['n'] = $n;\n$db = " +
               Connect() +
               ";\n$db->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);\n"
               "$db->prepare('INSERT INTO " +
               Table("ovanswers").toUtf8() +
               " (susid, preid, resid) VALUES (?, ?, ?)')->execute(array(0, 1, $n));\n"
               "echo '<!DOCTYPE html><html><head><title>Page</title></head><body><p>Page ', $n, "
               "'</p></body></html>';\n";
    }

    // The bare respondent: each request keeps its page's form in the session; the last one
    // connects and stores `rows` rows, one bound insert each, in one transaction.
    QByteArray BareRespondentScript(int rows) const {
        return "<?php\nsession_start();\n$n = isset($_SESSION['n']) ? $_SESSION['n'] + 1 : 1;\n"
               "$_SESSION['n'] = $n;\n$_SESSION['page' . $n] = $_POST;\n"
               "if ($n == 4) {\n    $db = " +
               Connect() +
               ";\n    $db->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);\n"
               "    $db->beginTransaction();\n    $insert = $db->prepare('INSERT INTO " +
               Table("ovanswers").toUtf8() +
               " (susid, preid, resid) VALUES (?, ?, ?)');\n    for ($row = 0; $row < " +
               QByteArray::number(rows) +
               "; ++$row) {\n        $insert->execute(array(0, $row + 1, 1));\n    }\n"
               "    $db->commit();\n    $_SESSION = array();\n}\n"
               "echo '<!DOCTYPE html><html><head><title>Page</title></head><body><p>Page ', $n, "
               "'</p></body></html>';\n";
    }

    struct Side {
        double rate = 0;  // requests per second
        qint64 peak = 0;  // bytes, the largest of its requests
        int requests = 0;
    };

    // One respondent in a session of their own: the first page, then pages 1 to 3 sent; the
    // nanoseconds it took.
    qint64 DriveOne(PhpServer& php, const QString& script) {
        QElapsedTimer timer;
        timer.start();
        php.SetCookie(SessionCookie(), {});
        php.SetCookie("PHPSESSID", {});
        EXPECT_EQ(php.Get(script).status, 200);
        for (const Form& page : {PageOne(), PageTwo(), PageThree()}) {
            const int status = php.Post(script, page).status;
            EXPECT_TRUE(status == 200 || status == 302) << status;
        }
        return timer.nsecsElapsed();
    }

    // The largest memory peak the log holds for the script.
    static qint64 PeakOf(const QString& script, const QString& log) {
        qint64 peak = 0;
        const QString name = QFileInfo(script).fileName();
        for (const QString& line : QString::fromUtf8(FileBytes(log)).split('\n', Qt::SkipEmptyParts)) {
            if (line.section(' ', 0, 0) == name) {
                peak = std::max(peak, line.section(' ', 1).toLongLong());
            }
        }
        return peak;
    }

    // Each respondent in a session of their own, kRespondents of them.
    Side Drive(PhpServer& php, const QString& script, const QString& log) {
        Side side;
        qint64 nanoseconds = 0;
        for (int respondent = 0; respondent < kRespondents; ++respondent) {
            nanoseconds += DriveOne(php, script);
            side.requests += 4;
        }
        side.rate = side.requests * 1e9 / std::max<qint64>(nanoseconds, 1);
        side.peak = PeakOf(script, log);
        return side;
    }

    // kRespondents on each script, one after the other in turn, so that what else the machine
    // does at a moment falls on both alike.
    std::pair<Side, Side> DriveInTurn(PhpServer& php, const QString& first, const QString& second,
                                      const QString& log) {
        Side one, two;
        qint64 oneNs = 0, twoNs = 0;
        for (int respondent = 0; respondent < kRespondents; ++respondent) {
            oneNs += DriveOne(php, first);
            twoNs += DriveOne(php, second);
            one.requests += 4;
            two.requests += 4;
        }
        one.rate = one.requests * 1e9 / std::max<qint64>(oneNs, 1);
        two.rate = two.requests * 1e9 / std::max<qint64>(twoNs, 1);
        one.peak = PeakOf(first, log);
        two.peak = PeakOf(second, log);
        return {one, two};
    }

    int Count(const QString& survey, const QString& table) {
        const QStringList rows = Query(survey, "SELECT COUNT(*) FROM " + Table(table));
        return rows.isEmpty() ? 0 : rows.first().toInt();
    }

    // The survey's served folder with the memory logger in front of every request.
    struct Served {
        QString survey;
        QString log;
    };
    Served Serve(const QString& tag) {
        Served served{Publish(), folder.file(QStringLiteral("memory-%1-%2.log").arg(tag).arg(kind))};
        const QString prepend = folder.file(QStringLiteral("memory-%1-%2.php").arg(tag).arg(kind));
        EXPECT_EQ(WriteWholeFile(prepend, MemoryLogger(served.log)), "");
        prependFile = prepend;
        return served;
    }
    QString prependFile;
};

class RespondentBenchByKind : public RespondentBench, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_F(RespondentBench, TheSurveyBesideABareSessionAndInsert) {
    for (const int serverKind : {8, 2}) {
        UseKind(serverKind);
        const Served served = Serve("requests");
        ASSERT_EQ(WriteWholeFile(served.survey + "/bare.php", BareScript()), "");
        PhpServer php(served.survey, kAsAHost + QStringList{"auto_prepend_file=" + prependFile});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

        // One round each to warm up, then rounds in turn, each ratio taken between the two sides
        // of its own round.
        Drive(php, "/survey.php", served.log);
        Drive(php, "/bare.php", served.log);
        BenchFigures ratio, surveyRate, bareRate;
        Side generated, bare;
        for (int round = 0; round < kRounds; ++round) {
            generated = Drive(php, "/survey.php", served.log);
            bare = Drive(php, "/bare.php", served.log);
            ratio.Add(generated.rate / bare.rate);
            surveyRate.Add(generated.rate);
            bareRate.Add(bare.rate);
        }
        EXPECT_EQ(Count(served.survey, "ovusers"), (kRounds + 1) * kRespondents);
        std::printf(
            "%s, %d requests a round: survey %s requests/s, bare script %s requests/s, ratio %s; "
            "peak memory of a request: survey %.1f KiB, bare script %.1f KiB\n",
            KindName(serverKind), generated.requests, qPrintable(surveyRate.Text(1)),
            qPrintable(bareRate.Text(1)), qPrintable(ratio.Text(2)), generated.peak / 1024.0,
            bare.peak / 1024.0);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
}

TEST_P(RespondentBenchByKind, WholeRespondentsBesideABareStore) {
    UseKind(GetParam());
    const Served served = Serve("respondents");
    PhpServer php(served.survey, kAsAHost + QStringList{"auto_prepend_file=" + prependFile});
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // The warm-up round of the survey tells how many rows a respondent costs it.
    Drive(php, "/survey.php", served.log);
    const int stored = Count(served.survey, "ovusers") + Count(served.survey, "ovanswers") +
                       Count(served.survey, "ovextras");
    ASSERT_EQ(Count(served.survey, "ovusers"), kRespondents);
    const int rows = stored / kRespondents;
    ASSERT_GT(rows, 1);
    ASSERT_EQ(WriteWholeFile(served.survey + "/bare.php", BareRespondentScript(rows)), "");
    Drive(php, "/bare.php", served.log);
    const int bareBefore = Count(served.survey, "ovanswers");

    BenchFigures ratio, surveyRate, bareRate;
    for (int round = 0; round < kRounds; ++round) {
        const auto [generated, bare] = DriveInTurn(php, "/survey.php", "/bare.php", served.log);
        // Four requests make a respondent on both sides.
        surveyRate.Add(generated.rate / 4);
        bareRate.Add(bare.rate / 4);
        ratio.Add(generated.rate / bare.rate);
    }
    EXPECT_EQ(Count(served.survey, "ovusers"), (kRounds + 1) * kRespondents);
    EXPECT_GE(Count(served.survey, "ovanswers") - bareBefore, kRounds * kRespondents * rows);
    std::printf(
        "%s, %d respondents a round, %d rows stored each: survey %s respondents/s, bare script %s "
        "respondents/s, ratio %s\n",
        KindName(GetParam()), kRespondents, rows, qPrintable(surveyRate.Text(1)),
        qPrintable(bareRate.Text(1)), qPrintable(ratio.Text(2)));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RespondentBenchByKind, kServerKinds, ServerKindName);

namespace {

// The client of the finishing benchmark: each round admits `sessions` respondents through their
// first two pages (ten at a time), then posts their final pages `clients` at a time, then posts
// as many bare inserts `clients` at a time; it prints the two rates (requests per second).
const char kFinishTogether[] = R"JS(
const [url, bareUrl, cookieName, pagesJson, sessions, clients] = process.argv.slice(2);
const pages = JSON.parse(pagesJson);
async function request(target, cookie, body) {
  const reply = await fetch(target, {method: body === undefined ? 'GET' : 'POST', redirect: 'manual',
    headers: Object.assign({}, cookie ? {Cookie: cookie} : {},
                           body === undefined ? {} : {'Content-Type': 'application/x-www-form-urlencoded'}),
    body});
  const set = (reply.headers.getSetCookie ? reply.headers.getSetCookie() : [])
    .map((c) => c.split(';')[0]).filter((c) => c.startsWith(cookieName + '='));
  const text = await reply.text();
  if (reply.status !== 200 && reply.status !== 302) throw new Error(`status ${reply.status}: ${text.slice(0, 200)}`);
  return {cookie: set.length ? set[set.length - 1] : cookie, text};
}
async function admit() {
  let {cookie} = await request(url, undefined, undefined);
  for (const body of pages.slice(0, 2)) ({cookie} = await request(url, cookie, body));
  return cookie;
}
async function pool(count, width, job) {
  let next = 0;
  const start = process.hrtime.bigint();
  await Promise.all(Array.from({length: width}, async () => {
    while (next < count) await job(next++);
  }));
  return count / (Number(process.hrtime.bigint() - start) / 1e9);
}
const admitted = [];
for (let i = 0; i < Number(sessions); i += 10) {
  admitted.push(...await Promise.all(Array.from({length: Math.min(10, Number(sessions) - i)}, admit)));
}
const final = await pool(admitted.length, Number(clients), (i) => request(url, admitted[i], pages[2]));
const bare = await pool(admitted.length, Number(clients), () => request(bareUrl, undefined, undefined));
console.log(JSON.stringify({final, bare}));
)JS";

}  // namespace

TEST_F(RespondentBench, FinishingTogetherOnSqliteBesideABareInsert) {
    UseKind(8);
    const QString survey = Publish();
    ASSERT_EQ(WriteWholeFile(survey + "/bare.php", BareScript()), "");
    PhpServer php(survey, kAsAHost, 4);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    QJsonArray pages;
    for (const Form& form : {PageOne(), PageTwo(), PageThree()}) {
        QString body;
        for (const auto& [name, value] : form) {
            body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' +
                    QUrl::toPercentEncoding(value);
        }
        pages.append(body);
    }
    const QString client = folder.file("finish-together.mjs");
    ASSERT_EQ(WriteWholeFile(client, kFinishTogether), "");
    const QString pagesJson = QString::fromUtf8(QJsonDocument(pages).toJson(QJsonDocument::Compact));
    const auto round = [&](int clients) {
        const CommandResult run = Peers::RunCommand(
            "node",
            {client, php.Url("/survey.php"), php.Url("/bare.php"), QString::fromLatin1(SessionCookie()),
             pagesJson, QString::number(kRespondents * 2), QString::number(clients)},
            {}, 300000);
        EXPECT_TRUE(run.ok()) << run.output.toStdString();
        return QJsonDocument::fromJson(run.output.trimmed().split('\n').last().toUtf8()).object();
    };
    round(4);  // to warm up
    BenchFigures final1, final4, bare1, bare4, gainFinal, gainBare;
    for (int r = 0; r < kRounds; ++r) {
        const QJsonObject one = round(1);
        const QJsonObject four = round(4);
        final1.Add(one["final"].toDouble());
        bare1.Add(one["bare"].toDouble());
        final4.Add(four["final"].toDouble());
        bare4.Add(four["bare"].toDouble());
        gainFinal.Add(four["final"].toDouble() / std::max(one["final"].toDouble(), 1e-9));
        gainBare.Add(four["bare"].toDouble() / std::max(one["bare"].toDouble(), 1e-9));
    }
    std::printf(
        "SQLite, php -S with 4 workers, %d respondents a round: final page 1 client %s requests/s, 4 clients "
        "%s requests/s (gain %s); bare insert 1 client %s requests/s, 4 clients %s requests/s (gain %s)\n",
        kRespondents * 2, qPrintable(final1.Text(1)), qPrintable(final4.Text(1)),
        qPrintable(gainFinal.Text(2)), qPrintable(bare1.Text(1)), qPrintable(bare4.Text(1)),
        qPrintable(gainBare.Text(2)));
    EXPECT_EQ(Count(survey, "ovusers"), (kRounds * 2 + 1) * kRespondents * 2);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}
