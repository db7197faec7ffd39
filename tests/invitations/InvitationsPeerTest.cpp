// Invitation and reminder runs against the generated survey on real PHP (php -S, mail captured)
// with SQLite, MariaDB and PostgreSQL: what the document stores, what the server stores, the mails
// and the summary; a script behind a web server's login; and ovstool's invite and remind.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "analysis/GetFileJob.h"
#include "common/platform/SafeFileWriter.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDocument.h"
#include "invitations/InvitacionJob.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/RecordatorioJob.h"
#include "webgen/InstalledSurveyFixture.h"
#include "webgen/PHPEngine.h"

namespace {

const QString kKey = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");
const QString kSubject = QStringLiteral("Invitation for <<username>>");
const QString kBody = QStringLiteral(
    "Dear <<username>>,\r\nyour code: <<ic>> at http://survey.example.org/\r\n<<email>> / <<extradata>>");

struct Reports final : InvitationRunListener {
    void InviteeReported(const InviteeReport& report) override { seen << report; }
    QList<InviteeReport> seen;
};

class InvitationsPeer : public InstalledSurveyFixture {
  protected:
    void SetUp() override {
        InstalledSurveyFixture::SetUp();
        SetKey(kKey);
        SurveySetting("invitacion", "True");
        ASSERT_EQ(
            InvitacionesParametros(&db).ActualizarParametrosCorreo(" survey@example.org ", kSubject, kBody),
            1);
    }

    void Address(const QString& url, const QString& user = {}, const QString& password = {}) {
        ASSERT_EQ(InvitacionesParametros(&db).ActualizarURLovinvitations(url, user, password), 1);
    }

    // The e-mail body with the survey's address `url` in it, as a run from ovstool needs it.
    void BodyNaming(const QString& url) {
        ASSERT_TRUE(db.Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'emailbody'",
                               {QString(kBody).replace("http://survey.example.org/", url)}));
    }

    // The document's invitees: name, address, extra data and code.
    QStringList Stored() {
        return Rows(db,
                    "SELECT username, email, extradata, invitationcode FROM ovinvitations ORDER BY sinid");
    }

    // The server's invitees as the results download reads them: name, address, extra data, code.
    QStringList OnServer(const PhpServer& php) {
        const HttpReply reply = php.Get("/survey.php?ova=1&ovacmd=getovinvitations&hash=" + kKey);
        QStringList rows;
        for (const QString& line :
             QString::fromUtf8(reply.body).section('\n', 1).split('\n', Qt::SkipEmptyParts)) {
            rows << line.split('|').mid(2, 4).join('|');
        }
        return rows;
    }

    // A script run before the survey script on each request (auto_prepend_file): for the command
    // to the address that starts with `who`, while the file `armed` exists, `action` runs before
    // the survey script (`after` false) or once it has done its work, just before its reply
    // leaves (`after` true). The file's path.
    QString Interceptor(const QString& name, const QString& command, const QString& who, bool after,
                        const QString& action, const QString& armed) {
        const QString file = folder.file(name);
        const QString condition = "($_POST['ovicmd'] ?? '') === '" + command + "' && file_exists('" + armed +
                                  "') && str_starts_with(rawurldecode((string) ($_POST['email'] ?? '')), '" +
                                  who + "')";
        const QString body = after ? "    ob_start(function ($reply) {\n        " + action +
                                         "\n        return $reply;\n    });\n"
                                   : "    " + action + "\n";
        EXPECT_EQ(WriteWholeFile(file, ("<?php\nif (" + condition + ") {\n" + body + "}\n").toUtf8()), "");
        return file;
    }
    // The PHP that holds the request until `release` exists, after it says so in `reached`.
    static QString Hold(const QString& reached, const QString& release) {
        return "touch('" + reached + "'); for ($i = 0; $i < 3000 && !file_exists('" + release +
               "'); $i++) { usleep(100000); }";
    }
    // The PHP that ends the web server at once, as a crash or a power cut does.
    static QString Die() { return QStringLiteral("posix_kill(getmypid(), 9);"); }

    // Points the document at the survey script `php` serves, saves and closes it for ovstool, and
    // writes the people (one "e-mail,name[,extra data]" line each) into the list file `list`.
    void ReadyForOvstool(const PhpServer& php, const QByteArray& people, QString* list) {
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        Address(php.Url("/survey.php"));
        ASSERT_NO_FATAL_FAILURE(BodyNaming(php.Url("/survey.php")));
        ASSERT_NO_FATAL_FAILURE(Save());
        document.Close();
        *list = folder.file("people.csv");
        ASSERT_EQ(WriteWholeFile(*list, people), "");
    }

    // Starts ovstool with the arguments and kills it once the file `reached` appears; false when
    // the file never appeared.
    bool KillOvstoolWhen(const QStringList& arguments, const QString& reached, QString* out) {
        QProcess tool;
        tool.start(OvstoolPath(), arguments);
        if (!tool.waitForStarted(30000)) {
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(reached) && tool.state() == QProcess::Running &&
               waited.elapsed() < 120000) {
            QThread::msleep(20);
        }
        const bool hit = QFileInfo::exists(reached);
        tool.kill();
        tool.waitForFinished(30000);
        *out = QString::fromUtf8(tool.readAllStandardOutput());
        return hit;
    }

    // The document's invitees as the server lists them (name, address, extra data, code), read
    // from the file with sqlite3.
    QStringList StoredOnDisk() {
        return Sqlite3Lines(path,
                            "SELECT username || '|' || email || '|' || extradata || '|' || invitationcode "
                            "FROM ovinvitations ORDER BY sinid;");
    }

