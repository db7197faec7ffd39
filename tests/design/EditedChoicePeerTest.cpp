// Single-choice questions made as their editor makes them (radio buttons in a column and a popup
// menu, with scored answers), checked by ovstool check, written by Create Script's web survey
// writer, installed and served by php -S: headless Chromium shows them as radio buttons and a
// popup, the chosen answers' ids are stored on the server, and the results download brings them
// back into the document.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "analysis/GetFileThread.h"
#include "design/ModAccionesEsquema.h"
#include "design/PaginaDraft.h"
#include "design/SeleccionSimpleDraft.h"
#include "document/Paginas.h"
#include "document/ParametrosDataBase.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

class EditedChoicePeer : public RespondentPeerFixture {
  protected:
    // The fixture's pages go; the survey is then made as the editors make it.
    void MakeChoiceSurvey() {
        QList<int> pagids;
        Paginas(&db).ObtenerPaginasID(pagids);
        for (const int pagid : pagids) {
            ModAccionesEsquema::Borrar(&db, {ModAccionesEsquema::Elemento::Clase::Pagina, pagid}, nullptr);
        }
        PeticionGuardarPagina pagina;
        pagina.db = &db;
        PaginaDraft colours;
        colours.nombre = QStringLiteral("Colours");
        colours.titulo = QStringLiteral("Colours");
        colours.mensaje = QStringLiteral("Pick what you like.");
        const ResultadoGuardarPagina first = GuardarPagina(colours, pagina);
        ASSERT_TRUE(first.Escrito());
        PeticionGuardarPregunta pregunta;
        pregunta.db = &db;
        pregunta.pagid = first.pagid;
        SeleccionSimpleDraft radio;
        radio.nombre = QStringLiteral("Colour");
        radio.pregunta = QStringLiteral("Your colour?");
        radio.respuestas = {{"Red", "1"}, {"Green", "5"}, {"Blue", "10"}};
        radio.requerido = true;
        radio.validacion = 0;
        radio.validacionActiva = true;
        radio.mensajeValidacion = QStringLiteral("Pick a colour");
        const ResultadoGuardarPregunta made = GuardarPreguntaSimple(radio, pregunta);
        ASSERT_TRUE(made.Escrito());
        colour = made.preid;
        SeleccionSimpleDraft popup;
        popup.nombre = QStringLiteral("Size");
        popup.pregunta = QStringLiteral("Your size?");
        popup.formato = 2;
        popup.respuestas = {{"Small", ""}, {"Large", "2"}};
        const ResultadoGuardarPregunta second = GuardarPreguntaSimple(popup, pregunta);
        ASSERT_TRUE(second.Escrito());
        size = second.preid;
        PaginaDraft thanks;
        thanks.nombre = QStringLiteral("Thanks");
        thanks.fin = true;
        thanks.mensaje = QStringLiteral("Thank you for your colours.");
        ASSERT_TRUE(GuardarPagina(thanks, pagina).Escrito());
    }
    int AnswerId(int preid, const QString& label) {
        return One(QStringLiteral("SELECT resid FROM resddatos WHERE preid = %1 AND etiqueta = '%2'")
                       .arg(preid)
                       .arg(label))
            .toInt();
    }

    int colour = 0;
    int size = 0;
};

TEST_F(EditedChoicePeer, RadioButtonsAndAPopupAreAnsweredInTheBrowserAndDownloadedBack) {
    MakeChoiceSurvey();
    UseKind(8);
    ASSERT_NO_FATAL_FAILURE(Save());
    const ProgramRun check = RunProgram(OvstoolPath(), {"check", path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_EQ(check.out, "ok: No errors found. Click \"Save Script\" to continue.\n");

    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString green = QString::number(AnswerId(colour, "Green"));
    const QString large = QString::number(AnswerId(size, "Large"));
    const BrowserRun run =
        ChromiumBrowser::Run("const url = " + Json(php.Url("/survey.php")) +
                                 ";\nconst colour = " + Json("q" + QString::number(colour)) +
                                 ";\nconst size = " + Json("q" + QString::number(size)) +
                                 ";\nconst green = " + Json(green) + ";\nconst large = " + Json(large) + R"(;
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
    EXPECT_TRUE(kinds["options"].toArray().contains("Large")) << Json(kinds).toStdString();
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
    GetFileThread download(&db);
    const JobResult downloaded = Job::RunToEnd(download);
    ASSERT_EQ(downloaded.status, GetFileThread::kActualizado) << downloaded.message.toStdString();
    EXPECT_EQ(Rows(db, "SELECT preid, resid FROM ovanswers WHERE preid <> 0 ORDER BY preid"),
              (QStringList{QString::number(colour) + "|" + green, QString::number(size) + "|" + large}));
}

}  // namespace
