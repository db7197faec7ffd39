// A page and an open question with a numeric range made as the page and open-question editors make
// them, written by Create Script's web survey writer, installed and served by php -S: a number out
// of the range is refused and one inside it taken, by the page's check script in headless Chromium
// and, with scripts off or posted by hand, by the server.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "design/ModAccionesEsquema.h"
#include "design/PaginaDraft.h"
#include "design/PreguntaAbiertaDraft.h"
#include "document/Paginas.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

class EditedSurveyPeer : public RespondentPeerFixture {
  protected:
    // The fixture's pages go; the survey is then made as the editors make it.
    void MakeAgeSurvey() {
        QList<int> pagids;
        Paginas(&db).ObtenerPaginasID(pagids);
        for (const int pagid : pagids) {
            ModAccionesEsquema::Borrar(&db, {ModAccionesEsquema::Elemento::Clase::Pagina, pagid}, nullptr);
        }
        PeticionGuardarPagina pagina;
        pagina.db = &db;
        PaginaDraft ages;
        ages.nombre = QStringLiteral("Ages");
        ages.titulo = QStringLiteral("Ages");
        ages.mensaje = QStringLiteral("Tell us your age.");
        const ResultadoGuardarPagina first = GuardarPagina(ages, pagina);
        ASSERT_TRUE(first.Escrito());
        PreguntaAbiertaDraft age;
        age.nombre = QStringLiteral("Age");
        age.pregunta = QStringLiteral("How old are you?");
        age.caracteres = QStringLiteral("3");
        age.requerido = true;
        age.mensajeValidacion = QStringLiteral("Age please, from 18 to 99");
        age.validacion = 2;
        age.validacionActiva = true;
        age.valoresVisibles = true;
        age.valor1 = QStringLiteral("18");
        age.valor2 = QStringLiteral("99");
        PeticionGuardarPregunta pregunta;
        pregunta.db = &db;
        pregunta.pagid = first.pagid;
        ASSERT_TRUE(GuardarPreguntaAbierta(age, pregunta).Escrito());
        PaginaDraft thanks;
        thanks.nombre = QStringLiteral("Thanks");
        thanks.fin = true;
        thanks.mensaje = QStringLiteral("Thank you for your age.");
        ASSERT_TRUE(GuardarPagina(thanks, pagina).Escrito());
    }
};

QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

TEST_F(EditedSurveyPeer, ARangeMadeInTheEditorIsCheckedByTheBrowserAndTheServer) {
    MakeAgeSurvey();
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // Posted by hand: the server refuses 150 with the question's message, takes 30.
    ASSERT_EQ(php.Get("/survey.php").status, 200);
    const QString message = QStringLiteral("Age please, from 18 to 99");
    const QString refused = QString::fromUtf8(
        php.Post("/survey.php", {{"frompage", "1"}, {"avanzar", "Next"}, {"q1", "150"}}).body);
    EXPECT_TRUE(refused.contains("<p class=\"error\">" + message + "</p>")) << refused.toStdString();
    const QString taken = QString::fromUtf8(
        php.Post("/survey.php", {{"frompage", "1"}, {"avanzar", "Next"}, {"q1", "30"}}).body);
    EXPECT_FALSE(taken.contains("<p class=\"error\">")) << taken.toStdString();
    EXPECT_TRUE(taken.contains("Thank you for your age.")) << taken.toStdString();

    // Typed in the browser, with the page's scripts and without.
    const BrowserRun run = ChromiumBrowser::Run("const url = " + Json(php.Url("/survey.php")) + R"(;
const cdp = await context.newCDPSession(page);
const alerts = [];
page.on('dialog', async (dialog) => { alerts.push(dialog.message()); await dialog.dismiss(); });
const send = async (value) => {
  alerts.length = 0;
  await page.fill('[name="q1"]', value);
  await page.click('input[name="avanzar"]');
  await page.waitForLoadState();
  return {alerts: [...alerts], errors: await page.locator('p.error').allTextContents(),
          done: (await page.content()).includes('Thank you for your age.')};
};
const results = {};
for (const scripts of [true, false]) {
  await context.clearCookies();
  await cdp.send('Emulation.setScriptExecutionDisabled', {value: !scripts});
  await page.goto(url);
  results[scripts ? 'on' : 'off'] = [await send('150'), await send('30')];
}
return results;
)",
                                                300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const auto step = [](QJsonArray alerts, QJsonArray errors, bool done) {
        return QJsonObject{{"alerts", alerts}, {"errors", errors}, {"done", done}};
    };
    EXPECT_EQ(run.value["on"].toArray(), (QJsonArray{step({message}, {}, false), step({}, {}, true)}));
    EXPECT_EQ(run.value["off"].toArray(), (QJsonArray{step({}, {message}, false), step({}, {}, true)}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

}  // namespace
