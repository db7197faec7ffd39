// Choice questions made as their editors make them, written by Create Script's web survey writer,
// installed and served by php -S. Single choices (radio buttons in a column and a popup menu, with
// scored answers) pass ovstool check, show as radio buttons and a popup in headless Chromium, the
// chosen answers' ids are stored on the server and the results download brings them back into the
// document. A multiple choice's selection range is checked by the page's script and the server.
#include "EditorMadeSurveyPeer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "analysis/GetFileJob.h"
#include "design/SeleccionMultipleDraft.h"
#include "design/SeleccionSimpleDraft.h"
#include "document/ParametrosDataBase.h"

namespace {

class EditedChoicePeer : public EditorMadeSurveyPeer {
  protected:
    // The fixture's pages go; the survey is then made as the editors make it.
    void MakeChoiceSurvey() {
        const PeticionGuardarPregunta pregunta =
            BeginSurvey(QStringLiteral("Colours"), QStringLiteral("Pick what you like."));
        SeleccionSimpleDraft radio;
        radio.nombre = QStringLiteral("Colour");
        radio.pregunta = QStringLiteral("Your colour?");
        radio.respuestas = {{"Red", "1"}, {"Green", "5"}, {"Blue", "10"}};
        radio.requerido = true;
        radio.validacion = 0;
        radio.validacionActiva = true;
        radio.mensajeValidacion = QStringLiteral("Pick a colour");
        const OutcomeWith<int> made = GuardarPreguntaSimple(radio, pregunta);
        ASSERT_TRUE(made.Written());
        colour = made.value;
        SeleccionSimpleDraft popup;
        popup.nombre = QStringLiteral("Size");
        popup.pregunta = QStringLiteral("Your size?");
        popup.formato = 2;
        popup.respuestas = {{"Small", ""}, {"Large", "2"}};
        const OutcomeWith<int> second = GuardarPreguntaSimple(popup, pregunta);
        ASSERT_TRUE(second.Written());
        size = second.value;
        EndSurvey(QStringLiteral("Thank you for your colours."));
    }
    // A page with a check-box question that takes one or two of three answers.
    void MakeRangeSurvey() {
        const PeticionGuardarPregunta pregunta =
            BeginSurvey(QStringLiteral("Drinks"), QStringLiteral("Tell us what you drink."));
        SeleccionSimpleDraft boxes;
        boxes.nombre = QStringLiteral("Drink");
        boxes.pregunta = QStringLiteral("What do you drink?");
        boxes.respuestas = {{"Tea", ""}, {"Coffee", ""}, {"Juice", ""}};
        boxes.requerido = true;
        boxes.validacion = 3;
        boxes.validacionActiva = true;
        boxes.valoresVisibles = true;
        boxes.valor1 = QStringLiteral("1");
        boxes.valor2 = QStringLiteral("2");
        boxes.mensajeValidacion = QStringLiteral("One or two, please");
        const OutcomeWith<int> made = GuardarPreguntaMultiple(boxes, pregunta);
        ASSERT_TRUE(made.Written());
        drink = made.value;
        EndSurvey(QStringLiteral("Thank you for your drinks."));
    }
    int AnswerId(int preid, const QString& label) {
        return One(QStringLiteral("SELECT resid FROM resddatos WHERE preid = %1 AND etiqueta = '%2'")
                       .arg(preid)
                       .arg(label))
            .toInt();
    }

