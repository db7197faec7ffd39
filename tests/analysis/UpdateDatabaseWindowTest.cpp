// The Update Database window in a real survey window, offscreen, against a scripted server on
// loopback: how the command opens it (and refuses to), what OK stores, that a download that was
// to replace the local results keeps them when it fails, is cancelled or is cut short by closing
// the window, and that a web server refusing every request ends the download within three
// requests, whatever login it asks for, with words that name it.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "WindowFixture.h"
#include "analysis/GetFileJob.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/DWToolbar.h"
#include "document/AgreedDestinations.h"
#include "document/DocumentFixtures.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "support/LoginSchemes.h"
#include "support/RefusalWords.h"
#include "support/ScriptedHttpServer.h"

namespace {

using namespace DocumentWindowRules;

// What the local results hold, table by table.
const char kCounts[] =
    "SELECT (SELECT count(*) FROM ovusers) || '/' || (SELECT count(*) FROM ovanswers) || '/' || "
    "(SELECT count(*) FROM ovextras)";

class UpdateDatabaseWindowTest : public SurveyWindowTest {
  protected:
    // A survey with three respondents, their answers and one open text, whose Design section
    // knows its server database when `configured`.
    winPrincipal* OpenSurvey(bool configured = true) {
        const QString path = MakeSurvey(QStringLiteral("Poll.ovs"));
        ExecuteOn(
            path,
            "INSERT INTO ovusers (susid, ipaddress) VALUES (1, '10.0.0.1'), (2, '10.0.0.2'), (3, '10.0.0.3');"
            "INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 10, 101), (2, 2, 10, 102), "
            "(3, 3, 10, 101);"
            "INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (1, 2, 'Hello')");
        winPrincipal* window = Open(path);
        if (window != nullptr && configured) {
            ParametrosDataBase settings(window->DBLite());
            EXPECT_GE(settings.InsertarConexionMySQL41xOriginal("db.example.org", "survey", "secret",
                                                                "answers", "", "t1"),
                      1);
            window->Guardar();
        }
        return window;
    }
    static winParametrosBaseDatosAnalyzer* Dialog(winPrincipal* window) {
        return window->findChild<winParametrosBaseDatosAnalyzer*>();
    }
    // A copy's road with the first survey's address typed into the window (below): a copy not
    // published yet, one published anew with a key of its own, and one that kept the first
    // survey's key (it held results) until Create Script's New Key replaced it.
    enum class Copy { NotPublished, PublishedAnew, GivenNewKey };
    void TypeTheFirstAddressInACopy(winPrincipal* window, Copy copy);
    // Waits for the dialog's run to end; its message box, if any, is shown on the next turn.
    static bool WaitForEnd(winParametrosBaseDatosAnalyzer* dialog) {
        const bool ended = QTest::qWaitFor([&] { return dialog->TargetJob() == nullptr; }, kEventLimitMs);
        QTest::qWait(20);
        return ended;
    }
};

TEST_F(UpdateDatabaseWindowTest, TheMenuAndTheToolbarOpenItOnlyOnceTheDesignSettingsExist) {
    winPrincipal* window = OpenSurvey(false);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    Item(MenuItem::BaseDatosActualizar)->trigger();
    EXPECT_EQ(BoxTexts(), QStringList{winParametrosBaseDatosAnalyzer::kErrorNecesitaCrearConexionOriginal()});
    EXPECT_EQ(Dialog(window), nullptr);

    ParametrosDataBase(window->DBLite()).InsertarConexionSQLiteOriginal("answers.db");
    for (const bool toolbar : {false, true}) {
        SCOPED_TRACE(toolbar);
        if (toolbar) {
            ASSERT_TRUE(Press(window->dwAnalyzer(), BotonesToolbarAnalisis::kActualizarData()));
        } else {
            Item(MenuItem::BaseDatosActualizar)->trigger();
        }
        winParametrosBaseDatosAnalyzer* dialog = Dialog(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->windowTitle(), "Database Settings");
        // No settings yet: empty fields, the first encoding, no run.
        EXPECT_EQ(dialog->efURLHTTP()->text(), "");
        EXPECT_EQ(dialog->efPassHTTP()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog->pmTipoEncoding()->currentText(), "Unicode (UTF-8)");
        EXPECT_FALSE(dialog->pbProgreso()->isVisible());
        dialog->pbCancelar()->click();
        QTest::qWait(0);
        EXPECT_EQ(Dialog(window), nullptr) << "Cancel closes it and it is gone";
    }
    EXPECT_TRUE(BoxTexts().isEmpty());
}

// The settings typed stay in the survey file once the survey script answers the run with them: a
// run refused before that leaves the file unchanged, and the window keeps them to try again.
TEST_F(UpdateDatabaseWindowTest, OkStoresOneRowOfSettingsAndASearchHitIsSelected) {
    bool script = false;
    ScriptedHttpServer server([&script](const SeenRequest&) {
        ScriptedAnswer answer;
        answer.status = script ? 200 : 404;
        // A survey without respondents yet.
        answer.body = script ? "OVA=002001000;S=0;L=1;R=0\n\n" : "Not Found";
        return answer;
    });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    dialog->efURLHTTP()->setText(server.Url());
    dialog->efUserHTTP()->setText("ann");
    dialog->efPassHTTP()->setText("it's");
    // A separator is no encoding: the first entry instead.
    dialog->pmTipoEncoding()->setCurrentIndex(1);
    EXPECT_EQ(dialog->pmTipoEncoding()->currentIndex(), 0);
    dialog->pmTipoEncoding()->setCurrentIndex(2);
    dialog->pbAceptar()->click();
    EXPECT_TRUE(dialog->Downloading());
    EXPECT_FALSE(dialog->efURLHTTP()->isEnabled());
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_NE(dialog->UltimoResultado().code, GetFileJob::kActualizado);
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT url FROM bdddhttp"), QStringList());
    // A run that failed leaves the window open and idle, with what was typed.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->efURLHTTP()->isEnabled());
    EXPECT_FALSE(dialog->pbProgreso()->isVisible());
    EXPECT_EQ(dialog->efPassHTTP()->text(), "it's");
    dialog->efUserHTTP()->setText("bob");
    script = true;
    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    BoxTexts();
    EXPECT_EQ(dialog->UltimoResultado().code, GetFileJob::kNoHayData);
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_EQ(Rows(*window->DBLite(),
                   "SELECT url || '|' || username || '|' || password || '|' || endid FROM bdddhttp"),
              QStringList{server.Url() + "|bob|it's|" +
                          Scalar(*window->DBLite(),
                                 "SELECT endid FROM endctipos WHERE nombre = 'Western (ISO-8859-1)'")});
    dialog->close();
    QTest::qWait(0);

    // Opened again, from a search hit in the user name.
    dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window, AnalysisField::DownloadUser, "ob");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->pmTipoEncoding()->currentText(), "Western (ISO-8859-1)");
    EXPECT_EQ(dialog->efUserHTTP()->selectedText(), "ob");
    EXPECT_EQ(dialog->efPassHTTP()->text(), "it's");
    dialog->close();
}

