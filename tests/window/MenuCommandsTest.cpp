// The survey window's menu commands offscreen: every item the window binds, chosen from the menu
// bar of a real window, reaches its command (its work, its refusal, or the plain message that its
// window comes later), none silently dead; the lock, the configuration text, the results and
// invitation commands with their checks; the shortcuts that two items share.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTest>
#include <functional>

#include "WindowFixture.h"
#include "app/MenuBarLayout.h"
#include "common/platform/Job.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "design/SurveyCompiler.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/Resultados.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "webgen/CrearScript.h"
#include "window/widgets/DocumentMenuCommands.h"
#include "window/widgets/SectionContainer.h"
#include "window/widgets/WinTemporal.h"

using namespace DocumentWindowRules;

namespace {

class MenuCommandsTest : public SurveyWindowTest {
  protected:
    // Chooses the item as the user would, whatever the enabling made of it meanwhile.
    void Choose(const QString& name) {
        QAction* item = app->MenuBar().Item(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->setEnabled(true);
        item->trigger();
    }
    QStringList Unavailable() {
        const QStringList items = services->unavailable;
        services->unavailable.clear();
        return items;
    }
    QString Stored(winPrincipal* window, const QString& sql) { return Scalar(*window->DBLite(), sql); }
    QList<WinTemporal*> TextWindows(winPrincipal* window) { return window->findChildren<WinTemporal*>(); }
    // Makes the survey one that invites its respondents.
    static void MakeInvitationSurvey(winPrincipal* window) {
        ASSERT_EQ(Encuestas(window->DBLite()).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
        window->NecesarioGuardar();
    }
};

// The items whose commands the window owns: every item of the menu bar that is neither a menu, a
// separator, an application command nor one of the editing items that the focused control does
// (Filters > Edit is a submenu whose entries, made at run time, act themselves).
QStringList WindowItems(const MenuBarSistema& menus) {
    static const QStringList editing = {"EditarDeshacer", "EditarRehacer", "EditCut",       "EditCopy",
                                        "EditPaste",      "EditClear",     "EditSelectAll", "FiltrosEditar"};
    QStringList names;
    const std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (!item.items.empty()) {
                walk(item.items);
            } else if (!item.separator && !editing.contains(item.name) &&
                       !menus.HasHandler(item.name, nullptr)) {
                names << item.name;
            }
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        walk(menu.items);
    }
    return names;
}

TEST_F(MenuCommandsTest, EveryItemOfTheWindowReachesItsCommand) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    const auto unavailable = [this](const char* item) {
        return [this, item] { return Unavailable() == QStringList{item}; };
    };
    const auto box = [this](QString text) {
        return [this, text] { return BoxTexts() == QStringList{text}; };
    };
    struct Case {
        const char* item;
        int section;
        std::function<bool()> reached;
    };
    const std::vector<Case> cases = {
        {"ArchivoGuardar", kDiseno, [&] { return !window->NecesitaGuardar(); }},
        {"ArchivoGuardarComo", kDiseno, [&] { return dialogs->asked.size() == 1; }},
        {"ArchivoGuardarDiagrama", kDiseno, unavailable("ArchivoGuardarDiagrama")},
        {"ArchivoImportarPregunta", kDiseno, unavailable("ArchivoImportarPregunta")},
        {"ArchivoExportarItem", kDiseno, unavailable("ArchivoExportarItem")},
        {"ExportarEncuestaCSV", kAnalisis, unavailable("ExportarEncuestaCSV")},
        {"ExportarEncuestaPDF", kAnalisis, unavailable("ExportarEncuestaPDF")},
        {"ExportarEncuestaHTML", kAnalisis, unavailable("ExportarEncuestaHTML")},
        {"ArchivoImprimir", kDiseno, [&] { return services->pageSetups == 1; }},
        {"EditBorrarElemento", kDiseno, unavailable("EditBorrarElemento")},
        {"EditarFind", kDiseno, unavailable("EditarFind")},
        {"VistaDiseno", kAnalisis, [&] { return window->SeccionMostrada() == kDiseno; }},
        {"VistaAnalisis", kDiseno, [&] { return window->SeccionMostrada() == kAnalisis; }},
        {"VistaInvitacion", kDiseno, [&] { return window->SeccionMostrada() == kInvitaciones; }},
        {"VistaEstadisticas", kAnalisis, unavailable("VistaEstadisticas")},
        {"VistaDiagrama", kDiseno, unavailable("VistaDiagrama")},
        {"DisenoEncuestaBloquearEncuesta", kDiseno,
         [&] { return window->windowTitle() == "Poll.ovs (Locked) *"; }},
        {"DisenoEncuestaAgregarPagina", kDiseno, unavailable("DisenoEncuestaAgregarPagina")},
        {"AgregarPreguntaAbierta", kDiseno, unavailable("AgregarPreguntaAbierta")},
        {"AgregarPreguntaSimple", kDiseno, unavailable("AgregarPreguntaSimple")},
        {"AgregarPreguntaMultiple", kDiseno, unavailable("AgregarPreguntaMultiple")},
        {"AgregarPreguntaEvaluacion", kDiseno, unavailable("AgregarPreguntaEvaluacion")},
        {"AgregarPreguntaClasificacion", kDiseno, unavailable("AgregarPreguntaClasificacion")},
        {"AgregarPreguntaFecha", kDiseno, unavailable("AgregarPreguntaFecha")},
        {"DisenoEncuestaReglas", kDiseno, unavailable("DisenoEncuestaReglas")},
        {"DisenoEncuestaHTMLParametros", kDiseno, unavailable("DisenoEncuestaHTMLParametros")},
        {"DisenoEncuestaPHPParametros", kDiseno, unavailable("DisenoEncuestaPHPParametros")},
        {"DisenoEncuestaBaseDatosparametros", kDiseno, unavailable("DisenoEncuestaBaseDatosparametros")},
        {"DisenoEncuestaParametrosEncuesta", kDiseno,
         [&] { return services->settings == QStringList{"0||"}; }},
        {"DisenoEncuestaVistaPrevia", kDiseno,
         [&] { return services->opened.size() == 1 || !BoxTexts().isEmpty(); }},
        // Unsaved since the lock: the save question, answered No.
        {"DisenoEncuestaCrearPHPEncuesta", kDiseno,
         box(DocumentMenuCommands::kNecesitaGuardarAntesDeScript().arg("Poll.ovs"))},
        {"DisenoEncuestaCrearConfiguracion", kDiseno, [&] { return TextWindows(window).size() == 1; }},
        {"DisenoEncuestaNuevoSurveySettings", kDiseno, unavailable("DisenoEncuestaNuevoSurveySettings")},
        {"BaseDatosActualizar", kAnalisis,
         box("Error: The Database Settings should be set up first, in the Design section.")},
        {"BaseDatosBorrar", kAnalisis, box(BotonesToolbarAnalisis::kQuiereBorrarData())},
        {"BaseDatosDescartarUsuarios", kAnalisis, unavailable("BaseDatosDescartarUsuarios")},
        {"BaseDatosDepurar", kAnalisis, box(DocumentMenuCommands::kPreguntaDepurar())},
        {"FiltrosNuevo", kAnalisis, unavailable("FiltrosNuevo")},
        {"FiltrosBorrar", kAnalisis, unavailable("FiltrosBorrar")},
        {"FiltrosMostrarTodo", kAnalisis, unavailable("FiltrosMostrarTodo")},
        {"VistasPreguntas", kAnalisis, unavailable("VistasPreguntas")},
        {"VistasDetalles", kAnalisis, unavailable("VistasDetalles")},
        {"PreguntaCruzadaVer", kAnalisis, unavailable("PreguntaCruzadaVer")},
        {"PreguntaCruzadaAgregar", kAnalisis, unavailable("PreguntaCruzadaAgregar")},
        {"PreguntaCruzadaAgregarPorGrupo", kAnalisis, unavailable("PreguntaCruzadaAgregarPorGrupo")},
        {"InvitacionConfigurarConexion", kInvitaciones, unavailable("InvitacionConfigurarConexion")},
        {"InvitacionConfigurarCorreo", kInvitaciones, unavailable("InvitacionConfigurarCorreo")},
        // A survey that invites nobody refuses the invitation commands with the section's note.
        {"InvitarManual", kInvitaciones, box(DocumentMenuCommands::kNoEsInvitacion())},
        {"InvitarBaseDatos", kInvitaciones, unavailable("InvitarBaseDatos")},
        {"InvitarArchivoTexto", kInvitaciones, box(DocumentMenuCommands::kNoEsInvitacion())},
        {"InvitacionRecordatorio", kInvitaciones, box(DocumentMenuCommands::kNoEsInvitacion())},
        {"InvitacionExportar", kInvitaciones, box(DocumentMenuCommands::kNoEsInvitacion())},
        {"InvitacionBorrar", kInvitaciones, box(DocumentMenuCommands::kNoEsInvitacion())},
        // Last: Don't Save at its prompt, and the window goes.
        {"ArchivoCerrar", kDiseno, [&] { return app->VentanasDocumento().empty(); }},
    };

