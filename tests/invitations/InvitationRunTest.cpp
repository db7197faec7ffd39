// The invitation and reminder runs against a scripted survey script on loopback: what each person
// becomes, what the document stores, what the run sends (and does not), the failures that end a
// run, the login (within three requests whatever scheme the server asks for), the time-out, a
// second run at the same time, a cancel, a document that cannot store what the script accepted and
// a read-only one.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTextDocument>
#include <functional>

#include "common/platform/ModMensajes.h"
#include "common/sql/Savepoint.h"
#include "document/AgreedDestinations.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SettingsFixture.h"
#include "document/SurveyAccessKey.h"
#include "document/clsVersiones.h"
#include "invitations/InvitacionJob.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/RecordatorioJob.h"
#include "support/LoginSchemes.h"
#include "support/RefusalWords.h"
#include "support/ScriptedHttpServer.h"

namespace {

using K = InviteeReport::Kind;

const QString kKey = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");
const QByteArray kLost =
    "Error: Orvenda Survey cannot continue with the invitation process, please check the internet connection "
    "and try again.";

QByteArray Line(int status) {
    return QByteArrayLiteral("OVI=002001000;S=") + QByteArray::number(status) + ";L=0;R=0";
}

// The invitation code the script gives the address: 32 hexadecimal digits, as its own are.
QString Code(const QString& email) {
    return QString::fromLatin1(QCryptographicHash::hash(email.toUtf8(), QCryptographicHash::Md5).toHex());
}

ScriptedAnswer Answer(const QByteArray& body, int status = 200) {
    ScriptedAnswer answer;
    answer.body = body;
    answer.status = status;
    return answer;
}

// Records what the run reports, person by person.
struct Reports final : InvitationRunListener {
    void InviteeReported(const InviteeReport& report) override { seen << report; }
    QList<InviteeReport> seen;
};

// The survey script as the generated one answers the engine: start opens a session (a cookie)
// with the survey's key; every later command needs it. Invitees are kept with a code; a few
// addresses behave as the test needs.
class FakeScript {
  public:
    FakeScript() : server([this](const SeenRequest& request) { return Handle(request); }) {}

    ScriptedAnswer Handle(const SeenRequest& request) {
        if (onRequest) {
            onRequest(request);
        }
        // A web server that died: the connection closes at once.
        if (dead) {
            ScriptedAnswer gone;
            gone.action = ScriptedAnswer::Action::Close;
            return gone;
        }
        if (request.path != "/survey.php") {
            return Answer("<html><title>404 Not Found</title></html>", 404);
        }
        // A protected folder of the web server demands its login on every request.
        if (!login.isEmpty() && request.headers.value("authorization") != "Basic " + login.toBase64()) {
            ScriptedAnswer challenge = Answer("<html>401 Authorization Required</html>", 401);
            challenge.headers = {{"WWW-Authenticate", "Basic realm=\"survey\""}};
            return challenge;
        }
        const QString command = request.form.value("ovicmd");
        commands << command +
                        (request.form.contains("email") ? " " + request.form.value("email") : QString());
        if (command == "start") {
            if (request.form.value("hash") != kKey) {
                return Answer(Line(-9) + "\n");
            }
            ScriptedAnswer answer = Answer(Line(0));
            answer.headers = {
                {"Set-Cookie", "OVRUN=run" + QByteArray::number(++runs) + "; path=/; HttpOnly"}};
            return answer;
        }
        if (request.headers.value("cookie") != "OVRUN=run" + QByteArray::number(runs)) {
            return Answer(Line(-9) + "\n");
        }
        const QString email = request.form.value("email");
        if (command == "configure") {
            return configure;
        }
        if (command == "invite") {
            if (invited.contains(email)) {
                return Answer(Line(-15) + "\n");
            }
            // Stored, and the web server dies before it mails them: gone, it takes no connection
            // any more.
            if (email == diesAt) {
                invited.insert(email, Code(email));
                dead = true;
                server.StopListening();
                ScriptedAnswer gone;
                gone.action = ScriptedAnswer::Action::Close;
                return gone;
            }
            if (email.startsWith("refused")) {
                return Answer(Line(-13) + "\n");
            }
            if (email.startsWith("known")) {
                return Answer(Line(-15) + "\n");
            }
            // Invited and mailed by an earlier run, which never heard the answer.
            if (email.startsWith("held")) {
                invited.insert(email, Code(email));
                return Answer(Line(-15) + "\n");
            }
            if (email.startsWith("lost")) {
                // Stored (and mailed) only when the address says so; the reply never arrives.
                if (email.startsWith("lostafter")) {
                    invited.insert(email, Code(email));
                }
                ScriptedAnswer cut = Answer(Line(0) + "\n");
                cut.action = ScriptedAnswer::Action::Truncate;
                return cut;
            }
            // A second line of the test's own instead of the script's.
            if (codeLines.contains(email)) {
                invited.insert(email, QString());
                return Answer(Line(0) + codeLines.value(email));
            }
            invited.insert(email, Code(email));
            return Answer(Line(0) + "\nIC=" + Code(email).toUtf8() + "\n");
        }
        if (command == "confirm") {
            if (!invited.contains(email)) {
                return Answer(Line(-12) + "\n" + email.toUtf8() + " was not stored.\n");
            }
            return Answer(Line(0) + "\nIC=" + invited.value(email).toUtf8() + "\n");
        }
        if (command == "remind") {
            if (silentReminders.contains(email)) {
                ScriptedAnswer cut = Answer(Line(0) + "\n");
                cut.action = ScriptedAnswer::Action::Truncate;
                return cut;
            }
            return Answer(Line(email.startsWith("refused") ? -13 : 0) + "\n");
        }
        return Answer(Line(-1) + "\n");
    }

    // The commands the script handled, in the order they came, with the address they name.
    QString Commands() const { return commands.join(", "); }

    ScriptedHttpServer server;
    std::function<void(const SeenRequest&)> onRequest;  // called first, for each request
    ScriptedAnswer configure = Answer(Line(0) + "\n");
    QByteArray login;  // "user:password" when the folder is protected
    QStringList commands;
    QHash<QString, QString> invited;
    QHash<QString, QByteArray> codeLines;  // address -> what follows the status line of its invite
    QSet<QString> silentReminders;         // reminded addresses whose answer never arrives
    QString diesAt;                        // the invitee the web server stores, then dies
    bool dead = false;
    int runs = 0;
};

class InvitationRuns : public SettingsTest {
  protected:
    // The settings of a run to the script (or to the address given), an address the author agreed
    // to for the survey's key.
    InvitationSettings Settings(const QString& url = {}) {
        InvitationSettings settings;
        settings.URLInvitation = url.isEmpty() ? script.server.Url() : url;
        AgreedDestinations::Agree(db(), AgreedDestinations::Destination::Invitations,
                                  settings.URLInvitation.trimmed());
        settings.Hash = kKey;
        settings.EmailFrom = "survey@example.org";
        settings.EmailSubject = "Invitation";
        settings.EmailBody = "Dear <<username>>: <<ic>>";
        return settings;
    }

    // The access key of a published survey, beside its structure fingerprint.
    void StoreKey() {
        ASSERT_TRUE(clsVersiones().GenerarClaveMD5(db()));
        Run("INSERT INTO verdcontrol (descripcion, valor) VALUES ('accesskey', '" + kKey + "')");
    }

    QStringList StoredInvitees() {
        return Rows(
            *db(),
            "SELECT username, email, extradata, invitationcode, susid FROM ovinvitations ORDER BY sinid");
    }