// An address the window opens with came from the file: OK shows it and asks before the survey's
// key goes there (Cancel the default: nothing is sent, nothing stored); agreed once, the next OK
// asks no more. An address typed into the window is the author's own and is not asked about.
TEST_F(UpdateDatabaseWindowTest, TheKeyGoesToAnAddressOfTheFileOnlyOnceTheAuthorAgrees) {
    ScriptedHttpServer server([](const SeenRequest&) {
        ScriptedAnswer answer;
        answer.body = "OVA=002001000;S=0;L=1;R=0\n\n";
        return answer;
    });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    const QString brought = server.Url("/theirs.php");
    ASSERT_TRUE(db->Execute("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, 'ann', '', 1)",
                            {brought}));
    const QString question =
        AgreedDestinations::kPreguntaDescargar().arg("Poll.ovs", AgreedDestinations::AddressShown(brought));
    auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    dialog->efUserHTTP()->setText("bob");
    dialog->pbAceptar()->click();
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_TRUE(scope.boxes().shown.back().cancel.isDefault);
    EXPECT_EQ(BoxTexts(), QStringList{question});
    QTest::qWait(50);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(dialog->Downloading());
    EXPECT_EQ(Scalar(*db, "SELECT username FROM bdddhttp"), "ann") << "nothing stored";

    scope.boxes().Answer(MessageBoxOutcome::Action);  // Download
    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts(), (QStringList{question, GetFileJob::kNoHayDataMensaje()}));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests.first().path.startsWith("/theirs.php?"));
    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts(), QStringList{GetFileJob::kNoHayDataMensaje()});

    dialog->efURLHTTP()->setText(server.Url("/typed.php"));
    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts(), QStringList{GetFileJob::kNoHayDataMensaje()});
    EXPECT_TRUE(server.requests.last().path.startsWith("/typed.php?"));
    dialog->close();
}