    QStringList tested;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        tested << c.item;
        EXPECT_TRUE(app->MenuBar().HasHandler(c.item, window)) << "bound by the window";
        window->CambiarVista(c.section);
        if (QString(c.item) == "ArchivoGuardar") {
            window->NecesarioGuardar();
        }
        if (QString(c.item) == "ArchivoCerrar") {
            scope.boxes().Answer(MessageBoxOutcome::Alternate);
        }
        BoxTexts();
        Choose(c.item);
        QTest::qWait(1);
        EXPECT_TRUE(c.reached());
        if (app->VentanasDocumento().empty()) {
            break;
        }
        // A window that the command opened goes, and the survey window is in front again.
        qDeleteAll(TextWindows(window));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Each ended in its own command: nothing else was reached on the way.
        EXPECT_TRUE(Unavailable().isEmpty());
    }
    tested.sort();
    QStringList expected = WindowItems(app->MenuBar());
    expected.sort();
    EXPECT_EQ(tested, expected);
    EXPECT_EQ(tested.size(), 54);
}

TEST_F(MenuCommandsTest, ExportAndDeleteItemDoNothingInTheInvitationsSection) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    Choose("ArchivoExportarItem");
    Choose("EditBorrarElemento");
    EXPECT_TRUE(Unavailable().isEmpty());
    EXPECT_TRUE(BoxTexts().isEmpty());
    window->CambiarVista(kAnalisis);
    Choose("EditBorrarElemento");
    EXPECT_EQ(Unavailable(), QStringList{"EditBorrarElemento"});
}

