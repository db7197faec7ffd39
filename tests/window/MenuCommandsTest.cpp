// The survey window's menu commands offscreen: every item the window binds, chosen from the menu
// bar of a real window, reaches its command (its work, its refusal, or the plain message that its
// window comes later), none silently dead; the lock, the configuration text, the results and
// invitation commands with their checks; a read-only copy's commands and windows; the shortcuts
// that two items share.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <utility>

#include "WindowFixture.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "common/menu/MenuBarLayout.h"
#include "common/platform/Job.h"
#include "common/platform/SurveyFileLock.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/MenuBarSistema.h"
#include "design/SurveyCompiler.h"
#include "design/widgets/ListaScript.h"
#include "design/widgets/WinSurveySettings.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winParametrosSurvey.h"
#include "design/widgets/winScript.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/Paginas.h"
#include "document/ParametrosDataBase.h"
#include "document/Resultados.h"
#include "document/SurveyDocument.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/widgets/WinErroresInvitandoRemind.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "invitations/widgets/WinInvitarArchivoTexto.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "section/widgets/SectionContainer.h"
#include "support/MenuItemPrinting.h"
#include "webgen/CrearScript.h"
#include "window/Busqueda.h"
#include "window/widgets/DocumentMenuCommands.h"
#include "window/widgets/WinTemporal.h"

using namespace DocumentWindowRules;

namespace {

class MenuCommandsTest : public SurveyWindowTest {
  protected:
    // Chooses the item as the user does: only an item the menus offer once they are brought up to
    // date (the test fails otherwise).
    void Choose(MenuItem name) {
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name << " is not offered";
        item->trigger();
    }
    // The item's command itself, whatever the menus offer: for the checks that the command makes
    // again before it changes anything.
    void Run(winPrincipal* window, MenuItem name) { window->EjecutarItem(name); }
    // The Update Database window that the command opened, its OK pressed: the download starts.
    static void StartUpdate(winPrincipal* window) {
        auto* dialog = window->findChild<winParametrosBaseDatosAnalyzer*>();
        ASSERT_NE(dialog, nullptr);
        // The survey window stays the active one, so that its menu commands can come while the
        // run goes on (as the close prompt of quitting does).
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        dialog->pbAceptar()->click();
    }
    QString Stored(winPrincipal* window, const QString& sql) { return Scalar(*window->DBLite(), sql); }
    QList<WinTemporal*> TextWindows(winPrincipal* window) { return window->findChildren<WinTemporal*>(); }
    // Makes the survey one that invites its respondents.
    static void MakeInvitationSurvey(winPrincipal* window) {
        ASSERT_EQ(Encuestas(window->DBLite()).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
        window->NecesarioGuardar();
    }
};

// An item of the window's menus and the submenus it stands in.
struct WindowItem {
    MenuItem name;
    QList<MenuItem> submenus;
};

// The items whose commands the window owns: every item of the menu bar that is neither a menu, a
// separator, an application command nor one of the editing items that the focused control does
// (Filters > Edit is a submenu whose entries, made at run time, act themselves).
QList<WindowItem> WindowItems(const MenuBarSistema& menus) {
    static const QList<MenuItem> editing = {
        MenuItem::EditarDeshacer, MenuItem::EditarRehacer, MenuItem::EditCut,       MenuItem::EditCopy,
        MenuItem::EditPaste,      MenuItem::EditClear,     MenuItem::EditSelectAll, MenuItem::FiltrosEditar};
    QList<WindowItem> found;
    QList<MenuItem> path;
    const std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (!item.items.empty()) {
                path << *item.item;
                walk(item.items);
                path.removeLast();
            } else if (!item.separator && !editing.contains(*item.item) &&
                       !menus.HasHandler(*item.item, nullptr)) {
                found << WindowItem{*item.item, path};
            }
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        walk(menu.items);
    }
    return found;
}

// What a command did that the user can see: the messages, the
// dialogs it asked, the printing, the survey settings, the browser, a text window, the section,
// the lock, the unsaved-changes mark, a job it started.
struct Seen {
    QStringList boxes;
    int dialogs = 0, modals = 0, pageSetups = 0, printDialogs = 0, settings = 0, opened = 0, texts = 0,
        jobs = 0;
    // The New Survey Settings windows open.
    int settingsWindows = 0;
    int section = 0;
    bool flowchart = false;
    // The Analysis section's view and filter.
    int view = 0, filter = 0;
    bool locked = false, modified = false;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "boxes " << seen.boxes.join(" / ").toStdString() << ", dialogs " << seen.dialogs
         << ", modal windows " << seen.modals << ", page setups " << seen.pageSetups << ", print dialogs "
         << seen.printDialogs << ", settings " << seen.settings << ", opened " << seen.opened << ", texts "
         << seen.texts << ", jobs " << seen.jobs << ", flowchart " << seen.flowchart << ", section "
         << seen.section << ", view " << seen.view << ", filter " << seen.filter << ", locked " << seen.locked
         << ", modified " << seen.modified;
    *out << ", settings windows " << seen.settingsWindows;
}

class MenuWalkTest : public MenuCommandsTest {
  protected:
    void SetUp() override {
        MenuCommandsTest::SetUp();
        // A window of the program's own (the Save As options) is cancelled and counted, with what
        // it says of a survey that can only be read.
        QObject::connect(&modalCloser, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++modals;
                lastModal = ReadOnlyLook(*dialog);
                dialog->reject();
            }
        });
        modalCloser.start(10);
    }
    // A window as a read-only copy shows it: its name, the line that says why, and its writing
    // buttons that are off.
    struct ModalLook {
        QString name;
        QString line;
        QStringList off;
        bool operator==(const ModalLook&) const = default;
    };
    static ModalLook ReadOnlyLook(const QDialog& dialog) {
        ModalLook look{dialog.objectName(), {}, {}};
        if (const auto* line = dialog.findChild<QLabel*>(QStringLiteral("stSoloLectura"))) {
            look.line = line->text();
        }
        for (const char* name : {"pbAceptar", "pbOk", "pbFinish", "pbAgregar", "pbBorrar"}) {
            const auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
            if (button != nullptr && !button->isEnabled()) {
                look.off << QString::fromLatin1(name);
            }
        }
        return look;
    }
    ModalLook lastModal;
    void TearDown() override {
        modalCloser.stop();
        MenuCommandsTest::TearDown();
    }
    Seen Look(winPrincipal* window) {
        Seen seen;
        seen.modals = modals;
        seen.boxes = BoxTexts();
        seen.dialogs = static_cast<int>(dialogs->asked.size());
        seen.pageSetups = services->pageSetups;
        seen.printDialogs = services->printDialogs;
        seen.settings = static_cast<int>(services->settings.size());
        seen.opened = static_cast<int>(services->opened.size());
        seen.texts = static_cast<int>(TextWindows(window).size());
        seen.jobs = static_cast<int>(window->findChildren<Job*>().size());
        seen.settingsWindows = static_cast<int>(SettingsWindows().size());
        seen.section = window->SeccionMostrada();
        seen.flowchart = winDiagrama::VentanaDiagrama() != nullptr;
        const auto* analysis = static_cast<const ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
        seen.view = analysis->TagMenuVista;
        seen.filter = analysis->FiltroActual();
        seen.locked = window->BaseDatosLocked();
        seen.modified = window->NecesitaGuardar();
        return seen;
    }
    QTimer modalCloser;
    int modals = 0;
    static QList<WinSurveySettings*> SettingsWindows() {
        QList<WinSurveySettings*> windows;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* settings = qobject_cast<WinSurveySettings*>(top);
                settings != nullptr && settings->isVisible()) {
                windows << settings;
            }
        }
        return windows;
    }

    // Whether the user reaches the item: it shows and is on, and so is every submenu it stands in.
    bool Offered(const WindowItem& item) {
        for (const MenuItem submenu : item.submenus) {
            if (!app->MenuBar().Item(submenu)->isEnabled()) {
                return false;
            }
        }
        QAction* action = app->MenuBar().Item(item.name);
        return action->isVisible() && action->isEnabled();
    }
};

