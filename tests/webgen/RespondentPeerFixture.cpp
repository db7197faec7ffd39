/*
 * Publishes a sample survey as a PHP site on a chosen database server and gives tests the means to
 * answer it over HTTP and inspect what was stored. SetUp prepares the document, UseKind picks the
 * server, and Publish then writes a numbered folder and can run its installer. Canned forms for
 * the three pages pair with the list in Answered, which StoredAnswers reproduces from the tables.
 * The server kind (2 MariaDB, 3 PostgreSQL, 8 SQLite) steers table names, SQL dialect and DSN, so
 * UseKind has to come before the helpers that query. Lock helpers run a second PHP process that
 * blocks tables while a request is made.
 */
#include "webgen/RespondentPeerFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <thread>

#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "design/TemplatePackageServices.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "support/peers/MariaDbServer.h"
#include "support/peers/PostgreSqlServer.h"
#include "webgen/CrearScript.h"
#include "webgen/SurveyTemplateValues.h"
#include "webgen/cEncuesta.h"

namespace {

// Runs one SQL text on the survey's database through its class file.
const QByteArray kQueryHarness = R"PHP(<?php
require $argv[1];
$survey = new ZuzidarIvedud();
if (!$survey->DatabaseConnection()) {
    echo 'no connection: ', $survey->LastError, "\n";
    exit(1);
}
foreach ($survey->db->query($argv[2]) as $row) {
    echo implode('|', array_map(function ($field) {
        return $field === null ? '-' : addcslashes((string) $field, "\r\n|");
    }, $row)), "\n";
}
)PHP";

}  // namespace

void RespondentPeerFixture::SetUp() {
    InstalledSurveyFixture::SetUp();
    SurveySetting("invitacion", "False");
    SurveySetting("nombrearchivo", "survey.php");
    // The pages follow each other: the page rules have tests of their own.
    ASSERT_EQ(Reglas(&db).BorrarTodas(welcome), 1);
    ASSERT_EQ(Reglas(&db).BorrarTodas(choices), 1);
    // The user's data folder, where the default template package is re-created from this build.
    Platform::SetPaths(
        std::make_shared<TestPaths>(TestPaths::Folders{.user = folder.file(QStringLiteral("user"))}));
    // The survey's server is the author's own, in that folder too.
    AgreedDestinations::Agree(&db, AgreedDestinations::Destination::AnswerServer);
    // Has to follow SetPaths: the package is written below the user folder set there, and with the
    // earlier paths it would land elsewhere.
    TemplatePackageServices::Install();
    // The document's template is deleted before the default is inserted, so that the pages come
    // from the package just installed. Each call has to report exactly one row.
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
}

// The opener and the platform paths are process-wide, so they are put back before the base class
// cleans up; otherwise the next test would still point at this test's folder.
void RespondentPeerFixture::TearDown() {
    SurveyTemplateValues::SetOpener({});
    Platform::SetPaths(std::make_shared<AppPaths>());
    InstalledSurveyFixture::TearDown();
}

// Selects the server for everything that follows. The pooled kind is stored as plain 3, so later
// checks on kind treat it as PostgreSQL. The counter gives each call a database name of its own,
// respond1, respond2 and so on. A failed ASSERT leaves only this method; the calling test goes on
// unless it checks for the failure.
void RespondentPeerFixture::UseKind(int serverKind, DatabaseServer* own,
                                    const std::function<void(const PeerDatabase&)>& prepare) {
    const bool pooled = serverKind == kPooledPostgreSql;
    kind = pooled ? 3 : serverKind;
    const QString name = QStringLiteral("respond%1").arg(++servers);
    database = UseServer(kind, name, own);
    if (prepare) {
        // Runs on the direct connection, before the pooler comes in, and before any survey is
        // published against this database.
        prepare(database);
    }
    // Stays empty for the server kinds, where nothing is read from a file.
    sqliteFile = kind == 8 ? folder.file(name + "-data/answers.sqlite") : QString();
    if (pooled) {
        // One pooler serves the whole fixture object: the first pooled call starts it in front of
        // the port chosen then, and later calls only admit further databases to it.
        if (!pooler) {
            pooler = std::make_unique<PgBouncerServer>(own != nullptr ? own->Port()
                                                                      : PostgreSqlServer::Shared().Port());
            ASSERT_TRUE(pooler->Started()) << pooler->Failure().toStdString();
        }
        // From here on database holds the pooler's address. The two server values carry it into
        // the document, so the published survey connects through the pooler, and PdoDsn gives the
        // lock holder the same route.
        database = pooler->Admit(database);
        ServerValue("postgrehost", database.host);
        ServerValue("postgreport", QString::number(database.port));
    }
}