// An address that could show one host and send to another, typed or brought by the file, and a
// user name that no login can carry as typed are refused in words when OK is pressed: no question,
// nothing stored, nothing sent. The field to mend has the focus.
TEST_F(UpdateDatabaseWindowTest, AnAddressOrUserNameThatCannotGoOutAsTypedIsRefusedInWords) {
    ScriptedHttpServer server([](const SeenRequest&) {
        ScriptedAnswer answer;
        answer.body = "OVA=002001000;S=0;L=1;R=0\n\n";
        return answer;
    });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    const QString address = server.Url("/survey.php");
    const QString brought = address + "\nThe survey's access key goes to this host:\nsurveys.example.org";
    ASSERT_TRUE(db->Execute("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, 'ann', '', 1)",
                            {brought}));
    const QString addressWords = RefusalWords::Address();
    const QString userWords = RefusalWords::User();
    auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->efURLHTTP()->text(), brought);
    const struct {
        QString url;  // empty: as the window opened
        QString user;
        QString message;
        bool userField;
    } cases[] = {
        {{},
         "ann",
         addressWords.arg(
             address + "[U+000A]The survey's access key goes to this host:[U+000A]surveys.example.org",
             "a line break"),
         false},
        {QStringLiteral("https://\u202egro.elpmaxe.syevrus@127.0.0.1/s.php"), "ann",
         addressWords.arg("https://[U+202E]gro.elpmaxe.syevrus@127.0.0.1/s.php",
                          "a character that changes the direction of text"),
         false},
        {address + "\x1b", "ann", addressWords.arg(address + "[U+001B]", "a control character"), false},
        {address, "ann\r\nX-Injected: 1", userWords.arg("ann[U+000D][U+000A]X-Injected: 1", "a line break"),
         true},
        {address, "ann\"x", userWords.arg("ann\"x", "a double quote (\")"), true},
        {address, "ann:admin", userWords.arg("ann:admin", "a colon (:)"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialog->efURLHTTP()->setText(c.url.isEmpty() ? brought : c.url);
        dialog->efUserHTTP()->setText(c.user);
        scope.boxes().Answer(MessageBoxOutcome::Action);  // would agree, were it asked
        dialog->pbAceptar()->click();
        ASSERT_EQ(scope.boxes().shown.size(), 1u);
        EXPECT_EQ(scope.boxes().shown.back().icon, MessageBoxRequest::Icon::Stop);
        EXPECT_EQ(BoxTexts(), QStringList{c.message});
        EXPECT_FALSE(dialog->Downloading());
        EXPECT_EQ(dialog->focusWidget(), c.userField ? dialog->efUserHTTP() : dialog->efURLHTTP());
    }
    QTest::qWait(50);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(Rows(*db, "SELECT url || '|' || username FROM bdddhttp"), QStringList{brought + "|ann"});
    EXPECT_FALSE(AgreedDestinations::IsAgreed(db, AgreedDestinations::Destination::Results));
    dialog->close();
}

// A download never set up offers the script address and login of the invitations' Connection
// Setting (the same generated script); stored settings of its own come first.
TEST_F(UpdateDatabaseWindowTest, TheInvitationsScriptAddressIsOfferedUntilTheDownloadHasItsOwn) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    ASSERT_TRUE(
        db->Execute("UPDATE invdparametros SET valor = 'http://example.org/survey/index.php' "
                    "WHERE descripcion = 'url'"));
    ASSERT_TRUE(db->Execute("UPDATE invdparametros SET valor = 'ann' WHERE descripcion = 'urluser'"));
    auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->efURLHTTP()->text(), "http://example.org/survey/index.php");
    EXPECT_EQ(dialog->efUserHTTP()->text(), "ann");
    dialog->close();
    QTest::qWait(0);

    ASSERT_EQ(ParametrosDataBase(db).InsertarConexionHTTP("http://example.org/other.php", "", "", 1), 1);
    dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->efURLHTTP()->text(), "http://example.org/other.php");
    EXPECT_EQ(dialog->efUserHTTP()->text(), "");
    dialog->close();
}

