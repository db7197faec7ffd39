// The flowchart and Script Compiler windows in a real survey window, offscreen: reached from their
// menu items and toolbar buttons, the flowchart drawn, clicked, zoomed, redrawn with its survey,
// saved as a picture (or refused in words where the folder takes nothing) and closed with its survey window;
// the Script Compiler listing a failed check with Save Script off, and its preference to skip the window.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "FlowchartSurvey.h"
#include "WindowFixture.h"
#include "common/pictures/BundlePictures.h"
#include "design/SurveyCompiler.h"
#include "design/widgets/ListaScript.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winScript.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/ModFuncionesOVVistas.h"
#include "window/widgets/DocumentMenuCommands.h"

namespace {

class FlowchartWindowsTest : public SurveyWindowTest {
  protected:
    winPrincipal* OpenFlowSurvey() {
        const QString path = folder.file("Flow.ovs");
        ids = BuildFlowchartSurvey(path);
        return Open(path);
    }
    // Chooses the item as the user does, from the survey window's menus.
    void Choose(MenuItem name) {
        if (winPrincipal* window = Window()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name << " is not offered";
        item->trigger();
    }
    // The mouse moved over the canvas without a button.
    static void Hover(QWidget& canvas, const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&canvas, &move);
    }
    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
    }
    // The rows of a check list as "picture: message".
    static QStringList Rows(const ListaScript& list) {
        QStringList rows;
        for (int row = 0; row < list.rowCount(); ++row) {
            const CheckResultList::Cell cell = list.Fila(row);
            QString picture = "none";
            for (const Pictures::PictureEntry& entry : Pictures::AllPictures()) {
                if (entry.getter == cell.picture) {
                    picture = entry.name;
                }
            }
            rows << picture + ": " + cell.message;
        }
        return rows;
    }

    FlowchartSurvey ids;
};

TEST_F(FlowchartWindowsTest, TheFlowchartOpensFromItsMenuAndToolbarAndFollowsItsSurvey) {
    winPrincipal* window = OpenFlowSurvey();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Item(MenuItem::ArchivoGuardarDiagrama)->isEnabled()) << "nothing to save yet";
    Choose(MenuItem::VistaDiagrama);
    winDiagrama* chart = winDiagrama::VentanaDiagrama();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), "Flowchart");
    EXPECT_EQ(chart->Target(), window);
    EXPECT_EQ(chart->Posiciones().PaginaIDs, (QList<int>{ids.welcome, ids.choices, ids.details, ids.thanks}));
    EXPECT_EQ(chart->Posiciones().ReglaIDs, (QList<int>{ids.ruleRed, ids.ruleBlue}));
    EXPECT_EQ(chart->cvDiagrama().geometry(), QRect(22, -1, 715, 380));
    // Every conditioned question is required and each page has a way to the end.
    EXPECT_EQ(Rows(chart->lbCompilacionErrores()),
              QStringList{"DiagramOK24nsmb: " + SurveyCompiler::kResultadoScriptSinErroresDiagrama()});
    EXPECT_TRUE(Item(MenuItem::ArchivoGuardarDiagrama)->isEnabled());

    // A click on the second rule symbol selects the page that owns the rule, not its target.
    const DibujarDiagrama::Posiciones pos = chart->Posiciones();
    QTest::mouseClick(&chart->cvDiagrama(), Qt::LeftButton, {},
                      QPoint(pos.ReglaX1[1] + 2, pos.ReglaY1[1] + 2));
    EXPECT_EQ(chart->PaginaSeleccionada(), ids.welcome);
    QTest::mouseClick(&chart->cvDiagrama(), Qt::LeftButton, {},
                      QPoint(pos.PaginaX1[1] + 5, pos.PaginaY1[1] + 5));
    EXPECT_EQ(chart->PaginaSeleccionada(), ids.choices);
    QTest::mouseClick(&chart->cvDiagrama(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(chart->PaginaSeleccionada(), -1);

    // The mouse over a caption shows its whole text; away from it, the text goes.
    ASSERT_FALSE(chart->Posiciones().TextoReglaX1.isEmpty());
    Hover(chart->cvDiagrama(),
          QPoint(chart->Posiciones().TextoReglaX1[0] + 3, chart->Posiciones().TextoReglaY1[0] + 3));
    EXPECT_EQ(chart->ReglaAMostrar(), ids.ruleRed);
    Hover(chart->cvDiagrama(), QPoint(2, 300));
    EXPECT_EQ(chart->ReglaAMostrar(), -1);

    // Zoom: the ends of the range turn their button off; each step goes back to the top.
    chart->bbZoomMenos().click();
    EXPECT_EQ(chart->ZoomActual(), 50);
    EXPECT_FALSE(chart->bbZoomMenos().isEnabled());
    EXPECT_EQ(chart->Posiciones().PaginaX1.first(), (715 - 40) / 2);
    chart->bbZoomMas().click();
    chart->bbZoomMas().click();
    EXPECT_EQ(chart->ZoomActual(), 200);
    EXPECT_FALSE(chart->bbZoomMas().isEnabled());
    EXPECT_TRUE(chart->sbVerticalDiagrama().isVisible()) << "taller than the canvas at 200 %";
    chart->sbVerticalDiagrama().setValue(50);
    chart->bbZoomMenos().click();
    EXPECT_EQ(chart->sbVerticalDiagrama().value(), 0);

    // A change elsewhere redraws it; the check list keeps what it said at opening.
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE pagddatos SET orden = 5 WHERE pagid = ?", {ids.details}));
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE pagddatos SET orden = 3 WHERE pagid = ?", {ids.thanks}));
    ModFuncionesOV::RefrescarWinDiagrama();
    EXPECT_EQ(chart->Posiciones().PaginaIDs.last(), ids.details);
    EXPECT_EQ(chart->lbCompilacionErrores().rowCount(), 1);

    // Save Flowchart writes the picture at its size.
    const QString png = folder.file("chart.png");
    dialogs->answers = {png};
    Choose(MenuItem::ArchivoGuardarDiagrama);
    const QImage saved(png);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), chart->Picture()->Size());
    const QString jpeg = folder.file("chart.jpg");
    dialogs->answers = {jpeg};
    chart->bbExportarDiagrama().click();
    EXPECT_EQ(QImage(jpeg).size(), chart->Picture()->Size());
    // Into a folder every user may write nothing is saved, and the window says why.
    const QString shared = folder.file("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    BoxTexts();
    dialogs->answers = {shared + "/chart.png"};
    chart->bbExportarDiagrama().click();
    const QStringList refused = BoxTexts();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith(
        "The flowchart was not saved into \"chart.png\": every user may write the folder \""))
        << refused[0].toStdString();
    EXPECT_TRUE(
        refused[0].endsWith("shared\" (its mode is 0777, without the sticky bit), and so replace whatever is "
                            "put into it. Save it again into another folder."))
        << refused[0].toStdString();
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // Opening it again makes a new one; the main toolbar's button opens it too.
    chart->close();
    Flush();
    EXPECT_EQ(winDiagrama::VentanaDiagrama(), nullptr);
    EXPECT_FALSE(Item(MenuItem::ArchivoGuardarDiagrama)->isEnabled());
    ASSERT_TRUE(Press(window->DWToolbarPrincipal(), "Flowchart"));
    chart = winDiagrama::VentanaDiagrama();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ZoomActual(), 100);

    // The survey window goes, and its flowchart with it, before anything reads the closed survey.
    window->close();
    Flush();
    EXPECT_EQ(winDiagrama::VentanaDiagrama(), nullptr);
    EXPECT_EQ(TopLevel<winDiagrama>(), nullptr);
    ModFuncionesOV::RefrescarWinDiagrama();
}

