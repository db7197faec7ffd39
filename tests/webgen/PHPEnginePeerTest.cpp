// The generated PHP files on real PHP and real database servers: every file of every kind and
// setting passes php -l; install.php creates the tables on SQLite, MariaDB and PostgreSQL once,
// refuses a second run and connects with a password that holds a quote and a backslash; the
// insert methods bind their values; an SQLite file in the web server's folders is refused; a
// survey whose files are incomplete answers the desktop program with a status line it reads; and
// a respondent walks from the first page to a final one.
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "common/net/ScriptStatusLines.h"
#include "common/platform/SafeFileWriter.h"
#include "design/TemplatePackageServices.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/Encuestas.h"
#include "document/Reglas.h"
#include "document/SurveyAccessKey.h"
#include "support/peers/Peers.h"
#include "webgen/PhpFixture.h"
#include "webgen/cEncuesta.h"

namespace {

const QString kPassword = QStringLiteral("p'w\\x");

// The start of a PHP harness that runs the class file named first on its command line: the
// survey's object, connected to its database.
const char kOpenedSurvey[] = R"PHP(<?php
require $argv[1];
$survey = new ZuzidarIvedud();
if (!$survey->DatabaseConnection()) {
    echo 'no connection: ', $survey->LastError, "\n";
    exit(1);
}
)PHP";

class PhpEnginePeer : public PhpSurveyFixture {
  protected:
    void SetUp() override {
        PhpSurveyFixture::SetUp();
        SurveySetting("invitacion", "False");
    }

    // php on the command line, every problem shown in its output.
    static CommandResult Php(const QStringList& arguments, const QString& workingFolder = {}) {
        return Peers::RunCommand(
            "php", QStringList{"-d", "error_reporting=E_ALL", "-d", "display_errors=1"} + arguments,
            {.workingFolder = workingFolder}, 60000);
    }
    static QStringList Problems(const QString& output) {
        static const QRegularExpression problem("(Warning|Notice|Deprecated|Fatal error|Parse error):");
        QStringList lines;
        for (const QString& line : output.split('\n')) {
            if (problem.match(line).hasMatch()) {
                lines << line;
            }
        }
        return lines;
    }

    // The three files in a new folder of the test's folder; the folder.
    QString Generate(const QString& name) {
        const QString survey = folder.file(name);
        WritePhpFiles(survey);
        return survey;
    }
    CommandResult RunInstall(const QString& survey) {
        const CommandResult run = Php({"install.php"}, survey);
        EXPECT_TRUE(Problems(run.output).isEmpty()) << run.output.toStdString();
        return run;
    }

