// A survey file made on the sender's computer, with the sender's results and invitation addresses
// and database server, taken through ovstool on the author's: a php -S script at those addresses
// logs every request it gets. Nothing reaches it, and no web survey holds the sender's server,
// until the command line names them; named once, the author's own road goes on without naming
// them again, also after Create Script gave the survey a new key.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "document/DiskFaults.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDocument.h"
#include "support/RefusalWords.h"
#include "support/TestSupport.h"
#include "support/peers/Peers.h"

namespace {

// Logs each request it gets, then answers as a survey script with nothing to tell: no results,
// and every person invited; once it knows a key (key.txt), it refuses a download with another.
const QByteArray kCollector = R"PHP(<?php
file_put_contents(__DIR__ . '/seen.log', json_encode(['get' => $_GET, 'post' => $_POST]) . "\n",
    FILE_APPEND | LOCK_EX);
header('Content-Type: text/plain; charset=utf-8');
$known = @file_get_contents(__DIR__ . '/key.txt');
if (isset($_GET['ova']) && $known !== false && ($_GET['hash'] ?? '') !== $known) {
    echo "OVA=002001000;S=-3;L=0;R=0\n";
} elseif (isset($_REQUEST['ovi'])) {
    echo 'OVI=002001000;S=0;L=0;R=0';
    if (($_POST['ovicmd'] ?? '') === 'invite') {
        echo "\nIC=", md5($_POST['email']), "\n";
    }
} else {
    echo "OVA=002001000;S=0;L=1;R=0\n\n";
}
)PHP";

class AgreedDestinationsPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder.file("collector")));
        ASSERT_EQ(WriteWholeFile(folder.file("collector/collect.php"), kCollector), "");
        php = std::make_unique<PhpServer>(folder.file("collector"));
        ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
        address = php->Url("/collect.php");
        survey = folder.file("Received.ovs");
        // Made on the sender's computer: what the sender agreed to stays in the sender's folder.
        Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.user = folder.file("sender")}));
        ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 3));
        SurveyDocument document;
        ASSERT_TRUE(document.Open(survey));
        Database* db = &document.Connection();
        server = QFileInfo(survey).absolutePath() + "/data/answers.sqlite";
        SurveyAccessKey::Ensure(db);
        ASSERT_EQ(Encuestas(db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
        ASSERT_EQ(ParametrosDataBase(db).InsertarConexionHTTP(address, "", "", 1), 1);
        InvitacionesParametros invitations(db);
        ASSERT_EQ(invitations.ActualizarURLovinvitations(address, "", ""), 1);
        ASSERT_EQ(invitations.ActualizarParametrosCorreo("survey@example.org", "Invitation",
                                                         "Code <<ic>> at " + address),
                  1);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        document.Close();
        Platform::SetPaths(std::make_shared<AppPaths>());
        list = folder.file("people.csv");
        ASSERT_EQ(WriteWholeFile(list, "ana@example.org,Ana,room 4\n"), "");
    }

    // What the collector was sent, request by request.
    QList<QJsonObject> Seen() const {
        QList<QJsonObject> seen;
        for (const QByteArray& line : FileBytes(folder.file("collector/seen.log")).split('\n')) {
            if (!line.isEmpty()) {
                seen << QJsonDocument::fromJson(line).object();
            }
        }
        return seen;
    }
    // The key the survey file holds now.
    QString Key() const {
        return Sqlite3Lines(survey, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'").value(0);
    }
    static QString HashOf(const QJsonObject& request) {
        const QJsonObject get = request.value("get").toObject();
        return (get.contains("hash") ? get : request.value("post").toObject()).value("hash").toString();
    }
    ProgramRun Ovstool(const QStringList& arguments) const { return RunProgram(OvstoolPath(), arguments); }

    DocumentScope scope;
    TempFolder folder;
    std::unique_ptr<PhpServer> php;
    QString address;
    QString survey;
    QString server;
    QString list;
};

TEST_F(AgreedDestinationsPeer, NothingReachesWhatTheFileBroughtUntilTheCommandLineNamesIt) {
    const QString site = folder.file("site");
    const ProgramRun generated = Ovstool({"generate", survey, site});
    EXPECT_EQ(generated.exitCode, 1);
    EXPECT_TRUE(generated.err.contains("name it with --database " + server)) << generated.err.toStdString();
    EXPECT_FALSE(QFile::exists(site + "/install.php"));
    const ProgramRun downloaded = Ovstool({"download", survey});
    EXPECT_EQ(downloaded.exitCode, 1);
    EXPECT_TRUE(downloaded.err.contains("name it with --to " + address)) << downloaded.err.toStdString();
    const ProgramRun invited = Ovstool({"invite", survey, list});
    EXPECT_EQ(invited.exitCode, 1);
    EXPECT_TRUE(invited.err.contains("name it with --to " + address)) << invited.err.toStdString();
    EXPECT_EQ(Ovstool({"download", "--to", php->Url("/other.php"), survey}).exitCode, 1)
        << "a name that is not the file's own agrees to nothing";
    EXPECT_TRUE(Seen().isEmpty());

    // Published with its server named: a new key, which the addresses of the file do not get either.
    ASSERT_EQ(Ovstool({"generate", "--database", server, survey, site}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(site + "/install.php"));
    EXPECT_EQ(Ovstool({"download", survey}).exitCode, 1);
    EXPECT_TRUE(Seen().isEmpty());

    // Named once each: the key and the invitee go there, and the next runs need no name.
    const ProgramRun named = Ovstool({"download", "--to", address, survey});
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    const qsizetype once = Seen().size();
    EXPECT_GT(once, 0);
    EXPECT_EQ(Ovstool({"download", survey}).exitCode, 0);
    EXPECT_GT(Seen().size(), once);

    // A copy saved without its results and invitees holds no key of the published survey: the
    // download says so, not that the survey file is not found.
    ASSERT_EQ(WriteWholeFile(folder.file("collector/key.txt"), Key().toUtf8()), "");
    const qsizetype before = Seen().size();
    const QString copy = folder.file("Copy.ovs");
    ASSERT_EQ(Ovstool({"save-as", "--without-results", survey, copy}).exitCode, 0);
    const ProgramRun keyless = Ovstool({"download", "--to", address, copy});
    EXPECT_EQ(keyless.exitCode, 1);
    EXPECT_EQ(keyless.err, "ovstool: download " + copy + ": " +
                               SurveyAccessKey::kSinClaveDelPublicado().arg(address) + "\n");
    ASSERT_TRUE(QFile::remove(folder.file("collector/key.txt")));
    ASSERT_GT(Seen().size(), before);
    EXPECT_NE(HashOf(Seen().last()), Key());
    ASSERT_TRUE(QFile::remove(folder.file("collector/seen.log")));

    const ProgramRun sent = Ovstool({"invite", "--to", address, survey, list});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString() << sent.out.toStdString();
    const QList<QJsonObject> seen = Seen();
    for (const QJsonObject& request : seen) {
        EXPECT_EQ(HashOf(request), Key());
    }
    // (The engine's texts are encoded once more inside the form; the script decodes them again.)
    const QJsonObject invite = seen.last().value("post").toObject();
    const auto text = [&invite](const char* field) {
        return QUrl::fromPercentEncoding(invite.value(field).toString().toUtf8());
    };
    EXPECT_EQ(text("ovicmd"), "invite");
    EXPECT_EQ(text("email"), "ana@example.org");
    EXPECT_EQ(text("extradata"), "room 4");

    // The author's own road: published again, with a new key, nothing needs naming again.
    const QString earlier = Key();
    ASSERT_EQ(Ovstool({"generate", survey, site}).exitCode, 0);
    ASSERT_NE(Key(), earlier);
    EXPECT_EQ(Ovstool({"download", survey}).exitCode, 0);
    ASSERT_GT(Seen().size(), seen.size());
    EXPECT_EQ(HashOf(Seen().last()), Key());

    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

// A file whose stored addresses could show the author one host and send to another, or whose
// login no web server can take as typed: every command refuses it in words, named on the command
// line or not, the file writable or read-only, and the collector hears nothing.
TEST_F(AgreedDestinationsPeer, AnAddressOrLoginThatCannotGoOutAsStoredReachesNothing) {
    const QString addressWords = RefusalWords::Address();
    const QString userWords = RefusalWords::User();
    const struct {
        QString url;
        QString user;
        QString message;
    } cases[] = {
        {address + "\nThe survey's access key goes to this host:\nsurveys.example.org", "",
         addressWords.arg(
             address + "[U+000A]The survey's access key goes to this host:[U+000A]surveys.example.org",
             "a line break")},
        {address + "\x07x", "", addressWords.arg(address + "[U+0007]x", "a control character")},
        {QStringLiteral("http://\u202egro.elpmaxe.syevrus@") + address.mid(7), "",
         addressWords.arg("http://[U+202E]gro.elpmaxe.syevrus@" + address.mid(7),
                          "a character that changes the direction of text")},
        {address, "ana\r\nX-Injected: 1", userWords.arg("ana[U+000D][U+000A]X-Injected: 1", "a line break")},
        {address, "ana\"x", userWords.arg("ana\"x", "a double quote (\")")},
        {address, "ana:admin", userWords.arg("ana:admin", "a colon (:)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        {
            SurveyDocument document;
            ASSERT_TRUE(document.Open(survey));
            Database* db = &document.Connection();
            ParametrosDataBase results(db);
            results.ActualizarURLHTTP(c.url);
            results.ActualizarUsernameHTTP(c.user);
            ASSERT_EQ(InvitacionesParametros(db).ActualizarURLovinvitations(c.url, c.user, "pw"), 1);
            document.SetModified(true);
            ASSERT_TRUE(document.Save().Written());
        }
        const QString stored = c.url.trimmed();
        // A file the author may write, and one opened read-only.
        for (const bool readOnly : {false, true}) {
            ASSERT_TRUE(
                QFile::setPermissions(survey, readOnly ? QFileDevice::ReadOwner
                                                       : QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            for (const QStringList& command :
                 {QStringList{"download", survey}, QStringList{"download", "--to", stored, survey},
                  QStringList{"invite", survey, list}, QStringList{"invite", "--to", stored, survey, list},
                  QStringList{"remind", survey}}) {
                const ProgramRun run = Ovstool(command);
                EXPECT_EQ(run.exitCode, 1) << command.join(' ').toStdString() << readOnly;
                EXPECT_EQ(run.err, "ovstool: " + command.first() + ' ' + survey + ": " + c.message + "\n")
                    << command.join(' ').toStdString() << readOnly;
            }
        }
        ASSERT_TRUE(QFile::setPermissions(survey, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    EXPECT_TRUE(Seen().isEmpty());
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

}  // namespace

// A received file whose settings are in texts the program never writes: the server kind is no
// server to the survey check, the generator and the gate alike, so nothing publishes the sender's
// server without the author being asked; a flag is the same yes or no to the window and to the
// published survey.
class ReceivedSettingsPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        survey = folder.file("Received.ovs");
        Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.user = folder.file("sender")}));
        ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 1));
        server = QFileInfo(survey).absolutePath() + "/data/answers.sqlite";
        SurveyDocument document;
        ASSERT_TRUE(document.Open(survey));
        ASSERT_EQ(ParametrosDataBase(&document.Connection())
                      .InsertarConexionMySQL41xOriginal("sender.example", "sender", "sender-secret",
                                                        "answers", "", "ov"),
                  1);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        document.Close();
        Platform::SetPaths(std::make_shared<AppPaths>());
    }
    void Store(const char* table, const char* keyColumn, const char* key, const QString& value) {
        ASSERT_NO_FATAL_FAILURE(ExecuteOn(
            survey, QStringLiteral("UPDATE %1 SET valor = '%2' WHERE %3 = '%4'")
                        .arg(QLatin1String(table), value, QLatin1String(keyColumn), QLatin1String(key))));
    }
    // Every file the run left in the folder, as one text.
    static QByteArray Published(const QString& site) {
        QByteArray all;
        QDirIterator files(site, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            all += FileBytes(files.next());
        }
        return all;
    }
    ProgramRun Ovstool(const QStringList& arguments) const { return RunProgram(OvstoolPath(), arguments); }

    DocumentScope scope;
    TempFolder folder;
    QString survey;
    QString server;
};

TEST_F(ReceivedSettingsPeer, NoKindTextPublishesTheSendersServerUnasked) {
    // The program's own form is asked about.
    const ProgramRun asked = Ovstool({"generate", survey, folder.file("site")});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(asked.err.contains("name it with --database sender.example/answers"))
        << asked.err.toStdString();
    for (const char* odd : {"2abc", "2.0", "2e0", "3x", " 2"}) {
        SCOPED_TRACE(std::string("stored kind \"") + odd + '"');
        Store("bdddconexionoriginal", "atributo", "databasetype", QLatin1String(odd));
        const QString site = folder.file(QStringLiteral("site-%1").arg(QString::fromLatin1(odd).trimmed()));
        const ProgramRun run = Ovstool({"generate", survey, site});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("does not pass the survey check")) << run.err.toStdString();
        EXPECT_FALSE(Published(site).contains("sender-secret"));
        EXPECT_FALSE(Published(site).contains("sender.example"));
        EXPECT_FALSE(QFile::exists(site + "/install.php"));
    }
}

TEST_F(ReceivedSettingsPeer, AnOddFlagIsPublishedAsTheWindowShowsIt) {
    Store("bdddconexionoriginal", "atributo", "databasetype", "8");
    const struct {
        const char* stored;
        bool byInvitation;
        const char* saved;
    } cases[] = {{" True", true, "True"},
                 {"true", true, "true"},
                 {"False", false, "False"},
                 {"1", false, "False"},
                 {"yes", false, "False"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored flag \"") + c.stored + '"');
        Store("encdatributo", "descripcion", "invitacion", QLatin1String(c.stored));
        const QString site =
            folder.file(QStringLiteral("site-%1").arg(QString::fromLatin1(c.stored).trimmed()));
        const ProgramRun run = Ovstool({"generate", "--database", server, survey, site});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(FileBytes(site + "/install.php").contains("ovinvitations"), c.byInvitation);
        // Saved by the run in the form the window and the generator read.
        EXPECT_EQ(Sqlite3Lines(survey, "SELECT valor FROM encdatributo WHERE descripcion = 'invitacion'"),
                  QStringList{c.saved});
    }
}