    // The addresses the captured mails went to, in order.
    static QStringList Recipients(const QStringList& mails) {
        QStringList to;
        for (const QString& mail : mails) {
            to << PhpServer::MailHeader(mail, "To");
        }
        return to;
    }

    // Three people, one of them with an address that is none: two invitations stored with their
    // codes in the document and on the server, two mails with their markers filled, an honest
    // summary; then a reminder that reaches only the one who has not answered.
    void InviteAndRemind(int kind) {
        const QString survey = Installed(kind, QStringLiteral("invite%1").arg(kind));
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        Address(php.Url("/survey.php"));

        const QList<Invitee> people = {{"O'Brien, Ana", "ana@example.org", "room 4"},
                                       {"Nobody", "nobody at example.org", ""},
                                       {"Zoë", "zoe@example.org", "x\"y"}};
        InvitacionJob run(&db, InvitationSettings::FromDocument(&db), people);
        Reports reports;
        run.SetListener(&reports);
        const Outcome result = Job::RunToEnd(run);
        EXPECT_EQ(result.code, InvitationRun::kCompletado);
        EXPECT_EQ(result.Text(), "Invitees: 3. Invited: 2. Invalid e-mail address: 1.");
        ASSERT_EQ(reports.seen.size(), 3);
        EXPECT_EQ(reports.seen[1].kind, InviteeReport::Kind::InvalidAddress);

        const QStringList stored = Stored();
        ASSERT_EQ(stored.size(), 2) << stored.join('\n').toStdString();
        const QString anaCode = stored[0].section('|', 3);
        const QString zoeCode = stored[1].section('|', 3);
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(anaCode).hasMatch()) << anaCode.toStdString();
        EXPECT_NE(anaCode, zoeCode);
        EXPECT_EQ(stored, (QStringList{"O'Brien, Ana|ana@example.org|room 4|" + anaCode,
                                       "Zoë|zoe@example.org|x\"y|" + zoeCode}));
        EXPECT_EQ(reports.seen[0].code, anaCode);
        EXPECT_EQ(OnServer(php), stored);

        const QStringList mails = php.Mails();
        ASSERT_EQ(mails.size(), 2);
        EXPECT_EQ(PhpServer::MailHeader(mails[0], "To"), "ana@example.org");
        EXPECT_EQ(PhpServer::MailHeader(mails[0], "From"), "survey@example.org");
        EXPECT_EQ(PhpServer::MailHeader(mails[0], "Subject"), "Invitation for O'Brien, Ana");
        EXPECT_EQ(PhpServer::MailBody(mails[0]),
                  "Dear O'Brien, Ana,\n\nyour code: " + anaCode +
                      " at http://survey.example.org/\n\nana@example.org / room 4\n");
        EXPECT_EQ(PhpServer::MailHeader(mails[1], "To"), "zoe@example.org");
        EXPECT_TRUE(PhpServer::MailBody(mails[1]).contains("your code: " + zoeCode))
            << PhpServer::MailBody(mails[1]).toStdString();

        // Ana has answered meanwhile: only Zoë is reminded.
        ASSERT_TRUE(db.Execute("UPDATE ovinvitations SET susid = 1 WHERE email = 'ana@example.org'"));
        QString message;
        const QList<Invitee> unanswered = ModuloFuncionesInvitacion::InvitadosParaRecordar(&db, &message);
        RecordatorioJob reminder(&db, InvitationSettings::FromDocument(&db), unanswered);
        const Outcome reminded = Job::RunToEnd(reminder);
        EXPECT_EQ(reminded.Text(), "Process completed successfully");
        const QStringList after = php.Mails();
        ASSERT_EQ(after.size(), 3);
        EXPECT_EQ(PhpServer::MailHeader(after[2], "To"), "zoe@example.org");
        EXPECT_TRUE(PhpServer::MailBody(after[2]).startsWith("Dear Zoë,\n\nyour code: " + zoeCode))
            << PhpServer::MailBody(after[2]).toStdString();
        EXPECT_EQ(Stored(), stored);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
};

}  // namespace

TEST_F(InvitationsPeer, InvitationsAndRemindersOnSqlite) {
    InviteAndRemind(8);
}
TEST_F(InvitationsPeer, InvitationsAndRemindersOnMariaDb) {
    InviteAndRemind(2);
}
TEST_F(InvitationsPeer, InvitationsAndRemindersOnPostgreSql) {
    InviteAndRemind(3);
}