TEST_F(MenuCommandsTest, LockSurveyStoresTheLockAndTheTitleAndMenusFollow) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    Choose("DisenoEncuestaBloquearEncuesta");
    EXPECT_TRUE(window->BaseDatosLocked());
    EXPECT_EQ(Stored(window, "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'"), "True");
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Locked) *");
    EXPECT_TRUE(Item("ArchivoGuardar")->isEnabled());
    Choose("DisenoEncuestaBloquearEncuesta");
    EXPECT_FALSE(window->BaseDatosLocked());
    EXPECT_EQ(Stored(window, "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'"), "False");
    EXPECT_EQ(window->windowTitle(), "Poll.ovs *");

    // A write the document refuses is told, and nothing changes.
    ASSERT_TRUE(window->DBLite()->Execute(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON verdcontrol BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Choose("DisenoEncuestaBloquearEncuesta");
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("refused")) << boxes.first().toStdString();
    EXPECT_FALSE(window->BaseDatosLocked());
    EXPECT_EQ(window->windowTitle(), "Poll.ovs *");
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(MenuCommandsTest, CreateConfigFileShowsTheSurveysLinesInATextWindow) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE pagddatos SET mensaje = 'It''s here'"));
    Choose("DisenoEncuestaCrearConfiguracion");
    Choose("DisenoEncuestaCrearConfiguracion");
    const QList<WinTemporal*> texts = TextWindows(window);
    ASSERT_EQ(texts.size(), 2) << "each use opens one more window";
    const QString text = texts.first()->TextArea1()->toPlainText();
    EXPECT_TRUE(text.startsWith("$survey[1]['id'] = ")) << text.toStdString();
    EXPECT_TRUE(text.contains("$survey[1]['texto'] = 'It\\'s here';")) << text.toStdString();
    EXPECT_TRUE(texts.first()->isVisible());
    EXPECT_FALSE(window->NecesitaGuardar()) << "the survey is not changed";
}

