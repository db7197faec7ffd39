// The respondent's side of the generated survey on real PHP and SQLite, MariaDB and PostgreSQL:
// answers of every question type stored as answered, forged answers kept out, the date window,
// IP and cookie filters, the session's cookie and id, invitation-only access with save and
// continue later (a deleted draft kept out of SQLite's file and journal), a questionnaire's score
// with the progress bar, a database session the server ends while the script stores, long typed
// answers on a server that takes short statements, and a commit whose reply the network loses;
// respondents finishing at once behind php -S and behind nginx with php-fpm. Every served request
// must leave PHP's log without a warning or notice.
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "common/platform/SafeFileWriter.h"
#include "common/text/WebText.h"
#include "document/Encuestas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/SurveyAccessKey.h"
#include "support/QuestionRows.h"
#include "support/SmallDisk.h"
#include "support/peers/HtmlValidator.h"
#include "webgen/RespondentPeerFixture.h"
#include "webgen/SurveyTemplateValues.h"
#include "webgen/cEncuesta.h"

namespace {

// The client of the tests of respondents finishing at once: in each of `rounds` rounds, one
// respondent for each number of `posts`, each in a browser of their own, is brought to the last
// page (the first page, then pages 1 and 2), one after the other; then every one of them posts the
// last page that many times, all at the same moment. A request not answered within 10 s counts as
// answered with status 0. It prints how many replies came with each status, the first few of
// those other than 302, and the longest wait for a last page in milliseconds.
const char kFinishAtOnce[] = R"JS(
const [url, pagesJson, rounds, postsJson] = process.argv.slice(2);
const pages = JSON.parse(pagesJson);
const posts = JSON.parse(postsJson);
async function request(jar, body) {
  const headers = {};
  const cookie = Object.entries(jar).map(([name, value]) => `${name}=${value}`).join('; ');
  if (cookie) headers.Cookie = cookie;
  if (body !== undefined) headers['Content-Type'] = 'application/x-www-form-urlencoded';
  try {
    const reply = await fetch(url, {method: body === undefined ? 'GET' : 'POST', redirect: 'manual', headers,
                                    body, signal: AbortSignal.timeout(10000)});
    for (const set of reply.headers.getSetCookie()) {
      const pair = set.split(';')[0];
      jar[pair.slice(0, pair.indexOf('='))] = pair.slice(pair.indexOf('=') + 1);
    }
    return {status: reply.status, text: await reply.text()};
  } catch (error) {
    return {status: 0, text: String(error)};
  }
}
const statuses = {};
const others = [];
let longest = 0;
for (let round = 0; round < Number(rounds); round++) {
  const jars = posts.map(() => ({}));
  for (const jar of jars) {
    await request(jar);
    for (const body of pages.slice(0, 2)) await request(jar, body);
  }
  const start = Date.now();
  const last = await Promise.all(jars.flatMap((jar, n) => Array.from({length: posts[n]}, () => request(jar, pages[2]))));
  longest = Math.max(longest, Date.now() - start);
  for (const reply of last) {
    statuses[reply.status] = (statuses[reply.status] || 0) + 1;
    if (reply.status !== 302 && others.length < 5) others.push(`${reply.status}: ${reply.text.slice(0, 300)}`);
  }
}
console.log(JSON.stringify({statuses, others, longest}));
)JS";

class RespondentPeer : public RespondentPeerFixture {
  protected:
    // A transaction left open by hand on each table the storing writes, as
    // ALockHeldByHandOnWhatTheStoringWritesIsAnsweredWithinTheBound says, on the kind of server.
    void LockHeldByHandIsAnsweredWithinTheBound(int serverKind) {
        SurveySetting("filtrocookie", "True");
        UseKind(serverKind);
        const QString survey = Publish();
        // A shorter bound than the script's, for the test's time: the script sets its own.
        SetClassConstant(survey, "WAIT_SECONDS", "2");
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        const auto users = [&] {
            return Query(survey, "SELECT susid FROM " + Table("ovusers") + " ORDER BY susid");
        };
        const struct {
            const char* how;
            const char* table;
        } locks[] = {{"table", "ovcontrol"}, {"table", "ovusers"},  {"table", "ovanswers"},
                     {"table", "ovextras"},  {"rows", "ovcontrol"}, {"rows", "ovusers"},
                     {"rows", "ovanswers"},  {"rows", "ovextras"},  {"claim", "ovcontrol"}};
        for (const auto& hold : locks) {
            if (kind == 3 && QByteArray(hold.how) == "rows") {
                continue;
            }
            SCOPED_TRACE(std::string(hold.how) + " of " + hold.table);
            php.ForgetCookies();
            ToPageThree(php);
            const QStringList before = users();
            const int marks = Marks(survey);
            // The claim's row as the script writes it: the filter's name, the survey hash and the value.
            const QString claim = "cookie." + Hash() + "." + php.CookieValue(FilterCookie());
            const auto [told, held] = WhileLockHeld(
                hold.how, Table(hold.table), [&] { return php.Post("/survey.php", PageThree(), 60000); },
                claim);
            EXPECT_TRUE(held);
            EXPECT_EQ(told.status, 503) << told.body.left(400).toStdString();
            EXPECT_TRUE(told.body.contains(kWaitedTooLong)) << told.body.toStdString();
            EXPECT_TRUE(told.body.contains(R"(<input type="hidden" name="frompage" value="3">)"));
            EXPECT_EQ(users(), before);
            EXPECT_EQ(Marks(survey), marks);
            EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
            const QStringList after = users();
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(StoredAnswers(survey, after.last().toInt()), Answered());
        }
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

        // The tables that a survey by invitation's storing writes besides: the invitation's row, and
        // what the invitee saved to continue later.
        SurveySetting("filtrocookie", "False");
        ByInvitation();
        UseKind(serverKind);
        const QString invited = Publish();
        SetClassConstant(invited, "WAIT_SECONDS", "2");
        PhpServer invitee(invited);
        ASSERT_TRUE(invitee.Started()) << invitee.Failure().toStdString();
        int invitations = 0;
        for (const auto& hold : {std::pair{"table", "ovinvitations"}, std::pair{"rows", "ovinvitations"},
                                 std::pair{"table", "ovanswerstmp"}, std::pair{"table", "ovextrastmp"}}) {
            SCOPED_TRACE(std::string(hold.first) + " of " + hold.second);
            const QString code = QStringLiteral("c0de-%1").arg(++invitations);
            Invite(invited, code, code + "@example.org");
            invitee.ForgetCookies();
            ToPageThree(invitee, "/survey.php?ic=" + code);
            const auto [told, held] = WhileLockHeld(hold.first, Table(hold.second), [&] {
                return invitee.Post("/survey.php", PageThree(), 60000);
            });
            EXPECT_TRUE(held);
            EXPECT_EQ(told.status, 503) << told.body.left(400).toStdString();
            EXPECT_TRUE(told.body.contains(kWaitedTooLong)) << told.body.toStdString();
            EXPECT_TRUE(
                Query(invited, "SELECT susid FROM " + Table("ovinvitations") + " WHERE susid <> 0").size() ==
                invitations - 1);
            EXPECT_EQ(invitee.Post("/survey.php", PageThree()).status, 302);
            EXPECT_EQ(Query(invited, "SELECT susid FROM " + Table("ovusers")).size(), invitations);
        }
        EXPECT_TRUE(invitee.Problems().isEmpty()) << invitee.ErrorLog().toStdString();
        // Behind the pooler no bound of a respondent's outlives its transaction: every server
        // connection the pooler keeps (each statement goes to the next) waits as the server's own
        // setting says for whoever comes next, the desktop program's download among them.
        for (int connection = 0; connection < 8 && pooler; ++connection) {
            EXPECT_EQ(Query(invited,
                            "SELECT current_setting('lock_timeout') || ' ' || "
                            "current_setting('statement_timeout')"),
                      QStringList{"0 0"});
        }
    }

    // A respondent answers pages 1 to 3 and reaches the final page, which sends them on.
    void AnswerEverything(WebServer& php) {
        ToPageThree(php);
        const HttpReply last = php.Post("/survey.php", PageThree());
        EXPECT_EQ(last.status, 302) << last.body.toStdString();
        EXPECT_EQ(Header(last, "Location"), "https://example.org/done");
    }

    // The final page posted again in the browser's session `session`: the respondent is thanked,
    // and stored once with the answers of pages 1 to 3.
    void PostAgainStoredOnce(WebServer& php, const QString& survey, const QByteArray& session) {
        php.SetCookie(SessionCookie(), session);
        const HttpReply thanked = php.Post("/survey.php", PageThree());
        EXPECT_EQ(thanked.status, 302) << thanked.body.toStdString();
        EXPECT_EQ(Header(thanked, "Location"), "https://example.org/done");
        const QStringList stored = Query(survey, "SELECT susid FROM " + Table("ovusers"));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(StoredAnswers(survey, stored[0].toInt()), Answered());
    }

    // A new visitor in the same browser: the survey's session is gone, other cookies stay.
    void NewSession(WebServer& php) { php.SetCookie(SessionCookie(), {}); }

    // Runs kFinishAtOnce against php: `rounds` rounds of respondents each posting the last page
    // as many times at once as `posts` says. Every reply must be the thanks (302); afterwards
    // the survey holds `before` respondents more than one for each number of `posts` a round,
    // each with the answers of pages 1 to 3 once, and a storing's mark each.
    void FinishAtOnce(WebServer& php, const QString& survey, int rounds, const QList<int>& posts) {
        const QString client = folder.file("finish-at-once.mjs");
        if (!QFileInfo::exists(client)) {
            ASSERT_EQ(WriteWholeFile(client, kFinishAtOnce), "");
        }
        const int before = Query(survey, "SELECT susid FROM " + Table("ovusers")).size();
        const int marks = Marks(survey);
        QString postsJson;
        int replies = 0;
        for (const int each : posts) {
            postsJson += (postsJson.isEmpty() ? "[" : ",") + QString::number(each);
            replies += each * rounds;
        }
        const CommandResult run =
            Peers::RunCommand("node",
                              {client, php.Url("/survey.php"),
                               QString::fromUtf8(QJsonDocument(PageBodies()).toJson(QJsonDocument::Compact)),
                               QString::number(rounds), postsJson + "]"},
                              {}, 600000);
        ASSERT_TRUE(run.ok()) << run.output.toStdString();
        const QJsonObject counts =
            QJsonDocument::fromJson(run.output.trimmed().split('\n').last().toUtf8()).object();
        EXPECT_EQ(counts["statuses"].toObject(), QJsonObject({{"302", replies}})) << run.output.toStdString();
        std::printf("%d rounds of %d respondents, %d last pages at once: the longest wait %d ms\n", rounds,
                    int(posts.size()), replies / rounds, counts["longest"].toInt());
        const int respondents = rounds * int(posts.size());
        const QStringList users = Query(survey, "SELECT susid FROM " + Table("ovusers") + " ORDER BY susid");
        EXPECT_EQ(users.size(), before + respondents);
        const QStringList perUser =
            Query(survey, "SELECT susid, COUNT(*) FROM " + Table("ovanswers") + " WHERE susid > " +
                              users.value(before - 1, "0") + " GROUP BY susid ORDER BY susid");
        EXPECT_EQ(perUser.size(), respondents);
        for (const QString& row : perUser) {
            EXPECT_EQ(row.section('|', 1).toInt(), Answered().size()) << row.toStdString();
        }
        EXPECT_EQ(Marks(survey), marks + respondents);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }

    // The survey by invitation with Save and Continue Later on the kind of server, published,
    // with the invitation "c0de-ANA".
    QString PublishedForAnInvitee(int serverKind) {
        ByInvitation();
        UseKind(serverKind);
        const QString survey = Publish();
        Invite(survey, "c0de-ANA");
        return survey;
    }
};

class RespondentPeerOnEachServer : public RespondentPeer, public ::testing::WithParamInterface<int> {};

// The survey on each kind of server behind each web front end, serving respondents at once.
class RespondentPeerBehindEachFrontEnd : public RespondentPeer,
                                         public ::testing::WithParamInterface<KindAndFrontEnd> {
  protected:
    // The survey's folder served by the test's front end with that many PHP workers.
    std::unique_ptr<WebServer> Serve(const QString& survey, int workers) {
        return StartWebServer(std::get<1>(GetParam()), survey, {}, workers);
    }
};

