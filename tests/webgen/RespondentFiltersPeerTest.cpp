// The IP and cookie filters of the generated survey on real PHP and SQLite, MariaDB and
// PostgreSQL: two respondents of one browser or one address finishing at the same moment (behind
// php -S and behind nginx with php-fpm, which hands PHP the connection's address) are stored once
// and the other is refused with the filter's words, and an installed survey of the
// previous version, its tables made by that version's install.php, is upgraded by install.php run
// again (its rows, columns and the results download unchanged) while a script replaced without
// that run keeps storing and refusing, a run cut off in the middle is finished by the next one,
// and install.php fetched from the web names nothing of the server.
#include <array>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "common/platform/SafeFileWriter.h"
#include "common/sql/Database.h"
#include "document/SurveyAccessKey.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

// In each of `rounds` rounds two browsers of one respondent start the survey one after the other,
// before either has finished: with "cookie" the second comes with the filter cookie the survey
// gave the first, with "address" both come from an address of that round's own (127.1.x.y, which
// Linux answers on the loopback). Each is brought to the last page; then both post it at the same
// moment. The rounds are numbered from `firstRound` on. Prints, for each round, how the two were
// answered: "stored" (the thanks), "refused" (a page with the refusal's words) or the status and
// the page's beginning.
const char kOneOfTwo[] = R"JS(
import http from 'node:http';
const [url, pagesJson, rounds, mode, filterCookie, refusal, firstRound] = process.argv.slice(2);
const pages = JSON.parse(pagesJson);
const target = new URL(url);
function request(jar, localAddress, body) {
  return new Promise((resolve) => {
    const headers = {};
    const cookie = Object.entries(jar).map(([name, value]) => `${name}=${value}`).join('; ');
    if (cookie) headers.Cookie = cookie;
    if (body !== undefined) {
      headers['Content-Type'] = 'application/x-www-form-urlencoded';
      headers['Content-Length'] = Buffer.byteLength(body);
    }
    const sent = http.request({host: target.hostname, port: target.port, path: target.pathname, localAddress,
                               headers, method: body === undefined ? 'GET' : 'POST'}, (reply) => {
      for (const set of reply.headers['set-cookie'] || []) {
        const pair = set.split(';')[0];
        jar[pair.slice(0, pair.indexOf('='))] = pair.slice(pair.indexOf('=') + 1);
      }
      const chunks = [];
      reply.on('data', (chunk) => chunks.push(chunk));
      reply.on('end', () => resolve({status: reply.statusCode, text: Buffer.concat(chunks).toString()}));
    });
    sent.on('error', (error) => resolve({status: 0, text: String(error)}));
    sent.end(body);
  });
}
const answered = [];
for (let round = Number(firstRound); round < Number(firstRound) + Number(rounds); round++) {
  const localAddress = mode === 'address' ? `127.1.${Math.floor(round / 250)}.${round % 250 + 1}` : '127.0.0.1';
  const first = {};
  await request(first, localAddress);
  const second = mode === 'cookie' ? {[filterCookie]: first[filterCookie]} : {};
  await request(second, localAddress);
  for (const jar of [first, second]) {
    for (const body of pages.slice(0, 2)) await request(jar, localAddress, body);
  }
  const last = await Promise.all([first, second].map((jar) => request(jar, localAddress, pages[2])));
  answered.push(last.map((reply) => reply.status === 302 ? 'stored'
    : reply.status === 200 && reply.text.includes(refusal) ? 'refused'
    : `${reply.status}: ${reply.text.slice(0, 200)}`).sort().join(' '));
}
console.log(JSON.stringify(answered));
)JS";

// Holds the users table (argv: DSN, user, password, the table, a file it makes once it holds it, a
// file whose coming lets it go) as a respondent's storing holds it, in a transaction that has
// written a row of it: an index build over the table waits for that transaction before it reads
// the table. Prints "released" once it let go.
const char kUsersTableWriter[] = R"PHP(<?php
[, $dsn, $user, $password, $table, $holding, $release] = $argv;
$db = new PDO($dsn, $user, $password, array(PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION));
$db->beginTransaction();
$db->exec('LOCK TABLE ' . $table . ' IN ROW EXCLUSIVE MODE');
touch($holding);
for ($waited = 0; !file_exists($release) && $waited < 12000; $waited++) {
    usleep(10000);
}
$db->exec('ROLLBACK');
echo "released\n";
)PHP";

}  // namespace

// The filters' respondents finishing at once, on each kind of server behind each web front end.
class RespondentFiltersAtOnce : public RespondentPeerFixture,
                                public ::testing::WithParamInterface<KindAndFrontEnd> {};

class RespondentFilters : public RespondentPeerFixture, public ::testing::WithParamInterface<int> {
  protected:
    // On SQLite: neither the copy nor the old table of install.php's sliced copy is left beside
    // the users table, and the file is whole.
    void ExpectOnlyTheUsersTableLeft(const QString& survey) {
        EXPECT_EQ(Query(survey,
                        "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'ovusers%' "
                        "ORDER BY name"),
                  QStringList{"ovusers"});
        EXPECT_EQ(Query(survey, "PRAGMA integrity_check"), QStringList{"ok"});
    }