TEST_F(FlowchartWindowsTest, TheFlowchartClosesBeforeAFileDialogItWouldStandInFrontOf) {
    ASSERT_NE(OpenFlowSurvey(), nullptr);
    Choose(MenuItem::VistaDiagrama);
    ASSERT_NE(winDiagrama::VentanaDiagrama(), nullptr);
    dialogs->answers = {QString()};  // cancelled
    Choose(MenuItem::ArchivoAbrir);
    Flush();
    EXPECT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(winDiagrama::VentanaDiagrama(), nullptr);
}

TEST_F(FlowchartWindowsTest, ASurveyWithoutPagesGetsNoFlowchart) {
    winPrincipal* window = OpenFlowSurvey();
    ASSERT_NE(window, nullptr);
    Choose(MenuItem::VistaDiagrama);
    ASSERT_NE(winDiagrama::VentanaDiagrama(), nullptr);
    ASSERT_TRUE(window->DBLite()->Execute("DELETE FROM pagddatos"));
    BoxTexts();
    winDiagrama::MostrarDiagrama(*window);
    Flush();
    EXPECT_EQ(BoxTexts(), QStringList{"Error: To show the flowchart at least one page is needed"});
    EXPECT_EQ(winDiagrama::VentanaDiagrama(), nullptr) << "the open one was closed first";
}