    FakeScript script;
};

TEST_F(InvitationRuns, EachPersonIsReportedAndOnlyWhatTheScriptAcceptedIsStored) {
    // Already invited before: one who has answered, one who has not.
    InvitacionesParametros(db()).InsertarInvitado("Kim", "known-answered@example.org", "", "k1");
    Run("UPDATE ovinvitations SET susid = 7 WHERE email = 'known-answered@example.org'");
    const QList<Invitee> people = {
        {"O'Brien, Ana", "ana@example.org", "room \"4\""},
        {"Bad", "not an address", ""},
        {"Pipe | Name", "pipe@example.org", ""},
        {"Line", "line@example.org", "a\nb"},
        {"Rafa", "refused@example.org", ""},
        {"Kai", "known-waiting@example.org", ""},
        {"Kim", "known-answered@example.org", ""},
        {"Lu", "lostafter@example.org", ""},
        {"Lea", "lost@example.org", ""},
        {"Zoë", "zoe@example.org", ""},
    };
    InvitacionJob run(db(), Settings(), people);
    Reports reports;
    run.SetListener(&reports);
    QStringList progress;
    QObject::connect(&run, &Job::Progress, [&](qint64, qint64, const QString& text) { progress << text; });
    const Outcome result = Job::RunToEnd(run);

    const struct {
        K kind;
        int status;
        QString message;
        QString code;
        bool mailUnsure;
    } expected[] = {
        {K::Invited, 0, "", Code("ana@example.org"), false},
        {K::InvalidAddress, 0, "Error: The e-mail address is not valid.", "", false},
        {K::ForbiddenCharacters, 0,
         "Error: Names, e-mail addresses and extra data cannot contain \"|\" or line breaks.", "", false},
        {K::ForbiddenCharacters, 0,
         "Error: Names, e-mail addresses and extra data cannot contain \"|\" or line breaks.", "", false},
        {K::Refused, -13, "Error: The e-mail could not be sent.", "", false},
        // Already invited, says the script, yet it holds no one of that address when asked: no
        // code to keep them by, and nobody to remind.
        {K::Refused, -12,
         "Error: The user could not be added to the database. known-waiting@example.org was not stored.", "",
         false},
        {K::AlreadyAnswered, -15, "Error: The person has been already invited.", "", false},
        // The reply was lost after the script stored the person: the confirm finds the code, and
        // nothing ever said that the mail went.
        {K::Invited, 0, "", Code("lostafter@example.org"), true},
        // Lost, and not stored by the script: recorded as lost, never as invited.
        {K::LostConnection, 0, QString::fromLatin1(kLost), "", false},
        {K::Invited, 0, "", Code("zoe@example.org"), false},
    };
    ASSERT_EQ(reports.seen.size(), std::size(expected));
    for (int i = 0; i < reports.seen.size(); ++i) {
        const InviteeReport& report = reports.seen[i];
        EXPECT_EQ(report.index, i);
        EXPECT_EQ(report.invitee.email, people[i].email);
        EXPECT_EQ(report.kind, expected[i].kind) << i;
        EXPECT_EQ(report.status, expected[i].status) << i;
        EXPECT_EQ(report.message, expected[i].message) << i;
        EXPECT_EQ(report.code, expected[i].code) << i;
        EXPECT_EQ(report.mailUnsure, expected[i].mailUnsure) << i;
    }
    // Only whom the script stored without saying that it mailed them; the one it told it did
    // not store is no doubt.
    EXPECT_EQ(InvitacionesParametros(db()).CorreosInciertos(), QStringList{"lostafter@example.org"});
    // Stored as typed: one quote, the extra data whole.
    EXPECT_EQ(StoredInvitees(),
              (QStringList{"Kim|known-answered@example.org||k1|7",
                           "O'Brien, Ana|ana@example.org|room \"4\"|" + Code("ana@example.org") + "|0",
                           "Lu|lostafter@example.org||" + Code("lostafter@example.org") + "|0",
                           "Zoë|zoe@example.org||" + Code("zoe@example.org") + "|0"}));
    // Nothing was posted for the refused texts and the bad address; a confirm followed each lost invite,
    // and the already invited person the document lacks (the script holds no code for them).
    EXPECT_EQ(script.Commands(),
              "start, configure, invite ana@example.org, invite refused@example.org, "
              "invite known-waiting@example.org, confirm known-waiting@example.org, invite "
              "known-answered@example.org, "
              "invite lostafter@example.org, "
              "confirm lostafter@example.org, invite lost@example.org, confirm lost@example.org, "
              "invite zoe@example.org");
    EXPECT_EQ(script.server.requests[2].form.value("username"), "O''Brien, Ana");

    // The run went through the list, and says honestly what became of everyone.
    EXPECT_EQ(result.code, InvitationRun::kCompletado);
    EXPECT_FALSE(result.Cancelled());
    const QString summary =
        "Invitees: 10. Invited: 3. Already invited and answered: 1. Refused by the survey script: 2. Invalid "
        "e-mail address: 1. Texts with \"|\" or line breaks: 2. "
        "No answer from the survey script: 1. May not have received the invitation e-mail (send them a "
        "reminder): 1.";
    EXPECT_EQ(result.Text(), summary);
    EXPECT_EQ(run.Summary().Text(), summary);
    EXPECT_FALSE(run.Summary().AllSent());
    EXPECT_FALSE(run.Summary().EveryoneKept());
    ASSERT_EQ(run.Summary().ToRemind().size(), 1);
    EXPECT_EQ(run.Summary().ToRemind().first().invitee.email, "lostafter@example.org");
    EXPECT_EQ(progress.first(), "Inviting... 1/10");
    EXPECT_EQ(progress.at(3), "Inviting... 4/10");
    EXPECT_EQ(progress.size(), 11);
    EXPECT_FALSE(InvitationRun::RunInProgress());
}

TEST_F(InvitationRuns, ARunInWhichEveryoneWasInvitedSaysSo) {
    InvitacionJob run(db(), Settings(), {{"Ana", "ana@example.org", ""}, {"", "bo@example.org", "x"}});
    const Outcome result = Job::RunToEnd(run);
    EXPECT_EQ(result.code, InvitationRun::kCompletado);
    EXPECT_EQ(result.Text(), "Process completed successfully");
    EXPECT_TRUE(run.Summary().AllSent());
    EXPECT_TRUE(run.Summary().EveryoneKept());
    EXPECT_EQ(StoredInvitees().size(), 2);
}

// A person the script accepted without an invitation code of its own form, or with the code of
// another invitee, is that person's failure: stored, they could never open the survey with their
// mail, or would open someone else's.
TEST_F(InvitationRuns, AnAcceptedPersonNeedsAWellFormedCodeOfTheirOwn) {
    const QByteArray shared = "\nIC=" + Code("ana@example.org").toUtf8() + "\n";
    script.codeLines = {
        {"nocode@example.org", "\n"},
        {"empty@example.org", "\nIC=\n"},
        {"bar@example.org", "\nIC=0123456789abcdef|0123456789abcde\n"},
        {"huge@example.org", "\nIC=" + QByteArray(2 << 20, 'f') + "\n"},
        {"same@example.org", shared},
        {"SAME2@example.org", shared},
    };
    const QList<Invitee> people = {
        {"Ana", "ana@example.org", ""},        {"No code", "nocode@example.org", ""},
        {"Empty", "empty@example.org", ""},    {"Bar", "bar@example.org", ""},
        {"Huge", "huge@example.org", ""},      {"Same", "same@example.org", ""},
        {"Same too", "SAME2@example.org", ""}, {"Zoë", "zoe@example.org", ""},
    };
    InvitacionJob run(db(), Settings(), people);
    Reports reports;
    run.SetListener(&reports);
    const Outcome result = Job::RunToEnd(run);
    EXPECT_EQ(result.code, InvitationRun::kCompletado);

    const QString invalid = MetodosGlobalesInvitacion::kErrorCodigoNoValido();
    const QString taken =
        "Error: The survey script gave this person the invitation code of another invitee; the person was "
        "not "
        "stored as invited.";
    const struct {
        K kind;
        QString message;
    } expected[] = {{K::Invited, ""},          {K::InvalidCode, invalid}, {K::InvalidCode, invalid},
                    {K::InvalidCode, invalid}, {K::InvalidCode, invalid}, {K::InvalidCode, taken},
                    {K::InvalidCode, taken},   {K::Invited, ""}};
    ASSERT_EQ(reports.seen.size(), std::size(expected));
    for (int i = 0; i < reports.seen.size(); ++i) {
        EXPECT_EQ(reports.seen[i].kind, expected[i].kind) << i;
        EXPECT_EQ(reports.seen[i].message, expected[i].message) << i;
    }
    EXPECT_EQ(StoredInvitees(), (QStringList{"Ana|ana@example.org||" + Code("ana@example.org") + "|0",
                                             "Zoë|zoe@example.org||" + Code("zoe@example.org") + "|0"}));
    EXPECT_EQ(result.Text(), "Invitees: 8. Invited: 2. No usable invitation code: 6.");
    // No confirm was asked: the script answered, only not with a code of its own.
    EXPECT_FALSE(script.Commands().contains("confirm"));
}

TEST_F(InvitationRuns, AStartOrConfigureThatFailsEndsTheRunBeforeAnyoneIsInvited) {
    // A survey with a key of its own, which the document knows no more about.
    StoreKey();
    const QByteArray invalid = "Error: Invalid URL or connection failed.";
    // The reply's head, then the connection closes.
    ScriptedAnswer cut = Answer(Line(0) + "\n");
    cut.action = ScriptedAnswer::Action::Truncate;
    const struct {
        const char* why;
        QString url;
        QString key;
        ScriptedAnswer configure;
        int status;
        QByteArray message;
        int requests;
    } cases[] = {
        {"wrong key",
         {},
         "0",
         Answer(""),
         MetodosGlobalesInvitacion::kNoEsElScript,
         // %1: the run's address.
         "Error: Nobody was invited or reminded. The address %1 belongs to another survey: the survey "
         "script there answers to another survey's access key. Enter the address this survey was published "
         "at in Invitations > Connection Setting.",
         1},
        {"not the script", "/missing.php", kKey, Answer(""), MetodosGlobalesInvitacion::kNoEsElScript,
         invalid, 1},
        // Refused before anything went out.
        {"not an address of the web", "ftp://127.0.0.1/survey.php", kKey, Answer(""),
         MetodosGlobalesInvitacion::kPeticionRechazada, invalid, 0},
        {"mail settings refused",
         {},
         kKey,
         Answer(Line(-8) + "\n"),
         -8,
         "Error: Could not invite user, check the e-mail settings.",
         2},
        {"no database",
         {},
         kKey,
         Answer(Line(-2) + "\nno such file\n"),
         -2,
         "Error: The database could not be connected. no such file",
         2},
        {"a status line in an error page",
         {},
         kKey,
         Answer(Line(0) + "\n", 500),
         MetodosGlobalesInvitacion::kNoEsElScript,
         invalid,
         2},
        {"connection lost", {}, kKey, cut, 0, kLost, 2},
    };
    for (const auto& c : cases) {
        FakeScript failing;
        failing.configure = c.configure;
        InvitationSettings settings = Settings(c.url.startsWith('/') ? failing.server.Url(c.url)
                                               : c.url.isEmpty()     ? failing.server.Url()
                                                                     : c.url);
        settings.Hash = c.key;
        InvitacionJob run(db(), settings, {{"Ana", "ana@example.org", ""}});
        Reports reports;
        run.SetListener(&reports);
        const Outcome result = Job::RunToEnd(run);
        EXPECT_EQ(result.code, c.status) << c.why;
        EXPECT_EQ(result.Text(), QString::fromUtf8(c.message).replace("%1", settings.URLInvitation)) << c.why;
        EXPECT_EQ(failing.server.requests.size(), c.requests) << c.why;
        EXPECT_TRUE(reports.seen.isEmpty()) << c.why;
        EXPECT_EQ(run.Summary().NotSent(), 1) << c.why;
        EXPECT_TRUE(StoredInvitees().isEmpty()) << c.why;
    }
}

// Neither the key nor anyone's name, address or extra data reaches an address that the author has
// not agreed to for the survey's key: the run ends before its first command. Agreed, the same run
// sends them.
TEST_F(InvitationRuns, NothingGoesToAnAddressTheAuthorHasNotAgreedTo) {
    StoreKey();
    FakeScript theirs;
    InvitationSettings settings = Settings();
    settings.URLInvitation = theirs.server.Url();
    const QList<Invitee> people = {{"Ana", "ana@example.org", "room 4"}};
    {
        InvitacionJob run(db(), settings, people);
        const Outcome refused = Job::RunToEnd(run);
        EXPECT_EQ(refused.code, InvitationRun::kSinConfirmar);
        EXPECT_EQ(refused.Text(), InvitationRun::kErrorDireccionSinConfirmar().arg(theirs.server.Url()));
        EXPECT_TRUE(theirs.server.requests.isEmpty());
        EXPECT_TRUE(StoredInvitees().isEmpty());
    }
    AgreedDestinations::Agree(db(), AgreedDestinations::Destination::Invitations, theirs.server.Url());
    using AgreedDestinations::Destination;
    EXPECT_FALSE(AgreedDestinations::HasServed(db(), Destination::Results, theirs.server.Url()));
    InvitacionJob run(db(), settings, people);
    EXPECT_EQ(Job::RunToEnd(run).code, InvitationRun::kCompletado);
    // The start took the key: the address serves this survey, for the results as well.
    EXPECT_TRUE(AgreedDestinations::HasServed(db(), Destination::Results, theirs.server.Url()));
    EXPECT_EQ(theirs.Commands(), "start, configure, invite ana@example.org");
    EXPECT_EQ(theirs.server.requests.last().form.value("extradata"), "room 4");
}

// A start that the script refuses for the key is told by the cause the document knows.
TEST_F(InvitationRuns, AStartRefusedForTheKeyIsToldByItsCause) {
    const QString address = script.server.Url();
    const struct {
        const char* why;
        std::function<void()> key;
        QString message;
    } cases[] = {
        {"a key of its own", [this] { StoreKey(); },
         "Error: Nobody was invited or reminded. The address " + address +
             " belongs to another survey: the survey script there answers to another survey's access key. "
             "Enter the address this survey was published at in Invitations > Connection Setting."},
        {"a new key not uploaded", [this] { SurveyAccessKey::ForPublication(db(), false); },
         SurveyAccessKey::kClaveNuevaSinSubir().arg(address)},
        // A copy given a new key keeps the first survey's address for its invitations; its results
        // came from its own address, which took the new key.
        {"a new key, and the survey's own address beside it",
         [this, address] {
             ASSERT_EQ(InvitacionesParametros(db()).ActualizarURLovinvitations(address, "", ""), 1);
             ASSERT_EQ(ParametrosDataBase(db()).InsertarConexionHTTP("http://127.0.0.1:1/copy/survey.php", "",
                                                                     "", 1),
                       1);
             AgreedDestinations::Served(db(), AgreedDestinations::Destination::Results,
                                        "http://127.0.0.1:1/copy/survey.php");
         },
         "Error: Nobody was invited or reminded. The address " + address +
             " belongs to another survey: the survey script there answers to another survey's access key. "
             "This survey's own address is http://127.0.0.1:1/copy/survey.php: enter it in Invitations > "
             "Connection Setting."},
        {"a copy without a key", [this] { SurveyAccessKey::Forget(db()); },
         SurveyAccessKey::kSinClaveDelPublicado().arg(address)},
    };
    for (const auto& c : cases) {
        c.key();
        InvitationSettings settings = Settings();
        settings.Hash = "0";
        InvitacionJob run(db(), settings, {{"Ana", "ana@example.org", ""}});
        const Outcome result = Job::RunToEnd(run);
        EXPECT_EQ(result.Text(), c.message) << c.why;
        EXPECT_EQ(script.Commands(), "start") << c.why;
        script.commands.clear();
    }
}

// Settings whose address could show the author one host and send to another, or whose user name
// no login can carry as typed, send nobody's data anywhere: an invitation run and a reminder run
// end before their first command, agreed to or not, and say why.
TEST_F(InvitationRuns, AnAddressOrLoginThatCannotGoOutAsStoredSendsNothing) {
    StoreKey();
    const QString address = script.server.Url();
    const struct {
        QString url;
        QString user;
        QString shown;  // the address or user name, written out
        QString words;  // what it holds
    } cases[] = {
        {address + "\nThe survey's access key goes to this host:\nsurveys.example.org", "",
         address + "[U+000A]The survey's access key goes to this host:[U+000A]surveys.example.org",
         "a line break"},
        {address + "\x1b[2K", "", address + "[U+001B][2K", "a control character"},
        {QStringLiteral("http://\u202egro.elpmaxe.syevrus@") + address.mid(7), "",
         "http://[U+202E]gro.elpmaxe.syevrus@" + address.mid(7),
         "a character that changes the direction of text"},
        {address, "ana\r\nX-Injected: 1", "ana[U+000D][U+000A]X-Injected: 1", "a line break"},
        {address, "ana\", nonce=\"x", "ana\", nonce=\"x", "a double quote (\")"},
        {address, "ana:admin", "ana:admin", "a colon (:)"},
    };
    const QString addressWords = RefusalWords::Address();
    const QString userWords = RefusalWords::User();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        InvitationSettings settings = Settings(c.url);
        settings.UserInvitation = c.user;
        const QString message = (c.user.isEmpty() ? addressWords : userWords).arg(c.shown, c.words);
        EXPECT_EQ(settings.MissingSettingMessage(), message);
        EXPECT_EQ(settings.RequestRefusal(), message);
        InvitacionJob invitation(db(), settings, {{"Ana", "ana@example.org", "room 4"}});
        const Outcome invited = Job::RunToEnd(invitation);
        EXPECT_EQ(invited.code, MetodosGlobalesInvitacion::kPeticionRechazada);
        EXPECT_EQ(invited.Text(), message);
        EXPECT_EQ(invitation.Summary().NotSent(), 1);
        RecordatorioJob reminder(db(), settings, {{"Ana", "ana@example.org", ""}});
        const Outcome reminded = Job::RunToEnd(reminder);
        EXPECT_EQ(reminded.code, MetodosGlobalesInvitacion::kPeticionRechazada);
        EXPECT_EQ(reminded.Text(), message);
    }
    EXPECT_TRUE(script.server.requests.isEmpty());
    EXPECT_TRUE(StoredInvitees().isEmpty());
}