// Holds a table of the survey's database (argv: DSN, user, password, table, a file it makes once
// it holds it) until another session of the database waits for it, then ends that session as a
// restarting server or an administrator would, prints "ended", and lets the table go.
const QByteArray kSessionEnder = R"PHP(<?php
[, $dsn, $user, $password, $table, $holding] = $argv;
$db = new PDO($dsn, $user, $password, array(PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION));
$pg = $db->getAttribute(PDO::ATTR_DRIVER_NAME) === 'pgsql';
if ($pg) {
    $db->beginTransaction();
    $db->exec('LOCK TABLE ' . $table . ' IN ACCESS EXCLUSIVE MODE');
} else {
    $db->exec('LOCK TABLES ' . $table . ' WRITE');
}
touch($holding);
$me = $db->query($pg ? 'SELECT pg_backend_pid()' : 'SELECT CONNECTION_ID()')->fetchColumn();
for ($tries = 0; $tries < 6000; $tries++) {
    // pg_locks, not pg_stat_activity: a transaction sees the statistics views as it first read them.
    foreach ($db->query($pg ? 'SELECT pid FROM pg_locks WHERE NOT granted' : 'SHOW PROCESSLIST', PDO::FETCH_NUM) as $row) {
        if ($row[0] != $me && ($pg || strpos((string) $row[6], 'Waiting for table') === 0)) {
            $db->query($pg ? 'SELECT pg_terminate_backend(' . (int) $row[0] . ')' : 'KILL ' . (int) $row[0]);
            echo "ended\n";
            break 2;
        }
    }
    usleep(10000);
}
$pg ? $db->rollBack() : $db->exec('UNLOCK TABLES');
)PHP";

// The survey on a server whose connections can be ended under it: MariaDB and PostgreSQL.
class RespondentPeerOnAServer : public RespondentPeer, public ::testing::WithParamInterface<int> {
  protected:
    // Runs the request while kSessionEnder holds the table, ending the session of the survey's
    // script when it waits for it; the reply.
    HttpReply WithSessionEnded(const QString& table, const std::function<HttpReply()>& request) {
        QProcess holder;
        StartHolder(holder, "end-session.php", kSessionEnder, {Table(table)});
        const HttpReply reply = request();
        if (holder.state() != QProcess::NotRunning) {
            EXPECT_TRUE(holder.waitForFinished(90000));
        }
        EXPECT_EQ(holder.readAll().toStdString(), "ended\n") << table.toStdString();
        return reply;
    }
};

}  // namespace