TEST_F(MenuCommandsTest, DeleteResultsAsksAndDeletesOnlyOnYes) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->DBLite()->Execute("INSERT INTO ovusers (susid) VALUES (7)"));
    window->CambiarVista(kAnalisis);
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose("BaseDatosBorrar");
    EXPECT_EQ(BoxTexts(), QStringList{BotonesToolbarAnalisis::kQuiereBorrarData()});
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovusers"), "1");
    EXPECT_FALSE(window->NecesitaGuardar());
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose("BaseDatosBorrar");
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovusers"), "0");
    EXPECT_TRUE(window->NecesitaGuardar());
}

TEST_F(MenuCommandsTest, InvitationCommandsCheckTheSurveyTheSettingsAndTheInvitees) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    MakeInvitationSurvey(window);
    InvitacionesParametros invitations(window->DBLite());

    // Unsaved: the save question first; No stops.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose("InvitarManual");
    EXPECT_EQ(BoxTexts(),
              QStringList{ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion("Poll.ovs")});
    window->Guardar();
    Choose("InvitarManual");
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion()});
    ASSERT_EQ(invitations.ActualizarURLovinvitations("http://127.0.0.1/poll.php", "", ""), 1);
    ASSERT_TRUE(
        window->DBLite()->Execute("UPDATE invdparametros SET valor = ' ' WHERE descripcion = 'emailfrom'"));
    window->Guardar();
    Choose("InvitarArchivoTexto");
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorFaltaConfigurarEmailInvitacion()});
    ASSERT_EQ(invitations.ActualizarParametrosCorreo("me@example.org", "Poll", "Please answer"), 1);
    window->Guardar();
    Choose("InvitarManual");
    Choose("InvitarArchivoTexto");
    EXPECT_EQ(Unavailable(), (QStringList{"InvitarManual", "InvitarArchivoTexto"}));
    EXPECT_TRUE(BoxTexts().isEmpty());

    // Reminders need invitees who have not answered.
    Choose("InvitacionRecordatorio");
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorNoExistenInvitados()});
    ASSERT_EQ(invitations.InsertarInvitado("Ann", "ann@example.org", "", "c1"), 1);
    ASSERT_EQ(invitations.InsertarInvitado("Bob", "bob@example.org", "", "c2"), 1);
    Choose("InvitacionRecordatorio");
    EXPECT_EQ(Unavailable(), QStringList{"InvitacionRecordatorio"});

    // Export: the file the user names, written by the export job.
    const QString csv = folder.file("Invitations.csv");
    dialogs->answers = {csv};
    Choose("InvitacionExportar");
    for (int i = 0; i < 100 && !QFile::exists(csv); ++i) {
        QTest::qWait(5);
    }
    EXPECT_TRUE(FileBytes(csv).contains("ann@example.org"));
    EXPECT_TRUE(BoxTexts().isEmpty());

    // Delete: No keeps the invitees, Yes deletes them and marks the survey modified.
    window->Guardar();
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose("InvitacionBorrar");
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kQuiereBorrarInvitaciones()});
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovinvitations"), "2");
    EXPECT_FALSE(window->NecesitaGuardar());
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose("InvitacionBorrar");
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovinvitations"), "0");
    EXPECT_TRUE(window->NecesitaGuardar());
}