// Each call writes a new folder, web1, web2 and so on, and remembers it for SessionCookie.
// Failures are reported with EXPECT, so the path is returned even when writing or installing
// failed. Pass false to leave install.php for the test to run.
QString RespondentPeerFixture::Publish(bool install) {
    const QString survey = folder.file(QStringLiteral("web%1").arg(++published));
    lastPublished = survey;
    const OutcomeWith<CrearScript::Escritura> written = CrearScript(&db).CrearScript_PHP(survey);
    EXPECT_TRUE(written.Written()) << written.value.problemas.join('\n').toStdString();
    if (install) {
        const CommandResult installed = Php({"install.php"}, survey);
        EXPECT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    }
    return survey;
}

QString RespondentPeerFixture::PreviousOvstool() {
    return qEnvironmentVariable("ORVENDA_PREVIOUS_OVSTOOL");
}

// Writes the survey with this build first and then lets the earlier tool generate into the same
// folder, so its files land on top of the current ones. Returns an empty string when the
// environment variable is unset or empty, which callers have to check before using the path.
QString RespondentPeerFixture::PublishPreviousRelease(bool install) {
    const QString ovstool = PreviousOvstool();
    if (ovstool.isEmpty()) {
        return {};
    }
    const QString survey = Publish(false);
    // The tool reads the document from disk, so pending changes have to be saved before the file
    // is copied.
    Save();
    // A copy of the document for it, which it may save.
    const QString copy = survey + "-previous.ovs";
    // QFile::copy refuses to overwrite, so a leftover copy has to go first.
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(path, copy)) << copy.toStdString();
    const CommandResult written = Peers::RunCommand(
        ovstool, {"generate-php", "--database", AgreedDestinations::ServerAddress(&db), copy, survey});
    EXPECT_TRUE(written.ok()) << written.output.toStdString();
    if (install) {
        const CommandResult installed = Php({"install.php"}, survey);
        EXPECT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    }
    return survey;
}

// The posts rely on the session begun by the first request, so the same WebServer object has to
// carry all three. Each step checks the page number, which shows where the walk stopped if a page
// is refused.
void RespondentPeerFixture::ToPageThree(WebServer& php, const QString& entry) {
    EXPECT_EQ(PageOf(php.Get(entry)), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 3);
}

// Folds status and page into one number: the page when the hidden field is there, 0 for a 200
// reply without it, such as a closing page, and the negated status otherwise, so a 404 gives -404.
int RespondentPeerFixture::PageOf(const HttpReply& reply) {
    static const QRegularExpression frompage("<input type=\"hidden\" name=\"frompage\" value=\"([0-9]+)\">");
    const QRegularExpressionMatch match = frompage.match(QString::fromUtf8(reply.body));
    return reply.status != 200 ? -reply.status : match.hasMatch() ? match.captured(1).toInt() : 0;
}

QByteArray RespondentPeerFixture::Header(const HttpReply& reply, const QByteArray& name,
                                         const QByteArray& startingWith) {
    for (const auto& header : reply.headers) {
        // Qt joins repeated headers of one name with line breaks, as with several Set-Cookie
        // lines, so each part is tested by itself. The first match wins, and an empty startingWith
        // accepts any value.
        for (const QByteArray& value : header.second.split('\n')) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0 && value.startsWith(startingWith)) {
                return value;
            }
        }
    }
    return {};
}

// Edits a published class file in place. The value is inserted as PHP source, so a string needs
// its own quotes. The pattern ends at the first semicolon, so the present value must not contain
// one.
void RespondentPeerFixture::SetClassConstant(const QString& survey, const QString& name,
                                             const QString& value) {
    const QString classFile = survey + "/resources/ZuzidarIvedud.class.php";
    QString text = QString::fromUtf8(FileBytes(classFile));
    const QRegularExpression constant("const " + name + " = [^;]*;");
    // Without this check a renamed constant would leave the file unchanged and the test would run
    // with the old value.
    ASSERT_TRUE(text.contains(constant)) << name.toStdString();
    text.replace(constant, "const " + name + " = " + value + ";");
    ASSERT_EQ(WriteWholeFile(classFile, text.toUtf8()), "");
}