    // Installs twice: the first run makes the tables, the second finds them complete and changes
    // nothing. The survey's files with a new key over them say so; another survey's are refused,
    // whatever of the tables' key they carry that the files show; tables an earlier version made go
    // to a new key only once install.php of their own key has noted the check.
    void InstallOnceOnly(const QString& survey) {
        // Published with a key of its own, as Create Script gives one.
        SetKey("fedcba98765432100123456789abcdef");
        WritePhpFiles(survey);
        const CommandResult first = RunInstall(survey);
        EXPECT_EQ(first.exitCode, 0) << first.output.toStdString();
        EXPECT_TRUE(first.output.contains("Created the tables")) << first.output.toStdString();
        const auto nothingToDo = [](const CommandResult& run) {
            EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
            EXPECT_TRUE(
                QRegularExpression("\nThe tables of this survey exist already \\((t1_)?ovcontrol holds its "
                                   "key\\)\\.\nNothing needs doing\\. Remove install\\.php from the "
                                   "server\\.\n")
                    .match(run.output)
                    .hasMatch())
                << run.output.toStdString();
        };
        nothingToDo(RunInstall(survey));

        // The folder that New Key wrote, uploaded over the survey: its tables take the new key,
        // and nothing else changes. Another survey's files over them are still refused.
        const QString earlier = SurveyAccessKey::Stored(&db);
        const QString renewed = SurveyAccessKey::ForPublication(&db, false);
        ASSERT_NE(renewed, earlier);
        WritePhpFiles(survey);
        const CommandResult upload = RunInstall(survey);
        EXPECT_EQ(upload.exitCode, 0) << upload.output.toStdString();
        // What it did, and no more: the control table's key row changed, nothing else.
        EXPECT_TRUE(QRegularExpression("under the access key that New Key replaced\\. The control table "
                                       "(t1_)?ovcontrol took the new key; no table was created and no answer "
                                       "was touched\\.")
                        .match(upload.output)
                        .hasMatch())
            << upload.output.toStdString();
        EXPECT_FALSE(upload.output.contains("now hold")) << upload.output.toStdString();
        EXPECT_FALSE(upload.output.contains("changed")) << upload.output.toStdString();
        EXPECT_TRUE(upload.output.contains("Nothing else needs doing.")) << upload.output.toStdString();
        EXPECT_FALSE(upload.output.contains("Created the tables")) << upload.output.toStdString();
        SetKey("0123456789abcdef0123456789abcdef");
        WritePhpFiles(survey);
        const CommandResult stranger = RunInstall(survey);
        EXPECT_EQ(stranger.exitCode, 2) << stranger.output.toStdString();
        EXPECT_TRUE(stranger.output.contains("belongs to another survey")) << stranger.output.toStdString();

        // Nothing the survey's files or tables show proves the key they answer to: an install.php
        // of another key that carries, where the proof belongs, the digest (what an earlier version
        // carried there) or the handover check that the class file shows, takes nothing; nor does
        // the proof of a key the tables never answered to.
        Sql("DELETE FROM verdcontrol WHERE descripcion = 'accesskeyformer'");
        const QString never = "ffeeddccbbaa99887766554433221100";
        Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('accesskeyformer', '" + never + "')");
        WritePhpFiles(survey);
        const QString install = QDir(survey).filePath("install.php");
        const QByteArray carried = FileBytes(install);
        ASSERT_TRUE(carried.contains("'" + HandoverProofOf(never).toLatin1() + "'"));
        ASSERT_TRUE(FileBytes(QDir(survey).filePath("resources/ZuzidarIvedud.class.php"))
                        .contains("const SURVEY_KEY_HANDOVER = '" +
                                  HandoverCheckOf(SurveyAccessKey::Stored(&db)).toLatin1()));
        for (const QString& shown : {HandoverProofOf(never), KeyDigest(renewed), HandoverCheckOf(renewed)}) {
            SCOPED_TRACE(shown.toStdString());
            QByteArray forged = carried;
            forged.replace(HandoverProofOf(never).toLatin1(), shown.toLatin1());
            ASSERT_EQ(WriteWholeFile(install, forged), "");
            const CommandResult refused = RunInstall(survey);
            EXPECT_EQ(refused.exitCode, 2) << refused.output.toStdString();
            EXPECT_TRUE(refused.output.contains("belongs to another survey")) << refused.output.toStdString();
        }
        SetKey(renewed);
        WritePhpFiles(survey);
        nothingToDo(RunInstall(survey));

        // Tables made by an earlier version keep no check of the proof: a New Key upload over them
        // is refused, saying so, and changes nothing. install.php of the key they answer to notes
        // the check with the key (nothing else to do), and the next New Key upload is taken.
        const QString harness = folder.file("unchecked.php");
        ASSERT_EQ(WriteWholeFile(harness, QByteArray(kOpenedSurvey) +
                                              R"PHP(if ($argv[2] === 'drop') {
    $survey->db->exec('DELETE FROM ' . $survey->ControlTable . " WHERE attribute = 'keyhandover'");
}
echo $survey->ControlValue('keyhandover') === null ? 'none' : 'kept', "\n";
)PHP"),
                  "");
        const QString classFile = QDir(survey).filePath("resources/ZuzidarIvedud.class.php");
        ASSERT_EQ(Php({harness, classFile, "drop"}).output, "none\n");
        const QString newer = SurveyAccessKey::ForPublication(&db, false);
        WritePhpFiles(survey);
        const CommandResult unchecked = RunInstall(survey);
        EXPECT_EQ(unchecked.exitCode, 2) << unchecked.output.toStdString();
        EXPECT_TRUE(
            unchecked.output.contains(" answers to another access key, and an earlier version of the survey "
                                      "made it, keeping nothing by which install.php can tell whether this "
                                      "survey held that key. install.php changes nothing."))
            << unchecked.output.toStdString();
        SetKey(renewed);
        WritePhpFiles(survey);
        nothingToDo(RunInstall(survey));
        EXPECT_EQ(Php({harness, classFile, "look"}).output, "kept\n");
        SetKey(newer);
        WritePhpFiles(survey);
        const CommandResult taken = RunInstall(survey);
        EXPECT_EQ(taken.exitCode, 0) << taken.output.toStdString();
        EXPECT_TRUE(taken.output.contains("took the new key")) << taken.output.toStdString();
    }

    // Three respondents' rows through the class file's insert method of the kind, values bound; a
    // statement the database refuses, reported as false; and 250 answer rows whose ids nobody asks
    // for, with one row between them whose id is asked for: every row is stored, numbered in the
    // order asked for, however the method sends them (a server's held back and sent in statements
    // of many rows); one of them that the database refuses fails the sending with its reason.
    void InsertThroughTheClassFile(const QString& survey, const QString& method, const QString& users,
                                   const QString& now, const QString& sequence = {}) {
        const QString harness = folder.file("insert.php");
        ASSERT_EQ(
            WriteWholeFile(
                harness,
                QByteArray(kOpenedSurvey) +
                    R"PHP($sqlcmd = 'INSERT INTO ' . $argv[3] . ' (ipaddress, surveyhash, cookie, answerdate) VALUES (?, ?, ?, ' . $argv[4] . ')';
foreach (array("it's\\", '%%SURVEY_HASH%%', "x'); DROP TABLE " . $argv[3] . "; --") as $text) {
    $sqlparams = array($text, 'h', 'c');
    $id = $argv[2] === 'InsertIntoPostgreSQL' ? $survey->InsertIntoPostgreSQL($sqlcmd, $sqlparams, $argv[5], true)
        : $survey->{$argv[2]}($sqlcmd, $sqlparams, true);
    echo $id, "\n";
}
foreach ($survey->db->query('SELECT susid, ipaddress FROM ' . $argv[3] . ' ORDER BY susid') as $row) {
    echo $row['susid'], '|', $row['ipaddress'], "\n";
}
$refused = $argv[2] === 'InsertIntoPostgreSQL' ? $survey->InsertIntoPostgreSQL('INSERT INTO nosuchtable (a) VALUES (?)', array(1), $argv[5], true)
    : $survey->{$argv[2]}('INSERT INTO nosuchtable (a) VALUES (?)', array(1), true);
echo var_export($refused, true), ' ', $survey->LastError !== '' ? 'reason' : 'no reason', "\n";

$answers = str_replace('ovusers', 'ovanswers', $argv[3]);
$insert = function ($sqlcmd, $sqlparams, $returnId) use ($survey, $argv) {
    return $argv[2] === 'InsertIntoPostgreSQL'
        ? $survey->InsertIntoPostgreSQL($sqlcmd, $sqlparams, str_replace('ovusers_susid', 'ovanswers_sreid', $argv[5]), $returnId)
        : $survey->{$argv[2]}($sqlcmd, $sqlparams, $returnId);
};
$sqlcmd = 'INSERT INTO ' . $answers . ' (susid, preid, resid) VALUES (?, ?, ?)';
$survey->LastError = '';
$accepted = 0;
for ($preid = 1; $preid <= 250; $preid++) {
    $accepted += $insert($sqlcmd, array(7, $preid, $preid % 5), false) === true ? 1 : 0;
    if ($preid === 120) {
        // The id goes into a row of another table, as a typed text's does.
        $asked = $insert($sqlcmd, array(7, 0, 99), true);
        $extras = str_replace('ovusers', 'ovextras', $argv[3]);
        $insert('INSERT INTO ' . $extras . ' (sreid, extraanswer) VALUES (?, ?)', array($asked, 'typed'), false);
    }
}
echo $accepted, ' ', var_export($survey->SendPendingRows(), true), ' ', var_export($survey->LastError, true), "\n";
// The id asked for, however the method gave it: at once, or in a stand-in once the rows were sent.
$askedId = is_object($asked) ? $asked->id : $asked;
$order = array();
foreach ($survey->db->query('SELECT sreid, preid, resid FROM ' . $answers . ' WHERE susid = 7 ORDER BY sreid') as $row) {
    $order[] = (int) $row['preid'];
    if ((int) $row['sreid'] === $askedId && ((int) $row['preid'] !== 0 || (int) $row['resid'] !== 99)) {
        echo "the id asked for is another row's\n";
    }
}
echo $order === array_merge(range(1, 120), array(0), range(121, 250)) ? 'in order' : implode(',', $order), "\n";
$typed = $survey->db->query('SELECT a.preid, a.resid FROM ' . $extras . ' e JOIN ' . $answers
    . " a ON a.sreid = e.sreid WHERE e.extraanswer = 'typed'")->fetchAll(PDO::FETCH_NUM);
echo $typed == array(array(0, 99)) ? 'typed text on its row' : 'typed text on ' . json_encode($typed), "\n";
$survey->LastError = '';
$held = $insert('INSERT INTO nosuchtable (a, b) VALUES (?, ?)', array(1, 2), false);
$sent = $held === false ? false : $survey->SendPendingRows();
echo var_export($sent, true), ' ', $survey->LastError !== '' ? 'reason' : 'no reason', "\n";
)PHP"),
            "");
        const CommandResult run = Php({harness, QDir(survey).filePath("resources/ZuzidarIvedud.class.php"),
                                       method, users, now, sequence});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_EQ(run.output,
                  "1\n2\n3\n1|it's\\\n2|%%SURVEY_HASH%%\n3|x'); DROP TABLE " + users +
                      "; --\nfalse reason\n250 true ''\nin order\ntyped text on its row\nfalse reason\n");
    }

    void Servidor(int kind, const PeerDatabase& database) {
        const QString stem = kind == 1 ? "mysql323" : kind == 2 ? "mysql41x" : "postgre";
        Server(kind);
        ServerValue(stem + "host", database.host);
        ServerValue(stem + "port", QString::number(database.port));
        ServerValue(stem + "user", database.user);
        ServerValue(stem + "pass", kPassword);
        ServerValue(stem + "db", database.name);
    }

    ProgramPieces pieces;
};

