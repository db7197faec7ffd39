// Where the author agreed the survey's key, invitees and answers may go: what the program's own
// settings writes make agreed and what a survey file brings does not, that an agreement belongs
// to the key it was made for (and follows the survey to a new key), and that it is kept with the
// user, in a file that names neither keys nor addresses, never in the survey file.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "document/AgreedDestinations.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SettingsFixture.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDocument.h"
#include "document/SurveyIdentity.h"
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

// A copy keeps the first survey's addresses. The survey's own address beside one of them is the
// other one, once it took the survey's key or the author agreed to it for that key, unless the
// first address took the key itself; what took a key goes no further than that key, while the
// author's word follows the survey to a new one.
TEST_F(Agreements, TheSurveysOwnAddressIsTheOneThatTookItsKeyOrThatTheAuthorGave) {
    SurveyAccessKey::Ensure(db());
    kWays[0].brought(*this);  // the results address came with the file
    Sql("UPDATE invdparametros SET valor = '" + kOurs + "' WHERE descripcion = 'url'");
    const struct {
        const char* what;
        std::function<void()> step;
        QString besideResults;
        QString besideInvitations;
    } cases[] = {
        {"nothing known", [] {}, {}, {}},
        {"the invitation address took the key",
         [this] { AgreedDestinations::Served(db(), Destination::Invitations, kOurs); },
         kOurs,
         {}},
        {"a new key", [this] { SurveyAccessKey::ForPublication(db(), false); }, {}, {}},
        {"the author's word",
         [this] { AgreedDestinations::Agree(db(), Destination::Invitations, kOurs); },
         kOurs,
         {}},
        {"followed to another new key", [this] { SurveyAccessKey::ForPublication(db(), false); }, kOurs, {}},
        {"the results address took the key too",
         [this] { AgreedDestinations::Served(db(), Destination::Results, kTheirs); },
         {},
         kTheirs},
        {"one address for both",
         [this] { Sql("UPDATE invdparametros SET valor = '" + kTheirs + "' WHERE descripcion = 'url'"); },
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        EXPECT_EQ(AgreedDestinations::OwnBeside(db(), Destination::Results), c.besideResults);
        EXPECT_EQ(AgreedDestinations::OwnBeside(db(), Destination::Invitations), c.besideInvitations);
    }
    // The answer server is no address of the script.
    EXPECT_EQ(AgreedDestinations::OwnBeside(db(), Destination::AnswerServer), QString());
}

// The invitation question about an address that came with a copy says so, and names the
// survey's own address; Cancel is its default and agrees to nothing.
TEST_F(Agreements, TheInvitationQuestionTellsTheFirstSurveysAddressOfACopy) {
    SurveyAccessKey::Ensure(db());
    kWays[1].brought(*this);  // the invitation address came with the file
    ParametrosDataBase(db()).InsertarConexionHTTP(kOurs, "", "", 1);
    RecordingMessageBoxes boxes;
    EXPECT_FALSE(
        AgreedDestinations::ConfirmIfNeeded(db(), Destination::Invitations, boxes, nullptr, "Poll.ovs"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown.front().text,
              "Send the invitations of \"Poll.ovs\" through this address?\n\n" +
                  AgreedDestinations::AddressShown(kTheirs) +
                  "\n\nThis is where the survey this file was copied from is published: the address came "
                  "with the file, and has not been entered or confirmed on this computer for this survey's "
                  "access key. This survey's own address is " +
                  kOurs +
                  " (its results come from there).\n\nThe run sends the survey's access key to the "
                  "address, with the name, e-mail address and extra data of every person. Send only if it "
                  "really is your own survey's address; otherwise choose Cancel and enter your survey's "
                  "address in Invitations > Connection Setting.");
    EXPECT_TRUE(boxes.shown.front().cancel.isDefault);
    EXPECT_FALSE(Agreed(Destination::Invitations));
}

// A copy whose results and invitation addresses are both still those it came with from the survey
// it was saved from: the download and the invitation question say that this is that survey's
// address, name its file, and say where to enter the copy's own. An address the copy was not saved
// with, or one that took the copy's key since, is asked about in the common words. Cancel is the
// default and agrees to nothing.
TEST_F(Agreements, TheQuestionsTellTheAddressOfTheSurveyACopyWasSavedFrom) {
    kWays[0].brought(*this);
    kWays[1].brought(*this);
    SurveyIdentity::MarkCopy(db(), db(), folder.file("First.ovs"));
    SurveyAccessKey::ForPublication(db(), false);  // published at an address of its own
    const QString file = folder.file("First.ovs");
    const QString download =
        "Download the results of \"Copy.ovs\" from this address?\n\n" +
        AgreedDestinations::AddressShown(kTheirs) +
        "\n\nThis is the address of the survey this file was saved from, " + file +
        ": it came with the copy, and has not been entered or confirmed on this computer for this survey's "
        "access key. Every download sends the survey's access key there, and what the address answers "
        "becomes this survey's results.\n\nDownload only if this survey itself is published there; "
        "otherwise choose Cancel and enter this survey's own address in the Update Database window "
        "(Analysis > Database > Update).";
    const QString invite =
        "Send the invitations of \"Copy.ovs\" through this address?\n\n" +
        AgreedDestinations::AddressShown(kTheirs) +
        "\n\nThis is the address of the survey this file was saved from, " + file +
        ": it came with the copy, and has not been entered or confirmed on this computer for this survey's "
        "access key. The run sends the survey's access key there, with the name, e-mail address and extra "
        "data of every person.\n\nSend only if this survey itself is published there; otherwise choose "
        "Cancel and enter this survey's own address in Invitations > Connection Setting.";
    const auto asked = [&](Destination which, const QString& value) {
        RecordingMessageBoxes boxes;
        EXPECT_FALSE(AgreedDestinations::ConfirmIfNeeded(db(), which, value, boxes, nullptr, "Copy.ovs"));
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown.empty() || boxes.shown.front().cancel.isDefault);
        return boxes.shown.empty() ? QString() : boxes.shown.front().text;
    };
    EXPECT_EQ(asked(Destination::Results, kTheirs), download);
    EXPECT_EQ(asked(Destination::Invitations, kTheirs), invite);
    EXPECT_FALSE(Agreed(Destination::Results));
    EXPECT_FALSE(Agreed(Destination::Invitations));
    EXPECT_EQ(
        asked(Destination::Invitations, kOurs),
        AgreedDestinations::kPreguntaInvitar().arg("Copy.ovs", AgreedDestinations::AddressShown(kOurs)));
    // The copy's files were put over that survey's after all: the address took its key.
    AgreedDestinations::Served(db(), Destination::Results, kTheirs);
    EXPECT_EQ(
        asked(Destination::Invitations, kTheirs),
        AgreedDestinations::kPreguntaInvitar().arg("Copy.ovs", AgreedDestinations::AddressShown(kTheirs)));

    // The same file where it was not made (another user's folders), carrying besides the row in
    // which an earlier version kept what a copy was saved from, naming the address and a file:
    // nothing is named there, and the address is asked about as anybody's.
    const QString common =
        AgreedDestinations::kPreguntaDescargar().arg("Copy.ovs", AgreedDestinations::AddressShown(kTheirs));
    Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('savedfrom', '{\"id\":\"\",\"file\":\"" + file +
        "\",\"results\":\"" + kTheirs + "\",\"invitations\":\"" + kTheirs + "\"}')");
    BecomeUser("receiver");
    EXPECT_EQ(asked(Destination::Results, kTheirs), common);
    EXPECT_EQ(
        asked(Destination::Invitations, kTheirs),
        AgreedDestinations::kPreguntaInvitar().arg("Copy.ovs", AgreedDestinations::AddressShown(kTheirs)));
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

// The question shows, on a line of its own, the host that the key goes to as the runs read the
// address, and flags an address whose part before "@" could pass for the host.
TEST_F(Agreements, TheQuestionShowsTheHostTheKeyGoesTo) {
    const struct {
        const char* address;
        QString shown;
    } cases[] = {
        {"https://survey.example.org/feedback/survey.php",
         "https://survey.example.org/feedback/survey.php\n\nThe survey's access key goes to this host:\n"
         "survey.example.org"},
        {"http://127.0.0.1:8080/s.php",
         "http://127.0.0.1:8080/s.php\n\nThe survey's access key goes to this host:\n127.0.0.1:8080"},
        {"https://surveys.example.org@127.0.0.1/s.php",
         "https://surveys.example.org@127.0.0.1/s.php\n\nThe survey's access key goes to this host:\n"
         "127.0.0.1\n\nCaution: the address holds a user name. The part before \"@\", "
         "\"surveys.example.org\", is a user name given to the host, not the host: the key goes to the host "
         "after \"@\", 127.0.0.1."},
        {"https://survey.example.org:x@collector.example.net/s.php",
         "https://survey.example.org:x@collector.example.net/s.php\n\nThe survey's access key goes to this "
         "host:\ncollector.example.net\n\nCaution: the address holds a user name. The part before \"@\", "
         "\"survey.example.org:x\", is a user name given to the host, not the host: the key goes to the host "
         "after \"@\", collector.example.net."},
        {"survey.php", "survey.php\n\nThe address names no host to send to."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(AgreedDestinations::AddressShown(c.address), c.shown);
    }
    const QString brought = "https://surveys.example.org@127.0.0.1/s.php";
    Sql("INSERT INTO bdddhttp (url, username, password, endid) VALUES ('" + brought + "', '', '', 1)");
    RecordingMessageBoxes boxes;
    EXPECT_FALSE(AgreedDestinations::ConfirmIfNeeded(db(), Destination::Results, boxes, nullptr, "Poll.ovs"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(
        boxes.shown.front().text.startsWith("Download the results of \"Poll.ovs\" from this address?\n\n" +
                                            cases[2].shown + "\n\nEvery download"))
        << boxes.shown.front().text.toStdString();
}

// A stored address with a line break, a control character or a direction override could show
// "key goes to this host" with a host of its own choosing before the true one: it is refused in
// words, with every such character written out, and no question is asked, in a document opened
// for writing and in a read-only one alike. Nothing is agreed, whatever the author answers.
TEST_F(Agreements, AStoredAddressThatCouldForgeTheQuestionIsRefusedInsteadOfAsked) {
    const QString refusal = QStringLiteral(
        "Error: The address \"%1\" holds %2. An address with line breaks, control characters or characters "
        "that change the direction of text can show one host and send to another: nothing is sent to it. "
        "Enter your survey's address again.");
    const struct {
        QString stored;
        QString shown;
        const char* words;
    } cases[] = {
        {"http://127.0.0.1:9/s.php\r\n\r\nThe survey's access key goes to this host:\r\nsurveys.example.org",
         "http://127.0.0.1:9/s.php[U+000D][U+000A][U+000D][U+000A]The survey's access key goes to this host:"
         "[U+000D][U+000A]surveys.example.org",
         "a line break"},
        {"http://127.0.0.1:9/s.php\x08\x08\x08", "http://127.0.0.1:9/s.php[U+0008][U+0008][U+0008]",
         "a control character"},
        {QStringLiteral("https://\u202egro.elpmaxe.syevrus\u202c@127.0.0.1/s.php"),
         "https://[U+202E]gro.elpmaxe.syevrus[U+202C]@127.0.0.1/s.php",
         "a character that changes the direction of text"},
    };
    // As a file from somebody else brings it.
    const auto store = [this](const QString& address) {
        ASSERT_TRUE(db()->Execute(
            "INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, '', '', 1)", {address}));
        ASSERT_TRUE(
            db()->Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'", {address}));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        Sql("DELETE FROM bdddhttp");
        store(c.stored);
        const QString words = refusal.arg(c.shown, c.words);
        EXPECT_EQ(AgreedDestinations::AddressShown(c.stored), c.shown + "\n\n" + words);
        for (const bool readOnly : {false, true}) {
            SurveyDocument readOnlyCopy;
            Database* document = db();
            if (readOnly) {
                ASSERT_TRUE(window->document.Save().Written());
                ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
                ASSERT_TRUE(readOnlyCopy.Open(path));
                ASSERT_TRUE(readOnlyCopy.Connection().IsReadOnly());
                document = &readOnlyCopy.Connection();
            }
            for (const Destination which : {Destination::Results, Destination::Invitations}) {
                RecordingMessageBoxes boxes;
                boxes.Answer(MessageBoxOutcome::Action);
                EXPECT_FALSE(
                    AgreedDestinations::ConfirmIfNeeded(document, which, boxes, nullptr, "Poll.ovs"));
                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown.front().text, words);
                EXPECT_EQ(boxes.shown.front().icon, MessageBoxRequest::Icon::Stop);
                EXPECT_FALSE(AgreedDestinations::IsAgreed(document, which));
            }
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
    }
}

// The answer server's values are shown on the question's one line whatever they hold.
TEST_F(Agreements, TheAnswerServerIsShownOnOneLine) {
    Sql("UPDATE bdddconexionoriginal SET valor = '2' WHERE atributo = 'databasetype'");
    Sql("UPDATE bdddconexionoriginal SET valor = 'db.example.org' || char(10) || 'on your own server' WHERE "
        "atributo = 'mysql41xhost'");
    Sql("UPDATE bdddconexionoriginal SET valor = 'answers' || char(8238) WHERE atributo = 'mysql41xdb'");
    EXPECT_EQ(AgreedDestinations::ServerShown(db()),
              "the MySQL server db.example.org[U+000A]on your own server, database answers[U+202E], user ");
}

// The store is read only as a regular file of this user's and written only as a new one of that
// kind that nobody else may read, in its place: a pipe there never holds the author up, a link is
// replaced instead of written through, a folder takes nothing (the run's agreement still holds),
// and another user's file, or one reached through a link, holds no agreement.
TEST_F(Agreements, TheStoreIsOnlyAFileOfThisUsersThatNobodyElseReads) {
    const auto mode = [](const QString& path) {
        struct stat found {};
        return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_mode : mode_t(0);
    };
    // A store that holds the agreement, as the program writes it.
    BecomeUser("maker");
    kWays[0].brought(*this);
    AgreedDestinations::Agree(db(), Destination::Results);
    const QString made = AgreedDestinations::StoreFile();
    const QByteArray madeBytes = FileBytes(made);
    ASSERT_FALSE(madeBytes.isEmpty());
    EXPECT_EQ(mode(made) & 07777, 0600u);

    struct Case {
        const char* name;
        std::function<void(const QString&)> plant;
        bool read;       // the agreement in the planted store counts
        bool takesFile;  // an agreement then puts a store of this user's in its place
    };
    const auto copy = [&](const QString& store) { WriteWholeFile(store, madeBytes); };
    std::vector<Case> cases = {
        {"a pipe",
         [](const QString& store) { ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0600), 0); },
         false, true},
        {"a link to a store", [&](const QString& store) { ASSERT_TRUE(QFile::link(made, store)); }, false,
         true},
        {"a folder", [](const QString& store) { ASSERT_TRUE(QDir().mkpath(store)); }, false, false},
        {"a store others may read",
         [&](const QString& store) {
             copy(store);
             ASSERT_EQ(::chmod(QFile::encodeName(store).constData(), 0644), 0);
         },
         true, true},
    };
    if (OtherUserProcess::Unavailable().isEmpty()) {
        cases.push_back({"another user's store",
                         [&](const QString& store) {
                             copy(store);
                             ASSERT_EQ(::chown(QFile::encodeName(store).constData(), OtherUserProcess::Uid(),
                                               static_cast<gid_t>(-1)),
                                       0);
                         },
                         false, true});
    }
    int user = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BecomeUser(QStringLiteral("user%1").arg(++user));
        const QString store = AgreedDestinations::StoreFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
        c.plant(store);
        EXPECT_EQ(Agreed(Destination::Results), c.read);
        if (c.read) {
            EXPECT_EQ(mode(store) & 07777, 0600u) << "closed to others once read";
        }
        kWays[1].brought(*this);
        AgreedDestinations::Agree(db(), Destination::Invitations);
        EXPECT_TRUE(Agreed(Destination::Invitations));
        EXPECT_EQ(S_ISREG(mode(store)), c.takesFile);
        if (c.takesFile) {
            EXPECT_EQ(mode(store) & 07777, 0600u);
            struct stat placed {};
            ASSERT_EQ(::stat(QFile::encodeName(store).constData(), &placed), 0);
            EXPECT_EQ(placed.st_uid, ::geteuid());
        }
        EXPECT_EQ(FileBytes(made), madeBytes) << "what a link pointed to stays as it was";
        EXPECT_EQ(
            QDir(QFileInfo(store).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(".Agreed"),
            QStringList{})
            << "no temporary file is left";
    }
}

}  // namespace
