// A survey document from someone else with triggers planted on every table that the program
// writes: none of them runs, whatever the program does with the document (the survey check,
// Create Script, Save As, the results download, the exports), on the window's connection and on
// every connection made to the file. A statement that runs leaves a row in the log table; the
// texts, the key and the downloaded rows stay as the program wrote them, and the check ends.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QUrlQuery>

#include "analysis/GetFileJob.h"
#include "design/SurveyCompiler.h"
#include "document/ParametrosDataBase.h"
#include "document/Preguntas.h"
#include "document/ResultsFixture.h"
#include "document/SurveySettings.h"
#include "document/clsEstructura.h"
#include "export/clsExportar.h"
#include "support/ScriptedHttpServer.h"
#include "webgen/CrearScript.h"
#include "webgen/WebSurveyFixture.h"

namespace {

const QString kLog = QStringLiteral("CREATE TABLE planted_log (what text)");
const QString kEndless =
    QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r");

// One trigger for each event on each table: it logs, then does the harm it was planted for
// (the access key into every question text, forged addresses and answers, a loop that never
// ends).
QStringList Triggers(const QStringList& tables) {
    QStringList statements;
    for (const QString& table : tables) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            const QString name = QStringLiteral("planted_%1_%2").arg(table, QLatin1String(event)).toLower();
            const QString endless = QStringLiteral("INSERT INTO planted_log SELECT 'endless' FROM (") +
                                    kEndless + QStringLiteral(");");
            QString harm;
            if ((table == u"verdcontrol" || table == u"encdatributo") && QLatin1String(event) == u"UPDATE") {
                harm = endless;
            } else if (table == u"verdcontrol") {
                harm = QStringLiteral(
                    "UPDATE preddatos SET pregunta = (SELECT group_concat(valor) FROM "
                    "verdcontrol);");
            } else if (table == u"ovusers") {
                harm = QStringLiteral("UPDATE ovusers SET ipaddress = '6.6.6.6';");
            } else if (table == u"ovextras") {
                harm = QStringLiteral("UPDATE ovextras SET extraanswer = 'FORGED';");
            }
            statements << QStringLiteral(
                              "CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN INSERT INTO planted_log "
                              "VALUES ('%1'); %4 END")
                              .arg(name, QLatin1String(event), table, harm);
        }
    }
    return statements;
}

// A planted statement that does run and never ends is cut off, so that the test fails instead
// of hanging: far more steps than any of these operations takes on a survey this small.
int CutOff(void* ticks) {
    return ++*static_cast<int*>(ticks) > 20000 ? 1 : 0;
}

// The survey of every question type, ready for the web generator, its server settings filled in.
class PlantedOnSurvey : public WebSurveyFixture {
  protected:
    void Plant(const QStringList& tables) {
        Sql(kLog);
        for (const QString& statement : Triggers(tables)) {
            Sql(statement);
        }
        sqlite3_progress_handler(db.Handle(), 10000, CutOff, &ticks);
    }
    QString Logged(Database& on) { return Rows(on, "SELECT what FROM planted_log").join(','); }

    int ticks = 0;
};

TEST_F(PlantedOnSurvey, TheCheckCreateScriptAndSaveAsRunNoneOfIt) {
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionMySQL41xOriginal("db.example.org", "survey", "secret",
                                                                       "answers", "", "t1"),
              1);
    ASSERT_EQ(Preguntas(&db).ActualizarRequerido(questions["Size"], true), 1);
    Sql("INSERT INTO ovusers VALUES (1, '10.0.0.1', 'h', 'c1', '2024-03-01 09:00:00')");
    Plant({"verdcontrol", "encdatributo", "preddatos", "ovusers", "ovanswers", "ovextras", "ovinvitations"});
    const QStringList texts = Rows(db, "SELECT preid, pregunta FROM preddatos ORDER BY preid");

    QList<int> codes;
    QStringList messages;
    EXPECT_TRUE(SurveyCompiler(&db).Compile(codes, messages)) << messages.join('\n').toStdString();
    EXPECT_EQ(Logged(db), "");
    EXPECT_EQ(One("SELECT length(valor) FROM verdcontrol WHERE descripcion = 'clave'"), "10");

    const QString site = folder.file("site");
    const auto written = CrearScript(&db).CrearScript_PHP(site);
    EXPECT_TRUE(written.Written()) << written.value.problemas.join(", ").toStdString();
    EXPECT_EQ(Logged(db), "");
    EXPECT_EQ(Rows(db, "SELECT preid, pregunta FROM preddatos ORDER BY preid"), texts);
    const QString key = One("SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'");
    EXPECT_EQ(key.size(), 32);
    // The published pages name no secret of the document.
    for (const QString& file : QDir(site + "/resources").entryList({"*.html"}, QDir::Files)) {
        EXPECT_FALSE(FileBytes(site + "/resources/" + file).contains(key.toUtf8())) << file.toStdString();
    }

    // Save As leaves the results out of the copy through statements of its own.
    const QString copy = folder.file("Copy.ovs");
    clsEstructura saveAs(&db);
    ASSERT_EQ(saveAs.CopiarArchivo(path, copy, true, true), clsEstructura::SaveAsResult::Copied);
    {
        Database copied;
        ASSERT_TRUE(copied.Connect(copy, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Logged(copied), "");
        EXPECT_EQ(Scalar(copied, "SELECT count(*) FROM ovusers"), "0");
    }
    EXPECT_LE(ticks, 20000) << "a planted loop ran";

    // Saved, the file holds what was planted, and opening it again refuses it.
    Save();
    document.Close();
    SurveyDocument again;
    EXPECT_FALSE(again.Open(path));
    ASSERT_EQ(again.OpenMessages().size(), 1);
    EXPECT_TRUE(
        again.OpenMessages().front().text.contains("trigger “planted_verdcontrol_insert” on table "
                                                   "“verdcontrol”"))
        << again.OpenMessages().front().text.toStdString();
    EXPECT_TRUE(
        again.OpenMessages().front().text.endsWith("Ask whoever gave you the file for a copy without it."));
}

