// The survey window's toolbars offscreen, pressed as the user presses them: in each section and
// state every button is on exactly when the menu item it shares is on, including the buttons that
// do not fit and go to the chevron's menu; an enabled button has its menu item's effect (a web
// survey written, a download started, the results deleted, an invitation's checks), a disabled
// one does nothing.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <functional>

#include "WindowFixture.h"
#include "analysis/GetFileJob.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "common/platform/Job.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/ToolbarLayout.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolbar.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winScript.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "invitations/widgets/WinInvitarArchivoTexto.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "section/widgets/SectionContainer.h"
#include "support/ScriptedHttpServer.h"
#include "window/widgets/DocumentMenuCommands.h"

using namespace DocumentWindowRules;

namespace {

const char* const kBars[] = {"principal", "diseno", "analisis", "invitacion"};

class ToolbarCommandsTest : public SurveyWindowTest {
  protected:
    // Every button of every bar against its menu item, after the menus were brought up to date;
    // a button with its own menu against its rows' items.
    void ExpectButtonsFollowTheirItems(winPrincipal* window, const std::string& when) {
        app->MenuBar().RefreshEnabledStates();
        for (const char* bar : kBars) {
            DWToolbar* toolbar = window->Barra(bar);
            for (int index = 0; index < toolbar->Count(); ++index) {
                DWToolBarItem* button = toolbar->Item(index);
                const int id = button->Tag.toInt();
                if (id <= 0) {
                    continue;
                }
                const std::optional<MenuItem> item = ItemDeEntrada(bar, id);
                ASSERT_TRUE(item.has_value()) << when << ": " << bar << " " << id;
                bool offered = app->MenuBar().Item(*item)->isEnabled();
                if (const QList<int> rows = FilasDeBoton(bar, id); offered && !rows.isEmpty()) {
                    offered = std::any_of(rows.begin(), rows.end(), [&](int row) {
                        return app->MenuBar().Item(*ItemDeEntrada(bar, row))->isEnabled();
                    });
                }
                EXPECT_EQ(button->Enabled(), offered)
                    << when << ": " << bar << " " << button->Caption().toStdString() << " and " << *item;
            }
        }
        EXPECT_TRUE(BoxTexts().isEmpty()) << when;
    }
    bool Enabled(DWToolbar* bar, const QString& caption) { return ItemOf(bar, caption)->Enabled(); }
    static QString Stored(winPrincipal* window, const QString& sql) { return Scalar(*window->DBLite(), sql); }
    // The survey's results come from the address; the Database Settings hold a server.
    static void ResultsFrom(winPrincipal* window, const QString& url) {
        ParametrosDataBase settings(window->DBLite());
        ASSERT_GE(settings.InsertarConexionMySQL41xOriginal("db.example.org", "survey", "secret", "answers",
                                                            "", "t1"),
                  1);
        ASSERT_EQ(settings.ActualizarURLHTTP(url), 1);
        window->Guardar();
    }
};

TEST_F(ToolbarCommandsTest, EveryButtonIsOnExactlyWhenItsMenuItemIsInEverySectionAndState) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    DWToolbar* design = window->DWToolBarDiseno();
    DWToolbar* analysis = window->dwAnalyzer();
    DWToolbar* invitations = window->DWToolbarInvitacion();
    DWToolbar* main = window->DWToolbarPrincipal();
    const auto sql = [window](const char* statement) { ASSERT_TRUE(window->DBLite()->Execute(statement)); };

    ExpectButtonsFollowTheirItems(window, "design, pages");
    EXPECT_TRUE(Enabled(design, "Create Script"));
    EXPECT_TRUE(Enabled(design, "Preview"));
    EXPECT_TRUE(Enabled(design, "Page"));
    EXPECT_TRUE(Enabled(main, "Print"));
    EXPECT_FALSE(Enabled(main, "Save")) << "nothing to save";
    EXPECT_TRUE(Enabled(main, "Preferences")) << "as Edit > Options..., always";
    EXPECT_FALSE(Enabled(analysis, "Update Database")) << "another section's button";