TEST_F(InvitationRuns, ARequestWithoutProgressEndsAfterTheIdleTime) {
    ScriptedHttpServer silent([](const SeenRequest&) {
        ScriptedAnswer hang;
        hang.action = ScriptedAnswer::Action::Hang;
        return hang;
    });
    InvitationSettings settings = Settings(silent.Url());
    settings.idleTimeoutMs = 300;
    InvitacionJob run(db(), settings, {{"Ana", "ana@example.org", ""}});
    QElapsedTimer clock;
    clock.start();
    const Outcome result = Job::RunToEnd(run);
    // Ended by the idle time, and not before it.
    EXPECT_EQ(result.Text(), QString::fromLatin1(kLost));
    EXPECT_GE(clock.elapsed(), 250);
}

TEST_F(InvitationRuns, TheLoginIsAnsweredOnEveryCommand) {
    script.login = "ana:s3cr3t";
    const struct {
        QString user;
        QString password;
        int status;
        QString message;
    } cases[] = {
        // Bo's answer is lost: whether his mail went, nothing says.
        {"ana", "s3cr3t", InvitationRun::kCompletado,
         "Invitees: 2. Invited: 2. May not have received the invitation e-mail (send them a reminder): 1."},
        {"ana", "wrong", MetodosGlobalesInvitacion::kLoginFallido,
         "Error: Authorization failed: wrong username and password"},
        {"", "", MetodosGlobalesInvitacion::kLoginFallido,
         "Error: Authorization failed: This URL requires username and password"},
    };
    for (const auto& c : cases) {
        InvitationSettings settings = Settings();
        settings.UserInvitation = c.user;
        settings.PassInvitation = c.password;
        InvitacionJob run(db(), settings,
                          {{"Ana", "ana@example.org", ""}, {"Bo", "lostafter@example.org", ""}});
        const Outcome result = Job::RunToEnd(run);
        EXPECT_EQ(result.code, c.status) << c.password.toStdString();
        EXPECT_EQ(result.Text(), c.message) << c.password.toStdString();
    }
    // Every command of the accepted run reached the script with the login: start, configure, the
    // invites and the confirm that followed the lost reply; a reminder run's commands too.
    InvitationSettings settings = Settings();
    settings.UserInvitation = "ana";
    settings.PassInvitation = "s3cr3t";
    RecordatorioJob reminder(db(), settings, {{"Ana", "ana@example.org", ""}});
    EXPECT_EQ(Job::RunToEnd(reminder).code, InvitationRun::kCompletado);
    EXPECT_EQ(script.Commands(),
              "start, configure, invite ana@example.org, invite lostafter@example.org, confirm "
              "lostafter@example.org, "
              "start, configure, remind ana@example.org");
}

