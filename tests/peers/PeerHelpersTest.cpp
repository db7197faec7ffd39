#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <memory>

#include "support/TestSupport.h"
#include "support/peers/Peers.h"

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// A PHP page that connects with PDO, writes a row and reads it back: "ok <value>" or the error.
QByteArray PdoRoundTrip(const QString& dsn, const PeerDatabase& db) {
    return "<?php\n"
           "try {\n"
           "  $db = new PDO('" +
           dsn.toUtf8() + "', '" + db.user.toUtf8() + "', '" + db.password.toUtf8() +
           "', [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\n"
           "  $db->exec('CREATE TABLE probe (id INTEGER PRIMARY KEY, word VARCHAR(20))');\n"
           "  $insert = $db->prepare('INSERT INTO probe (id, word) VALUES (?, ?)');\n"
           "  $insert->execute([1, 'ñandú']);\n"
           "  echo 'ok ', $db->query('SELECT word FROM probe')->fetchColumn();\n"
           "} catch (PDOException $e) {\n"
           "  echo 'failed ', $e->getMessage();\n"
           "}\n";
}

void ExpectPdoRoundTrip(const QString& dsn, const PeerDatabase& db) {
    ASSERT_FALSE(db.name.isEmpty());
    TempFolder site;
    WriteFile(site.file("db.php"), PdoRoundTrip(dsn, db));
    PhpServer php(site.path());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const HttpReply reply = php.Get("/db.php");
    EXPECT_EQ(reply.status, 200) << reply.error.toStdString();
    EXPECT_EQ(QString::fromUtf8(reply.body), QString::fromUtf8("ok ñandú"));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A GET of the path over a connection from the local address `from` (Linux answers the whole
// 127.0.0.0/8 on the loopback); the reply's body.
QByteArray GetFrom(const QString& from, quint16 port, const QByteArray& path) {
    QTcpSocket socket;
    if (!socket.bind(QHostAddress(from))) {
        return "cannot bind " + from.toUtf8();
    }
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000)) {
        return "no connection";
    }
    socket.write("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    while (socket.waitForReadyRead(30000)) {
        reply += socket.readAll();
    }
    reply += socket.readAll();
    return reply.mid(reply.indexOf("\r\n\r\n") + 4);
}

// The processes of the machine that are not yet reaped zombies: id to process group, and to
// parent.
struct LiveProcess {
    int group = 0;
    int parent = 0;
};
QMap<int, LiveProcess> LiveProcesses() {
    QMap<int, LiveProcess> live;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile file("/proc/" + entry + "/stat");
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number || !file.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state parent group ...", where the name may hold anything.
        const QByteArray stat = file.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[0] != "Z") {
            live.insert(pid, {fields[2].toInt(), fields[1].toInt()});
        }
    }
    return live;
}

// The process groups of this process's children, other than its own.
QSet<int> ChildGroups() {
    QSet<int> groups;
    const QMap<int, LiveProcess> live = LiveProcesses();
    for (const LiveProcess& process : live) {
        if (process.parent == getpid() && process.group != getpgrp()) {
            groups.insert(process.group);
        }
    }
    return groups;
}

// How many processes still live in the groups.
int LiveIn(const QSet<int>& groups) {
    int count = 0;
    for (const LiveProcess& process : LiveProcesses()) {
        count += groups.contains(process.group) ? 1 : 0;
    }
    return count;
}

// Waits at most 10 s for the groups to empty; how many processes are left in them.
int LeftIn(const QSet<int>& groups) {
    for (int waited = 0; waited < 10000 && LiveIn(groups) > 0; waited += 50) {
        QThread::msleep(50);
    }
    return LiveIn(groups);
}

}  // namespace

class WebServers : public ::testing::TestWithParam<WebFrontEnd> {};

TEST(PeerHelpers, MariaDbAnswersPdoFromPhpWithItsOwnLogin) {
    MariaDbServer& server = MariaDbServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    const PeerDatabase db = server.CreateDatabase("helper");
    ExpectPdoRoundTrip(
        QStringLiteral("mysql:host=127.0.0.1;port=%1;dbname=%2;charset=utf8mb4").arg(db.port).arg(db.name),
        db);
    const CommandResult rows = server.Sql(db.name, "SELECT COUNT(*) FROM probe");
    EXPECT_TRUE(rows.ok()) << rows.output.toStdString();
    EXPECT_EQ(rows.output.trimmed(), "1");
    // The database's user reaches nothing else.
    PeerDatabase wrong = db;
    wrong.password = "not-the-password";
    TempFolder site;
    WriteFile(site.file("db.php"),
              PdoRoundTrip(QStringLiteral("mysql:host=127.0.0.1;port=%1").arg(db.port), wrong));
    PhpServer php(site.path());
    EXPECT_TRUE(php.Get("/db.php").body.startsWith("failed"));
}

