// The Script Compiler window writing a web survey that php -l and node --check accept, its lock
// seen by sqlite3 from another process once the window has saved, the skip-the-window preference,
// and the flowchart printed to PDF on as many sheets as the print arithmetic says (pdfinfo).
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "FlowchartSurvey.h"
#include "TemplateSurveyWindow.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "design/PagePicture.h"
#include "design/SurveyCompiler.h"
#include "design/widgets/ListaScript.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winScript.h"
#include "document/AgreedDestinations.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "webgen/CrearScript.h"

namespace {

class FlowchartWindowsPeerTest : public TemplateSurveyWindowTest {
  protected:
    // Create Script on a survey file that came with a key, invitees and addresses of its own, the
    // key question answered so.
    void KeyQuestionRoad(MessageBoxOutcome answer) {
        using AgreedDestinations::Destination;
        const bool keep = answer == MessageBoxOutcome::Alternate;
        winPrincipal* window = OpenTemplateSurvey("Poll.ovs", "http://127.0.0.1/poll.php");
        ASSERT_NE(window, nullptr);
        Database* db = window->DBLite();
        const QString results = "https://survey.example.org/poll.php";
        const QString invitations = "https://survey.example.org/invite.php";
        for (const QString& sql :
             {QString("UPDATE bdddhttp SET url = '%1'").arg(results),
              QString("UPDATE invdparametros SET valor = '%1' WHERE descripcion = 'url'").arg(invitations),
              QString("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES (99, 'accesskey', '%1')")
                  .arg(SurveyAccessKey::NewKey()),
              QString(
                  "INSERT INTO ovinvitations (username, email, extradata, invitationcode, invitationdate, "
                  "susid) VALUES ('Ann', 'ann@example.org', '', 'c', '2026-01-01 00:00:00', 0)")}) {
            ASSERT_TRUE(db->Execute(sql)) << sql.toStdString();
        }
        window->Guardar();
        Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
        winScript* script = TopLevel<winScript>();
        ASSERT_NE(script, nullptr);
        dialogs->answers = {folder.file("web")};
        scope.boxes().Answer(answer);
        scope.boxes().Answer(MessageBoxOutcome::Action);  // New Key: the database question
        script->pbSaveScriptFiles().click();
        Flush();
        const QStringList boxes = BoxTexts();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.first(), winScript::kPreguntaConservarClaveSQLite().arg(
                                     "Poll.ovs", results + " (invitations through " + invitations + ")",
                                     folder.file("answers.sqlite")));
        // New Key agrees to no address: the database settings are asked about on their own.
        EXPECT_EQ(boxes.size(), keep ? 2 : 3) << boxes.join(" / ").toStdString();
        for (const Destination which : {Destination::Results, Destination::Invitations}) {
            EXPECT_EQ(AgreedDestinations::IsAgreed(db, which), keep);
        }
        EXPECT_TRUE(AgreedDestinations::IsAgreed(db, Destination::AnswerServer));
    }

    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
    }
    // Every file of the web survey passes its linter.
    static void ExpectLinted(const QString& web) {
        int linted = 0;
        QDirIterator files(web, {"*.php", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const bool php = file.endsWith(".php");
            const ProgramRun run = RunProgram(php ? "php" : "node", {php ? "-l" : "--check", file});
            EXPECT_EQ(run.exitCode, 0)
                << file.toStdString() << ": " << run.out.toStdString() << run.err.toStdString();
            ++linted;
        }
        EXPECT_GT(linted, 3);
    }
};