// The n-th earlier respondent's cookie and address come from n times an odd number, modulo 2^32
// and 2^22: each a value of its own (for up to 4,194,304 respondents), in no order of the ids,
// as the random cookies and the addresses of real respondents are.
constexpr qint64 kScatter = 2654435761;

// Has to give the same text as the SQL in FillEarlierRespondents. For n = 1 the product is
// 2654435761, hex 9e3779b1, padded on the left with 24 zeros to 32 digits. The constant is 64 bits
// wide, so the product is too.
QString RespondentPeerFixture::EarlierCookie(int n) {
    return QString::number(n * kScatter % 4294967296, 16).rightJustified(32, '0');
}

// Inserts count respondents in one statement, much faster than one request each. All three
// dialects have to yield the same rows: for n = 1, a is 2654435761 mod 4194304 = 3635633, which is
// 55, 121 and 177 in base 256, so the address is 10.155.121.177. The second number stays within
// 100 to 163. Pass a count of at least 1.
void RespondentPeerFixture::FillEarlierRespondents(const QString& survey, int count, const QString& hash) {
    const QString columns = " (ipaddress, surveyhash, cookie, answerdate) ";
    const QString n = QString::number(count);
    const QString scatter = QString::number(kScatter);
    if (kind == 2) {
        // DIV is needed because / gives a fraction in MariaDB. The numbers come from its sequence
        // engine, whose table name carries the range, as in seq_1_to_500.
        Query(survey,
              "INSERT INTO " + Table("ovusers") + columns +
                  "SELECT CONCAT('10.', 100 + a DIV 65536, '.', a DIV 256 MOD 256, '.', a MOD 256), '" +
                  hash + "', LPAD(LOWER(HEX(c)), 32, '0'), NOW() FROM (SELECT seq, seq * " + scatter +
                  " MOD 4194304 AS a, seq * " + scatter + " MOD 4294967296 AS c FROM seq_1_to_" + n +
                  ") AS n ORDER BY seq");
    } else if (kind == 3) {
        // Division of integers already drops the remainder here, and to_hex gives lower-case
        // digits, so neither DIV nor LOWER is needed.
        Query(survey,
              "INSERT INTO " + Table("ovusers") + columns +
                  "SELECT '10.' || (100 + a / 65536) || '.' || (a / 256 % 256) || '.' || (a % 256), '" +
                  hash + "', lpad(to_hex(c), 32, '0'), NOW() FROM (SELECT i, i * " + scatter +
                  " % 4194304 AS a, i * " + scatter + " % 4294967296 AS c FROM generate_series(1::bigint, " +
                  n + ") AS n(i)) AS n ORDER BY i");
    } else {
        // SQLite gets its numbers from a recursive query, which starts with row 1 whatever the
        // count. The table name is written without a prefix, as Table gives it for this kind.
        Query(survey,
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                  "), m AS (SELECT i, i * " + scatter + " % 4194304 AS a, i * " + scatter +
                  " % 4294967296 AS c FROM n) INSERT INTO ovusers" + columns +
                  "SELECT '10.' || (100 + a / 65536) || '.' || (a / 256 % 256) || '.' || (a % 256), '" +
                  hash + "', printf('%032x', c), datetime('now') FROM m ORDER BY i");
    }
}

int RespondentPeerFixture::Marks(const QString& survey) {
    return Query(survey, "SELECT COUNT(*) FROM " + Table("ovcontrol") + " WHERE attribute LIKE 'landed.%'")
        .value(0)
        .toInt();
}

// One string per respondent, fields parted by |, in order of susid, so two calls can be compared
// directly to see whether a request added or changed anybody.
QStringList RespondentPeerFixture::Users(const QString& survey) {
    return Query(survey,
                 "SELECT susid, ipaddress, surveyhash, cookie FROM " + Table("ovusers") + " ORDER BY susid");
}

QString RespondentPeerFixture::Hash() {
    return cEncuesta(&db).SurveyHash();
}

