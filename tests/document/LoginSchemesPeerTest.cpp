// ovstool's download and invitation run against a web server, a script of three lines under
// php -S, that refuses every request (401) with the challenges the test gives it: for each login
// scheme alone and beside Basic, each command ends after at most three requests, exits 1 and says
// what the server asked for (LoginSchemes), and the survey file keeps what it held.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "document/DiskFaults.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDocument.h"
#include "support/LoginSchemes.h"
#include "support/TestSupport.h"
#include "support/peers/Peers.h"

namespace {

// Notes each request's Authorization header ("=" and its bytes in base 64), then refuses it with every
// challenge of offered.json (their bytes in base 64).
const QByteArray kRefuser = R"PHP(<?php
file_put_contents(__DIR__ . '/seen.log', '=' . base64_encode(getallheaders()['Authorization'] ?? '') . "\n", FILE_APPEND | LOCK_EX);
foreach (json_decode(file_get_contents(__DIR__ . '/offered.json')) as $offered) header('WWW-Authenticate: ' . base64_decode($offered), false);
http_response_code(401);
)PHP";

class LoginSchemesPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder.file("site")));
        ASSERT_EQ(WriteWholeFile(folder.file("site/survey.php"), kRefuser), "");
        php = std::make_unique<PhpServer>(folder.file("site"));
        ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
        address = php->Url("/survey.php");
        survey = folder.file("Poll.ovs");
        ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 3));
        SurveyDocument document;
        ASSERT_TRUE(document.Open(survey));
        Database* db = &document.Connection();
        SurveyAccessKey::Ensure(db);
        ASSERT_EQ(Encuestas(db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
        ASSERT_EQ(ParametrosDataBase(db).InsertarConexionHTTP(address, "ana", "s3cr3t", 1), 1);
        InvitacionesParametros invitations(db);
        ASSERT_EQ(invitations.ActualizarURLovinvitations(address, "ana", "s3cr3t"), 1);
        ASSERT_EQ(invitations.ActualizarParametrosCorreo("survey@example.org", "Invitation",
                                                         "Code <<ic>> at " + address),
                  1);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        document.Close();
        list = folder.file("people.csv");
        ASSERT_EQ(WriteWholeFile(list, "bo@example.org,Bo,room 4\n"), "");
    }

    // The Authorization headers of the requests the script got since the last call.
    QList<QByteArray> Seen() {
        QList<QByteArray> seen;
        for (const QByteArray& line : FileBytes(folder.file("site/seen.log")).split('\n')) {
            if (!line.isEmpty()) {
                seen << QByteArray::fromBase64(line.mid(1));
            }
        }
        QFile::remove(folder.file("site/seen.log"));
        return seen;
    }

    ProgramRun Ovstool(const QStringList& arguments) const { return RunProgram(OvstoolPath(), arguments); }

    DocumentScope scope;
    TempFolder folder;
    std::unique_ptr<PhpServer> php;
    QString address;
    QString survey;
    QString list;
};

TEST_F(LoginSchemesPeer, EachCommandEndsWithinThreeRequestsAndSaysWhatTheServerAskedFor) {
    const QString before = Sqlite3Lines(survey, "SELECT count(*) FROM ovusers").join(',');
    for (const LoginSchemes::Refusing& row : LoginSchemes::Table()) {
        QJsonArray offered;
        for (const QByteArray& challenge : row.offered) {
            offered.append(QString::fromLatin1(challenge.toBase64()));
        }
        ASSERT_EQ(WriteWholeFile(folder.file("site/offered.json"), QJsonDocument(offered).toJson()), "");
        for (const QStringList& command : {QStringList{"download", "--to", address, survey},
                                           QStringList{"invite", "--to", address, survey, list}}) {
            SCOPED_TRACE(std::string(row.name) + ": " + command.first().toStdString());
            const ProgramRun run = Ovstool(command);
            EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
            EXPECT_EQ(run.err, "ovstool: " + command.first() + ' ' + survey + ": " + row.words + "\n");
            const QList<QByteArray> seen = Seen();
            EXPECT_EQ(seen.size(), row.requests);
            EXPECT_TRUE(seen.value(0).isEmpty()) << "the first request goes without a login";
        }
    }
    EXPECT_EQ(Sqlite3Lines(survey, "SELECT count(*) FROM ovusers").join(','), before);
    EXPECT_TRUE(Sqlite3Lines(survey, "SELECT email FROM ovinvitations").isEmpty());
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

}  // namespace