// For each section and state of a survey, every item the menus offer is chosen once, as the user
// chooses it, and does something the user sees (an item that says its window comes later names
// itself); what is not offered does nothing when chosen. Together the states offer every item of
// the window but the few that need what this version cannot make (a flowchart window, stored
// filters, a selected question) and the hidden From Database.
TEST_F(MenuWalkTest, EachStateOffersOnlyItemsThatReachTheirCommands) {
    // A pre-release build shows the configuration items too.
    Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, QString(), 1));
    Start();
    const auto sql = [](const QStringList& statements) {
        return [statements](const QString& path) {
            for (const QString& statement : statements) {
                ExecuteOn(path, statement);
            }
        };
    };
    const auto none = [](const QString&) {};
    const char* const byInvitation =
        "UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'";
    const struct {
        const char* name;
        int section;
        std::function<void(const QString&)> file;
        bool readOnly, locked;
    } states[] = {
        {"design, pages", kDiseno, none, false, false},
        {"design, no pages", kDiseno, sql({"DELETE FROM pagddatos"}), false, false},
        {"design, locked", kDiseno, none, false, true},
        {"design, read-only", kDiseno, none, true, false},
        {"analysis, no results", kAnalisis, none, false, false},
        {"analysis, results", kAnalisis,
         sql({"INSERT INTO ovusers (susid) VALUES (1)",
              "INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 1, 1)"}),
         false, false},
        {"invitations, open survey", kInvitaciones, none, false, false},
        {"invitations, by invitation, nobody", kInvitaciones, sql({byInvitation}), false, false},
        {"invitations, by invitation, invitees", kInvitaciones,
         sql({byInvitation, "INSERT INTO ovinvitations (sinid, email) VALUES (1, 'ana@example.org')"}), false,
         false},
    };
    services->acceptPrint = false;
    QList<MenuItem> reached;
    int number = 0;
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        const QString path = MakeSurvey(QStringLiteral("Poll%1.ovs").arg(++number));
        state.file(path);
        if (QString(state.name) == "analysis, results") {
            // Two choice questions make cross-tabulations possible.
            LengthenFirstPage(path, 2);
        }
        if (state.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        winPrincipal* window = Open(path);
        ASSERT_NE(window, nullptr);
        if (state.locked) {
            // As Lock Survey leaves it.
            window->SetBaseDatosLocked(true);
            window->NecesarioGuardar();
        }
        window->CambiarVista(state.section);
        Look(window);

        QList<WindowItem> offered;
        QList<WindowItem> withheld;
        app->MenuBar().RefreshEnabledStates();
        for (const WindowItem& item : WindowItems(app->MenuBar())) {
            // Closing is the end of the window, tested on its own.
            if (item.name != MenuItem::ArchivoCerrar) {
                (Offered(item) ? offered : withheld) << item;
            }
        }
        for (const WindowItem& item : offered) {
            SCOPED_TRACE(testing::PrintToString(item.name));
            // An earlier command may have changed what is offered (Save once nothing is unsaved).
            if (!Offered(item)) {
                continue;
            }
            // Choosing the section or the analysis view that is shown (its item checked) changes
            // nothing, as it should; nor does Show All while no filter is in force.
            const bool shown =
                (QList<MenuItem>{MenuItem::VistaDiseno, MenuItem::VistaAnalisis, MenuItem::VistaInvitacion,
                                 MenuItem::VistasPreguntas, MenuItem::VistasDetalles,
                                 MenuItem::PreguntaCruzadaVer}
                     .contains(item.name) &&
                 app->MenuBar().Item(item.name)->isChecked()) ||
                (item.name == MenuItem::FiltrosMostrarTodo &&
                 static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis))->FiltroActual() == 0);
            const Seen before = Look(window);
            app->MenuBar().Item(item.name)->trigger();
            QTest::qWait(1);
            // A window shown modal without a loop of its own is closed by the closer's next tick,
            // however late that comes on a busy machine.
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
            const Seen after = Look(window);
            EXPECT_EQ(after == before, shown) << testing::PrintToString(after);
            reached << item.name;
            // Back to the state: the section, the lock, no window the command opened, the survey
            // window in front.
            qDeleteAll(TextWindows(window));
            qDeleteAll(SettingsWindows());
            if (winDiagrama* chart = winDiagrama::VentanaDiagrama()) {
                chart->close();
            }
            window->CambiarVista(state.section);
            // A survey not by invitation tells so on each return to its Invitations section.
            BoxTexts();
            window->SetBaseDatosLocked(state.locked);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            app->MenuBar().RefreshEnabledStates();
        }
        // What is shown but not offered does nothing, even when chosen from code.
        const Seen before = Look(window);
        for (const WindowItem& item : withheld) {
            const QAction* action = app->MenuBar().Item(item.name);
            if (action->isVisible() && !action->isEnabled()) {
                app->MenuBar().Item(item.name)->trigger();
            }
        }
        QTest::qWait(1);
        EXPECT_EQ(Look(window), before);

        scope.boxes().Answer(MessageBoxOutcome::Alternate);
        window->close();
        QTest::qWait(1);
        BoxTexts();
    }
    QList<MenuItem> never;
    for (const WindowItem& item : WindowItems(app->MenuBar())) {
        if (!reached.contains(item.name) && item.name != MenuItem::ArchivoCerrar) {
            never << item.name;
        }
    }
    EXPECT_EQ(never, (QList<MenuItem>{MenuItem::ArchivoGuardarDiagrama, MenuItem::FiltrosBorrar,
                                      MenuItem::InvitarBaseDatos}));
}

