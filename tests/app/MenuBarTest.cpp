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
const QList<MenuItem> kApplicationItems = {
    MenuItem::ArchivoNuevo,
    MenuItem::ArchivoAbrir,
    MenuItem::ArchivoConfigurarPagina,
    MenuItem::ArchivoSalir,
    MenuItem::EditarPreferencias,
    MenuItem::VistaBarraHerramientaPrincipal,
    MenuItem::VistaBarraHerramientaSecundaria,
    MenuItem::VistaBarraEstado,
    MenuItem::VistaValidaciones,
    MenuItem::HelpZuzidarIvedudHelp,
    MenuItem::HelpDocumentationOnline,
    MenuItem::HelpTutorialOnline,
    MenuItem::HelpForoSoporte,
    MenuItem::HelpTipOfTheDay,
    MenuItem::HelpAboutWin,
    MenuItem::HelpAboutMac,
};

void Compare(const std::vector<MenuItemLayout>& layout, QMenu* menu, const QString& where,
             QList<MenuItem>& items) {
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(static_cast<size_t>(actions.size()), layout.size()) << where.toStdString();
    for (size_t i = 0; i < layout.size(); ++i) {
        const MenuItemLayout& expected = layout[i];
        QAction* item = actions.at(static_cast<qsizetype>(i));
        const std::string at = (where + " / " + expected.name).toStdString();
        EXPECT_EQ(item->objectName(), expected.name) << at;
        EXPECT_EQ(item->isSeparator(), expected.separator) << at;
        if (expected.separator) {
            continue;
        }
        // The bar finds each item by its id, a submenu's item and its menu too.
        EXPECT_EQ(MenuBarSistema::Instance()->Item(*expected.item), item) << at;
        EXPECT_EQ(MenuBarSistema::Instance()->Menu(*expected.item), item->menu()) << at;
        EXPECT_EQ(item->text(), expected.Text()) << at;
        EXPECT_EQ(item->shortcut(), expected.KeySequence()) << at;
        EXPECT_EQ(item->menu() != nullptr, !expected.items.empty()) << at;
        if (item->menu() != nullptr) {
            Compare(expected.items, item->menu(), where + " / " + expected.name, items);
        } else {
            items << *expected.item;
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
    QList<MenuItem> commandItems;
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
    QList<MenuItem> bound;
    for (const MenuItem item : commandItems) {
        if (app->MenuBar().HasHandler(item, nullptr)) {
            bound << item;
        }
    }
    std::sort(bound.begin(), bound.end());
    QList<MenuItem> expected = kApplicationItems;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bound, expected);
    EXPECT_EQ(app->MenuBar().Item("editardeshacer"), app->MenuBar().Item(MenuItem::EditarDeshacer));
    EXPECT_EQ(app->MenuBar().Item(MenuItem::PreguntaCruzadaVer)->text(), "View");
}

TEST_F(ShellTest, StartUpSetsTheItemsByTheBuildStageAndTheViewMarksFromThePreferences) {
    for (const int stage : {3, 2}) {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, QString(), stage));
        Start();
        EXPECT_TRUE(Item(MenuItem::HelpAboutMac)->isVisible());
        EXPECT_FALSE(Item(MenuItem::HelpAboutWin)->isVisible());
        EXPECT_FALSE(Item(MenuItem::HelpTutorialOnline)->isVisible());
        EXPECT_EQ(app->MenuBar().Item("UntitledSeparator2")->isVisible(), stage < 3) << stage;
        for (const MenuItem alpha :
             {MenuItem::DisenoEncuestaCrearConfiguracion, MenuItem::DisenoEncuestaNuevoSurveySettings}) {
            EXPECT_EQ(Item(alpha)->isVisible(), stage < 3) << alpha << " " << stage;
        }
        // No preferences file: validation marks, bars and status bar all on.
        EXPECT_TRUE(Item(MenuItem::VistaValidaciones)->isChecked());
        EXPECT_TRUE(Item(MenuItem::VistaBarraEstado)->isChecked());
        EXPECT_TRUE(Item(MenuItem::VistaBarraHerramientaPrincipal)->isChecked());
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
    bar.AddMenuHandler(MenuItem::EditBorrarElemento, [&] { return ran << "application", false; });
    bar.AddMenuHandler(
        MenuItem::EditBorrarElemento, [&] { return ran << "window", true; }, &window);
    // A name that comes in as text names its item without regard to letter case.
    bar.AddMenuHandler(
        *ItemDeNombre(u"editborrarELEMENTO"), [&] { return ran << "control", controlHandles; }, field);
    Activate(window);
    field->setFocus();
    QAction* item = Item(MenuItem::EditBorrarElemento);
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
        MenuItem::ArchivoGuardar, [] { return true; }, &window);
    Activate(window);
    EXPECT_TRUE(Item(MenuItem::ArchivoGuardar)->isEnabled());
    app->WinInicio()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->WinInicio()));
    EXPECT_FALSE(Item(MenuItem::ArchivoGuardar)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::ArchivoAbrir)->isEnabled());
    // A command whose address this build lacks; the preferences are always there.
    EXPECT_TRUE(Item(MenuItem::EditarPreferencias)->isEnabled());
    EXPECT_FALSE(Item(MenuItem::HelpDocumentationOnline)->isEnabled());
}