TEST_F(MenuCommandsTest, AReadOnlySurveyRefusesTheCommandsThatWrite) {
    Start();
    const QString path = MakeSurvey("Poll.ovs");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    BoxTexts();
    for (const char* item : {"DisenoEncuestaBloquearEncuesta", "BaseDatosBorrar"}) {
        Choose(item);
        EXPECT_EQ(BoxTexts(), QStringList{"Error: This file is read only, this operation is not permitted."})
            << item;
    }
    EXPECT_FALSE(window->BaseDatosLocked());
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Read-Only)");
}

TEST_F(MenuCommandsTest, BrowserPreviewOpensTheShownPageOrTheAddressAFinalPageLeadsTo) {
    // Started first, so that the new survey gets the default template package's rows.
    Start();
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    Choose("DisenoEncuestaVistaPrevia");
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(services->opened.size(), 1) << boxes.join(" / ").toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" / ").toStdString();
    EXPECT_EQ(services->opened.first(), QUrl::fromLocalFile(CrearScript::PreviewFile()).toString());
    EXPECT_TRUE(QFileInfo::exists(CrearScript::PreviewFile()));
    services->opened.clear();
    ASSERT_TRUE(window->DBLite()->Execute(
        "UPDATE pagddatos SET fin = 1, irurl = 1, url = ' http://127.0.0.1/thanks ' WHERE pagid = 1"));
    Choose("DisenoEncuestaVistaPrevia");
    EXPECT_EQ(services->opened, QStringList{"http://127.0.0.1/thanks"});

    // A page that cannot be written is told, and the preview of an earlier page is not opened in
    // its place.
    services->opened.clear();
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE pagddatos SET fin = 0, irurl = 0 WHERE pagid = 1"));
    ASSERT_TRUE(window->DBLite()->Execute("DELETE FROM htmdtemplate"));
    ASSERT_TRUE(QFileInfo::exists(CrearScript::PreviewFile()));
    Choose("DisenoEncuestaVistaPrevia");
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(services->opened.isEmpty()) << services->opened.join(" ").toStdString();
}

TEST_F(MenuCommandsTest, CreateScriptSavesFirstAndWritesNothingForASurveyThatFailsTheCheck) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    AddPage(window, "Unsaved");
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose("DisenoEncuestaCrearPHPEncuesta");
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], DocumentMenuCommands::kNecesitaGuardarAntesDeScript().arg("Poll.ovs"));
    EXPECT_FALSE(window->NecesitaGuardar()) << "saved first";
    // The check's errors (a new survey has no database server), and no folder was asked for.
    EXPECT_TRUE(boxes[1].contains(SurveyCompiler::kResultadoScriptNoHayConexionesCreadas()))
        << boxes[1].toStdString();
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_FALSE(window->BaseDatosLocked());
}