TEST_F(MenuCommandsTest, ExportAndDeleteItemDoNothingInTheInvitationsSection) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    EXPECT_EQ(BoxTexts(), QStringList{ccSeccionInvitaciones::kNoEsInvitacion()});
    EXPECT_FALSE(Item(MenuItem::ArchivoExportarItem)->isEnabled());
    EXPECT_FALSE(Item(MenuItem::EditBorrarElemento)->isEnabled());
    // Not even the commands themselves do anything there.
    Run(window, MenuItem::ArchivoExportarItem);
    Run(window, MenuItem::EditBorrarElemento);
    EXPECT_TRUE(BoxTexts().isEmpty());
    // Nor in the Analysis section's questions view, which deletes only cross-tabulations.
    window->CambiarVista(kAnalisis);
    Run(window, MenuItem::EditBorrarElemento);
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(MenuCommandsTest, LockSurveyStoresTheLockAndTheTitleAndMenusFollow) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    Choose(MenuItem::DisenoEncuestaBloquearEncuesta);
    EXPECT_TRUE(window->BaseDatosLocked());
    EXPECT_EQ(Stored(window, "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'"), "True");
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Locked) *");
    EXPECT_TRUE(Item(MenuItem::ArchivoGuardar)->isEnabled());
    Choose(MenuItem::DisenoEncuestaBloquearEncuesta);
    EXPECT_FALSE(window->BaseDatosLocked());
    EXPECT_EQ(Stored(window, "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'"), "False");
    EXPECT_EQ(window->windowTitle(), "Poll.ovs *");

    // A write the document refuses is told, and nothing changes.
    ASSERT_TRUE(window->DBLite()->Execute(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON verdcontrol BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Choose(MenuItem::DisenoEncuestaBloquearEncuesta);
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("refused")) << boxes.first().toStdString();
    EXPECT_FALSE(window->BaseDatosLocked());
    EXPECT_EQ(window->windowTitle(), "Poll.ovs *");
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(MenuCommandsTest, CreateConfigFileShowsTheSurveysLinesInATextWindow) {
    // A pre-release build offers it.
    Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, QString(), 1));
    Start();
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE pagddatos SET mensaje = 'It''s here'"));
    Choose(MenuItem::DisenoEncuestaCrearConfiguracion);
    Choose(MenuItem::DisenoEncuestaCrearConfiguracion);
    const QList<WinTemporal*> texts = TextWindows(window);
    ASSERT_EQ(texts.size(), 2) << "each use opens one more window";
    const QString text = texts.first()->TextArea1()->toPlainText();
    EXPECT_TRUE(text.startsWith("$survey[1]['id'] = ")) << text.toStdString();
    EXPECT_TRUE(text.contains("$survey[1]['texto'] = 'It\\'s here';")) << text.toStdString();
    EXPECT_TRUE(texts.first()->isVisible());
    EXPECT_FALSE(window->NecesitaGuardar()) << "the survey is not changed";

    // "Untitled", under its one-line notice with one ampersand shown; the text wraps at the
    // window's width, and the text area alone follows the window's size.
    WinTemporal* shown = texts.last();
    EXPECT_EQ(shown->windowTitle(), "Untitled");
    EXPECT_EQ(shown->Label1()->text(), "This window & menu should only appear in beta releases");
    EXPECT_EQ(shown->TextArea1()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(shown->TextArea1()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(shown->size(), QSize(600, 400));
    EXPECT_EQ(shown->Label1()->geometry(), QRect(20, 13, 560, 20));
    EXPECT_EQ(shown->TextArea1()->geometry(), QRect(20, 45, 560, 335));
    shown->resize(800, 300);
    EXPECT_EQ(shown->Label1()->geometry(), QRect(20, 13, 560, 20));
    EXPECT_EQ(shown->TextArea1()->geometry(), QRect(20, 45, 760, 235));
    shown->TextArea1()->setPlainText(QString(2000, 'x'));
    QApplication::processEvents();
    EXPECT_EQ(shown->TextArea1()->horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";
}

TEST_F(MenuCommandsTest, DeleteResultsAsksAndDeletesOnlyOnYes) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->DBLite()->Execute("INSERT INTO ovusers (susid) VALUES (7)"));
    window->CambiarVista(kAnalisis);
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose(MenuItem::BaseDatosBorrar);
    EXPECT_EQ(BoxTexts(), QStringList{BotonesToolbarAnalisis::kQuiereBorrarData()});
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovusers"), "1");
    EXPECT_FALSE(window->NecesitaGuardar());
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::BaseDatosBorrar);
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovusers"), "0");
    EXPECT_TRUE(window->NecesitaGuardar());
}