TEST_F(ShellTest, TheEditItemsDoTheFocusedFieldsStandardEditing) {
    Start();
    QMainWindow window;
    auto* field = new QLineEdit("answer text", &window);
    window.setCentralWidget(field);
    Activate(window);
    field->setFocus();
    field->deselect();
    EXPECT_FALSE(Item(MenuItem::EditCopy)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::EditSelectAll)->isEnabled());
    Item(MenuItem::EditSelectAll)->trigger();
    EXPECT_EQ(field->selectedText(), "answer text");
    EXPECT_TRUE(Item(MenuItem::EditCut)->isEnabled());
    Item(MenuItem::EditClear)->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(Item(MenuItem::EditarDeshacer)->isEnabled());
    Item(MenuItem::EditarDeshacer)->trigger();
    EXPECT_EQ(field->text(), "answer text");
    field->setReadOnly(true);
    field->selectAll();
    EXPECT_FALSE(Item(MenuItem::EditCut)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::EditCopy)->isEnabled());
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

    Item(MenuItem::VistaBarraHerramientaPrincipal)->trigger();
    EXPECT_FALSE(AppState::Get().ToolBarPrincipalMostrado);
    EXPECT_FALSE(Item(MenuItem::VistaBarraHerramientaPrincipal)->isChecked());
    EXPECT_TRUE(preferences.ConsultarOcultoToolbarPrincipal());
    Item(MenuItem::VistaBarraHerramientaSecundaria)->trigger();
    EXPECT_TRUE(preferences.ConsultarOcultoToolbarSecundario());
    // The status bar follows the item's mark, whatever the flag says.
    AppState::Get().StatusBar = false;
    Item(MenuItem::VistaBarraEstado)->trigger();
    EXPECT_FALSE(AppState::Get().StatusBar);
    Diccionario window;
    preferences.ConsultarValoresVentanas("winprincipal", window);
    EXPECT_EQ(window.value("statusbar").toString(), "False");
    Item(MenuItem::VistaValidaciones)->trigger();
    EXPECT_FALSE(preferences.ConsultarValorMostrarValidacionDibujarPagina());
    EXPECT_FALSE(Item(MenuItem::VistaValidaciones)->isChecked());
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
    Item(MenuItem::ArchivoAbrir)->trigger();
    Item(MenuItem::ArchivoAbrir)->trigger();
    QMenu* menu = app->MenuBar().Menu(MenuItem::VentanasMenu);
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
