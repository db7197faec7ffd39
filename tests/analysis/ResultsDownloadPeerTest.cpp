// The whole road of the answers, on real PHP with SQLite, MariaDB and PostgreSQL: the fixture
// survey written and installed, invitees answering it in headless Chromium, then the results
// download bringing exactly what the server holds into the document, and on a second run only
// the new respondents; a damaged reply that leaves the document's unsaved work alone; a wrong key,
// a missing script and a script behind the web server's login; a database held by another
// program and a web server that dies in the middle of a download; and ovstool's download.
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "analysis/GetFileJob.h"
#include "common/platform/SafeFileWriter.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"
#include "document/clsVersiones.h"
#include "webgen/CrearScript.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Answers each page of the survey from its posted form as a person would: types the texts,
// ticks the boxes, picks the list entries, then "Next".
const char* const kRespond = R"(
const answerPage = async (p, form) => {
  const lists = {};
  for (const [name, value] of form) {
    if (!name.startsWith('q')) continue;
    const field = `[name="${name}"]`;
    const kind = await p.locator(field).first().evaluate((e) => e.tagName === 'SELECT' ? 'list' : e.type);
    if (kind === 'list') (lists[name] = lists[name] || []).push(value);
    else if (kind === 'radio' || kind === 'checkbox') await p.check(`${field}[value="${value}"]`);
    else await p.fill(field, value);
  }
  for (const [name, values] of Object.entries(lists)) await p.selectOption(`[name="${name}"]`, values);
  await Promise.all([p.waitForNavigation(), p.click('[name="avanzar"]')]);
};
const finished = [];
for (const code of codes) {
  const p = await (await context.browser().newContext()).newPage();
  await p.goto(url);
  await p.fill('[name=ic]', code);
  await Promise.all([p.waitForNavigation(), p.click('[name="icsend"]')]);
  for (const form of forms) await answerPage(p, form);
  finished.push((await p.textContent('body')).includes('Thank you for completing the survey.'));
}
return finished;
)";

// A script in front of the survey script that spoils one record of the answers it sends.
const QByteArray kDamagingScript = R"PHP(<?php
ob_start(function ($reply) {
    return ($_GET['ovacmd'] ?? '') === 'getovanswers' ? preg_replace('/\n(\d+)\|/', "\n\$1|0|", $reply, 1) : $reply;
});
require __DIR__ . '/survey.php';
)PHP";

// Holds a lock on one of the survey's tables through the survey's own class file, as another
// program on the server would, until it is stopped.
const QByteArray kLockHolder = R"PHP(<?php
require $argv[1];
$survey = new ZuzidarIvedud();
if (!$survey->DatabaseConnection()) {
    echo 'no connection: ', $survey->LastError, "\n";
    exit(1);
}
$db = $survey->db;
switch ($db->getAttribute(PDO::ATTR_DRIVER_NAME)) {
    case 'sqlite':
        $db->exec('BEGIN EXCLUSIVE');
        break;
    case 'mysql':
        $db->exec('LOCK TABLES ' . $argv[2] . ' WRITE');
        break;
    default:
        $db->beginTransaction();
        $db->exec('LOCK TABLE ' . $argv[2] . ' IN ACCESS EXCLUSIVE MODE');
}
echo "locked\n";
sleep(600);
)PHP";

// A script in front of the survey script that announces far more respondents than it holds.
const QByteArray kAnnouncingScript = R"PHP(<?php
ob_start(function ($reply) {
    return ($_GET['ovacmd'] ?? '') === 'ovusersmax' ? preg_replace('/\n\d+\n$/', "\n12005\n", $reply) : $reply;
});
require __DIR__ . '/survey.php';
)PHP";

const QString kNoAnswer =
    "Error: The survey's database on the server did not answer: it was busy, held by another program, or "
    "stopped. Nothing more was imported. Try again later.";

class ResultsDownload : public RespondentPeerFixture {
  protected:
    void SetUp() override {
        RespondentPeerFixture::SetUp();
        ByInvitation();
        Sql(QStringLiteral("UPDATE pagddatos SET irurl = 0 WHERE pagid = %1").arg(thanks));
    }