// The free texts are awkward on purpose: quotes and an SQL fragment, a CR LF break, two-byte UTF-8
// letters and the | that Query uses as separator. A change here needs the same change in Answered.
Form RespondentPeerFixture::PageOne() {
    return {{"frompage", "1"},
            {"avanzar", "Next"},
            {"q1", "Ana O'Neil\"); DROP TABLE t1_ovanswers; --"},
            {"q2", "first line\r\nsecond, \xC3\xBCn\xC3\xAF|c\xC3\xB6"},
            {"q3", Id("Colour/Blue")},
            {"q3_extra", "Teal"},
            {"q4", Id("Size/M")}};
}
// A name ending in [] appears once per ticked box, which PHP gathers into an array. No q11 is
// sent; the unanswered row shows up in Answered as "Row C 0 -".
Form RespondentPeerFixture::PageTwo() {
    return {{"frompage", "2"},        {"avanzar", "Next"},       {"q5", Id("Country/Peru")},
            {"q6[]", Id("Pets/Cat")}, {"q6[]", Id("Pets/Dog")},  {"q7[]", Id("Sports/Polo")},
            {"q7_extra", "Chess"},    {"q8[]", Id("Tools/Saw")}, {"q8[]", Id("Tools/Drill")},
            {"q9", Id("Row A/Good")}, {"q10", Id("Row B/Bad")},  {"q12", "ana@example.org"}};
}
// The date is sent with dashes and expected back with slashes, as 07/03/2011 in Answered.
Form RespondentPeerFixture::PageThree() {
    return {{"frompage", "3"},
            {"avanzar", "Next"},
            {"q13", "07-03-2011"},
            {"q14", Id("First/Good")},
            {"q15", Id("Second/Bad")}};
}
// The same three forms as URL-encoded request bodies, for a client that takes JSON. Names are
// encoded as well, so q6[] becomes q6%5B%5D and can repeat within a body.
QJsonArray RespondentPeerFixture::PageBodies() {
    QJsonArray pages;
    for (const Form& form : {PageOne(), PageTwo(), PageThree()}) {
        QString body;
        for (const auto& [name, value] : form) {
            body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' +
                    QUrl::toPercentEncoding(value);
        }
        pages.append(body);
    }
    return pages;
}

// What StoredAnswers should return after all three pages: question, chosen option and extra text.
// An option of 0 means that only text or nothing was given, and - is a NULL extra text. Line
// breaks and | appear with a backslash because the query script escapes them.
QStringList RespondentPeerFixture::Answered() {
    return {"Name 0 Ana O'Neil\"); DROP TABLE t1_ovanswers; --",
            "Comments 0 first line\\r\\nsecond, \xC3\xBCn\xC3\xAF\\|c\xC3\xB6",
            "Colour Blue Teal",
            "Size M -",
            "Country Peru -",
            "Pets Cat -",
            "Pets Dog -",
            "Sports Polo Chess",
            "Tools Saw -",
            "Tools Drill -",
            "Row A Good -",
            "Row B Bad -",
            "Row C 0 -",
            "Email 0 ana@example.org",
            "Birthday 0 07/03/2011",
            "First Good -",
            "Second Bad -"};
}

void RespondentPeerFixture::MakeQuiz() {
    SurveySetting("cuestionario", "True");
    SurveySetting("progreso", "True");
    // QString::arg replaces only a % followed by a digit, so the doubled percent signs around the
    // score names pass through and just %1 takes the page id.
    Sql(QStringLiteral("UPDATE pagddatos SET irurl = 0, mensaje = 'Score %%OVS_Score%% of %%ovs_scoretotal%% "
                       "(%%OVS_ScorePercentage%%%)' WHERE pagid = %1")
            .arg(thanks));
    // The options chosen in the canned pages are worth 10 + 2 + 3 + 4 + 6 + 2 + 9 = 36 points.
    // Options not listed keep the value they had, and Golf takes points away.
    const struct {
        const char* answer;
        int points;
    } points[] = {{"Colour/Green", 5}, {"Colour/Blue", 10}, {"Size/S", 1},    {"Size/M", 2},
                  {"Size/L", 3},       {"Pets/Cat", 3},     {"Pets/Dog", 4},  {"Sports/Golf", -2},
                  {"Sports/Polo", 6},  {"Row A/Good", 2},   {"First/Good", 9}};
    for (const auto& option : points) {
        ASSERT_EQ(Respuestas(&db).ActualizarValorPuntos(Answer(option.answer), option.points),
                  Answer(option.answer));
    }
}