    // The tables of the survey as the previous version's install.php made them, transcribed from
    // it: those of a survey without invitations, with no index by which the filters look a
    // respondent up.
    void PreviousVersionTables(const QString& survey) {
        QStringList statements;
        if (kind == 2) {
            statements = {
                "CREATE TABLE t1_ovcontrol (attribute VARCHAR(64) NOT NULL, value TEXT NOT NULL, PRIMARY KEY "
                "(attribute)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
                "CREATE TABLE t1_ovusers (susid INT NOT NULL AUTO_INCREMENT, ipaddress VARCHAR(45) NOT NULL "
                "DEFAULT "
                "'', surveyhash VARCHAR(64) NOT NULL DEFAULT '', cookie VARCHAR(64) NOT NULL DEFAULT '', "
                "answerdate "
                "DATETIME NOT NULL, PRIMARY KEY (susid)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
                "CREATE TABLE t1_ovanswers (sreid INT NOT NULL AUTO_INCREMENT, susid INT NOT NULL, preid INT "
                "NOT "
                "NULL, resid INT NOT NULL DEFAULT 0, PRIMARY KEY (sreid), KEY susid (susid)) ENGINE=InnoDB "
                "DEFAULT "
                "CHARSET=utf8mb4",
                "CREATE TABLE t1_ovextras (sraid INT NOT NULL AUTO_INCREMENT, sreid INT NOT NULL, "
                "extraanswer TEXT "
                "NOT NULL, PRIMARY KEY (sraid), KEY sreid (sreid)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"};
        } else if (kind == 3) {
            statements = {
                "CREATE TABLE t1_ovcontrol (attribute VARCHAR(64) NOT NULL PRIMARY KEY, value TEXT NOT NULL)",
                "CREATE TABLE t1_ovusers (susid SERIAL PRIMARY KEY, ipaddress VARCHAR(45) NOT NULL DEFAULT "
                "'', "
                "surveyhash VARCHAR(64) NOT NULL DEFAULT '', cookie VARCHAR(64) NOT NULL DEFAULT '', "
                "answerdate "
                "TIMESTAMP(0) NOT NULL)",
                "CREATE TABLE t1_ovanswers (sreid SERIAL PRIMARY KEY, susid INTEGER NOT NULL, preid INTEGER "
                "NOT "
                "NULL, resid INTEGER NOT NULL DEFAULT 0)",
                "CREATE INDEX t1_ovanswers_susid ON t1_ovanswers (susid)",
                "CREATE TABLE t1_ovextras (sraid SERIAL PRIMARY KEY, sreid INTEGER NOT NULL, extraanswer "
                "TEXT NOT "
                "NULL)",
                "CREATE INDEX t1_ovextras_sreid ON t1_ovextras (sreid)"};
        } else {
            EXPECT_EQ(Php({"-r", "new PDO('sqlite:" + sqliteFile + "');"}).exitCode, 0);
            statements = {"CREATE TABLE ovcontrol (attribute TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL)",
                          "CREATE TABLE ovusers (susid INTEGER PRIMARY KEY AUTOINCREMENT, ipaddress TEXT NOT "
                          "NULL DEFAULT '', "
                          "surveyhash TEXT NOT NULL DEFAULT '', cookie TEXT NOT NULL DEFAULT '', answerdate "
                          "TEXT NOT NULL)",
                          "CREATE TABLE ovanswers (sreid INTEGER PRIMARY KEY AUTOINCREMENT, susid INTEGER "
                          "NOT NULL, preid "
                          "INTEGER NOT NULL, resid INTEGER NOT NULL DEFAULT 0)",
                          "CREATE INDEX ovanswers_susid ON ovanswers (susid)",
                          "CREATE TABLE ovextras (sraid INTEGER PRIMARY KEY AUTOINCREMENT, sreid INTEGER NOT "
                          "NULL, extraanswer "
                          "TEXT NOT NULL)",
                          "CREATE INDEX ovextras_sreid ON ovextras (sreid)"};
        }
        for (const QString& statement : statements) {
            Query(survey, statement);
        }
    }

    // The columns of every table of the survey's database: table, column, type, whether it may be
    // NULL, default.
    QStringList Columns(const QString& survey) {
        if (kind == 8) {
            return Query(survey,
                         "SELECT m.name, p.name, p.type, p.\"notnull\", p.dflt_value FROM sqlite_master m, "
                         "pragma_table_info(m.name) p WHERE m.type = 'table' AND m.name LIKE 'ov%' "
                         "ORDER BY m.name, p.cid");
        }
        return Query(
            survey,
            QStringLiteral("SELECT table_name, column_name, %1, is_nullable, column_default FROM "
                           "information_schema.columns WHERE table_schema = %2 ORDER BY "
                           "table_name, ordinal_position")
                .arg(kind == 2 ? "column_type" : "data_type", kind == 2 ? "DATABASE()" : "current_schema()"));
    }

    // Every row the results download reads, table by table, in a fixed order.
    QStringList ResultRows(const QString& survey) {
        return Query(survey, "SELECT susid, ipaddress, surveyhash, cookie, answerdate FROM " +
                                 Table("ovusers") + " ORDER BY susid") +
               Query(survey,
                     "SELECT sreid, susid, preid, resid FROM " + Table("ovanswers") + " ORDER BY sreid") +
               Query(survey,
                     "SELECT sraid, sreid, extraanswer FROM " + Table("ovextras") + " ORDER BY sraid");
    }