// A copy holds the first survey's results address beside its own Connection Setting: the window
// offers the address that is this survey's, the one the author gave for its key or the one that
// took its key, even after the first survey's address was confirmed once.
TEST_F(UpdateDatabaseWindowTest, TheWindowOffersTheAddressThatIsThisSurveys) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    using AgreedDestinations::Destination;
    const QString first = "http://example.org/first/survey.php";
    const QString copy = "http://example.org/copy/survey.php";
    SurveyAccessKey::Ensure(db);
    ASSERT_TRUE(db->Execute("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, 'ann', '', 1)",
                            {first}));
    ASSERT_TRUE(db->Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'", {copy}));
    const struct {
        const char* what;
        std::function<void()> step;
        QString offered;
    } cases[] = {
        {"both came with the file", [] {}, first},
        {"the copy's address entered", [&] { AgreedDestinations::Agree(db, Destination::Invitations, copy); },
         copy},
        {"the first survey's address confirmed once",
         [&] { AgreedDestinations::Agree(db, Destination::Results, first); }, first},
        {"the copy's invitations went through its address",
         [&] { AgreedDestinations::Served(db, Destination::Invitations, copy); }, copy},
        {"a download went through the first survey's address",
         [&] { AgreedDestinations::Served(db, Destination::Results, first); }, first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->efURLHTTP()->text(), c.offered);
        dialog->close();
        QTest::qWait(0);
    }
}

// A copy saved without results and invitees, published anew: its file still names the first
// survey's results address, whose script refuses the copy's key. The window offers the address the
// author entered for the copy's invitations (the same script), and the download goes there without
// asking about it; the first survey's address, tried again, is told as another survey's.
TEST_F(UpdateDatabaseWindowTest, ACopyPublishedAnewDownloadsFromItsOwnAddress) {
    ScriptedHttpServer server([](const SeenRequest& request) {
        ScriptedAnswer answer;
        answer.body = request.path.startsWith("/first/") ? "OVA=002001000;S=-3;L=0;R=0\n"
                                                         : "OVA=002001000;S=0;L=1;R=0\n\n";
        return answer;
    });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    const QString first = server.Url("/first/survey.php");
    const QString copy = server.Url("/copy/survey.php");
    // Create Script gave the copy a key of its own.
    SurveyAccessKey::Ensure(db);
    ASSERT_TRUE(db->Execute("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, 'ann', '', 1)",
                            {first}));
    ASSERT_EQ(InvitacionesParametros(db).ActualizarURLovinvitations(copy, "bob", "pw"), 1);
    auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->efURLHTTP()->text(), copy);
    EXPECT_EQ(dialog->efUserHTTP()->text(), "bob");
    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts(), QStringList{GetFileJob::kNoHayDataMensaje()}) << "no question about the address";
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests.first().path.startsWith("/copy/survey.php?"));
    EXPECT_EQ(Scalar(*db, "SELECT url FROM bdddhttp"), copy);

    dialog->efURLHTTP()->setText(first);
    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts(),
              QStringList{GetFileJob::kErrorDireccionDeOtraEncuestaInvitaciones().arg(first, copy)});
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
}