TEST_F(MenuCommandsTest, InvitationCommandsCheckTheSurveyTheSettingsAndTheInvitees) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    MakeInvitationSurvey(window);
    window->CambiarVista(kInvitaciones);
    InvitacionesParametros invitations(window->DBLite());

    // Unsaved: the save question first; No stops.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose(MenuItem::InvitarManual);
    EXPECT_EQ(BoxTexts(),
              QStringList{ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion("Poll.ovs")});
    window->Guardar();
    Choose(MenuItem::InvitarManual);
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion()});
    ASSERT_EQ(invitations.ActualizarURLovinvitations("http://127.0.0.1/poll.php", "", ""), 1);
    ASSERT_TRUE(
        window->DBLite()->Execute("UPDATE invdparametros SET valor = ' ' WHERE descripcion = 'emailfrom'"));
    window->Guardar();
    Choose(MenuItem::InvitarArchivoTexto);
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorFaltaConfigurarEmailInvitacion()});
    ASSERT_EQ(invitations.ActualizarParametrosCorreo("me@example.org", "Poll", "Please answer"), 1);
    window->Guardar();
    Choose(MenuItem::InvitarManual);
    auto* manual = window->findChild<WinInvitaManual*>();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    manual->pbCancelar()->click();
    Choose(MenuItem::InvitarArchivoTexto);
    auto* fromFile = window->findChild<WinInvitarArchivoTexto*>();
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(fromFile->isVisible());
    fromFile->pbCancelar()->click();
    EXPECT_TRUE(BoxTexts().isEmpty());

    // Reminders need invitees who have not answered: not offered without any, and the command
    // refuses.
    EXPECT_FALSE(Item(MenuItem::InvitacionRecordatorio)->isEnabled());
    Run(window, MenuItem::InvitacionRecordatorio);
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorNoExistenInvitados()});
    ASSERT_EQ(invitations.InsertarInvitado("Ann", "ann@example.org", "", "c1"), 1);
    ASSERT_EQ(invitations.InsertarInvitado("Bob", "bob@example.org", "", "c2"), 1);
    // Bob was reminded by a run of the round that was cut short.
    invitations.AnotarRecordatorio(" Bob@example.org");
    // The list shows them, as it does after a run.
    window->Seccion(kInvitaciones)->Mostrarme();
    Choose(MenuItem::InvitacionRecordatorio);
    auto* reminders = window->findChild<WinErroresInvitandoRemind*>();
    ASSERT_NE(reminders, nullptr);
    EXPECT_TRUE(reminders->isVisible());
    EXPECT_EQ(reminders->lbInvitados()->topLevelItemCount(), 2);
    EXPECT_FALSE(reminders->Fila(0).endsWith("|Reminded earlier in this round"))
        << reminders->Fila(0).toStdString();
    EXPECT_EQ(reminders->Fila(1), "bob@example.org|Bob|Reminded earlier in this round");
    reminders->pbCerrar()->click();
    // The survey window in front again, as after any window the user closes.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->VerificarMenusActivos();

    // Export: the file the user names, written by the export job.
    const QString csv = folder.file("Invitations.csv");
    dialogs->answers = {csv};
    Choose(MenuItem::InvitacionExportar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(csv); }, kEventLimitMs));
    EXPECT_TRUE(FileBytes(csv).contains("ann@example.org"));
    EXPECT_TRUE(BoxTexts().isEmpty());

    // Delete: No keeps the invitees, Yes deletes them and marks the survey modified.
    window->Guardar();
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose(MenuItem::InvitacionBorrar);
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kQuiereBorrarInvitaciones()});
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovinvitations"), "2");
    EXPECT_FALSE(window->NecesitaGuardar());
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::InvitacionBorrar);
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
    // Offered as on a writable survey, and refused when chosen.
    EXPECT_TRUE(Item(MenuItem::DisenoEncuestaBloquearEncuesta)->isEnabled());
    for (const MenuItem item : {MenuItem::DisenoEncuestaBloquearEncuesta, MenuItem::BaseDatosBorrar}) {
        Run(window, item);
        EXPECT_EQ(BoxTexts(), QStringList{"Error: This file is read only, this operation is not permitted."})
            << item;
    }
    EXPECT_FALSE(window->BaseDatosLocked());
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Read-Only)");
}

