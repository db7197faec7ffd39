// Where the author agreed the survey's key, invitees and answers may go: what the program's own
// settings writes make agreed and what a survey file brings does not, that an agreement belongs
// to the key it was made for (and follows the survey to a new key), and that it is kept with the
// user, in a file that names neither keys nor addresses, never in the survey file.
#include <QFile>
#include <functional>

#include "common/platform/PlatformServices.h"
#include "document/AgreedDestinations.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SettingsFixture.h"
#include "document/SurveyAccessKey.h"
#include "support/TestSupport.h"

namespace {

using AgreedDestinations::Destination;

const QString kTheirs = QStringLiteral("https://collector.example.net/s.php");
const QString kOurs = QStringLiteral("https://survey.example.org/feedback/survey.php");

class Agreements : public SettingsTest {
  public:
    void Sql(const QString& sql) { Run(sql); }

  protected:
    bool Agreed(Destination which) { return AgreedDestinations::IsAgreed(db(), which); }
    // The user whose data folder holds the records.
    void BecomeUser(const QString& name) {
        Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.user = folder.file(name)}));
    }
};

// Each destination as a survey file brings it (rows another program left) and as the author
// enters it through the settings classes that the windows write with.
struct Way {
    const char* what;
    Destination which;
    std::function<void(Agreements&)> brought;
    std::function<void(ParametrosDataBase&, InvitacionesParametros&, const QString&)> entered;
};

const Way kWays[] = {
    {"the results address", Destination::Results,
     [](Agreements& t) {
         t.Sql("INSERT INTO bdddhttp (url, username, password, endid) VALUES ('" + kTheirs + "', '', '', 1)");
     },
     [](ParametrosDataBase& p, InvitacionesParametros&, const QString& url) { p.ActualizarURLHTTP(url); }},
    {"the invitation address", Destination::Invitations,
     [](Agreements& t) {
         t.Sql("UPDATE invdparametros SET valor = '" + kTheirs + "' WHERE descripcion = 'url'");
     },
     [](ParametrosDataBase&, InvitacionesParametros& i, const QString& url) {
         i.ActualizarURLovinvitations(url, "", "");
     }},
    {"the answer server", Destination::AnswerServer,
     [](Agreements& t) {
         t.Sql("UPDATE bdddconexionoriginal SET valor = '2' WHERE atributo = 'databasetype'");
         t.Sql(
             "UPDATE bdddconexionoriginal SET valor = 'collector.example.net' WHERE atributo = "
             "'mysql41xhost'");
         t.Sql("UPDATE bdddconexionoriginal SET valor = 'answers' WHERE atributo = 'mysql41xdb'");
         t.Sql("UPDATE bdddconexionoriginal SET valor = 'svy' WHERE atributo = 'prefix'");
     },
     [](ParametrosDataBase& p, InvitacionesParametros&, const QString& host) {
         p.InsertarConexionMySQL41xOriginal(host, "", "", "answers", "", "svy");
     }},
};

// The host the server's way writes; the addresses for the others.
QString Theirs(const Way& way) {
    return way.which == Destination::AnswerServer ? QStringLiteral("collector.example.net") : kTheirs;
}
QString Ours(const Way& way) {
    return way.which == Destination::AnswerServer ? QStringLiteral("db.example.org") : kOurs;
}

TEST_F(Agreements, WhatTheProgramWritesIsTheAuthorsAndWhatTheFileBroughtIsNot) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        way.brought(*this);
        EXPECT_FALSE(Agreed(way.which));
        const QString brought = AgreedDestinations::Current(db(), way.which);
        ParametrosDataBase server(db());
        InvitacionesParametros invitations(db());
        // A window's OK that stores the values it was opened with enters nothing.
        way.entered(server, invitations, Theirs(way));
        EXPECT_FALSE(Agreed(way.which));
        way.entered(server, invitations, Ours(way));
        EXPECT_TRUE(Agreed(way.which));
        EXPECT_FALSE(AgreedDestinations::IsAgreed(db(), way.which, brought));
        // The table prefix sends nothing anywhere: a change of it alone agrees to no server.
        if (way.which == Destination::AnswerServer) {
            way.brought(*this);
            server.InsertarConexionMySQL41xOriginal(Theirs(way), "", "", "answers", "", "other");
            EXPECT_FALSE(Agreed(way.which));
        }
    }
}