// A web server that refuses every request (401) for each login scheme, alone and beside Basic:
// the invitation run and the reminder run each end at their first command, after at most three
// requests, with the words that name what the server asked for; nobody is invited or reminded.
TEST_F(InvitationRuns, AServerRefusingEveryRequestEndsTheRunWithinThreeRequests) {
    InvitacionesParametros(db()).InsertarInvitado("Bo", "bo@example.org", "", "c0de");
    for (const LoginSchemes::Refusing& row : LoginSchemes::Table()) {
        ScriptedHttpServer server([&](const SeenRequest&) {
            ScriptedAnswer refusal = Answer("<html>401 Authorization Required</html>", 401);
            for (const QByteArray& offered : row.offered) {
                refusal.headers.append({"WWW-Authenticate", offered});
            }
            refusal.keepAlive = true;
            return refusal;
        });
        InvitationSettings settings = Settings(server.Url());
        settings.UserInvitation = "ana";
        settings.PassInvitation = "s3cr3t";
        for (const bool remind : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (remind ? ", reminders" : ", invitations"));
            server.requests.clear();
            std::unique_ptr<InvitationRun> run;
            if (remind) {
                run = std::make_unique<RecordatorioJob>(db(), settings,
                                                        QList<Invitee>{{"Bo", "bo@example.org", ""}});
            } else {
                run = std::make_unique<InvitacionJob>(db(), settings,
                                                      QList<Invitee>{{"Ana", "ana@example.org", ""}});
            }
            const Outcome result = Job::RunToEnd(*run);
            EXPECT_EQ(result.code, MetodosGlobalesInvitacion::kLoginFallido);
            EXPECT_EQ(result.Text(), row.words);
            EXPECT_EQ(server.requests.size(), row.requests);
            EXPECT_EQ(run->Summary().NotSent(), 1);
        }
        EXPECT_EQ(StoredInvitees(), QStringList{"Bo|bo@example.org||c0de|0"});
    }
}

// An invitee's status quotes what the server said: in the list's tip too it shows as the
// characters it is, never drawn as markup.
TEST(InviteeList, AStatusThatLooksLikeMarkupIsShownAsTextInItsTip) {
    InviteeListModel list;
    const QDateTime now = QDateTime::currentDateTime();
    list.Append("Ana <i>", "ana@example.org", "", "", "Error: <b>Table</b> is full & <img src=x>", now);
    list.Append("Bo", "bo@example.org", "", "", "Error: the database is busy", now);
    const QModelIndex marked = list.index(0, InviteeListModel::kStatus);
    EXPECT_EQ(list.data(marked, Qt::DisplayRole).toString(), "Error: <b>Table</b> is full & <img src=x>");
    QTextDocument tip;
    tip.setHtml(list.data(marked, Qt::ToolTipRole).toString());
    EXPECT_EQ(tip.toPlainText(), "Error: <b>Table</b> is full & <img src=x>");
    tip.setHtml(list.data(list.index(0, InviteeListModel::kNombre), Qt::ToolTipRole).toString());
    EXPECT_EQ(tip.toPlainText(), "Ana <i>");
    EXPECT_EQ(list.data(list.index(1, InviteeListModel::kStatus), Qt::ToolTipRole).toString(),
              "Error: the database is busy");
}