// Changes the document, not a published site, so call it before Publish. It turns on both the
// invitation code and continuing a saved survey.
void RespondentPeerFixture::ByInvitation() {
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "Your code, please", "Join us", "Wrong code",
                                                      "Answered already", "Saved for later"),
              1);
    ASSERT_EQ(Encuestas(&db).ActualizarContinuarEncuesta(true), 1);
}

// The code and the address go into the SQL text as they are, so neither may contain a single
// quote.
void RespondentPeerFixture::Invite(const QString& survey, const QString& code, const QString& email) {
    Query(survey,
          "INSERT INTO " + Table("ovinvitations") +
              " (username, email, extradata, invitationcode, invitationdate, susid) VALUES ('Ana', '" +
              email + "', '', '" + code + "', '2026-01-01 00:00:00', 0)");
}

QString RespondentPeerFixture::Table(const QString& base) const {
    return kind == 8 ? base : QStringLiteral("t1_") + base;
}

// Runs the SQL through the published class, and so with the survey's own connection settings. Each
// row comes back as one line with fields parted by |, NULL as -, and line breaks escaped so that a
// row cannot spread over two lines. A row whose only field is an empty string is an empty line and
// is dropped.
QStringList RespondentPeerFixture::Query(const QString& survey, const QString& sql) {
    const QString harness = folder.file("query.php");
    if (!QFileInfo::exists(harness)) {
        EXPECT_EQ(WriteWholeFile(harness, kQueryHarness), "");
    }
    const CommandResult run = Php({harness, QDir(survey).filePath("resources/ZuzidarIvedud.class.php"), sql});
    EXPECT_EQ(run.exitCode, 0) << sql.toStdString() << "\n" << run.output.toStdString();
    return run.output.split('\n', Qt::SkipEmptyParts);
}

// Reads the extra texts as hex with the database's own client instead of the survey's connection,
// so a wrong character set in PHP cannot hide itself by converting both ways. The letter ü should
// appear as c3bc. With saved, the id is a sinid in the tables for unfinished answers, otherwise a
// susid.
QStringList RespondentPeerFixture::StoredBytes(int id, bool saved) {
    const QString sql =
        QString(
            "SELECT %1 FROM %2 a JOIN %3 e ON e.sreid = a.sreid WHERE a.%4 = %5 AND a.preid <> 0 "
            "ORDER BY e.sraid")
            .arg(kind == 3   ? "encode(convert_to(e.extraanswer, 'UTF8'), 'hex')"
                 : kind == 2 ? "HEX(e.extraanswer)"
                             : "hex(e.extraanswer)",
                 Table(saved ? "ovanswerstmp" : "ovanswers"), Table(saved ? "ovextrastmp" : "ovextras"),
                 saved ? "sinid" : "susid")
            .arg(id);
    CommandResult run;
    if (kind == 8) {
        const ProgramRun sqlite = RunProgram("sqlite3", {sqliteFile, sql});
        run = {sqlite.exitCode, sqlite.out + sqlite.err};
    } else if (kind == 2) {
        run = MariaDbServer::Shared().Sql(database.name, sql + ";");
    } else {
        run = PostgreSqlServer::Shared().Sql(database.name, sql + ";");
    }
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    QStringList rows;
    for (const QString& row : run.output.split('\n', Qt::SkipEmptyParts)) {
        // HEX gives capitals in MariaDB and SQLite while encode gives small letters in PostgreSQL,
        // so all are brought to one form.
        rows << row.trimmed().toLower();
    }
    return rows;
}