    window->SetBaseDatosLocked(true);
    window->VerificarMenusActivos();
    ExpectButtonsFollowTheirItems(window, "design, locked");
    EXPECT_FALSE(Enabled(design, "Page"));
    EXPECT_FALSE(Enabled(design, "Simple Choice"));
    EXPECT_TRUE(Enabled(design, "Create Script"));
    window->SetBaseDatosLocked(false);
    window->NecesarioGuardar();
    ExpectButtonsFollowTheirItems(window, "design, unsaved");
    EXPECT_TRUE(Enabled(main, "Save"));

    // Analysis: the Print button follows File > Print, off while the section shows no results.
    window->CambiarVista(kAnalisis);
    ExpectButtonsFollowTheirItems(window, "analysis, no results");
    EXPECT_TRUE(Enabled(analysis, "Update Database"));
    EXPECT_TRUE(Enabled(analysis, "Delete Database"));
    EXPECT_TRUE(Enabled(analysis, "Select Filter"));
    EXPECT_FALSE(Enabled(main, "Print"));
    EXPECT_FALSE(Enabled(design, "Create Script"));
    sql("INSERT INTO ovusers (susid) VALUES (1)");
    sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 1, 1)");
    window->VerificarMenusActivos();
    ExpectButtonsFollowTheirItems(window, "analysis, results");

    // Invitations: the facts come from the document; a survey not by invitation says so.
    window->CambiarVista(kInvitaciones);
    EXPECT_EQ(BoxTexts(), QStringList{ccSeccionInvitaciones::kNoEsInvitacion()});
    ExpectButtonsFollowTheirItems(window, "invitations, open survey");
    EXPECT_TRUE(Enabled(invitations, "Connection Setting"));
    EXPECT_FALSE(Enabled(invitations, "Invite Users"));
    EXPECT_TRUE(Item(MenuItem::InvitacionInvitar)->isEnabled()) << "the submenu opens onto its items, off";
    EXPECT_FALSE(Item(MenuItem::InvitarManual)->isEnabled());
    EXPECT_FALSE(Enabled(main, "Print"));
    ASSERT_EQ(Encuestas(window->DBLite()).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    window->VerificarMenusActivos();
    ExpectButtonsFollowTheirItems(window, "invitations, by invitation, nobody");
    EXPECT_TRUE(Enabled(invitations, "Invite Users"));
    EXPECT_TRUE(Item(MenuItem::InvitarManual)->isEnabled());
    EXPECT_FALSE(Item(MenuItem::InvitacionRecordatorio)->isEnabled());
    sql("INSERT INTO ovinvitations (sinid, email) VALUES (1, 'ana@example.org')");
    // The list shows the invitee, as it does after a run.
    window->Seccion(kInvitaciones)->Mostrarme();
    window->VerificarMenusActivos();
    ExpectButtonsFollowTheirItems(window, "invitations, by invitation, invitees");
    EXPECT_TRUE(Item(MenuItem::InvitacionRecordatorio)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::InvitacionExportar)->isEnabled());

    // Without pages, in the Design section.
    window->CambiarVista(kDiseno);
    sql("DELETE FROM pagddatos");
    window->Documento().NecesarioGuardar();
    window->Seccion(kDiseno)->DocumentoAbierto();
    window->VerificarMenusActivos();
    ExpectButtonsFollowTheirItems(window, "design, no pages");
    EXPECT_FALSE(Enabled(design, "Create Script"));
    EXPECT_FALSE(Enabled(main, "Print"));
    EXPECT_FALSE(Enabled(main, "Flowchart"));
    EXPECT_TRUE(Enabled(design, "Page"));
}

