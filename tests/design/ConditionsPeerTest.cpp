// Page rules made as the Conditions window's editors make them drive the web survey: the survey
// check accepts the survey, and in headless Chromium against php -S a respondent who picks each
// answer of the first page lands on the page its rule names, or on the otherwise page when no rule
// holds.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "design/ReglaRespuestaDraft.h"
#include "design/SurveyCompiler.h"
#include "document/Paginas.h"
#include "document/Respuestas.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

class ConditionsPeer : public RespondentPeerFixture {};

QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

}  // namespace

TEST_F(ConditionsPeer, EachAnswerLandsOnThePageItsRuleNamesAndTheRestOnTheOtherwisePage) {
    // The final page shows its message instead of sending the respondent off the machine.
    ASSERT_EQ(Paginas(&db).Actualizar(thanks, "Thank You", "Thank You",
                                      "Thank you for completing the survey.", "", true, "", false),
              thanks);
    // Welcome, By Answer: Red goes to Dates, Blue to the end; anything else to Choices. The first
    // rule as the page condition editor's Continue writes it, the second added after it.
    const int colour = Respuestas(&db).ObtenerPreID(Answer("Colour/Red"));
    const auto fila = [&](const QString& label) {
        return ReglaRespuesta::FilaRespuesta{colour, QStringLiteral("Colour"), Answer("Colour/" + label),
                                             label};
    };
    ReglaRespuesta::Contexto first;
    first.pagid = welcome;
    first.desdePagina = true;
    first.otherwise = choices;
    const ReglaRespuesta::Borrador red{"red", {fila("Red")}, 0, dates};
    const auto redCheck = ReglaRespuesta::Comprobar(&db, red, first);
    ASSERT_TRUE(redCheck.error.isEmpty()) << redCheck.error.toStdString();
    ASSERT_GT(ReglaRespuesta::Guardar(&db, red, first, redCheck, true).value, 0);
    ReglaRespuesta::Contexto after;
    after.pagid = welcome;
    after.orden = 2;
    after.otherwise = choices;
    const ReglaRespuesta::Borrador blue{"blue", {fila("Blue")}, 1, thanks};
    const auto blueCheck = ReglaRespuesta::Comprobar(&db, blue, after);
    ASSERT_TRUE(blueCheck.error.isEmpty()) << blueCheck.error.toStdString();
    ASSERT_GT(ReglaRespuesta::Guardar(&db, blue, after, blueCheck, true).value, 0);

    QList<int> codes;
    QStringList messages;
    EXPECT_TRUE(SurveyCompiler(&db).Compile(codes, messages)) << messages.join('\n').toStdString();

    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const BrowserRun run = ChromiumBrowser::Run(
        "const url = " + Json(php.Url("/survey.php")) + ";\nconst answers = " +
            Json(QJsonArray{Id("Colour/Red"), Id("Colour/Green"), Id("Colour/Blue")}) + R"(;
const landed = [];
for (const answer of answers) {
  await context.clearCookies();
  await page.goto(url);
  await page.fill('[name="q1"]', 'Ana');
  await page.check(`input[name="q3"][value="${answer}"]`);
  // Blue comes with a box of its own that must then be filled.
  if (await page.locator('[name="q3_extra"]').isEnabled()) {
    await page.fill('[name="q3_extra"]', 'Teal');
  }
  await page.click('input[name="avanzar"]');
  await page.waitForLoadState();
  const from = await page.locator('input[name="frompage"]').count()
      ? await page.locator('input[name="frompage"]').first().getAttribute('value') : 'end';
  const content = await page.content();
  const errors = await page.locator('p.error').allTextContents();
  landed.push(from + (content.includes('Thank you for completing the survey.') ? ' thanks' : '') +
              errors.map((e) => ' ' + e).join(''));
}
return landed;
)",
        300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    EXPECT_EQ(run.value.toArray(), (QJsonArray{"3", "2", "end thanks"})) << run.log.toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}