TEST_F(InvitationRuns, ARunKeepsItsOwnSettingsAndASecondRunWaitsForTheFirst) {
    StoreKey();
    const InvitationSettings stored = Settings();
    InvitacionesParametros(db()).ActualizarParametrosCorreo(stored.EmailFrom, stored.EmailSubject,
                                                            stored.EmailBody);
    InvitacionesParametros(db()).ActualizarURLovinvitations(stored.URLInvitation, "", "");
    InvitacionJob first(db(), InvitationSettings::FromDocument(db()),
                        {{"Ana", "ana@example.org", ""}, {"Bo", "bo@example.org", ""}});
    // A settings window accepts new texts while the run goes on.
    InvitacionesParametros(db()).ActualizarParametrosCorreo("other@example.org", "Other", "Other body");
    // A second run is started while the first waits for the script's answer to its start.
    InvitacionJob second(db(), InvitationSettings::FromDocument(db()), {{"Cy", "cy@example.org", ""}});
    script.onRequest = [&second](const SeenRequest& request) {
        if (request.form.value("ovicmd") == "start") {
            second.Start();
        }
    };
    EXPECT_EQ(Job::RunToEnd(first).Text(), "Process completed successfully");
    EXPECT_EQ(second.Result().code, InvitationRun::kOtraCorridaEnCurso);
    EXPECT_EQ(second.Result().Text(),
              "Error: Another invitation or reminder run is under way. Wait until it has ended.");
    script.onRequest = nullptr;
    for (const SeenRequest& request : script.server.requests) {
        if (request.form.contains("emailfrom")) {
            EXPECT_EQ(request.form.value("emailfrom"), "survey@example.org");
            EXPECT_EQ(request.form.value("emailbody"), "Dear <<username>>: <<ic>>");
        }
    }
    EXPECT_FALSE(script.Commands().contains("cy@example.org"));
    // Once the first has ended, the next may run.
    InvitacionJob third(db(), InvitationSettings::FromDocument(db()), {{"Cy", "cy@example.org", ""}});
    EXPECT_EQ(Job::RunToEnd(third).code, InvitationRun::kCompletado);
    EXPECT_EQ(script.server.requests.last().form.value("emailfrom"), "other@example.org");
}

TEST_F(InvitationRuns, ACancelledRunFinishesThePersonUnderWayAndSendsNoMore) {
    const QList<Invitee> people = {
        {"Ana", "ana@example.org", ""}, {"Bo", "bo@example.org", ""}, {"Cy", "cy@example.org", ""}};
    // Cancelled between two people, and while the script handles Bo's invitation: Bo's answer is
    // still recorded.
    for (const bool whileWaiting : {false, true}) {
        FakeScript fresh;
        InvitationSettings settings = Settings(fresh.server.Url());
        InvitacionJob run(db(), settings, people);
        if (whileWaiting) {
            fresh.onRequest = [&run](const SeenRequest& request) {
                if (request.form.value("email") == "bo@example.org") {
                    run.Cancel();
                }
            };
        } else {
            QObject::connect(&run, &Job::Progress, [&run](qint64 done, qint64, const QString&) {
                if (done == 1) {
                    run.Cancel();
                }
            });
        }
        const Outcome result = Job::RunToEnd(run);
        EXPECT_TRUE(result.Cancelled());
        EXPECT_EQ(result.Text(), whileWaiting ? "Invitees: 3. Invited: 2. Not sent: 1."
                                              : "Invitees: 3. Invited: 1. Not sent: 2.");
        EXPECT_EQ(fresh.Commands(), whileWaiting
                                        ? "start, configure, invite ana@example.org, invite bo@example.org"
                                        : "start, configure, invite ana@example.org");
        EXPECT_EQ(StoredInvitees().size(), whileWaiting ? 2 : 1);
        EXPECT_FALSE(InvitationRun::RunInProgress());
        Run("DELETE FROM ovinvitations");
    }
}

TEST_F(InvitationRuns, ACancelWhileAnInvitesReplyIsLostReportsThePersonWithoutAnAnswer) {
    // The script may have mailed Lu before her reply was lost; the cancelled run asks no more, so
    // she is told as without an answer, never as not sent.
    FakeScript fresh;
    InvitationSettings settings = Settings(fresh.server.Url());
    InvitacionJob run(
        db(), settings,
        {{"Ana", "ana@example.org", ""}, {"Lu", "lostafter@example.org", ""}, {"Cy", "cy@example.org", ""}});
    fresh.onRequest = [&run](const SeenRequest& request) {
        if (request.form.value("email") == "lostafter@example.org") {
            run.Cancel();
        }
    };
    const Outcome result = Job::RunToEnd(run);
    EXPECT_TRUE(result.Cancelled());
    EXPECT_EQ(result.Text(), "Invitees: 3. Invited: 1. No answer from the survey script: 1. Not sent: 1.");
    EXPECT_EQ(fresh.Commands(), "start, configure, invite ana@example.org, invite lostafter@example.org");
    EXPECT_EQ(StoredInvitees().size(), 1);
}