TEST(PeerHelpers, PostgreSqlAnswersPdoFromPhpWithItsOwnLogin) {
    PostgreSqlServer& server = PostgreSqlServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    const PeerDatabase db = server.CreateDatabase("helper");
    ExpectPdoRoundTrip(QStringLiteral("pgsql:host=127.0.0.1;port=%1;dbname=%2").arg(db.port).arg(db.name),
                       db);
    const CommandResult rows = server.Sql(db.name, "SELECT word FROM probe");
    EXPECT_TRUE(rows.ok()) << rows.output.toStdString();
    EXPECT_EQ(rows.output.trimmed(), QString::fromUtf8("ñandú"));
    const CommandResult refused = server.Sql(db.name, "SELECT * FROM no_such_table");
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.output.contains("no_such_table")) << refused.output.toStdString();
}

// pgbouncer in front of the server lets a database's own login in by SCRAM over 127.0.0.1 and
// without a check over its socket, and pools in transactions: with one server connection, a
// setting one client makes for its session is what the next client's statements run under.
TEST(PeerHelpers, PgBouncerPassesEachLoginsTransactionsToTheServer) {
    PostgreSqlServer& server = PostgreSqlServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    PgBouncerServer pooler(server.Port(), 1);
    ASSERT_TRUE(pooler.Started()) << pooler.Failure().toStdString();
    for (const PgBouncerServer::Login login :
         {PgBouncerServer::Login::Scram, PgBouncerServer::Login::Socket}) {
        const PeerDatabase db = pooler.Admit(server.CreateDatabase("pooled"), login);
        ExpectPdoRoundTrip(
            QStringLiteral("pgsql:host=%1;port=%2;dbname=%3").arg(db.host).arg(db.port).arg(db.name), db);
        PeerDatabase wrong = db;
        wrong.password = "not-the-password";
        TempFolder site;
        WriteFile(
            site.file("db.php"),
            PdoRoundTrip(
                QStringLiteral("pgsql:host=%1;port=%2;dbname=%3").arg(db.host).arg(db.port).arg(db.name),
                wrong));
        PhpServer php(site.path());
        // Over the socket nothing is checked: the pooler's own login to the server is the database's.
        const QByteArray reply = php.Get("/db.php").body;
        EXPECT_EQ(reply.contains("authentication failed"), login == PgBouncerServer::Login::Scram)
            << reply.toStdString();
        if (login == PgBouncerServer::Login::Socket) {
            const QString connect = QStringLiteral("new PDO('pgsql:host=%1;port=%2;dbname=%3', '%4', '%5')")
                                        .arg(db.host)
                                        .arg(db.port)
                                        .arg(db.name, db.user, db.password);
            EXPECT_EQ(
                Peers::RunCommand("php", {"-r", "(" + connect + ")->exec(\"SET lock_timeout = '7s'\");"})
                    .exitCode,
                0);
            const CommandResult next = Peers::RunCommand(
                "php", {"-r", "echo (" + connect + ")->query('SHOW lock_timeout')->fetchColumn();"});
            EXPECT_EQ(next.output, "7s");
        }
    }
}

TEST_P(WebServers, LogWarningsAndCaptureMail) {
    TempFolder site;
    WriteFile(site.file("clean.php"), "<?php echo 'posted ', $_POST['name'] ?? 'nothing';\n");
    WriteFile(site.file("careless.php"), "<?php $list = []; echo $list['missing']; echo 'done';\n");
    WriteFile(site.file("mail.php"),
              "<?php var_export(mail('ana@example.org', 'Invitation', \"Hello Ana\\nbye\", "
              "'From: survey@example.org'));\n");
    const std::unique_ptr<WebServer> web = StartWebServer(GetParam(), site.path());
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
    WebServer& php = *web;

    const HttpReply posted = php.Post("/clean.php", {{"name", "Ana & Luis"}});
    EXPECT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body, "posted Ana & Luis");
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    const HttpReply careless = php.Get("/careless.php");
    EXPECT_EQ(careless.body, "done");  // the warning goes to the log, not into the page
    // Under heavy load the page was once seen to run twice for one request (a resent GET):
    // what counts is that every logged line is that one warning.
    ASSERT_FALSE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    for (const QString& problem : php.Problems()) {
        EXPECT_TRUE(problem.contains("PHP Warning:  Undefined array key \"missing\""))
            << problem.toStdString();
    }

    EXPECT_EQ(php.Get("/mail.php").body, "true");
    const QStringList mails = php.Mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].contains("To: ana@example.org")) << mails[0].toStdString();
    EXPECT_TRUE(mails[0].contains("Subject: Invitation"));
    EXPECT_TRUE(mails[0].contains("Hello Ana\nbye"));
}