    // The users table's indexes by which the filters look a respondent up, as the server has
    // them: name, columns (with the characters of a column's prefix held) and whether the server
    // uses it, one line each.
    QStringList FilterIndexes(const QString& survey) {
        if (kind == 2) {
            return Query(
                survey,
                "SELECT index_name, GROUP_CONCAT(column_name, IFNULL(CONCAT('(', sub_part, ')'), '') "
                "ORDER BY seq_in_index), 1 FROM "
                "information_schema.statistics WHERE table_schema = DATABASE() AND table_name = '" +
                    Table("ovusers") +
                    "' AND index_name <> 'PRIMARY' GROUP BY index_name ORDER BY index_name");
        }
        if (kind == 3) {
            return Query(
                survey,
                "SELECT c.relname, (SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM "
                "unnest(i.indkey) WITH ORDINALITY AS k(attnum, n) JOIN pg_attribute a ON a.attrelid = "
                "i.indrelid AND a.attnum = k.attnum), CASE WHEN i.indisvalid THEN 1 ELSE 0 END FROM "
                "pg_index i JOIN pg_class c ON c.oid = i.indexrelid WHERE i.indrelid = '" +
                    Table("ovusers") + "'::regclass AND NOT i.indisprimary ORDER BY c.relname");
        }
        return Query(survey,
                     "SELECT m.name, (SELECT group_concat(name, ',') FROM pragma_index_info(m.name)), 1 FROM "
                     "sqlite_master m WHERE m.type = 'index' AND m.tbl_name = 'ovusers' ORDER BY m.name");
    }
    // The indexes of the filters by the columns given, the survey's own.
    QStringList ExpectedFilterIndexes(const QStringList& columns = {"cookie", "ipaddress"}) const {
        const QString prefix = kind == 2 ? QString() : Table("ovusers") + "_";
        QStringList indexes;
        for (const QString& column : columns) {
            // On MariaDB the cookie's index holds its first characters alone.
            indexes << prefix + column + "|" + column +
                           (kind == 2 && column == "cookie" ? "(8)" : ",surveyhash") + "|1";
        }
        return indexes;
    }

    // A survey published over tables of the previous version holding `earlier` respondents and
    // the digest of its key, as install.php run again finds them.
    QString PreviousVersionSurvey(int earlier) {
        const QString survey = Publish(false);
        PreviousVersionTables(survey);
        const QString keyDigest = QString::fromLatin1(
            QCryptographicHash::hash(SurveyAccessKey::Stored(&db).toUtf8(), QCryptographicHash::Sha256)
                .toHex());
        Query(survey, "INSERT INTO " + Table("ovcontrol") + " (attribute, value) VALUES ('surveyhash', '" +
                          keyDigest + "')");
        FillEarlierRespondents(survey, earlier, Hash());
        return survey;
    }

    // On a server, a transaction on the users table that the index builds wait for, until the
    // file `release` is written: on MariaDB one that has read the table, which a build waits for
    // to take the table at its start; on PostgreSQL one that has written it, which a build waits
    // for before it reads the table. On SQLite none.
    void HoldTheUsersTable(QProcess& holder, const QString& release) {
        if (kind == 2) {
            StartHolder(holder, "hold-lock.php", kDatabaseLockHolder, {"read", Table("ovusers"), ""},
                        {release});
        } else if (kind == 3) {
            StartHolder(holder, "hold-writer.php", kUsersTableWriter, {Table("ovusers")}, {release});
        }
    }

    // install.php started in the survey's folder, its output and errors read as one.
    static void StartInstall(QProcess& run, const QString& survey) {
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setWorkingDirectory(survey);
        run.start("php", {"install.php"});
    }

    // What a run of install.php says when it meets another at work on the users table's indexes.
    QByteArray WaitsForAnother() const {
        return "is at work on the indexes of " + Table("ovusers").toUtf8() +
               "; this run waits for it to end.\n";
    }

    // What the results download gets: the respondents, their answers and typed texts.
    QByteArray Download(PhpServer& php) {
        const QString key = "&hash=" + SurveyAccessKey::Stored(&db);
        QByteArray replies;
        for (const char* command :
             {"getovusers&at1=1", "getovanswers&at1=1&at2=1000", "getovextras&at1=1&at2=1000"}) {
            const HttpReply reply = php.Get(QStringLiteral("/survey.php?ova=1&ovacmd=%1").arg(command) + key);
            EXPECT_EQ(reply.status, 200) << command;
            EXPECT_TRUE(reply.body.contains(";S=0;")) << command << ": " << reply.body.toStdString();
            replies += reply.body;
        }
        return replies;
    }
};