TEST_F(MenuCommandsTest, PurgeSavesTheSurveyAndCompactsItsFile) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->DBLite()->Execute("CREATE TABLE big (b); INSERT INTO big VALUES (zeroblob(800000))"));
    window->NecesarioGuardar();
    window->Guardar();
    ASSERT_TRUE(window->DBLite()->Execute("DROP TABLE big"));
    window->NecesarioGuardar();
    window->Guardar();
    const qint64 before = QFileInfo(path).size();
    // No: nothing is compacted, and the survey stays marked.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose("BaseDatosDepurar");
    EXPECT_EQ(BoxTexts(), QStringList{DocumentMenuCommands::kPreguntaDepurar()});
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_EQ(QFileInfo(path).size(), before);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose("BaseDatosDepurar");
    EXPECT_EQ(BoxTexts(), QStringList{DocumentMenuCommands::kPreguntaDepurar()});
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_LT(QFileInfo(path).size(), before - 500000);
    // The window goes on inside a transaction: a change waits for Save.
    EXPECT_TRUE(window->DBLite()->InTransaction());
    AddPage(window, "After");
    window->Documento().Cerrar();
    Database other;
    ASSERT_TRUE(other.Connect(path, Database::OpenMode::ReadOnly));
    EXPECT_EQ(Scalar(other, "SELECT count(*) FROM pagddatos WHERE nombre = 'After'"), "0");
}

TEST_F(MenuCommandsTest, UpdateDownloadsFromTheStoredAddressAndTellsHowItEnded) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    ParametrosDataBase settings(window->DBLite());
    ASSERT_GE(
        settings.InsertarConexionMySQL41xOriginal("db.example.org", "survey", "secret", "answers", "", "t1"),
        1);
    // Nothing listens there.
    ASSERT_EQ(settings.ActualizarURLHTTP("http://127.0.0.1:9/poll.php"), 1);
    window->Guardar();
    Choose("BaseDatosActualizar");
    Choose("BaseDatosActualizar");  // while one runs, a second is not started
    QStringList boxes;
    for (int i = 0; i < 200 && boxes.isEmpty(); ++i) {
        QTest::qWait(10);
        boxes = BoxTexts();
    }
    ASSERT_EQ(boxes.size(), 1);
    QTest::qWait(20);
    EXPECT_TRUE(BoxTexts().isEmpty()) << "one run, one message";
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(window->TextoStatusBar(), window->Seccion(kAnalisis)->TextoEstado());
}

TEST_F(MenuCommandsTest, ADownloadUnderWayStopsSilentlyWhenItsWindowCloses) {
    // A server that takes the request and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ParametrosDataBase settings(window->DBLite());
    ASSERT_GE(
        settings.InsertarConexionMySQL41xOriginal("db.example.org", "survey", "secret", "answers", "", "t1"),
        1);
    ASSERT_EQ(
        settings.ActualizarURLHTTP(QStringLiteral("http://127.0.0.1:%1/poll.php").arg(silent.serverPort())),
        1);
    window->Guardar();
    Choose("BaseDatosActualizar");
    for (int i = 0; i < 200 && !silent.hasPendingConnections(); ++i) {
        QTest::qWait(10);
    }
    ASSERT_TRUE(silent.hasPendingConnections());
    ASSERT_EQ(window->findChildren<Job*>().size(), 1);
    Choose("ArchivoCerrar");
    QTest::qWait(20);
    EXPECT_TRUE(app->VentanasDocumento().empty());
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(MenuCommandsTest, AShortcutThatTwoItemsShareReachesTheEnabledOne) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    const struct {
        Qt::Key key;
        const char* design;
        const char* analysis;
    } pairs[] = {
        {Qt::Key_1, "AgregarPreguntaAbierta", "VistasPreguntas"},
        {Qt::Key_2, "AgregarPreguntaSimple", "VistasDetalles"},
        {Qt::Key_3, "AgregarPreguntaMultiple", "PreguntaCruzadaVer"},
    };
    for (const auto& pair : pairs) {
        for (const bool design : {true, false}) {
            app->MenuBar().Item(pair.design)->setEnabled(design);
            app->MenuBar().Item(pair.analysis)->setEnabled(!design);
            QTest::keyClick(window, pair.key, Qt::ControlModifier);
            EXPECT_EQ(Unavailable(), QStringList{design ? pair.design : pair.analysis}) << pair.design;
        }
    }
}

}  // namespace