// The refusal names the definition of the document's table that refused the person where it is
// someone else's (a document that never passed the open check here), and never in SQLite's words.
TEST_F(InvitationRuns, ADocumentThatCannotStoreAnAcceptedInviteeStopsTheRun) {
    const struct {
        const char* name;
        QString plant;
        QString told;
    } cases[] = {
        {"a refusal of no definition",
         "CREATE TEMP TRIGGER refuse BEFORE INSERT ON ovinvitations BEGIN SELECT RAISE(ABORT, 'constraint "
         "of its own'); END",
         InvitationRun::kErrorNoGuardado()},
        {"a unique index of someone else's",
         "CREATE UNIQUE INDEX i_planted ON ovinvitations (email); INSERT INTO ovinvitations (sinid, email, "
         "susid) VALUES (7, 'ana@example.org', 0)",
         InvitationRun::kErrorNoGuardadoPor().arg(
             "the unique index “i_planted” on table “ovinvitations” (email)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Savepoint planted(db());
        Run(c.plant);
        FakeScript fresh;
        InvitacionJob run(db(), Settings(fresh.server.Url()),
                          {{"Ana", "ana@example.org", ""}, {"Bo", "bo@example.org", ""}});
        Reports reports;
        run.SetListener(&reports);
        const Outcome result = Job::RunToEnd(run);
        EXPECT_EQ(result.code, InvitationRun::kNoSeGuardo);
        EXPECT_TRUE(result.Text().contains(c.told)) << result.Text().toStdString();
        EXPECT_FALSE(result.Text().contains("constraint")) << result.Text().toStdString();
        ASSERT_EQ(reports.seen.size(), 1);
        EXPECT_EQ(reports.seen.first().kind, K::NotStored);
        EXPECT_EQ(reports.seen.first().code, Code("ana@example.org"));
        EXPECT_EQ(fresh.Commands(), "start, configure, invite ana@example.org");
        EXPECT_EQ(run.Summary().Text(), "Invitees: 2. Not stored in the document: 1. Not sent: 1.");
        Run("DROP TRIGGER IF EXISTS refuse");
    }
}

// Whom the script accepted has been mailed: with a keeper (the survey window's and ovstool's
// commit) each accepted invitee is in the file before the next person is sent, so that a run
// stopped part-way loses nobody; a keeper that fails ends the run there. A reminder run keeps
// each reminder, and the end of its round, the same way.
TEST_F(InvitationRuns, EachAcceptedInviteeIsKeptInTheFileBeforeTheNextIsSent) {
    const QList<Invitee> people = {{"Ana", "ana@example.org", ""},
                                   {"Rafa", "refused@example.org", ""},
                                   {"Bad", "not an address", ""},
                                   {"Zoë", "zoe@example.org", ""}};
    InvitacionJob run(db(), Settings(), people);
    QStringList kept;
    run.SetKeeper([&] {
        const Outcome saved = window->document.Save();
        kept << script.Commands() + " | " +
                    Sqlite3Lines(path, "SELECT email FROM ovinvitations ORDER BY sinid;").join(", ");
        return saved;
    });
    EXPECT_EQ(Job::RunToEnd(run).code, InvitationRun::kCompletado);
    EXPECT_EQ(kept, (QStringList{"start, configure, invite ana@example.org | ana@example.org",
                                 "start, configure, invite ana@example.org, invite refused@example.org, "
                                 "invite zoe@example.org | ana@example.org, zoe@example.org"}));

    InvitacionJob full(db(), Settings(), {{"Cy", "cy@example.org", ""}, {"Di", "di@example.org", ""}});
    Reports reports;
    full.SetListener(&reports);
    int calls = 0;
    full.SetKeeper([&] {
        ++calls;
        return WithMessage(Outcome::State::Failed, QStringLiteral("Error: There is no room on the disk."), 0);
    });
    const Outcome result = Job::RunToEnd(full);
    EXPECT_EQ(result.code, InvitationRun::kNoSeGuardo);
    EXPECT_EQ(result.Text(), "Error: There is no room on the disk.");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(reports.seen.size(), 1);
    EXPECT_EQ(reports.seen.first().kind, K::Invited);
    EXPECT_TRUE(script.Commands().endsWith(", invite cy@example.org")) << script.Commands().toStdString();
    // Still in the document's transaction, for the owner's save.
    EXPECT_EQ(StoredInvitees().size(), 3);
    EXPECT_EQ(run.Summary().Text(),
              "Invitees: 4. Invited: 2. Refused by the survey script: 1. Invalid e-mail "
              "address: 1.");
    EXPECT_EQ(full.Summary().Text(), "Invitees: 2. Invited: 1. Not sent: 1.");

    RecordatorioJob remind(db(), Settings(), {{"Ana", "ana@example.org", ""}});
    remind.SetKeeper([&] {
        ++calls;
        return Done();
    });
    EXPECT_EQ(Job::RunToEnd(remind).code, InvitationRun::kCompletado);
    EXPECT_EQ(calls, 3) << "Ana's reminder, then the round's end";
}

// A save of the run that landed although the disk reported a failure (the window's Save warns of
// it) goes on to the next person, and the run's end tells it after its own words, once, however
// the run ends: through, stopped by a save that did not land, or cancelled; a reminder round's
// last save alike.
TEST_F(InvitationRuns, ASaveThatLandedWithTheDisksFailureIsToldAtTheRunsEnd) {
    const QString caution = SurveyDocument::kAvisoGuardadoConFallo().arg("disk I/O error");
    const QString lost = SurveyDocument::kErrorCambiosPerdidos().arg("disk I/O error");
    const Outcome landed = WithMessage(Outcome::State::Done, caution, ModMensajes::kCautionIcon);
    const Outcome notLanded = WithMessage(Outcome::State::Failed, lost, 0);
    const struct {
        const char* what;
        bool reminders;
        QList<Outcome> saves;  // the keeper's outcomes in turn, Done after them
        bool cancel;           // the run is cancelled at its second save
        int code;
        QStringList told;
        int sent;
    } cases[] = {
        {"landed at the first save",
         false,
         {landed},
         false,
         InvitationRun::kCompletado,
         {InvitationRun::kInvitacionesRealizadasConExito(), caution},
         3},
        {"landed at two saves",
         false,
         {Done(), landed, landed},
         false,
         InvitationRun::kCompletado,
         {InvitationRun::kInvitacionesRealizadasConExito(), caution},
         3},
        {"landed, then a save that did not",
         false,
         {landed, notLanded},
         false,
         InvitationRun::kNoSeGuardo,
         {lost, caution},
         2},
        {"landed, then cancelled",
         false,
         {landed},
         true,
         Job::kCancelled,
         {"Invitees: 3. Invited: 2. Not sent: 1.", caution},
         2},
        {"landed at a reminder round's end",
         true,
         {Done(), landed},
         false,
         InvitationRun::kCompletado,
         {InvitationRun::kInvitacionesRealizadasConExito(), caution},
         1},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        const QList<Invitee> people = {{"Ana", QStringLiteral("ana%1@example.org").arg(round), ""},
                                       {"Bo", QStringLiteral("bo%1@example.org").arg(round), ""},
                                       {"Cy", QStringLiteral("cy%1@example.org").arg(round), ""}};
        std::unique_ptr<InvitationRun> run;
        if (c.reminders) {
            InvitacionesParametros(db()).InsertarInvitado("Ana", people.first().email, "", "c1");
            run = std::make_unique<RecordatorioJob>(db(), Settings(), people.mid(0, 1));
        } else {
            run = std::make_unique<InvitacionJob>(db(), Settings(), people);
        }
        int saves = 0;
        run->SetKeeper([&] {
            if (c.cancel && saves == 1) {
                run->Cancel();
            }
            return saves < c.saves.size() ? c.saves.at(saves++) : (++saves, Done());
        });
        const qsizetype before = script.Commands().count("invite ") + script.Commands().count("remind ");
        const Outcome result = Job::RunToEnd(*run);
        EXPECT_EQ(result.code, c.code);
        QStringList told;
        for (const UserMessage& message : result.messages) {
            told << message.text;
        }
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(result.messages.last().flags, ModMensajes::kCautionIcon);
        EXPECT_EQ(script.Commands().count("invite ") + script.Commands().count("remind ") - before, c.sent);
    }
}

// A reminder would go without its record, and be sent again by the copy that writes.
TEST_F(InvitationRuns, AReadOnlyDocumentInvitesNobodyAndRemindsNobody) {
    InvitacionesParametros(db()).InsertarInvitado("Ana", "ana@example.org", "", "c1");
    window->Guardar();
    window.reset();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    window = std::make_unique<FakeWindow>(path);
    ASSERT_TRUE(db()->IsReadOnly());

    InvitacionJob invite(db(), Settings(), {{"Bo", "bo@example.org", ""}});
    const Outcome refused = Job::RunToEnd(invite);
    EXPECT_EQ(refused.code, InvitationRun::kNoSeGuardo);
    EXPECT_EQ(refused.Text(), SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_EQ(script.Commands(), "");
    EXPECT_FALSE(InvitationRun::RunInProgress());

    RecordatorioJob remind(db(), Settings(), {{"Ana", "ana@example.org", ""}});
    const Outcome notReminded = Job::RunToEnd(remind);
    EXPECT_EQ(notReminded.code, InvitationRun::kNoSeGuardo);
    EXPECT_EQ(notReminded.Text(), SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_EQ(script.Commands(), "");
}

// Someone the script holds as invited (and has mailed) whom the document lacks, because the run
// that invited them ended before its answer came: the run asks for their code as it does after a
// lost answer and keeps them, so the author sees and can remind them. Someone the document
// already holds is asked nothing more.
TEST_F(InvitationRuns, AnInviteeTheScriptHoldsAndTheDocumentLacksIsKeptWithTheirCode) {
    InvitacionesParametros(db()).InsertarInvitado("Hal", "held-kept@example.org", "",
                                                  Code("held-kept@example.org"));
    InvitacionJob run(db(), Settings(),
                      {{"Hana", "held-new@example.org", "x"},
                       {"Hal", "held-kept@example.org", ""},
                       {"Zoë", "zoe@example.org", ""}});
    Reports reports;
    run.SetListener(&reports);
    int kept = 0;
    run.SetKeeper([&] {
        ++kept;
        return Done();
    });
    const Outcome result = Job::RunToEnd(run);
    ASSERT_EQ(reports.seen.size(), 3);
    EXPECT_EQ(reports.seen[0].kind, K::Recovered);
    EXPECT_EQ(reports.seen[0].code, Code("held-new@example.org"));
    EXPECT_EQ(reports.seen[0].message, "");
    EXPECT_EQ(reports.seen[1].kind, K::AlreadyInvited);
    EXPECT_EQ(reports.seen[2].kind, K::Invited);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(script.Commands(),
              "start, configure, invite held-new@example.org, confirm held-new@example.org, "
              "invite held-kept@example.org, invite zoe@example.org");
    EXPECT_EQ(StoredInvitees(),
              (QStringList{"Hal|held-kept@example.org||" + Code("held-kept@example.org") + "|0",
                           "Hana|held-new@example.org|x|" + Code("held-new@example.org") + "|0",
                           "Zoë|zoe@example.org||" + Code("zoe@example.org") + "|0"}));
    EXPECT_EQ(result.Text(),
              "Invitees: 3. Invited: 1. Already invited on the server, now kept in the document: 1. "
              "Already invited, not answered yet: 1.");
    // The document holds all three as the script does.
    EXPECT_TRUE(run.Summary().EveryoneKept());
    ASSERT_EQ(run.Summary().ToRemind().size(), 1);
    EXPECT_EQ(run.Summary().ToRemind().first().invitee.email, "held-kept@example.org");
}

// The web server stores Bo and dies before it mails him: the run hears nothing more, and keeps
// that Bo's mail may not have gone; Cy's invite reached no server, so nothing doubts his. Once the server is
// back, the same list keeps Bo with his code, says that his mail may not have gone and offers him a reminder,
// invites Cy; the invitee list says so too, until a reminder reaches Bo. After Invitations > Delete, inviting
// Ana again keeps her again, with no such doubt.
TEST_F(InvitationRuns, AnInviteeStoredWithoutAnAnswerMayNotHaveBeenMailedUntilAReminderGoes) {
    const QList<Invitee> people = {
        {"Ana", "ana@example.org", ""}, {"Bo", "bo@example.org", ""}, {"Cy", "Cy@example.org", ""}};
    script.diesAt = "bo@example.org";
    const auto invite = [&](const QList<Invitee>& list) {
        InvitacionJob run(db(), Settings(), list);
        Reports reports;
        run.SetListener(&reports);
        const QString text = Job::RunToEnd(run).Text();
        QStringList seen;
        for (const InviteeReport& report : reports.seen) {
            seen << InvitationSummary::Label(report.kind) + (report.mailUnsure ? " (unsure)" : "");
        }
        return std::tuple(text, seen.join(", "), run.Summary());
    };
    const auto statuses = [&] {
        InviteeListModel list;
        list.LoadPage(db(), 10);
        QStringList rows;
        for (int row = 0; row < list.rowCount(); ++row) {
            rows << list.Text(row, InviteeListModel::kEmail) + ": " +
                        list.Text(row, InviteeListModel::kStatus);
        }
        return rows;
    };

    const auto [cut, cutReports, cutSummary] = invite(people);
    EXPECT_EQ(cut, "Invitees: 3. Invited: 1. No answer from the survey script: 2.");
    EXPECT_FALSE(cutSummary.EveryoneKept());
    EXPECT_EQ(InvitacionesParametros(db()).CorreosInciertos(), QStringList{"bo@example.org"});
    EXPECT_EQ(script.Commands(), "start, configure, invite ana@example.org, invite bo@example.org");

    script.dead = false;
    ASSERT_TRUE(script.server.ListenAgain());
    const auto [back, backReports, backSummary] = invite(people);
    EXPECT_EQ(backReports,
              "Already invited, not answered yet, Already invited on the server, now kept in the "
              "document (unsure), Invited");
    EXPECT_EQ(back,
              "Invitees: 3. Invited: 1. Already invited on the server, now kept in the document: 1. "
              "Already invited, not answered yet: 1. May not have received the invitation e-mail (send "
              "them a reminder): 1.");
    EXPECT_TRUE(backSummary.EveryoneKept());
    ASSERT_EQ(backSummary.ToRemind().size(), 2);
    EXPECT_EQ(backSummary.ToRemind().last().invitee.email, "bo@example.org");
    EXPECT_EQ(InvitacionesParametros(db()).CorreosInciertos(), QStringList{"bo@example.org"});
    EXPECT_EQ(statuses(), (QStringList{"ana@example.org: Sent",
                                       "bo@example.org: Invitation e-mail may not have gone: send a reminder",
                                       "Cy@example.org: Sent"}));

    RecordatorioJob reminder(db(), Settings(), {{"Bo", "bo@example.org", ""}});
    EXPECT_EQ(Job::RunToEnd(reminder).Text(), "Process completed successfully");
    EXPECT_EQ(InvitacionesParametros(db()).CorreosInciertos(), QStringList{});
    EXPECT_EQ(statuses().at(1), "bo@example.org: Sent");

    InvitacionesParametros(db()).BorrarTodosInvitados();
    script.commands.clear();
    const auto [again, againReports, againSummary] = invite({people.first()});
    EXPECT_EQ(again, "Invitees: 1. Already invited on the server, now kept in the document: 1.");
    EXPECT_TRUE(againSummary.EveryoneKept());
    EXPECT_EQ(script.Commands(), "start, configure, invite ana@example.org, confirm ana@example.org");
    EXPECT_EQ(StoredInvitees(), QStringList{"Ana|ana@example.org||" + Code("ana@example.org") + "|0"});
}

// A reminder round: each reminder is kept as it goes; a run that leaves someone without the
// script's answer leaves the round open, and the next run reminds only whom the round has not
// reached; a run that heard about everyone ends the round, and the run after it reminds afresh.
TEST_F(InvitationRuns, AReminderRoundRemindsEachPersonOnceUntilARunHasReachedEveryone) {
    const QList<Invitee> people = {{"Ana", "ana@example.org", ""},
                                   {"Lu", "lu@example.org", ""},
                                   {"Rafa", "refused@example.org", ""},
                                   {"Bo", "bo@example.org", ""}};
    const auto round = [&] {
        RecordatorioJob run(db(), Settings(), people);
        Reports reports;
        run.SetListener(&reports);
        script.commands.clear();
        const Outcome result = Job::RunToEnd(run);
        EXPECT_EQ(result.code, InvitationRun::kCompletado);
        return script.Commands() + " | " + result.Text();
    };
    const auto records = [&] {
        return Rows(*db(), "SELECT email, abierta, fecha <> '' FROM ovrecordatorios ORDER BY email");
    };
    // A table of that name that a document brought in a layout of its own reminds nobody of anything.
    Run("CREATE TABLE ovrecordatorios (email text, sent text)");
    Run("INSERT INTO ovrecordatorios VALUES ('ana@example.org', 'yes')");
    script.silentReminders = {"lu@example.org"};
    EXPECT_EQ(round(),
              "start, configure, remind ana@example.org, remind lu@example.org, remind "
              "refused@example.org, remind bo@example.org | Invitees: 4. Reminded: 2. Refused by the "
              "survey script: 1. No answer from the survey script: 1.");
    EXPECT_EQ(records(), (QStringList{"ana@example.org|1|1", "bo@example.org|1|1"}));

    // Run again: Ana and Bo are not reminded twice; everyone has an answer now, the round ends.
    script.silentReminders.clear();
    EXPECT_EQ(round(),
              "start, configure, remind lu@example.org, remind refused@example.org | Invitees: 4. "
              "Reminded: 1. Reminded earlier in this round: 2. Refused by the survey script: 1.");
    EXPECT_EQ(records(), (QStringList{"ana@example.org|0|1", "bo@example.org|0|1", "lu@example.org|0|1"}));

    // A new round reminds everyone again.
    EXPECT_EQ(round(),
              "start, configure, remind ana@example.org, remind lu@example.org, remind "
              "refused@example.org, remind bo@example.org | Invitees: 4. Reminded: 3. Refused by the "
              "survey script: 1.");
    EXPECT_EQ(records(), (QStringList{"ana@example.org|0|1", "bo@example.org|0|1", "lu@example.org|0|1"}));

    // Cut short again, the round is open; whoever is chosen one by one (the reminder window's
    // ticks) is reminded all the same.
    script.silentReminders = {"lu@example.org"};
    round();
    script.silentReminders.clear();
    RecordatorioJob chosen(db(), Settings(), {people.first()});
    chosen.RemindChosen();
    script.commands.clear();
    EXPECT_EQ(Job::RunToEnd(chosen).Text(), "Process completed successfully");
    EXPECT_EQ(script.Commands(), "start, configure, remind ana@example.org");

    // Deleting the invitees forgets their reminders.
    InvitacionesParametros(db()).BorrarTodosInvitados();
    EXPECT_EQ(records(), QStringList{});
}

TEST_F(InvitationRuns, AReminderRunRemindsEachPersonAndCountsAsItGoes) {
    InvitacionesParametros invitations(db());
    for (const char* email : {"ana@example.org", "refused@example.org", "bo@example.org", "cy@example.org"}) {
        invitations.InsertarInvitado(QString("Name of ") + email, email, "", "c");
    }
    Run("UPDATE ovinvitations SET susid = 3 WHERE email = 'bo@example.org'");
    Run("UPDATE ovinvitations SET email = 'not valid' WHERE email = 'cy@example.org'");
    QString message;
    const QList<Invitee> unanswered = ModuloFuncionesInvitacion::InvitadosParaRecordar(db(), &message);
    ASSERT_EQ(unanswered.size(), 3);
    const QStringList before = StoredInvitees();

    RecordatorioJob run(db(), Settings(), unanswered);
    Reports reports;
    run.SetListener(&reports);
    QStringList progress;
    QObject::connect(&run, &Job::Progress, [&](qint64, qint64, const QString& text) { progress << text; });
    const Outcome result = Job::RunToEnd(run);
    EXPECT_EQ(result.code, InvitationRun::kCompletado);
    ASSERT_EQ(reports.seen.size(), 3);
    EXPECT_EQ(reports.seen[0].kind, K::Reminded);
    EXPECT_EQ(reports.seen[1].kind, K::Refused);
    EXPECT_EQ(reports.seen[1].message, "Error: The e-mail could not be sent.");
    EXPECT_EQ(reports.seen[2].kind, K::InvalidAddress);
    EXPECT_EQ(script.Commands(), "start, configure, remind ana@example.org, remind refused@example.org");
    EXPECT_EQ(progress.join(" | "),
              "Sending... 0 of 3 | Sending...  1 of 3 | Sending...  2 of 3 | Sending... 3 of 3");
    EXPECT_EQ(result.Text(),
              "Invitees: 3. Reminded: 1. Refused by the survey script: 1. Invalid e-mail address: 1.");
    EXPECT_EQ(StoredInvitees(), before);
}

TEST_F(InvitationRuns, RemindersNeedInviteesWhoHaveNotAnswered) {
    QString message;
    EXPECT_TRUE(ModuloFuncionesInvitacion::InvitadosParaRecordar(db(), &message).isEmpty());
    EXPECT_EQ(message, "Error: No users available to send the reminder to.");
    InvitacionesParametros(db()).InsertarInvitado("Ana", "ana@example.org", "", "c");
    Run("UPDATE ovinvitations SET susid = 1");
    EXPECT_TRUE(ModuloFuncionesInvitacion::InvitadosParaRecordar(db(), &message).isEmpty());
    EXPECT_EQ(message, "Error: The users already answered, no users available to send the reminder to.");
}

TEST(InvitationMessages, TheSaveAndDeleteQuestionsReadAsTheUserSeesThem) {
    EXPECT_EQ(ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion("Clients.ovs"),
              "The survey must be saved before inviting. Do you want to save \"Clients.ovs\"?");
    EXPECT_EQ(
        ModuloFuncionesInvitacion::kQuiereBorrarInvitaciones(),
        "Are you sure you want to delete all the invitations?\rInvitations will be deleted even if there "
        "are anwers or invitations already sent.");
}

TEST_F(InvitationRuns, TheStoredSettingsMustNameASenderABodyAndAnAddress) {
    StoreKey();
    const struct {
        const char* from;
        const char* body;
        const char* url;
        const char* message;
    } cases[] = {
        {"survey@example.org", "Body", "https://example.org/survey.php", ""},
        {" ", "Body", "", "Error: The e-mail must be set up before sending the invitations."},
        {"survey@example.org", " \t", "https://example.org/survey.php",
         "Error: The e-mail must be set up before sending the invitations."},
        {"survey@example.org", "Body", "  ",
         "Error: Please include a URL in Invitations > Connection Settings, to send the invitations."},
    };
    for (const auto& c : cases) {
        Run(QStringLiteral("UPDATE invdparametros SET valor = '%1' WHERE descripcion = 'emailfrom';"
                           "UPDATE invdparametros SET valor = '%2' WHERE descripcion = 'emailbody';"
                           "UPDATE invdparametros SET valor = '%3' WHERE descripcion = 'url';"
                           "UPDATE invdparametros SET valor = '' WHERE descripcion = 'emailsubject';")
                .arg(c.from, c.body, c.url));
        const InvitationSettings settings = InvitationSettings::FromDocument(db());
        EXPECT_EQ(settings.MissingSettingMessage(), c.message) << c.from << c.body << c.url;
        // The address as the run sends to it and the agreement gate judges it.
        EXPECT_EQ(settings.URLInvitation, QString::fromLatin1(c.url).trimmed());
        EXPECT_EQ(settings.Hash, kKey);
    }
}

// The body of a copy still names the first survey: a run asks first. An address in the body is
// the survey's own when it leads where the run's requests go (the host and port of the Connection
// Setting's address) and names the script or its folder; the message names what the body names
// and the survey's address.
TEST(InvitationBodyAddress, ABodyNamingOnlyOtherAddressesIsTold) {
    const QString one =
        "The e-mail body names the address %1, not this survey's address %2 (Invitations > Connection "
        "Setting): every invitation and reminder would send the invitee to another address, where the "
        "invitation code may not be known. Write this survey's address into the body in Invitations > "
        "E-mail Set Up.";
    const QString several =
        "The e-mail body names the addresses %1, and none of them is this survey's address %2 (Invitations "
        "> Connection Setting): every invitation and reminder would send the invitee to another address, "
        "where the invitation code may not be known. Write this survey's address into the body in "
        "Invitations > E-mail Set Up.";
    const QString copy = QStringLiteral("https://surveys.example.net/copy/survey.php");
    const struct {
        const char* body;
        QString url;    // the Connection Setting
        QString named;  // what the message names; empty: nothing told
        bool plural;
    } cases[] = {
        // The first survey's address, on another server or in another folder of the same one.
        {"Answer at https://surveys.example.org/first/survey.php with <<ic>>.", copy,
         "https://surveys.example.org/first/survey.php", false},
        {"Answer at https://surveys.example.net/first/survey.php", copy,
         "https://surveys.example.net/first/survey.php", false},
        {"Go to https://surveys.example.net:8443/copy/survey.php", copy,
         "https://surveys.example.net:8443/copy/survey.php", false},
        {"See www.example.org/privacy or (http://example.org/first/survey.php?code=<<ic>>).", copy,
         "www.example.org/privacy, http://example.org/first/survey.php?code=", true},
        {"Questions to help@www.example.org; answers at https://surveys.example.org/first/survey.php", copy,
         "https://surveys.example.org/first/survey.php", false},
        {"Twice: https://a.example.org/s.php, https://a.example.org/s.php; once more!", copy,
         "https://a.example.org/s.php", false},
        {"Another script beside it: https://surveys.example.net/copy/other.php", copy,
         "https://surveys.example.net/copy/other.php", false},
        // The survey's own address, written as people write it.
        {"Answer at https://surveys.example.net/copy/survey.php: <<ic>>", copy, {}, false},
        {"Answer at HTTPS://Surveys.Example.NET/copy/survey.php?ic=<<ic>>", " " + copy + " ", {}, false},
        {"Answer at http://surveys.example.net:80/copy/survey.php", copy, {}, false},
        {"Answer at https://surveys.example.net/copy/ or https://surveys.example.org/", copy, {}, false},
        {"Answer at <https://surveys.example.net/copy>.", copy, {}, false},
        {"Answer at www.surveys.example.net/copy/survey.php",
         "http://www.surveys.example.net/copy/survey.php",
         {},
         false},
        {"Answer at https://surveys.example.net/copy/survey.php",
         "https://surveys.example.net/copy/",
         {},
         false},
        {"Answer at https://surveys.example.net/copy/survey%2Ephp", copy, {}, false},
        // A host written as an IPv6 literal: another address is asked about, the survey's own is not.
        {"Answer at http://[::1]:8080/first/survey.php?ic=<<ic>>.", "http://127.0.0.1:8080/copy/survey.php",
         "http://[::1]:8080/first/survey.php?ic=", false},
        {"Answer at (http://[2001:db8::7]/first/survey.php)", copy, "http://[2001:db8::7]/first/survey.php",
         false},
        {"Answer at http://[::1]:8080/copy/survey.php", "http://[::1]:8080/copy/survey.php", {}, false},
        {"Answer at http://[::1]:8080/copy/", "http://[0:0::1]:8080/copy/survey.php", {}, false},
        // Nothing to compare: no address in the body (told by its own check), or none to run at.
        {"Your code: <<ic>>", copy, {}, false},
        {"Take this survey \"Your URL HERE\".", copy, {}, false},
        {"Answer at https://surveys.example.org/first/survey.php", "not an address", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        InvitationSettings settings;
        settings.EmailBody = QString::fromUtf8(c.body);
        settings.URLInvitation = c.url;
        const QString expected =
            c.named.isEmpty() ? QString() : (c.plural ? several : one).arg(c.named, c.url.trimmed());
        EXPECT_EQ(settings.OtherAddressBodyMessage(), expected);
    }
}

}  // namespace