// Two respondents of one browser (its filter cookie) and of one address, each in a session of its
// own begun before either finished, post their final pages at the same moment, ten times over: one
// of them is stored, once, and the other is refused with the filter's words. The server's key on
// the claims keeps them apart: no storing waits on a lock of the whole survey. On SQLite, whose
// storings take the file in turn, the same again once install.php has built the filter's index,
// by which the storing looks the browser or address up instead of claiming it.
TEST_P(RespondentFiltersAtOnce, TwoRespondentsOfOneCookieOrAddressFinishingAtOnceAreStoredOnce) {
    const QByteArray refusal = "Answered already, it is done";
    SurveySetting("filtroerrorcookieip", refusal);
    UseKind(std::get<0>(GetParam()));
    const QString survey = Publish();
    const QString client = folder.file("one-of-two.mjs");
    ASSERT_EQ(WriteWholeFile(client, kOneOfTwo), "");
    const QString pages = QString::fromUtf8(QJsonDocument(PageBodies()).toJson(QJsonDocument::Compact));
    constexpr int kRounds = 10;
    for (const char* mode : {"cookie", "address"}) {
        SurveySetting("filtrocookie", QByteArray(mode) == "cookie" ? "True" : "False");
        SurveySetting("filtroip", QByteArray(mode) == "address" ? "True" : "False");
        WritePhpFiles(survey);
        const std::unique_ptr<WebServer> php = StartWebServer(std::get<1>(GetParam()), survey, {}, 4);
        ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
        for (const bool indexed : {false, true}) {
            if (indexed && kind != 8) {
                break;
            }
            SCOPED_TRACE(std::string(mode) + (indexed ? ", indexed" : ""));
            if (indexed) {
                const CommandResult install = Php({"install.php"}, survey);
                ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
                ASSERT_TRUE(
                    PlannedLookUp(survey, QByteArray(mode) == "cookie" ? "cookie" : "ipaddress")
                        .contains(QByteArray(mode) == "cookie" ? "ovusers_cookie" : "ovusers_ipaddress"));
            }
            const QStringList before = Users(survey);
            const CommandResult run =
                Peers::RunCommand("node",
                                  {client, php->Url("/survey.php"), pages, QString::number(kRounds), mode,
                                   QString::fromLatin1(FilterCookie()), QString::fromUtf8(refusal),
                                   QString::number(indexed ? kRounds : 0)},
                                  {}, 300000);
            ASSERT_TRUE(run.ok()) << run.output.toStdString();
            const QJsonArray rounds =
                QJsonDocument::fromJson(run.output.trimmed().split('\n').last().toUtf8()).array();
            ASSERT_EQ(rounds.size(), kRounds) << run.output.toStdString();
            for (const auto& round : rounds) {
                EXPECT_EQ(round.toString(), "refused stored");
            }
            const QStringList users = Users(survey);
            ASSERT_EQ(users.size(), before.size() + kRounds);
            QSet<QString> values;
            for (qsizetype row = before.size(); row < users.size(); ++row) {
                const QStringList fields = users[row].split('|');
                EXPECT_EQ(StoredAnswers(survey, fields[0].toInt()), Answered());
                values.insert(QByteArray(mode) == "cookie" ? fields[3] : fields[1]);
            }
            // Each one stored of another browser or address.
            EXPECT_EQ(values.size(), kRounds);
            EXPECT_FALSE(values.contains(""));
        }
        EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
    }
}

