// Settings stored as the Survey Settings window stores them reach the web survey written again,
// served by php -S and seen in headless Chromium: the reply's character set, the progress bar, the
// numbering, the Back button, a changed point in the score, the cookie filter, the date window
// and the invitation code.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "design/PointValuesTree.h"
#include "design/SurveySettingsForm.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

// QJsonDocument takes an object or an array at the top, not a bare value, so the value goes in as
// the one element of an array and the brackets are cut off afterwards: "a" becomes ["a"] and then
// "a" again, quoted and escaped. The result can stand in JavaScript as a literal.
QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Confirm() changes the document, Publish() writes the web survey from it and Run() sends a
// browser through it, so the calls go in this order.
class SurveySettingsPeer : public RespondentPeerFixture {
  protected:
    // The stored settings with the change made, then OK's write.
    void Confirm(const std::function<void(SurveySettingsForm&)>& change) {
        SurveySettingsForm form = SurveySettingsForm::Load(&db, QDateTime::currentDateTime());
        // Fills form.puntos with the stored points, so that a change to one entry leaves the
        // others at their values when Save writes the list.
        PointValuesTree::Cargar(&db, form.puntos);
        change(form);
        ASSERT_EQ(form.Save(&db).Text(), "");
    }

    // Runs the body with the address, the option ids and helpers that answer the three pages.
    BrowserRun Run(const QString& url, const QString& body) {
        QJsonObject ids;
        for (auto a = answers.cbegin(); a != answers.cend(); ++a) {
            ids.insert(a.key(), Id(a.key()));
        }
        // The url and the ids are pasted in as JSON, then come the helpers and last the body,
        // whose return value arrives in run.value. send() starts waiting for the navigation
        // together with the click, or a quick reply could be missed. answerAll() counts the Back
        // button on the second page and returns that number once all three pages are sent.
        const BrowserRun run =
            ChromiumBrowser::Run("const url = " + Json(url) + ";\nconst ids = " + Json(ids) +
                                 R"(;
const send = async (p, button) => {
  await Promise.all([p.waitForNavigation(), p.click(`[name="${button}"]`)]);
};
const option = (name, answer) => `[name="${name}"][value="${ids[answer]}"]`;
const text = async (p) => (await p.textContent('body')).replace(/\s+/g, ' ');
const answerAll = async (p) => {
  await p.fill('[name=q1]', 'Ana');
  await p.fill('[name=q2]', 'Fine');
  await p.check(option('q3', 'Colour/Blue'));
  await p.fill('[name=q3_extra]', 'Teal');
  await p.check(option('q4', 'Size/M'));
  await send(p, 'avanzar');
  await p.selectOption('[name=q5]', ids['Country/Peru']);
  await p.check(option('q6[]', 'Pets/Cat'));
  await p.check(option('q6[]', 'Pets/Dog'));
  await p.check(option('q7[]', 'Sports/Polo'));
  await p.fill('[name=q7_extra]', 'Chess');
  await p.selectOption('[name="q8[]"]', [ids['Tools/Saw']]);
  await p.check(option('q9', 'Row A/Good'));
  await p.check(option('q10', 'Row B/Bad'));
  await p.fill('[name=q12]', 'ana@example.org');
  const back = await p.locator('[name=volver]').count();
  await send(p, 'avanzar');
  await p.fill('[name=q13]', '07-03-2011');
  await p.check(option('q14', 'First/Good'));
  await p.check(option('q15', 'Second/Bad'));
  await send(p, 'avanzar');
  return back;
};
)" + body);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(run.ok) << run.log.toStdString();
        return run;
    }
};

