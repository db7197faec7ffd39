// The one menu bar: every window's QMenuBar shows the menus of MenuBarLayout(), the application
// binds exactly its own commands, a command reaches the focused control, then the active window,
// then the application until one handles it, items are enabled when something can take them, and
// the application's View toggles and Windows menu act on every document window.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "ShellFixture.h"
#include "app/widgets/winInicio.h"
#include "common/menu/MenuBarLayout.h"
#include "controls/widgets/MenuBarSistema.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

// The items whose command is the application's; every other item with a command belongs to the
// document window or to the focused control.
const QSet<QString> kApplicationItems = {
    "ArchivoNuevo",
    "ArchivoAbrir",
    "ArchivoConfigurarPagina",
    "ArchivoSalir",
    "EditarPreferencias",
    "VistaBarraHerramientaPrincipal",
    "VistaBarraHerramientaSecundaria",
    "VistaBarraEstado",
    "VistaValidaciones",
    "HelpZuzidarIvedudHelp",
    "HelpDocumentationOnline",
    "HelpTutorialOnline",
    "HelpForoSoporte",
    "HelpTipOfTheDay",
    "HelpAboutWin",
    "HelpAboutMac",
};

void Compare(const std::vector<MenuItemLayout>& layout, QMenu* menu, const QString& where,
             QStringList& names) {
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(static_cast<size_t>(items.size()), layout.size()) << where.toStdString();
    for (size_t i = 0; i < layout.size(); ++i) {
        const MenuItemLayout& expected = layout[i];
        QAction* item = items.at(static_cast<qsizetype>(i));
        const std::string at = (where + " / " + expected.name).toStdString();
        EXPECT_EQ(item->objectName(), expected.name) << at;
        EXPECT_EQ(item->isSeparator(), expected.separator) << at;
        if (expected.separator) {
            continue;
        }
        EXPECT_EQ(item->text(), expected.Text()) << at;
        EXPECT_EQ(item->shortcut(), expected.KeySequence()) << at;
        EXPECT_EQ(item->menu() != nullptr, !expected.items.empty()) << at;
        if (item->menu() != nullptr) {
            Compare(expected.items, item->menu(), where + " / " + expected.name, names);
        } else {
            names << expected.name;
        }
    }
}

void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace

TEST_F(ShellTest, EveryWindowsMenuBarMirrorsTheLayoutWithTheApplicationsCommands) {
    Start();
    QMainWindow window;
    QMenuBar* bar = app->MenuBar().CreateMenuBar(&window);
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(static_cast<size_t>(menus.size()), MenuBarLayout().size());
    QStringList commandItems;
    for (size_t m = 0; m < MenuBarLayout().size(); ++m) {
        const MenuLayout& layout = MenuBarLayout()[m];
        QAction* menu = menus.at(static_cast<qsizetype>(m));
        EXPECT_EQ(menu->objectName(), layout.name);
        EXPECT_EQ(menu->text(), layout.title());
        EXPECT_TRUE(menu->shortcut().isEmpty());
        ASSERT_NE(menu->menu(), nullptr);
        Compare(layout.items, menu->menu(), layout.name, commandItems);
    }
    // The start window shows the very same menus.
    EXPECT_EQ(app->WinInicio()->menuBar()->actions(), menus);

    // The application binds its fifteen commands and nothing else.
    QSet<QString> bound;
    for (const QString& name : commandItems) {
        if (app->MenuBar().HasHandler(name, nullptr)) {
            bound.insert(name);
        }
    }
    EXPECT_EQ(bound, kApplicationItems);
    EXPECT_EQ(app->MenuBar().Item("editardeshacer"), app->MenuBar().Item("EditarDeshacer"));
    EXPECT_EQ(app->MenuBar().Item("PreguntaCruzadaVer")->text(), "View");
}

TEST_F(ShellTest, StartUpSetsTheItemsByTheBuildStageAndTheViewMarksFromThePreferences) {
    for (const int stage : {3, 2}) {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, QString(), stage));
        Start();
        EXPECT_TRUE(Item("HelpAboutMac")->isVisible());
        EXPECT_FALSE(Item("HelpAboutWin")->isVisible());
        EXPECT_FALSE(Item("HelpTutorialOnline")->isVisible());
        for (const char* alpha : {"UntitledSeparator2", "DisenoEncuestaCrearConfiguracion",
                                  "DisenoEncuestaNuevoSurveySettings"}) {
            EXPECT_EQ(Item(alpha)->isVisible(), stage < 3) << alpha << " " << stage;
        }
        // No preferences file: validation marks, bars and status bar all on.
        EXPECT_TRUE(Item("VistaValidaciones")->isChecked());
        EXPECT_TRUE(Item("VistaBarraEstado")->isChecked());
        EXPECT_TRUE(Item("VistaBarraHerramientaPrincipal")->isChecked());
        EXPECT_EQ(AppState::Get().VersionPrograma, "002001000");
        EXPECT_EQ(AppState::Get().FormatoDecimales, "#.00");
        TearDown();
    }
}