// One test per kind of server database: MySQL 3.23 (1), MySQL 4.1 and later (2), PostgreSQL (3),
// SQLite (8).
class PhpEnginePeerOnEachServer : public PhpEnginePeer, public ::testing::WithParamInterface<int> {};

QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

}  // namespace

TEST_P(PhpEnginePeerOnEachServer, EveryFileOfEverySettingPassesTheLinter) {
    const int kind = GetParam();
    QSet<QByteArray> linted;  // a text that several settings share is linted once
    Server(kind);
    for (const int settings : {0, 1, 2, 3, 4, 5, 6, 7}) {
        SurveySetting("invitacion", settings & 1 ? "True" : "False");
        SurveySetting("progreso", settings & 2 ? "True" : "False");
        SurveySetting("cuestionario", settings & 4 ? "True" : "False");
        const QString survey = Generate(QStringLiteral("lint%1_%2").arg(kind).arg(settings));
        for (const QString file : {"survey.php", "install.php", "resources/ZuzidarIvedud.class.php"}) {
            const QString path = QDir(survey).filePath(file);
            const QByteArray bytes = FileBytes(path);
            if (!linted.contains(bytes)) {
                linted.insert(bytes);
                const CommandResult lint = Php({"-l", path});
                EXPECT_TRUE(lint.ok()) << kind << "/" << settings << " " << file.toStdString() << ":\n"
                                       << lint.output.toStdString();
            }
            const QString text = QString::fromUtf8(bytes);
            EXPECT_FALSE(text.contains("%%")) << kind << "/" << settings << " " << file.toStdString();
            // SQLite's tables have no prefix; the survey script names no table.
            EXPECT_EQ(text.contains("t1_"), kind != 8 && !file.startsWith("survey"))
                << kind << "/" << settings << " " << file.toStdString();
        }
    }
}

