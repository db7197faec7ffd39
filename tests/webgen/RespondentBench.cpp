// How the generated survey serves its respondents beside the least a survey could do, on the same
// php -S or nginx with php-fpm (with OPcache, as a web host runs PHP) and database, the same number of
// requests each, every figure in three rounds side by side (minimum, median and maximum of the ratio of
// request rates); asserts no time.
// - Per request: the survey's pages (start, three pages answered, the final page storing every
//   answer) against a bare script that reads the session and makes one PDO insert per request.
// - Whole respondents: the same four requests of the survey (the first page, two pages kept in
//   the session, the last page storing every answer) against a bare PHP and PDO respondent that
//   makes four requests alike: its first page, two pages kept in the session, and a last one
//   storing the rows the survey stored for each respondent, in the same tables (the respondent's
//   row, the answer rows, the typed texts on the first of them; on SQLite in a copy of the
//   survey's database file of its own), one bound insert each in one transaction. Beside it, the
//   bare respondent that stores as many rows into the answers table alone, and on SQLite the bare
//   respondent whose connection keeps the journal file between commits as the survey's does. One,
//   four and sixteen clients at a time, a turn of respondents of each in turn; respondents per
//   second, on SQLite, MariaDB and PostgreSQL.
// - The filters: the survey with the cookie filter and with the IP filter beside the bare
//   respondent and the survey without filters, each on a database of its own holding 1,000 or
//   100,000 earlier respondents, the two sizes in the same rounds, at 1, 4, 16 and 64 clients;
//   the IP filter's respondents each from a loopback address of their own, beside the survey
//   without filters driven the same way and a bare respondent doing what the IP filter needs
//   (one look-up of the address by its index on the first page, the address stored on the last).
//   Rates, and the final page's 99th percentile at 64.
// - Behind nginx with php-fpm: the whole respondents and the filters (at 16 and 64 clients) run
//   behind it too, in the same rounds as behind php -S; and 64 clients finishing with php-fpm's
//   workers as many as the database server takes connections, and more.
// - install.php run again while 16 clients store, over a million earlier respondents: the longest
//   storing beside as long a time without the run (on the servers also beside the same index
//   built by hand); on SQLite also with a second filter turned on over the first's index, one run
//   and eight at once.
// - Pages in another encoding: the survey with its pages in Shift_JIS and in windows-1251 beside
//   the same survey in UTF-8, whole respondents at 1, 4 and 16 clients behind php -S.
// - Finishing together on SQLite: respondents admitted and through their first pages post the
//   final page (which stores every answer) one at a time and four at a time against php -S with
//   four workers, beside the bare insert posted the same ways: how much the store gains from
//   clients at the same time.
#include <functional>
#include <memory>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "common/platform/SafeFileWriter.h"
#include "document/Encuestas.h"
#include "support/BenchFigures.h"
#include "support/peers/Peers.h"
#include "webgen/CrearScript.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

constexpr int kRespondents = 50;
constexpr int kRounds = 3;

// The rounds of the benchmarks of install.php over a million respondents: on SQLite a run copies
// the table a slice at a time and lasts some ten minutes, so that three rounds of the second
// filter take two hours; ORVENDA_INSTALL_BENCH_ROUNDS asks for fewer (or more).
int InstallRounds() {
    bool given = false;
    const int rounds = qEnvironmentVariableIntValue("ORVENDA_INSTALL_BENCH_ROUNDS", &given);
    return given && rounds > 0 ? rounds : kRounds;
}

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

// A side's rate (respondents per second) in what kSidesInTurn printed; never 0, to divide by.
double RateOf(const QJsonObject& figures, const QString& side) {
    return std::max(figures[side].toObject()["rate"].toDouble(), 1e-9);
}

// The client of the whole-respondents benchmarks: in each turn `clients` respondents of one side
// at a time, each in a session of their own making its four requests one after the other, then as
// many of each other side, in an order of its own in each turn (orders()); a side named
// "name@address" has each respondent come from a loopback address of its own (127.2.0.1 onwards,
// from the number `firstAddress` on: Linux answers the whole 127.0.0.0/8 on the loopback), one
// named "name=address" from 127.0.0.1. A request answered with anything but a page or the thanks (or
// not at all) ends its respondent and counts as failed. Prints each side's rate (respondents per
// second), the 99th percentile of its final pages' time (ms, every final page answered), its
// failed requests with the first few of them, and the next address's number.
const char kSidesInTurn[] = R"JS(
import http from 'node:http';
const [pagesJson, clients, turns, firstAddress, ...named] = process.argv.slice(2);
const pages = JSON.parse(pagesJson);
const sides = named.map((side) => {
  const at = side.search(/[=@]/);
  return {name: side.slice(0, at), own: side[at] === '@', target: side.slice(at + 1), spent: 0, finals: [],
          failed: 0, failures: []};
});
let next = Number(firstAddress);
function address() {
  const n = next++;
  return `127.${2 + Math.floor(n / 65024)}.${Math.floor(n / 254) % 256}.${n % 254 + 1}`;
}
const agent = new http.Agent({keepAlive: false, maxSockets: Infinity});
// What a page says, without its markup, its style and its scripts.
function words(page) {
  return page.replace(/<(style|script)[\s\S]*?<\/\1>|<[^>]*>/g, ' ').replace(/\s+/g, ' ').trim().slice(0, 300);
}
function request(target, cookies, localAddress, body) {
  return new Promise((resolve) => {
    const url = new URL(target);
    const headers = {};
    const jar = Object.entries(cookies).map(([name, value]) => `${name}=${value}`).join('; ');
    if (jar) headers.Cookie = jar;
    if (body !== undefined) {
      headers['Content-Type'] = 'application/x-www-form-urlencoded';
      headers['Content-Length'] = Buffer.byteLength(body);
    }
    const sent = http.request({host: url.hostname, port: url.port, path: url.pathname, agent, headers, localAddress,
                               method: body === undefined ? 'GET' : 'POST'}, (reply) => {
      for (const cookie of reply.headers['set-cookie'] || []) {
        const pair = cookie.split(';')[0];
        cookies[pair.slice(0, pair.indexOf('='))] = pair.slice(pair.indexOf('=') + 1);
      }
      const chunks = [];
      reply.on('data', (chunk) => chunks.push(chunk));
      reply.on('end', () => resolve(reply.statusCode === 200 || reply.statusCode === 302 ? ''
        : `status ${reply.statusCode}: ${words(Buffer.concat(chunks).toString())}`));
    });
    sent.on('error', (error) => resolve(String(error)));
    sent.end(body);
  });
}
function failed(side, failure) {
  side.failed++;
  if (side.failures.length < 3) side.failures.push(failure);
}
async function respondent(side) {
  const cookies = {};
  const localAddress = side.own ? address() : undefined;
  for (const body of [undefined, ...pages.slice(0, 2)]) {
    const failure = await request(side.target, cookies, localAddress, body);
    if (failure) return failed(side, failure);
  }
  const start = process.hrtime.bigint();
  const failure = await request(side.target, cookies, localAddress, pages[2]);
  side.finals.push(Number(process.hrtime.bigint() - start) / 1e6);
  if (failure) failed(side, failure);
}
// The sides' order in each turn: the rows of a balanced Latin square, in which every side runs
// once in every place and follows every other side equally often. A side runs slower after some
// sides than after others, and turned round one order, each side had the same side before it in
// every turn: the previous release's survey, after a bare side, ran 6 % faster than in the place
// of this release's, after the previous release's php-fpm, where this one lost as much.
function orders(n) {
  const first = [0];
  for (let k = 1; k < n; k++) first.push(k % 2 ? (k + 1) / 2 : n - k / 2);
  const rows = first.map((_, r) => first.map((i) => (i + r) % n));
  return n % 2 ? rows.concat(rows.map((row) => [...row].reverse())) : rows;
}
const rows = orders(sides.length);
for (let t = 0; t < Number(turns); t++) {
  for (const side of rows[t % rows.length].map((i) => sides[i])) {
    const start = process.hrtime.bigint();
    await Promise.all(Array.from({length: Number(clients)}, () => respondent(side)));
    side.spent += Number(process.hrtime.bigint() - start);
  }
}
const respondents = Number(clients) * Number(turns);
const figures = {next};
for (const side of sides) {
  const finals = side.finals.sort((a, b) => a - b);
  figures[side.name] = {rate: respondents / (side.spent / 1e9),
                        p99: finals[Math.max(0, Math.ceil(finals.length * 0.99) - 1)],
                        failed: side.failed, failures: side.failures};
}
console.log(JSON.stringify(figures));
)JS";