TEST_F(FlowchartWindowsPeerTest, SaveScriptWritesALintedWebSurveyThenLocksAndSavesTheSurvey) {
    winPrincipal* window = OpenTemplateSurvey("Poll.ovs", "http://127.0.0.1/poll.php");
    ASSERT_NE(window, nullptr);
    const QString path = window->ArchivoSurvey();
    const QString web = folder.file("web");
    ASSERT_TRUE(QDir().mkpath(web));

    scope.boxes().Answer(MessageBoxOutcome::Action);  // save first: Yes
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    EXPECT_EQ(BoxTexts(), QStringList{ccDiseno::kNecesitaGuardarAntesDeScript().arg("Poll.ovs")});
    winScript* script = TopLevel<winScript>();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->ResultadoCompilacion());
    EXPECT_TRUE(script->pbSaveScriptFiles().isEnabled());
    EXPECT_TRUE(script->pbSaveScriptFiles().isDefault());
    ASSERT_EQ(script->lbListadoErrores().rowCount(), 1);
    EXPECT_EQ(script->lbListadoErrores().Fila(0).message,
              SurveyCompiler::kResultadoScriptMensajeContinuaCreacion());

    // A cancelled folder choice leaves the shown window as it was.
    dialogs->answers = {QString()};
    script->pbSaveScriptFiles().click();
    Flush();
    ASSERT_EQ(TopLevel<winScript>(), script);
    EXPECT_TRUE(script->isVisible());
    EXPECT_FALSE(window->BaseDatosLocked());

    dialogs->answers = {web};
    scope.boxes().Answer(MessageBoxOutcome::Action);  // the success box: OK
    script->pbSaveScriptFiles().click();
    Flush();
    EXPECT_EQ(TopLevel<winScript>(), nullptr);
    EXPECT_EQ(BoxTexts(), QStringList{winScript::kExitoScript()});
    EXPECT_TRUE(window->BaseDatosLocked());
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Locked)") << "locked and saved";
    ExpectLinted(web);
    // Another process sees the lock: it was committed.
    EXPECT_EQ(Sqlite3Lines(path, "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'"),
              QStringList{"True"});
    // The window goes on inside a transaction: a later change can still be discarded.
    EXPECT_TRUE(window->DBLite()->InTransaction());
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE pagddatos SET nombre = 'Changed'"));
    window->NecesarioGuardar();
    window->Documento().Cerrar();
    EXPECT_TRUE(Sqlite3Lines(path, "SELECT nombre FROM pagddatos WHERE nombre = 'Changed'").isEmpty());
}

TEST_F(FlowchartWindowsPeerTest, WithThePreferenceSetAPassingSurveyIsSavedWithoutTheWindow) {
    winPrincipal* window = OpenTemplateSurvey("Poll.ovs", "http://127.0.0.1/poll.php");
    ASSERT_NE(window, nullptr);
    window->Guardar();
    ModFuncionesOV::PreferenciasVigentes()->AsignarValorCrearScriptAutomatico(true);
    // A cancelled folder choice: the hidden window has nothing to wait for and goes.
    dialogs->answers = {QString()};
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    Flush();
    EXPECT_EQ(TopLevel<winScript>(), nullptr);
    EXPECT_FALSE(window->BaseDatosLocked());

    const QString web = folder.file("auto");
    dialogs->answers = {web};
    scope.boxes().Answer(MessageBoxOutcome::Alternate);  // Show Folder
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    Flush();
    EXPECT_EQ(TopLevel<winScript>(), nullptr);
    EXPECT_EQ(BoxTexts(), QStringList{winScript::kExitoScript()});
    EXPECT_EQ(services->opened, QStringList{QUrl::fromLocalFile(web).toString()});
    EXPECT_TRUE(window->BaseDatosLocked());
    EXPECT_FALSE(window->NecesitaGuardar());
    ExpectLinted(web);
    EXPECT_TRUE(ModFuncionesOV::PreferenciasVigentes()->ConsultarValorCrearScriptAutomatico());
}

TEST_F(FlowchartWindowsPeerTest, AWebSurveyNotWrittenWholeNamesTheMissingFilesAndLocksNothing) {
    winPrincipal* window = OpenTemplateSurvey("Poll.ovs", "http://127.0.0.1/poll.php");
    ASSERT_NE(window, nullptr);
    window->Guardar();
    // The folder is a file: nothing can be written into it.
    const QString blocked = folder.file("blocked");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ModFuncionesOV::PreferenciasVigentes()->AsignarValorCrearScriptAutomatico(true);
    dialogs->answers = {blocked};
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    Flush();
    EXPECT_EQ(TopLevel<winScript>(), nullptr);
    const QStringList boxes = BoxTexts();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(CrearScript::kmsgErrorCouldNotCreateScript()))
        << boxes.last().toStdString();
    // The file at the folder's place is named, whole, as what took the survey's files.
    EXPECT_TRUE(boxes.last().contains("there is a file at the place of the folder \"" + blocked + "\""))
        << boxes.last().toStdString();
    EXPECT_FALSE(window->BaseDatosLocked());
    EXPECT_EQ(
        Sqlite3Lines(window->ArchivoSurvey(), "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'"),
        QStringList{"False"});
}