// The survey script in a folder that the web server protects with a login: the right login
// opens every command, a wrong one or none ends the run with its own message.
TEST_F(InvitationsPeer, AScriptBehindTheWebServersLogin) {
    const QString survey = Installed(8, "guarded");
    WriteLoginGuard(survey, "guarded.php", "ana", "s3cr3t pass");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const struct {
        QString user;
        QString password;
        int status;
        QString message;
    } cases[] = {
        {"ana", "wrong", MetodosGlobalesInvitacion::kLoginFallido,
         "Error: Authorization failed: wrong username and password"},
        {"", "", MetodosGlobalesInvitacion::kLoginFallido,
         "Error: Authorization failed: This URL requires username and password"},
        {"ana", "s3cr3t pass", InvitationRun::kCompletado, "Process completed successfully"},
    };
    for (const auto& c : cases) {
        Address(php.Url("/guarded.php"), c.user, c.password);
        InvitacionJob run(&db, InvitationSettings::FromDocument(&db), {{"Ana", "ana@example.org", ""}});
        const Outcome result = Job::RunToEnd(run);
        EXPECT_EQ(result.code, c.status) << c.password.toStdString();
        EXPECT_EQ(result.Text(), c.message) << c.password.toStdString();
    }
    EXPECT_EQ(Stored().size(), 1);
    EXPECT_EQ(php.Mails().size(), 1);
    RecordatorioJob reminder(&db, InvitationSettings::FromDocument(&db), {{"Ana", "ana@example.org", ""}});
    EXPECT_EQ(Job::RunToEnd(reminder).Text(), "Process completed successfully");
    EXPECT_EQ(php.Mails().size(), 2);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// ovstool runs a round against the survey's stored address from a list file, prints each person
// and the summary, and keeps what the run stored.
TEST_F(InvitationsPeer, OvstoolInvitesFromAListAndReminds) {
    const QString survey = Installed(8, "ovstool");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    Address(php.Url("/survey.php"));
    ASSERT_NO_FATAL_FAILURE(BodyNaming(php.Url("/survey.php")));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();

    const QString list = folder.file("people.csv");
    ASSERT_EQ(WriteWholeFile(list,
                             "E-mail,Name,Extra data\r\nana@example.org,\"Ruiz, Ana\",room 4\r\n"
                             "not an address,X,\r\nbo@example.org,Bo\r\n"),
              "");
    const ProgramRun invited = RunProgram(OvstoolPath(), {"invite", path, list});
    EXPECT_EQ(invited.exitCode, 1) << invited.err.toStdString();
    QStringList lines = invited.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << invited.out.toStdString();
    // The heading line is said, not taken for a person.
    EXPECT_EQ(lines.takeFirst(), "heading left out: E-mail,Name,Extra data");
    EXPECT_TRUE(QRegularExpression("^invited: ana@example.org [0-9a-f]{32}$").match(lines[0]).hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "invalid address: not an address: Error: The e-mail address is not valid.");
    EXPECT_TRUE(lines[2].startsWith("invited: bo@example.org ")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "summary: Invitees: 3. Invited: 2. Invalid e-mail address: 1.");
    EXPECT_TRUE(invited.err.isEmpty()) << invited.err.toStdString();

    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(Rows(db, "SELECT username, email, extradata FROM ovinvitations ORDER BY sinid"),
              (QStringList{"Ruiz, Ana|ana@example.org|room 4", "Bo|bo@example.org|"}));
    ASSERT_TRUE(db.Execute("UPDATE ovinvitations SET susid = 2 WHERE email = 'bo@example.org'"));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();

    const ProgramRun reminded = RunProgram(OvstoolPath(), {"remind", path});
    EXPECT_EQ(reminded.exitCode, 0) << reminded.err.toStdString();
    EXPECT_EQ(reminded.out, "reminded: ana@example.org\nsummary: Invitees: 1. Reminded: 1.\n");
    EXPECT_EQ(php.Mails().size(), 3);

    // A body that still holds the placeholder of a new survey's body sends nothing unless the
    // command line says to send it as it is.
    ASSERT_TRUE(document.Open(path));
    ASSERT_TRUE(db.Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'emailbody'",
                           {"Take this survey \"Your URL HERE\". Your code: <<ic>>"}));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const ProgramRun unaddressed = RunProgram(OvstoolPath(), {"remind", path});
    EXPECT_EQ(unaddressed.exitCode, 1);
    EXPECT_EQ(unaddressed.err, "ovstool: remind " + path +
                                   ": The e-mail body still says \"Your URL HERE\" where the address of your "
                                   "survey belongs: every invitation and reminder would carry an invitation "
                                   "code and no address to answer at. Replace it with your survey's address "
                                   "in Invitations > E-mail Set Up. --without-address sends the e-mails as "
                                   "they are.\n");
    EXPECT_EQ(php.Mails().size(), 3);
    const ProgramRun anyway = RunProgram(OvstoolPath(), {"remind", "--without-address", path});
    EXPECT_EQ(anyway.exitCode, 0) << anyway.err.toStdString();
    EXPECT_EQ(php.Mails().size(), 4);
    // A run refused for its body agrees to no address it was given.
    ASSERT_TRUE(document.Open(path));
    ASSERT_TRUE(db.Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'",
                           {php.Url("/nothing.php")}));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    EXPECT_EQ(RunProgram(OvstoolPath(), {"remind", "--to", php.Url("/nothing.php"), path}).exitCode, 1);
    const ProgramRun unagreed = RunProgram(OvstoolPath(), {"remind", "--without-address", path});
    EXPECT_EQ(unagreed.exitCode, 1);
    EXPECT_TRUE(unagreed.err.contains("has not been confirmed")) << unagreed.err.toStdString();

    // A run that cannot start says why, and stores nothing.
    ASSERT_TRUE(document.Open(path));
    ASSERT_NO_FATAL_FAILURE(BodyNaming(php.Url("/nothing.php")));
    ASSERT_TRUE(db.Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'",
                           {php.Url("/nothing.php")}));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const ProgramRun refused =
        RunProgram(OvstoolPath(), {"invite", "--to", php.Url("/nothing.php"), path, list});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "ovstool: invite " + path + ": Error: Invalid URL or connection failed.\n");
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A copy of a survey published anew still mails the first survey's address, where the copy's codes
// are not known: ovstool's invite and remind refuse such a body, naming both addresses, and send
// nothing, unless --other-address says to send it as it is.
TEST_F(InvitationsPeer, OvstoolRefusesABodyNamingOnlyAnotherSurveysAddress) {
    const QString survey = Installed(8, "copy");
    PhpServer php(survey);
    const QString first = QStringLiteral("https://surveys.example.org/first/survey.php");
    QString list;
    ASSERT_NO_FATAL_FAILURE(ReadyForOvstool(php, "ana@example.org,Ana\nbo@example.org,Bo\n", &list));
    ASSERT_TRUE(document.Open(path));
    ASSERT_NO_FATAL_FAILURE(BodyNaming(first));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const QString told =
        "The e-mail body names the address " + first + ", not this survey's address " +
        php.Url("/survey.php") +
        " (Invitations > Connection Setting): every invitation and reminder would send the "
        "invitee to another address, where the invitation code may not be known. Write this "
        "survey's address into the body in Invitations > E-mail Set Up. --other-address sends "
        "the e-mails as they are.\n";

    const ProgramRun refused = RunProgram(OvstoolPath(), {"invite", path, list});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "ovstool: invite " + path + ": " + told);
    EXPECT_TRUE(php.Mails().isEmpty());
    EXPECT_TRUE(StoredOnDisk().isEmpty());
    // The other word does not cover it.
    EXPECT_EQ(RunProgram(OvstoolPath(), {"invite", "--without-address", path, list}).exitCode, 1);
    EXPECT_TRUE(php.Mails().isEmpty());

    const ProgramRun sent = RunProgram(OvstoolPath(), {"invite", "--other-address", path, list});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    const QStringList mails = php.Mails();
    ASSERT_EQ(Recipients(mails), (QStringList{"ana@example.org", "bo@example.org"}));
    EXPECT_TRUE(PhpServer::MailBody(mails[0]).contains(" at " + first))
        << PhpServer::MailBody(mails[0]).toStdString();
    EXPECT_EQ(StoredOnDisk().size(), 2);

    const ProgramRun unreminded = RunProgram(OvstoolPath(), {"remind", path});
    EXPECT_EQ(unreminded.exitCode, 1);
    EXPECT_EQ(unreminded.err, "ovstool: remind " + path + ": " + told);
    EXPECT_EQ(php.Mails().size(), 2);
    const ProgramRun reminded = RunProgram(OvstoolPath(), {"remind", path, "--other-address"});
    EXPECT_EQ(reminded.exitCode, 0) << reminded.err.toStdString();
    EXPECT_EQ(php.Mails().size(), 4);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A copy of a survey that kept its key (it held results) and got a new one from Create Script,