TEST_F(FlowchartWindowsTest, AFailedCheckIsListedAndKeepsSaveScriptOff) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ModFuncionesOV::PreferenciasVigentes()->AsignarValorCrearScriptAutomatico(true);
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    winScript* script = TopLevel<winScript>();
    ASSERT_NE(script, nullptr);
    // Failed: shown even with the preference set, the box ticked.
    EXPECT_TRUE(script->isVisible());
    EXPECT_EQ(script->windowTitle(), "Script Compiler");
    EXPECT_FALSE(script->ResultadoCompilacion());
    EXPECT_FALSE(script->pbSaveScriptFiles().isEnabled());
    EXPECT_TRUE(script->pbClose().isDefault());
    EXPECT_TRUE(script->chkNoMostrarMas().isChecked());
    // Close stands left of Save Script.
    EXPECT_EQ(script->pbClose().geometry(), QRect(93, 290, 125, 22));
    EXPECT_EQ(script->pbSaveScriptFiles().geometry(), QRect(230, 290, 125, 22));
    const QStringList rows = Rows(script->lbListadoErrores());
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), "ScriptError32nsmb: " + SurveyCompiler::kResultadoScriptNoHayConexionesCreadas());
    for (const QString& row : rows) {
        EXPECT_FALSE(row.startsWith("ScriptOK")) << row.toStdString();
    }
    EXPECT_TRUE(dialogs->asked.isEmpty()) << "no folder asked for";

    // Unticked and closed with Escape: the window will show again next time.
    script->chkNoMostrarMas().setChecked(false);
    QTest::keyClick(script, Qt::Key_Escape);
    Flush();
    EXPECT_EQ(TopLevel<winScript>(), nullptr);
    EXPECT_FALSE(ModFuncionesOV::PreferenciasVigentes()->ConsultarValorCrearScriptAutomatico());
    EXPECT_FALSE(window->BaseDatosLocked());

    // The design toolbar's button opens it too.
    window->CambiarVista(DocumentWindowRules::kDiseno);
    ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Create Script"));
    script = TopLevel<winScript>();
    ASSERT_NE(script, nullptr);
    script->pbClose().click();
    Flush();
    EXPECT_EQ(TopLevel<winScript>(), nullptr);
}

// Create Script on a survey that holds invitees and a key asks whether it is the survey already
// collecting answers, naming where it stores them: a SQLite file by its name, on both lines that
// say where the answers go, never as a database server; a database server by its host, database
// and user. Cancel publishes nothing.
TEST_F(FlowchartWindowsTest, TheKeyQuestionNamesWhereTheAnswersAreStored) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    const QString address = "https://surveys.example.org/poll/survey.php";
    ASSERT_TRUE(db->Execute("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, '', '', 1)",
                            {address}));
    ASSERT_TRUE(db->Execute("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES (99, 'accesskey', ?)",
                            {SurveyAccessKey::NewKey()}));
    ASSERT_TRUE(
        db->Execute("INSERT INTO ovinvitations (username, email, extradata, invitationcode, invitationdate, "
                    "susid) VALUES ('Ann', 'ann@example.org', '', 'c', '2026-01-01 00:00:00', 0)"));
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    winScript* script = TopLevel<winScript>();
    ASSERT_NE(script, nullptr);
    BoxTexts();
    const QString sqlite = "/srv/answers/poll.sqlite";
    const QString newKey =
        "\n\nNew Key: the file came from somebody else, or you are not sure. The survey gets a new access "
        "key "
        "that nobody else knows; upload the whole folder to your web server afterwards, over the survey's "
        "earlier files.";
    const struct {
        const char* server;
        std::function<int(ParametrosDataBase&)> set;
        QString question;
    } cases[] = {
        {"SQLite", [&](ParametrosDataBase& p) { return p.InsertarConexionSQLiteOriginal(sqlite); },
         "\"Poll.ovs\" holds respondents or invitees. Is it the survey that is already collecting answers "
         "at " +
             address + ", storing them in the SQLite file " + sqlite +
             "?\n\nKeep Key: yes, this file is that survey. It keeps the access key that the survey on your "
             "web "
             "server knows: the results are downloaded and the invitations sent through that address as "
             "before, "
             "and the web survey stores its answers in the SQLite file " +
             sqlite + "." + newKey},
        {"MariaDB",
         [](ParametrosDataBase& p) {
             return p.InsertarConexionMySQL41xOriginal("db.example.org", "ann", "secret", "answers", "3307",
                                                       "t1");
         },
         "\"Poll.ovs\" holds respondents or invitees. Is it the survey that is already collecting answers "
         "at " +
             address +
             ", storing them on the MySQL server db.example.org:3307, database answers, user ann?\n\nKeep "
             "Key: "
             "yes, this file is that survey. It keeps the access key that the survey on your web server "
             "knows: "
             "the results are downloaded and the invitations sent through that address as before, and the "
             "web "
             "survey stores its answers on that database server." +
             newKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        ParametrosDataBase settings(db);
        ASSERT_GE(c.set(settings), 1);
        EXPECT_EQ(script->ElegirClave(*window), std::nullopt) << "Cancel";
        ASSERT_EQ(scope.boxes().shown.size(), 1u);
        EXPECT_EQ(scope.boxes().shown.back().action.caption, "New Key");
        EXPECT_EQ(scope.boxes().shown.back().alternate.caption, "Keep Key");
        EXPECT_EQ(BoxTexts(), QStringList{c.question});
    }
    script->pbClose().click();
}

}  // namespace