// The second copy of a survey, opened read-only while another copy holds it, as one rule: each
// command that only writes is refused the moment it is chosen, with the read-only message (no
// window or run of its own, nothing marked changed); each window that shows the survey's settings
// or an element opens to be read, its writing buttons off and a line saying why. The menus offer
// what a writable copy offers, Lock Survey included.
TEST_F(MenuWalkTest, ASecondCopyRefusesWhatOnlyWritesAndOpensWhatShowsToBeRead) {
    Start();
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path, 2);
    for (const char* statement :
         {"UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'",
          "INSERT INTO ovinvitations (sinid, email, susid) VALUES (1, 'ana@example.org', 0)",
          "INSERT INTO ovusers (susid) VALUES (1)",
          "INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 1, 1)",
          "INSERT INTO filddatos (filid, nombre) VALUES (1, 'Some')"}) {
        ExecuteOn(path, statement);
    }
    SurveyFileLock otherCopy;
    ASSERT_EQ(otherCopy.Take(path), SurveyFileLock::TakeResult::Held);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->ArchivoEscribible());
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Read-Only)");
    BoxTexts();  // why it opened read-only
    EXPECT_TRUE(Item(MenuItem::DisenoEncuestaBloquearEncuesta)->isEnabled());
    const QString why = SurveyDocument::kSoloLecturaOtraCopia().arg(Platform::ProductName());
    const auto windows = [] {
        int shown = 0;
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            shown += top->isVisible() && qobject_cast<const winPrincipal*>(top) == nullptr ? 1 : 0;
        }
        return shown;
    };
    auto* design = static_cast<ccDiseno*>(window->Seccion(kDiseno));
    // Return on the outline's first row of the kind (a page, or a question with "-" in its tag).
    const auto returnOn = [design](bool question) {
        return [design, question] {
            clsListBoxIndice& outline = design->lbEsquema();
            for (int row = 0; row < outline.ListCount(); ++row) {
                if (outline.Tag(row).contains('-') == question) {
                    outline.SetListIndex(row);
                    break;
                }
            }
            QTest::keyClick(&outline, Qt::Key_Return);
        };
    };
    const auto run = [this, window](MenuItem item) { return [this, window, item] { Run(window, item); }; };
    const auto editFilter = [] {
        QMenu* edit = MenuBarSistema::Instance()->Item(MenuItem::FiltrosEditar)->menu<QMenu*>();
        ASSERT_NE(edit, nullptr);
        edit->actions().first()->trigger();
    };
    const QStringList refused{"Error: This file is read only, this operation is not permitted."};
    const struct {
        const char* what;
        int section;
        std::function<void()> act;
        // The window that opens to be read and its buttons that are off; none: refused.
        const char* window;
        QStringList off;
    } cases[] = {
        {"Import Question", kDiseno, run(MenuItem::ArchivoImportarPregunta), nullptr, {}},
        {"Delete Item", kDiseno, run(MenuItem::EditBorrarElemento), nullptr, {}},
        {"Lock Survey", kDiseno, run(MenuItem::DisenoEncuestaBloquearEncuesta), nullptr, {}},
        {"Add Page", kDiseno, run(MenuItem::DisenoEncuestaAgregarPagina), nullptr, {}},
        {"Add Open", kDiseno, run(MenuItem::AgregarPreguntaAbierta), nullptr, {}},
        {"Add Simple Choice", kDiseno, run(MenuItem::AgregarPreguntaSimple), nullptr, {}},
        {"Add Multiple Choice", kDiseno, run(MenuItem::AgregarPreguntaMultiple), nullptr, {}},
        {"Add Matrix", kDiseno, run(MenuItem::AgregarPreguntaEvaluacion), nullptr, {}},
        {"Add Ranking", kDiseno, run(MenuItem::AgregarPreguntaClasificacion), nullptr, {}},
        {"Add Date", kDiseno, run(MenuItem::AgregarPreguntaFecha), nullptr, {}},
        {"Create Script", kDiseno, run(MenuItem::DisenoEncuestaCrearPHPEncuesta), nullptr, {}},
        {"Delete Item (analysis)", kAnalisis, run(MenuItem::EditBorrarElemento), nullptr, {}},
        {"Update Database", kAnalisis, run(MenuItem::BaseDatosActualizar), nullptr, {}},
        {"Delete Database", kAnalisis, run(MenuItem::BaseDatosBorrar), nullptr, {}},
        {"Discard Users", kAnalisis, run(MenuItem::BaseDatosDescartarUsuarios), nullptr, {}},
        {"Purge", kAnalisis, run(MenuItem::BaseDatosDepurar), nullptr, {}},
        {"Add Filter", kAnalisis, run(MenuItem::FiltrosNuevo), nullptr, {}},
        {"Delete Filters", kAnalisis, run(MenuItem::FiltrosBorrar), nullptr, {}},
        {"Add Cross-Tabulation", kAnalisis, run(MenuItem::PreguntaCruzadaAgregar), nullptr, {}},
        {"Add Cross-Tabulation by Group",
         kAnalisis,
         run(MenuItem::PreguntaCruzadaAgregarPorGrupo),
         nullptr,
         {}},
        {"Invite Manually", kInvitaciones, run(MenuItem::InvitarManual), nullptr, {}},
        {"Invite from Database", kInvitaciones, run(MenuItem::InvitarBaseDatos), nullptr, {}},
        {"Invite from Text File", kInvitaciones, run(MenuItem::InvitarArchivoTexto), nullptr, {}},
        {"Send Reminders", kInvitaciones, run(MenuItem::InvitacionRecordatorio), nullptr, {}},
        {"Delete Invitations", kInvitaciones, run(MenuItem::InvitacionBorrar), nullptr, {}},
        {"HTML Template Settings",
         kDiseno,
         run(MenuItem::DisenoEncuestaHTMLParametros),
         "winTiposTemplates",
         {"pbAceptar"}},
        {"PHP Settings",
         kDiseno,
         run(MenuItem::DisenoEncuestaPHPParametros),
         "winParametrosPHP",
         {"pbAceptar"}},
        {"Database Settings",
         kDiseno,
         run(MenuItem::DisenoEncuestaBaseDatosparametros),
         "winParametrosBaseDatosDiseno",
         {"pbAceptar"}},
        // The test's window services stand in for the Survey Settings window of the menu: the
        // window itself, opened as the menu opens it.
        {"Survey Settings",
         kDiseno,
         [window] { winParametrosSurvey::Abrir(*window, 0, {}, {}); },
         "winParametrosSurvey",
         {"pbAceptar"}},
        {"Connection Setting",
         kInvitaciones,
         run(MenuItem::InvitacionConfigurarConexion),
         "WinURLinvitacionPHP",
         {"pbAceptar"}},
        {"E-mail Set Up",
         kInvitaciones,
         run(MenuItem::InvitacionConfigurarCorreo),
         "WinConfiguraEmail",
         {"pbAceptar"}},
        {"Conditions", kDiseno, run(MenuItem::DisenoEncuestaReglas), "winReglasDinamicas", {"pbAgregar"}},
        {"Return on a page", kDiseno, returnOn(false), "winWizardPagina", {"pbOk"}},
        {"Return on a question", kDiseno, returnOn(true), "winWizardSeleccionSimple", {"pbFinish"}},
        {"Edit a filter", kAnalisis, editFilter, "winFiltro", {"pbOk"}},
    };
    window->CambiarVista(kDiseno);
    Run(window, MenuItem::DisenoEncuestaParametrosEncuesta);
    EXPECT_EQ(services->settings.size(), 1);
    EXPECT_EQ(BoxTexts(), QStringList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->CambiarVista(c.section);
        const Seen before = Look(window);
        const int shownBefore = windows();
        lastModal = {};
        c.act();
        QTest::qWait(1);
        Seen after = Look(window);
        if (c.window == nullptr) {
            EXPECT_EQ(after.boxes, refused);
            after.boxes = before.boxes;
            EXPECT_EQ(after, before) << testing::PrintToString(after);
        } else {
            EXPECT_EQ(after.boxes, QStringList());
            EXPECT_EQ(after.modals, before.modals + 1);
            EXPECT_EQ(lastModal.name, QString::fromLatin1(c.window));
            EXPECT_EQ(lastModal.line, why);
            EXPECT_EQ(lastModal.off, c.off);
            EXPECT_EQ(after.modified, before.modified);
        }
        EXPECT_EQ(windows(), shownBefore);
    }
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM ovinvitations"), "1");
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM ovusers"), "1");
    EXPECT_FALSE(window->BaseDatosLocked());
}