// A survey installed by the previous version (its tables as that install.php made them, with
// respondents stored by it) gets the new survey's files. Before install.php runs again, the
// filters still store a respondent and refuse a browser answered before, an earlier respondent's
// among them. install.php run again adds the users table's indexes by which the filters look a
// respondent up, and claims none of the respondents stored before: the storings look them up by
// those indexes, so a session begun before an earlier respondent of its browser was stored
// without a claim is refused too. No column changes, no row that the download reads, and the download
// gets the same replies; a further run finds nothing to do.
TEST_P(RespondentFilters, AnInstalledSurveyOfThePreviousVersionIsUpgradedByInstallRunAgain) {
    const QByteArray refusal = "Answered already, it is done";
    SurveySetting("filtroerrorcookieip", refusal);
    SurveySetting("filtrocookie", "True");
    UseKind(GetParam());
    const QString survey = Publish(false);
    PreviousVersionTables(survey);
    const QString keyDigest = QString::fromLatin1(
        QCryptographicHash::hash(SurveyAccessKey::Stored(&db).toUtf8(), QCryptographicHash::Sha256).toHex());
    const QString earlier = "0123456789abcdef0123456789abcdef";
    const QString now = kind == 8 ? "datetime('now')" : "NOW()";
    for (const QString& statement :
         {"INSERT INTO " + Table("ovcontrol") + " (attribute, value) VALUES ('surveyhash', '" + keyDigest +
              "')",
          "INSERT INTO " + Table("ovcontrol") + " (attribute, value) VALUES ('landed.1767000000." + earlier +
              "', '1767000001')",
          "INSERT INTO " + Table("ovusers") +
              " (ipaddress, surveyhash, cookie, answerdate) VALUES ('10.0.0.1', '" + Hash() + "', '" +
              earlier + "', " + now + ")",
          "INSERT INTO " + Table("ovusers") +
              " (ipaddress, surveyhash, cookie, answerdate) VALUES ('10.0.0.2', "
              "'aaaaaaaaaa', 'fedcba9876543210fedcba9876543210', " +
              now + ")",
          "INSERT INTO " + Table("ovanswers") +
              " (susid, preid, resid) VALUES (1, 7, 0), (1, 8, 3), (2, 7, 0)",
          "INSERT INTO " + Table("ovextras") +
              " (sreid, extraanswer) VALUES (1, 'first|line\nsecond'), (3, 'x')"}) {
        Query(survey, statement);
    }
    // Enough earlier respondents that every server plans its look-ups as for a survey in use.
    constexpr int kEarlier = 2000;
    FillEarlierRespondents(survey, kEarlier, Hash());
    // A browser stored again and again before the filter was on, among the others' cookies.
    const QString shared = "00000000000000000000000080000000";
    Query(survey, "INSERT INTO " + Table("ovusers") +
                      " (ipaddress, surveyhash, cookie, answerdate) SELECT '10.0.0.4', '" + Hash() + "', '" +
                      shared + "', answerdate FROM " + Table("ovusers") + " WHERE susid <= 1500");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto refused = [&](const HttpReply& reply) {
        return reply.status == 200 && reply.body.contains(refusal);
    };

    // The new files without install.php's run: an earlier respondent's browser is refused, a new
    // one stored and refused when it comes again.
    php.SetCookie(FilterCookie(), earlier.toLatin1());
    EXPECT_TRUE(refused(php.Get("/survey.php")));
    php.ForgetCookies();
    ToPageThree(php);
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    const QByteArray stored = php.CookieValue(FilterCookie());
    php.SetCookie(SessionCookie(), {});
    EXPECT_TRUE(refused(php.Get("/survey.php")));
    // A session of a browser that an earlier version's storing stores meanwhile, without a claim.
    php.ForgetCookies();
    ToPageThree(php);
    const QByteArray meanwhile = php.CookieValue(FilterCookie());
    Query(survey, "INSERT INTO " + Table("ovusers") +
                      " (ipaddress, surveyhash, cookie, answerdate) VALUES "
                      "('10.0.0.3', '" +
                      Hash() + "', '" + QString::fromLatin1(meanwhile) + "', " + now + ")");

    const QStringList columns = Columns(survey);
    const QStringList rows = ResultRows(survey);
    const QByteArray downloaded = Download(php);
    const CommandResult upgrade = Php({"install.php"}, survey);
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.output.toStdString();
    const QString users = Table("ovusers");
    const QString index = kind == 2 ? "cookie" : users + "_cookie";
    // The survey filters by cookie alone: only its index is made.
    EXPECT_TRUE(upgrade.output.contains(
        "\nThe tables of this survey exist already (" + Table("ovcontrol") +
        " holds its key).\nAdding the index " + index + " to " + users +
        ", by which the cookie filter finds a respondent; respondents keep storing meanwhile.\nAdded the "
        "index " +
        index + " to " + users + ".\n" +
        "No column was changed and no answer was touched. Remove install.php from the server.\n"))
        << upgrade.output.toStdString();
    EXPECT_EQ(Columns(survey), columns);
    EXPECT_EQ(ResultRows(survey), rows);
    EXPECT_EQ(Download(php), downloaded);
    // No claim of an earlier respondent: only the one the new files' storing wrote (on SQLite
    // while the table had no index to look it up by).
    EXPECT_EQ(Query(survey, "SELECT attribute FROM " + Table("ovcontrol") +
                                " WHERE attribute LIKE 'cookie.%' OR attribute LIKE 'ip.%'"),
              QStringList{"cookie." + Hash() + "." + QString::fromLatin1(stored)});
    EXPECT_TRUE(PlannedLookUp(survey, "cookie").contains(kind == 2 ? QString("|ref|cookie|") : index))
        << PlannedLookUp(survey, "cookie").toStdString();

    // The session begun before its browser's earlier respondent was stored is refused now.
    EXPECT_TRUE(refused(php.Post("/survey.php", PageThree())));
    EXPECT_EQ(ResultRows(survey), rows);
    const CommandResult again = Php({"install.php"}, survey);
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains("Nothing needs doing. Remove install.php from the server.\n"))
        << again.output.toStdString();
    // A browser whose cookie begins as an earlier respondent's is another browser (MariaDB's
    // index holds the first characters alone).
    php.ForgetCookies();
    php.SetCookie(FilterCookie(), "01234567ffffffffffffffffffffffff");
    ToPageThree(php);
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    EXPECT_EQ(
        Query(survey, "SELECT COUNT(*) FROM " + users + " WHERE cookie = '01234567ffffffffffffffffffffffff'"),
        QStringList{"1"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// install.php stopped in the middle of its work over a survey in use (killed once it has said
// that it adds the indexes: on SQLite while it copies the users table, on a server while a build
// waits for a reader's transaction, on PostgreSQL with an index that a cut-off build left invalid
// under the name of one it makes) is finished by the next run, started at once (on a server while
// the server goes on with the build the killed run sent, which that run waits for),
// while respondents store before and after: every respondent once, with the ids going on from the
// highest, the indexes whole and used by the server, nothing of the run's own left behind, and no
// earlier respondent claimed (the storings look them up by the indexes).
TEST_P(RespondentFilters, AnInstallRunKilledInTheMiddleIsFinishedByTheNext) {
    SurveySetting("filtroerrorcookieip", "Answered already");
    SurveySetting("filtrocookie", "True");
    SurveySetting("filtroip", "True");
    UseKind(GetParam());
    constexpr int kEarlier = 20000;
    const QString survey = PreviousVersionSurvey(kEarlier);
    if (kind == 3) {
        // A build cut off leaves its index invalid: this one failed, on the other columns.
        PostgreSqlServer::Shared().Sql(database.name, "CREATE UNIQUE INDEX CONCURRENTLY " + Table("ovusers") +
                                                          "_ipaddress ON " + Table("ovusers") +
                                                          " (surveyhash);\n");
        ASSERT_EQ(FilterIndexes(survey), QStringList{Table("ovusers") + "_ipaddress|surveyhash|0"});
    }
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto respondent = [&] {
        php.ForgetCookies();
        ToPageThree(php);
        EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    };
    respondent();

    // On a server a transaction on the users table stays open until the run is killed and the next
    // one has come: the index builds wait for its end, so the run is killed in the middle of a
    // build however fast the server builds it. On MariaDB one that has read the table, which the
    // build waits for to take the table at its start; on PostgreSQL one that has written it, which
    // the build waits for before it reads the table, so that the build's last snapshot comes
    // after the next run has come (and the build then waits for every transaction older than it).
    QProcess reader;
    const QString release = folder.file("release-reader");
    HoldTheUsersTable(reader, release);
    QProcess run;
    StartInstall(run, survey);
    ASSERT_TRUE(run.waitForStarted(30000));
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains("Adding the indexes") && run.state() == QProcess::Running &&
           waited.elapsed() < 60000) {
        run.waitForReadyRead(100);
        said += run.readAll();
    }
    ASSERT_TRUE(said.contains("Adding the indexes")) << said.toStdString();
    if (kind == 8) {
        // Until the copy of the users table has begun to fill.
        Database file;
        ASSERT_TRUE(file.Connect(sqliteFile, Database::OpenMode::ReadOnly));
        while (!run.waitForFinished(1) && waited.elapsed() < 60000 &&
               Rows(file, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ovusers_indexing'").value(0) !=
                   "1") {
        }
    } else {
        // A build that waits for the reader.
        run.waitForFinished(300);
    }
    run.kill();
    run.waitForFinished(30000);
    said += run.readAll();
    ASSERT_FALSE(said.contains("Remove install.php")) << "the run ended before it was killed:\n"
                                                      << said.toStdString();

    // Run again at once: on a server while the server goes on with the build that the killed run
    // sent, which waits for the reader still. The run waits for that build to end, and then does
    // what is left.
    QProcess second;
    StartInstall(second, survey);
    ASSERT_TRUE(second.waitForStarted(30000));
    QByteArray again;
    if (kind != 8) {
        // The transaction ends within a moment of the run's start, whether or not it has said
        // that it waits, as a respondent's does.
        const QByteArray waits = WaitsForAnother();
        QElapsedTimer moment;
        moment.start();
        while (!again.contains(waits) && second.state() == QProcess::Running && moment.elapsed() < 500) {
            second.waitForReadyRead(20);
            again += second.readAll();
        }
        EXPECT_EQ(WriteWholeFile(release, ""), "");
        EXPECT_TRUE(reader.waitForFinished(30000));
        EXPECT_EQ(reader.readAll().toStdString(), "released\n");
    }
    ASSERT_TRUE(second.waitForFinished(120000));
    again += second.readAll();
    EXPECT_EQ(second.exitCode(), 0) << again.toStdString();
    if (kind != 8) {
        EXPECT_TRUE(again.contains(WaitsForAnother())) << again.toStdString();
    }
    EXPECT_TRUE(again.contains("Remove install.php from the server.\n")) << again.toStdString();
    EXPECT_EQ(FilterIndexes(survey), ExpectedFilterIndexes());
    // Nothing is claimed for the earlier respondents: the storings look them up by the indexes.
    // Only the respondent stored before the run claimed its cookie and address.
    for (const char* column : {"cookie", "ip"}) {
        EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + Table("ovcontrol") + " WHERE attribute LIKE '" +
                                    column + ".%'"),
                  QStringList{"1"})
            << column;
    }
    // The address stored before the run is refused; without the IP filter a new browser is stored
    // after every earlier respondent.
    php.ForgetCookies();
    EXPECT_TRUE(php.Get("/survey.php").body.contains("Answered already"));
    SurveySetting("filtroip", "False");
    WritePhpFiles(survey);
    // A server of its own, which has not compiled the files as they were.
    PhpServer without(survey);
    ASSERT_TRUE(without.Started()) << without.Failure().toStdString();
    ToPageThree(without);
    EXPECT_EQ(without.Post("/survey.php", PageThree()).status, 302);
    const QStringList ids = Query(survey, "SELECT susid FROM " + Table("ovusers") + " ORDER BY susid");
    ASSERT_EQ(ids.size(), kEarlier + 2);
    for (qsizetype n = 1; n < ids.size(); ++n) {
        ASSERT_LT(ids[n - 1].toInt(), ids[n].toInt());
    }
    EXPECT_EQ(ids.first().toInt(), 1);
    const QStringList ours = Query(
        survey, "SELECT susid FROM " + Table("ovusers") + " WHERE ipaddress = '127.0.0.1' ORDER BY susid");
    ASSERT_EQ(ours.size(), 2);
    EXPECT_EQ(ours.last(), ids.last());
    if (kind == 8) {
        ExpectOnlyTheUsersTableLeft(survey);
        // That storing looked its browser up by the index, and claimed nothing.
        EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM ovcontrol WHERE attribute LIKE 'cookie.%'"),
                  QStringList{"1"});
    }
    const CommandResult third = Php({"install.php"}, survey);
    EXPECT_TRUE(third.output.contains("Nothing needs doing. Remove install.php from the server.\n"))
        << third.output.toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Eight strangers run install.php at the same moment over a survey in use whose tables lack the