TEST_F(PhpEnginePeer, InstallMakesTheSqliteTablesOnceAndTheInsertsBindTheirValues) {
    for (const bool invitations : {false, true}) {
        const QString data = folder.file(invitations ? "data-invitations" : "data");
        ASSERT_TRUE(QDir().mkpath(data));
        ServerValue("sqlitedb", data + "/answers.sqlite");
        SurveySetting("invitacion", invitations ? "True" : "False");
        // Only a filter the survey has gets its index.
        SurveySetting("filtroip", invitations ? "True" : "False");
        SurveySetting("filtrocookie", invitations ? "True" : "False");
        const QString survey = Generate(invitations ? "sqlite-invitations" : "sqlite");
        InstallOnceOnly(survey);

        Database answers;
        ASSERT_TRUE(answers.Connect(data + "/answers.sqlite"));
        QStringList tables = {"ovanswers", "ovcontrol", "ovextras", "ovusers"};
        if (invitations) {
            tables += {"ovanswerstmp", "ovextrastmp", "ovinvitations"};
        }
        EXPECT_EQ(Rows(answers,
                       "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'ov%' "
                       "ORDER BY name"),
                  Sorted(tables));
        EXPECT_EQ(Scalar(answers, "SELECT value FROM ovcontrol WHERE attribute = 'surveyhash'"),
                  KeyDigest(cEncuesta(&db).SurveyKey()));
        // The filters' look-ups each find their respondent by an index.
        EXPECT_EQ(Rows(answers,
                       "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ovusers' "
                       "ORDER BY name"),
                  invitations
                      ? QStringList({"CREATE INDEX ovusers_cookie ON ovusers (cookie, surveyhash)",
                                     "CREATE INDEX ovusers_ipaddress ON ovusers (ipaddress, surveyhash)"})
                      : QStringList());
        answers.Close();
        InsertThroughTheClassFile(survey, "InsertIntoSQLite", "ovusers", "datetime('now')");
    }
}