TEST_F(MenuCommandsTest, BrowserPreviewOpensTheShownPageOrTheAddressAFinalPageLeadsTo) {
    // Started first, so that the new survey gets the default template package's rows.
    Start();
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    Choose(MenuItem::DisenoEncuestaVistaPrevia);
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(services->opened.size(), 1) << boxes.join(" / ").toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" / ").toStdString();
    EXPECT_EQ(services->opened.first(), QUrl::fromLocalFile(CrearScript::PreviewFile()).toString());
    EXPECT_TRUE(QFileInfo::exists(CrearScript::PreviewFile()));
    services->opened.clear();
    ASSERT_TRUE(window->DBLite()->Execute(
        "UPDATE pagddatos SET fin = 1, irurl = 1, url = ' http://127.0.0.1/thanks ' WHERE pagid = 1"));
    Choose(MenuItem::DisenoEncuestaVistaPrevia);
    EXPECT_EQ(services->opened, QStringList{"http://127.0.0.1/thanks"});

    // A page that cannot be written is told, and the preview of an earlier page is not opened in
    // its place.
    services->opened.clear();
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE pagddatos SET fin = 0, irurl = 0 WHERE pagid = 1"));
    ASSERT_TRUE(window->DBLite()->Execute("DELETE FROM htmdtemplate"));
    ASSERT_TRUE(QFileInfo::exists(CrearScript::PreviewFile()));
    Choose(MenuItem::DisenoEncuestaVistaPrevia);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(services->opened.isEmpty()) << services->opened.join(" ").toStdString();
}