// filters' indexes (on a server while a respondent's transaction holds the table, so that they
// meet at the build; on SQLite while the first copies the users table): every run ends well, each
// index is built by one run alone, the others say that they waited and what the other added, and
// nothing of the runs' own is left behind; on each kind of server and through the pooler.
class InstallRunsAtOnce : public RespondentFilters {};

TEST_P(InstallRunsAtOnce, EightBuildEachIndexOnce) {
    SurveySetting("filtrocookie", "True");
    SurveySetting("filtroip", "True");
    UseKind(GetParam());
    constexpr int kEarlier = 20000;
    const QString survey = PreviousVersionSurvey(kEarlier);
    QProcess holder;
    const QString release = folder.file("release-holder");
    HoldTheUsersTable(holder, release);
    constexpr int kRuns = 8;
    std::array<QProcess, kRuns> runs;
    for (QProcess& run : runs) {
        StartInstall(run, survey);
    }
    std::array<QByteArray, kRuns> said;
    const QByteArray waits = WaitsForAnother();
    if (kind != 8) {
        // Every run has begun to build or to wait before the transaction ends.
        QElapsedTimer waited;
        waited.start();
        for (int r = 0; r < kRuns && waited.elapsed() < 60000; ++r) {
            while (!said[r].contains("Adding the") && !said[r].contains(waits) &&
                   runs[r].state() == QProcess::Running && waited.elapsed() < 60000) {
                runs[r].waitForReadyRead(100);
                said[r] += runs[r].readAll();
            }
        }
        EXPECT_EQ(WriteWholeFile(release, ""), "");
        EXPECT_TRUE(holder.waitForFinished(30000));
    }
    const QString users = Table("ovusers");
    QStringList built;
    int waitedForAnother = 0;
    QByteArray everything;
    for (int r = 0; r < kRuns; ++r) {
        ASSERT_TRUE(runs[r].waitForFinished(120000));
        said[r] += runs[r].readAll();
        EXPECT_EQ(runs[r].exitCode(), 0) << said[r].toStdString();
        EXPECT_TRUE(said[r].contains("Remove install.php from the server.\n")) << said[r].toStdString();
        waitedForAnother += said[r].contains(waits) ? 1 : 0;
        everything += said[r];
        const QRegularExpression added("^Added the index(?:es)? (.*) to " + users + "\\.$",
                                       QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = added.match(QString::fromUtf8(said[r]));
        for (const QString& index : match.captured(1).split(", ", Qt::SkipEmptyParts)) {
            built << index;
        }
    }
    const QString prefix = kind == 2 ? QString() : users + "_";
    built.sort();
    EXPECT_EQ(built, (QStringList{prefix + "cookie", prefix + "ipaddress"})) << everything.toStdString();
    EXPECT_GE(waitedForAnother, 1);
    EXPECT_EQ(FilterIndexes(survey), ExpectedFilterIndexes());
    EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + users), QStringList{QString::number(kEarlier)});
    if (kind == 8) {
        ExpectOnlyTheUsersTableLeft(survey);
        EXPECT_FALSE(QFileInfo::exists(sqliteFile + "-install"));
    }
}