TEST_F(ToolbarCommandsTest, AReadOnlySurveysButtonsFollowItsMenus) {
    Start();
    winPrincipal* window = Open(MakeReadOnlySurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    BoxTexts();
    for (const int section : {kDiseno, kAnalisis, kInvitaciones}) {
        window->CambiarVista(section);
        // The notice of a survey not by invitation.
        BoxTexts();
        ExpectButtonsFollowTheirItems(window, "read-only, section " + std::to_string(section));
    }
}

// The design bar's Create Script writes the web survey as Design > Create Script does.
TEST_F(ToolbarCommandsTest, CreateScriptWritesTheWebSurvey) {
    // The program's named text pieces, of which the web survey is made.
    const QString store = folder.file("data/Orvenda Survey Framework");
    ASSERT_TRUE(QFile::remove(store));
    ASSERT_TRUE(QFile::copy(QDir(AppPaths().DataFolder()).filePath("Orvenda Survey Framework"), store));
    Start();
    dialogs->answers = {folder.file("Feedback.ovs")};
    ASSERT_TRUE(ModAccionesArchivo::NuevoArchivo(
        QDir(AppPaths().DataFolder())
            .filePath("Survey Templates/Customer Feedback/Customer Satisfaction.ovs")));
    winPrincipal* window = Window();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Database* db = window->DBLite();
    ASSERT_EQ(ParametrosDataBase(db).InsertarConexionSQLiteOriginal(folder.file("server/answers.sqlite")), 1);
    ASSERT_EQ(ParametrosDataBase(db).InsertarConexionHTTP("http://127.0.0.1/survey.php", "", "", 1), 1);
    window->NecesarioGuardar();

    const QString web = folder.file("web");
    ASSERT_TRUE(QDir().mkpath(web));
    dialogs->answers = {web};
    scope.boxes().Answer(MessageBoxOutcome::Action);  // save first: Yes
    ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Create Script"));
    // The Script Compiler window: Save Script asks for the folder.
    winScript* script = window->findChild<winScript*>();
    ASSERT_NE(script, nullptr);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    script->pbSaveScriptFiles().click();
    EXPECT_EQ(BoxTexts(), (QStringList{ccDiseno::kNecesitaGuardarAntesDeScript().arg("Feedback.ovs"),
                                       winScript::kExitoScript()}));
    EXPECT_TRUE(QFile::exists(web + "/install.php"));
    EXPECT_TRUE(window->BaseDatosLocked());
    // Locked now: the bar's structure buttons follow the menus at once.
    EXPECT_FALSE(ItemOf(window->DWToolBarDiseno(), "Page")->Enabled());
}

TEST_F(ToolbarCommandsTest, UpdateStartsADownloadAndDeleteDeletesTheResults) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ResultsFrom(window, QStringLiteral("http://127.0.0.1:%1/poll.php").arg(silent.serverPort()));
    window->CambiarVista(kAnalisis);
    ASSERT_TRUE(Press(window->dwAnalyzer(), "Update Database"));
    auto* update = window->findChild<winParametrosBaseDatosAnalyzer*>();
    ASSERT_NE(update, nullptr);
    update->pbAceptar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, kEventLimitMs));
    EXPECT_EQ(window->findChildren<GetFileJob*>().size(), 1);
    // Closing the window stops its run.
    update->close();
    QTest::qWait(10);
    EXPECT_TRUE(window->findChildren<Job*>().isEmpty());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    ASSERT_TRUE(window->DBLite()->Execute("INSERT INTO ovusers (susid) VALUES (7)"));
    // No keeps them, Yes deletes them.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    ASSERT_TRUE(Press(window->dwAnalyzer(), "Delete Database"));
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovusers"), "1");
    scope.boxes().Answer(MessageBoxOutcome::Action);
    ASSERT_TRUE(Press(window->dwAnalyzer(), "Delete Database"));
    EXPECT_EQ(BoxTexts(), (QStringList{BotonesToolbarAnalisis::kQuiereBorrarData(),
                                       BotonesToolbarAnalisis::kQuiereBorrarData()}));
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovusers"), "0");
    EXPECT_TRUE(window->NecesitaGuardar());
}