// published at its own address, still holds the first survey's address for its invitations.
// ovstool's invite says so before it sends anything, naming the copy's own address; told to go
// there, the invitations and the reminders end on the first survey's refusal told as what it is,
// and the download from the first survey's address is never told to upload the copy over that
// survey's files. The list stays as it was, and nobody is stored or mailed.
TEST_F(InvitationsPeer, OvstoolTellsTheFirstSurveysAddressThatACopyKept) {
    const QString firstFolder = Installed(8, "first");
    PhpServer first(firstFolder);
    ASSERT_TRUE(first.Started()) << first.Failure().toStdString();
    SurveyAccessKey::ForPublication(&db, false);
    const QString copyFolder = Installed(8, "copy");
    PhpServer copy(copyFolder);
    ASSERT_TRUE(copy.Started()) << copy.Failure().toStdString();
    const QString firstUrl = first.Url("/survey.php");
    const QString copyUrl = copy.Url("/survey.php");
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionHTTP(copyUrl, "", "", 1), 1);
    ASSERT_TRUE(db.Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'", {firstUrl}));
    ASSERT_NO_FATAL_FAILURE(BodyNaming(copyUrl));
    ASSERT_TRUE(
        db.Execute("INSERT INTO ovinvitations (username, email, extradata, invitationcode, invitationdate, "
                   "susid) VALUES ('Cy', 'cy@example.org', '', 'c0de', '2026-03-01 09:00:00', 0)"));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const QString list = folder.file("people.csv");
    ASSERT_EQ(WriteWholeFile(list, "ana@example.org,Ana\n"), "");
    // The copy's own address takes its key.
    const ProgramRun downloaded = RunProgram(OvstoolPath(), {"download", "--to", copyUrl, path});
    ASSERT_EQ(downloaded.exitCode, 0) << downloaded.err.toStdString();

    // (The body names the copy's own address, which is not the invitations': the author's word.)
    const ProgramRun unconfirmed = RunProgram(OvstoolPath(), {"invite", "--other-address", path, list});
    EXPECT_EQ(unconfirmed.exitCode, 1);
    EXPECT_EQ(unconfirmed.err,
              "ovstool: invite " + path + ": the invitation address " + firstUrl +
                  " has not been confirmed for the survey's access key, which the run sends there with every "
                  "person's name, e-mail address and extra data; it came with the file from the survey this "
                  "one was copied from, and this survey's own address is " +
                  copyUrl + "; if it is your own, name it with --to " + firstUrl + "\n");
    const QString refused = "Error: Nobody was invited or reminded. The address " + firstUrl +
                            " belongs to another survey: the survey script there answers to another survey's "
                            "access key. This survey's own address is " +
                            copyUrl + ": enter it in Invitations > Connection Setting.";
    const struct {
        const char* command;
        QStringList arguments;
    } runs[] = {{"invite", {"invite", "--other-address", "--to", firstUrl, path, list}},
                {"remind", {"remind", "--other-address", "--to", firstUrl, path}}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.command);
        const ProgramRun told = RunProgram(OvstoolPath(), run.arguments);
        EXPECT_EQ(told.exitCode, 1);
        EXPECT_EQ(told.err, "ovstool: " + QString(run.command) + " " + path + ": " + refused + "\n");
    }
    EXPECT_EQ(StoredOnDisk(), QStringList{"Cy|cy@example.org||c0de"});
    EXPECT_TRUE(first.Mails().isEmpty());
    EXPECT_TRUE(copy.Mails().isEmpty());
    QFile kept(list);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "ana@example.org,Ana\n");

    // The first survey's address for the download, the copy's own for the invitations: another
    // survey's address, whose files stay as they are.
    ASSERT_TRUE(document.Open(path));
    ASSERT_TRUE(db.Execute("UPDATE bdddhttp SET url = ?", {firstUrl}));
    ASSERT_TRUE(db.Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'", {copyUrl}));
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const ProgramRun other = RunProgram(OvstoolPath(), {"download", "--to", firstUrl, path});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(
        other.err.contains(GetFileJob::kErrorDireccionDeOtraEncuestaInvitaciones().arg(firstUrl, copyUrl)))
        << other.err.toStdString();
    EXPECT_TRUE(first.Problems().isEmpty()) << first.ErrorLog().toStdString();
    EXPECT_TRUE(copy.Problems().isEmpty()) << copy.ErrorLog().toStdString();
}