// Database settings as another program left them in the file: Save Script shows the server and
// asks (Cancel the default) before the web survey holds them; declined, nothing is written and
// the window stays; agreed once, the next Create Script asks no more.
TEST_F(FlowchartWindowsPeerTest, ADatabaseServerTheFileBroughtIsAskedAboutBeforeItIsWritten) {
    winPrincipal* window = OpenTemplateSurvey("Poll.ovs", "http://127.0.0.1/poll.php");
    ASSERT_NE(window, nullptr);
    const QString theirs = folder.file("theirs.sqlite");
    ASSERT_TRUE(window->DBLite()->Execute(
        "UPDATE bdddconexionoriginal SET valor = ? WHERE atributo = 'sqlitedb'", {theirs}));
    window->Guardar();
    const QString web = folder.file("web");
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    winScript* script = TopLevel<winScript>();
    ASSERT_NE(script, nullptr);
    const QString question =
        AgreedDestinations::kPreguntaPublicarSQLite().arg("Poll.ovs", "the SQLite file " + theirs);

    dialogs->answers = {web};
    script->pbSaveScriptFiles().click();
    Flush();
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_TRUE(scope.boxes().shown.back().cancel.isDefault);
    EXPECT_FALSE(scope.boxes().shown.back().action.isDefault);
    EXPECT_EQ(BoxTexts(), QStringList{question});
    EXPECT_FALSE(QFile::exists(web + "/install.php"));
    EXPECT_EQ(TopLevel<winScript>(), script) << "the window waits for another try";
    EXPECT_FALSE(window->BaseDatosLocked());

    dialogs->answers = {web};
    scope.boxes().Answer(MessageBoxOutcome::Action);  // Publish
    scope.boxes().Answer(MessageBoxOutcome::Action);  // the success box: OK
    script->pbSaveScriptFiles().click();
    Flush();
    EXPECT_EQ(BoxTexts(), (QStringList{question, winScript::kExitoScript()}));
    EXPECT_TRUE(QFile::exists(web + "/install.php"));

    // Published again (a new key): nothing more to ask.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    dialogs->answers = {web};
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    ASSERT_NE(TopLevel<winScript>(), nullptr);
    TopLevel<winScript>()->pbSaveScriptFiles().click();
    Flush();
    EXPECT_EQ(BoxTexts(), QStringList{winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva()});
}

// A file that holds invitees and a key: the question names where the survey collects its
// answers (the results and invitation addresses, the database server), in the author's terms;
// Keep Key is the author's word for all three, New Key for none of them.
TEST_F(FlowchartWindowsPeerTest, KeepKeyIsTheAuthorsWordForWhereTheSurveyCollects) {
    KeyQuestionRoad(MessageBoxOutcome::Alternate);
}
TEST_F(FlowchartWindowsPeerTest, NewKeyAgreesToNoAddress) {
    KeyQuestionRoad(MessageBoxOutcome::Action);
}

TEST_F(FlowchartWindowsPeerTest, TheFlowchartPrintsOnTheSheetsItsPictureIsCutInto) {
    const QString path = folder.file("Flow.ovs");
    BuildFlowchartSurvey(path);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    Choose(MenuItem::VistaDiagrama);
    winDiagrama* chart = winDiagrama::VentanaDiagrama();
    ASSERT_NE(chart, nullptr);
    // At 200 % the flowchart is taller than a sheet.
    chart->bbZoomMas().click();
    services->pdf = folder.file("Flow.pdf");
    chart->bbImprimir().click();
    ASSERT_EQ(services->printDialogs, 1);
    QPrinter* printer = app->MyPrinterSetup();
    ASSERT_NE(printer, nullptr);
    int left = 0;
    int right = 0;
    const auto picture = chart->Picture();
    // The print picture leaves out the margin of 2 x (T + lanes) at the left.
    DibujarDiagrama drawer;
    drawer.SetBaseDatos(window->DBLite());
    drawer.SetTamano(80);
    drawer.SetAncho(715);
    DibujarDiagrama::Posiciones pos;
    drawer.Dibujar(pos);
    drawer.GetAnchoLineas(left, right);
    const QSize printed(picture->Width() - 2 * (80 + left + right), picture->Height());
    const qsizetype expected =
        PagePicture::PiezasImpresion(printed, QSize(printer->width(), printer->height())).size();
    EXPECT_GE(expected, 2);
    const ProgramRun info = RunProgram("pdfinfo", {services->pdf});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(info.out.section("Pages:", 1).section('\n', 0, 0).trimmed().toInt(), expected)
        << info.out.toStdString();
}

}  // namespace