// PHP behind either front end sees the connection's own address as REMOTE_ADDR, keeps its
// sessions in the server's folder, has the PDO drivers of the three kinds of server and gets
// request bodies as large as its own settings take.
TEST_P(WebServers, HandPhpTheConnectionsAddressAndItsWholeRequest) {
    TempFolder site;
    WriteFile(
        site.file("who.php"),
        "<?php session_start(); echo $_SERVER['REMOTE_ADDR'], '|', session_save_path(), '|', "
        "implode(',', array_intersect(array('mysql', 'pgsql', 'sqlite'), PDO::getAvailableDrivers()));\n");
    WriteFile(site.file("size.php"), "<?php echo strlen($_POST['text'] ?? '');\n");
    const std::unique_ptr<WebServer> web = StartWebServer(GetParam(), site.path());
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();

    for (const char* from : {"127.0.0.1", "127.3.0.7", "127.200.17.254"}) {
        EXPECT_EQ(GetFrom(from, web->Port(), "/who.php"),
                  QByteArray(from) + "|" + web->SessionsFolder().toUtf8() + "|mysql,pgsql,sqlite")
            << web->ServerLog().toStdString();
    }
    // Larger than nginx takes by default: PHP's post_max_size governs.
    EXPECT_EQ(web->Post("/size.php", {{"text", QString(3 << 20, QLatin1Char('x'))}}).body, "3145728");
    EXPECT_TRUE(web->Problems().isEmpty()) << web->ErrorLog().toStdString();
}

// php-fpm runs as many requests at the same time as it has workers, one each, and no more: the
// others wait in nginx.
TEST(PeerHelpers, PhpFpmRunsAsManyRequestsAtOnceAsItHasWorkers) {
    TempFolder site;
    // Each request notes its start and its end, one line each, under the log's lock.
    WriteFile(site.file("busy.php"),
              "<?php\nfunction note($sign) {\n    $log = fopen(__DIR__ . '/busy.log', 'a');\n"
              "    flock($log, LOCK_EX);\n    fwrite($log, $sign . \"\\n\");\n    fclose($log);\n}\n"
              "note('+');\nusleep(1000000);\nnote('-');\necho 'done';\n");
    constexpr int kWorkers = 3;
    NginxFpmServer web(site.path(), {}, kWorkers);
    ASSERT_TRUE(web.Started()) << web.Failure().toStdString();
    const CommandResult run = Peers::RunCommand(
        "node", {"-e",
                 "Promise.all(Array.from({length: 7}, () => fetch(process.argv[1]).then((r) => r.text())))"
                 ".then((texts) => console.log(texts.join(' ')));",
                 web.Url("/busy.php")});
    ASSERT_TRUE(run.ok()) << run.output.toStdString();
    EXPECT_EQ(run.output.trimmed(), "done done done done done done done");
    int running = 0;
    int most = 0;
    for (const QByteArray& line : FileBytes(site.file("busy.log")).split('\n')) {
        running += line == "+" ? 1 : line == "-" ? -1 : 0;
        most = std::max(most, running);
    }
    EXPECT_EQ(most, kWorkers);
    EXPECT_TRUE(web.Problems().isEmpty()) << web.ErrorLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, WebServers, ::testing::Values(WebFrontEnd::PhpS, WebFrontEnd::NginxFpm),
                         [](const ::testing::TestParamInfo<WebFrontEnd>& info) {
                             return std::string(WebFrontEndWord(info.param));
                         });

// Run by the next test in a test program of its own: nginx with php-fpm started, then the groups
// of this program's children written to the file that ORVENDA_SERVING_NOTE names, then a wait to
// be killed.
TEST(PeerHelpers, DISABLED_ServesUntilKilled) {
    const QString note = qEnvironmentVariable("ORVENDA_SERVING_NOTE");
    ASSERT_FALSE(note.isEmpty());
    TempFolder site;
    NginxFpmServer web(site.path(), {}, 3);
    ASSERT_TRUE(web.Started()) << web.Failure().toStdString();
    QStringList groups;
    for (const int group : ChildGroups()) {
        groups << QString::number(group);
    }
    WriteFile(note + ".part", groups.join(' ').toUtf8());
    ASSERT_TRUE(QFile::rename(note + ".part", note));
    QThread::sleep(120);
}