// A download that finds nothing new leaves the survey as it was: nothing to save when it closes.
TEST_F(ToolbarCommandsTest, AnUpdateWithNothingNewLeavesTheSurveyUnmodified) {
    ScriptedHttpServer server([](const SeenRequest& request) {
        ScriptedAnswer answer;
        const QUrlQuery query(QUrl(QString::fromUtf8(request.path)).query());
        // The server holds no respondent the document lacks: as many as the document (none).
        if (query.queryItemValue("ovacmd") == "ovusersmax") {
            answer.body = "OVA=002001000;S=0;L=1;R=0\n0\n";
        } else {
            answer.status = 500;
        }
        return answer;
    });
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ResultsFrom(window, server.Url("/poll.php"));
    ASSERT_FALSE(window->NecesitaGuardar());
    window->CambiarVista(kAnalisis);
    ASSERT_TRUE(Press(window->dwAnalyzer(), "Update Database"));
    auto* update = window->findChild<winParametrosBaseDatosAnalyzer*>();
    ASSERT_NE(update, nullptr);
    update->pbAceptar()->click();
    QStringList boxes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            boxes += BoxTexts();
            return !boxes.isEmpty();
        },
        kEventLimitMs));
    EXPECT_EQ(boxes, QStringList{GetFileJob::kDataAlDiaMensaje()});
    // The run found the survey up to date: its window has closed.
    QTest::qWait(10);
    EXPECT_EQ(window->findChild<winParametrosBaseDatosAnalyzer*>(), nullptr);
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(window->windowTitle(), "Poll.ovs");
    EXPECT_FALSE(ItemOf(window->DWToolbarPrincipal(), "Save")->Enabled());
    // Closing asks nothing.
    window->close();
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(app->VentanasDocumento().empty());
}

TEST_F(ToolbarCommandsTest, InviteUsersRunsTheChosenRowsCommandWithItsChecks) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    EXPECT_EQ(BoxTexts(), QStringList{ccSeccionInvitaciones::kNoEsInvitacion()});
    DWToolbar* bar = window->DWToolbarInvitacion();
    // Not by invitation: the button is off and a press opens nothing.
    EXPECT_FALSE(Press(bar, "Invite Users", "Manually..."));
    EXPECT_TRUE(BoxTexts().isEmpty());

    ASSERT_EQ(Encuestas(window->DBLite()).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    window->NecesarioGuardar();
    window->Guardar();
    // Closed without a choice: nothing.
    ASSERT_TRUE(Press(bar, "Invite Users"));
    EXPECT_TRUE(BoxTexts().isEmpty());
    // The script's address is missing: the command's own message, as from the menu.
    ASSERT_TRUE(Press(bar, "Invite Users", "Manually..."));
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion()});
    InvitacionesParametros invitations(window->DBLite());
    ASSERT_EQ(invitations.ActualizarURLovinvitations("http://127.0.0.1/poll.php", "", ""), 1);
    ASSERT_EQ(invitations.ActualizarParametrosCorreo("me@example.org", "Poll", "Please answer"), 1);
    window->Guardar();
    ASSERT_TRUE(Press(bar, "Invite Users", "Manually..."));
    auto* manual = window->findChild<WinInvitaManual*>();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    manual->close();
    ASSERT_TRUE(Press(bar, "Invite Users", "From Text File..."));
    auto* fromFile = window->findChild<WinInvitarArchivoTexto*>();
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(fromFile->isVisible());
    fromFile->close();
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(ItemOf(bar, "Invite Users")->Caption(), "Invite Users : From Text File...");
}

int VisibleScriptWindows(winPrincipal* window) {
    int shown = 0;
    for (const winScript* script : window->findChildren<winScript*>()) {
        shown += script->isVisible() ? 1 : 0;
    }
    return shown;
}

// A window too narrow for its bars: the buttons that do not fit are in the chevron's menu, each
// as the bar would show it; a disabled one cannot be chosen, an enabled one runs its command (a
// button with a menu offers its rows there).
// Select Filter and Invite Users open their menus under the button, its left edge in line with
// the button's, as a menu button's menu opens on the desktop.
TEST_F(ToolbarCommandsTest, AButtonsMenuOpensBelowIt) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Encuestas(window->DBLite()).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    window->NecesarioGuardar();
    window->Guardar();
    const struct {
        int view;
        DWToolbar* bar;
        QString caption;
    } buttons[] = {{kAnalisis, window->dwAnalyzer(), "Select Filter"},
                   {kInvitaciones, window->DWToolbarInvitacion(), "Invite Users"}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.caption.toStdString());
        window->CambiarVista(button.view);
        BoxTexts();
        const QList<int> widths = button.bar->ItemWidths();
        int index = -1;
        for (int i = 0; i < widths.size(); ++i) {
            if (button.bar->Item(i)->Caption().startsWith(button.caption)) {
                index = i;
            }
        }
        ASSERT_GE(index, 0);
        const int left =
            button.bar->Options.OffsetFromSides + ToolbarLayout::ItemX(widths, button.bar->BarWidth(), index);
        QPoint opened(-1, -1);
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = menu->pos();
                menu->close();
            }
        });
        watch.start();
        QTest::mouseClick(button.bar, Qt::LeftButton, {},
                          QPoint(left + widths.at(index) / 2, button.bar->height() / 2));
        watch.stop();
        EXPECT_EQ(opened, button.bar->mapToGlobal(QPoint(left, button.bar->height())));
    }
}