TEST_F(MenuCommandsTest, CreateScriptSavesFirstAndWritesNothingForASurveyThatFailsTheCheck) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    AddPage(window, "Unsaved");
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    EXPECT_EQ(BoxTexts(), QStringList{ccDiseno::kNecesitaGuardarAntesDeScript().arg("Poll.ovs")});
    EXPECT_FALSE(window->NecesitaGuardar()) << "saved first";
    // The check's errors in the Script Compiler window (a new survey has no database server), and no
    // folder was asked for.
    winScript* script = window->findChild<winScript*>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->isVisible());
    EXPECT_FALSE(script->pbSaveScriptFiles().isEnabled());
    EXPECT_EQ(script->lbListadoErrores().Fila(0).message,
              SurveyCompiler::kResultadoScriptNoHayConexionesCreadas());
    script->pbClose().click();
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
    window->CambiarVista(kAnalisis);
    const qint64 before = QFileInfo(path).size();
    // No: nothing is compacted, and the survey stays marked.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose(MenuItem::BaseDatosDepurar);
    EXPECT_EQ(BoxTexts(), QStringList{DocumentMenuCommands::kPreguntaDepurar()});
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_EQ(QFileInfo(path).size(), before);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::BaseDatosDepurar);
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
    Choose(MenuItem::BaseDatosActualizar);
    StartUpdate(window);
    Choose(MenuItem::BaseDatosActualizar);  // while one runs, a second is not started
    EXPECT_EQ(window->findChildren<winParametrosBaseDatosAnalyzer*>().size(), 1);
    EXPECT_EQ(window->findChildren<Job*>().size(), 1);
    QStringList boxes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            boxes = BoxTexts();
            return !boxes.isEmpty();
        },
        kEventLimitMs));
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
    window->CambiarVista(kAnalisis);
    Choose(MenuItem::BaseDatosActualizar);
    StartUpdate(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, kEventLimitMs));
    ASSERT_EQ(window->findChildren<Job*>().size(), 1);
    Choose(MenuItem::ArchivoCerrar);
    QTest::qWait(20);
    EXPECT_TRUE(app->VentanasDocumento().empty());
    EXPECT_TRUE(BoxTexts().isEmpty());
}