// A copy saved without results and invitees holds the first survey's results address; its author
// entered the copy's own address for the invitations. Typed into the window (which offers the
// copy's own), the first survey's address is one the file holds already: storing it agrees to
// nothing, so OK asks, saying whose address it is and naming the copy's own. Cancel sends and
// stores nothing; Download is the author's word, and the download goes there, whose script tells
// what it is; typed again, it is not asked about any more. A copy published anew has a key of its
// own; one not yet published has none.
void UpdateDatabaseWindowTest::TypeTheFirstAddressInACopy(winPrincipal* window, Copy kind) {
    const bool published = kind != Copy::NotPublished;
    ScriptedHttpServer server([](const SeenRequest& request) {
        ScriptedAnswer answer;
        answer.body = request.path.startsWith("/first/") ? "OVA=002001000;S=-3;L=0;R=0\n"
                                                         : "OVA=002001000;S=0;L=1;R=0\n\n";
        return answer;
    });
    Database* db = window->DBLite();
    const QString first = server.Url("/first/survey.php");
    const QString copy = server.Url("/copy/survey.php");
    if (published) {
        SurveyAccessKey::Ensure(db);
    }
    if (kind == Copy::GivenNewKey) {
        // Nothing tells this key from the first survey's re-published one but the copy's own
        // address, entered for its invitations below.
        SurveyAccessKey::ForPublication(db, false);
    }
    ASSERT_TRUE(db->Execute("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, 'ann', '', 1)",
                            {first}));
    ASSERT_EQ(InvitacionesParametros(db).ActualizarURLovinvitations(copy, "bob", "pw"), 1);
    const QString shown = AgreedDestinations::AddressShown(first);
    const QString question =
        published
            ? "Download the results of \"Poll.ovs\" from this address?\n\n" + shown +
                  "\n\nThis is where the survey this file was copied from is published: the address came "
                  "with "
                  "the file, and has not been entered or confirmed on this computer for this survey's access "
                  "key. This survey's own address is " +
                  copy +
                  " (Invitations > Connection Setting).\n\nEvery download sends the survey's access key to "
                  "the "
                  "address, and what it answers becomes the survey's results. Download from it only if it "
                  "really is your own survey's address; otherwise choose Cancel and enter your survey's "
                  "address here."
            : "Download the results of \"Poll.ovs\" from this address?\n\n" + shown +
                  "\n\nThis is where the survey this file was copied from is published: the address came "
                  "with "
                  "the file, and has not been entered or confirmed on this computer. This file holds no "
                  "access "
                  "key yet: a copy saved without its results and invitees is a survey of its own, which that "
                  "survey does not answer, until Create Script publishes it at its own address, " +
                  copy +
                  " (Invitations > Connection Setting).\n\nDownload from this address only if it really is "
                  "your own survey's address; otherwise choose Cancel.";
    const QString refusal = published
                                ? GetFileJob::kErrorDireccionDeOtraEncuestaInvitaciones().arg(first, copy)
                                : SurveyAccessKey::kSinClaveDelPublicado().arg(first);

    auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->efURLHTTP()->text(), copy);
    dialog->efURLHTTP()->setText(first);
    dialog->efUserHTTP()->setText("ann");
    dialog->pbAceptar()->click();
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.back().action.caption, "Download");
    EXPECT_TRUE(scope.boxes().shown.back().cancel.isDefault);
    EXPECT_FALSE(scope.boxes().shown.back().action.isDefault);
    EXPECT_EQ(BoxTexts(), QStringList{question});
    QTest::qWait(50);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Downloading());
    EXPECT_EQ(dialog->efURLHTTP()->text(), first);
    EXPECT_EQ(Scalar(*db, "SELECT url || '|' || username FROM bdddhttp"), first + "|ann");
    EXPECT_FALSE(AgreedDestinations::IsAgreed(db, AgreedDestinations::Destination::Results, first));

    scope.boxes().Answer(MessageBoxOutcome::Action);  // Download
    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts(), (QStringList{question, refusal}));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests.first().path.startsWith("/first/survey.php?"));

    dialog->pbAceptar()->click();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(BoxTexts(), QStringList{refusal}) << "confirmed once";
    EXPECT_EQ(server.requests.size(), 2);
    dialog->close();
}