// An ovstool run killed part-way keeps everyone the script accepted: the script holds on to the
// second person's invite (it never answers), ovstool is killed while it waits, and the file, read
// with sqlite3, holds the first person, whom the script stored and mailed.
TEST_F(InvitationsPeer, AnInviteRunKilledPartWayKeepsWhomTheScriptAccepted) {
    const QString survey = Installed(8, "killed");
    const QString reached = folder.file("second-invite-reached");
    const QString hold = folder.file("hold-second-invite.php");
    ASSERT_EQ(
        WriteWholeFile(hold, ("<?php\nif (($_POST['ovicmd'] ?? '') === 'invite' && "
                              "str_starts_with(rawurldecode((string) ($_POST['email'] ?? '')), 'bo@')) {\n"
                              "    touch('" +
                              reached + "');\n    sleep(300);\n}\n")
                                 .toUtf8()),
        "");
    PhpServer php(survey, {"auto_prepend_file=" + hold});
    QString list;
    ASSERT_NO_FATAL_FAILURE(
        ReadyForOvstool(php, "ana@example.org,Ana\nbo@example.org,Bo\ncy@example.org,Cy\n", &list));

    QString printed;
    ASSERT_TRUE(KillOvstoolWhen({"invite", path, list}, reached, &printed)) << printed.toStdString();
    EXPECT_TRUE(printed.startsWith("invited: ana@example.org ")) << printed.toStdString();

    EXPECT_EQ(Sqlite3Lines(path, "SELECT username || '|' || email FROM ovinvitations ORDER BY sinid;"),
              QStringList{"Ana|ana@example.org"});
    const QStringList mails = php.Mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(PhpServer::MailHeader(mails[0], "To"), "ana@example.org");
}

// Killed while the script has stored and mailed the second person but before its answer left: the
// file keeps the first; run again over the same list, nobody is mailed twice, the second person is
// kept with the code the script gave them, and the third is invited.
TEST_F(InvitationsPeer, AnInviteRunKilledAfterTheScriptStoredSomeoneLosesNobody) {
    const QString survey = Installed(8, "killedafter");
    const QString reached = folder.file("stored-and-mailed");
    const QString release = folder.file("release");
    const QString armed = folder.file("armed");
    ASSERT_EQ(WriteWholeFile(armed, ""), "");
    PhpServer php(survey, {"auto_prepend_file=" +
                           Interceptor("hold.php", "invite", "bo@", true, Hold(reached, release), armed)});
    QString list;
    ASSERT_NO_FATAL_FAILURE(
        ReadyForOvstool(php, "ana@example.org,Ana\nbo@example.org,Bo,desk 2\ncy@example.org,Cy\n", &list));

    QString printed;
    ASSERT_TRUE(KillOvstoolWhen({"invite", path, list}, reached, &printed)) << printed.toStdString();
    ASSERT_TRUE(QFile::remove(armed));
    ASSERT_EQ(WriteWholeFile(release, ""), "");
    EXPECT_TRUE(printed.startsWith("invited: ana@example.org ")) << printed.toStdString();
    EXPECT_EQ(StoredOnDisk().size(), 1);
    // The script holds both and has mailed both.
    QElapsedTimer waited;
    waited.start();
    while (OnServer(php).size() < 2 && waited.elapsed() < 60000) {
        QThread::msleep(20);
    }
    EXPECT_EQ(Recipients(php.Mails()), (QStringList{"ana@example.org", "bo@example.org"}));

    const ProgramRun again = RunProgram(OvstoolPath(), {"invite", path, list});
    const QStringList lines = again.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << again.out.toStdString() << again.err.toStdString();
    EXPECT_EQ(lines[0], "already invited: ana@example.org: Error: The person has been already invited.");
    // The script answered nothing that a program killed could have missed but its own answer:
    // it went on and mailed Bo.
    EXPECT_TRUE(QRegularExpression("^kept again: bo@example.org [0-9a-f]{32}$").match(lines[1]).hasMatch())
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("invited: cy@example.org ")) << lines[2].toStdString();
    EXPECT_EQ(lines[3],
              "summary: Invitees: 3. Invited: 1. Already invited on the server, now kept in the document"
              ": 1. Already invited, not answered yet: 1.");
    // The file now holds everyone as the server does.
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    const QStringList stored = StoredOnDisk();
    EXPECT_EQ(stored, OnServer(php));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_TRUE(stored[1].startsWith("Bo|bo@example.org|desk 2|")) << stored[1].toStdString();
    EXPECT_EQ(Recipients(php.Mails()), (QStringList{"ana@example.org", "bo@example.org", "cy@example.org"}));
}

