#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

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

}  // namespace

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

TEST(PeerHelpers, PhpServerLogsWarningsAndCapturesMail) {
    TempFolder site;
    WriteFile(site.file("clean.php"), "<?php echo 'posted ', $_POST['name'] ?? 'nothing';\n");
    WriteFile(site.file("careless.php"), "<?php $list = []; echo $list['missing']; echo 'done';\n");
    WriteFile(site.file("mail.php"),
              "<?php var_export(mail('ana@example.org', 'Invitation', \"Hello Ana\\nbye\", "
              "'From: survey@example.org'));\n");
    PhpServer php(site.path());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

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

TEST(PeerHelpers, APeerThatCannotStartSaysWhyAtOnce) {
    TempFolder site;
    PhpServer php(site.file("no-such-folder"));
    EXPECT_FALSE(php.Started());
    EXPECT_TRUE(php.Failure().contains("no-such-folder")) << php.Failure().toStdString();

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