    int colour = 0;
    int size = 0;
    int drink = 0;
};

TEST_F(EditedChoicePeer, RadioButtonsAndAPopupAreAnsweredInTheBrowserAndDownloadedBack) {
    MakeChoiceSurvey();
    UseKind(8);
    ASSERT_NO_FATAL_FAILURE(Save());
    // The survey is let go while ovstool, a program of its own, works on it.
    document.Close();
    const ProgramRun check = RunProgram(OvstoolPath(), {"check", path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(check.out, "ok: No errors found. Click \"Save Script\" to continue.\n");

    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString green = QString::number(AnswerId(colour, "Green"));
    const QString large = QString::number(AnswerId(size, "Large"));
    const BrowserRun run = ChromiumBrowser::Run(
        "const url = " + JsonLiteral(php.Url("/survey.php")) +
            ";\nconst colour = " + JsonLiteral("q" + QString::number(colour)) +
            ";\nconst size = " + JsonLiteral("q" + QString::number(size)) +
            ";\nconst green = " + JsonLiteral(green) + ";\nconst large = " + JsonLiteral(large) + R"(;
await page.goto(url);
const kinds = {
  colour: await page.locator(`[name="${colour}"]`).evaluateAll((es) => es.map((e) => e.type)),
  size: await page.locator(`[name="${size}"]`).evaluateAll((es) => es.map((e) => e.tagName)),
  options: await page.locator(`[name="${size}"] option`).allTextContents(),
};
await page.check(`[name="${colour}"][value="${green}"]`);
await page.selectOption(`[name="${size}"]`, large);
await Promise.all([page.waitForNavigation(), page.click('[name="avanzar"]')]);
return {kinds, done: (await page.content()).includes('Thank you for your colours.')};
)",
        120000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonObject kinds = run.value["kinds"].toObject();
    EXPECT_EQ(kinds["colour"].toArray(), (QJsonArray{"radio", "radio", "radio"}));
    EXPECT_EQ(kinds["size"].toArray(), QJsonArray{"SELECT"});
    EXPECT_TRUE(kinds["options"].toArray().contains("Large")) << JsonLiteral(kinds).toStdString();
    EXPECT_TRUE(run.value["done"].toBool());
    EXPECT_EQ(
        Query(survey, "SELECT preid, resid FROM " + Table("ovanswers") + " WHERE preid <> 0 ORDER BY preid"),
        (QStringList{QString::number(colour) + "|" + green, QString::number(size) + "|" + large}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // The results download brings the chosen ids into the document.
    ParametrosDataBase settings(&db);
    if (settings.ExisteConexionHTTP()) {
        ASSERT_EQ(settings.ActualizarURLHTTP(php.Url("/survey.php")), 1);
    } else {
        ASSERT_EQ(settings.InsertarConexionHTTP(php.Url("/survey.php"), {}, {}, 1), 1);
    }
    GetFileJob download(&db);
    const Outcome downloaded = Job::RunToEnd(download);
    ASSERT_EQ(downloaded.code, GetFileJob::kActualizado) << downloaded.Text().toStdString();
    EXPECT_EQ(Rows(db, "SELECT preid, resid FROM ovanswers WHERE preid <> 0 ORDER BY preid"),
              (QStringList{QString::number(colour) + "|" + green, QString::number(size) + "|" + large}));
}

TEST_F(EditedChoicePeer, ASelectionRangeIsCheckedByTheBrowserAndTheServer) {
    MakeRangeSurvey();
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString field = "q" + QString::number(drink) + "[]";
    const QString tea = QString::number(AnswerId(drink, "Tea"));
    const QString coffee = QString::number(AnswerId(drink, "Coffee"));
    const QString juice = QString::number(AnswerId(drink, "Juice"));

    // Posted by hand: three answers are refused with the question's message, two taken.
    ASSERT_EQ(php.Get("/survey.php").status, 200);
    const QString message = QStringLiteral("One or two, please");
    const QString refused = QString::fromUtf8(
        php.Post("/survey.php",
                 {{"frompage", "1"}, {"avanzar", "Next"}, {field, tea}, {field, coffee}, {field, juice}})
            .body);
    EXPECT_TRUE(refused.contains("<p class=\"error\">" + message + "</p>")) << refused.toStdString();
    const QString taken = QString::fromUtf8(
        php.Post("/survey.php", {{"frompage", "1"}, {"avanzar", "Next"}, {field, tea}, {field, juice}}).body);
    EXPECT_FALSE(taken.contains("<p class=\"error\">")) << taken.toStdString();
    EXPECT_TRUE(taken.contains("Thank you for your drinks.")) << taken.toStdString();

    // Ticked in the browser, with the page's scripts and without.
    const BrowserRun run = ChromiumBrowser::Run(
        "const url = " + JsonLiteral(php.Url("/survey.php")) + ";\nconst field = " + JsonLiteral(field) + R"(;
const cdp = await context.newCDPSession(page);
const alerts = [];
page.on('dialog', async (dialog) => { alerts.push(dialog.message()); await dialog.dismiss(); });
const send = async (ticks) => {
  alerts.length = 0;
  const boxes = page.locator(`[name="${field}"]`);
  for (let i = 0; i < await boxes.count(); ++i) await boxes.nth(i).setChecked(ticks.includes(i));
  await page.click('input[name="avanzar"]');
  await page.waitForLoadState();
  return {alerts: [...alerts], errors: await page.locator('p.error').allTextContents(),
          done: (await page.content()).includes('Thank you for your drinks.')};
};
const results = {};
for (const scripts of [true, false]) {
  await context.clearCookies();
  await cdp.send('Emulation.setScriptExecutionDisabled', {value: !scripts});
  await page.goto(url);
  results[scripts ? 'on' : 'off'] = [await send([0, 1, 2]), await send([1])];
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
