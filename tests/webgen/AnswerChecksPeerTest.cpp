// The answers a respondent can give and the server's word on each, on SQLite, MariaDB and
// PostgreSQL: number boxes long enough for every answer their range lets through, list counts,
// each missing matrix row named, rankings of distinct ranks, forged choices and dates not in
// their format refused with the question's message; posted by hand and typed into headless
// Chromium with its scripts on and off. Two sessions of one address that finish together store
// one respondent.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <memory>
#include <optional>

#include "common/platform/SafeFileWriter.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

const char kListMessage[] = "Tools? - Choose from 2 to 3 entries";

class AnswerChecks : public RespondentPeerFixture, public ::testing::WithParamInterface<int> {
  protected:
    // Name a number from 0 to 10, Comments one from -100 to 5 in a one-line box, both required;
    // Tools a list of four asking for 2 to 3 with no message of its own; rows A and B of the
    // matrix and both rows of the ranking required. The final page ends here.
    void MakeChecks() {
        Preguntas q(&db);
        for (const auto& [name, lower, upper] :
             {std::tuple{"Name", "0", "10"}, std::tuple{"Comments", "-100", "5"}}) {
            ASSERT_EQ(q.BorrarValidacion(questions[name]), 1);
            ASSERT_EQ(q.InsertarValidacion(questions[name], 2, lower, upper), 1);
        }
        Sql(QStringLiteral("UPDATE preddatos SET atributo = '1;40', obligatorio = 1 WHERE preid = %1")
                .arg(questions["Comments"]));
        for (const char* label : {"Hammer", "Plane"}) {
            const int resid = Respuestas(&db).Insertar(questions["Tools"], label);
            ASSERT_GT(resid, 0);
            answers.insert(QString("Tools/") + label, resid);
        }
        ASSERT_EQ(q.InsertarValidacion(questions["Tools"], 3, "2", "3"), 1);
        Sql(QStringLiteral("UPDATE preddatos SET mensajevalidacion = '' WHERE preid = %1")
                .arg(questions["Tools"]));
        Sql(QStringLiteral("UPDATE preddatos SET obligatorio = 1 WHERE preid IN (%1, %2, %3, %4)")
                .arg(questions["Row A"])
                .arg(questions["Row B"])
                .arg(questions["First"])
                .arg(questions["Second"]));
        Sql("UPDATE pagddatos SET url = ''");
    }

    // The form with each changed field in place of the page's own (a list as a whole); a null
    // value only takes the field away.
    static Form WithChanges(Form form, const Form& changes) {
        for (const auto& change : changes) {
            form.erase(std::remove_if(form.begin(), form.end(),
                                      [&](const auto& field) { return field.first == change.first; }),
                       form.end());
        }
        for (const auto& change : changes) {
            if (!change.second.isNull()) {
                form.append(change);
            }
        }
        return form;
    }
    // The pages of the fixture answered with what the checks above take.
    Form First() { return WithChanges(PageOne(), {{"q1", "9.5"}, {"q2", "-50"}}); }
    Form Second() { return PageTwo(); }
    Form Third() { return PageThree(); }
    QStringList Stored() {
        QStringList stored = Answered();
        stored[0] = "Name 0 9.5";
        stored[1] = "Comments 0 -50";
        return stored;
    }
    QStringList Users(const QString& survey) {
        return Query(survey, "SELECT susid, ipaddress FROM " + Table("ovusers") + " ORDER BY susid");
    }
};

}  // namespace