// The IP filter turned on over a survey whose users table holds the cookie filter's index: on
// SQLite too its index is built by the sliced copy (killed once the copy has begun, and finished
// by the next run), which carries the cookie filter's index, under its name once the copy takes
// the table's: the earlier respondents of a browser stay refused throughout, by that index, and
// an address stored while the IP filter was off is refused, during the copy by a read of the
// table and afterwards by the new index.
TEST_P(RespondentFilters, ASecondFilterTurnedOnLaterIsIndexedBesideTheFirstsIndex) {
    const QByteArray refusal = "Answered already, it is done";
    SurveySetting("filtroerrorcookieip", refusal);
    SurveySetting("filtrocookie", "True");
    UseKind(GetParam());
    const QString survey = Publish();
    ASSERT_EQ(FilterIndexes(survey), ExpectedFilterIndexes({"cookie"}));
    constexpr int kEarlier = 20000;
    FillEarlierRespondents(survey, kEarlier, Hash());
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // A respondent from this address while the survey filters by cookie alone.
    ToPageThree(php);
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    const auto earlierRefused = [&] {
        php.ForgetCookies();
        php.SetCookie(FilterCookie(), EarlierCookie(kEarlier / 2).toLatin1());
        const HttpReply reply = php.Get("/survey.php");
        return reply.status == 200 && reply.body.contains(refusal);
    };
    EXPECT_TRUE(earlierRefused());

    SurveySetting("filtroip", "True");
    WritePhpFiles(survey);
    const QString users = Table("ovusers");
    const QString index = kind == 2 ? "ipaddress" : users + "_ipaddress";
    if (kind == 8) {
        QProcess run;
        StartInstall(run, survey);
        ASSERT_TRUE(run.waitForStarted(30000));
        Database file;
        ASSERT_TRUE(file.Connect(sqliteFile, Database::OpenMode::ReadOnly));
        QElapsedTimer waited;
        waited.start();
        while (!run.waitForFinished(1) && waited.elapsed() < 60000 &&
               Rows(file, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ovusers_indexing'").value(0) !=
                   "1") {
        }
        run.kill();
        run.waitForFinished(30000);
        const QByteArray said = run.readAll();
        ASSERT_FALSE(said.contains("Remove install.php")) << "the run ended before it was killed:\n"
                                                          << said.toStdString();
        // While the table is copied, the cookie filter's index is the table's still.
        EXPECT_EQ(
            Rows(file,
                 "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ovusers_indexing' "
                 "ORDER BY name"),
            (QStringList{"ovusers_cookie_indexing", "ovusers_ipaddress"}));
        EXPECT_TRUE(earlierRefused());
        // The table has no index on the address yet: a new browser from the address is refused
        // by the read of the table, slice by slice, past the earlier respondents' slices.
        PhpServer meanwhile(survey);
        ASSERT_TRUE(meanwhile.Started()) << meanwhile.Failure().toStdString();
        const HttpReply first = meanwhile.Get("/survey.php");
        EXPECT_TRUE(first.status == 200 && first.body.contains(refusal))
            << first.body.left(300).toStdString();
        EXPECT_TRUE(meanwhile.Problems().isEmpty()) << meanwhile.ErrorLog().toStdString();
    }
    const CommandResult upgrade = Php({"install.php"}, survey);
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.output.toStdString();
    EXPECT_TRUE(upgrade.output.contains(
        "\nAdding the index " + index + " to " + users +
        ", by which the cookie and IP filters find a respondent; respondents keep storing meanwhile.\nAdded "
        "the index " +
        index + " to " + users + ".\n"))
        << upgrade.output.toStdString();
    EXPECT_EQ(FilterIndexes(survey), ExpectedFilterIndexes());
    EXPECT_TRUE(
        PlannedLookUp(survey, "cookie").contains(kind == 2 ? QString("|ref|cookie|") : users + "_cookie"))
        << PlannedLookUp(survey, "cookie").toStdString();
    EXPECT_TRUE(PlannedLookUp(survey, "ipaddress").contains(kind == 2 ? QString("|ref|ipaddress|") : index))
        << PlannedLookUp(survey, "ipaddress").toStdString();
    if (kind == 8) {
        ExpectOnlyTheUsersTableLeft(survey);
    }
    EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + users), QStringList{QString::number(kEarlier + 1)});
    EXPECT_TRUE(earlierRefused());
    // A new browser from the address stored while the IP filter was off.
    PhpServer again(survey);
    ASSERT_TRUE(again.Started()) << again.Failure().toStdString();
    const HttpReply first = again.Get("/survey.php");
    EXPECT_TRUE(first.status == 200 && first.body.contains(refusal)) << first.body.left(300).toStdString();
    // Nothing was claimed: the look-ups found them by the indexes.
    EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + Table("ovcontrol") +
                                " WHERE attribute LIKE 'cookie.%' OR attribute LIKE 'ip.%'"),
              QStringList{kind == 8 ? "0" : "1"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    EXPECT_TRUE(again.Problems().isEmpty()) << again.ErrorLog().toStdString();
}

