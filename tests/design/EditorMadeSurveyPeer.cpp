/*
 * Builds a survey through the editors' save functions, runs it past ovstool and the web server,
 * and writes the browser scripts that answer it. BeginSurvey has to come first, since it deletes
 * the pages it finds; questions are then added through the request it returns, and EndSurvey
 * closes the survey with a final page. The script builders only assemble JavaScript text for a
 * browser to run. Sent must keep the same three keys as the object that `send` returns in that
 * text, because ExpectRefusedThenTaken compares the two.
 */
#include "EditorMadeSurveyPeer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "analysis/GetFileJob.h"
#include "design/ModAccionesEsquema.h"
#include "design/PaginaDraft.h"
#include "document/Paginas.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveySettings.h"

namespace {

OutcomeWith<int> SavePage(Database* db, const QString& name, const QString& title, const QString& message,
                          bool final) {
    PeticionGuardarPagina peticion;
    peticion.db = db;
    PaginaDraft page;
    page.nombre = name;
    page.titulo = title;
    page.mensaje = message;
    page.fin = final;
    return GuardarPagina(page, peticion);
}

// The alerts of the page's script are taken down and dismissed, so that the page goes on.
const char* const kAlerts = R"(
const alerts = [];
page.on('dialog', async (dialog) => { alerts.push(dialog.message()); await dialog.dismiss(); });
)";

}  // namespace

PeticionGuardarPregunta EditorMadeSurveyPeer::BeginSurvey(const QString& name, const QString& message) {
    // The ids are collected before the first deletion, so the loop walks a list of its own and not
    // the table it is emptying.
    QList<int> pagids;
    Paginas(&db).ObtenerPaginasID(pagids);
    for (const int pagid : pagids) {
        ModAccionesEsquema::Borrar(&db, {ModAccionesEsquema::Elemento::Clase::Pagina, pagid}, nullptr);
    }
    // The name doubles as the title, and the page is not final because the questions go on it. A
    // failed save is reported without stopping the test, so the request is returned even then.
    const OutcomeWith<int> first = SavePage(&db, name, name, message, false);
    EXPECT_TRUE(first.Written()) << first.Text().toStdString();
    PeticionGuardarPregunta pregunta;
    pregunta.db = &db;
    pregunta.pagid = first.value;
    return pregunta;
}

void EditorMadeSurveyPeer::EndSurvey(const QString& message) {
    const OutcomeWith<int> thanks = SavePage(&db, QStringLiteral("Thanks"), QString(), message, true);
    EXPECT_TRUE(thanks.Written()) << thanks.Text().toStdString();
}

void EditorMadeSurveyPeer::CheckWithOvstool() {
    // A fatal failure inside Save returns from Save alone; the macro makes it end this method too,
    // before ovstool reads a file that was not written.
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const ProgramRun check = RunProgram(OvstoolPath(), {"check", path});
    // Not fatal on purpose of order: a failed check still reaches the reopening below, so the
    // document is not left closed.
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(check.out, "ok: No errors found. Click \"Save Script\" to continue.\n");
}

void EditorMadeSurveyPeer::DownloadFrom(const QString& url) {
    ParametrosDataBase settings(&db);
    // Settings already stored are updated, otherwise a connection is inserted; whichever call runs
    // has to return 1 before the download starts.
    ASSERT_EQ(SurveySettings::Read(&db).resultsStored ? settings.ActualizarURLHTTP(url)
                                                      : settings.InsertarConexionHTTP(url, {}, {}, 1),
              1);
    GetFileJob download(&db);
    const Outcome downloaded = Job::RunToEnd(download);
    ASSERT_EQ(downloaded.code, GetFileJob::kActualizado) << downloaded.Text().toStdString();
}

int WrittenId(const OutcomeWith<int>& saved) {
    EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    return saved.Written() ? saved.value : 0;
}