// The storing transactions on SQLite keep the journal's file between commits: it is still the
// rollback journal. A storing process killed after SQLite has written part of its transaction into
// the database file (its page cache full) leaves the file as the last commit left it, once the
// next connection has read the journal back; and the next respondent's row is stored.
TEST_F(PhpEnginePeer, OnSqliteAStoringKilledHalfwayLeavesTheLastCommit) {
    const QString data = folder.file("data");
    ASSERT_TRUE(QDir().mkpath(data));
    const QString file = data + "/answers.sqlite";
    ServerValue("sqlitedb", file);
    const QString survey = Generate("sqlite");
    ASSERT_EQ(RunInstall(survey).exitCode, 0);
    const QString harness = folder.file("store.php");
    ASSERT_EQ(WriteWholeFile(harness, QByteArray(kOpenedSurvey) + R"PHP($survey->BeginStoring();
$rows = (int) $argv[2];
$survey->db->exec('PRAGMA cache_size = 2');
$insert = $survey->db->prepare('INSERT INTO ovextras (sreid, extraanswer) VALUES (?, ?)');
for ($row = 1; $row <= $rows; $row++) {
    $insert->execute(array($row, str_repeat('answer ', 100)));
}
if ($argv[3] === 'commit') {
    $survey->CommitStoring();
    echo "committed\n";
    exit(0);
}
echo "written\n";
sleep(120);
)PHP"),
              "");
    const QString classFile = QDir(survey).filePath("resources/ZuzidarIvedud.class.php");
    const CommandResult first = Php({harness, classFile, "3", "commit"});
    ASSERT_EQ(first.output, "committed\n");
    ASSERT_TRUE(QFileInfo::exists(file + "-journal")) << "the commit deleted the journal";
    const qint64 committedSize = QFileInfo(file).size();

    ChildProcess storing;
    QString failure;
    const QString log = folder.file("store.log");
    ASSERT_TRUE(storing.Start("php", {harness, classFile, "500", "kill"}, {.logFile = log}, &failure))
        << failure.toStdString();
    QElapsedTimer waited;
    waited.start();
    while (!FileBytes(log).contains("written") && storing.Running() && waited.elapsed() < 60000) {
        QThread::msleep(20);
    }
    ASSERT_TRUE(FileBytes(log).contains("written")) << FileBytes(log).toStdString();
    // Part of the transaction stands in the database file, and the journal holds what it replaced.
    EXPECT_GT(QFileInfo(file).size(), committedSize);
    storing.Stop(0);

    Database answers;
    ASSERT_TRUE(answers.Connect(file));
    EXPECT_EQ(Scalar(answers, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Scalar(answers, "SELECT COUNT(*) FROM ovextras"), "3");
    answers.Close();
    EXPECT_EQ(Php({harness, classFile, "1", "commit"}).output, "committed\n");
    ASSERT_TRUE(answers.Connect(file));
    EXPECT_EQ(Scalar(answers, "SELECT COUNT(*) FROM ovextras"), "4");
}

TEST_F(PhpEnginePeer, AnSqliteFileInTheWebServersFoldersIsRefused) {
    // In the survey's own folder (a relative name counts from it).
    ServerValue("sqlitedb", "answers.sqlite");
    const QString survey = Generate("web");
    const CommandResult run = RunInstall(survey);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains("lies inside the web server's folders")) << run.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(survey + "/answers.sqlite"));

    // Beside the survey's folder, but under the document root of the server that runs it.
    ASSERT_TRUE(QDir().mkpath(folder.file("data")));
    ServerValue("sqlitedb", folder.file("data/answers.sqlite"));
    Generate("web");
    PhpServer php(folder.path());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const HttpReply reply = php.Get("/web/install.php");
    EXPECT_EQ(reply.status, 500) << reply.error.toStdString();
    EXPECT_TRUE(reply.body.contains("lies inside the web server&#039;s folders")) << reply.body.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("data/answers.sqlite")));

    // A symbolic link outside, whose target does not exist yet: SQLite would make the file where
    // the link leads. Into the survey's folder, from the command line; under the document root,
    // through the web server; and a link that leads round in a circle, which leads nowhere.
    ASSERT_TRUE(QDir().mkpath(folder.file("outside")));
    const QString link = folder.file("outside/answers.sqlite");
    ServerValue("sqlitedb", link);
    const QString linked = Generate("linked");
    ASSERT_TRUE(QFile::link(linked + "/resources/served.sqlite", link));
    const CommandResult fromShell = RunInstall(linked);
    EXPECT_EQ(fromShell.exitCode, 1);
    EXPECT_TRUE(fromShell.output.contains("lies inside the web server's folders"))
        << fromShell.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(linked + "/resources/served.sqlite"));

    Generate("web");
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link("../data/served.sqlite", link));
    const HttpReply throughServer = php.Get("/web/install.php");
    EXPECT_EQ(throughServer.status, 500) << throughServer.error.toStdString();
    EXPECT_TRUE(throughServer.body.contains("lies inside the web server&#039;s folders"))
        << throughServer.body.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("data/served.sqlite")));

    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(link, link));
    const CommandResult circle = RunInstall(linked);
    EXPECT_EQ(circle.exitCode, 1);
    EXPECT_TRUE(circle.output.contains("does not exist or cannot be found")) << circle.output.toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