TEST_F(ShellTest, ACommandGoesToTheFocusedControlElseTheActiveWindowElseTheApplication) {
    Start();
    MenuBarSistema& bar = app->MenuBar();
    QStringList ran;
    QMainWindow window;
    auto* field = new QLineEdit(&window);
    window.setCentralWidget(field);
    bool controlHandles = true;
    bar.AddMenuHandler("EditBorrarElemento", [&] { return ran << "application", false; });
    bar.AddMenuHandler(
        "EditBorrarElemento", [&] { return ran << "window", true; }, &window);
    // Names are compared without regard to letter case.
    bar.AddMenuHandler(
        "editborrarELEMENTO", [&] { return ran << "control", controlHandles; }, field);
    Activate(window);
    field->setFocus();
    QAction* item = Item("EditBorrarElemento");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    // A handler that did not handle the command passes it on.
    controlHandles = false;
    item->trigger();
    field->clearFocus();
    item->trigger();
    app->WinInicio()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->WinInicio()));
    item->trigger();
    EXPECT_EQ(ran, (QStringList{"control", "control", "window", "window", "application"}));

    // A window's bindings go with it; a document command nobody takes is disabled.
    bar.AddMenuHandler(
        "ArchivoGuardar", [] { return true; }, &window);
    Activate(window);
    EXPECT_TRUE(Item("ArchivoGuardar")->isEnabled());
    app->WinInicio()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->WinInicio()));
    EXPECT_FALSE(Item("ArchivoGuardar")->isEnabled());
    EXPECT_TRUE(Item("ArchivoAbrir")->isEnabled());
    // A command whose address this build lacks; the preferences are always there.
    EXPECT_TRUE(Item("EditarPreferencias")->isEnabled());
    EXPECT_FALSE(Item("HelpDocumentationOnline")->isEnabled());
}

TEST_F(ShellTest, TheEditItemsDoTheFocusedFieldsStandardEditing) {
    Start();
    QMainWindow window;
    auto* field = new QLineEdit("answer text", &window);
    window.setCentralWidget(field);
    Activate(window);
    field->setFocus();
    field->deselect();
    EXPECT_FALSE(Item("EditCopy")->isEnabled());
    EXPECT_TRUE(Item("EditSelectAll")->isEnabled());
    Item("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "answer text");
    EXPECT_TRUE(Item("EditCut")->isEnabled());
    Item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(Item("EditarDeshacer")->isEnabled());
    Item("EditarDeshacer")->trigger();
    EXPECT_EQ(field->text(), "answer text");
    field->setReadOnly(true);
    field->selectAll();
    EXPECT_FALSE(Item("EditCut")->isEnabled());
    EXPECT_TRUE(Item("EditCopy")->isEnabled());
}

TEST_F(ShellTest, TheViewTogglesApplyToEveryDocumentWindowAndAreStored) {
    Start();
    UseRecordingWindows();
    RecordingDocumentWindow* first = OpenRecording(MakeSurvey("First.ovs"));
    RecordingDocumentWindow* second = OpenRecording(MakeSurvey("Second.ovs"));
    // Each opening window is given the application's choices.
    EXPECT_EQ(first->calls, (QStringList{"main 1", "section 1", "status 1"}));
    first->calls.clear();
    second->calls.clear();
    clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();

    Item("VistaBarraHerramientaPrincipal")->trigger();
    EXPECT_FALSE(AppState::Get().ToolBarPrincipalMostrado);
    EXPECT_FALSE(Item("VistaBarraHerramientaPrincipal")->isChecked());
    EXPECT_TRUE(preferences.ConsultarOcultoToolbarPrincipal());
    Item("VistaBarraHerramientaSecundaria")->trigger();
    EXPECT_TRUE(preferences.ConsultarOcultoToolbarSecundario());
    // The status bar follows the item's mark, whatever the flag says.
    AppState::Get().StatusBar = false;
    Item("VistaBarraEstado")->trigger();
    EXPECT_FALSE(AppState::Get().StatusBar);
    Diccionario window;
    preferences.ConsultarValoresVentanas("winprincipal", window);
    EXPECT_EQ(window.value("statusbar").toString(), "False");
    Item("VistaValidaciones")->trigger();
    EXPECT_FALSE(preferences.ConsultarValorMostrarValidacionDibujarPagina());
    EXPECT_FALSE(Item("VistaValidaciones")->isChecked());
    for (RecordingDocumentWindow* w : {first, second}) {
        EXPECT_EQ(w->calls, (QStringList{"main 0", "section 0", "status 0", "redraw"}));
        w->calls.clear();
    }

    // A customised toolbar is reloaded in the other windows only, once, and only for a bar name.
    first->whileReloading = [&] { app->ModificarToolbar("diseno", first, 2); };
    app->ModificarToolbar("diseno", second, 2);
    app->ModificarToolbar("other", second, 2);
    EXPECT_EQ(first->calls, QStringList{"reload diseno"});
    EXPECT_TRUE(second->calls.isEmpty());
}

TEST_F(ShellTest, TheWindowsMenuListsTheSurveysAndChecksTheActiveOneByWindow) {
    Start();
    const QString a = MakeSurvey("a.ovs");
    const QString data = MakeSurvey("R&D data.ovs");
    dialogs->answers = {a, data};
    Item("ArchivoAbrir")->trigger();
    Item("ArchivoAbrir")->trigger();
    QMenu* menu = app->MenuBar().Menu("VentanasMenu");
    QStringList items;
    for (QAction* item : menu->actions()) {
        items << item->objectName() + " " + item->text();
    }
    EXPECT_EQ(items, (QStringList{"mnuventanaprincipal0 R&&D data.ovs", "mnuventanaprincipal1 a.ovs"}));

    // a.ovs in front: its item alone is checked, although "R&D data.ovs" contains "a.ovs".
    QWidget* front = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == "a.ovs") {
            front = window;
        }
    }
    ASSERT_NE(front, nullptr);
    menu->actions().at(1)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(front));
    emit menu->aboutToShow();
    EXPECT_FALSE(menu->actions().at(0)->isChecked());
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    // The names and paths of the open surveys, the one last active first.
    std::vector<DocumentWindow*> handles;
    QStringList paths;
    app->PrepararArreglosNombreArchivo(handles, paths, "AbsolutePath");
    EXPECT_EQ(paths, (QStringList{a, data}));

    front->close();
    EXPECT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), "R&&D data.ovs");
}