// A reminder run killed while the third person's reminder waits at the web server (which then drops
// it): the file keeps that the first two went; run again, it reminds only the rest of the round, and
// the run after that, the round over, reminds everyone afresh.
TEST_F(InvitationsPeer, AReminderRunKilledPartWayRemindsNobodyTwiceInTheRound) {
    const QString survey = Installed(8, "killedremind");
    const QString reached = folder.file("third-reminder-reached");
    const QString release = folder.file("release");
    const QString armed = folder.file("armed");
    PhpServer php(survey, {"auto_prepend_file=" + Interceptor("hold.php", "remind", "cy@", false,
                                                              Hold(reached, release) + " exit;", armed)});
    QString list;
    ASSERT_NO_FATAL_FAILURE(ReadyForOvstool(
        php, "ana@example.org,Ana\nbo@example.org,Bo\ncy@example.org,Cy\ndi@example.org,Di\n", &list));
    const ProgramRun invited = RunProgram(OvstoolPath(), {"invite", path, list});
    ASSERT_EQ(invited.exitCode, 0) << invited.out.toStdString() << invited.err.toStdString();
    const QStringList everyone = {"ana@example.org", "bo@example.org", "cy@example.org", "di@example.org"};
    ASSERT_EQ(Recipients(php.Mails()), everyone);

    ASSERT_EQ(WriteWholeFile(armed, ""), "");
    QString printed;
    ASSERT_TRUE(KillOvstoolWhen({"remind", path}, reached, &printed)) << printed.toStdString();
    ASSERT_TRUE(QFile::remove(armed));
    ASSERT_EQ(WriteWholeFile(release, ""), "");
    EXPECT_EQ(printed, "reminded: ana@example.org\nreminded: bo@example.org\n");
    EXPECT_EQ(Sqlite3Lines(path, "SELECT email || '|' || abierta FROM ovrecordatorios ORDER BY email;"),
              (QStringList{"ana@example.org|1", "bo@example.org|1"}));

    const ProgramRun again = RunProgram(OvstoolPath(), {"remind", path});
    // Everyone is reminded in the round now.
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out,
              "already reminded: ana@example.org: Reminded earlier in this round\n"
              "already reminded: bo@example.org: Reminded earlier in this round\n"
              "reminded: cy@example.org\nreminded: di@example.org\n"
              "summary: Invitees: 4. Reminded: 2. Reminded earlier in this round: 2.\n");
    // One reminder each in the round.
    EXPECT_EQ(Recipients(php.Mails()).mid(4), everyone);
    EXPECT_EQ(Sqlite3Lines(path, "SELECT email || '|' || abierta FROM ovrecordatorios ORDER BY email;"),
              (QStringList{"ana@example.org|0", "bo@example.org|0", "cy@example.org|0", "di@example.org|0"}));

    // The round is over: the next reminder goes to everyone who has not answered.
    const ProgramRun next = RunProgram(OvstoolPath(), {"remind", path});
    EXPECT_EQ(next.exitCode, 0) << next.out.toStdString() << next.err.toStdString();
    EXPECT_EQ(Recipients(php.Mails()).mid(8), everyone);
}

// The web server dies during a run (as a crash or a power cut ends it), once just after it stored and
// mailed an invitee, once while a reminder is asked for: the runs end saying whom they could not
// reach, and once the server is back the next runs lose nobody and mail nobody twice.
TEST_F(InvitationsPeer, AWebServerThatDiesDuringARunLosesNobodyAndMailsNobodyTwice) {
    const QString survey = Installed(8, "dies");
    const QString armed = folder.file("armed");
    ASSERT_EQ(WriteWholeFile(armed, ""), "");
    const QList<Invitee> people = {
        {"Ana", "ana@example.org", ""}, {"Bo", "bo@example.org", "desk 2"}, {"Cy", "cy@example.org", ""}};
    const auto invite = [&] {
        InvitacionJob run(&db, InvitationSettings::FromDocument(&db), people);
        return Job::RunToEnd(run).Text();
    };
    const auto remind = [&] {
        QString message;
        RecordatorioJob run(&db, InvitationSettings::FromDocument(&db),
                            ModuloFuncionesInvitacion::InvitadosParaRecordar(&db, &message));
        return Job::RunToEnd(run).Text();
    };

    QStringList first;
    {
        PhpServer php(survey,
                      {"auto_prepend_file=" + Interceptor("die.php", "invite", "bo@", true, Die(), armed)});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        Address(php.Url("/survey.php"));
        EXPECT_EQ(invite(), "Invitees: 3. Invited: 1. No answer from the survey script: 2.");
        first = Recipients(php.Mails());
    }
    EXPECT_EQ(first, (QStringList{"ana@example.org", "bo@example.org"}));
    EXPECT_EQ(Stored().size(), 1);

    PhpServer back(survey, {"auto_prepend_file=" +
                            Interceptor("die-reminding.php", "remind", "cy@", false, Die(), armed)});
    ASSERT_TRUE(back.Started()) << back.Failure().toStdString();
    Address(back.Url("/survey.php"));
    // The run that invited Bo never heard its answer: his mail may not have gone, as far as it knows.
    EXPECT_EQ(invite(),
              "Invitees: 3. Invited: 1. Already invited on the server, now kept in the document: 1. "
              "Already invited, not answered yet: 1. May not have received the invitation e-mail (send "
              "them a reminder): 1.");
    EXPECT_EQ(Stored(), OnServer(back));
    ASSERT_EQ(Stored().size(), 3);
    EXPECT_TRUE(Stored()[1].startsWith("Bo|bo@example.org|desk 2|")) << Stored()[1].toStdString();
    EXPECT_EQ(Recipients(back.Mails()), QStringList{"cy@example.org"});

    // Reminding: the server dies when Cy's reminder is asked for.
    EXPECT_EQ(remind(), "Invitees: 3. Reminded: 2. No answer from the survey script: 1.");
    EXPECT_EQ(Recipients(back.Mails()), (QStringList{"cy@example.org", "ana@example.org", "bo@example.org"}));

    ASSERT_TRUE(QFile::remove(armed));
    PhpServer again(survey);
    ASSERT_TRUE(again.Started()) << again.Failure().toStdString();
    Address(again.Url("/survey.php"));
    EXPECT_EQ(remind(), "Invitees: 3. Reminded: 1. Reminded earlier in this round: 2.");
    EXPECT_EQ(Recipients(again.Mails()), QStringList{"cy@example.org"});
    EXPECT_TRUE(again.Problems().isEmpty()) << again.ErrorLog().toStdString();
}