TEST_F(PhpEnginePeer, InstallMakesTheMariaDbTablesOnceForKindsOneAndTwo) {
    MariaDbServer& server = MariaDbServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    for (const int kind : {1, 2}) {
        const bool invitations = kind == 2;
        const PeerDatabase database = server.CreateDatabase("install");
        ASSERT_FALSE(database.name.isEmpty());
        const CommandResult password =
            server.Sql({}, QStringLiteral("ALTER USER '%1'@'127.0.0.1' IDENTIFIED BY 'p\\'w\\\\x';\n"
                                          "ALTER USER '%1'@'localhost' IDENTIFIED BY 'p\\'w\\\\x';\n")
                               .arg(database.name));
        ASSERT_TRUE(password.ok()) << password.output.toStdString();
        Servidor(kind, database);
        SurveySetting("invitacion", invitations ? "True" : "False");
        SurveySetting("filtrocookie", invitations ? "True" : "False");
        const QString survey = Generate(QStringLiteral("mariadb%1").arg(kind));
        InstallOnceOnly(survey);

        QStringList tables = {"t1_ovanswers", "t1_ovcontrol", "t1_ovextras", "t1_ovusers"};
        if (invitations) {
            tables += {"t1_ovanswerstmp", "t1_ovextrastmp", "t1_ovinvitations"};
        }
        const CommandResult made =
            server.Sql(database.name,
                       "SHOW TABLES;\nSELECT value FROM t1_ovcontrol WHERE attribute = 'surveyhash';\n"
                       "SELECT index_name, GROUP_CONCAT(column_name ORDER BY seq_in_index) FROM "
                       "information_schema.statistics "
                       "WHERE table_schema = DATABASE() AND table_name = 't1_ovusers' GROUP BY index_name "
                       "ORDER BY index_name;\n");
        ASSERT_TRUE(made.ok()) << made.output.toStdString();
        EXPECT_EQ(made.output, Sorted(tables).join('\n') + '\n' + KeyDigest(cEncuesta(&db).SurveyKey()) +
                                   '\n' + (invitations ? "cookie\tcookie\n" : "") + "PRIMARY\tsusid\n")
            << kind;
        InsertThroughTheClassFile(survey, "InsertIntoMySQL", "t1_ovusers", "NOW()");
    }
}