TEST_P(RespondentPeerOnEachServer, EveryQuestionTypeIsStoredAsAnsweredAndForgedAnswersAreNot) {
    const int serverKind = GetParam();
    // The forged answers below must pass the page logic's own checks to reach the store.
    Sql("UPDATE preddatos SET obligatorio = 0");
    UseKind(serverKind);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // A form of another page than the session's is not taken.
    EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 1);
    AnswerEverything(php);
    EXPECT_EQ(StoredAnswers(survey, 1), Answered()) << serverKind;

    // Values no form of the survey sends: another question's option, SQL, a list for a single
    // answer and a single value for a list, an option twice, the other box without its option.
    NewSession(php);
    EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", {{"frompage", "1"},
                                              {"q3", Id("Size/S")},
                                              {"q3_extra", "not chosen"},
                                              {"q4", Id("Size/S") + " OR 1=1"}})),
              2);
    EXPECT_EQ(PageOf(php.Post("/survey.php", {{"frompage", "2"},
                                              {"q5[]", Id("Country/Peru")},
                                              {"q6[]", "x"},
                                              {"q6[]", Id("Tools/Saw")},
                                              {"q6[]", Id("Pets/Cat")},
                                              {"q6[]", "0" + Id("Pets/Cat")},
                                              {"q8", Id("Tools/Saw")},
                                              {"q9", "-" + Id("Row A/Good")}})),
              3);
    EXPECT_EQ(php.Post("/survey.php", {{"frompage", "3"}}).status, 302);
    EXPECT_EQ(StoredAnswers(survey, 2),
              QStringList({"Name 0 ", "Comments 0 ", "Colour 0 -", "Size 0 -", "Country 0 -", "Pets Cat -",
                           "Row A 0 -", "Row B 0 -", "Row C 0 -", "Email 0 ", "Birthday 0 ", "First 0 -",
                           "Second 0 -"}))
        << serverKind;
    EXPECT_EQ(Users(survey), QStringList({"1|127.0.0.1|" + Hash() + "|", "2|127.0.0.1|" + Hash() + "|"}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// With a Back button, what the respondent answered on pages that the way finally taken passes by
// is not stored: by the page rules Blue leads from the first page straight to the end.
TEST_F(RespondentPeer, AnswersOfPagesLeftBehindWithTheBackButtonAreNotStored) {
    ASSERT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
    Reglas rules(&db);
    const int byAnswer = rules.InsertarPorRespuesta(welcome, choices);
    ASSERT_GT(byAnswer, 0);
    ASSERT_GT(rules.InsertarReglaAPagina(byAnswer, thanks, 1, "blue", "or", {Answer("Colour/Blue")}), 0);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    Form red = PageOne();
    red.removeAll({"q3_extra", "Teal"});
    red.replace(red.indexOf({"q3", Id("Colour/Blue")}), {"q3", Id("Colour/Red")});
    EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", red)), 2);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 3);
    Form back = PageThree();
    back.replace(1, {"volver", "Back"});
    EXPECT_EQ(PageOf(php.Post("/survey.php", back)), 2);
    back = PageTwo();
    back.replace(1, {"volver", "Back"});
    EXPECT_EQ(PageOf(php.Post("/survey.php", back)), 1);
    EXPECT_EQ(php.Post("/survey.php", PageOne()).status, 302);
    EXPECT_EQ(StoredAnswers(survey, 1),
              Answered().mid(0, 4) + QStringList({"Country 0 -", "Row A 0 -", "Row B 0 -", "Row C 0 -",
                                                  "Email 0 ", "Birthday 0 ", "First 0 -", "Second 0 -"}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

TEST_P(RespondentPeerOnEachServer, TheDateWindowAndTheIpAndCookieFiltersRefuseAsConfigured) {
    const int serverKind = GetParam();
    const QDateTime now = QDateTime::currentDateTime();
    const QString before = now.addDays(-2).toString("yyyy-MM-dd HH:mm:ss");
    const QString after = now.addDays(2).toString("yyyy-MM-dd HH:mm:ss");
    const QByteArray dateMessage = "Closed: it's &lt;b&gt;over&lt;/b&gt; \\ bye";
    const QByteArray filterMessage = "Answered already, it's done";
    SurveySetting("filtroerrorfecha", "Closed: it's <b>over</b> \\ bye");
    SurveySetting("filtroerrorcookieip", filterMessage);
    UseKind(serverKind);
    const QString survey = Publish();

    SurveySetting("filtrofecha", "True");
    const struct {
        QString from, to;
        bool admitted;
    } windows[] = {{after, "", false}, {"", before, false}, {before, after, true},
                   {before, "", true}, {"", after, true},   {"", "", true}};
    for (const auto& window : windows) {
        SurveySetting("fechadesde", window.from);
        SurveySetting("fechahasta", window.to);
        WritePhpFiles(survey);
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        const HttpReply first = php.Get("/survey.php");
        EXPECT_EQ(PageOf(first), window.admitted ? 1 : 0)
            << window.from.toStdString() << " - " << window.to.toStdString();
        EXPECT_EQ(first.body.contains(dateMessage), !window.admitted) << first.body.toStdString();
        // A refused respondent is asked again; an admitted one is not.
        EXPECT_EQ(PageOf(php.Get("/survey.php")), window.admitted ? 1 : 0);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
    SurveySetting("filtrofecha", "False");

    // One finished survey per IP address: the next visitor of that address is refused, a
    // cookie that the server did not issue is not stored.
    SurveySetting("filtroip", "True");
    WritePhpFiles(survey);
    {
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        php.SetCookie(FilterCookie(), "x'); DROP TABLE ovusers; --");
        AnswerEverything(php);
        NewSession(php);
        EXPECT_TRUE(php.Get("/survey.php").body.contains(filterMessage));
        PhpServer otherBrowser(survey);
        EXPECT_TRUE(otherBrowser.Get("/survey.php").body.contains(filterMessage));
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }

    // One finished survey per browser: the server's random cookie marks it.
    SurveySetting("filtroip", "False");
    SurveySetting("filtrocookie", "True");
    WritePhpFiles(survey);
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    php.SetCookie(FilterCookie(), "not-issued-by-the-server");
    const HttpReply first = php.Get("/survey.php");
    EXPECT_EQ(PageOf(first), 1);
    const QByteArray issued = Header(first, "Set-Cookie", FilterCookie() + '=');
    static const QRegularExpression form(
        "^OVC[0-9a-f]{16}=([0-9a-f]{32}); expires=[^;]+; Max-Age=[0-9]+; "
        "path=/; HttpOnly; SameSite=Lax$");
    const QRegularExpressionMatch cookie = form.match(QString::fromLatin1(issued));
    EXPECT_TRUE(cookie.hasMatch()) << issued.toStdString();
    AnswerEverything(php);
    NewSession(php);
    EXPECT_TRUE(php.Get("/survey.php").body.contains(filterMessage));
    PhpServer otherBrowser(survey);
    EXPECT_EQ(PageOf(otherBrowser.Get("/survey.php")), 1);
    EXPECT_EQ(Users(survey), QStringList({"1|127.0.0.1|" + Hash() + "|",
                                          "2|127.0.0.1|" + Hash() + "|" + cookie.captured(1)}));

    // Both filters: the address alone refuses.
    SurveySetting("filtroip", "True");
    WritePhpFiles(survey);
    PhpServer thirdBrowser(survey);
    EXPECT_TRUE(thirdBrowser.Get("/survey.php").body.contains(filterMessage));
    SurveySetting("filtroip", "False");
    SurveySetting("filtrocookie", "False");
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    EXPECT_TRUE(thirdBrowser.Problems().isEmpty()) << thirdBrowser.ErrorLog().toStdString();
}

// The session's cookie reaches neither the page's scripts nor other sites, an id that the server
// did not issue is replaced, and its name, which every visitor sees, tells nothing by which a guess
// at the survey's key or fingerprint could be checked: it stays when both change.
TEST_F(RespondentPeer, TheSessionTakesNoIdItDidNotIssueAndItsNameTellsNoKey) {
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    php.SetCookie(SessionCookie(), "chosenbyanattacker0123456789");
    const HttpReply reply = php.Get("/survey.php");
    EXPECT_EQ(PageOf(reply), 1);
    const QByteArray session = Header(reply, "Set-Cookie", SessionCookie() + '=');
    EXPECT_FALSE(session.contains("chosenbyanattacker")) << session.toStdString();
    EXPECT_TRUE(session.endsWith("; path=/; HttpOnly; SameSite=Lax")) << session.toStdString();

    const QByteArray name = session.left(session.indexOf('=')).toLower();
    const QString key = SurveyAccessKey::Stored(&db);
    ASSERT_FALSE(key.isEmpty());
    for (const QString& secret : {key, cEncuesta(&db).SurveyHash()}) {
        SCOPED_TRACE(secret.toStdString());
        EXPECT_FALSE(name.contains(secret.toLower().left(8).toUtf8()));
        for (const auto algorithm :
             {QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Sha256}) {
            const QByteArray digest = QCryptographicHash::hash(secret.toUtf8(), algorithm).toHex();
            EXPECT_FALSE(name.contains(digest.left(8))) << name.toStdString();
        }
    }
    SetKey(SurveyAccessKey::NewKey());
    SetHash("0123456789");
    WritePhpFiles(survey);
    php.ForgetCookies();
    const QByteArray again = Header(php.Get("/survey.php"), "Set-Cookie", SessionCookie() + '=');
    EXPECT_FALSE(again.isEmpty());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Admission gives a session the browser brought a new id, so that nobody who knew the old one (a
// session opened elsewhere and handed over) shares the respondent's; a session the first request
// has just made keeps its id, its file written once.
TEST_F(RespondentPeer, AdmissionRenewsASessionTheBrowserBroughtAndKeepsANewOne) {
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QDir sessions(php.SessionsFolder());
    const auto files = [&] { return sessions.entryList(QDir::Files); };

    const HttpReply fresh = php.Get("/survey.php");
    EXPECT_EQ(PageOf(fresh), 1);
    const QByteArray made = php.CookieValue(SessionCookie());
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(files(), QStringList{"sess_" + made});
    int cookies = 0;
    for (const auto& header : fresh.headers) {
        if (header.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0) {
            for (const QByteArray& value : header.second.split('\n')) {
                cookies += value.startsWith(SessionCookie() + '=') ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(cookies, 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    EXPECT_EQ(php.CookieValue(SessionCookie()), made);

    // A session that exists but was never admitted, brought by another browser.
    const QByteArray planted = "0123456789abcdef0123456789abcdef";
    ASSERT_EQ(WriteWholeFile(sessions.filePath("sess_" + planted), ""), "");
    php.SetCookie(SessionCookie(), planted);
    EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
    const QByteArray renewed = php.CookieValue(SessionCookie());
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_NE(renewed, planted);
    EXPECT_FALSE(files().contains("sess_" + planted));
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    EXPECT_EQ(php.CookieValue(SessionCookie()), renewed);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A final page posted twice at once by one browser (a second click on a slow server, two tabs),
// while another respondent finishes, behind php -S and behind nginx with php-fpm: every post is
// thanked and every respondent stored once. Each request takes its session's lock before any lock
// of the database and no storing waits on the session's store, so the two posts take turns at the
// session; with the cookie filter each storing claims its cookie too.
TEST_P(RespondentPeerBehindEachFrontEnd,
       AFinalPagePostedTwiceAtOnceIsStoredOnceWhileAnotherRespondentFinishes) {
    UseKind(std::get<0>(GetParam()));
    const QString survey = Publish();
    const std::unique_ptr<WebServer> php = Serve(survey, 4);
    ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
    FinishAtOnce(*php, survey, 30, {2, 1});
    SurveySetting("filtrocookie", "True");
    WritePhpFiles(survey);
    FinishAtOnce(*php, survey, 30, {2, 1});
}

// An id that a session had before its admission admits nobody afterwards: admission by the
// survey's checks (here its date window, which refused the browser before) and by an invitation's
// code give the session a new id, and a browser that presents the old one (handed on, or planted
// before the admission) starts afresh, while the respondent goes on where they were.
TEST_F(RespondentPeer, AnIdASessionHadBeforeItsAdmissionAdmitsNobodyAfterwards) {
    const auto presentedElsewhere = [&](PhpServer& php, const QByteArray& before, const QByteArray& admitted,
                                        const QByteArray& startsAfresh) {
        php.SetCookie(SessionCookie(), before);
        const HttpReply other = php.Get("/survey.php");
        EXPECT_TRUE(other.body.contains(startsAfresh)) << other.body.toStdString();
        EXPECT_NE(PageOf(other), 2);
        const QByteArray fresh = php.CookieValue(SessionCookie());
        EXPECT_FALSE(fresh.isEmpty());
        EXPECT_NE(fresh, before);
        EXPECT_NE(fresh, admitted);
        php.SetCookie(SessionCookie(), admitted);
        EXPECT_EQ(PageOf(php.Get("/survey.php")), 2);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    };

    UseKind(8);
    SurveySetting("filtrofecha", "True");
    SurveySetting("filtroerrorfecha", "Not open yet");
    SurveySetting("fechadesde", QDateTime::currentDateTimeUtc().addYears(1).toString("yyyy-MM-dd HH:mm:ss"));
    const QString dated = Publish();
    {
        PhpServer php(dated);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        EXPECT_TRUE(php.Get("/survey.php").body.contains("Not open yet"));
        const QByteArray before = php.CookieValue(SessionCookie());
        ASSERT_FALSE(before.isEmpty());
        SurveySetting("filtrofecha", "False");
        WritePhpFiles(dated);
        EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
        const QByteArray admitted = php.CookieValue(SessionCookie());
        EXPECT_NE(admitted, before);
        EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
        presentedElsewhere(php, before, admitted, "name=\"frompage\" value=\"1\"");
    }

    const QString invited = PublishedForAnInvitee(8);
    PhpServer php(invited);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    EXPECT_TRUE(php.Get("/survey.php").body.contains("Your code, please"));
    const QByteArray before = php.CookieValue(SessionCookie());
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(PageOf(php.Post("/survey.php", {{"ic", "c0de-ANA"}, {"icsend", "OK"}})), 1);
    const QByteArray admitted = php.CookieValue(SessionCookie());
    EXPECT_NE(admitted, before);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    presentedElsewhere(php, before, admitted, "Your code, please");
}

// The survey's dates are on the author's clock, in the zone the class file names: a window that
// opened an hour ago there (and opens in thirteen hours in UTC) admits the respondent in that zone
// only. A zone this server's PHP does not know leaves the clock on UTC without a notice in the log.
TEST_F(RespondentPeer, TheDateWindowIsOnTheAuthorsClockAndAnUnknownZoneFallsBackToUtcQuietly) {
    const QString survey = Publish();
    SurveySetting("filtrofecha", "True");
    SurveySetting("filtroerrorfecha", "Not open yet");
    SurveySetting("fechadesde",
                  QDateTime::currentDateTimeUtc().addSecs(13 * 3600).toString("yyyy-MM-dd HH:mm:ss"));
    WritePhpFiles(survey);
    const QString classFile = survey + "/resources/ZuzidarIvedud.class.php";
    const QString written = QString::fromUtf8(FileBytes(classFile));
    static const QRegularExpression zone("const TIME_ZONE = '[^']*';");
    ASSERT_TRUE(written.contains(zone));
    const struct {
        const char* name;
        bool admitted;
    } zones[] = {
        {"Pacific/Kiritimati", true}, {"Asia/Kolkata", false}, {"Mars/Olympus_Mons", false}, {"", false}};
    for (const auto& [name, admitted] : zones) {
        SCOPED_TRACE(name);
        ASSERT_EQ(WriteWholeFile(
                      classFile,
                      QString(written).replace(zone, QString("const TIME_ZONE = '%1';").arg(name)).toUtf8()),
                  "");
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        const HttpReply first = php.Get("/survey.php");
        EXPECT_EQ(PageOf(first), admitted ? 1 : 0);
        EXPECT_EQ(first.body.contains("Not open yet"), !admitted);
        if (admitted) {
            EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
        }
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
}

// On SQLite the final page waits for the file while another program writes it, up to the script's
// bound: a writer done within it leaves the respondent stored whole; one that holds the file longer
// is answered while it still holds it, with words that nothing was saved and to send the page
// again; nothing lands once it lets go, and the page posted again is stored once.
TEST_F(RespondentPeer, OnSqliteTheFinalPageWaitsForAWriterUpToTheBoundAndThenSaysSo) {
    UseKind(8);
    const QString survey = Publish();
    // A shorter bound than the script's, for the test's time: the script sets its own.
    SetClassConstant(survey, "WAIT_SECONDS", "2");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto users = [&] { return Query(survey, "SELECT susid FROM ovusers").size(); };
    const auto finalPage = [&] { return php.Post("/survey.php", PageThree(), 60000); };

    ToPageThree(php);
    const auto [stored, heldThen] = WhileLockHeld("table", "ovusers", finalPage, {}, 1000);
    EXPECT_EQ(stored.status, 302) << stored.body.toStdString();
    EXPECT_EQ(StoredAnswers(survey, 1), Answered());

    NewSession(php);
    ToPageThree(php);
    const auto [told, held] = WhileLockHeld("table", "ovusers", finalPage);
    EXPECT_TRUE(held);
    EXPECT_EQ(told.status, 503) << told.body.toStdString();
    EXPECT_TRUE(told.body.contains(kWaitedTooLong)) << told.body.toStdString();
    EXPECT_TRUE(told.body.contains(R"(<input type="hidden" name="frompage" value="3">)"));
    EXPECT_EQ(users(), 1);
    EXPECT_EQ(finalPage().status, 302);
    EXPECT_EQ(users(), 2);
    EXPECT_EQ(StoredAnswers(survey, 2), Answered());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A session store that PHP cannot write (a folder that is gone, a file where the folder should
// be) keeps no visit: the respondent is told so, and that nothing was saved, at the first request
// and at every other, and PHP's own words go into the log as the survey's line, not as a warning.
TEST_F(RespondentPeer, ASessionStorePhpCannotWriteIsToldAtOnce) {
    const QString survey = Publish();
    const QString file = folder.file("not-a-folder");
    ASSERT_EQ(WriteWholeFile(file, "x"), "");
    for (const QString& store : {folder.file("gone"), file}) {
        SCOPED_TRACE(store.toStdString());
        PhpServer php(survey, {"session.save_path=" + store});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        for (const HttpReply& reply : {php.Get("/survey.php"), php.Post("/survey.php", PageOne())}) {
            EXPECT_EQ(reply.status, 500) << reply.body.toStdString();
            EXPECT_TRUE(reply.body.contains(kVisitNotKept)) << reply.body.toStdString();
        }
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
        EXPECT_TRUE(php.ErrorLog().contains("Orvenda Survey: the session store cannot keep the visit: "))
            << php.ErrorLog().toStdString();
    }
    EXPECT_TRUE(Query(survey, "SELECT susid FROM ovusers").isEmpty());
}

// What an invitee saved to continue later and then replaced, or answered otherwise in the end, is
// deleted from the survey's SQLite database and stays neither in the file nor in the journal kept
// beside it between commits, also after other invitees' commits. PHP's SQLite connections start
// with secure_delete off here, as SQLite's default has it (Debian builds it on): only the survey's
// own request for it overwrites what was deleted.
TEST_F(RespondentPeer, OnSqliteADeletedDraftStaysNeitherInTheFileNorInItsJournal) {
    const QString preload = QStringLiteral("LD_PRELOAD=" ORVENDA_SQLITE_SECURE_DELETE_OFF);
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", ORVENDA_SQLITE_SECURE_DELETE_OFF);
        probe.setProcessEnvironment(environment);
        probe.start(
            "php",
            {"-r", "echo (new PDO('sqlite::memory:'))->query('PRAGMA secure_delete')->fetchColumn();"});
        ASSERT_TRUE(probe.waitForFinished(60000));
        ASSERT_EQ(probe.readAllStandardOutput(), "0")
            << "PHP's SQLite connections start with secure_delete on: "
            << probe.readAllStandardError().toStdString();
    }
    ByInvitation();
    UseKind(8);
    const QString survey = Publish();
    Invite(survey, "c0de-ANA");
    Invite(survey, "c0de-BEN", "ben@example.org");
    PhpServer php(survey, {}, 1, {preload});
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto saved = [&](Form form) {
        form[1] = {"guardar", "Save & Continue Later"};
        return php.Post("/survey.php", form).body.contains("Saved for later");
    };
    const auto kept = [&](const QByteArray& text) {
        return FileBytes(sqliteFile).contains(text) || FileBytes(sqliteFile + "-journal").contains(text);
    };

    // Ana saves the second page with an address that she changes before she saves the third.
    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    Form draft = PageTwo();
    ASSERT_EQ(draft[11].first, "q12");
    draft[11].second = "first-draft@example.org";
    EXPECT_TRUE(saved(draft));
    ASSERT_TRUE(kept("first-draft@example.org"));
    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 2);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 3);
    EXPECT_TRUE(saved(PageThree()));
    EXPECT_FALSE(kept("first-draft@example.org"));

    // Ben saves for the first time, into pages that Ana's first draft used.
    php.ForgetCookies();
    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-BEN")), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    EXPECT_TRUE(saved(PageTwo()));
    EXPECT_FALSE(kept("first-draft@example.org"));

    // Ana comes back and finishes with another birthday than the one she saved.
    php.ForgetCookies();
    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 3);
    Form last = PageThree();
    ASSERT_EQ(last[2].first, "q13");
    last[2].second = "08-03-2011";
    EXPECT_EQ(php.Post("/survey.php", last).status, 302);
    EXPECT_EQ(StoredAnswers(survey, 1).filter("Birthday"), QStringList{"Birthday 0 08/03/2011"});
    EXPECT_FALSE(kept("07/03/2011"));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// An invitee comes in with the code of the invitation's link in a new session, saves the survey
// on its third page and comes back to it with every answer; the finished survey is stored once and
// its code admits nobody again.
TEST_P(RespondentPeerOnEachServer, AnInviteeSavesTheSurveyAndContinuesWhereTheyStopped) {
    const int serverKind = GetParam();
    const QString survey = PublishedForAnInvitee(serverKind);
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    const HttpReply asked = php.Get("/survey.php");
    EXPECT_TRUE(asked.body.contains("Your code, please")) << asked.body.toStdString();
    for (const char* wrong : {"c0de-ana", "c0de-ANA ' OR ''='", "nosuchcode"}) {
        EXPECT_TRUE(php.Post("/survey.php", {{"ic", wrong}, {"icsend", "OK"}}).body.contains("Wrong code"))
            << wrong;
    }
    const QByteArray before = Header(asked, "Set-Cookie", SessionCookie() + '=');
    const HttpReply link = php.Get("/survey.php?ic=c0de-ANA");
    EXPECT_EQ(PageOf(link), 1);
    const QByteArray after = Header(link, "Set-Cookie", SessionCookie() + '=');
    EXPECT_FALSE(after.isEmpty());
    EXPECT_NE(after.split(';').first(), before.split(';').first());

    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 3);
    Form save = PageThree();
    save[1] = {"guardar", "Save & Continue Later"};
    const HttpReply saved = php.Post("/survey.php", save);
    EXPECT_TRUE(saved.body.contains("Saved for later")) << saved.body.toStdString();
    EXPECT_EQ(StoredAnswers(survey, 1, true), Answered()) << serverKind;
    EXPECT_EQ(Query(survey, "SELECT resid FROM " + Table("ovanswerstmp") + " WHERE preid = 0 ORDER BY sreid"),
              QStringList({"1", "2", "3"}));
    // The visit ended with the save.
    EXPECT_TRUE(php.Get("/survey.php").body.contains("Your code, please"));

    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 3);
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    EXPECT_EQ(StoredAnswers(survey, 1), Answered()) << serverKind;
    EXPECT_TRUE(Query(survey, "SELECT sreid FROM " + Table("ovanswerstmp")).isEmpty());
    EXPECT_TRUE(Query(survey, "SELECT sraid FROM " + Table("ovextrastmp")).isEmpty());
    EXPECT_EQ(Query(survey, "SELECT susid FROM " + Table("ovinvitations")), QStringList{"1"});

    NewSession(php);
    const HttpReply answered = php.Get("/survey.php?ic=c0de-ANA");
    EXPECT_TRUE(answered.body.contains("Answered already"));
    // The pages of the invitation forms are as valid as the survey's (alike on every server).
    if (serverKind == 8) {
        QString failure;
        const QStringList problems =
            HtmlValidator::Check({{"code.html", QString::fromUtf8(asked.body)},
                                  {"saved.html", QString::fromUtf8(saved.body)},
                                  {"answered.html", QString::fromUtf8(answered.body)}},
                                 &failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    }
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Two visits with one invitation's code, both begun before either finished (two browsers, or a
// link opened twice): the first to finish is stored; the other's final page shows the survey's own
// words for an invitation answered already, stores nothing and ends that visit.
TEST_P(RespondentPeerOnEachServer, AnInvitationFinishedInAnotherVisitMeanwhileIsAnsweredWithItsOwnWords) {
    const QString survey = PublishedForAnInvitee(GetParam());
    PhpServer first(survey);
    PhpServer second(survey);
    ASSERT_TRUE(first.Started()) << first.Failure().toStdString();
    ASSERT_TRUE(second.Started()) << second.Failure().toStdString();
    ToPageThree(first, "/survey.php?ic=c0de-ANA");
    ToPageThree(second, "/survey.php?ic=c0de-ANA");
    EXPECT_EQ(first.Post("/survey.php", PageThree()).status, 302);
    const HttpReply late = second.Post("/survey.php", PageThree());
    EXPECT_EQ(late.status, 200) << late.body.toStdString();
    EXPECT_TRUE(late.body.contains("Answered already")) << late.body.toStdString();
    EXPECT_FALSE(late.body.contains("could not save")) << late.body.toStdString();
    EXPECT_TRUE(second.Post("/survey.php", PageThree()).body.contains("Your code, please"));
    const QStringList users = Query(survey, "SELECT susid FROM " + Table("ovusers"));
    EXPECT_EQ(users.size(), 1);
    EXPECT_EQ(Query(survey, "SELECT susid FROM " + Table("ovinvitations")), users);
    EXPECT_TRUE(first.Problems().isEmpty()) << first.ErrorLog().toStdString();
    EXPECT_TRUE(second.Problems().isEmpty()) << second.ErrorLog().toStdString();
}

// A questionnaire's final page shows the points of the pages passed, of the best the options
// there give, and their percentage; the progress bar grows page by page; a page's title is the
// author's text; an other box opened before stays open when the respondent comes back.
TEST_F(RespondentPeer, AQuizShowsItsScoreAndTheProgressBarAdvances) {
    MakeQuiz();
    ASSERT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
    Sql(QStringLiteral("UPDATE pagddatos SET titulo = 'Rock & Roll''s \\ page' WHERE pagid = %1")
            .arg(choices));
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto progress = [](const HttpReply& reply) {
        static const QRegularExpression bar(
            "<div class=\"ovs-progressbar\" [^>]*><img src=\"resources/gray.gif\" alt=\"([0-9]+)%\" "
            "[^>]*width:\\1%\"><img src=\"resources/empty.gif\" alt=\"\" [^>]*width:([0-9]+)%\"></div>");
        const QRegularExpressionMatch match = bar.match(QString::fromUtf8(reply.body));
        return match.hasMatch() && match.captured(1).toInt() + match.captured(2).toInt() == 100
                   ? match.captured(1).toInt()
                   : -1;
    };

    const HttpReply one = php.Get("/survey.php");
    EXPECT_EQ(progress(one), 20) << one.body.toStdString();
    EXPECT_TRUE(one.body.contains("<body onload=\"document.zuzidarivedud.q3_extra.disabled = true;\">"))
        << one.body.toStdString();
    const HttpReply two = php.Post("/survey.php", PageOne());
    EXPECT_EQ(progress(two), 40);
    EXPECT_TRUE(two.body.contains("<title>Rock &amp; Roll's \\ page</title>")) << two.body.toStdString();
    // The list box Tools has no other field to disable.
    EXPECT_TRUE(two.body.contains(" onload=\"document.zuzidarivedud.q7_extra.disabled = true;\">"));
    Form back = PageTwo();
    back[1] = {"volver", "Back"};
    const HttpReply again = php.Post("/survey.php", back);
    EXPECT_EQ(progress(again), 20);
    EXPECT_TRUE(again.body.contains("<body onload=\"\">")) << again.body.toStdString();
    EXPECT_EQ(progress(php.Post("/survey.php", PageOne())), 40);
    EXPECT_EQ(progress(php.Post("/survey.php", PageTwo())), 60);
    const HttpReply last = php.Post("/survey.php", PageThree());
    EXPECT_EQ(progress(last), 80);
    // Blue 10 of 10, M 2 of 3, Cat and Dog 7 of 7, Polo 6 of 6 (Golf's minus counts for no best),
    // Row A Good 2 of 2; the ranking carries no points.
    EXPECT_TRUE(last.body.contains("Score 27 of 28 (96&#37;)")) << last.body.toStdString();

    // What the survey script adds to the pages keeps them valid and accessible.
    QString failure;
    const QStringList problems = HtmlValidator::Check({{"first.html", QString::fromUtf8(one.body)},
                                                       {"second.html", QString::fromUtf8(two.body)},
                                                       {"back.html", QString::fromUtf8(again.body)},
                                                       {"final.html", QString::fromUtf8(last.body)}},
                                                      &failure, {"wcag/h32"});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A request reads only the form of its page from the forms module: as text without OPcache, each
// form exactly as PHP reads the whole module, also when a text holds the module's own markers,
// with either line end; with OPcache keeping the class file compiled, from the included module.
TEST_F(RespondentPeer, EachFormIsReadAsPhpReadsTheWholeModule) {
    ByInvitation();
    Sql(QStringLiteral(
            "UPDATE pagddatos SET titulo = 'EOS EOS_1 $SurveyHTMLForm[2] = <<<''EOS''' WHERE pagid = %1")
            .arg(welcome));
    const QString survey = Publish();
    const QString module = survey + "/resources/htmlforms.php";
    const QString classFile = survey + "/resources/ZuzidarIvedud.class.php";
    const QByteArray written = FileBytes(module);
    ASSERT_TRUE(written.contains("$SurveyHTMLForm['inva']"));
    // The forms as PHP reads the whole module, then each as the class reads it; first what the
    // class file's compiled form tells of the way it took.
    const QString compare =
        "require '" + module + "'; $whole = $SurveyHTMLForm; require '" + classFile +
        "'; $s = new ZuzidarIvedud(); $seen = array(); foreach ($whole as $k => $f) { $seen[] = "
        "$s->SurveyForm($k) === $f ? 'same' : 'not ' . $k; } $seen[] = var_export($s->SurveyForm(99), "
        "true); echo function_exists('opcache_is_script_cached') && opcache_is_script_cached('" +
        classFile + "') ? 'compiled ' : 'text ', count($whole), ' ', implode(',', array_unique($seen));";
    for (const bool opcache : {false, true}) {
        for (const bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(opcache ? "OPcache" : "no OPcache") + (crlf ? ", CRLF" : ", LF"));
            ASSERT_EQ(WriteWholeFile(module, crlf ? QByteArray(written).replace("\n", "\r\n") : written), "");
            const CommandResult read =
                Php({"-d", QStringLiteral("opcache.enable_cli=%1").arg(opcache ? 1 : 0), "-d",
                     "opcache.file_update_protection=0", "-r", compare});
            EXPECT_TRUE(read.output.startsWith(opcache ? "compiled " : "text ")) << read.output.toStdString();
            EXPECT_TRUE(read.output.endsWith(" same,NULL")) << read.output.toStdString();
            EXPECT_FALSE(read.output.contains(" 0 ")) << read.output.toStdString();
        }
    }
}

// The answer fields that the forms module lists beside each page form are those the survey
// script finds in the form's text, name by name and list by list, with either line end: a
// request that takes its page's fields from the list stores what one searching the form would.
TEST_F(RespondentPeer, TheFieldsListedBesideEachFormAreThoseItsTextNames) {
    ByInvitation();
    const QString survey = Publish();
    const QString module = survey + "/resources/htmlforms.php";
    const QByteArray written = FileBytes(module);
    ASSERT_TRUE(written.contains("$SurveyHTMLFields[2] = array('q5' => false, 'q6' => true"));
    // Without OPcache the class searches each form's text.
    const QString compare = "require '" + module + "'; require '" + survey +
                            "/resources/ZuzidarIvedud.class.php'; $s = new ZuzidarIvedud(); $seen = array(); "
                            "foreach ($SurveyHTMLForm as $k => $f) { if (is_int($k)) { $seen[] = "
                            "$SurveyHTMLFields[$k] === $s->PageFields($k) ? count($SurveyHTMLFields[$k]) : "
                            "'not ' . $k; } } echo implode(',', $seen);";
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CRLF" : "LF");
        ASSERT_EQ(WriteWholeFile(module, crlf ? QByteArray(written).replace("\n", "\r\n") : written), "");
        const CommandResult read = Php({"-d", "opcache.enable_cli=0", "-r", compare});
        EXPECT_EQ(read.output, "5,9,3,0,0") << read.output.toStdString();
    }
}

// A respondent is served alike whether OPcache keeps the survey's files compiled or not (a host
// may run PHP either way): the same pages, the same answers stored, nothing in the log; with
// OPcache the forms module is among the compiled files.
TEST_F(RespondentPeer, ARespondentIsServedAlikeWithAndWithoutOpcache) {
    UseKind(8);
    const QString survey = Publish();
    ASSERT_EQ(
        WriteWholeFile(survey + "/compiled.php",
                       "<?php\necho function_exists('opcache_is_script_cached') && "
                       "opcache_is_script_cached(__DIR__ . '/resources/htmlforms.php') ? 'yes' : 'no';\n"),
        "");
    QList<QByteArray> pages[2];
    for (const int opcache : {0, 1}) {
        SCOPED_TRACE(opcache);
        PhpServer php(survey,
                      {QStringLiteral("opcache.enable=%1").arg(opcache), "opcache.file_update_protection=0"});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        // The second respondent of a server is served from what the first one's requests compiled.
        for (int respondent = 0; respondent < 2; ++respondent) {
            NewSession(php);
            pages[opcache] = {php.Get("/survey.php").body};
            for (const Form& page : {PageOne(), PageTwo()}) {
                pages[opcache] << php.Post("/survey.php", page).body;
            }
            EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
        }
        EXPECT_EQ(php.Get("/compiled.php").body, opcache ? "yes" : "no");
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
    ASSERT_EQ(pages[1].size(), 3);
    EXPECT_EQ(PageOf(HttpReply{200, pages[1][2], {}, {}}), 3);
    EXPECT_EQ(pages[0], pages[1]);
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(StoredAnswers(survey, id), Answered()) << id;
    }
}

// A page template of the survey's own (its page HTML only, no options) for a test.
class PageOnlyTemplate final : public SurveyTemplateValues {
  public:
    explicit PageOnlyTemplate(QString page) : page_(std::move(page)) {}
    QString PageHtml() const override { return page_; }
    QList<Parameter> Parameters() const override { return {}; }
    QString TextFieldValue(const QString&) const override { return {}; }
    QString ColorPickerValue(const QString&) const override { return {}; }
    QString FileSelectPath(const QString&) const override { return {}; }

  private:
    QString page_;
};

// The survey script shows its page template as written whether OPcache keeps the survey's files
// compiled or not: the template is read as text, so code written into it on the server is shown,
// never run, and the file is never compiled.
TEST_F(RespondentPeer, ThePageTemplateIsShownAsWrittenWithAndWithoutOpcache) {
    const QString code = "<p>[<?php echo 'r' . 'an'; ?>][<?= 6 * 7 ?>]</p>";
    for (const bool withCode : {false, true}) {
        SCOPED_TRACE(withCode ? "code in the template" : "the default template");
        if (withCode) {
            SurveyTemplateValues::SetOpener([code](Database*, UserMessages*) {
                return std::make_unique<PageOnlyTemplate>(
                    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>%%OVS_PageTitle%%</title>\n</head>\n"
                    "<body>\n" +
                    code + "%%OVS_ValidationErrors%%%%OVS_PageSurvey%%\n</body>\n</html>\n");
            });
        }
        UseKind(8);
        const QString survey = Publish();
        ASSERT_EQ(
            WriteWholeFile(survey + "/compiled.php",
                           "<?php\necho opcache_is_script_cached(__DIR__ . '/resources/htmltemplate.html') "
                           "? 'yes' : 'no';\n"),
            "");
        QList<QByteArray> pages[2];
        for (const int opcache : {0, 1}) {
            SCOPED_TRACE(opcache);
            PhpServer php(survey, {QStringLiteral("opcache.enable=%1").arg(opcache),
                                   "opcache.file_update_protection=0"});
            ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
            // The second respondent is served from what the first one's requests compiled.
            for (int respondent = 0; respondent < 2; ++respondent) {
                NewSession(php);
                pages[opcache] = {php.Get("/survey.php").body, php.Post("/survey.php", PageOne()).body};
            }
            // The template is text the script reads, never a file PHP compiles.
            EXPECT_EQ(php.Get("/compiled.php").body, "no");
            EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
        }
        EXPECT_EQ(pages[0], pages[1]);
        EXPECT_EQ(PageOf(HttpReply{200, pages[1][1], {}, {}}), 2);
        for (const QByteArray& page : pages[1]) {
            EXPECT_EQ(page.contains(code.toUtf8()), withCode) << page.left(400).toStdString();
            EXPECT_FALSE(page.contains("[ran]") || page.contains("[42]"));
        }
    }
}

// A database session that the server ends while the script stores or reads (a server restarting,
// an administrator ending it) rolls back on the server; the script still answers with its own
// page or status line, logs no error of PHP's, and the respondent's next post stores everything:
// when the invitee saves to continue later and when the final page stores the answers (each told
// that nothing was saved and to send the page again, 503), and when the desktop program downloads
// them.
TEST_P(RespondentPeerOnAServer, ASessionTheServerEndsMidTransactionLeavesTheScriptsOwnReply) {
    const int serverKind = GetParam();
    const QString survey = PublishedForAnInvitee(serverKind);
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QByteArray notSaved = "Orvenda Survey could not save your answers";

    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 3);
    Form save = PageThree();
    save[1] = {"guardar", "Save & Continue Later"};
    const HttpReply unsaved =
        WithSessionEnded("ovanswerstmp", [&] { return php.Post("/survey.php", save, 120000); });
    EXPECT_EQ(unsaved.status, 503);
    EXPECT_TRUE(unsaved.body.contains(notSaved)) << unsaved.body.toStdString();
    EXPECT_TRUE(unsaved.body.contains(kConnectionFailed)) << unsaved.body.toStdString();
    EXPECT_TRUE(php.Post("/survey.php", save).body.contains("Saved for later"));
    EXPECT_EQ(StoredAnswers(survey, 1, true), Answered()) << serverKind;

    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 3);
    const HttpReply unstored =
        WithSessionEnded("ovanswers", [&] { return php.Post("/survey.php", PageThree(), 120000); });
    EXPECT_EQ(unstored.status, 503);
    EXPECT_TRUE(unstored.body.contains(notSaved)) << unstored.body.toStdString();
    EXPECT_TRUE(unstored.body.contains(kConnectionFailed)) << unstored.body.toStdString();
    EXPECT_TRUE(Query(survey, "SELECT susid FROM " + Table("ovusers")).isEmpty());
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    // The server does not take back the id the ended session drew.
    const QStringList users = Query(survey, "SELECT susid FROM " + Table("ovusers"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(StoredAnswers(survey, users[0].toInt()), Answered()) << serverKind;
    EXPECT_EQ(Query(survey, "SELECT susid FROM " + Table("ovinvitations")), users);

    const QString download =
        "/survey.php?ova=1&ovacmd=getovanswers&at1=1&at2=9&hash=" + SurveyAccessKey::Stored(&db);
    const HttpReply cut = WithSessionEnded("ovanswers", [&] { return php.Get(download, 120000); });
    EXPECT_EQ(cut.status, 200);
    EXPECT_TRUE(
        QRegularExpression("^OVA=[^;]+;S=-2;L=0;R=1\n$").match(QString::fromUtf8(cut.body)).hasMatch())
        << cut.body.toStdString();
    EXPECT_TRUE(php.Get(download).body.contains(";S=0;L=17;")) << serverKind;
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// SQLite refuses the final page's commit (the disk is full): nothing of it is stored, and the ids
// it drew go to the next respondent. Another browser of the same address with the same answers,
// stored before the first one posts again, is not taken for the first one: both are stored, once.
TEST_F(RespondentPeer, OnSqliteACommitRefusedOnAFullDiskIsNotTakenForALookAlikeStoredAfterIt) {
    SmallDisk disk(folder.file("disk"), "4m");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    UseKind(8);
    sqliteFile = disk.File("answers.sqlite");
    ServerValue("sqlitedb", sqliteFile);
    const QString survey = Publish();
    // Long enough that the commit adds pages to the file.
    Form pageOne = PageOne();
    pageOne[3].second = QString(300000, QChar('c'));
    QStringList answered = Answered();
    answered[1] = "Comments 0 " + pageOne[3].second;
    const auto toPageThree = [&](PhpServer& php) {
        EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
        EXPECT_EQ(PageOf(php.Post("/survey.php", pageOne)), 2);
        EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 3);
    };
    PhpServer first(survey);
    ASSERT_TRUE(first.Started()) << first.Failure().toStdString();
    toPageThree(first);
    // Room for the journal of the pages the storing changes, none for the pages it adds.
    disk.Fill(64 * 1024);
    const HttpReply refused = first.Post("/survey.php", PageThree());
    EXPECT_EQ(refused.status, 500) << refused.body.toStdString();
    EXPECT_TRUE(refused.body.contains("Orvenda Survey could not save your answers"))
        << refused.body.toStdString();
    EXPECT_EQ(PageOf(first.Get("/survey.php")), 3);
    EXPECT_TRUE(first.ErrorLog().contains("13 database or disk is full")) << first.ErrorLog().toStdString();
    ASSERT_TRUE(QFile::remove(disk.File("filler")));

    PhpServer other(survey);
    ASSERT_TRUE(other.Started()) << other.Failure().toStdString();
    toPageThree(other);
    EXPECT_EQ(other.Post("/survey.php", PageThree()).status, 302);
    EXPECT_EQ(first.Post("/survey.php", PageThree()).status, 302);
    const QStringList stored = Query(survey, "SELECT susid FROM ovusers ORDER BY susid");
    ASSERT_EQ(stored.size(), 2);
    for (const QString& susid : stored) {
        EXPECT_EQ(StoredAnswers(survey, susid.toInt()), answered);
    }
    EXPECT_TRUE(other.Problems().isEmpty()) << other.ErrorLog().toStdString();
}

// The session's store refuses what the final page writes (its disk is full) while writing still
// looks done. A session whose store holds its storing's mark from its admission is stored at
// once; the store cannot take that it was, and the page posted again is thanked and stored once.
// A session whose store holds no mark (one of the survey's earlier version) has one written first,
// and the store does not take it: nothing is committed, the respondent is told that the survey
// cannot keep the visit and nothing was saved, and once the store takes writes again the page
// posted again stores them once.
TEST_F(RespondentPeer, OnSqliteASessionStoreThatCannotTakeTheMarkLeavesTheRespondentUnstoredUntilItCan) {
    SmallDisk disk(folder.file("disk"), "4m");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey, {"session.save_path=" + disk.Path()});
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto users = [&] { return Query(survey, "SELECT susid FROM ovusers"); };
    const QString storedMarks = "SELECT attribute FROM ovcontrol WHERE attribute LIKE 'landed.%'";
    static const QRegularExpression markInStore(R"(ovmark\|s:43:"[0-9]{10}\.[0-9a-f]{32}";)");
    for (const bool markFromAdmission : {true, false}) {
        SCOPED_TRACE(markFromAdmission ? "the mark from the admission" : "no mark in the store");
        NewSession(php);
        ToPageThree(php);
        const QByteArray session = php.CookieValue(SessionCookie());
        ASSERT_FALSE(session.isEmpty());
        QFile store(disk.File("sess_" + QString::fromLatin1(session)));
        ASSERT_TRUE(store.open(QIODevice::ReadOnly));
        QString older = QString::fromLatin1(store.readAll());
        store.close();
        ASSERT_TRUE(older.contains(markInStore)) << older.toStdString();
        if (!markFromAdmission) {
            older.remove(markInStore);
        }
        // Ends the store on the end of a page of the disk, so that anything more needs one more.
        const auto padded = [&](int length) {
            return older.toLatin1() + "ovpad|s:" + QByteArray::number(length) + ":\"" +
                   QByteArray(length, 'p') + "\";";
        };
        int length = 100;
        while (padded(length).size() % 4096 != 0) {
            ++length;
        }
        const QByteArray full = padded(length);
        const auto restore = [&] {
            ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
            store.write(full);
            store.close();
        };
        restore();
        const int before = users().size();
        disk.Fill();
        const HttpReply first = php.Post("/survey.php", PageThree());
        if (markFromAdmission) {
            EXPECT_EQ(first.status, 302) << first.body.toStdString();
            EXPECT_EQ(users().size(), before + 1);
        } else {
            EXPECT_EQ(first.status, 500) << first.body.toStdString();
            EXPECT_TRUE(first.body.contains(kVisitNotKept)) << first.body.toStdString();
            EXPECT_EQ(users().size(), before);
            EXPECT_EQ(Query(survey, storedMarks).size(), before);
        }
        // What a failed write left of the store is not the question here: the store as it was.
        ASSERT_TRUE(QFile::remove(disk.File("filler")));
        restore();
        php.SetCookie(SessionCookie(), session);
        EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
        const QStringList stored = users();
        ASSERT_EQ(stored.size(), before + 1);
        EXPECT_EQ(StoredAnswers(survey, stored.last().toInt()), Answered());
        EXPECT_EQ(Query(survey, storedMarks).size(), before + 1);
    }
}

// A PHP process killed at any point after the final page's commit, before its request ends,
// leaves the session's store as it was before the final page: holding the storing's mark since the
// admission. The mark's row stays, so the page posted again from that browser is thanked and not
// stored twice; so it is for a session of the survey's earlier version, which held the mark as
// "ovunsure". Now and then after a storing (here after each), the marks of storings that landed
// longer ago than any session lives go, and only those: a mark drawn long ago whose storing landed
// lately stays.
TEST_F(RespondentPeer, OnSqliteAProcessKilledAfterItsCommitLeavesTheRespondentStoredOnceAndExpiredMarksGo) {
    UseKind(8);
    const QString survey = Publish();
    SetClassConstant(survey, "MARK_EXPIRY_ODDS", "1");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    ToPageThree(php);
    const QByteArray session = php.CookieValue(SessionCookie());
    ASSERT_FALSE(session.isEmpty());
    QFile store(QDir(php.SessionsFolder()).filePath("sess_" + QString::fromLatin1(session)));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray beforeCommit = store.readAll();
    store.close();
    const auto time = [](qint64 seconds) { return QStringLiteral("%1").arg(seconds, 10, 10, QChar('0')); };
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString hex(32, QChar('0'));
    // Attribute and value: landed long ago; an earlier version's row, without the time it landed;
    // drawn two days ago and landed an hour ago; drawn and landed an hour ago.
    const QList<QPair<QString, QString>> planted = {
        {"landed." + time(1) + "." + hex, time(1000)},
        {"landed." + time(2) + "." + hex, ""},
        {"landed." + time(now - 2 * 86400) + "." + hex, time(now - 3600)},
        {"landed." + time(now - 3600) + "." + hex, time(now - 3600)}};
    for (const auto& [attribute, value] : planted) {
        Query(survey,
              "INSERT INTO ovcontrol (attribute, value) VALUES ('" + attribute + "', '" + value + "')");
    }
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    const QStringList marks = Query(survey,
                                    "SELECT attribute, value FROM ovcontrol WHERE attribute LIKE 'landed.%' "
                                    "ORDER BY attribute");
    ASSERT_EQ(marks.size(), 3) << marks.join(" ").toStdString();
    EXPECT_EQ(marks[0], planted[2].first + '|' + planted[2].second);
    EXPECT_EQ(marks[1], planted[3].first + '|' + planted[3].second);
    const QRegularExpressionMatch landed =
        QRegularExpression(R"(\Alanded\.([0-9]{10}\.[0-9a-f]{32})\|([0-9]{10})\z)").match(marks[2]);
    ASSERT_TRUE(landed.hasMatch()) << marks[2].toStdString();
    EXPECT_LE(std::abs(landed.captured(2).toLongLong() - now), 600);
    EXPECT_TRUE(beforeCommit.contains("ovmark|s:43:\"" + landed.captured(1).toLatin1() + "\";"))
        << beforeCommit.toStdString();

    // The store as it stood when the commit went, written by this version and by the one before.
    QByteArray earlierForm = beforeCommit;
    earlierForm.replace("ovmark|", "ovunsure|");
    for (const QByteArray& asBefore : {beforeCommit, earlierForm}) {
        ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
        store.write(asBefore);
        store.close();
        PostAgainStoredOnce(php, survey, session);
    }
    EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM ovcontrol WHERE attribute LIKE 'landed.%'"),
              QStringList{"3"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// On SQLite a respondent's request keeps its connection open in the web server's process for the
// next request. A request that dies inside its storing (its time limit reached while a statement
// of the storing runs: the fatal error comes as the statement returns) leaves neither the
// transaction nor the file's write lock behind: another process takes the lock at once, nothing of
// the respondent is stored, and the page posted again stores them once. A file put in the place of
// the survey's (a copy restored over it) gets the respondents after it, not the file it replaced.
TEST_F(RespondentPeer, OnSqliteTheConnectionKeptForTheNextRequestLeavesNoStoringOpenAndFollowsTheFile) {
    UseKind(8);
    const QString survey = Publish();
    // The time limit of a second ends the request once the statement returns; PHP's hard limit,
    // two seconds past it unless raised, would end the whole server from within the statement.
    PhpServer php(survey, {"max_execution_time=1", "hard_timeout=60"});
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const auto users = [&] { return Query(survey, "SELECT susid FROM ovusers"); };
    const auto lockFree = [&] {
        return Php({"-r", "$d = new PDO('sqlite:" + sqliteFile +
                              "'); $d->setAttribute(PDO::ATTR_TIMEOUT, 0); $d->exec('BEGIN IMMEDIATE'); "
                              "echo 'free';"})
            .output;
    };
    // Some seconds of work for the storing's first insert, well past the time limit.
    Query(survey, "CREATE TABLE slow (x INTEGER)");
    Query(survey,
          "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600) INSERT INTO slow "
          "SELECT x FROM c");
    Query(survey,
          "CREATE TRIGGER slowly BEFORE INSERT ON ovusers BEGIN SELECT COUNT(*) FROM slow a, slow b, slow c; "
          "END");
    ToPageThree(php);
    const HttpReply died = php.Post("/survey.php", PageThree(), 60000);
    EXPECT_EQ(died.status, 500) << died.body.toStdString();
    EXPECT_EQ(lockFree(), "free");
    EXPECT_TRUE(users().isEmpty());
    Query(survey, "DROP TRIGGER slowly");
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    ASSERT_EQ(users(), QStringList{"1"});
    EXPECT_EQ(StoredAnswers(survey, 1), Answered());
    EXPECT_EQ(lockFree(), "free");

    const QString copy = sqliteFile + ".restored";
    ASSERT_TRUE(QFile::copy(sqliteFile, copy));
    ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(sqliteFile).constData()), 0);
    NewSession(php);
    ToPageThree(php);
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    EXPECT_EQ(users(), (QStringList{"1", "2"}));
    EXPECT_EQ(StoredAnswers(survey, 2), Answered());
    const QStringList problems = php.Problems();
    ASSERT_EQ(problems.size(), 1) << php.ErrorLog().toStdString();
    EXPECT_TRUE(problems[0].contains("Maximum execution time")) << problems[0].toStdString();
}

// The PHP process dies after it has sent the final page's commit, which the server carries out
// (here it waits for a standby that never answers until the process is gone): the session's store
// held the question before the commit went, and the page posted again from the same browser thanks
// the respondent without storing them a second time.
TEST_F(RespondentPeer, OnPostgreSqlAProcessKilledAfterItsCommitLeavesTheRespondentStoredOnce) {
    PostgreSqlServer& server = PostgreSqlServer::Shared();
    UseKind(3);
    const QString survey = Publish();
    PhpServer killed(survey);
    ASSERT_TRUE(killed.Started()) << killed.Failure().toStdString();
    ToPageThree(killed);
    const QByteArray session = killed.CookieValue(SessionCookie());
    ASSERT_FALSE(session.isEmpty());
    const auto commitsWait = [&](bool wait) {
        const CommandResult set = server.Sql(
            {}, wait ? "ALTER SYSTEM SET synchronous_standby_names = 'nobody';\nSELECT pg_reload_conf();\n"
                     : "ALTER SYSTEM RESET synchronous_standby_names;\nSELECT pg_reload_conf();\n");
        EXPECT_TRUE(set.ok()) << set.output.toStdString();
    };
    // The test servers' commits do not wait for the disk, nor then for a standby: this database's do.
    const CommandResult synchronous =
        server.Sql({}, "ALTER DATABASE " + database.name + " SET synchronous_commit = on;\n");
    ASSERT_TRUE(synchronous.ok()) << synchronous.output.toStdString();
    commitsWait(true);
    std::thread finalPage([&] { killed.Post("/survey.php", PageThree(), 120000); });
    bool committing = false;
    QElapsedTimer waited;
    waited.start();
    while (!committing && waited.elapsed() < 60000) {
        committing = server.Sql({}, "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'SyncRep';\n")
                         .output.trimmed() == "1";
        if (!committing) {
            QThread::msleep(20);
        }
    }
    killed.Kill();
    finalPage.join();
    commitsWait(false);
    ASSERT_TRUE(committing);
    // The commit ends once the standby is no longer waited for.
    const QString users = "SELECT susid FROM " + Table("ovusers");
    waited.restart();
    while (Query(survey, users).isEmpty() && waited.elapsed() < 60000) {
        QThread::msleep(20);
    }
    ASSERT_EQ(Query(survey, users).size(), 1);

    PhpServer again(survey, {"session.save_path=" + killed.SessionsFolder()});
    ASSERT_TRUE(again.Started()) << again.Failure().toStdString();
    PostAgainStoredOnce(again, survey, session);
    // The storing's mark stays, for a session that may still name it.
    EXPECT_EQ(
        Query(survey, "SELECT COUNT(*) FROM " + Table("ovcontrol") + " WHERE attribute LIKE 'landed.%'"),
        QStringList{"1"});
    EXPECT_TRUE(again.Problems().isEmpty()) << again.ErrorLog().toStdString();
}

// Thirty typed answers of 40 KB on a server that takes at most 1 MiB in one statement, as many
// hosts have it: the answers go in statements that the server takes, and all are stored.
TEST_F(RespondentPeer, LongTypedAnswersAreStoredOnAServerThatTakesAMebibyteAStatementOrRefusedOnTheirPage) {
    MariaDbServer server({"--max-allowed-packet=1M"});
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    Form pageThree = PageThree();
    QStringList answered = Answered();
    for (int n = 1; n <= 30; ++n) {
        const QString name = QStringLiteral("Long%1").arg(n);
        const int preid = Preguntas(&db).Insertar(
            QuestionRow(dates, name, name + "?", QString(), 1, "1;40", false, 1, QString()), 0, "10,20,30");
        ASSERT_GT(preid, 0);
        questions.insert(name, preid);
        const QString text = name + QString(40000 - name.size(), QChar('a' + n % 26));
        // Birthday, First and Second are the questions 13 to 15.
        pageThree.append({QStringLiteral("q%1").arg(15 + n), text});
        answered << name + " 0 " + text;
    }
    UseKind(2, &server);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    ToPageThree(php);
    const HttpReply last = php.Post("/survey.php", pageThree);
    EXPECT_EQ(last.status, 302) << last.body.toStdString();
    const QStringList stored = StoredAnswers(survey, 1);
    EXPECT_EQ(stored.size(), answered.size());
    EXPECT_TRUE(stored == answered);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // A typed answer as long as the server's text column holds is stored whole; one byte more, or
    // two million (over the server's limit on a statement too), is refused on the page it was
    // typed on, with the reason, and the respondent who shortens it there goes on and is stored.
    for (const int bytes : {65535, 65536, 2000000}) {
        SCOPED_TRACE(bytes);
        PhpServer respondent(survey);
        ASSERT_TRUE(respondent.Started()) << respondent.Failure().toStdString();
        const HttpReply entry = respondent.Get("/survey.php");
        EXPECT_EQ(PageOf(entry), 1);
        // The browser takes no more characters than the column holds bytes.
        EXPECT_TRUE(QRegularExpression(R"(<textarea [^>]*name="q2"[^>]* maxlength="65535">)")
                        .match(QString::fromUtf8(entry.body))
                        .hasMatch())
            << entry.body.toStdString();
        Form pageOne = PageOne();
        pageOne[3].second = QString(bytes, QChar('x'));
        const HttpReply typed = respondent.Post("/survey.php", pageOne);
        if (bytes > 65535) {
            EXPECT_EQ(PageOf(typed), 1);
            EXPECT_TRUE(typed.body.contains("The answer that begins &quot;xxxx"))
                << typed.body.left(2000).toStdString();
            EXPECT_TRUE(typed.body.contains("is too long to be saved: it may have 65,535 bytes at most"));
            // Beside the field it is about, too.
            EXPECT_TRUE(QRegularExpression(
                            R"(name="q2"[^>]*>x+</textarea> <span class="error" id="q2_reason">The answer)")
                            .match(QString::fromUtf8(typed.body))
                            .hasMatch());
            if (bytes == 65536) {
                QString failure;
                const QStringList problems = HtmlValidator::Check(
                    {{"refused.html", QString::fromUtf8(typed.body)}}, &failure, {"wcag/h32"});
                ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
                EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            }
            pageOne[3].second = QString(65535, QChar('x'));
            EXPECT_EQ(PageOf(respondent.Post("/survey.php", pageOne)), 2);
        } else {
            EXPECT_EQ(PageOf(typed), 2);
        }
        EXPECT_EQ(PageOf(respondent.Post("/survey.php", PageTwo())), 3);
        EXPECT_EQ(respondent.Post("/survey.php", pageThree).status, 302);
        const QStringList users = Query(survey, "SELECT susid FROM " + Table("ovusers") + " ORDER BY susid");
        ASSERT_FALSE(users.isEmpty());
        EXPECT_EQ(StoredAnswers(survey, users.last().toInt()).value(1),
                  "Comments 0 " + QString(65535, QChar('x')));
        EXPECT_TRUE(respondent.Problems().isEmpty()) << respondent.ErrorLog().toStdString();
    }
    EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + Table("ovusers")), QStringList{"4"});
}

// The network between the script and the server loses the reply to the final page's commit, or
// the commit itself: the respondent reads that the answers could not be confirmed and to send the
// page again (503, which the post sent again cures), and the page posted again thanks them with
// the answers stored once, whether that
// commit had landed or not. The
// cookie filter, which refuses a browser whose answers are stored, lets that second post through,
// and so does an invitation, which admits nobody once answered. Another browser of the same
// address with the same answers, stored between the two posts, is stored as well and is not taken
// for the first one.
TEST_P(RespondentPeerOnAServer, AFinalPageWhoseCommitGotNoReplyIsStoredOnceWhenPostedAgain) {
    const int serverKind = GetParam();
    SurveySetting("filtroerrorcookieip", "Answered already");
    // The commit as each server's client library sends it.
    const QByteArray commit = serverKind == 3 ? QByteArray("COMMIT\0", 7) : QByteArray(1, '\x03') + "COMMIT";
    std::unique_ptr<LoopbackProxy> network;
    const auto publish = [&] {
        UseKind(serverKind);
        network = std::make_unique<LoopbackProxy>(database.port);
        EXPECT_TRUE(network->Started()) << network->Failure().toStdString();
        ServerValue(serverKind == 3 ? "postgreport" : "mysql41xport", QString::number(network->Port()));
        return Publish();
    };
    const auto users = [&](const QString& survey) {
        return Query(survey, "SELECT susid FROM " + Table("ovusers") + " ORDER BY susid");
    };
    // From the first page at `entry` to the final page, its commit failing as `lose` says, a
    // look-alike respondent stored then when `lookAlike`; the final page posted again. The rows
    // of the users table.
    const auto postedAgain = [&](const QString& survey, const QString& entry, LoopbackProxy::Lose lose,
                                 bool lookAlike) {
        PhpServer php(survey);
        EXPECT_TRUE(php.Started()) << php.Failure().toStdString();
        const int failed = network->Failed();
        const int before = users(survey).size();
        ToPageThree(php, entry);
        network->FailAt(commit, lose);
        const HttpReply unsure = php.Post("/survey.php", PageThree(), 120000);
        EXPECT_EQ(network->Failed(), failed + 1);
        EXPECT_EQ(unsure.status, 503) << unsure.body.toStdString();
        EXPECT_TRUE(
            unsure.body.contains("Orvenda Survey could not confirm that your answers were saved. Please "
                                 "send this page again: they will not be saved twice."))
            << unsure.body.toStdString();
        // Back on the page sent, to send it again.
        EXPECT_TRUE(unsure.body.contains(R"(<input type="hidden" name="frompage" value="3">)"));
        EXPECT_EQ(users(survey).size(), before + (lose == LoopbackProxy::Lose::Reply ? 1 : 0));
        if (lookAlike) {
            PhpServer other(survey);
            EXPECT_TRUE(other.Started()) << other.Failure().toStdString();
            ToPageThree(other, entry);
            EXPECT_EQ(other.Post("/survey.php", PageThree()).status, 302);
        }
        const HttpReply again = php.Post("/survey.php", PageThree());
        EXPECT_EQ(again.status, 302) << again.body.toStdString();
        EXPECT_EQ(Header(again, "Location"), "https://example.org/done");
        const QStringList stored = users(survey);
        for (qsizetype row = before; row < stored.size(); ++row) {
            EXPECT_EQ(StoredAnswers(survey, stored[row].toInt()), Answered());
        }
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
        return stored;
    };

    const QString survey = publish();
    const struct {
        LoopbackProxy::Lose lose;
        bool cookieFilter;
        bool lookAlike;
        int newRows;
    } cuts[] = {
        {LoopbackProxy::Lose::Reply, true, false, 1},
        {LoopbackProxy::Lose::Request, true, false, 1},
        {LoopbackProxy::Lose::Reply, false, true, 2},
        {LoopbackProxy::Lose::Request, false, true, 2},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(testing::Message() << "reply lost " << (cut.lose == LoopbackProxy::Lose::Reply)
                                        << ", look-alike " << cut.lookAlike);
        SurveySetting("filtrocookie", cut.cookieFilter ? "True" : "False");
        WritePhpFiles(survey);
        const int before = users(survey).size();
        EXPECT_EQ(postedAgain(survey, "/survey.php", cut.lose, cut.lookAlike).size() - before, cut.newRows);
    }
    // One mark for each respondent stored, none for a storing that did not land.
    EXPECT_EQ(
        Query(survey, "SELECT COUNT(*) FROM " + Table("ovcontrol") + " WHERE attribute LIKE 'landed.%'"),
        QStringList{QString::number(users(survey).size())});

    SurveySetting("filtrocookie", "False");
    ByInvitation();
    const QString invited = publish();
    Invite(invited, "c0de-ANA");
    const QStringList stored =
        postedAgain(invited, "/survey.php?ic=c0de-ANA", LoopbackProxy::Lose::Reply, false);
    EXPECT_EQ(stored.size(), 1);
    EXPECT_EQ(Query(invited, "SELECT susid FROM " + Table("ovinvitations")), stored);
}

// A disk that fails one sync of the final page's commit, each of its syncs in turn: SQLite
// answers the commit with an I/O error, whether or not the transaction had landed by then (once
// the journal's header is zeroed it has). The respondent whose storing the connection then finds
// landed is thanked at once, any other is told that the answers were not saved, and the page
// posted again thanks them; each respondent is stored once.
TEST_F(RespondentPeer, OnSqliteAnIoErrorAtEachSyncOfTheFinalPagesCommitLeavesTheRespondentStoredOnce) {
    UseKind(8);
    const QString survey = Publish();
    // No removal of expired marks after a commit, whose syncs would count with the commit's.
    SetClassConstant(survey, "MARK_EXPIRY_ODDS", "PHP_INT_MAX");
    const QString countdown = folder.file("sync-countdown");
    const auto failAt = [&](int sync) {
        ASSERT_EQ(WriteWholeFile(countdown, QByteArray::number(sync) + '\n'), "");
    };
    const auto left = [&] { return FileBytes(countdown).trimmed().toInt(); };
    failAt(0);
    PhpServer php(
        survey, {}, 1,
        {QStringLiteral("LD_PRELOAD=" ORVENDA_FAILING_SYNC),
         "ORVENDA_SYNC_WATCH=" + QFileInfo(sqliteFile).fileName(), "ORVENDA_SYNC_COUNTDOWN=" + countdown});
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // The syncs of one final page, counted on a respondent of their own.
    ToPageThree(php);
    failAt(1000);
    EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
    const int syncs = 1000 - left();
    ASSERT_GE(syncs, 3) << "no sync of " << sqliteFile.toStdString() << " reached the preloaded library";
    QList<int> thankedAtOnce;
    for (int failing = 1; failing <= syncs; ++failing) {
        SCOPED_TRACE(failing);
        NewSession(php);
        ToPageThree(php);
        failAt(failing);
        const HttpReply first = php.Post("/survey.php", PageThree());
        EXPECT_EQ(left(), 0);
        failAt(0);
        if (first.status == 302) {
            thankedAtOnce << failing;
        } else {
            EXPECT_EQ(first.status, 500) << first.body.toStdString();
            EXPECT_TRUE(first.body.contains("Orvenda Survey could not save your answers"))
                << first.body.toStdString();
            EXPECT_EQ(php.Post("/survey.php", PageThree()).status, 302);
        }
        const QStringList stored = Query(survey, "SELECT susid FROM ovusers ORDER BY susid");
        ASSERT_EQ(stored.size(), failing + 1);
        EXPECT_EQ(StoredAnswers(survey, stored.last().toInt()), Answered());
    }
    QStringList thanked;
    for (const int sync : thankedAtOnce) {
        thanked << QString::number(sync);
    }
    std::printf("%d syncs a commit; thanked at once with sync %s failing\n", syncs,
                qPrintable(thanked.join(", ")));
    EXPECT_TRUE(php.ErrorLog().contains("10 disk I/O error")) << php.ErrorLog().toStdString();
    // The last sync comes after the commit point.
    EXPECT_TRUE(thankedAtOnce.contains(syncs));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Save & Continue Later bounds a typed answer as Next does: 40,000 "é" (80,000 bytes, within the
// browser's 65,535 characters) in an other box is refused on its page, with the reason beside
// the box, and nothing is saved; shortened there, it is saved.
TEST_F(RespondentPeer, OnMariaDbSaveAndContinueLaterRefusesATypedAnswerTooLongOnItsPage) {
    const QString survey = PublishedForAnInvitee(2);
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 1);
    Form save = PageOne();
    save[1] = {"guardar", "Save & Continue Later"};
    ASSERT_EQ(save[5].first, "q3_extra");
    save[5].second = QString(40000, QChar(0xE9));
    const HttpReply refused = php.Post("/survey.php", save);
    EXPECT_EQ(PageOf(refused), 1) << refused.body.left(2000).toStdString();
    EXPECT_TRUE(refused.body.contains("is too long to be saved: it may have 65,535 bytes at most"))
        << refused.body.left(2000).toStdString();
    EXPECT_TRUE(QRegularExpression(R"(name="q3_extra"[^>]*> <span class="error" id="q3_extra_reason">)"
                                   R"(The answer that begins &quot;\x{e9}{40})")
                    .match(QString::fromUtf8(refused.body))
                    .hasMatch());
    EXPECT_TRUE(Query(survey, "SELECT sreid FROM " + Table("ovanswerstmp")).isEmpty());
    save[5].second = QString(32767, QChar(0xE9));
    EXPECT_TRUE(php.Post("/survey.php", save).body.contains("Saved for later"));
    const QStringList saved = StoredAnswers(survey, 1, true);
    ASSERT_GE(saved.size(), 4);
    EXPECT_EQ(saved.mid(0, 2), Answered().mid(0, 2));
    EXPECT_TRUE(saved[2] == "Colour Blue " + save[5].second) << saved[2].left(40).toStdString();
    EXPECT_EQ(saved[3], Answered()[3]);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Sixteen and then sixty-four respondents post their last page at the same moment, without a
// filter and with the cookie filter (whose storings claim their cookies), on a control table that
// holds the marks of the last day's 10,000 respondents, behind php -S and behind nginx with
// php-fpm: none is refused, lost or stored twice.
TEST_P(RespondentPeerBehindEachFrontEnd, SixteenAndSixtyFourRespondentsFinishingAtOnceAreEachStoredOnce) {
    UseKind(std::get<0>(GetParam()));
    const QString survey = Publish();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int from = 0; from < 10000; from += 1000) {
        QStringList rows;
        for (int n = from; n < from + 1000; ++n) {
            const QString time = QStringLiteral("%1").arg(now - 86000 + n * 8, 10, 10, QChar('0'));
            rows << "('landed." + time + "." + QStringLiteral("%1").arg(n, 32, 16, QChar('0')) + "', '" +
                        time + "')";
        }
        Query(survey, "INSERT INTO " + Table("ovcontrol") + " (attribute, value) VALUES " + rows.join(", "));
    }
    for (const bool cookieFilter : {false, true}) {
        SCOPED_TRACE(cookieFilter ? "cookie filter" : "no filter");
        SurveySetting("filtrocookie", cookieFilter ? "True" : "False");
        WritePhpFiles(survey);
        for (const int respondents : {16, 64}) {
            // PostgreSQL takes 40 connections at most on the tests' server.
            const std::unique_ptr<WebServer> php = Serve(survey, std::min(respondents, 32));
            ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
            FinishAtOnce(*php, survey, 3, QList<int>(respondents, 1));
        }
    }
}

// Opens connections to the survey's database (argv: DSN, user, password, a file it makes once it
// holds them, a file whose coming lets them go) until the server takes no more, as the workers of
// a web server with more PHP workers than the database takes connections do. Prints how it ended.
const QByteArray kConnectionsHolder = R"PHP(<?php
[, $dsn, $user, $password, $holding, $release] = $argv;
$held = array();
$refused = '';
while ($refused === '' && count($held) < 2000) {
    try {
        $held[] = new PDO($dsn, $user, $password, array(PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION));
    } catch (PDOException $e) {
        $refused = $e->getMessage();
    }
}
touch($holding);
for ($waited = 0; !file_exists($release) && $waited < 12000; $waited++) {
    usleep(10000);
}
$held = array();
echo $refused === '' ? "never refused\n" : "released\n";
)PHP";

// While the server takes no more connections (every one it takes held by others), a final page
// and an invitee's page saved for later are answered at once with the words that the database
// takes nobody at the moment, nothing was saved and to send the page again (503, which a later
// post cures), not with an error for the administrator; nothing is stored, and the final page
// sent again once connections are free is stored once.
TEST_P(RespondentPeerOnAServer, AServerTakingNoMoreConnectionsIsToldAsBusyAndThePageSentAgainIsStored) {
    const QString survey = PublishedForAnInvitee(GetParam());
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 1);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageOne())), 2);
    EXPECT_EQ(PageOf(php.Post("/survey.php", PageTwo())), 3);
    Form save = PageThree();
    save[1] = {"guardar", "Save & Continue Later"};
    const QString release = folder.file("release-connections");
    QProcess holder;
    StartHolder(holder, "hold-connections.php", kConnectionsHolder, {}, {release});
    const HttpReply saved = php.Post("/survey.php", save);
    const HttpReply finished = php.Post("/survey.php", PageThree());
    EXPECT_EQ(WriteWholeFile(release, ""), "");
    EXPECT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.readAll().toStdString(), "released\n");
    for (const HttpReply& told : {saved, finished}) {
        EXPECT_EQ(told.status, 503);
        EXPECT_TRUE(told.body.contains(kDatabaseFull)) << told.body.toStdString();
    }
    EXPECT_TRUE(Users(survey).isEmpty());
    EXPECT_TRUE(StoredAnswers(survey, 1, true).isEmpty());
    const HttpReply thanked = php.Post("/survey.php", PageThree());
    EXPECT_EQ(thanked.status, 302) << thanked.body.toStdString();
    const QStringList users = Users(survey);
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(StoredAnswers(survey, users[0].section('|', 0, 0).toInt()), Answered());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A transaction left open by hand on each table the storing writes, holding the table, its rows
// and gaps (MariaDB; PostgreSQL's row locks hold up no insert) or, with the cookie filter, the
// respondent's own claim, and on the invitation's row and the tables of what an invitee saved for
// later in a survey by invitation, for as long as the test wants: the final page is answered while the lock
// is still held, within the script's bound, with words that nothing was saved and to send the page
// again; nothing lands once the lock goes, and the page posted again is stored once.
TEST_P(RespondentPeerOnAServer, ALockHeldByHandOnWhatTheStoringWritesIsAnsweredWithinTheBound) {
    LockHeldByHandIsAnsweredWithinTheBound(GetParam());
}

// On a server the storing looks the respondent's cookie up among the respondents stored before,
// whom no claim holds (an earlier version stored them): a session let in before its browser's
// earlier respondent was stored is refused with the filter's words when it finishes, at once,
// while a transaction left open holds that respondent's row, since the look-up takes no lock and
// waits for none. Nothing is stored or claimed, and install.php run again claims nobody either.
TEST_P(RespondentPeerOnAServer, TheStoringFindsAnEarlierRespondentWithoutAClaimAndWaitsForNoLock) {
    const QByteArray refusal = "Answered already";
    SurveySetting("filtroerrorcookieip", refusal);
    SurveySetting("filtrocookie", "True");
    UseKind(GetParam());
    const QString survey = Publish();
    constexpr int kEarlier = 50;
    FillEarlierRespondents(survey, kEarlier, Hash());
    SetClassConstant(survey, "WAIT_SECONDS", "2");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    ToPageThree(php);
    const QString cookie = QString::fromLatin1(php.CookieValue(FilterCookie()));
    Query(survey, "INSERT INTO " + Table("ovusers") +
                      " (ipaddress, surveyhash, cookie, answerdate) VALUES ('10.0.0.3', '" + Hash() + "', '" +
                      cookie + "', NOW())");
    const QString claims = "SELECT COUNT(*) FROM " + Table("ovcontrol") +
                           " WHERE attribute LIKE 'cookie.%' OR attribute LIKE 'ip.%'";
    const int marks = Marks(survey);
    qint64 took = -1;
    const auto [told, held] = WhileLockHeld(
        "row", Table("ovusers"),
        [&] {
            QElapsedTimer storing;
            storing.start();
            const HttpReply reply = php.Post("/survey.php", PageThree(), 60000);
            took = storing.elapsed();
            return reply;
        },
        cookie);
    EXPECT_TRUE(held);
    EXPECT_EQ(told.status, 200);
    EXPECT_TRUE(told.body.contains(refusal)) << told.body.left(400).toStdString();
    EXPECT_LT(took, 1000);
    EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + Table("ovusers")),
              QStringList{QString::number(kEarlier + 1)});
    EXPECT_EQ(Query(survey, claims), QStringList{"0"});
    EXPECT_EQ(Marks(survey), marks);
    const CommandResult again = Php({"install.php"}, survey);
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains("Nothing needs doing. Remove install.php from the server.\n"))
        << again.output.toStdString();
    EXPECT_EQ(Query(survey, claims), QStringList{"0"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// MariaDB and PostgreSQL behind each web front end, with a relay in front of the database that the
// test can cut.
class RespondentPeerOnAServerBehindEachFrontEnd : public RespondentPeer,
                                                  public ::testing::WithParamInterface<KindAndFrontEnd> {
  protected:
    int ServerKind() const { return std::get<0>(GetParam()); }
    std::unique_ptr<WebServer> Serve(const QString& survey) {
        return StartWebServer(std::get<1>(GetParam()), survey, {}, 2);
    }
    // The final page posted again: the respondent is thanked and stored once more, with the
    // answers of pages 1 to 3.
    void StoredWhenSentAgain(WebServer& web, const QString& survey, const QStringList& before) {
        const HttpReply thanked = web.Post("/survey.php", PageThree());
        EXPECT_EQ(thanked.status, 302) << thanked.body.left(400).toStdString();
        EXPECT_EQ(Header(thanked, "Location"), "https://example.org/done");
        const QStringList users = Users(survey);
        ASSERT_EQ(users.size(), before.size() + 1);
        EXPECT_EQ(users.mid(0, before.size()), before);
        EXPECT_EQ(StoredAnswers(survey, users.last().section('|', 0, 0).toInt()), Answered());
    }
    // A page that says nothing was saved and to send it again (503), with the words given, back on
    // the page sent.
    static void ToldToSendAgain(const HttpReply& told, const char* words) {
        EXPECT_EQ(told.status, 503) << told.body.left(400).toStdString();
        EXPECT_TRUE(told.body.contains(words)) << told.body.toStdString();
        EXPECT_TRUE(told.body.contains(R"(<input type="hidden" name="frompage" value="3">)"));
    }
};

// The survey's account takes no more connections, every one it may have held by others: MariaDB's
// limit of the account (error 1226), the server's limit of every account (1203), PostgreSQL's
// limit of the role. The final page is answered at once that the database takes nobody at the
// moment, nothing was saved and to send the page again (503), as for a server that takes no more
// connections at all; nothing is stored, and sent again once a connection is free it is stored
// once.
TEST_P(RespondentPeerOnAServerBehindEachFrontEnd, AnAccountTakingNoMoreConnectionsIsToldAsBusy) {
    const int serverKind = ServerKind();
    // The server's limit of every account is set as the server starts.
    std::unique_ptr<MariaDbServer> limited;
    const struct {
        const char* limit;
        std::function<QString(const PeerDatabase&)> set;  // as the superuser; empty: the server's own
        std::function<QString(const PeerDatabase&)> unset;
    } limits[] = {
        {"the account's own",
         [&](const PeerDatabase& db) {
             return serverKind == 3 ? "ALTER ROLE " + db.user + " CONNECTION LIMIT 2"
                                    : "ALTER USER '" + db.user + "'@'127.0.0.1' WITH MAX_USER_CONNECTIONS 2";
         },
         [&](const PeerDatabase& db) {
             return serverKind == 3 ? "ALTER ROLE " + db.user + " CONNECTION LIMIT -1"
                                    : "ALTER USER '" + db.user + "'@'127.0.0.1' WITH MAX_USER_CONNECTIONS 0";
         }},
        {"the server's for every account", {}, {}},
    };
    for (const auto& limit : limits) {
        if (!limit.set && serverKind == 3) {
            continue;
        }
        SCOPED_TRACE(limit.limit);
        DatabaseServer* own = nullptr;
        if (!limit.set) {
            limited = std::make_unique<MariaDbServer>(QStringList{"--max-user-connections=2"});
            ASSERT_TRUE(limited->Started()) << limited->Failure().toStdString();
            own = limited.get();
        }
        UseKind(serverKind, own);
        DatabaseServer& server = own != nullptr    ? *own
                                 : serverKind == 3 ? static_cast<DatabaseServer&>(PostgreSqlServer::Shared())
                                                   : static_cast<DatabaseServer&>(MariaDbServer::Shared());
        const QString survey = Publish();
        const std::unique_ptr<WebServer> web = Serve(survey);
        ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
        ToPageThree(*web);
        if (limit.set) {
            const CommandResult set = server.Sql({}, limit.set(database));
            ASSERT_TRUE(set.ok()) << set.output.toStdString();
        }
        const QString release = folder.file(QStringLiteral("release-account-%1").arg(serverKind));
        QFile::remove(release);
        QProcess holder;
        StartHolder(holder, "hold-connections.php", kConnectionsHolder, {}, {release});
        const HttpReply told = web->Post("/survey.php", PageThree());
        EXPECT_EQ(WriteWholeFile(release, ""), "");
        EXPECT_TRUE(holder.waitForFinished(60000));
        EXPECT_EQ(holder.readAll().toStdString(), "released\n");
        ToldToSendAgain(told, kDatabaseFull);
        EXPECT_TRUE(Users(survey).isEmpty());
        StoredWhenSentAgain(*web, survey, {});
        EXPECT_TRUE(web->Problems().isEmpty()) << web->ErrorLog().toStdString();
        if (limit.unset) {
            EXPECT_TRUE(server.Sql({}, limit.unset(database)).ok());
        }
    }
}

// The connection to the database fails in the middle of the storing, before its commit (a relay
// that hands the users table's insert on and loses the reply, or never hands it on, and closes
// both ends): nothing was stored, and the respondent reads that the connection failed before the
// answers were saved, nothing was saved and to send the page again (503, not an error for the
// administrator); sent again, the page is stored once. Round after round.
TEST_P(RespondentPeerOnAServerBehindEachFrontEnd,
       AConnectionLostBeforeTheCommitIsToldAndThePageSentAgainIsStored) {
    const int serverKind = ServerKind();
    UseKind(serverKind);
    LoopbackProxy network(database.port);
    ASSERT_TRUE(network.Started()) << network.Failure().toStdString();
    ServerValue(serverKind == 3 ? "postgreport" : "mysql41xport", QString::number(network.Port()));
    const QString survey = Publish();
    const std::unique_ptr<WebServer> web = Serve(survey);
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
    // The users table's insert as the storing sends it.
    const QByteArray insert = ("INSERT INTO " + Table("ovusers") + " (ipaddress").toUtf8();
    for (int round = 0; round < 4; ++round) {
        for (const LoopbackProxy::Lose lose : {LoopbackProxy::Lose::Reply, LoopbackProxy::Lose::Request}) {
            SCOPED_TRACE(testing::Message()
                         << "round " << round << ", reply lost " << (lose == LoopbackProxy::Lose::Reply));
            web->ForgetCookies();
            ToPageThree(*web);
            const QStringList before = Users(survey);
            const int marks = Marks(survey);
            const int failed = network.Failed();
            network.FailAt(insert, lose);
            const HttpReply told = web->Post("/survey.php", PageThree());
            EXPECT_EQ(network.Failed(), failed + 1);
            ToldToSendAgain(told, kConnectionFailed);
            EXPECT_EQ(Users(survey), before);
            EXPECT_EQ(Marks(survey), marks);
            StoredWhenSentAgain(*web, survey, before);
        }
    }
    EXPECT_EQ(Users(survey).size(), 8);
    EXPECT_EQ(Marks(survey), 8);
    EXPECT_TRUE(web->Problems().isEmpty()) << web->ErrorLog().toStdString();
}

// The same behind pgbouncer in transaction pooling mode: the bound holds for each storing's own
// transaction, whichever of the pooler's server connections runs it, and reaches no other
// client's transactions on them.
TEST_F(RespondentPeer, BehindPgBouncerALockHeldByHandOnWhatTheStoringWritesIsAnsweredWithinTheBound) {
    LockHeldByHandIsAnsweredWithinTheBound(kPooledPostgreSql);
}

INSTANTIATE_TEST_SUITE_P(Servers, RespondentPeerOnEachServer, kServerKindsAndPooler, ServerKindName);
INSTANTIATE_TEST_SUITE_P(Servers, RespondentPeerBehindEachFrontEnd, kKindsAndFrontEndsAndPooler,
                         KindAndFrontEndName);
INSTANTIATE_TEST_SUITE_P(Servers, RespondentPeerOnAServer, ::testing::Values(2, 3), ServerKindName);
INSTANTIATE_TEST_SUITE_P(Servers, RespondentPeerOnAServerBehindEachFrontEnd, kServersAndFrontEnds,
                         KindAndFrontEndName);