// The web server stores Bo and is killed while it hands his mail on (as a crash or a power cut
// ends it): the run says whom it heard nothing for. Once the server is back, a download alone
// brings Bo in, said to be someone whose invitation e-mail may not have gone; running the list
// again keeps everyone, says so, and exits 0; the reminder reaches Bo with his code.
TEST_F(InvitationsPeer, AWebServerKilledBetweenStoringAndMailingIsToldAndReminded) {
    const QString survey = Installed(8, "killedmailing");
    const QString armed = folder.file("armed");
    ASSERT_EQ(WriteWholeFile(armed, ""), "");
    const QString sendmail = folder.file("sendmail");
    const QString pid = folder.file("pid.php");
    ASSERT_EQ(WriteWholeFile(pid, "<?php\nputenv('ORVENDA_PHP_PID=' . getmypid());\n"), "");
    const QList<Invitee> people = {
        {"Ana", "ana@example.org", ""}, {"Bo", "bo@example.org", "desk 2"}, {"Cy", "cy@example.org", ""}};
    {
        PhpServer php(survey, {"auto_prepend_file=" + pid, "sendmail_path=" + sendmail});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        ASSERT_EQ(WriteWholeFile(sendmail, ("#!/bin/sh\nmail=$(mktemp)\ncat > \"$mail\"\n"
                                            "if [ -e '" +
                                            armed +
                                            "' ] && grep -qi '^To: bo@' \"$mail\"; then\n"
                                            "    kill -9 \"$ORVENDA_PHP_PID\"\n    exit 1\nfi\n'" +
                                            php.MailCapture() + "' < \"$mail\"\nrm -f \"$mail\"\n")
                                               .toUtf8()),
                  "");
        ASSERT_TRUE(QFile::setPermissions(sendmail, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Address(php.Url("/survey.php"));
        InvitacionJob run(&db, InvitationSettings::FromDocument(&db), people);
        EXPECT_EQ(Job::RunToEnd(run).Text(), "Invitees: 3. Invited: 1. No answer from the survey script: 2.");
        EXPECT_EQ(Recipients(php.Mails()), QStringList{"ana@example.org"});
    }
    ASSERT_TRUE(QFile::remove(armed));
    PhpServer back(survey);
    ASSERT_TRUE(back.Started()) << back.Failure().toStdString();
    EXPECT_EQ(OnServer(back).size(), 2);
    EXPECT_EQ(Stored().size(), 1);
    Address(back.Url("/survey.php"));
    ASSERT_NO_FATAL_FAILURE(BodyNaming(back.Url("/survey.php")));
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionHTTP(back.Url("/survey.php"), "", "", 1), 1);
    const QString list = folder.file("people.csv");
    ASSERT_EQ(WriteWholeFile(list, "ana@example.org,Ana\nbo@example.org,Bo,desk 2\ncy@example.org,Cy\n"), "");
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const auto statuses = [&] {
        EXPECT_TRUE(document.Open(path));
        InviteeListModel invitees;
        invitees.LoadPage(&db, 10);
        QStringList rows;
        for (int row = 0; row < invitees.rowCount(); ++row) {
            rows << invitees.Text(row, InviteeListModel::kEmail) + ": " +
                        invitees.Text(row, InviteeListModel::kStatus);
        }
        document.Close();
        return rows;
    };

    // The server holds one invitee more than the file, and no respondent: the list comes alone.
    const ProgramRun downloaded = RunProgram(OvstoolPath(), {"download", path});
    EXPECT_EQ(downloaded.exitCode, 0) << downloaded.err.toStdString();
    EXPECT_TRUE(downloaded.out.endsWith(
        "summary: Updating process finished: 0 new respondents, 0 answers, 0 open answers; 2 invitations.\n"))
        << downloaded.out.toStdString();
    EXPECT_EQ(StoredOnDisk(), OnServer(back));
    EXPECT_EQ(statuses(),
              (QStringList{"ana@example.org: Sent",
                           "bo@example.org: Invitation e-mail may not have gone: send a reminder"}));
    const ProgramRun inStep = RunProgram(OvstoolPath(), {"download", path});
    EXPECT_EQ(inStep.exitCode, 0) << inStep.err.toStdString();
    EXPECT_TRUE(
        inStep.out.endsWith("summary: The database has no results for this survey or it is empty.: 0 "
                            "new respondents, 0 answers, 0 open answers; 2 invitations.\n"))
        << inStep.out.toStdString();

    const ProgramRun again = RunProgram(OvstoolPath(), {"invite", path, list});
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString() << again.err.toStdString();
    const QStringList lines = again.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << again.out.toStdString();
    EXPECT_EQ(lines[1],
              "already invited: bo@example.org: Error: The person has been already invited. (the invitation "
              "e-mail may not have gone)");
    EXPECT_EQ(
        lines[3],
        "summary: Invitees: 3. Invited: 1. Already invited, not answered yet: 2. May not have received the "
        "invitation e-mail (send them a reminder): 1.");

    const ProgramRun reminded = RunProgram(OvstoolPath(), {"remind", path});
    EXPECT_EQ(reminded.exitCode, 0) << reminded.out.toStdString() << reminded.err.toStdString();
    const QStringList mails = back.Mails();
    EXPECT_EQ(Recipients(mails),
              (QStringList{"cy@example.org", "ana@example.org", "bo@example.org", "cy@example.org"}));
    ASSERT_EQ(mails.size(), 4);
    const QString boOnServer = OnServer(back).at(1);
    EXPECT_TRUE(PhpServer::MailBody(mails[2]).contains("your code: " + boOnServer.section('|', 3)))
        << PhpServer::MailBody(mails[2]).toStdString();
    EXPECT_EQ(statuses().at(1), "bo@example.org: Sent");
    EXPECT_TRUE(back.Problems().isEmpty()) << back.ErrorLog().toStdString();
}

// ovstool's invite and remind on a disk that fails once (strace makes the call fail with an I/O
// error) at each sync of the survey's journal that the run makes, in turn, each run on a fresh
// copy of the survey (an invite for a person of its own). What ovstool tells is what the file then
// holds, in the words the window's Save uses: where the failure came after a commit had reached
// the file (the sync after the journal was let go), whether at a person's save or at the last
// one, it is told as saved with the disk's failure; a save that did not land is told so; and a
// person the file lacks is never told kept. The file is sound every time.
TEST_F(InvitationsPeer, OvstoolsSavesOnAFailingDiskAreToldAsTheFileThenHolds) {
    if (const QString why = StraceUnavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    const QString survey = Installed(8, "failing");
    PhpServer php(survey);
    QString list;
    ASSERT_NO_FATAL_FAILURE(ReadyForOvstool(php, "ana@example.org,Ana\n", &list));
    ASSERT_EQ(RunProgram(OvstoolPath(), {"invite", path, list}).exitCode, 0);
    const QString ready = folder.file("ready.ovs");
    ASSERT_TRUE(QFile::copy(path, ready));
    const QString copy = folder.file("Poll.ovs");
    const QString journal = copy + "-journal";
    const auto fresh = [&] { FreshSurveyCopy(ready, copy); };
    const QString caution = SurveyDocument::kAvisoGuardadoConFallo().arg("disk I/O error");
    const QString lost = SurveyDocument::kErrorCambiosPerdidos().arg("disk I/O error");
    int person = 0;
    for (const char* command : {"invite", "remind"}) {
        const bool inviting = QLatin1String(command) == QLatin1String("invite");
        const auto run = [&](const QString& calls, const QStringList& options) {
            QStringList arguments{command, copy};
            if (inviting) {
                EXPECT_EQ(WriteWholeFile(list, QStringLiteral("p%1@example.org,P\n").arg(++person).toUtf8()),
                          "");
                arguments << list;
            }
            return TracedOvstool(arguments, {journal}, calls, options);
        };
        // The journal's syncs, in order, and which of them follow its truncation, the commit.
        ASSERT_NO_FATAL_FAILURE(fresh());
        const QString log = folder.file("calls.log");
        const ProgramRun counted = run("fsync,fdatasync,ftruncate", {"-o", log});
        ASSERT_EQ(counted.exitCode, 0) << counted.err.toStdString();
        QList<bool> afterCommit;
        QString lastSync;
        bool truncated = false;
        const QRegularExpression call("^(?:\\d+ +)?(\\w+)\\(");
        for (const QString& line : QString::fromUtf8(FileBytes(log)).split('\n')) {
            const QString name = call.match(line).captured(1);
            if (name == "ftruncate") {
                truncated = true;
            } else if (name.endsWith("sync")) {
                lastSync = name;
                afterCommit << truncated;
                truncated = false;
            }
        }
        ASSERT_GE(afterCommit.count(true), 2) << "the person's save and the last one";

        for (int at = 1; at <= afterCommit.size(); ++at) {
            SCOPED_TRACE(
                QStringLiteral("%1, %2 %3 of the journal").arg(command, lastSync).arg(at).toStdString());
            ASSERT_NO_FATAL_FAILURE(fresh());
            const ProgramRun failed =
                run(lastSync, {"-o", "/dev/null", "-e",
                               QStringLiteral("inject=%1:error=EIO:when=%2").arg(lastSync).arg(at)});
            EXPECT_EQ(Sqlite3Lines(copy, "PRAGMA integrity_check"), QStringList{"ok"});
            const QStringList told = failed.err.split('\n').filter(QRegularExpression("^ovstool: "));
            if (afterCommit.at(at - 1)) {
                EXPECT_EQ(failed.exitCode, 0) << failed.err.toStdString();
                ASSERT_EQ(told.size(), 1) << failed.err.toStdString();
                EXPECT_TRUE(told.first().endsWith(": " + caution)) << told.first().toStdString();
            } else {
                EXPECT_NE(failed.exitCode, 0) << failed.err.toStdString();
                ASSERT_FALSE(told.isEmpty()) << failed.err.toStdString();
                EXPECT_TRUE(told.last().endsWith(": " + lost)) << failed.err.toStdString();
            }
            if (inviting) {
                const QStringList held = Sqlite3Lines(
                    copy, QStringLiteral("SELECT count(*) FROM ovinvitations WHERE email = 'p%1@example.org'")
                              .arg(person));
                EXPECT_TRUE(held == QStringList{"1"} || failed.exitCode != 0)
                    << "told kept, and not in the file";
            }
        }
    }
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}