// install.php fetched from the web (by anybody who finds it): the page names neither the program's
// version nor the survey's file, its database or tables, and says only what became of the survey:
// its tables made; over them, installed, with what was added (the indexes a previous version's
// tables lack) or nothing. The command line says it all, and the web server's log has it too.
TEST_P(RespondentFilters, FetchedFromTheWebInstallPhpNamesNothingOfTheServer) {
    SurveySetting("filtrocookie", "True");
    UseKind(GetParam());
    const QString fresh = Publish(false);
    UseKind(GetParam());
    const QString upgraded = Publish(false);
    PreviousVersionTables(upgraded);
    const QString keyDigest = QString::fromLatin1(
        QCryptographicHash::hash(SurveyAccessKey::Stored(&db).toUtf8(), QCryptographicHash::Sha256).toHex());
    Query(upgraded, "INSERT INTO " + Table("ovcontrol") + " (attribute, value) VALUES ('surveyhash', '" +
                        keyDigest + "')");
    FillEarlierRespondents(upgraded, 10, Hash());
    // Whatever names the server's files and tables, or tells the program's version.
    QStringList names = {Table("ovcontrol"), Table("ovusers"), "ZuzidarIvedud", QFileInfo(path).fileName(),
                         "Orvenda Survey"};
    if (kind == 8) {
        names << QFileInfo(sqliteFile).fileName();
    } else {
        names << database.name << QString::number(database.port);
    }
    const auto page = [&](const QString& survey, const QStringList& says) {
        PhpServer php(survey);
        EXPECT_TRUE(php.Started()) << php.Failure().toStdString();
        const HttpReply reply = php.Get("/install.php");
        EXPECT_EQ(reply.status, 200);
        QStringList paragraphs;
        static const QRegularExpression paragraph("<p>([^<]*)</p>");
        for (auto match = paragraph.globalMatch(QString::fromUtf8(reply.body)); match.hasNext();) {
            paragraphs << match.next().captured(1).replace("&#039;", "'");
        }
        EXPECT_EQ(paragraphs, says) << reply.body.toStdString();
        for (const QString& name : names) {
            EXPECT_FALSE(reply.body.contains(name.toUtf8())) << name.toStdString();
        }
        EXPECT_TRUE(php.ErrorLog().contains("install.php run from the web")) << php.ErrorLog().toStdString();
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    };
    page(fresh, {"install.php", "Created the survey's tables and stored its key.",
                 "The survey is ready. Remove install.php from the server."});
    page(fresh, {"install.php", "The survey is installed.",
                 "Nothing needed adding. Remove install.php from the server."});
    page(upgraded,
         {"install.php", "The survey is installed.",
          "Added what this version of the survey needs; respondents kept answering meanwhile. No answer "
          "was touched. Remove install.php from the server."});
    EXPECT_EQ(FilterIndexes(upgraded), ExpectedFilterIndexes({"cookie"}));
    EXPECT_EQ(FilterIndexes(fresh), ExpectedFilterIndexes({"cookie"}));
    // The command line names what it found.
    const CommandResult cli = Php({"install.php"}, upgraded);
    EXPECT_TRUE(cli.output.contains("(" + Table("ovcontrol") + " holds its key)"))
        << cli.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, RespondentFilters, kServerKinds, ServerKindName);
INSTANTIATE_TEST_SUITE_P(Servers, InstallRunsAtOnce, kServerKindsAndPooler, ServerKindName);
INSTANTIATE_TEST_SUITE_P(Servers, RespondentFiltersAtOnce, kKindsAndFrontEndsAndPooler, KindAndFrontEndName);