TEST_F(UpdateDatabaseWindowTest, TheFirstSurveysAddressTypedInACopyPublishedAnewIsToldAsWhatItIs) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    TypeTheFirstAddressInACopy(window, Copy::PublishedAnew);
}

// The first survey's address is another survey's: its refusal never sends the author to upload
// the copy over that survey's files.
TEST_F(UpdateDatabaseWindowTest, TheFirstSurveysAddressTypedInACopyGivenANewKeyIsToldAsWhatItIs) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    TypeTheFirstAddressInACopy(window, Copy::GivenNewKey);
}

TEST_F(UpdateDatabaseWindowTest, TheFirstSurveysAddressTypedInACopyNotYetPublishedIsToldAsWhatItIs) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    SurveyAccessKey::Forget(window->DBLite());
    TypeTheFirstAddressInACopy(window, Copy::NotPublished);
}

// The window, modal, blocks the survey window's menu bar: it carries the Edit menu itself. Its
// Select All is offered while one of the three text fields has the focus, and selects that
// field's text; the commands that act on other windows wait.
TEST_F(UpdateDatabaseWindowTest, SelectAllOfTheEditMenuSelectsTheFocusedField) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* dialog = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, kEventLimitMs));
    // The window's own menu bar, above its fields, holds the program's Edit menu.
    auto* bar = dialog->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_LE(bar->geometry().bottom(), dialog->efURLHTTP()->mapTo(dialog, QPoint(0, 0)).y());
    QMenu* edit = nullptr;
    for (QAction* title : bar->actions()) {
        edit = title->menu() != nullptr && title->menu()->objectName() == "EditarMenu" ? title->menu() : edit;
    }
    ASSERT_NE(edit, nullptr);
    QAction* selectAll = nullptr;
    for (QAction* action : edit->actions()) {
        selectAll = action->objectName() == "EditSelectAll" ? action : selectAll;
    }
    ASSERT_NE(selectAll, nullptr);
    dialog->efURLHTTP()->setText("http://127.0.0.1/survey.php");
    dialog->efUserHTTP()->setText("ann");
    dialog->efPassHTTP()->setText("it's");
    for (QLineEdit* field : {dialog->efURLHTTP(), dialog->efUserHTTP(), dialog->efPassHTTP()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        field->deselect();
        // The menu as the user opens it.
        emit edit->aboutToShow();
        ASSERT_TRUE(selectAll->isEnabled());
        EXPECT_FALSE(Item(MenuItem::EditarFind)->isEnabled());
        EXPECT_FALSE(Item(MenuItem::EditarPreferencias)->isEnabled());
        selectAll->trigger();
        EXPECT_EQ(field->selectedText(), field->text());
    }
    dialog->pmTipoEncoding()->setFocus();
    emit edit->aboutToShow();
    EXPECT_FALSE(selectAll->isEnabled());
    dialog->close();
    QTest::qWait(0);
    // With the window gone the survey window's commands are back.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    emit edit->aboutToShow();
    EXPECT_TRUE(Item(MenuItem::EditarPreferencias)->isEnabled());
}