QStringList RespondentPeerFixture::StoredAnswers(const QString& survey, int id, bool saved) {
    // The fixture maps names to ids; both maps are turned round here to translate the stored ids
    // back. An answer key such as Colour/Blue keeps only the part after the first slash.
    QHash<int, QString> questionNames;
    for (auto q = questions.cbegin(); q != questions.cend(); ++q) {
        questionNames.insert(q.value(), q.key());
    }
    QHash<int, QString> labels;
    for (auto a = answers.cbegin(); a != answers.cend(); ++a) {
        labels.insert(a.value(), a.key().section('/', 1));
    }
    QStringList stored;
    for (const QString& row :
         Query(survey,
               QStringLiteral("SELECT a.preid, a.resid, e.extraanswer FROM %1 a LEFT JOIN %2 e ON "
                              "e.sreid = a.sreid WHERE a.%3 = %4 AND a.preid <> 0 ORDER BY a.sreid, e.sraid")
                   .arg(Table(saved ? "ovanswerstmp" : "ovanswers"),
                        Table(saved ? "ovextrastmp" : "ovextras"), saved ? "sinid" : "susid")
                   .arg(id))) {
        // Only the first two fields are taken from the split. The extra text is cut from the whole
        // row after the second |, so an escaped | inside it survives. With Colour's and Blue's ids
        // and Teal, the result is "Colour Blue Teal".
        const QStringList fields = row.split('|');
        const int resid = fields.value(1).toInt();
        stored << questionNames.value(fields.value(0).toInt(), fields.value(0)) + ' ' +
                      (resid == 0 ? QStringLiteral("0") : labels.value(resid, fields.value(1))) + ' ' +
                      row.section('|', 2);
    }
    return stored;
}

QString RespondentPeerFixture::PdoDsn() const {
    if (kind == 8) {
        return "sqlite:" + sqliteFile;
    }
    return QStringLiteral("%1:host=%2;port=%3;dbname=%4")
        .arg(kind == 2 ? "mysql" : "pgsql", database.host)
        .arg(database.port)
        .arg(database.name);
}

QByteArray RespondentPeerFixture::SessionCookie() const {
    return SessionCookieOf(lastPublished);
}