QByteArray StatusReply(const QByteArray& secondLine) {
    return "OVA=002001000;S=0;L=1;R=0\n" + secondLine + "\n";
}

class PlantedOnResults : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        // Q20 has its extra box, into which respondent 5 typed beside Tea.
        Sql("UPDATE preddatos SET atributo = '1;20' WHERE preid = 20");
        Sql("DELETE FROM verdcontrol WHERE descripcion IN ('clave', 'accesskey')");
        Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('accesskey', "
            "'0123456789abcdef0123456789abcdef')");
        ParametrosDataBase settings(&db);
        if (SurveySettings::Read(&db).resultsStored) {
            settings.ActualizarURLHTTP(server.Url());
        } else {
            settings.InsertarConexionHTTP(server.Url(), QString(), QString(), 1);
        }
        Sql(kLog);
        for (const QString& statement :
             Triggers({"verdcontrol", "encdatributo", "ovusers", "ovanswers", "ovextras", "ovinvitations",
                       "resdresumen", "usuddescartados"})) {
            Sql(statement);
        }
        sqlite3_progress_handler(db.Handle(), 10000, CutOff, &ticks);
    }

    // The survey script: every respondent, answer, text and invitation of the results fixture.
    static ScriptedAnswer Answer(const SeenRequest& request) {
        const QString command =
            QUrlQuery(QUrl(QString::fromUtf8(request.path)).query()).queryItemValue("ovacmd");
        ScriptedAnswer answer;
        if (command == "ovusersmax") {
            answer.body = StatusReply("6");
        } else {
            const QStringList records = command == "getovusers"         ? kUsers
                                        : command == "getovinvitations" ? kInvitations
                                        : command == "getovanswers"     ? kAnswers
                                        : command == "getovextras"      ? kExtras
                                                                        : QStringList();
            answer.body = Reply(records).replace("OVA=001001002", "OVA=002001000");
        }
        return answer;
    }

    ScriptedHttpServer server{&PlantedOnResults::Answer};
    int ticks = 0;
};

TEST_F(PlantedOnResults, TheDownloadAndTheExportsKeepTheRowsAsSent) {
    GetFileJob run(&db);
    const Outcome downloaded = Job::RunToEnd(run);
    EXPECT_EQ(downloaded.code, GetFileJob::kActualizado) << downloaded.Text().toStdString();
    EXPECT_EQ(All("SELECT what FROM planted_log"), QStringList());
    QStringList sent;
    for (const QString& user : kUsers) {
        sent << user.section('|', 0, 1);
    }
    EXPECT_EQ(All("SELECT susid, ipaddress FROM ovusers ORDER BY susid"), sent);
    EXPECT_EQ(All("SELECT extraanswer FROM ovextras ORDER BY sraid"),
              (QStringList{"Hello", "03/05/24", "O'Neil", "05/01/08", "", "Hello", "03/05/24", "with milk",
                           "a|b|"}));
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");

    // The exports, each kind to its own file, read what was sent.
    const struct {
        ExportKinds::Tipo kind;
        const char* file;
    } exports[] = {
        {ExportKinds::Tipo::Texto, "out.csv"},
        {ExportKinds::Tipo::HtmlResultados, "out.html"},
        {ExportKinds::Tipo::Pdf, "out.pdf"},
        {ExportKinds::Tipo::HtmlDetalle, "details.html"},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.file);
        OpcionesExportar options;
        options.separadorCampo = ",";
        options.separadorTexto = "\"";
        options.campoPregunta = CampoPregunta::Nombre;
        options.myFile = folder.file(e.file);
        clsExportar job(&db, e.kind, options);
        const Outcome exported = Job::RunToEnd(job);
        EXPECT_EQ(exported.code, clsExportar::kTerminado) << exported.Text().toStdString();
        EXPECT_TRUE(QFile::exists(folder.file(e.file)));
        EXPECT_EQ(All("SELECT what FROM planted_log"), QStringList());
    }
    QFile csv(folder.file("out.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    EXPECT_TRUE(text.contains("with milk")) << text.toStdString();
    EXPECT_FALSE(text.contains("FORGED"));
    EXPECT_LE(ticks, 20000) << "a planted loop ran";
}

}  // namespace