TEST_F(Agreements, HoldForTheKeyTheyWereMadeForAndFollowTheSurveyToANewKey) {
    ParametrosDataBase(db()).InsertarConexionHTTP(kOurs, "", "", 1);
    kWays[1].brought(*this);
    ASSERT_TRUE(Agreed(Destination::Results));
    ASSERT_FALSE(Agreed(Destination::Invitations));
    // Create Script's new key: what was agreed for the survey's values stays agreed, nothing more.
    SurveyAccessKey::ForPublication(db(), false);
    EXPECT_TRUE(Agreed(Destination::Results));
    EXPECT_FALSE(Agreed(Destination::Invitations));
    const QString first = SurveyAccessKey::Stored(db());
    // Another key, as a file brings it: the agreements of this survey's key are not its.
    SurveyAccessKey::PutBack(db(), SurveyAccessKey::NewKey());
    EXPECT_FALSE(Agreed(Destination::Results));
    SurveyAccessKey::PutBack(db(), first);
    EXPECT_TRUE(Agreed(Destination::Results));
}

// The results and the invitations go through the same survey script: an address the author
// entered for either holds for the other, and for that address alone.
TEST_F(Agreements, AnAddressOfTheScriptEnteredForOneRoadHoldsForTheOther) {
    SurveyAccessKey::Ensure(db());
    InvitacionesParametros(db()).ActualizarURLovinvitations(kOurs, "", "");
    EXPECT_TRUE(AgreedDestinations::IsAgreed(db(), Destination::Results, kOurs));
    EXPECT_FALSE(AgreedDestinations::IsAgreed(db(), Destination::Results, kTheirs));
    ParametrosDataBase(db()).InsertarConexionHTTP(kTheirs, "", "", 1);
    EXPECT_TRUE(AgreedDestinations::IsAgreed(db(), Destination::Invitations, kTheirs));
    // For the survey's key only.
    SurveyAccessKey::PutBack(db(), SurveyAccessKey::NewKey());
    EXPECT_FALSE(AgreedDestinations::IsAgreed(db(), Destination::Results, kOurs));
}

TEST_F(Agreements, AreKeptWithTheUserAndNameNoKeyAndNoAddress) {
    BecomeUser("sender");
    SurveyAccessKey::Ensure(db());
    for (const Way& way : kWays) {
        way.brought(*this);
        AgreedDestinations::Agree(db(), way.which);
    }
    QFile records(AgreedDestinations::StoreFile());
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    const QByteArray bytes = records.readAll();
    for (const QString& named : {SurveyAccessKey::Stored(db()), kTheirs, QStringLiteral("collector")}) {
        EXPECT_FALSE(bytes.contains(named.toUtf8())) << named.toStdString();
    }
    // The survey file goes to another user with everything it holds: nothing of it is agreed there.
    BecomeUser("author");
    for (const Way& way : kWays) {
        EXPECT_FALSE(Agreed(way.which)) << way.what;
    }
    BecomeUser("sender");
    EXPECT_TRUE(Agreed(Destination::Invitations));
}

TEST_F(Agreements, AFolderThatTakesNothingStillLetsTheConfirmedRunGoOn) {
    ASSERT_TRUE(QFile(folder.file("file")).open(QIODevice::WriteOnly));
    BecomeUser("file");
    kWays[0].brought(*this);
    AgreedDestinations::Agree(db(), Destination::Results);
    EXPECT_TRUE(Agreed(Destination::Results));
    EXPECT_FALSE(QFile::exists(AgreedDestinations::StoreFile()));
}

}  // namespace