TEST_F(SurveySettingsPeer, TheWindowsSettingsShowInTheWebSurvey) {
    MakeQuiz();
    Confirm([this](SurveySettingsForm& form) {
        form.progreso = true;
        form.preguntasEnumeradas = true;
        form.botonBack = true;
        form.usarEncoding = true;
        form.encoding = 4;  // Western (Windows-1252)
        form.filtroUsuarios = true;
        form.filtroCookie = true;
        form.mensajeErrorIPCookie = "Only once, please.";
        form.cuestionario = true;
        // Blue was worth 10. The matrix's scale row Good (2 in Row A alone) gives its points to
        // every row: Row B and Row C are worth 2 more each at most.
        form.puntos.insert(QString::number(Answer("Colour/Blue")), 12);
    });
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // The three pages are answered before the filter is tried, as it must not know the browser
    // yet. Keeping just the cookies whose names start with OVC drops the PHP session, so the
    // refusal on the second visit has to come from the filter's own cookie.
    const BrowserRun run = Run(php.Url("/survey.php"), R"(
const reply = await page.goto(url);
const charset = reply.headers()['content-type'];
const numbered = (await text(page)).includes('1) ');
const progress = await page.locator('.ovs-progressbar').count();
const backFirst = await page.locator('[name=volver]').count();
const backSecond = await answerAll(page);
const score = await text(page);
// The same browser in a new session: the filter's cookie is known.
const cookies = await context.cookies();
await context.clearCookies();
await context.addCookies(cookies.filter((c) => c.name.startsWith('OVC')));
await page.goto(url);
const again = await text(page);
return { charset, numbered, progress, backFirst, backSecond, score: score.replace(/.*(Score [0-9]+ of [0-9]+).*/, '$1'),
         again: again.includes('Only once, please.') };
)");
    // Back is absent on the first page and present on the second. The 29 points include 12 for
    // Blue, which the run picks; its former 10 would have given 27.
    EXPECT_EQ(run.value.toObject(), (QJsonObject{{"charset", "text/html; charset=windows-1252"},
                                                 {"numbered", true},
                                                 {"progress", 1},
                                                 {"backFirst", 0},
                                                 {"backSecond", 1},
                                                 {"score", "Score 29 of 34"},
                                                 {"again", true}}))
        << Json(run.value).toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Both cases work on the same document, so what the first one stores is still there for the
// second, which therefore turns filtroFecha off itself.
TEST_F(SurveySettingsPeer, TheDateWindowAndTheInvitationCodeShowInTheWebSurvey) {
    const struct {
        const char* name;
        std::function<void(SurveySettingsForm&)> change;
        const char* shown;
    } cases[] = {
        {"outside the date window",
         [](SurveySettingsForm& form) {
             form.filtroFecha = true;
             // Counted from the moment of the run, so the window, from nine to two days ago, is
             // closed whatever the date.
             form.fechaDesde = QDateTime::currentDateTime().addDays(-9);
             form.fechaHasta = QDateTime::currentDateTime().addDays(-2);
             form.mensajeErrorFecha = "The survey closed last week.";
         },
         "The survey closed last week."},
        {"by invitation",
         [](SurveySettingsForm& form) {
             form.filtroFecha = false;
             form.porInvitacion = true;
             form.campoInvitacion = "Your invitation code, please:";
         },
         "Your invitation code, please:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Confirm(c.change);
        UseKind(8);
        const QString survey = Publish();
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        const BrowserRun run = Run(php.Url("/survey.php"), R"(
await page.goto(url);
return { text: await text(page), code: await page.locator('[name=ic]').count(),
         questions: await page.locator('[name=q1]').count() };
)");
        const QJsonObject seen = run.value.toObject();
        EXPECT_TRUE(seen["text"].toString().contains(c.shown)) << seen["text"].toString().toStdString();
        // The message alone would not prove a refusal; the first page's question must be missing
        // too.
        EXPECT_EQ(seen["questions"].toInt(), 0);
        // QString compares the characters, where == on two const char pointers would compare
        // addresses.
        EXPECT_EQ(seen["code"].toInt(), QString(c.name) == "by invitation" ? 1 : 0);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
}

}  // namespace