    void Address(const QString& url, const QString& user = {}, const QString& password = {}) {
        ParametrosDataBase settings(&db);
        if (SurveySettings::Read(&db).resultsStored) {
            ASSERT_EQ(settings.ActualizarURLHTTP(url), 1);
            ASSERT_EQ(settings.ActualizarUsernameHTTP(user), 1);
            ASSERT_EQ(settings.ActualizarPasswordHTTP(password), 1);
        } else {
            ASSERT_EQ(settings.InsertarConexionHTTP(url, user, password, 1), 1);
        }
    }

    Outcome Download() {
        GetFileJob run(&db);
        return Job::RunToEnd(run);
    }

    // Respondents with one answer each, stored on the server as the survey stores them.
    void Respondents(const QString& survey, int count) {
        for (int i = 0; i < count; ++i) {
            Query(survey, "INSERT INTO " + Table("ovusers") +
                              " (ipaddress, surveyhash, cookie, answerdate) VALUES ('127.0.0.1', 'h', 'c', "
                              "'2026-02-03 04:05:06')");
            Query(survey, "INSERT INTO " + Table("ovanswers") + " (susid, preid, resid) SELECT max(susid), " +
                              QString::number(questions.value("Colour")) + ", " + Id("Colour/Blue") +
                              " FROM " + Table("ovusers"));
        }
    }

    // The survey's database gives up on a lock after a second instead of its own long wait.
    void ShortLockWaits(const QString& survey) {
        if (kind == 8) {
            const QString classFile = QDir(survey).filePath("resources/ZuzidarIvedud.class.php");
            QByteArray text = FileBytes(classFile);
            ASSERT_TRUE(text.contains("const SQLITE_WAIT = 30;"));
            text.replace("const SQLITE_WAIT = 30;", "const SQLITE_WAIT = 1;");
            ASSERT_EQ(WriteWholeFile(classFile, text), "");
        } else if (kind == 2) {
            ASSERT_TRUE(MariaDbServer::Shared().Sql({}, "SET GLOBAL lock_wait_timeout = 1").ok());
        } else {
            ASSERT_TRUE(PostgreSqlServer::Shared()
                            .Sql({}, "ALTER DATABASE " + database.name + " SET lock_timeout = '1s'")
                            .ok());
        }
    }
    void TearDown() override {
        if (kind == 2) {
            EXPECT_TRUE(MariaDbServer::Shared().Sql({}, "SET GLOBAL lock_wait_timeout = DEFAULT").ok());
        }
        RespondentPeerFixture::TearDown();
    }

    // Starts another program that locks the table, and waits until it holds the lock.
    void HoldLock(ChildProcess& holder, const QString& survey, const QString& table) {
        const QString script = folder.file("lock.php");
        ASSERT_EQ(WriteWholeFile(script, kLockHolder), "");
        const QString log = folder.file(QStringLiteral("lock%1.log").arg(++locks));
        QString failure;
        ASSERT_TRUE(holder.Start("php",
                                 {script, QDir(survey).filePath("resources/ZuzidarIvedud.class.php"), table},
                                 {.logFile = log}, &failure))
            << failure.toStdString();
        QElapsedTimer clock;
        clock.start();
        while (!FileBytes(log).contains("locked")) {
            ASSERT_TRUE(holder.Running() && clock.elapsed() < 30000) << FileBytes(log).toStdString();
            QThread::msleep(20);
        }
    }

    // Runs a download in slices of one respondent; `meanwhile` runs once, as the first slice's
    // import begins, so that the second slice's requests meet what it does.
    Outcome DownloadInSlicesOfOne(const std::function<void()>& meanwhile) {
        GetFileJob run(&db);
        run.SetRespondentsPerSlice(1);
        bool met = false;
        QObject::connect(&run, &Job::Progress, [&](qint64, qint64, const QString& text) {
            if (!met && text == GetFileJob::kSavingDataUsers()) {
                met = true;
                meanwhile();
            }
        });
        const Outcome result = Job::RunToEnd(run);
        EXPECT_TRUE(met);
        EXPECT_TRUE(run.DocumentChanged());
        return result;
    }

