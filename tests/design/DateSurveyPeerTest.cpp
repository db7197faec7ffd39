// A date question with a date range made as the date editor makes it, written by Create Script's
// web survey writer after ovstool check passed on it, installed and served by php -S: in headless Chromium
// the page's date picker writes the question's format, a date outside the range is refused by the page's
// check script and, with scripts off, by the server; a date inside it is taken, and the results download
// brings it back into the document.
#include "EditorMadeSurveyPeer.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "analysis/GetFileJob.h"
#include "design/PreguntaFechaDraft.h"
#include "document/ParametrosDataBase.h"

namespace {

const char* const kMessage = "A day of 2026, please";

class DateSurveyPeer : public EditorMadeSurveyPeer {
  protected:
    // The fixture's pages go; the survey is then made as the editors make it: a page with a
    // required date question in DD/MM/YYYY between two days of 2026, and a final page.
    void MakeArrivalSurvey() {
        const PeticionGuardarPregunta pregunta =
            BeginSurvey(QStringLiteral("Arrival"), QStringLiteral("Tell us when you came."));
        PreguntaFechaDraft day;
        day.nombre = QStringLiteral("Arrived");
        day.pregunta = QStringLiteral("When did you arrive?");
        day.formato = 3;
        day.requerido = true;
        day.mensajeValidacion = QString::fromUtf8(kMessage);
        day.validacion = 6;
        day.validacionActiva = true;
        day.valor1 = QStringLiteral("2026-01-01");
        day.valor2 = QStringLiteral("2026-12-31");
        day.compararRango = true;
        const OutcomeWith<int> saved = GuardarPreguntaFecha(day, pregunta);
        ASSERT_TRUE(saved.Written());
        preid = saved.value;
        EndSurvey(QStringLiteral("Thank you for the day."));
    }
    int preid = 0;
};

TEST_F(DateSurveyPeer, ARangeMadeInTheEditorIsCheckedByTheBrowserAndTheServerAndDownloads) {
    MakeArrivalSurvey();
    UseKind(8);
    // The survey check passes on the saved document as ovstool runs it.
    ASSERT_NO_FATAL_FAILURE(Save());
    // The survey is let go while ovstool, a program of its own, works on it.
    document.Close();
    const ProgramRun check = RunProgram(OvstoolPath(), {"check", path});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(check.out, "ok: No errors found. Click \"Save Script\" to continue.\n");
    const QString survey = Publish();
    const QStringList scripts = QDir(survey).entryList({QStringLiteral("*.php")}, QDir::Files);
    ASSERT_FALSE(scripts.isEmpty());
    for (const QString& script : scripts) {
        const CommandResult lint = Php({QStringLiteral("-l"), script}, survey);
        EXPECT_EQ(lint.exitCode, 0) << script.toStdString() << ": " << lint.output.toStdString();
    }
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // The picker writes the question's format; out of the range the page and the server refuse,
    // with the page's scripts and without; inside it the answer is taken.
    const BrowserRun run = ChromiumBrowser::Run("const url = " + JsonLiteral(php.Url("/survey.php")) + R"(;
const cdp = await context.newCDPSession(page);
const alerts = [];
page.on('dialog', async (dialog) => { alerts.push(dialog.message()); await dialog.dismiss(); });
const send = async (value) => {
  alerts.length = 0;
  await page.fill('[name="q1"]', value);
  await page.click('input[name="avanzar"]');
  await page.waitForLoadState();
  return {alerts: [...alerts], errors: await page.locator('p.error').allTextContents(),
          done: (await page.content()).includes('Thank you for the day.')};
};
await page.goto(url);
await page.fill('[name="q1"]', '10/06/2026');
await page.click('button.ovs-calendar-button');
const frame = page.frameLocator('iframe[name="gToday:normal:agenda.js"]');
await frame.locator('.ovcal-day:focus').waitFor();
await page.keyboard.press('ArrowRight');
await page.keyboard.press('Enter');
await page.waitForFunction(() => document.activeElement && document.activeElement.name === 'q1');
const picked = await page.inputValue('[name="q1"]');
const results = {picked};
for (const scripts of [true, false]) {
  await context.clearCookies();
  await cdp.send('Emulation.setScriptExecutionDisabled', {value: !scripts});
  await page.goto(url);
  results[scripts ? 'on' : 'off'] = [await send('31/12/2025'), await send('01/01/2027')];
}
await cdp.send('Emulation.setScriptExecutionDisabled', {value: false});
await context.clearCookies();
await page.goto(url);
results.inside = await send(picked);
return results;
)",
                                                300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    EXPECT_EQ(run.value["picked"].toString(), QStringLiteral("11/06/2026"));
    const QString message = QString::fromUtf8(kMessage);
    const auto step = [](QJsonArray alerts, QJsonArray errors, bool done) {
        return QJsonObject{{"alerts", alerts}, {"errors", errors}, {"done", done}};
    };
    EXPECT_EQ(run.value["on"].toArray(),
              (QJsonArray{step({message}, {}, false), step({message}, {}, false)}));
    EXPECT_EQ(run.value["off"].toArray(),
              (QJsonArray{step({}, {message}, false), step({}, {message}, false)}));
    EXPECT_EQ(run.value["inside"].toObject(), step({}, {}, true));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // The results download brings the day into the document, as typed.
    ParametrosDataBase settings(&db);
    ASSERT_EQ(settings.ExisteConexionHTTP()
                  ? settings.ActualizarURLHTTP(php.Url("/survey.php"))
                  : settings.InsertarConexionHTTP(php.Url("/survey.php"), {}, {}, 1),
              1);
    GetFileJob download(&db);
    const Outcome result = Job::RunToEnd(download);
    EXPECT_EQ(result.code, GetFileJob::kActualizado) << result.Text().toStdString();
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT x.extraanswer FROM ovanswers a JOIN ovextras x ON x.sreid = "
                                      "a.sreid WHERE a.preid = %1")
                           .arg(preid)),
              QStringList{"11/06/2026"});
}

}  // namespace