QString PostFirstPage(const PhpServer& php, const Form& fields) {
    return QString::fromUtf8(
        php.Post("/survey.php", Form{{"frompage", "1"}, {"avanzar", "Next"}} + fields).body);
}

void ExpectServerRefusesThenTakes(const PhpServer& php, const Form& refused, const Form& taken,
                                  const QString& message, const QString& thanks) {
    ASSERT_EQ(php.Get("/survey.php").status, 200);
    const QString again = PostFirstPage(php, refused);
    EXPECT_TRUE(again.contains("<p class=\"error\">" + message + "</p>")) << again.toStdString();
    const QString next = PostFirstPage(php, taken);
    EXPECT_FALSE(next.contains("<p class=\"error\">")) << next.toStdString();
    EXPECT_TRUE(next.contains(thanks)) << next.toStdString();
}

QString SendScript(const QString& url, const QString& thanks, const QString& enter) {
    // The url and the thanks pass through JsonLiteral, so quotes in them cannot end the string
    // early; `enter` goes in as it is, being code. `send` empties `alerts` in place, because the
    // dialog handler pushes to that same array, and returns a copy, so the next `send` does not
    // wipe an earlier result. `bothWays` turns script execution back on at the end for whatever
    // the test runs next.
    return "const url = " + JsonLiteral(url) + ";\nconst thanks = " + JsonLiteral(thanks) + ";" + kAlerts +
           R"(const cdp = await context.newCDPSession(page);
const send = async (value) => {
  alerts.length = 0;
  )" + enter +
           R"(
  await page.click('input[name="avanzar"]');
  await page.waitForLoadState();
  return {alerts: [...alerts], errors: await page.locator('p.error').allTextContents(),
          done: (await page.content()).includes(thanks)};
};
const bothWays = async (values) => {
  const results = {};
  for (const scripts of [true, false]) {
    await context.clearCookies();
    await cdp.send('Emulation.setScriptExecutionDisabled', {value: !scripts});
    await page.goto(url);
    const sent = [];
    for (const value of values) sent.push(await send(value));
    results[scripts ? 'on' : 'off'] = sent;
  }
  await cdp.send('Emulation.setScriptExecutionDisabled', {value: false});
  return results;
};
)";
}

QJsonObject Sent(const QJsonArray& alerts, const QJsonArray& errors, bool done) {
    return QJsonObject{{"alerts", alerts}, {"errors", errors}, {"done", done}};
}

QJsonObject Refused(const QString& message, bool scripts) {
    return scripts ? Sent({message}, {}, false) : Sent({}, {message}, false);
}

void ExpectRefusedThenTaken(const QJsonValue& bothWays, const QString& message) {
    for (const bool scripts : {true, false}) {
        // For the message "M", `on` has to be an alert "M" with no errors, and `off` an error "M"
        // with no alerts; in both, the second entry is empty lists with done true.
        EXPECT_EQ(bothWays[scripts ? "on" : "off"].toArray(),
                  (QJsonArray{Refused(message, scripts), Sent({}, {}, true)}))
            << "scripts " << scripts;
    }
}

QString NextScript(const QString& url, const QString& thanks) {
    return "const url = " + JsonLiteral(url) + ";\nconst thanks = " + JsonLiteral(thanks) + ";" + kAlerts +
           R"(const next = async () => {
  alerts.length = 0;
  await page.click('input[name="avanzar"]');
  await page.waitForLoadState();
  return {alerts: alerts.length, done: (await page.content()).includes(thanks)};
};
await context.clearCookies();
await page.goto(url);
)";
}

QString CheckRadio(const QString& field, const QString& value) {
    return "await page.check('input[name=\"" + field + "\"][value=\"" + value + "\"]');\n";
}

QString JsonLiteral(const QJsonValue& value) {
    // The value is wrapped in an array so that a bare string can be written as a document, then
    // the brackets are cut off: Next becomes ["Next"], and mid(1) and chopped(1) leave "Next" with
    // its quotes.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}