// Ctrl-1, Ctrl-2 and Ctrl-3 belong to a question kind and to an analysis view: the shown section
// decides which one a key reaches, and in the Invitations section neither.
TEST_F(MenuCommandsTest, AShortcutThatTwoItemsShareReachesTheShownSectionsItem) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    const struct {
        Qt::Key key;
        MenuItem design;
        MenuItem analysis;
    } pairs[] = {
        {Qt::Key_1, MenuItem::AgregarPreguntaAbierta, MenuItem::VistasPreguntas},
        {Qt::Key_2, MenuItem::AgregarPreguntaSimple, MenuItem::VistasDetalles},
        {Qt::Key_3, MenuItem::AgregarPreguntaMultiple, MenuItem::PreguntaCruzadaVer},
    };
    // The editors that Ctrl-1, Ctrl-2 and Ctrl-3 open in the Design section are cancelled and counted.
    int editors = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&editors] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++editors;
            dialog->reject();
        }
    });
    closer.start(10);
    for (const int section : {kDiseno, kAnalisis, kInvitaciones}) {
        window->CambiarVista(section);
        for (const auto& pair : pairs) {
            app->MenuBar().RefreshEnabledStates();
            const int editorsBefore = editors;
            QTest::keyClick(window, pair.key, Qt::ControlModifier);
            // In the Analysis section the key switches to its view, which the menu then ticks.
            const bool editor = section == kDiseno && (pair.design == MenuItem::AgregarPreguntaAbierta ||
                                                       pair.design == MenuItem::AgregarPreguntaSimple ||
                                                       pair.design == MenuItem::AgregarPreguntaMultiple);
            EXPECT_EQ(editors - editorsBefore, editor ? 1 : 0) << pair.design << " in section " << section;
            if (editor) {
                // The keys reach the survey window again once it is back in front.
                window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            }
            if (section == kAnalisis) {
                EXPECT_TRUE(Checked(pair.analysis)) << pair.analysis;
            }
        }
    }
}

// Each section's view reads the document again once per command that changed what it shows (its
// own section's command or not), and not at all for a command that was refused.
TEST_F(MenuCommandsTest, EachViewFollowsACommandsChangesOnce) {
    const QString path = MakeSurvey("Poll.ovs");
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        ASSERT_GT(Paginas(&document.Connection()).Insertar("Extra", "Extra", "", "", false, "", false, 0), 0);
        ASSERT_TRUE(document.Save().Written());
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    using Counts = std::array<int, 3>;
    Counts refreshes{};
    for (const int section : {kDiseno, kAnalisis, kInvitaciones}) {
        QObject::connect(window->Seccion(section), &SectionContainer::VistaRefrescada, window,
                         [&refreshes, section] { ++refreshes[section]; });
    }
    const auto heard = [&refreshes] { return std::exchange(refreshes, Counts{}); };
    clsListBoxIndice& outline = static_cast<ccDiseno*>(window->Seccion(kDiseno))->lbEsquema();
    const QString extra = Stored(window, "SELECT pagid FROM pagddatos WHERE nombre = 'Extra'");
    ASSERT_EQ(outline.Tag(outline.ListCount() - 1), extra);
    outline.SetListIndex(outline.ListCount() - 1);
    const int rows = outline.ListCount();
    BoxTexts();
    heard();

    // Find and Replace rewrites the page's title: the outline follows, once, its row kept.
    EXPECT_EQ(Busqueda(window->DBLite())
                  .Reemplazar("Extra", "More", "kBuscarPaginas", extra.toInt(), "titulo")
                  .code,
              1);
    EXPECT_EQ(heard(), (Counts{1, 0, 0}));
    EXPECT_EQ(outline.Tag(outline.ListIndex()), extra);

    // Design: Delete Item on the last page, refused on a locked survey, then done.
    window->SetBaseDatosLocked(true);
    // The menus follow the lock at once, whoever set it.
    EXPECT_FALSE(window->ItemActivo(MenuItem::DisenoEncuestaAgregarPagina));
    Run(window, MenuItem::EditBorrarElemento);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(heard(), (Counts{0, 0, 0}));
    window->SetBaseDatosLocked(false);
    EXPECT_TRUE(window->ItemActivo(MenuItem::DisenoEncuestaAgregarPagina));
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::EditBorrarElemento);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(heard(), (Counts{1, 0, 0}));
    EXPECT_EQ(outline.ListCount(), rows - 1);
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM pagddatos WHERE nombre = 'Extra'"), "0");

    // Analysis: Delete Results, declined, then done.
    ASSERT_TRUE(window->DBLite()->Execute("INSERT INTO ovusers (susid) VALUES (7)"));
    window->CambiarVista(kAnalisis);
    heard();
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose(MenuItem::BaseDatosBorrar);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(heard(), (Counts{0, 0, 0}));
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::BaseDatosBorrar);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(heard(), (Counts{0, 1, 0}));
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovusers"), "0");

    // Invitations: Delete, declined, then done.
    MakeInvitationSurvey(window);
    InvitacionesParametros invitations(window->DBLite());
    ASSERT_EQ(invitations.InsertarInvitado("Ann", "ann@example.org", "", "c1"), 1);
    window->CambiarVista(kInvitaciones);
    heard();
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Choose(MenuItem::InvitacionBorrar);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(heard(), (Counts{0, 0, 0}));
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::InvitacionBorrar);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(heard(), (Counts{0, 0, 1}));
    EXPECT_EQ(Stored(window, "SELECT count(*) FROM ovinvitations"), "0");
}

}  // namespace