TEST_F(PhpEnginePeer, InstallMakesThePostgreSqlTablesAndTheirSequencesOnce) {
    PostgreSqlServer& server = PostgreSqlServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    for (const bool invitations : {false, true}) {
        const PeerDatabase database = server.CreateDatabase("install");
        ASSERT_FALSE(database.name.isEmpty());
        const CommandResult password =
            server.Sql({}, QStringLiteral("ALTER ROLE %1 PASSWORD 'p''w\\x';\n").arg(database.name));
        ASSERT_TRUE(password.ok()) << password.output.toStdString();
        Servidor(3, database);
        SurveySetting("invitacion", invitations ? "True" : "False");
        SurveySetting("filtroip", invitations ? "True" : "False");
        const QString survey = Generate(invitations ? "postgresql-invitations" : "postgresql");
        InstallOnceOnly(survey);

        QStringList tables = {"t1_ovanswers", "t1_ovcontrol", "t1_ovextras", "t1_ovusers"};
        QStringList sequences = {"t1_ovanswers_sreid_seq", "t1_ovextras_sraid_seq", "t1_ovusers_susid_seq"};
        if (invitations) {
            tables += {"t1_ovanswerstmp", "t1_ovextrastmp", "t1_ovinvitations"};
            sequences +=
                {"t1_ovanswerstmp_sreid_seq", "t1_ovextrastmp_sraid_seq", "t1_ovinvitations_sinid_seq"};
        }
        const CommandResult made = server.Sql(
            database.name,
            "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename;\n"
            "SELECT sequencename FROM pg_sequences ORDER BY sequencename;\n"
            "SELECT value FROM t1_ovcontrol WHERE attribute = 'surveyhash';\n"
            "SELECT indexdef FROM pg_indexes WHERE tablename = 't1_ovusers' ORDER BY indexname;\n");
        ASSERT_TRUE(made.ok()) << made.output.toStdString();
        EXPECT_EQ(made.output,
                  Sorted(tables).join('\n') + '\n' + Sorted(sequences).join('\n') + '\n' +
                      KeyDigest(cEncuesta(&db).SurveyKey()) + '\n' +
                      (invitations ? "CREATE INDEX t1_ovusers_ipaddress ON public.t1_ovusers USING btree "
                                     "(ipaddress, surveyhash)\n"
                                   : "") +
                      "CREATE UNIQUE INDEX t1_ovusers_pkey ON public.t1_ovusers USING btree (susid)\n");
        InsertThroughTheClassFile(survey, "InsertIntoPostgreSQL", "t1_ovusers", "NOW()",
                                  "t1_ovusers_susid_seq");
    }
}