// nginx and php-fpm leave no process behind: not when the object goes, not when php-fpm is killed
// (nginx then answers 502), and not when the test program itself is killed, whose servers' masters
// leave workers behind of their own.
TEST(PeerHelpers, NginxAndPhpFpmLeaveNoProcessBehindHoweverTheyEnd) {
    TempFolder site;
    WriteFile(site.file("page.php"), "<?php echo 'served';\n");
    const QSet<int> before = ChildGroups();
    QSet<int> groups;
    {
        NginxFpmServer web(site.path(), {}, 3);
        ASSERT_TRUE(web.Started()) << web.Failure().toStdString();
        EXPECT_EQ(web.Get("/page.php").body, "served");
        groups = ChildGroups() - before;
        // nginx's master, its two workers and its guard; php-fpm's, its three and its guard.
        EXPECT_EQ(groups.size(), 2);
        EXPECT_EQ(LiveIn(groups), 9);
        web.Kill();
        EXPECT_EQ(web.Get("/page.php").status, 502);
    }
    EXPECT_EQ(LeftIn(groups), 0);

    ChildProcess program;
    QString failure;
    const QString note = site.file("serving");
    ASSERT_TRUE(program.Start(
        QFileInfo("/proc/self/exe").symLinkTarget(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=PeerHelpers.DISABLED_ServesUntilKilled"},
        {.logFile = site.file("program.log"), .environment = {"ORVENDA_SERVING_NOTE=" + note}}, &failure))
        << failure.toStdString();
    for (int waited = 0; waited < 60000 && !QFileInfo::exists(note) && program.Running(); waited += 50) {
        QThread::msleep(50);
    }
    ASSERT_TRUE(QFileInfo::exists(note)) << FileBytes(site.file("program.log")).toStdString();
    groups.clear();
    for (const QByteArray& group : FileBytes(note).split(' ')) {
        groups.insert(group.toInt());
    }
    EXPECT_EQ(groups.size(), 2);
    EXPECT_EQ(LiveIn(groups), 9);
    program.Stop(0);
    EXPECT_EQ(LeftIn(groups), 0);
}

TEST(PeerHelpers, APeerThatCannotStartSaysWhyAtOnce) {
    TempFolder site;
    for (const WebFrontEnd frontEnd : {WebFrontEnd::PhpS, WebFrontEnd::NginxFpm}) {
        const std::unique_ptr<WebServer> web = StartWebServer(frontEnd, site.file("no-such-folder"));
        EXPECT_FALSE(web->Started());
        EXPECT_TRUE(web->Failure().contains("no-such-folder")) << web->Failure().toStdString();
    }

    ChildProcess child;
    QString failure;
    EXPECT_FALSE(child.Start("no-such-program-here", {}, {}, &failure));
    EXPECT_TRUE(failure.contains("not found"));
    const CommandResult slow = Peers::RunCommand("sleep", {"30"}, {}, 200);
    EXPECT_FALSE(slow.ok());
    EXPECT_TRUE(slow.output.contains("timed out"));
}

TEST(PeerHelpers, ChromiumLoadsAServedPageAndReadsWhatItsScriptDid) {
    TempFolder site;
    WriteFile(
        site.file("page.html"),
        "<!DOCTYPE html><html><head><title>Loading</title></head><body><p id=\"n\">0</p>"
        "<script>document.title = 'Survey ' + (6 * 7); document.getElementById('n').textContent = "
        "navigator.userAgent.includes('HeadlessChrome') ? 'headless' : 'windowed';</script></body></html>");
    PhpServer php(site.path());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const BrowserRun run = ChromiumBrowser::Run("await page.goto('" + php.Url("/page.html") +
                                                "');\n"
                                                "return { title: await page.title(), "
                                                "mode: await page.textContent('#n') };");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    EXPECT_EQ(run.value["title"].toString(), "Survey 42");
    EXPECT_EQ(run.value["mode"].toString(), "headless");

    const BrowserRun broken = ChromiumBrowser::Run("throw new Error('script broke');");
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.log.contains("script broke")) << broken.log.toStdString();
}