// The clients of the benchmark of install.php run while respondents store: `clients` respondents
// at a time, each in a session of their own making the survey's four requests, one after the
// other until the file `stop` is there; with a number `firstAddress`, each respondent from a
// loopback address of its own (127.2.0.1 onwards, from that number on), as a survey with the IP
// filter needs them. Only the storings begun once the file `begin` is there are timed: the
// clients start together, and their first storings all land at once, each waiting for the
// others, whatever else runs. Prints how many were stored, the longest and the 99th percentile of
// the timed final pages' times (ms), the requests that failed, with the first few, and the next
// address's number.
const char kStoringMeanwhile[] = R"JS(
import http from 'node:http';
import fs from 'node:fs';
const [url, pagesJson, clients, begin, stop, firstAddress] = process.argv.slice(2);
const pages = JSON.parse(pagesJson);
const target = new URL(url);
const agent = new http.Agent({keepAlive: false, maxSockets: Infinity});
let next = Number(firstAddress || 0);
function address() {
  if (!firstAddress) return undefined;
  const n = next++;
  return `127.${2 + Math.floor(n / 65024)}.${Math.floor(n / 254) % 256}.${n % 254 + 1}`;
}
function request(cookies, localAddress, body) {
  return new Promise((resolve) => {
    const headers = {};
    const jar = Object.entries(cookies).map(([name, value]) => `${name}=${value}`).join('; ');
    if (jar) headers.Cookie = jar;
    if (body !== undefined) {
      headers['Content-Type'] = 'application/x-www-form-urlencoded';
      headers['Content-Length'] = Buffer.byteLength(body);
    }
    const sent = http.request({host: target.hostname, port: target.port, path: target.pathname, agent, headers,
                               localAddress, method: body === undefined ? 'GET' : 'POST'}, (reply) => {
      for (const cookie of reply.headers['set-cookie'] || []) {
        const pair = cookie.split(';')[0];
        cookies[pair.slice(0, pair.indexOf('='))] = pair.slice(pair.indexOf('=') + 1);
      }
      const chunks = [];
      reply.on('data', (chunk) => chunks.push(chunk));
      reply.on('end', () => resolve(reply.statusCode === 200 || reply.statusCode === 302 ? ''
        : `status ${reply.statusCode}: ${Buffer.concat(chunks).toString().slice(0, 300)}`));
    });
    sent.on('error', (error) => resolve(String(error)));
    sent.end(body);
  });
}
const finals = [];
let stored = 0;
let failed = 0;
const failures = [];
async function client() {
  while (!fs.existsSync(stop)) {
    const cookies = {};
    const localAddress = address();
    let failure = '';
    for (const body of [undefined, ...pages.slice(0, 2)]) {
      failure = failure || await request(cookies, localAddress, body);
    }
    if (!failure) {
      const timed = fs.existsSync(begin);
      const start = process.hrtime.bigint();
      failure = await request(cookies, localAddress, pages[2]);
      stored += failure ? 0 : 1;
      if (timed) finals.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    if (failure) {
      failed++;
      if (failures.length < 3) failures.push(failure);
    }
  }
}
await Promise.all(Array.from({length: Number(clients)}, client));
const sorted = finals.sort((a, b) => a - b);
console.log(JSON.stringify({stored, longest: sorted[sorted.length - 1] || 0,
                            p99: sorted[Math.max(0, Math.ceil(sorted.length * 0.99) - 1)] || 0, failed, failures,
                            next}));
)JS";