// The name is OVS and the first 16 hex digits of the SHA-256 of the folder's canonical path, 19
// characters in all. The folder has to exist, since canonicalFilePath returns an empty string
// otherwise.
QByteArray RespondentPeerFixture::SessionCookieOf(const QString& folder) {
    const QString place = QFileInfo(folder).canonicalFilePath();
    return "OVS" + QCryptographicHash::hash(place.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
}

// Asks for the plan of a lookup without needing a matching row, so a test can see whether an index
// serves it. Costs are left out for PostgreSQL because they vary with the data.
QString RespondentPeerFixture::PlannedLookUp(const QString& survey, const QString& column) {
    const QString lookUp = "SELECT 1 FROM " + Table("ovusers") + " WHERE " + column +
                           " = 'x' AND surveyhash = '" + Hash() + "' LIMIT 1";
    return Query(survey, (kind == 8   ? "EXPLAIN QUERY PLAN "
                          : kind == 2 ? "EXPLAIN "
                                      : "EXPLAIN (COSTS OFF) ") +
                             lookUp)
        .join(' ');
}

// Shares the 16 digits of the session cookie and differs only in the prefix.
QByteArray RespondentPeerFixture::FilterCookie() const {
    return "OVC" + SessionCookie().mid(3);
}

// Makes the request while another process holds a lock, and returns the reply with whether the
// lock was still held when it arrived. A negative releaseAfterMs keeps the lock until the reply is
// in; otherwise a thread releases it after that time, so a request that waits for the lock can
// finish.
std::pair<HttpReply, bool> RespondentPeerFixture::WhileLockHeld(const QString& how, const QString& table,
                                                                const std::function<HttpReply()>& request,
                                                                const QString& claim, int releaseAfterMs) {
    // StartHolder raises holds itself, so adding 1 here gives the release and holding files the
    // same number.
    const QString release = folder.file(QStringLiteral("release-%1").arg(holds + 1));
    QProcess holder;
    StartHolder(holder, "hold-lock.php", kDatabaseLockHolder, {how, table, claim}, {release});
    std::thread letGo;
    if (releaseAfterMs >= 0) {
        letGo = std::thread([&] {
            QThread::msleep(releaseAfterMs);
            EXPECT_EQ(WriteWholeFile(release, ""), "");
        });
    }
    const HttpReply reply = request();
    // Has to be read before the release file is written below, or it would be false every time.
    const bool held = !QFileInfo::exists(release) && holder.state() == QProcess::Running;
    // The thread uses release by reference, and destroying a std::thread that is still joinable
    // ends the program, so it is joined here.
    if (letGo.joinable()) {
        letGo.join();
    } else {
        EXPECT_EQ(WriteWholeFile(release, ""), "");
    }
    if (holder.state() != QProcess::NotRunning) {
        EXPECT_TRUE(holder.waitForFinished(60000));
    }
    // Output and errors share one channel, so any PHP warning or exception from the holder makes
    // this comparison fail.
    EXPECT_EQ(holder.readAll().toStdString(), "released\n")
        << how.toStdString() << " " << table.toStdString();
    return {reply, held};
}

// Returns once the script has created its holding file, which it does after taking the lock, so
// the caller's request cannot get there first. The script is written only if absent, so one name
// must always go with one text. The order of arguments has to match the script's $argv: DSN, user,
// password, arguments, holding, after.
void RespondentPeerFixture::StartHolder(QProcess& holder, const QString& name, const QByteArray& text,
                                        const QStringList& arguments, const QStringList& after) {
    const QString script = folder.file(name);
    if (!QFileInfo::exists(script)) {
        EXPECT_EQ(WriteWholeFile(script, text), "");
    }
    const QString holding = folder.file(QStringLiteral("holding-%1").arg(++holds));
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start("php",
                 QStringList{"-d", "display_errors=1", script, PdoDsn(), database.user, database.password} +
                     arguments + QStringList{holding} + after);
    EXPECT_TRUE(holder.waitForStarted(30000));
    QElapsedTimer waited;
    waited.start();
    // Stops early if the process ends, so a failed lock does not cost the full minute.
    while (!QFileInfo::exists(holding) && holder.state() == QProcess::Running && waited.elapsed() < 60000) {
        QThread::msleep(20);
    }
    EXPECT_TRUE(QFileInfo::exists(holding)) << holder.readAll().toStdString();
}

// The argument how picks the lock: a whole table, an open read snapshot, all rows, the row whose
// cookie equals claim, or, for other values, an uncommitted row with claim as its attribute. The
// SELECT in the read case is needed because the snapshot is taken at the first query, not at
// BEGIN. In SQLite, BEGIN IMMEDIATE stands in for the finer locks. It waits at most 12000 times 10
// ms, two minutes, so an abandoned holder ends by itself. ROLLBACK also removes the inserted row.
const QByteArray RespondentPeerFixture::kDatabaseLockHolder = R"PHP(<?php
[, $dsn, $user, $password, $how, $table, $claim, $holding, $release] = $argv;
$db = new PDO($dsn, $user === '' ? null : $user, $password === '' ? null : $password,
    array(PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION));
$driver = $db->getAttribute(PDO::ATTR_DRIVER_NAME);
if ($how === 'table' && $driver === 'mysql') {
    $db->exec('LOCK TABLES ' . $table . ' WRITE');
} elseif ($how === 'read') {
    $db->exec($driver === 'pgsql' ? 'BEGIN ISOLATION LEVEL REPEATABLE READ' : 'START TRANSACTION');
    $db->query('SELECT * FROM ' . $table . ' LIMIT 1')->fetchAll();
} elseif ($driver === 'sqlite') {
    $db->exec('BEGIN IMMEDIATE');
} else {
    $db->beginTransaction();
    if ($how === 'table') {
        $db->exec('LOCK TABLE ' . $table . ' IN ACCESS EXCLUSIVE MODE');
    } elseif ($how === 'rows') {
        $db->query('SELECT * FROM ' . $table . ' FOR UPDATE')->fetchAll();
    } elseif ($how === 'row') {
        $locked = $db->prepare('SELECT * FROM ' . $table . ' WHERE cookie = ? FOR UPDATE');
        $locked->execute(array($claim));
        $locked->fetchAll();
    } else {
        $db->prepare('INSERT INTO ' . $table . ' (attribute, value) VALUES (?, ?)')->execute(array($claim, 'held'));
    }
}
touch($holding);
for ($waited = 0; !file_exists($release) && $waited < 12000; $waited++) {
    usleep(10000);
}
if ($how === 'table' && $driver === 'mysql') {
    $db->exec('UNLOCK TABLES');
} else {
    $db->exec('ROLLBACK');
}
echo "released\n";
)PHP";