// The desktop program reads the reply to a survey whose files did not all reach the server as
// a wrong address, with the script's version.
TEST_F(PhpEnginePeer, AnIncompleteSurveyAnswersTheDesktopProgramWithAStatusLine) {
    const QString survey = Generate("incomplete");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    ModFuncionesOV::SetVersionArchivoPHP({});
    const HttpReply results = php.Get("/survey.php?ova=1&ovacmd=ovusersmax&hash=x");
    EXPECT_EQ(results.status, 200) << results.error.toStdString();
    EXPECT_EQ(ModFuncionesOV::VerificarStatusArchivo(QString::fromUtf8(results.body).section('\n', 0, 0)), -3)
        << results.body.toStdString();
    EXPECT_EQ(ModFuncionesOV::VersionArchivoPHP(), Platform::Application().NineDigitVersion());

    ModFuncionesOV::SetVersionArchivoPHP({});
    const HttpReply invitations = php.Post("/survey.php", {{"ovi", "1"}, {"ovicmd", "start"}, {"hash", "x"}});
    EXPECT_EQ(ModFuncionesOV::VerificarStatusArchivoInvitation(QString::fromUtf8(invitations.body)), -3)
        << invitations.body.toStdString();
    EXPECT_EQ(ModFuncionesOV::VersionArchivoPHP(), Platform::Application().NineDigitVersion());

    const HttpReply respondent = php.Get("/survey.php");
    EXPECT_EQ(respondent.status, 500);
    EXPECT_TRUE(respondent.body.contains("resources/htmlforms.php is missing"))
        << respondent.body.toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

namespace {

// The forms of the fixture's five pages as the forms module holds them: a few of their answer
// fields.
QByteArray WalkForms() {
    return PhpSurveyFixture::FormsModule({
        R"(<input type="text" name="q1" value="#value:q1#"><input type="radio" name="q3" value="7"#checked:a7#>)"
        R"(<input type="text" name="q3_extra" value="#value:q3#">)",
        R"(<input type="checkbox" name="q6[]" value="11"><input type="checkbox" name="q6[]" value="12">)"
        R"(<input type="text" name="q12" value="#value:q12#">)",
        R"(<input type="text" name="q13" value="#value:q13#">)",
        "",
        "",
    });
}

}  // namespace

TEST_F(PhpEnginePeer, ARespondentWalksFromTheFirstPageToAFinalOne) {
    // The answer checks have tests of their own: this walk posts only a few of the fields.
    Sql("UPDATE preddatos SET obligatorio = 0");
    ASSERT_TRUE(QDir().mkpath(folder.file("data")));
    ServerValue("sqlitedb", folder.file("data/answers.sqlite"));
    const QString survey = Generate("walk");
    WriteResources(survey, WalkForms());
    ASSERT_EQ(RunInstall(survey).exitCode, 0);

    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto page = [](const HttpReply& reply) {
        static const QRegularExpression marker("<p>page-([0-9])</p>");
        return reply.status == 200 ? marker.match(QString::fromUtf8(reply.body)).captured(1).toInt()
                                   : -reply.status;
    };
    const QList<QPair<QString, QString>> first = {
        {"frompage", "1"}, {"avanzar", "Next"}, {"q1", "Ana"}, {"q3", "7"}, {"q3_extra", "<b>"}};
    EXPECT_EQ(page(php.Get("/survey.php")), 1);
    // A form of another page than the session's is not taken.
    EXPECT_EQ(page(php.Post("/survey.php", {{"frompage", "3"}, {"avanzar", "Next"}})), 1);
    EXPECT_EQ(page(php.Post("/survey.php", first)), 2);
    EXPECT_EQ(page(php.Post("/survey.php", {{"frompage", "2"}, {"volver", "Back"}, {"q6[]", "11"}})), 1);
    EXPECT_EQ(page(php.Post("/survey.php", first)), 2);
    EXPECT_EQ(page(php.Post("/survey.php", {{"frompage", "2"}, {"avanzar", "Next"}, {"q6[]", "12"}})), 3);
    for (int reload = 0; reload < 2; ++reload) {
        const HttpReply last = reload == 0 ? php.Post("/survey.php", {{"frompage", "3"}, {"avanzar", "Next"}})
                                           : php.Get("/survey.php");
        EXPECT_EQ(last.status, 302) << last.body.toStdString();
        for (const auto& header : last.headers) {
            if (header.first.compare("Location", Qt::CaseInsensitive) == 0) {
                EXPECT_EQ(header.second, "https://example.org/done");
            }
        }
    }

    // The finished survey was stored once.
    Database answers;
    ASSERT_TRUE(answers.Connect(folder.file("data/answers.sqlite")));
    EXPECT_EQ(Rows(answers, "SELECT susid, surveyhash, ipaddress FROM ovusers"),
              QStringList{"1|" + cEncuesta(&db).SurveyHash() + "|127.0.0.1"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// ovstool writes the same three files, only under a script name that is one file name, and gives
// a survey published for the first time its access key, saved in its file.
TEST_F(PhpEnginePeer, OvstoolWritesTheThreeFiles) {
    // ovstool writes only a survey that passes the survey check: a template it can find, and no
    // rule asking about a question that is not required.
    TemplatePackageServices::Install();
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    ASSERT_EQ(Reglas(&db).BorrarTodas(welcome), 1);
    SetKey("0123456789abcdef0123456789abcdef");
    const QString expected = Generate("expected");
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString written = folder.file("written");
    const ProgramRun run = RunProgram(OvstoolPath(), {"generate-php", path, written});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* file : {"survey.php", "install.php", "resources/ZuzidarIvedud.class.php"}) {
        EXPECT_EQ(FileBytes(QDir(written).filePath(file)), FileBytes(QDir(expected).filePath(file))) << file;
    }

    SetKey("");
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString first = folder.file("first");
    // ovstool saves the new key into the file: the survey is let go while it works on it.
    document.Close();
    ASSERT_EQ(RunProgram(OvstoolPath(), {"generate-php", path, first}).exitCode, 0);
    ASSERT_TRUE(document.Open(path));
    {
        Database saved;
        ASSERT_TRUE(saved.Connect(path, Database::OpenMode::ReadOnly));
        const QString key = Scalar(saved, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'");
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(key).hasMatch()) << key.toStdString();
        EXPECT_TRUE(QString::fromUtf8(FileBytes(first + "/install.php")).contains(KeyDigest(key)));
    }

    SurveySetting("nombrearchivo", "../survey.php");
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString refused = folder.file("refused");
    const ProgramRun unsafe = RunProgram(OvstoolPath(), {"generate-php", path, refused});
    EXPECT_EQ(unsafe.exitCode, 1);
    EXPECT_TRUE(unsafe.err.contains("not a file name ending in .php: ../survey.php"))
        << unsafe.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
}

INSTANTIATE_TEST_SUITE_P(Servers, PhpEnginePeerOnEachServer, ::testing::Values(1, 2, 3, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1   ? std::string("MySql323")
                                    : info.param == 2 ? std::string("MySql41")
                                    : info.param == 3 ? std::string("PostgreSQL")
                                                      : std::string("SQLite");
                         });