// The discard window's "OK/Update Database" deletes the local results before the download: they
// come back unless the download brought the server's in.
TEST_F(UpdateDatabaseWindowTest, ResultsDeletedForTheDownloadComeBackWhenItDoesNotComplete) {
    ScriptedAnswer next;
    ScriptedHttpServer server([&next](const SeenRequest&) { return next; });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ParametrosDataBase(window->DBLite()).InsertarConexionHTTP(server.Url(), "ann", "secret", 1);
    const QString before = Scalar(*window->DBLite(), kCounts);
    ASSERT_EQ(before, "3/3/1");

    enum class End { Refused, Missing, Cancelled, Closed };
    for (const End end : {End::Refused, End::Missing, End::Cancelled, End::Closed}) {
        SCOPED_TRACE(int(end));
        next = ScriptedAnswer();
        if (end == End::Refused) {
            next.status = 401;
            next.headers = {{"WWW-Authenticate", "Basic realm=\"survey\""}};
        } else if (end == End::Missing) {
            next.status = 404;
        } else {
            next.action = ScriptedAnswer::Action::Hang;
        }
        auto* dialog =
            winParametrosBaseDatosAnalyzer::MenuActualizarData(*window, AnalysisField::None, {}, true);
        ASSERT_NE(dialog, nullptr);
        dialog->pbAceptar()->click();
        EXPECT_EQ(Scalar(*window->DBLite(), kCounts), "0/0/0") << "deleted while the run goes on";
        if (end == End::Cancelled) {
            dialog->pbCancelar()->click();
            EXPECT_TRUE(dialog->efURLHTTP()->isEnabled()) << "the fields come back at once";
        }
        if (end == End::Closed) {
            const int requests = server.requests.size();
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() > requests; }, kEventLimitMs));
            dialog->close();
            // The run has stopped before the window went: the results are back, nothing is told.
            EXPECT_EQ(Scalar(*window->DBLite(), kCounts), before);
            QTest::qWait(20);
            EXPECT_EQ(Dialog(window), nullptr);
            EXPECT_TRUE(BoxTexts().isEmpty());
            continue;
        }
        ASSERT_TRUE(WaitForEnd(dialog));
        const Outcome& result = dialog->UltimoResultado();
        EXPECT_EQ(BoxTexts(), QStringList{result.Text()});
        if (end == End::Refused) {
            EXPECT_EQ(result.code, GetFileJob::kSinAutorizacion);
            EXPECT_EQ(result.Text(), GetFileJob::kErrorIncorrectoUsuarioClave());
        } else if (end == End::Cancelled) {
            EXPECT_TRUE(result.Cancelled());
            EXPECT_TRUE(result.Text().startsWith(GetFileJob::kUserCancelled()))
                << result.Text().toStdString();
        } else {
            EXPECT_LT(result.code, 0);
        }
        EXPECT_EQ(Scalar(*window->DBLite(), kCounts), before);
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
        QTest::qWait(0);
    }
    // The window's other unsaved work stays: the settings its OK stored.
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM bdddhttp"), "1");
    EXPECT_TRUE(window->DBLite()->InTransaction());
}

// A web server that refuses every request (401) for each login scheme, alone and beside Basic:
// the download ends after at most three requests with the words that name what the server asked
// for, in a box that shows them as plain text (markup as the characters it is); the window is idle
// again and its progress bar gone, the results as they were.
TEST_F(UpdateDatabaseWindowTest, AServerRefusingEveryRequestEndsTheDownloadWithinThreeRequests) {
    const LoginSchemes::Refusing* row = nullptr;
    ScriptedHttpServer server([&row](const SeenRequest&) {
        ScriptedAnswer refusal;
        refusal.status = 401;
        refusal.body = "<html>401 Authorization Required</html>";
        for (const QByteArray& offered : row->offered) {
            refusal.headers.append({"WWW-Authenticate", offered});
        }
        refusal.keepAlive = true;
        return refusal;
    });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ParametrosDataBase(window->DBLite()).InsertarConexionHTTP(server.Url(), "ann", "secret", 1);
    const QString before = Scalar(*window->DBLite(), kCounts);
    const QList<LoginSchemes::Refusing> table = LoginSchemes::Table();
    for (const LoginSchemes::Refusing& refusing : table) {
        SCOPED_TRACE(refusing.name);
        row = &refusing;
        server.requests.clear();
        auto* dialog =
            winParametrosBaseDatosAnalyzer::MenuActualizarData(*window, AnalysisField::None, {}, false);
        ASSERT_NE(dialog, nullptr);
        dialog->pbAceptar()->click();
        ASSERT_TRUE(WaitForEnd(dialog));
        EXPECT_EQ(server.requests.size(), refusing.requests);
        EXPECT_EQ(dialog->UltimoResultado().code, GetFileJob::kSinAutorizacion);
        EXPECT_EQ(BoxTexts(), QStringList{refusing.words});
        EXPECT_TRUE(dialog->efURLHTTP()->isEnabled());
        EXPECT_FALSE(dialog->pbProgreso()->isVisible());
        EXPECT_EQ(Scalar(*window->DBLite(), kCounts), before);
        dialog->close();
        QTest::qWait(0);
    }
}

}  // namespace