// Each refused post keeps the page with the question's message and its answers refilled, and
// stores nothing; the answers that pass are stored as typed.
TEST_P(AnswerChecks, PostedFormsAreRefusedWithTheQuestionsMessageAndNothingRefusedIsStored) {
    MakeChecks();
    UseKind(GetParam());
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    const QString unknown = QString::number(Answer("Second/Bad") + 1000);
    const struct {
        int page;
        Form changes;
        const char* refusal;  // nullptr: the page goes on
        const char* refilled;
    } states[] = {
        {1, {{"q3", "999"}, {"q3_extra", QString()}}, "Colour please", "value=\"9.5\""},
        {1, {{"q3", Id("Size/S")}, {"q3_extra", QString()}}, "Colour please", "value=\"-50\""},
        {1, {{"q2", "-100.5"}}, "Comments please", "value=\"-100.5\""},
        {1, {{"q1", "10.01"}}, "Name please", "value=\"10.01\""},
        {1, {}, nullptr, nullptr},
        {2, {{"q8[]", Id("Tools/Saw")}}, kListMessage, nullptr},
        {2,
         {{"q8[]", Id("Tools/Saw")},
          {"q8[]", Id("Tools/Drill")},
          {"q8[]", Id("Tools/Hammer")},
          {"q8[]", Id("Tools/Plane")}},
         kListMessage,
         nullptr},
        {2, {{"q8[]", Id("Tools/Saw")}, {"q8[]", Id("Tools/Saw")}, {"q8[]", "999"}}, kListMessage, nullptr},
        {2, {{"q10", QString()}}, "Row B please", nullptr},
        {2, {{"q10", "999"}}, "Row B please", nullptr},
        {2, {}, nullptr, nullptr},
        {3, {{"q13", "x"}}, "Birthday please", "value=\"x\""},
        {3, {{"q13", "31-02-2011"}}, "Birthday please", nullptr},
        {3, {{"q15", Id("Second/Good")}}, "First please", nullptr},
        {3, {{"q14", "0"}}, "First please", nullptr},
        {3, {{"q14", unknown}}, "First please", nullptr},
        {3, {{"q14", Id("Second/Bad")}}, "First please", nullptr},
        {3, {{"q15", QString()}}, "First please", nullptr},
        {3, {}, nullptr, nullptr},
    };
    EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
    for (const auto& state : states) {
        const Form base = state.page == 1 ? First() : state.page == 2 ? Second() : Third();
        const Form posted = WithChanges(base, state.changes);
        const HttpReply reply = php.Post("/survey.php", posted);
        const std::string what =
            std::to_string(state.page) + " " + Json(QJsonValue(state.refusal)).toStdString();
        const QString body = QString::fromUtf8(reply.body);
        if (state.refusal == nullptr) {
            if (state.page == 3) {
                EXPECT_TRUE(body.contains("Thank you for completing the survey.")) << body.toStdString();
            } else {
                EXPECT_EQ(PageOf(reply), state.page + 1) << what << body.toStdString();
            }
            continue;
        }
        EXPECT_EQ(PageOf(reply), state.page) << what;
        EXPECT_TRUE(body.contains(QString("<p class=\"error\">") + state.refusal + "</p>"))
            << what << body.toStdString();
        EXPECT_EQ(body.count("<p class=\"error\">"), 1) << what << body.toStdString();
        if (state.refilled != nullptr) {
            EXPECT_TRUE(body.contains(state.refilled)) << what;
        }
        EXPECT_TRUE(Users(survey).isEmpty()) << what;
    }
    EXPECT_EQ(Users(survey), QStringList{"1|127.0.0.1"});
    EXPECT_EQ(StoredAnswers(survey, 1), Stored());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// As a person types and clicks: the number boxes take "-50" and "9.5", the browser keeps back what
// the server refuses with the same message, and without scripts the server says it.
TEST_P(AnswerChecks, InTheBrowserWithAndWithoutScriptsTheSameAnswersPassAndFail) {
    MakeChecks();
    UseKind(GetParam());
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    QJsonObject ids;
    for (auto a = answers.cbegin(); a != answers.cend(); ++a) {
        ids.insert(a.key(), Id(a.key()));
    }
    const BrowserRun run = ChromiumBrowser::Run(
        "const url = " + Json(php.Url("/survey.php")) + ";\nconst ids = " + Json(ids) + R"(;
const cdp = await context.newCDPSession(page);
const alerts = [];
page.on('dialog', async (dialog) => { alerts.push(dialog.message()); await dialog.dismiss(); });
const option = (name, answer) => `[name="${name}"][value="${ids[answer]}"]`;
const send = async () => {
  alerts.length = 0;
  await page.click('input[name="avanzar"]');
  await page.waitForLoadState();
  const position = page.locator('input[name="frompage"]');
  return {page: (await position.count()) ? Number(await position.inputValue()) : 0, alerts: [...alerts],
          errors: await page.locator('p.error').allTextContents()};
};
const results = {};
for (const scripts of [true, false]) {
  await context.clearCookies();
  await cdp.send('Emulation.setScriptExecutionDisabled', {value: !scripts});
  await page.goto(url);
  const steps = [];
  // Typed key by key: the box takes what its length allows.
  await page.type('[name="q1"]', '9.5');
  await page.type('[name="q2"]', '-50');
  const typed = [await page.inputValue('[name="q1"]'), await page.inputValue('[name="q2"]')];
  await page.check(option('q3', 'Colour/Red'));
  await page.check(option('q4', 'Size/M'));
  steps.push(await send());
  await page.check(option('q6[]', 'Pets/Cat'));
  await page.check(option('q7[]', 'Sports/Golf'));
  await page.fill('[name="q12"]', 'ann@example.org');
  await page.selectOption('[name="q8[]"]', [ids['Tools/Saw'], ids['Tools/Drill']]);
  await page.check(option('q9', 'Row A/Good'));
  steps.push(await send());
  await page.check(option('q10', 'Row B/Bad'));
  await page.selectOption('[name="q8[]"]', [ids['Tools/Saw']]);
  steps.push(await send());
  await page.selectOption('[name="q8[]"]', ['Tools/Saw', 'Tools/Drill', 'Tools/Hammer', 'Tools/Plane'].map((t) => ids[t]));
  steps.push(await send());
  await page.selectOption('[name="q8[]"]', [ids['Tools/Saw'], ids['Tools/Plane']]);
  steps.push(await send());
  await page.fill('[name="q13"]', 'x');
  await page.check(option('q14', 'First/Good'));
  await page.check(option('q15', 'Second/Bad'));
  steps.push(await send());
  await page.fill('[name="q13"]', '07-03-2011');
  await page.check(option('q15', 'Second/Good'));
  if (!scripts) await page.check(option('q14', 'First/Good'));
  steps.push(await send());
  await page.check(option('q14', 'First/Bad'));
  steps.push(await send());
  results[scripts ? 'on' : 'off'] = {typed, steps};
}
return results;
)",
        300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const auto step = [](int page, QJsonArray alerts, QJsonArray errors) {
        return QJsonObject{{"page", page}, {"alerts", alerts}, {"errors", errors}};
    };
    for (const bool scripts : {true, false}) {
        SCOPED_TRACE(scripts ? "scripts on" : "scripts off");
        const QJsonObject result = run.value[scripts ? "on" : "off"].toObject();
        EXPECT_EQ(result["typed"].toArray(), (QJsonArray{"9.5", "-50"}));
        // With scripts the browser says it and sends nothing; without, the server says it.
        const auto refused = [&](int page, const char* message) {
            return scripts ? step(page, {message}, {}) : step(page, {}, {message});
        };
        const QJsonArray expected = {
            step(2, {}, {}),
            refused(2, "Row B please"),
            refused(2, kListMessage),
            refused(2, kListMessage),
            step(3, {}, {}),
            // An optional date is read in its format by the server only.
            step(3, {}, {"Birthday please"}),
            // With scripts a rank taken in one row leaves the other, which is then unanswered;
            // the page stays as the server last sent it.
            scripts ? step(3, {"First please"}, {"Birthday please"}) : step(3, {}, {"First please"}),
            step(0, {}, {}),
        };
        EXPECT_EQ(result["steps"].toArray(), expected) << Json(result).toStdString();
    }
    for (const int id : {1, 2}) {
        const QStringList stored = StoredAnswers(survey, id);
        EXPECT_EQ(stored.filter(QRegularExpression("^(Name|Comments|Tools|Row B|Birthday|First|Second) ")),
                  QStringList({"Name 0 9.5", "Comments 0 -50", "Tools Saw -", "Tools Plane -", "Row B Bad -",
                               "Birthday 0 07/03/2011", "First Bad -", "Second Good -"}))
            << id << " " << stored.join(" / ").toStdString();
    }
    EXPECT_EQ(Users(survey).size(), 2);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// One finished survey per IP address: a hundred sessions of one address, admitted while nobody
// had finished, send their last page at the same moment; one is stored, every other is refused
// with the filter's message.
TEST_P(AnswerChecks, AHundredSessionsOfOneAddressFinishingTogetherStoreOneRespondent) {
    SurveySetting("filtroip", "True");
    SurveySetting("filtroerrorcookieip", "Answered already");
    Sql("UPDATE pagddatos SET url = ''");
    UseKind(GetParam());
    const QString survey = Publish();
    PhpServer php(survey, {}, 8);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QJsonArray pages = PageBodies();
    const QString script = folder.file("finish-together.mjs");
    ASSERT_EQ(WriteWholeFile(script, ("const url = " + Json(php.Url("/survey.php")) +
                                      ";\nconst pages = " + Json(pages) + R"(;
const cookieName = )" + Json(QString::fromLatin1(SessionCookie())) +
                                      R"(;
async function request(cookie, body) {
  const reply = await fetch(url, {method: body === undefined ? 'GET' : 'POST', redirect: 'manual',
    headers: Object.assign({}, cookie ? {Cookie: cookie} : {},
                           body === undefined ? {} : {'Content-Type': 'application/x-www-form-urlencoded'}),
    body});
  const set = (reply.headers.getSetCookie ? reply.headers.getSetCookie() : [])
    .map((c) => c.split(';')[0]).filter((c) => c.startsWith(cookieName + '='));
  return {cookie: set.length ? set[set.length - 1] : cookie, text: await reply.text()};
}
async function admit() {
  let {cookie} = await request(undefined, undefined);
  for (const body of pages.slice(0, 2)) {
    ({cookie} = await request(cookie, body));
  }
  return cookie;
}
const sessions = [];
for (let i = 0; i < 100; i += 10) {
  sessions.push(...await Promise.all(Array.from({length: 10}, admit)));
}
const last = await Promise.all(sessions.map((cookie) => request(cookie, pages[2])));
const refused = last.filter((r) => r.text.includes('Answered already')).length;
const finished = last.filter((r) => r.text.includes('Thank you for completing the survey.')).length;
console.log(JSON.stringify({sessions: new Set(sessions).size, refused, finished}));
)")
                                         .toUtf8()),
              "");
    const CommandResult run = Peers::RunCommand("node", {script}, {}, 300000);
    ASSERT_TRUE(run.ok()) << run.output.toStdString();
    const QJsonObject counts =
        QJsonDocument::fromJson(run.output.trimmed().split('\n').last().toUtf8()).object();
    EXPECT_EQ(Json(counts), Json(QJsonObject{{"sessions", 100}, {"refused", 99}, {"finished", 1}}))
        << run.output.toStdString();
    EXPECT_EQ(Users(survey), QStringList{"1|127.0.0.1"});
    EXPECT_EQ(Query(survey, "SELECT COUNT(DISTINCT susid) FROM " + Table("ovanswers")), QStringList{"1"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, AnswerChecks, kServerKinds, ServerKindName);

namespace {

using RankingChecks = RespondentPeerFixture;

}  // namespace

// Without scripts nothing in the browser keeps two items of a ranking off one rank: the server
// refuses them, and an item left without a rank in a ranking that asks for every one, with the
// ranking's own message (its rows have none of their own here), never a row's "Required value".
TEST_F(RankingChecks, WithoutScriptsASharedRankIsRefusedWithTheRankingsMessage) {
    const char kRankingMessage[] = "Rank title - Give each item a different rank";
    Sql(QStringLiteral("UPDATE preddatos SET mensajevalidacion = '' WHERE preid IN (%1, %2)")
            .arg(questions["First"])
            .arg(questions["Second"]));
    Sql("UPDATE pagddatos SET url = ''");
    const QString good = Id("First/Good"), second = Id("Second/Good"), bad = Id("Second/Bad");
    const struct {
        bool required;  // both items ranked
        QString first, second;
        bool refused;
    } states[] = {
        {false, good, second, true}, {false, good, QString(), false}, {true, good, QString(), true},
        {true, good, second, true},  {true, good, bad, false},
    };
    std::unique_ptr<PhpServer> php;
    QString survey;
    std::optional<bool> published;
    int passed = 0;
    // Each survey on a database of its own holds a respondent for each page of it that passed.
    const auto stored = [&] {
        if (published) {
            EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + Table("ovusers")),
                      QStringList{QString::number(passed)});
            EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
        }
    };
    for (const auto& state : states) {
        SCOPED_TRACE(std::to_string(state.required) + " " + state.first.toStdString() + " " +
                     state.second.toStdString());
        if (published != state.required) {
            Sql(QStringLiteral("UPDATE preddatos SET obligatorio = %1 WHERE preid IN (%2, %3)")
                    .arg(state.required ? 1 : 0)
                    .arg(questions["First"])
                    .arg(questions["Second"]));
            stored();
            php.reset();
            UseKind(8);
            survey = Publish();
            passed = 0;
            php = std::make_unique<PhpServer>(survey);
            ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
            published = state.required;
            php->Get("/survey.php");
            ASSERT_EQ(PageOf(php->Post("/survey.php", PageOne())), 2);
            ASSERT_EQ(PageOf(php->Post("/survey.php", PageTwo())), 3);
        }
        Form page = {{"frompage", "3"}, {"avanzar", "Next"}, {"q13", "07-03-2011"}, {"q14", state.first}};
        if (!state.second.isNull()) {
            page.append({"q15", state.second});
        }
        const QString body = QString::fromUtf8(php->Post("/survey.php", page).body);
        if (state.refused) {
            EXPECT_TRUE(body.contains(QString("<p class=\"error\">") + kRankingMessage + "</p>"))
                << body.toStdString();
            EXPECT_EQ(body.count("<p class=\"error\">"), 1);
            EXPECT_FALSE(body.contains("Required value")) << body.toStdString();
        } else {
            EXPECT_TRUE(body.contains("Thank you for completing the survey.")) << body.toStdString();
            ++passed;
        }
    }
    stored();
}