TEST_F(ToolbarCommandsTest, TheChevronsMenuOffersWhatTheButtonsWouldAndNothingMore) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    services->acceptPrint = false;
    // Locked, so that the Design bar's hidden question buttons are off.
    window->SetBaseDatosLocked(true);
    window->VerificarMenusActivos();
    window->setMinimumSize(100, 100);
    window->resize(380, 600);
    DWToolbar* main = window->DWToolbarPrincipal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->width() < 500; }, kEventLimitMs)) << main->width();
    // A window of the program's own (Preferences) is cancelled as soon as it opens, and counted.
    int modals = 0;
    QTimer modalCloser;
    QObject::connect(&modalCloser, &QTimer::timeout, [&modals] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++modals;
            dialog->reject();
        }
    });
    modalCloser.start(10);
    auto* analysis = static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
    // What the user would see happen.
    const auto seen = [&] {
        return QStringList{QString::number(modals),
                           BoxTexts().join(','),
                           QString::number(services->pageSetups),
                           QString::number(services->printDialogs),
                           QString::number(dialogs->asked.size()),
                           QString::number(services->opened.size()),
                           QString::number(window->SeccionMostrada()),
                           QString::number(window->NecesitaGuardar()),
                           QString::number(analysis->TagMenuVista),
                           QString::number(analysis->FiltroActual()),
                           QString::number(winDiagrama::VentanaDiagrama() != nullptr),
                           QString::number(VisibleScriptWindows(window))};
    };
    int on = 0;
    int off = 0;
    for (const int section : {kDiseno, kAnalisis}) {
        for (DWToolbar* bar : {main, window->Barra(BarraDeSeccion(section))}) {
            window->CambiarVista(section);
            bar->repaint();
            const int visible = ToolbarLayout::LastVisibleItem(bar->ItemWidths(), bar->BarWidth());
            for (int index = visible + 1; index < bar->Count(); ++index) {
                DWToolBarItem* button = bar->Item(index);
                if (button->Tag.toInt() <= 0) {
                    continue;
                }
                const QString caption = button->Caption().section(" : ", 0, 0);
                SCOPED_TRACE(caption.toStdString());
                EXPECT_TRUE(bar->HiddenMenuRows().contains(caption));
                auto* withMenu = qobject_cast<DWToolBarButtonWithMenu*>(button);
                const bool enabled = button->Enabled();
                // The button of the section shown changes nothing, as View's item of it; nor do
                // the button of the view shown and Show All while no filter is in force.
                const int view = caption == BotonesToolbarAnalisis::kVerPreguntas()  ? 0
                                 : caption == BotonesToolbarAnalisis::kVerDetalles() ? 1
                                 : caption == BotonesToolbarAnalisis::kVerCruzadas() ? 2
                                                                                     : -1;
                const bool same =
                    view == analysis->TagMenuVista ||
                    (caption == BotonesToolbarAnalisis::kSeleccioneFiltro() && analysis->FiltroActual() == 0);
                const bool acts = enabled && caption != TextoSeccion(section) && !same;
                const QStringList before = seen();
                ASSERT_TRUE(Press(bar, caption, withMenu != nullptr ? withMenu->Rows().value(0).text : ""));
                EXPECT_EQ(seen() != before, acts);
                // The flowchart and Script Compiler windows it opened go at once.
                if (winDiagrama* chart = winDiagrama::VentanaDiagrama()) {
                    chart->close();
                }
                for (winScript* script : window->findChildren<winScript*>()) {
                    script->close();
                }
                ++(enabled ? on : off);
                window->CambiarVista(section);
            }
        }
    }
    EXPECT_GT(on, 0) << "no enabled button went to the chevron";
    EXPECT_GT(off, 0) << "no disabled button went to the chevron";
}

}  // namespace