    // The survey's database server drops the connection of the script's query that waits, as a
    // server that stops does.
    void DropTheWaitingQuery() {
        if (kind == 3) {
            EXPECT_TRUE(PostgreSqlServer::Shared()
                            .Sql(database.name,
                                 "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                                 "current_database() AND wait_event_type = 'Lock'")
                            .ok());
            return;
        }
        const CommandResult waiting =
            MariaDbServer::Shared().Sql({}, "SELECT id FROM information_schema.processlist WHERE user = '" +
                                                database.user + "' AND info LIKE 'SELECT COUNT(*)%'");
        ASSERT_TRUE(waiting.ok()) << waiting.output.toStdString();
        const QString id = waiting.output.trimmed();
        ASSERT_FALSE(id.isEmpty());
        EXPECT_TRUE(MariaDbServer::Shared().Sql({}, "KILL CONNECTION " + id).ok());
    }

    // Another program holds a table of the survey's database while a download in slices of one
    // respondent runs: the first slice comes, the second meets the lock, which the database gives
    // up on (or, with `dropped`, the database server drops the waiting query's connection). The
    // user is told that the database did not answer, the first slice stays, and the next download
    // brings the rest.
    void ADatabaseTroubleDuringTheDownload(int serverKind, bool dropped) {
        UseKind(serverKind);
        const QString survey = Publish();
        if (!dropped) {
            ASSERT_NO_FATAL_FAILURE(ShortLockWaits(survey));
        }
        ASSERT_NO_FATAL_FAILURE(Respondents(survey, 2));
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        Address(php.Url("/survey.php"));
        ChildProcess holder;
        const Outcome held = DownloadInSlicesOfOne([&] {
            HoldLock(holder, survey, Table("ovusers"));
            if (dropped) {
                QTimer::singleShot(1000, [this] { DropTheWaitingQuery(); });
            }
        });
        EXPECT_EQ(held.code, GetFileJob::kBaseNoResponde) << php.ErrorLog().toStdString();
        EXPECT_EQ(held.Text(), kNoAnswer +
                                   "\nThe respondents up to number 1 are in the document; the next "
                                   "download goes on from there.");
        EXPECT_EQ(All("SELECT susid FROM ovusers ORDER BY susid"), QStringList{"1"});
        EXPECT_EQ(All("SELECT susid FROM ovanswers ORDER BY susid"), QStringList{"1"});
        EXPECT_TRUE(php.ErrorLog().contains("results download refused (-2)")) << php.ErrorLog().toStdString();

        holder.Stop();
        const Outcome rest = Download();
        EXPECT_EQ(rest.code, GetFileJob::kActualizado) << rest.Text().toStdString();
        EXPECT_EQ(All("SELECT susid FROM ovusers ORDER BY susid"), (QStringList{"1", "2"}));
        EXPECT_EQ(All("SELECT susid FROM ovanswers ORDER BY susid"), (QStringList{"1", "2"}));
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }

    int locks = 0;

    // Invitees on the server, then each answers pages 1 to 3 in a browser of their own.
    void Respond(const QString& survey, const PhpServer& php, const QStringList& names) {
        QJsonArray codes;
        for (const QString& name : names) {
            const QString code = "code-" + name.toLower();
            Query(survey,
                  "INSERT INTO " + Table("ovinvitations") +
                      " (username, email, extradata, invitationcode, invitationdate, susid) VALUES ('" +
                      name + "', '" + name.toLower() + "@example.org', 'team " + name + "', '" + code +
                      "', '2026-01-01 00:00:00', 0)");
            codes.append(code);
        }
        QJsonArray forms;
        for (const Form& form : {PageOne(), PageTwo(), PageThree()}) {
            QJsonArray fields;
            for (const auto& [name, value] : form) {
                fields.append(QJsonArray{name, QString(value).replace("\r\n", "\n")});
            }
            forms.append(fields);
        }
        const BrowserRun run = ChromiumBrowser::Run("const url = " + Json(php.Url("/survey.php")) +
                                                        ";\nconst codes = " + Json(codes) +
                                                        ";\nconst forms = " + Json(forms) + ";\n" + kRespond,
                                                    120000);
        ASSERT_TRUE(run.ok) << run.log.toStdString();
        EXPECT_EQ(run.value.toArray().size(), names.size());
        for (const QJsonValue& done : run.value.toArray()) {
            EXPECT_TRUE(done.toBool()) << Json(run.value).toStdString();
        }
    }

    QStringList All(const QString& sql) { return Rows(db, sql); }

    // A local table as the server's query harness prints it: fields joined by "|", line ends and
    // "|" inside a field as "\r", "\n", "\|".
    QStringList LocalRows(const QString& sql) {
        QStringList lines;
        auto rows = db.Select(sql);
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rows->FieldCount(); ++i) {
                fields << rows->Column(i)
                              .StringValue()
                              .replace('\r', "\\r")
                              .replace('\n', "\\n")
                              .replace('|', "\\|");
            }
            lines << fields.join('|');
        }
        return lines;
    }

    // The document holds exactly what the server holds, a text's line break as one carriage
    // return (as the download brings it).
    void ExpectServersResults(const QString& survey) {
        const struct {
            const char* table;
            const char* columns;
            const char* key;
        } tables[] = {
            {"ovusers", "susid, ipaddress, surveyhash, cookie, answerdate", "susid"},
            {"ovanswers", "sreid, susid, preid, resid", "sreid"},
            {"ovextras", "sraid, sreid, extraanswer", "sraid"},
            {"ovinvitations", "sinid, username, email, extradata, invitationcode, invitationdate, susid",
             "sinid"},
        };
        for (const auto& t : tables) {
            SCOPED_TRACE(t.table);
            QStringList server =
                Query(survey,
                      QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(t.columns, Table(t.table), t.key));
            EXPECT_FALSE(server.isEmpty());
            server.replaceInStrings("\\r\\n", "\\r");
            const QStringList local =
                LocalRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(t.columns, t.table, t.key));
            EXPECT_EQ(local, server) << local.join('\n').toStdString() << "\n--- server:\n"
                                     << server.join('\n').toStdString();
        }
    }

    // Two invitees answer and come down; the survey, changed, is published again over its server;
    // a third answers, a damaged reply brings nothing and leaves the document's own unsaved
    // change; the next download brings the third alone. The key of another survey and the
    // structure fingerprint are refused by the server.
    void DownloadsTheAnswers(int serverKind) {
        UseKind(serverKind);
        const QString survey = Publish();
        ASSERT_EQ(WriteWholeFile(QDir(survey).filePath("damaged.php"), kDamagingScript), "");
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        Address(php.Url("/survey.php"));

        const Outcome empty = Download();
        EXPECT_EQ(empty.code, GetFileJob::kNoHayData) << empty.Text().toStdString();

        ASSERT_NO_FATAL_FAILURE(Respond(survey, php, {"Ana", "Bo"}));
        const Outcome first = Download();
        EXPECT_EQ(first.code, GetFileJob::kActualizado) << first.Text().toStdString();
        EXPECT_EQ(All("SELECT susid FROM ovusers ORDER BY susid"), (QStringList{"1", "2"}));
        EXPECT_EQ(One("SELECT count(*) FROM ovanswers WHERE susid = 2 AND preid <> 0"),
                  QString::number(Answered().size()));
        ExpectServersResults(survey);
        EXPECT_EQ(One("SELECT extraanswer FROM ovextras WHERE extraanswer LIKE 'first line%' LIMIT 1"),
                  "first line\rsecond, \xC3\xBCn\xC3\xAF|c\xC3\xB6");

        // Published again, with a structure of another fingerprint, into the same folder, the
        // author saying that it is the survey already collecting: the survey keeps its key, so its server
        // still answers, and install.php knows the tables.
        const QString fingerprint = cEncuesta(&db).SurveyHash();
        const QString key = SurveyAccessKey::Stored(&db);
        Sql(QStringLiteral(
                "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (9000, %1, %2, "
                "'XL', 0)")
                .arg(questions.value("Size"))
                .arg(welcome));
        ASSERT_TRUE(clsVersiones().GenerarClaveMD5(&db));
        ASSERT_NE(cEncuesta(&db).SurveyHash(), fingerprint);
        const OutcomeWith<CrearScript::Escritura> again =
            CrearScript(&db).CrearScript_PHP(survey, CrearScript::Clave::LaPublicada);
        EXPECT_TRUE(again.Written()) << again.value.problemas.join('\n').toStdString();
        EXPECT_FALSE(again.value.claveNueva);
        EXPECT_EQ(SurveyAccessKey::Stored(&db), key);
        const CommandResult reinstall = Php({"install.php"}, survey);
        EXPECT_EQ(reinstall.exitCode, 0) << reinstall.output.toStdString();
        EXPECT_TRUE(reinstall.output.contains("The tables of this survey exist already"))
            << reinstall.output.toStdString();

        ASSERT_NO_FATAL_FAILURE(Respond(survey, php, {"Carl"}));
        Address(php.Url("/damaged.php"));
        const QString title = One("SELECT titulo FROM pagddatos WHERE pagid = " + QString::number(welcome));
        Sql("UPDATE pagddatos SET titulo = 'Edited, not saved' WHERE pagid = " + QString::number(welcome));
        const Outcome damaged = Download();
        EXPECT_EQ(damaged.code, GetFileJob::kImportacionFallida);
        EXPECT_TRUE(damaged.Text().startsWith(
            "Error: Line 2 of the downloaded answers holds 5 fields instead of 4; nothing was imported.\n"
            "The line reads: "))
            << damaged.Text().toStdString();
        EXPECT_EQ(One("SELECT titulo FROM pagddatos WHERE pagid = " + QString::number(welcome)),
                  "Edited, not saved");
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "2");

        Address(php.Url("/survey.php"));
        const Outcome second = Download();
        EXPECT_EQ(second.code, GetFileJob::kActualizado) << second.Text().toStdString();
        EXPECT_EQ(All("SELECT susid FROM ovusers ORDER BY susid"), (QStringList{"1", "2", "3"}));
        ExpectServersResults(survey);
        EXPECT_EQ(Download().code, GetFileJob::kDataAlDia);
        Sql("UPDATE pagddatos SET titulo = '" + title + "' WHERE pagid = " + QString::number(welcome));

        // Another survey's key, and the fingerprint that a survey without a key presents: told as
        // what it is for the file, a key the script does not know, or no key of the survey at all.
        for (const QString& other : {SurveyAccessKey::NewKey(), QString()}) {
            SetKey(other);
            const Outcome refused = Download();
            EXPECT_EQ(refused.code, -3) << refused.Text().toStdString();
            EXPECT_EQ(refused.Text(),
                      other.isEmpty()
                          ? SurveyAccessKey::kSinClaveDelPublicado().arg(php.Url("/survey.php"))
                          : GetFileJob::kErrorDireccionDeOtraEncuesta().arg(php.Url("/survey.php")));
        }
        SetKey(key);
        EXPECT_EQ(Download().code, GetFileJob::kDataAlDia);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
};

}  // namespace