class RespondentBench : public RespondentPeerFixture {
  protected:
    // On SQLite `file` names the database file when it is not the survey's.
    QByteArray Connect(const QString& file = {}) const {
        if (kind == 8) {
            return "new PDO('" + (file.isEmpty() ? PdoDsn() : "sqlite:" + file).toUtf8() + "')";
        }
        // On PostgreSQL each statement unnamed, sent with its values in one round trip, as the
        // survey's are: a named one would also fail behind a pooler in transaction mode, which
        // hands the next statement to another server connection that never prepared it.
        return QStringLiteral("new PDO('%1', '%2', '%3'%4)")
            .arg(PdoDsn() + (kind == 2 ? ";charset=utf8mb4" : ""), database.user, database.password,
                 kind == 3 ? ", array(PDO::PGSQL_ATTR_DISABLE_PREPARES => true)" : "")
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
    QByteArray BareRespondentScript(int rows, const QString& file = {}) const {
        return "<?php\nsession_start();\n$n = isset($_SESSION['n']) ? $_SESSION['n'] + 1 : 1;\n"
               "$_SESSION['n'] = $n;\n$_SESSION['page' . $n] = $_POST;\n"
               "if ($n == 4) {\n    $db = " +
               Connect(file) +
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

    // How a bare respondent goes about it beside storing the survey's rows: plainly; keeping its
    // SQLite journal file between commits as the survey's connection does, which makes each commit
    // durable at the cost of one more disk sync; or doing what the IP filter needs, one look-up of
    // the request's address by the users table's index on the first page (a respondent found
    // there is turned away) and the address stored with the respondent's row on the last.
    enum class Bare { Plain, KeptJournal, ByAddress };

    // The bare respondent storing what the survey stores: the respondent's row, `answers` answer
    // rows and, on the first `extras` of them, a typed text each, every insert bound and one at a
    // time in one transaction, each new row's id read back where a later row needs it.
    QByteArray BareSameRowsScript(int answers, int extras, Bare how = Bare::Plain,
                                  const QString& file = {}) const {
        // Inside the single-quoted PHP literal of the statement.
        const QByteArray now = kind == 8 ? "datetime(\\'now\\')" : "NOW()";
        // PostgreSQL hands a new row's id back with the insert; the others keep it for the asking.
        const auto insertWithId = [&](const QString& table, const char* column) {
            return "$db->prepare('INSERT INTO " + Table(table).toUtf8() +
                   (table == "ovusers"
                        ? QByteArray(" (ipaddress, surveyhash, cookie, answerdate) VALUES (?, ?, ?, ") + now +
                              ")"
                        : QByteArray(" (susid, preid, resid) VALUES (?, ?, ?)")) +
                   (kind == 3 ? QByteArray(" RETURNING ") + column : QByteArray()) + "')";
        };
        const QByteArray connect = "    $db = " + Connect(file) +
                                   ";\n    $db->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);\n";
        const bool byAddress = how == Bare::ByAddress;
        const QByteArray lookUp =
            byAddress
                ? "if ($n == 1) {\n" + connect + "    $seen = $db->prepare('SELECT 1 FROM " +
                      Table("ovusers").toUtf8() +
                      " WHERE ipaddress = ? AND surveyhash = ? LIMIT 1');\n"
                      "    $seen->execute(array($_SERVER['REMOTE_ADDR'], 'h'));\n"
                      "    if ($seen->fetchColumn() !== false) {\n        $_SESSION = array();\n"
                      "        exit('<!DOCTYPE html><html><head><title>Page</title></head><body><p>Answered "
                      "already</p></body></html>');\n    }\n    $db = null;\n}\n"
                : QByteArray();
        const QByteArray id = kind == 3 ? "(int) $statement->fetchColumn()" : "(int) $db->lastInsertId()";
        return "<?php\nsession_start();\n$n = isset($_SESSION['n']) ? $_SESSION['n'] + 1 : 1;\n"
               "$_SESSION['n'] = $n;\n$_SESSION['page' . $n] = $_POST;\n" +
               lookUp + "if ($n == 4) {\n" + connect +
               (how == Bare::KeptJournal ? "    $db->exec('PRAGMA journal_mode = PERSIST');\n" : "") +
               "    $db->beginTransaction();\n    $statement = " + insertWithId("ovusers", "susid") +
               ";\n    $statement->execute(array(" + (byAddress ? "$_SERVER['REMOTE_ADDR']" : "'127.0.0.1'") +
               ", 'h', ''));\n    $susid = " + id + ";\n    $answer = " + insertWithId("ovanswers", "sreid") +
               ";\n    $extra = $db->prepare('INSERT INTO " + Table("ovextras").toUtf8() +
               " (sreid, extraanswer) VALUES (?, ?)');\n    for ($row = 0; $row < " +
               QByteArray::number(answers) +
               "; ++$row) {\n        $statement = $answer;\n        $statement->execute(array($susid, "
               "$row + 1, 1));\n        if ($row < " +
               QByteArray::number(extras) + ") {\n            $extra->execute(array(" + id +
               ", 'text'));\n        }\n    }\n"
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

    // The bodies of pages 1 to 3 as the forms post them, a JSON list for the node clients; with
    // `named`, as the forms of pages in another encoding than UTF-8 post them, naming UTF-8.
    QString PagesJson(bool named = false) {
        QJsonArray pages = PageBodies();
        for (qsizetype i = 0; named && i < pages.size(); ++i) {
            pages[i] = "_charset_=UTF-8&" + pages[i].toString();
        }
        return QString::fromUtf8(QJsonDocument(pages).toJson(QJsonDocument::Compact));
    }

    // On PostgreSQL, the transactions the survey's database has committed so far (each statement
    // outside a transaction is one); -1 elsewhere.
    qint64 Commits() {
        if (kind != 3) {
            return -1;
        }
        // A server process counts into the figures as it ends; the script's have ended.
        const CommandResult read = PostgreSqlServer::Shared().Sql(
            database.name, "SELECT xact_commit FROM pg_stat_database WHERE datname = current_database()");
        EXPECT_TRUE(read.ok()) << read.output.toStdString();
        return read.output.trimmed().toLongLong();
    }

    int Count(const QString& survey, const QString& table) {
        const QStringList rows = Query(survey, "SELECT COUNT(*) FROM " + Table(table));
        return rows.isEmpty() ? 0 : rows.first().toInt();
    }

    // Runs kSidesInTurn with these arguments after the pages, and returns its figures; unless
    // told that they may, no side's request may fail.
    QJsonObject SidesInTurn(const QStringList& arguments, bool mayFail = false, bool named = false) {
        const QString client = folder.file("sides-in-turn.mjs");
        if (!QFileInfo::exists(client)) {
            EXPECT_EQ(WriteWholeFile(client, kSidesInTurn), "");
        }
        const CommandResult run =
            Peers::RunCommand("node", QStringList{client, PagesJson(named)} + arguments, {}, 900000);
        EXPECT_TRUE(run.ok()) << run.output.toStdString();
        const QJsonObject figures =
            QJsonDocument::fromJson(run.output.trimmed().split('\n').last().toUtf8()).object();
        for (auto side = figures.begin(); side != figures.end() && !mayFail; ++side) {
            EXPECT_EQ(side.value().toObject()["failed"].toInt(), 0)
                << side.key().toStdString() << ": "
                << QJsonDocument(side.value().toObject()["failures"].toArray()).toJson().toStdString();
        }
        return figures;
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

    // `clients` clients of kStoringMeanwhile storing respondents into the survey served by `php`
    // (each from an address of its own where `addresses` is given, which then moves on past those
    // used) while `meanwhile` runs, and their figures; every storing thanked, counted in `stored`.
    QJsonObject StoringMeanwhile(PhpServer& php, int clients, const std::function<void()>& meanwhile,
                                 int& stored, int* addresses = nullptr) {
        const QString client = folder.file("storing-meanwhile.mjs");
        if (!QFileInfo::exists(client)) {
            EXPECT_EQ(WriteWholeFile(client, kStoringMeanwhile), "");
        }
        const QString mark = Peers::RandomHex(8);
        const QString begin = folder.file(QStringLiteral("begin-%1").arg(mark));
        const QString stop = folder.file(QStringLiteral("stop-%1").arg(mark));
        QProcess running;
        running.setProcessChannelMode(QProcess::MergedChannels);
        running.start("node", QStringList{client, php.Url("/survey.php"), PagesJson(),
                                          QString::number(clients), begin, stop} +
                                  (addresses ? QStringList{QString::number(*addresses)} : QStringList{}));
        EXPECT_TRUE(running.waitForStarted(30000));
        // The clients begin storing before the measure begins.
        QThread::msleep(1000);
        EXPECT_EQ(WriteWholeFile(begin, ""), "");
        meanwhile();
        EXPECT_EQ(WriteWholeFile(stop, ""), "");
        EXPECT_TRUE(running.waitForFinished(120000));
        const QByteArray output = running.readAll();
        const QJsonObject figures = QJsonDocument::fromJson(output.trimmed().split('\n').last()).object();
        EXPECT_EQ(figures["failed"].toInt(), 0) << output.toStdString();
        stored += figures["stored"].toInt();
        if (addresses) {
            *addresses = figures["next"].toInt();
        }
        return figures;
    }
};

class RespondentBenchByKind : public RespondentBench, public ::testing::WithParamInterface<int> {};
// On a server that takes a limited number of connections: MariaDB and PostgreSQL.
class RespondentBenchOnAServer : public RespondentBench, public ::testing::WithParamInterface<int> {};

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

// The survey's whole respondent beside the bare one at one, four and sixteen clients on one php -S
// with as many workers, and the two behind nginx with php-fpm with as many workers in the same
// rounds.
TEST_P(RespondentBenchByKind, WholeRespondentsBesideABareRespondent) {
    UseKind(GetParam());
    const Served served = Serve("respondents");
    constexpr int kMostClients = 16;
    PhpServer php(served.survey, kAsAHost + QStringList{"auto_prepend_file=" + prependFile}, kMostClients);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // The warm-up round of the survey tells which rows a respondent costs it.
    const qint64 before = Commits();
    Drive(php, "/survey.php", served.log);
    const qint64 surveyCommits = Commits() - before;
    ASSERT_EQ(Count(served.survey, "ovusers"), kRespondents);
    const int answers = Count(served.survey, "ovanswers") / kRespondents;
    const int extras = Count(served.survey, "ovextras") / kRespondents;
    const int rows = 1 + answers + extras;
    ASSERT_GT(answers, extras);
    // On SQLite each bare respondent has a database file of its own, a copy of the survey's as the
    // warm-up left it, as a survey of its own on a host would: on one file the sides shared the
    // journal file, and the bare respondent, which deletes its journal at each commit, found the
    // one that the survey (or the one keeping it) had left, and never paid for making it anew.
    const bool kept = kind == 8;
    const auto own = [&](const QString& side) {
        if (kind != 8) {
            return QString();
        }
        const QString file = QFileInfo(sqliteFile).dir().filePath(side + ".sqlite");
        EXPECT_TRUE(QFile::copy(sqliteFile, file)) << file.toStdString();
        return file;
    };
    const QString bareFile = own("bare");
    const QString keptFile = own("kept");
    ASSERT_EQ(WriteWholeFile(served.survey + "/bare.php",
                             BareSameRowsScript(answers, extras, Bare::Plain, bareFile)),
              "");
    ASSERT_EQ(WriteWholeFile(served.survey + "/onetable.php", BareRespondentScript(rows, own("onetable"))),
              "");
    // On SQLite the survey's commit makes one disk sync more than the bare one's, for a commit that
    // a power loss cannot undo: beside them, the bare respondent that pays the same for the same.
    if (kept) {
        ASSERT_EQ(WriteWholeFile(served.survey + "/kept.php",
                                 BareSameRowsScript(answers, extras, Bare::KeptJournal, keptFile)),
                  "");
    }
    if (kind == 3) {
        // Between the two readings, the queries that counted the rows and one reading itself.
        qint64 between = Commits();
        Drive(php, "/bare.php", served.log);
        const qint64 bareCommits = Commits() - between - 1;
        between = Commits();
        Drive(php, "/onetable.php", served.log);
        const qint64 oneTableCommits = Commits() - between - 1;
        std::printf(
            "PostgreSQL, transactions committed a respondent: survey %.1f, bare respondent %.1f, into one "
            "table %.1f\n",
            double(surveyCommits - 1) / kRespondents, double(bareCommits) / kRespondents,
            double(oneTableCommits) / kRespondents);
    }
    // The previous release's survey, on a database of its own, behind a php -S and an nginx with
    // php-fpm of its own of as many workers, in the same rounds (when its ovstool is named). Its
    // requests go through a memory logger of their own as this release's do: without it, only
    // this release's survey paid for the logger's file written at the end of every request.
    UseKind(GetParam());
    const QString previous = PublishPreviousRelease();
    QStringList previousSettings;
    if (!previous.isEmpty()) {
        const QString previousPrepend = folder.file(QStringLiteral("memory-previous-%1.php").arg(kind));
        ASSERT_EQ(
            WriteWholeFile(previousPrepend,
                           MemoryLogger(folder.file(QStringLiteral("memory-previous-%1.log").arg(kind)))),
            "");
        previousSettings = kAsAHost + QStringList{"auto_prepend_file=" + previousPrepend};
    } else {
        std::printf(
            "%s: no previous release named (ORVENDA_PREVIOUS_OVSTOOL): the survey is not set beside it\n",
            KindName(GetParam()));
    }
    // The rounds' servers: the survey's folder behind a php -S and behind nginx with php-fpm, as
    // many workers, and the previous release's likewise. Each round has servers started anew: a
    // server ran at a pace of its own from start to end (at one client on SQLite, the survey 1.18
    // of the previous release behind php -S and 0.84 behind php-fpm in every round of one run, the
    // same code at 0.96 and 1.01 in the next run), which the rounds' median never weighed.
    std::unique_ptr<PhpServer> roundPhp;
    std::unique_ptr<NginxFpmServer> fpm;
    std::unique_ptr<PhpServer> previousPhp;
    std::unique_ptr<NginxFpmServer> previousFpm;
    const QStringList surveySettings = kAsAHost + QStringList{"auto_prepend_file=" + prependFile};
    const auto stop = [](auto& server) {
        if (server) {
            EXPECT_TRUE(server->Problems().isEmpty()) << server->ErrorLog().toStdString();
            server.reset();
        }
    };
    const auto stopServers = [&] {
        stop(roundPhp);
        stop(fpm);
        stop(previousPhp);
        stop(previousFpm);
    };
    int previousRespondents = 0;
    // The bare respondent stores a respondent's row too, on SQLite into a file of its own.
    int surveyRespondents = kRespondents;
    int bareRespondents = kind == 3 ? kRespondents : 0;
    int keptRespondents = 0;
    const auto round = [&](int clients, int turns) {
        QStringList arguments{QString::number(clients),
                              QString::number(turns),
                              "0",
                              "survey=" + roundPhp->Url("/survey.php"),
                              "bare=" + roundPhp->Url("/bare.php"),
                              "onetable=" + roundPhp->Url("/onetable.php"),
                              "survey-fpm=" + fpm->Url("/survey.php"),
                              "bare-fpm=" + fpm->Url("/bare.php")};
        if (kept) {
            arguments << "kept=" + roundPhp->Url("/kept.php");
        }
        if (!previous.isEmpty()) {
            arguments << "previous=" + previousPhp->Url("/survey.php")
                      << "previous-fpm=" + previousFpm->Url("/survey.php");
            previousRespondents += 2 * clients * turns;
        }
        surveyRespondents += 2 * clients * turns;
        bareRespondents += 2 * clients * turns;
        keptRespondents += kept ? clients * turns : 0;
        return SidesInTurn(arguments);
    };
    // Starts a survey folder's php -S and php-fpm; whether both started.
    const auto startPair = [&](const QString& survey, const QStringList& settings, auto& phpS, auto& phpFpm) {
        phpS = std::make_unique<PhpServer>(survey, settings, kMostClients);
        phpFpm = std::make_unique<NginxFpmServer>(survey, settings, kMostClients);
        EXPECT_TRUE(phpS->Started()) << phpS->Failure().toStdString();
        EXPECT_TRUE(phpFpm->Started()) << phpFpm->Failure().toStdString();
        return phpS->Started() && phpFpm->Started();
    };
    // Starts the servers of a round and warms up every side at every worker; false when one of
    // them did not start.
    const auto startServers = [&] {
        stopServers();
        bool started = startPair(served.survey, surveySettings, roundPhp, fpm);
        if (!previous.isEmpty()) {
            started = startPair(previous, previousSettings, previousPhp, previousFpm) && started;
        }
        if (started) {
            round(kMostClients, 2);
        }
        return started;
    };
    for (const int clients : {1, 4, kMostClients}) {
        // 144 respondents a side and round at one and four clients, a turn of each side at a time:
        // rounds of some fifty respondents (a quarter of a second a side at four clients) left a
        // round's ratio to chance, from 0.83 to 0.97 in one run. At 16 clients four times as many:
        // 144 go through there in half a second a side, and one pause of a server's own (a flush)
        // moved a round's ratio by a tenth.
        const int turns = kMostClients * 9 / clients * (clients == kMostClients ? 4 : 1);
        BenchFigures ratio, oneTableRatio, keptRatio, surveyRate, bareRate, oneTableRate, keptRate;
        BenchFigures fpmRatio, fpmSurveyRate, fpmBareRate, fpmToPhpSurvey, fpmToPhpBare;
        BenchFigures previousRate, previousRatio, fpmPreviousRate, fpmPreviousRatio;
        for (int r = 0; r < kRounds; ++r) {
            ASSERT_TRUE(startServers());
            const QJsonObject rates = round(clients, turns);
            surveyRate.Add(RateOf(rates, "survey"));
            bareRate.Add(RateOf(rates, "bare"));
            oneTableRate.Add(RateOf(rates, "onetable"));
            ratio.Add(RateOf(rates, "survey") / RateOf(rates, "bare"));
            oneTableRatio.Add(RateOf(rates, "survey") / RateOf(rates, "onetable"));
            if (kept) {
                keptRate.Add(RateOf(rates, "kept"));
                keptRatio.Add(RateOf(rates, "survey") / RateOf(rates, "kept"));
            }
            fpmSurveyRate.Add(RateOf(rates, "survey-fpm"));
            fpmBareRate.Add(RateOf(rates, "bare-fpm"));
            fpmRatio.Add(RateOf(rates, "survey-fpm") / RateOf(rates, "bare-fpm"));
            fpmToPhpSurvey.Add(RateOf(rates, "survey-fpm") / RateOf(rates, "survey"));
            fpmToPhpBare.Add(RateOf(rates, "bare-fpm") / RateOf(rates, "bare"));
            if (!previous.isEmpty()) {
                previousRate.Add(RateOf(rates, "previous"));
                previousRatio.Add(RateOf(rates, "survey") / RateOf(rates, "previous"));
                fpmPreviousRate.Add(RateOf(rates, "previous-fpm"));
                fpmPreviousRatio.Add(RateOf(rates, "survey-fpm") / RateOf(rates, "previous-fpm"));
            }
        }
        if (!previous.isEmpty()) {
            std::printf(
                "%s, %d client(s): the previous release's survey %s respondents/s, this one's rate to it %s; "
                "behind nginx + php-fpm %s respondents/s, rate %s\n",
                KindName(GetParam()), clients, qPrintable(previousRate.Text(1)),
                qPrintable(previousRatio.Text(2)), qPrintable(fpmPreviousRate.Text(1)),
                qPrintable(fpmPreviousRatio.Text(2)));
        }
        const QString keptFigures =
            kept ? QStringLiteral(
                       "; bare respondent keeping its journal as the survey does %1 respondents/s, "
                       "ratio %2")
                       .arg(keptRate.Text(1), keptRatio.Text(2))
                 : QString();
        std::printf(
            "%s, %d client(s), %d respondents a round, %d rows stored each (1 + %d + %d): survey %s "
            "respondents/s, bare respondent %s respondents/s, ratio %s; bare respondent storing as many "
            "rows into one table %s respondents/s, ratio %s%s\n",
            KindName(GetParam()), clients, clients * turns, rows, answers, extras,
            qPrintable(surveyRate.Text(1)), qPrintable(bareRate.Text(1)), qPrintable(ratio.Text(2)),
            qPrintable(oneTableRate.Text(1)), qPrintable(oneTableRatio.Text(2)), qPrintable(keptFigures));
        std::printf(
            "%s, %d client(s), behind nginx + php-fpm with %d workers: survey %s respondents/s, bare "
            "respondent "
            "%s respondents/s, ratio %s; rate to the same behind php -S: survey %s, bare respondent %s\n",
            KindName(GetParam()), clients, kMostClients, qPrintable(fpmSurveyRate.Text(1)),
            qPrintable(fpmBareRate.Text(1)), qPrintable(fpmRatio.Text(2)), qPrintable(fpmToPhpSurvey.Text(2)),
            qPrintable(fpmToPhpBare.Text(2)));
    }
    std::printf("%s, peak memory of a request: survey %.1f KiB, bare respondent %.1f KiB\n",
                KindName(GetParam()), PeakOf("/survey.php", served.log) / 1024.0,
                PeakOf("/bare.php", served.log) / 1024.0);
    if (kind == 8) {
        EXPECT_EQ(Count(served.survey, "ovusers"), surveyRespondents);
        for (const auto& [file, stored] :
             {std::pair{bareFile, bareRespondents}, std::pair{keptFile, keptRespondents}}) {
            const CommandResult users =
                Php({"-r", "echo (new PDO('sqlite:" + file +
                               "'))->query('SELECT COUNT(*) FROM ovusers')->fetchColumn();"});
            EXPECT_EQ(users.output.trimmed().toInt(), kRespondents + stored) << file.toStdString();
        }
    } else {
        EXPECT_EQ(Count(served.survey, "ovusers"), surveyRespondents + bareRespondents);
    }
    stopServers();
    if (!previous.isEmpty()) {
        EXPECT_EQ(Count(previous, "ovusers"), previousRespondents);
    }
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// The IP and cookie filters beside the bare respondent and the survey without them, at 1, 4 and 16
// clients and then 64, each side on a database of its own whose users table holds kSmall or
// kLarge earlier respondents (written by hand, each of a cookie and an address of its own, and
// indexed for the filters by install.php run again, as an upgraded survey's are), the two sizes
// side by side in the same rounds. The address filter's respondents each come from an address of
// their own, and so do those of the survey without filters it is also compared with, and those of
// the bare respondent doing what the IP filter needs. At 16 and 64 clients every side runs behind
// nginx with php-fpm too (on the same database), in the same rounds. Every respondent driven is
// stored once; a second visit of a browser or an address stored is refused behind either.
TEST_P(RespondentBenchByKind, FilteredSurveysBesideABareRespondentAtTwoSizes) {
    constexpr int kSmall = 1000;
    constexpr int kLarge = 100000;
    // On MariaDB a server of the test's own, with room in InnoDB's pool for the ten databases as
    // a host's server has: the tests' server keeps a pool of 16 MB.
    std::unique_ptr<MariaDbServer> own;
    if (GetParam() == 2) {
        own = std::make_unique<MariaDbServer>(QStringList{"--innodb-buffer-pool-size=512M"});
        ASSERT_TRUE(own->Started()) << own->Failure().toStdString();
    }
    struct Side {
        QString name;
        QString folder;
        int earlier;
        QString script = "survey.php";
        bool fpm = false;  // behind nginx with php-fpm, not php -S
        int driven = 0;
    };
    QList<Side> sides;
    QString root;
    const QByteArray kRefusal = "Answered already";
    SurveySetting("filtroerrorcookieip", kRefusal);
    const auto write = [&](const QString& name, int earlier, const char* filter) {
        UseKind(GetParam(), own.get());
        SurveySetting("filtrocookie", QByteArray(filter) == "cookie" ? "True" : "False");
        SurveySetting("filtroip", QByteArray(filter) == "address" ? "True" : "False");
        QString survey;
        if (root.isEmpty()) {
            survey = root = Publish();
        } else {
            survey = root + "/" + name;
            const OutcomeWith<CrearScript::Escritura> written = CrearScript(&db).CrearScript_PHP(survey);
            EXPECT_TRUE(written.Written()) << written.value.problemas.join('\n').toStdString();
            EXPECT_EQ(Php({"install.php"}, survey).exitCode, 0);
        }
        FillEarlierRespondents(survey, earlier, Hash());
        QElapsedTimer upgrade;
        upgrade.start();
        const CommandResult install = Php({"install.php"}, survey);
        EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
        if (QByteArray(filter) != "") {
            std::printf("%s, %s: install.php run again over %d respondents took %lld ms\n",
                        KindName(GetParam()), qPrintable(name), earlier, upgrade.elapsed());
            // Only the survey's own filter has its index.
            const QString column = QByteArray(filter) == "cookie" ? "cookie" : "ipaddress";
            const QString plan = PlannedLookUp(survey, column);
            EXPECT_TRUE(plan.contains(kind == 2 ? "|ref|" + column + "|" : Table("ovusers") + "_" + column))
                << plan.toStdString();
        }
        sides.append({name, survey, earlier});
        return survey;
    };
    for (const int earlier : {kSmall, kLarge}) {
        const QString size = earlier == kSmall ? "1k" : "100k";
        write("survey-" + size, earlier, "");
        write("cookie-" + size, earlier, "cookie");
        write("address-" + size, earlier, "address");
        write("addresses-" + size, earlier, "");
    }
    PhpServer php(root, kAsAHost, 16);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // The same folders behind nginx with php-fpm, as many workers.
    NginxFpmServer fpm(root, kAsAHost, 16);
    ASSERT_TRUE(fpm.Started()) << fpm.Failure().toStdString();
    const auto path = [&](const Side& side) {
        return side.folder == root ? QString("/") : "/" + QFileInfo(side.folder).fileName() + "/";
    };
    // One respondent of each survey from this client, 127.0.0.1, in a browser of its own, before
    // the rounds: the rows a respondent stores, from the first survey's, and a browser and an
    // address that come again at the end.
    const auto finish = [&](const Side& side) {
        php.ForgetCookies();
        EXPECT_EQ(PageOf(php.Get(path(side) + "survey.php")), 1) << side.name.toStdString();
        EXPECT_EQ(PageOf(php.Post(path(side) + "survey.php", PageOne())), 2);
        EXPECT_EQ(PageOf(php.Post(path(side) + "survey.php", PageTwo())), 3);
        EXPECT_EQ(php.Post(path(side) + "survey.php", PageThree()).status, 302) << side.name.toStdString();
    };
    QMap<QString, QByteArray> filterCookies;
    for (Side& side : sides) {
        finish(side);
        ++side.driven;
        const QByteArray filterCookie = "OVC" + SessionCookieOf(side.folder).mid(3);
        filterCookies.insert(side.name, php.CookieValue(filterCookie));
    }
    // The earlier respondents have no answers: the first side's rows are its one respondent's.
    const int answers = Count(root, "ovanswers");
    const int extras = Count(root, "ovextras");
    ASSERT_GT(answers, extras);
    // The bare respondents, each size on a database of its own: the plain one, and the one doing
    // what the IP filter needs, driven from as many addresses as the IP filter's. Their tables are
    // those of a survey with the IP filter, whose index the look-up by address needs; the plain one
    // keeps that index up to date as the cookie filter's survey keeps its own.
    SurveySetting("filtrocookie", "False");
    SurveySetting("filtroip", "True");
    for (const int earlier : {kSmall, kLarge}) {
        const QString size = earlier == kSmall ? "1k" : "100k";
        UseKind(GetParam(), own.get());
        const QString survey = root + "/bare-" + size;
        const OutcomeWith<CrearScript::Escritura> written = CrearScript(&db).CrearScript_PHP(survey);
        EXPECT_TRUE(written.Written());
        EXPECT_EQ(Php({"install.php"}, survey).exitCode, 0);
        FillEarlierRespondents(survey, earlier, Hash());
        const QString file = kind == 8 ? sqliteFile : QString();
        ASSERT_EQ(
            WriteWholeFile(survey + "/bare.php", BareSameRowsScript(answers, extras, Bare::Plain, file)), "");
        ASSERT_EQ(WriteWholeFile(survey + "/bareaddress.php",
                                 BareSameRowsScript(answers, extras, Bare::ByAddress, file)),
                  "");
        sides.prepend({"bareaddress-" + size, survey, earlier, "bareaddress.php"});
        sides.prepend({"bare-" + size, survey, earlier, "bare.php"});
    }
    // Each side behind nginx with php-fpm too, on the same database.
    for (qsizetype n = 0, behindPhpS = sides.size(); n < behindPhpS; ++n) {
        Side twin = sides[n];
        twin.name += "-fpm";
        twin.fpm = true;
        twin.driven = 0;
        sides.append(twin);
    }
    const auto url = [&](const Side& side) {
        const bool addresses = side.name.startsWith("address") || side.name.startsWith("bareaddress");
        return side.name + (addresses ? "@" : "=") +
               (side.fpm ? static_cast<WebServer&>(fpm) : php).Url(path(side) + side.script);
    };
    int nextAddress = 0;
    // A round at the load, behind php -S alone or behind both front ends.
    const auto round = [&](int clients, int turns, bool bothFrontEnds) {
        QStringList arguments{QString::number(clients), QString::number(turns), QString::number(nextAddress)};
        for (Side& side : sides) {
            if (!side.fpm || bothFrontEnds) {
                arguments << url(side);
                side.driven += clients * turns;
            }
        }
        const QJsonObject figures = SidesInTurn(arguments);
        nextAddress = figures["next"].toInt();
        return figures;
    };
    const QStringList kinds = {"bare", "bareaddress", "survey", "cookie", "address", "addresses"};
    round(16, 1, true);  // to warm up every side at every worker
    for (const int clients : {1, 4, 16}) {
        const int turns = 16 * 9 / clients;
        // php -S alone at one and four clients; both front ends at sixteen.
        const bool both = clients == 16;
        QMap<QString, BenchFigures> rates, ratios;
        for (int r = 0; r < kRounds; ++r) {
            const QJsonObject figures = round(clients, turns, both);
            for (const char* behind : {"", "-fpm"}) {
                for (const char* size : {"-1k", "-100k"}) {
                    const QString of = size + QString(behind);
                    if (!figures.contains("bare" + of)) {
                        continue;
                    }
                    for (const QString& side : kinds) {
                        rates[side + of].Add(RateOf(figures, side + of));
                        ratios[side + of].Add(RateOf(figures, side + of) / RateOf(figures, "bare" + of));
                    }
                    ratios["address/addresses" + of].Add(RateOf(figures, "address" + of) /
                                                         RateOf(figures, "addresses" + of));
                    ratios["address/bareaddress" + of].Add(RateOf(figures, "address" + of) /
                                                           RateOf(figures, "bareaddress" + of));
                }
                for (const QString& side : kinds) {
                    const QString big = side + "-100k" + behind;
                    if (figures.contains(big)) {
                        ratios[side + " 100k/1k" + behind].Add(RateOf(figures, big) /
                                                               RateOf(figures, side + "-1k" + behind));
                    }
                }
            }
        }
        for (const char* behind : {"", "-fpm"}) {
            if (!rates.contains(QString("bare-1k") + behind)) {
                continue;
            }
            const char* frontEnd = WebFrontEndName(*behind == 0 ? WebFrontEnd::PhpS : WebFrontEnd::NginxFpm);
            for (const char* size : {"1k", "100k"}) {
                const QString of = "-" + QString(size) + behind;
                std::printf(
                    "%s, %s, %d client(s), %s earlier respondents, respondents/s: bare %s, bare by address "
                    "%s, "
                    "survey %s, cookie filter %s, address filter %s, survey from many addresses %s; rate to "
                    "the "
                    "bare respondent: survey %s, cookie filter %s, address filter %s (%s of the survey from "
                    "as "
                    "many addresses, %s of the bare respondent by address), survey from many addresses %s, "
                    "bare "
                    "by address %s\n",
                    KindName(GetParam()), frontEnd, clients, size, qPrintable(rates["bare" + of].Text(1)),
                    qPrintable(rates["bareaddress" + of].Text(1)), qPrintable(rates["survey" + of].Text(1)),
                    qPrintable(rates["cookie" + of].Text(1)), qPrintable(rates["address" + of].Text(1)),
                    qPrintable(rates["addresses" + of].Text(1)), qPrintable(ratios["survey" + of].Text(2)),
                    qPrintable(ratios["cookie" + of].Text(2)), qPrintable(ratios["address" + of].Text(2)),
                    qPrintable(ratios["address/addresses" + of].Text(2)),
                    qPrintable(ratios["address/bareaddress" + of].Text(2)),
                    qPrintable(ratios["addresses" + of].Text(2)),
                    qPrintable(ratios["bareaddress" + of].Text(2)));
            }
            QStringList flat;
            for (const QString& side : kinds) {
                flat << side + " " + ratios[side + " 100k/1k" + behind].Text(2);
            }
            std::printf(
                "%s, %s, %d client(s), rate at 100,000 earlier respondents to the rate at 1,000: %s\n",
                KindName(GetParam()), frontEnd, clients, qPrintable(flat.join(", ")));
        }
    }
    // Sixty-four clients at a time, behind both front ends: the final page's 99th percentile
    // against the bare one's. Eight turns make 512 final pages a side a round, whose 99th
    // percentile is their sixth longest: of two turns' 128 it was about the second longest, which
    // one stall of the machine could double in one run and not the next.
    QMap<QString, BenchFigures> p99;
    for (int r = 0; r < kRounds; ++r) {
        const QJsonObject figures = round(64, 8, true);
        for (const Side& side : sides) {
            p99[side.name].Add(figures[side.name].toObject()["p99"].toDouble());
        }
    }
    for (const char* behind : {"", "-fpm"}) {
        for (const char* size : {"1k", "100k"}) {
            const QString of = "-" + QString(size) + behind;
            const double bare = std::max(p99["bare" + of].Median(), 1e-9);
            QStringList others;
            for (const QString& side : kinds.mid(1)) {
                others << QStringLiteral("%1 %2 (%3)")
                              .arg(side, p99[side + of].Text(0))
                              .arg(p99[side + of].Median() / bare, 0, 'f', 2);
            }
            std::printf(
                "%s, %s, 64 clients, %s earlier respondents, final page's 99th percentile (ms): bare %s, "
                "then each with its ratio to bare: %s\n",
                KindName(GetParam()),
                WebFrontEndName(*behind == 0 ? WebFrontEnd::PhpS : WebFrontEnd::NginxFpm), size,
                qPrintable(p99["bare" + of].Text(0)), qPrintable(others.join(", ")));
        }
    }

    // Every respondent driven stored once, in the database of its side; a second visit of a
    // browser or an address that stored is refused behind either front end (this client's
    // respondent of each filtered side, from 127.0.0.1).
    QMap<QString, int> held;  // each side's folder: the respondents its database holds
    for (const Side& side : sides) {
        held.insert(side.folder, held.value(side.folder, side.earlier) + side.driven);
    }
    for (auto survey = held.cbegin(); survey != held.cend(); ++survey) {
        EXPECT_EQ(Count(survey.key(), "ovusers"), survey.value()) << survey.key().toStdString();
    }
    for (const Side& side : sides) {
        const bool cookie = side.name.startsWith("cookie");
        if (!side.fpm && (cookie || side.name.startsWith("address-"))) {
            for (WebServer* web : {static_cast<WebServer*>(&php), static_cast<WebServer*>(&fpm)}) {
                web->ForgetCookies();
                if (cookie) {
                    web->SetCookie("OVC" + SessionCookieOf(side.folder).mid(3),
                                   filterCookies.value(side.name));
                }
                EXPECT_TRUE(web->Get(path(side) + "survey.php").body.contains(kRefusal))
                    << side.name.toStdString();
            }
        }
    }
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    EXPECT_TRUE(fpm.Problems().isEmpty()) << fpm.ErrorLog().toStdString();
}

// The filters on PostgreSQL straight to the server and through pgbouncer in transaction pooling
// mode, as PostgreSQL hosts put it in front of their PHP workers: a login to the pooler by SCRAM
// over loopback, and one it does not check, over its socket (a pooler on the web host itself); the
// pooler logs in to the server by SCRAM either way. Each filter beside the bare respondent doing
// the same job the same way (the address filter beside the bare respondent by address), and each
// way beside the bare respondent straight to the server: one database for each survey and one for
// the bare respondents, each holding 1,000 earlier respondents and reached all three ways; one php
// -S of 16 workers; 1, 4 and 16 clients. Every respondent driven is stored once.
TEST_F(RespondentBench, OnPostgreSqlTheFiltersStraightAndThroughPgBouncer) {
    PostgreSqlServer server({"max_connections=200"});
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    PgBouncerServer pooler(server.Port(), 16);
    ASSERT_TRUE(pooler.Started()) << pooler.Failure().toStdString();
    constexpr int kEarlier = 1000;
    const QStringList ways = {"straight", "scram", "socket"};
    const auto through = [&](const PeerDatabase& straight, const QString& way) {
        return way == "straight" ? straight
                                 : pooler.Admit(straight, way == "scram" ? PgBouncerServer::Login::Scram
                                                                         : PgBouncerServer::Login::Socket);
    };
    SurveySetting("filtroerrorcookieip", "Answered already");
    QString root;
    struct Side {
        QString name;
        QString path;
        bool addresses = false;
    };
    QList<Side> sides;
    QMap<QString, int> driven;  // by survey folder of the database's first way
    int answers = 0;
    int extras = 0;
    for (const char* filter : {"survey", "cookie", "address", "bare"}) {
        UseKind(3, &server);
        SurveySetting("filtrocookie", QByteArray(filter) == "cookie" ? "True" : "False");
        SurveySetting("filtroip", QByteArray(filter) == "address" ? "True" : "False");
        const PeerDatabase straight = database;
        QString first;
        for (const QString& way : ways) {
            const PeerDatabase reached = through(straight, way);
            ASSERT_FALSE(reached.name.isEmpty());
            ServerValue("postgrehost", reached.host);
            ServerValue("postgreport", QString::number(reached.port));
            database = reached;
            QString survey;
            if (root.isEmpty()) {
                survey = root = Publish();
            } else {
                survey = root + "/" + filter + "-" + way;
                const OutcomeWith<CrearScript::Escritura> written = CrearScript(&db).CrearScript_PHP(survey);
                ASSERT_TRUE(written.Written()) << written.value.problemas.join('\n').toStdString();
                if (first.isEmpty()) {
                    EXPECT_EQ(Php({"install.php"}, survey).exitCode, 0);
                }
            }
            if (first.isEmpty()) {
                first = survey;
                FillEarlierRespondents(survey, kEarlier, Hash());
                driven.insert(first, kEarlier);
            }
            const QString path = survey == root ? QString("/") : "/" + QFileInfo(survey).fileName() + "/";
            if (QByteArray(filter) == "bare") {
                ASSERT_GT(answers, extras);
                ASSERT_EQ(WriteWholeFile(survey + "/bare.php", BareSameRowsScript(answers, extras)), "");
                ASSERT_EQ(WriteWholeFile(survey + "/bareaddress.php",
                                         BareSameRowsScript(answers, extras, Bare::ByAddress)),
                          "");
                sides.append({"bare-" + way, path + "bare.php"});
                sides.append({"bareaddress-" + way, path + "bareaddress.php", true});
            } else {
                sides.append(
                    {QString(filter) + "-" + way, path + "survey.php", QByteArray(filter) == "address"});
            }
        }
        if (QByteArray(filter) == "survey") {
            // The rows a respondent stores, from one respondent of the first survey.
            PhpServer once(first);
            ASSERT_TRUE(once.Started()) << once.Failure().toStdString();
            ToPageThree(once);
            ASSERT_EQ(once.Post("/survey.php", PageThree()).status, 302);
            answers = Count(first, "ovanswers");
            extras = Count(first, "ovextras");
            driven[first] += 1;
        }
    }
    PhpServer php(root, kAsAHost, 16);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    int nextAddress = 0;
    const auto round = [&](int clients, int turns) {
        QStringList arguments{QString::number(clients), QString::number(turns), QString::number(nextAddress)};
        for (const Side& side : sides) {
            arguments << side.name + (side.addresses ? "@" : "=") + php.Url(side.path);
        }
        const QJsonObject figures = SidesInTurn(arguments);
        nextAddress = figures["next"].toInt();
        return figures;
    };
    round(16, 1);  // to warm up every side at every worker
    for (const int clients : {1, 4, 16}) {
        const int turns = 16 * 9 / clients;
        QMap<QString, BenchFigures> rates, ratios;
        for (int r = 0; r < kRounds; ++r) {
            const QJsonObject figures = round(clients, turns);
            for (const QString& way : ways) {
                const double bare = RateOf(figures, "bare-" + way);
                const double byAddress = RateOf(figures, "bareaddress-" + way);
                for (const char* side : {"bare", "bareaddress", "survey", "cookie", "address"}) {
                    rates[side + ("-" + way)].Add(RateOf(figures, side + ("-" + way)));
                    // Each way beside the bare respondent straight to the server.
                    ratios[side + ("-" + way) + "/straight"].Add(RateOf(figures, side + ("-" + way)) /
                                                                 RateOf(figures, "bare-straight"));
                }
                ratios["survey-" + way].Add(RateOf(figures, "survey-" + way) / bare);
                ratios["cookie-" + way].Add(RateOf(figures, "cookie-" + way) / bare);
                ratios["address-" + way].Add(RateOf(figures, "address-" + way) / byAddress);
            }
        }
        for (const QString& way : ways) {
            std::printf(
                "PostgreSQL %s, %d client(s), respondents/s: bare %s, bare by address %s, survey %s, cookie "
                "filter %s, address filter %s; rate to the like bare respondent the same way: survey %s, "
                "cookie filter %s, address filter %s (to the bare by address); rate to the bare respondent "
                "straight to the server: bare %s, bare by address %s, survey %s, cookie filter %s, address "
                "filter %s\n",
                way == "straight" ? "straight to the server"
                : way == "scram"  ? "through pgbouncer, SCRAM to it"
                                  : "through pgbouncer over its socket, no check",
                clients, qPrintable(rates["bare-" + way].Text(1)),
                qPrintable(rates["bareaddress-" + way].Text(1)), qPrintable(rates["survey-" + way].Text(1)),
                qPrintable(rates["cookie-" + way].Text(1)), qPrintable(rates["address-" + way].Text(1)),
                qPrintable(ratios["survey-" + way].Text(2)), qPrintable(ratios["cookie-" + way].Text(2)),
                qPrintable(ratios["address-" + way].Text(2)),
                qPrintable(ratios["bare-" + way + "/straight"].Text(2)),
                qPrintable(ratios["bareaddress-" + way + "/straight"].Text(2)),
                qPrintable(ratios["survey-" + way + "/straight"].Text(2)),
                qPrintable(ratios["cookie-" + way + "/straight"].Text(2)),
                qPrintable(ratios["address-" + way + "/straight"].Text(2)));
        }
    }
    std::fflush(stdout);
    // Every respondent driven stored once: each database holds its earlier respondents and those
    // of its sides, one side a way (the bare respondents' two).
    const int perSide = 16 + kRounds * 3 * 16 * 9;
    for (auto database = driven.cbegin(); database != driven.cend(); ++database) {
        const int sidesOfIt = QFileInfo(database.key()).fileName().startsWith("bare") ? 6 : 3;
        EXPECT_EQ(Count(database.key(), "ovusers"), database.value() + sidesOfIt * perSide)
            << database.key().toStdString();
    }
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// install.php run again over 1,000,000 earlier respondents of a survey with the cookie filter whose
// users table lacks the filter's index (as the previous release's tables do), while 16 clients
// store respondents one after the other, beside as long a
// time of the same clients without the run: the longest storing (the final page's time) of each,
// and every storing thanked. On MariaDB also beside a time without the run that lasts until the
// server has written pages back on its own; on MariaDB and PostgreSQL also beside the same index
// built by hand with the statement install.php sends, the server's own online build. Three rounds,
// the index taken away again before each run, and the claims of the respondents stored meanwhile
// with it.
TEST_P(RespondentBenchByKind, InstallRunAgainOverAMillionRespondentsWhileSixteenClientsStore) {
    constexpr int kEarlier = 1000000;
    constexpr int kClients = 16;
    // Servers of the test's own with room for the million respondents in memory. MariaDB keeps
    // its redo log, its flushing at each commit and its doublewrite buffer as it is installed:
    // the tests' redo log of 4 MB is full within a fraction of a second of the index build, and
    // from then on every write on the server, a storing into any table, waits until pages are
    // written back; installed, the log is 96 MB.
    std::unique_ptr<DatabaseServer> own;
    if (GetParam() == 2) {
        own = std::make_unique<MariaDbServer>(
            QStringList{"--innodb-buffer-pool-size=512M", "--innodb-log-file-size=96M",
                        "--innodb-flush-log-at-trx-commit=1", "--innodb-doublewrite=1"});
    } else if (GetParam() == 3) {
        own = std::make_unique<PostgreSqlServer>(QStringList{"shared_buffers=256MB", "max_connections=60"});
    }
    if (own) {
        ASSERT_TRUE(own->Started()) << own->Failure().toStdString();
    }
    SurveySetting("filtrocookie", "True");
    UseKind(GetParam(), own.get());
    const QString survey = Publish();
    const QString users = Table("ovusers");
    // The survey filters by cookie alone, and has only that index.
    const auto unindexed = [&] {
        if (kind == 2) {
            Query(survey, "ALTER TABLE " + users + " DROP INDEX cookie");
        } else {
            Query(survey, "DROP INDEX " + users + "_cookie");
        }
        Query(survey, "DELETE FROM " + Table("ovcontrol") +
                          " WHERE attribute LIKE 'cookie.%' OR attribute LIKE 'ip.%'");
    };
    unindexed();
    QElapsedTimer filling;
    filling.start();
    FillEarlierRespondents(survey, kEarlier, Hash());
    std::printf("%s: %d earlier respondents written in %lld ms\n", KindName(GetParam()), kEarlier,
                filling.elapsed());
    PhpServer php(survey, kAsAHost, kClients);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    int stored = 0;
    const auto storing = [&](const std::function<void()>& meanwhile) {
        return StoringMeanwhile(php, kClients, meanwhile, stored);
    };
    // Each storing period begins with the server at rest: what the fill, the run before and a
    // round's clean-up (a million claims deleted, the indexes dropped) leave to the server's own
    // background work, the purge and the flushing of the pages written, would otherwise fall on
    // whichever period follows, with or without the run.
    const auto atRest = [&] {
        if (kind == 2) {
            // Written back at the disk's pace for the while, then the server's own settings again.
            ASSERT_TRUE(
                own->Sql({},
                         "SET GLOBAL innodb_io_capacity_max = 100000; SET GLOBAL innodb_io_capacity = "
                         "100000; SET GLOBAL innodb_max_dirty_pages_pct = 0")
                    .ok());
            QElapsedTimer waited;
            waited.start();
            for (;;) {
                const CommandResult left = own->Sql(
                    {},
                    "SELECT MAX(variable_value + 0) FROM information_schema.global_status WHERE "
                    "variable_name IN ('INNODB_HISTORY_LIST_LENGTH', 'INNODB_BUFFER_POOL_PAGES_DIRTY')");
                ASSERT_TRUE(left.ok()) << left.output.toStdString();
                if (left.output.trimmed().toLongLong() < 100 || waited.elapsed() > 120000) {
                    break;
                }
                QThread::msleep(200);
            }
            ASSERT_TRUE(
                own->Sql({},
                         "SET GLOBAL innodb_max_dirty_pages_pct = DEFAULT; SET GLOBAL innodb_io_capacity = "
                         "DEFAULT; SET GLOBAL innodb_io_capacity_max = DEFAULT")
                    .ok());
        } else if (kind == 3) {
            ASSERT_TRUE(own->Sql(database.name, "VACUUM").ok());
            ASSERT_TRUE(own->Sql({}, "CHECKPOINT").ok());
        }
    };
    // The pages InnoDB has written back since it started.
    const auto pagesFlushed = [&] {
        const CommandResult read =
            own->Sql({},
                     "SELECT variable_value FROM information_schema.global_status WHERE variable_name = "
                     "'INNODB_BUFFER_POOL_PAGES_FLUSHED'");
        EXPECT_TRUE(read.ok()) << read.output.toStdString();
        return read.output.trimmed().toLongLong();
    };
    BenchFigures longestDuring, longestWithout, ratio, p99During, p99Without, runTime;
    BenchFigures longestSteady, steadyRatio, steadyTime;
    BenchFigures longestByHand, handRatio, handTime;
    for (int r = 0; r < InstallRounds(); ++r) {
        qint64 took = 0;
        QString said;
        atRest();
        const QJsonObject during = storing([&] {
            QElapsedTimer run;
            run.start();
            const CommandResult install = Peers::RunCommand(
                "php", {"-d", "error_reporting=E_ALL", "-d", "display_errors=1", "install.php"},
                {.workingFolder = survey}, 3600000);
            took = run.elapsed();
            EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
            said = install.output;
        });
        atRest();
        const QJsonObject without = storing([&] { QThread::msleep(took); });
        // On MariaDB the storings alone fill the redo log too, and the server writes pages back
        // only once the log is nearly full, holding the storings up for a moment each time: a
        // period as long as the run, begun at rest, holds none of those moments, and the run's
        // writing brings them early. So a period without the run also lasts until the server's
        // own writing back has come round once (at least as long as the run).
        if (kind == 2) {
            atRest();
            qint64 lasted = 0;
            const QJsonObject steady = storing([&] {
                QElapsedTimer period;
                period.start();
                const qint64 before = pagesFlushed();
                while (period.elapsed() < took ||
                       (pagesFlushed() - before < 256 && period.elapsed() < 300000)) {
                    QThread::msleep(200);
                }
                lasted = period.elapsed();
                EXPECT_GE(pagesFlushed() - before, 256) << "the server wrote no pages back on its own";
            });
            longestSteady.Add(steady["longest"].toDouble());
            steadyRatio.Add(during["longest"].toDouble() / std::max(steady["longest"].toDouble(), 1e-9));
            steadyTime.Add(lasted / 1000.0);
        }
        // The same index built by hand, as install.php asks the server for it, while the clients
        // store: what the server's own online build costs the storings, beside what the run does.
        if (own) {
            unindexed();
            atRest();
            qint64 built = 0;
            const QJsonObject byHand = storing([&] {
                QElapsedTimer build;
                build.start();
                const CommandResult made =
                    own->Sql(database.name,
                             kind == 2 ? "ALTER TABLE " + users +
                                             " ADD INDEX cookie (cookie(8)), ALGORITHM=INPLACE, LOCK=NONE"
                                       : "CREATE INDEX CONCURRENTLY " + users + "_cookie ON " + users +
                                             " (cookie, surveyhash)");
                built = build.elapsed();
                EXPECT_TRUE(made.ok()) << made.output.toStdString();
            });
            longestByHand.Add(byHand["longest"].toDouble());
            handRatio.Add(during["longest"].toDouble() / std::max(byHand["longest"].toDouble(), 1e-9));
            handTime.Add(built / 1000.0);
        }
        runTime.Add(took / 1000.0);
        longestDuring.Add(during["longest"].toDouble());
        longestWithout.Add(without["longest"].toDouble());
        p99During.Add(during["p99"].toDouble());
        p99Without.Add(without["p99"].toDouble());
        ratio.Add(during["longest"].toDouble() / std::max(without["longest"].toDouble(), 1e-9));
        if (r == 0) {
            std::printf("%s: install.php said:\n%s", KindName(GetParam()), qPrintable(said));
        }
        unindexed();
    }
    std::printf(
        "%s, install.php run again over %d earlier respondents while %d clients store: the run %s s; the "
        "longest storing %s ms during it, %s ms in as long without it, ratio %s; 99th percentile %s ms "
        "and %s ms\n",
        KindName(GetParam()), kEarlier, kClients, qPrintable(runTime.Text(1)),
        qPrintable(longestDuring.Text(0)), qPrintable(longestWithout.Text(0)), qPrintable(ratio.Text(2)),
        qPrintable(p99During.Text(0)), qPrintable(p99Without.Text(0)));
    if (kind == 2) {
        std::printf(
            "%s: the longest storing without the run until the server wrote pages back on its own %s ms "
            "(the period %s s), ratio of the longest during the run to it %s\n",
            KindName(GetParam()), qPrintable(longestSteady.Text(0)), qPrintable(steadyTime.Text(0)),
            qPrintable(steadyRatio.Text(2)));
    }
    if (own) {
        std::printf(
            "%s: the same index built by hand while they store: the build %s s, the longest storing %s ms, "
            "ratio of the longest during install.php's run to it %s\n",
            KindName(GetParam()), qPrintable(handTime.Text(1)), qPrintable(longestByHand.Text(0)),
            qPrintable(handRatio.Text(2)));
    }
    EXPECT_EQ(Count(survey, "ovusers"), kEarlier + stored);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// On SQLite, the IP filter turned on later over a survey of 1,000,000 earlier respondents whose
// users table holds the cookie filter's index, and install.php run again while 16 clients store,
// each respondent from an address of its own, beside as long a time of the same clients without
// the run: the longest storing of each, every storing thanked; and the same with eight runs of
// install.php at once, of which one builds and the others wait for it. Three rounds, the IP
// filter's index taken away again before each run, and the claims of the respondents stored
// meanwhile with it.
TEST_F(RespondentBench, OnSqliteASecondFilterTurnedOnOverAMillionRespondentsWhileSixteenClientsStore) {
    constexpr int kEarlier = 1000000;
    constexpr int kClients = 16;
    constexpr int kAtOnce = 8;
    SurveySetting("filtrocookie", "True");
    UseKind(8);
    const QString survey = Publish();
    FillEarlierRespondents(survey, kEarlier, Hash());
    SurveySetting("filtroip", "True");
    WritePhpFiles(survey);
    const auto withoutTheIndex = [&] {
        Query(survey, "DROP INDEX IF EXISTS ovusers_ipaddress");
        Query(survey, "DELETE FROM ovcontrol WHERE attribute LIKE 'cookie.%' OR attribute LIKE 'ip.%'");
    };
    PhpServer php(survey, kAsAHost, kClients);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    int stored = 0;
    int addresses = 0;
    // `count` runs of install.php at once; what the first and the last said, and how long all took.
    const auto runs = [&](int count, QByteArray& said) {
        QElapsedTimer run;
        run.start();
        std::vector<std::unique_ptr<QProcess>> started;
        for (int r = 0; r < count; ++r) {
            started.push_back(std::make_unique<QProcess>());
            started.back()->setProcessChannelMode(QProcess::MergedChannels);
            started.back()->setWorkingDirectory(survey);
            started.back()->start("php",
                                  {"-d", "error_reporting=E_ALL", "-d", "display_errors=1", "install.php"});
        }
        said.clear();
        for (int r = 0; r < count; ++r) {
            EXPECT_TRUE(started[r]->waitForFinished(3600000));
            const QByteArray output = started[r]->readAll();
            EXPECT_EQ(started[r]->exitCode(), 0) << output.toStdString();
            if (r == 0 || r == count - 1) {
                said += output;
            }
        }
        return run.elapsed();
    };
    BenchFigures longestDuring, longestWithout, ratio, runTime, longestAtOnce, atOnceRatio, atOnceTime;
    for (int r = 0; r < InstallRounds(); ++r) {
        withoutTheIndex();
        qint64 took = 0;
        QByteArray said;
        const QJsonObject during = StoringMeanwhile(
            php, kClients, [&] { took = runs(1, said); }, stored, &addresses);
        const QJsonObject without = StoringMeanwhile(
            php, kClients, [&] { QThread::msleep(took); }, stored, &addresses);
        withoutTheIndex();
        qint64 tookAtOnce = 0;
        QByteArray saidAtOnce;
        const QJsonObject atOnce = StoringMeanwhile(
            php, kClients, [&] { tookAtOnce = runs(kAtOnce, saidAtOnce); }, stored, &addresses);
        longestDuring.Add(during["longest"].toDouble());
        longestWithout.Add(without["longest"].toDouble());
        ratio.Add(during["longest"].toDouble() / std::max(without["longest"].toDouble(), 1e-9));
        runTime.Add(took / 1000.0);
        longestAtOnce.Add(atOnce["longest"].toDouble());
        atOnceRatio.Add(atOnce["longest"].toDouble() / std::max(without["longest"].toDouble(), 1e-9));
        atOnceTime.Add(tookAtOnce / 1000.0);
        // A round takes the better part of an hour: each is told as it ends.
        std::printf(
            "SQLite, round %d: the run %.1f s, the longest storing %.0f ms against %.0f ms without it; "
            "%d runs at once %.1f s, the longest storing %.0f ms; stored during the run %d, in as long "
            "without it %d\n",
            r + 1, took / 1000.0, during["longest"].toDouble(), without["longest"].toDouble(), kAtOnce,
            tookAtOnce / 1000.0, atOnce["longest"].toDouble(), during["stored"].toInt(),
            without["stored"].toInt());
        std::fflush(stdout);
        if (r == 0) {
            std::printf("SQLite: install.php said:\n%s\nthe first and the last of %d runs at once said:\n%s",
                        said.constData(), kAtOnce, saidAtOnce.constData());
        }
    }
    std::printf(
        "SQLite, the IP filter turned on over %d earlier respondents with the cookie filter's index, "
        "install.php "
        "run again while %d clients store: the run %s s; the longest storing %s ms during it, %s ms in as "
        "long "
        "without it, ratio %s; %d runs at once %s s, the longest storing %s ms, ratio %s\n",
        kEarlier, kClients, qPrintable(runTime.Text(1)), qPrintable(longestDuring.Text(0)),
        qPrintable(longestWithout.Text(0)), qPrintable(ratio.Text(2)), kAtOnce,
        qPrintable(atOnceTime.Text(1)), qPrintable(longestAtOnce.Text(0)), qPrintable(atOnceRatio.Text(2)));
    std::fflush(stdout);
    EXPECT_EQ(Count(survey, "ovusers"), kEarlier + stored);
    EXPECT_EQ(Query(survey, "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Sixty-four clients finishing behind nginx with php-fpm, its workers as many as the database
// server takes connections of the survey's user (a server of the test's own taking 16, PostgreSQL
// less those it keeps for the superuser) and more (64): the final page's
// 99th percentile, the requests that failed and the respondents stored, the survey without
// filters beside the bare respondent, each pool on a database of its own, in the same rounds.
TEST_P(RespondentBenchOnAServer, SixtyFourClientsWithPhpFpmWorkersAtAndAboveTheServersConnections) {
    // A server of the test's own that takes 16 connections: MariaDB all of them for the survey's
    // user, PostgreSQL those it does not keep for the superuser.
    std::unique_ptr<DatabaseServer> own;
    if (GetParam() == 2) {
        own = std::make_unique<MariaDbServer>(QStringList{"--max-connections=16"});
    } else {
        own = std::make_unique<PostgreSqlServer>(QStringList{"max_connections=16"});
    }
    ASSERT_TRUE(own->Started()) << own->Failure().toStdString();
    int connections = 16;
    if (GetParam() == 3) {
        const CommandResult read = own->Sql({}, "SELECT current_setting('superuser_reserved_connections')");
        ASSERT_TRUE(read.ok()) << read.output.toStdString();
        connections -= read.output.trimmed().toInt();
    }
    constexpr int kClients = 64;
    struct Pool {
        QString name;
        QString survey;
        std::unique_ptr<NginxFpmServer> web;
        int driven = 0;
    };
    std::vector<Pool> pools;
    int answers = 0;
    int extras = 0;
    for (const int workers : {connections, kClients}) {
        UseKind(GetParam(), own.get());
        const QString survey = Publish();
        Pool pool{workers == connections ? "at" : "above", survey,
                  std::make_unique<NginxFpmServer>(survey, kAsAHost, workers)};
        ASSERT_TRUE(pool.web->Started()) << pool.web->Failure().toStdString();
        if (pools.empty()) {
            // The rows a respondent stores, from one respondent of the first.
            ToPageThree(*pool.web);
            EXPECT_EQ(pool.web->Post("/survey.php", PageThree()).status, 302);
            answers = Count(pool.survey, "ovanswers");
            extras = Count(pool.survey, "ovextras");
            pool.driven = 1;
        }
        ASSERT_EQ(WriteWholeFile(pool.survey + "/bare.php", BareSameRowsScript(answers, extras)), "");
        pools.push_back(std::move(pool));
    }
    QMap<QString, BenchFigures> p99;
    QMap<QString, int> failed;
    QMap<QString, QString> failures;
    // A round of `turns`; the requests that failed in every round count, the warm-up's too.
    const auto round = [&](int turns) {
        QStringList arguments{QString::number(kClients), QString::number(turns), "0"};
        for (Pool& pool : pools) {
            arguments << "survey-" + pool.name + "=" + pool.web->Url("/survey.php")
                      << "bare-" + pool.name + "=" + pool.web->Url("/bare.php");
            pool.driven += kClients * turns;
        }
        const QJsonObject figures = SidesInTurn(arguments, true);
        for (auto side = figures.begin(); side != figures.end(); ++side) {
            const QJsonObject figure = side.value().toObject();
            failed[side.key()] += figure["failed"].toInt();
            if (failures.value(side.key()).isEmpty() && !figure["failures"].toArray().isEmpty()) {
                failures[side.key()] = figure["failures"].toArray().first().toString();
            }
        }
        return figures;
    };
    round(1);  // to warm up every side at every worker
    for (int r = 0; r < kRounds; ++r) {
        const QJsonObject figures = round(2);
        for (auto side = figures.begin(); side != figures.end(); ++side) {
            p99[side.key()].Add(side.value().toObject()["p99"].toDouble());
        }
    }
    for (const Pool& pool : pools) {
        // The survey's respondents and the bare respondent's, by the survey hash each stores.
        const QStringList stored = Query(pool.survey, "SELECT surveyhash, COUNT(*) FROM " + Table("ovusers") +
                                                          " GROUP BY surveyhash ORDER BY surveyhash");
        for (const char* side : {"survey", "bare"}) {
            const QString name = side + QString("-") + pool.name;
            const QString hash = QByteArray(side) == "bare" ? QString("h") : Hash();
            QString count = "0";
            for (const QString& row : stored) {
                count = row.section('|', 0, 0) == hash ? row.section('|', 1) : count;
            }
            std::printf(
                "%s, nginx + php-fpm with %d workers, the server taking %d connections, 64 clients: %s "
                "final page's 99th percentile %s ms, %d requests failed, %s of %d respondents stored%s%s\n",
                KindName(GetParam()), pool.name == "at" ? connections : kClients, connections, side,
                qPrintable(p99[name].Text(0)), failed[name], qPrintable(count),
                pool.driven - (QByteArray(side) == "bare" && pool.name == "at" ? 1 : 0),
                failures[name].isEmpty() ? "" : "; the first: ", qPrintable(failures[name]));
        }
        // The bare respondent dies of a refused connection; the survey says so in words.
        for (const QString& problem : pool.web->Problems()) {
            EXPECT_TRUE(problem.contains("/bare.php")) << problem.toStdString();
        }
    }
}

// The survey with its pages in Shift_JIS and in windows-1251 beside the same survey in UTF-8, each
// on a database of its own, at 1, 4 and 16 clients behind php -S: the forms post UTF-8 (and say
// so) whatever the pages' encoding, and the pages are refilled and told in their own.
TEST_P(RespondentBenchByKind, PagesInAnotherEncodingBesideUtf8) {
    constexpr int kMostClients = 16;
    std::vector<std::unique_ptr<PhpServer>> servers;
    QStringList sides;
    for (const auto& [side, endid] : {std::pair{"utf8", 0}, {"shiftjis", 5}, {"cyrillic", 25}}) {
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, endid), 1);
        UseKind(GetParam());
        servers.push_back(std::make_unique<PhpServer>(Publish(), kAsAHost, kMostClients));
        ASSERT_TRUE(servers.back()->Started()) << servers.back()->Failure().toStdString();
        sides << QString(side) + "=" + servers.back()->Url("/survey.php");
    }
    SidesInTurn(QStringList{QString::number(kMostClients), "2", "0"} + sides, false, true);
    for (const int clients : {1, 4, kMostClients}) {
        const int turns = kMostClients * 9 / clients * (clients == kMostClients ? 4 : 1);
        BenchFigures shiftJis, cyrillic, rate;
        for (int round = 0; round < kRounds; ++round) {
            const QJsonObject figures = SidesInTurn(
                QStringList{QString::number(clients), QString::number(turns), "0"} + sides, false, true);
            rate.Add(RateOf(figures, "utf8"));
            shiftJis.Add(RateOf(figures, "shiftjis") / RateOf(figures, "utf8"));
            cyrillic.Add(RateOf(figures, "cyrillic") / RateOf(figures, "utf8"));
        }
        std::printf(
            "%s, %d clients: UTF-8 pages %s respondents/s; Shift_JIS pages ratio %s, windows-1251 pages "
            "ratio %s\n",
            KindName(GetParam()), clients, qPrintable(rate.Text(1)), qPrintable(shiftJis.Text(2)),
            qPrintable(cyrillic.Text(2)));
    }
    for (const auto& server : servers) {
        EXPECT_TRUE(server->Problems().isEmpty()) << server->ErrorLog().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RespondentBenchByKind, kServerKinds, ServerKindName);
INSTANTIATE_TEST_SUITE_P(Kinds, RespondentBenchOnAServer, ::testing::Values(2, 3), ServerKindName);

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
    const QString client = folder.file("finish-together.mjs");
    ASSERT_EQ(WriteWholeFile(client, kFinishTogether), "");
    const QString pagesJson = PagesJson();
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