TEST_F(ResultsDownload, BringsTheServersAnswersFromSqlite) {
    DownloadsTheAnswers(8);
}
TEST_F(ResultsDownload, BringsTheServersAnswersFromMariaDb) {
    DownloadsTheAnswers(2);
}
TEST_F(ResultsDownload, BringsTheServersAnswersFromPostgreSql) {
    DownloadsTheAnswers(3);
}

// A survey document that came with a key its sender chose, even beside respondents of theirs:
// the survey Create Script writes refuses that key whether the author asks for a new key or, with
// nothing collected, to keep it, and downloads with its own. Only the author's word that this is
// the survey already collecting keeps a key, and only for a document that holds its respondents.
TEST_F(ResultsDownload, TheSurveyCreateScriptWritesRefusesAKeyThatCameWithTheDocument) {
    const QString planted = QStringLiteral("0123456789abcdef0123456789abcdef");
    const char* const respondents =
        "INSERT INTO ovusers (susid, ipaddress, surveyhash, cookie, answerdate) "
        "VALUES (77, '127.0.0.1', '', '', '2026-01-01 00:00:00')";
    const struct {
        const char* name;
        const char* rows;  // what the document brings beside the key
        CrearScript::Clave clave;
        bool kept;
    } cases[] = {
        {"new key", "", CrearScript::Clave::Nueva, false},
        {"keep asked, nothing collected", "", CrearScript::Clave::LaPublicada, false},
        {"new key beside the sender's respondents", respondents, CrearScript::Clave::Nueva, false},
        {"kept on the author's word", respondents, CrearScript::Clave::LaPublicada, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own: install.php takes only one survey's key.
        UseKind(8);
        Sql("DELETE FROM ovusers");
        SetKey(planted);
        if (*c.rows != '\0') {
            Sql(c.rows);
        }
        const QString survey = folder.file(QStringLiteral("planted%1").arg(&c - cases));
        const OutcomeWith<CrearScript::Escritura> written = CrearScript(&db).CrearScript_PHP(survey, c.clave);
        ASSERT_TRUE(written.Written()) << written.value.problemas.join('\n').toStdString();
        EXPECT_EQ(written.value.claveNueva, !c.kept);
        EXPECT_EQ(written.value.claveCambiada, !c.kept);
        const QString own = SurveyAccessKey::Stored(&db);
        EXPECT_EQ(own == planted, c.kept);
        const CommandResult install = Php({"install.php"}, survey);
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        Address(php.Url("/survey.php"));
        Sql("DELETE FROM ovusers");
        if (!c.kept) {
            SetKey(planted);
            const Outcome refused = Download();
            EXPECT_EQ(refused.code, -3) << refused.Text().toStdString();
            EXPECT_EQ(refused.Text(),
                      GetFileJob::kErrorDireccionDeOtraEncuesta().arg(php.Url("/survey.php")));
        }
        SetKey(own);
        const Outcome downloaded = Download();
        EXPECT_EQ(downloaded.code, GetFileJob::kNoHayData) << downloaded.Text().toStdString();
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
}

// A survey key that is not the script's, an address where no script is, and a script behind the
// web server's login end as the download says; then ovstool brings a respondent into the file.
TEST_F(ResultsDownload, EndsAsTheScriptAndTheWebServerSayAndOvstoolSaves) {
    UseKind(8);
    const QString survey = Publish();
    WriteLoginGuard(survey, "guarded.php", "ana", "s3cr3t pass");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString key = SurveyAccessKey::Stored(&db);
    ASSERT_FALSE(key.isEmpty()) << "the survey's first publication gives it its key";
    const struct {
        QString path;
        QString user;
        QString password;
        QString key;
        int status;
        QString message;
    } cases[] = {
        {"/survey.php", "", "", "0123456789abcdef0123456789abcdef", -3,
         GetFileJob::kErrorDireccionDeOtraEncuesta().arg(php.Url("/survey.php"))},
        {"/nothing.php", "", "", key, -5, "Error: Invalid URL or connection failed"},
        {"/guarded.php", "", "", key, GetFileJob::kSinAutorizacion,
         "Error: Authorization failed: This URL requires username and password"},
        {"/guarded.php", "ana", "wrong", key, GetFileJob::kSinAutorizacion,
         "Error: Authorization failed: wrong username and password"},
        {"/guarded.php", "ana", "s3cr3t pass", key, GetFileJob::kNoHayData,
         "The database has no results for this survey or it is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Address(php.Url(c.path), c.user, c.password);
        SetKey(c.key);
        const Outcome result = Download();
        EXPECT_EQ(result.code, c.status);
        EXPECT_EQ(result.Text(), c.message);
    }

    Query(survey,
          "INSERT INTO ovusers (ipaddress, surveyhash, cookie, answerdate) VALUES ('127.0.0.1', 'h', 'c', "
          "'2026-02-03 04:05:06')");
    Query(survey, "INSERT INTO ovanswers (susid, preid, resid) VALUES (1, " +
                      QString::number(questions.value("Colour")) + ", " + Id("Colour/Blue") + ")");
    Query(survey, "INSERT INTO ovextras (sreid, extraanswer) VALUES (1, 'Teal')");
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    // The test's own address, named to ovstool as the author names theirs.
    const ProgramRun run = RunProgram(OvstoolPath(), {"download", "--to", php.Url("/guarded.php"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(
        run.out,
        "Downloading data...\nDownloading data from Users...\nDownloading data from Invitations...\n"
        "Downloading data from Answers...\nDownloading data from Extra Data...\nSaving data from Users...\n"
        "Saving data from Invitations...\nSaving data from Answers...\nSaving data from Extra Data...\n"
        "Saving data...\nSaving data from Extra Data...\n"
        "summary: Updating process finished: 1 new respondents, 1 answers, 1 open answers; 0 invitations.\n");
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(All("SELECT susid, ipaddress, answerdate FROM ovusers"),
              QStringList{"1|127.0.0.1|2026-02-03 04:05:06"});
    EXPECT_EQ(All("SELECT extraanswer FROM ovextras"), QStringList{"Teal"});
    EXPECT_FALSE(
        One("SELECT valor FROM encdatributo WHERE descripcion = 'fechaultimaactualizacion'").isEmpty());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A web server that lies about the survey's last respondent or fails on every request is a
// failure of ovstool's download too, with the reason, never "no results"; nothing is saved.
TEST_F(ResultsDownload, OvstoolFailsOnADamagedStatusOrAFailingServer) {
    UseKind(8);
    const QString survey = Publish();
    const struct {
        const char* script;
        const char* body;  // PHP that answers every request
        QString message;
    } cases[] = {
        {"beyond.php", "echo \"OVA=002001000;S=0;L=1;R=0\\n99999999999\\n\";",
         GetFileJob::kErrorUltimoNoValido()},
        {"fraction.php", "echo \"OVA=002001000;S=0;L=1;R=0\\n8.9\\n\";", GetFileJob::kErrorUltimoNoValido()},
        {"failing.php", "http_response_code(500); echo \"OVA=002001000;S=0;L=1;R=0\\n5\\n\";",
         GetFileJob::kErrorFalloServidor().arg(500)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteWholeFile(QDir(survey).filePath(c.script), QByteArray("<?php\n") + c.body + "\n"), "");
    }
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        if (!document.IsOpen()) {
            ASSERT_TRUE(document.Open(path));
        }
        Address(php.Url(QStringLiteral("/") + c.script));
        ASSERT_NO_FATAL_FAILURE(Save());
        const QByteArray saved = FileBytes(path);
        document.Close();
        const ProgramRun run =
            RunProgram(OvstoolPath(), {"download", "--to", php.Url(QStringLiteral("/") + c.script), path});
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_EQ(run.err, "ovstool: download " + path + ": " + c.message + "\n");
        EXPECT_EQ(run.out, "Downloading data...\n");
        EXPECT_EQ(FileBytes(path), saved);
    }
}

TEST_F(ResultsDownload, ALockHeldOnSqliteIsToldAsADatabaseThatDidNotAnswer) {
    ADatabaseTroubleDuringTheDownload(8, false);
}
TEST_F(ResultsDownload, ALockHeldOnMariaDbIsToldAsADatabaseThatDidNotAnswer) {
    ADatabaseTroubleDuringTheDownload(2, false);
}
TEST_F(ResultsDownload, ALockHeldOnPostgreSqlIsToldAsADatabaseThatDidNotAnswer) {
    ADatabaseTroubleDuringTheDownload(3, false);
}
TEST_F(ResultsDownload, AConnectionDroppedByMariaDbIsToldAsADatabaseThatDidNotAnswer) {
    ADatabaseTroubleDuringTheDownload(2, true);
}
TEST_F(ResultsDownload, AConnectionDroppedByPostgreSqlIsToldAsADatabaseThatDidNotAnswer) {
    ADatabaseTroubleDuringTheDownload(3, true);
}

// The web server dies while the second slice's request waits on the survey's database: the user
// is told that it stopped answering and after how many respondents, and the first slice stays.
TEST_F(ResultsDownload, AWebServerThatDiesMidDownloadIsToldAndTheFirstSliceKept) {
    UseKind(8);
    const QString survey = Publish();
    ASSERT_NO_FATAL_FAILURE(Respondents(survey, 2));
    auto php = std::make_unique<PhpServer>(survey);
    ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
    Address(php->Url("/survey.php"));
    ChildProcess holder;
    const Outcome died = DownloadInSlicesOfOne([&] {
        HoldLock(holder, survey, Table("ovusers"));
        // By then the next request waits on the lock (the script waits half a minute).
        QTimer::singleShot(1000, [&php] { php.reset(); });
    });
    EXPECT_EQ(died.code, GetFileJob::kServidorDetenido) << died.Text().toStdString();
    EXPECT_EQ(
        died.Text(),
        "Error: The survey's web server stopped answering in the middle of the download, after 1 new "
        "respondents had come. Nothing more was imported. Try again later.\nThe respondents up to number 1 "
        "are in the document; the next download goes on from there.");
    EXPECT_EQ(All("SELECT susid FROM ovusers ORDER BY susid"), QStringList{"1"});
    EXPECT_EQ(All("SELECT susid FROM ovanswers ORDER BY susid"), QStringList{"1"});
}

// ovstool's download exits 1 for a download that fell short of what the server announced, keeping
// the whole slices that came; 3 for the server's passing trouble (a database held by another
// program), changing nothing; 0 once the server is well; its help says so.
TEST_F(ResultsDownload, OvstoolTellsAShortDownloadAndTheServersTroubleByItsExitCode) {
    UseKind(8);
    const QString survey = Publish();
    ASSERT_NO_FATAL_FAILURE(ShortLockWaits(survey));
    ASSERT_NO_FATAL_FAILURE(Respondents(survey, 2));
    ASSERT_EQ(WriteWholeFile(QDir(survey).filePath("announcing.php"), kAnnouncingScript), "");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    Address(php.Url("/announcing.php"));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const ProgramRun shortRun =
        RunProgram(OvstoolPath(), {"download", "--to", php.Url("/announcing.php"), path});
    EXPECT_EQ(shortRun.exitCode, 1) << shortRun.out.toStdString();
    EXPECT_EQ(
        shortRun.err,
        "ovstool: download " + path +
            ": Error: The download fell short of what the survey script announced: respondents up to number "
            "12005, but it sent none above number 2 (2 new respondents came in this download). Its reply is "
            "damaged; try again later, or check the survey's web server. The respondents up to number 2 are "
            "in the document; the next download goes on from there.\n");
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(All("SELECT susid FROM ovusers ORDER BY susid"), (QStringList{"1", "2"}));
    EXPECT_EQ(All("SELECT susid FROM ovanswers ORDER BY susid"), (QStringList{"1", "2"}));

    ASSERT_NO_FATAL_FAILURE(Respondents(survey, 1));
    Address(php.Url("/survey.php"));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const QByteArray saved = FileBytes(path);
    {
        ChildProcess holder;
        ASSERT_NO_FATAL_FAILURE(HoldLock(holder, survey, Table("ovusers")));
        const ProgramRun held = RunProgram(OvstoolPath(), {"download", "--to", php.Url("/survey.php"), path});
        EXPECT_EQ(held.exitCode, 3) << held.out.toStdString();
        EXPECT_EQ(held.err, "ovstool: download " + path + ": " + kNoAnswer +
                                " The document holds what it held before this download.\n");
        EXPECT_EQ(FileBytes(path), saved);
    }
    const ProgramRun well = RunProgram(OvstoolPath(), {"download", path});
    EXPECT_EQ(well.exitCode, 0) << well.err.toStdString();
    EXPECT_TRUE(well.out.endsWith(
        "summary: Updating process finished: 1 new respondents, 1 answers, 0 open answers; 0 invitations.\n"))
        << well.out.toStdString();

    const ProgramRun help = RunProgram(OvstoolPath(), {});
    EXPECT_EQ(help.exitCode, 2);
    EXPECT_TRUE(help.err.contains(
        "  download [--to URL] FILE\tdownload the new results from the survey's script into FILE and save "
        "it, "
        "also the whole slices of a download that stopped early; exit 0 only when FILE holds what the server "
        "holds, 3 when the server's passing trouble (a database or web server that did not answer or "
        "stopped) "
        "stopped it: try again later; 1 for any other failure; an address not confirmed for the survey's key "
        "is "
        "refused unless --to names it\n"))
        << help.err.toStdString();
}
