// The survey window's menu enabling without a window: the Design, Analysis and Invitations rules
// as tables of states, the frame around them (Save, Save Flowchart, check marks), the shortcuts
// that two items share, and the facts read from a real document, a damaged one included.
#include <gtest/gtest.h>

#include <QSet>

#include "common/menu/MenuBarLayout.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "support/MenuItemPrinting.h"
#include "support/QuestionRows.h"
#include "window/DocumentWindowRules.h"
#include "window/MenuEnablingRules.h"

using namespace DocumentWindowRules;
using MenuEnablingRules::Evaluate;
using Row = MenuEnablingState::Row;

namespace {

using Items = QList<MenuItem>;

const Items kKinds = {MenuItem::AgregarPreguntaAbierta,       MenuItem::AgregarPreguntaSimple,
                      MenuItem::AgregarPreguntaMultiple,      MenuItem::AgregarPreguntaEvaluacion,
                      MenuItem::AgregarPreguntaClasificacion, MenuItem::AgregarPreguntaFecha};
const Items kSettings = {MenuItem::DisenoEncuestaHTMLParametros, MenuItem::DisenoEncuestaPHPParametros,
                         MenuItem::DisenoEncuestaBaseDatosparametros,
                         MenuItem::DisenoEncuestaParametrosEncuesta};
const Items kExportSurvey = {MenuItem::ArchivoExportarEncuesta, MenuItem::ExportarEncuestaCSV,
                             MenuItem::ExportarEncuestaPDF, MenuItem::ExportarEncuestaHTML};

// The states of the columns' items as a row of 0 and 1, one group of items counting as one
// column when they always share a state (and failing when they do not).
QString Columns(const MenuStates& s, const QList<Items>& columns) {
    QStringList cells;
    for (const Items& items : columns) {
        QSet<bool> states;
        for (const MenuItem item : items) {
            EXPECT_TRUE(s.enabled.contains(item)) << item << " is not governed";
            states.insert(s.Enabled(item));
        }
        cells << (states.size() == 1 ? QString::number(*states.begin()) : QStringLiteral("?"));
    }
    return cells.join(QLatin1Char(' '));
}

// Every item of the menu bar's layout, submenus' items included.
void ForEachLayoutItem(const std::function<void(const MenuItemLayout&)>& visit) {
    const std::function<void(const std::vector<MenuItemLayout>&)> walk =
        [&](const std::vector<MenuItemLayout>& items) {
            for (const MenuItemLayout& item : items) {
                visit(item);
                walk(item.items);
            }
        };
    for (const MenuLayout& menu : MenuBarLayout()) {
        walk(menu.items);
    }
}

// ---- Design ----

MenuEnablingState Design(int rows, const char* tag, std::optional<bool> final = false,
                         std::optional<int> pages = 2) {
    MenuEnablingState state;
    state.section = kDiseno;
    state.outlineRows = rows;
    if (tag != nullptr) {
        state.SeleccionarFila(QString::fromLatin1(tag));
    }
    state.selectedPageFinal = final;
    state.pages = pages;
    return state;
}

MenuEnablingState Locked(MenuEnablingState state) {
    state.locked = true;
    return state;
}

TEST(MenuEnabling, TheDesignMenusFollowTheOutlineTheLockAndTheFile) {
    // The six kinds; their submenu Add Question, which no rule sets, opens onto them however they
    // are set.
    const QList<Items> columns = {{MenuItem::DisenoEncuestaBloquearEncuesta},
                                  {MenuItem::DisenoEncuestaAgregarPagina},
                                  kKinds,
                                  {MenuItem::DisenoEncuestaReglas},
                                  kSettings,
                                  {MenuItem::DisenoEncuestaVistaPrevia},
                                  {MenuItem::DisenoEncuestaCrearPHPEncuesta},
                                  {MenuItem::VistaDiagrama},
                                  {MenuItem::EditBorrarElemento},
                                  {MenuItem::ArchivoImportarPregunta},
                                  {MenuItem::ArchivoExportarItem},
                                  {MenuItem::ArchivoImprimir}};
    const struct {
        const char* name;
        MenuEnablingState state;
        // Lock, Add Page, the six kinds, Conditions, the settings, Preview, Create Script,
        // Flowchart, Delete Item, Import, Export, Print.
        const char* enabled;
        bool exportText;
    } cases[] = {
        {"no rows", Design(0, nullptr, std::nullopt, std::nullopt), "1 1 0 0 1 0 0 0 0 0 0 0", false},
        {"rows, none selected", Design(5, nullptr), "1 1 1 1 1 1 1 1 0 0 0 1", true},
        {"a page", Design(5, "1"), "1 1 1 1 1 1 1 1 1 1 0 1", true},
        {"a final page", Design(5, "2", true), "1 1 0 1 1 1 1 1 1 0 0 1", true},
        {"a question", Design(5, "7-1"), "1 1 1 1 1 1 1 1 1 0 1 1", true},
        {"a question of a group", Design(5, "9-1", true), "1 1 1 1 1 1 1 1 1 0 1 1", true},
        {"a matrix group", Design(5, "matriz3"), "1 1 1 1 1 1 1 1 1 0 1 1", true},
        {"a page, one page only", Design(1, "1", false, 1), "1 1 1 0 1 1 1 1 1 1 0 1", true},
        {"locked, a page", Locked(Design(5, "1")), "1 0 0 1 1 1 1 1 0 0 0 1", true},
        {"locked, a question", Locked(Design(5, "7-1")), "1 0 0 1 1 1 1 1 0 0 1 1", true},
        {"locked, no rows", Locked(Design(0, nullptr)), "1 0 0 0 1 0 0 0 0 0 0 0", false},
        // A failed lookup withholds what it guards: the page counts as final, the survey as one
        // without a second page.
        {"a page not looked up", Design(5, "1", std::nullopt), "1 1 0 1 1 1 1 1 1 0 0 1", true},
        {"pages not counted", Design(5, "1", false, std::nullopt), "1 1 1 0 1 1 1 1 1 1 0 1", true},
    };
    for (const auto& c : cases) {
        const MenuStates s = Evaluate(c.state);
        EXPECT_EQ(Columns(s, columns), c.enabled) << c.name;
        EXPECT_EQ(s.exportText.has_value(), c.exportText) << c.name;
        if (c.exportText) {
            EXPECT_EQ(*s.exportText, "Export Question...") << c.name;
        }
        EXPECT_EQ(s.checked.value(MenuItem::DisenoEncuestaBloquearEncuesta), c.state.locked) << c.name;
        EXPECT_TRUE(s.Enabled(MenuItem::DisenoEncuestaAgregarPregunta)) << c.name;
    }
}

TEST(MenuEnabling, ATagNamesItsRowByWhatItHolds) {
    const struct {
        const char* tag;
        Row row;
        int page;
    } cases[] = {
        {"12", Row::Page, 12},
        {"12-3", Row::Question, 0},
        {"matriz4", Row::Matrix, 0},
        // A question of a group carries a hyphen too; a tag without a number names no page.
        {"matriz4-3", Row::Question, 0},
        {"", Row::Page, 0},
        {"x", Row::Page, 0},
    };
    for (const auto& c : cases) {
        MenuEnablingState state;
        state.SeleccionarFila(QString::fromLatin1(c.tag));
        EXPECT_EQ(state.selected, c.row) << c.tag;
        EXPECT_EQ(state.selectedPageId, c.page) << c.tag;
    }
}

TEST(MenuEnabling, OtherSectionsSwitchTheDesignItemsOffButKeepTheLockMark) {
    for (const int section : {kAnalisis, kInvitaciones}) {
        MenuEnablingState state = Locked(Design(5, "1"));
        state.section = section;
        const MenuStates s = Evaluate(state);
        for (const MenuItem item :
             kKinds + kSettings +
                 Items{MenuItem::EditBorrarElemento, MenuItem::ArchivoImportarPregunta,
                       MenuItem::DisenoEncuestaBloquearEncuesta, MenuItem::DisenoEncuestaAgregarPagina,
                       MenuItem::DisenoEncuestaReglas, MenuItem::DisenoEncuestaCrearPHPEncuesta,
                       MenuItem::DisenoEncuestaVistaPrevia}) {
            EXPECT_FALSE(s.Enabled(item)) << item << " in section " << section;
        }
        EXPECT_TRUE(s.checked.value(MenuItem::DisenoEncuestaBloquearEncuesta));
    }
}

// ---- Analysis ----

MenuEnablingState Analysis(int panel, std::optional<bool> answers, int filterId = 0,
                           std::optional<bool> filtered = std::nullopt) {
    MenuEnablingState state;
    state.section = kAnalisis;
    state.resultsPanel = panel;
    state.respondents = answers;
    state.answers = answers;
    state.filterId = filterId;
    state.filteredAnswers = filterId > 0 ? filtered : answers;
    state.navigatorRows = 3;
    state.pages = 2;
    state.crossTabPossible = true;
    return state;
}

TEST(MenuEnabling, TheAnalysisViewsDecideTheExportItemPrintAndDelete) {
    const QList<Items> columns = {
        {MenuItem::ArchivoExportarItem}, {MenuItem::ArchivoImprimir}, {MenuItem::EditBorrarElemento}};
    const struct {
        int panel;
        // Export item, Print, Delete Item with results; then without.
        const char* withResults;
        const char* without;
        const char* text;  // null: the item keeps its text
    } cases[] = {
        {0, "1 1 0", "0 0 0", "Export Question..."},
        {1, "1 1 0", "0 0 0", "Export Open Question..."},
        {2, "0 1 0", "0 0 0", nullptr},
        {3, "1 1 0", "0 0 0", "Export Matrix Question..."},
        {4, "1 1 1", "0 0 1", "Export Cross-Tabulation Questions..."},
        {5, "1 1 0", "0 0 0", "Export Details..."},
        {6, "0 0 0", "0 0 0", nullptr},
    };
    for (const auto& c : cases) {
        for (const bool results : {true, false}) {
            const MenuStates s = Evaluate(Analysis(c.panel, results));
            EXPECT_EQ(Columns(s, columns), results ? c.withResults : c.without) << "view " << c.panel;
            EXPECT_EQ(s.exportText.value_or("unchanged"), c.text != nullptr ? c.text : "unchanged")
                << "view " << c.panel;
        }
        // A filter that matches nobody, or whose table is missing: nothing to export or print.
        for (const std::optional<bool> filtered : {std::optional<bool>(false), std::optional<bool>()}) {
            const MenuStates s = Evaluate(Analysis(c.panel, true, 4, filtered));
            EXPECT_FALSE(s.Enabled(MenuItem::ArchivoExportarItem)) << "view " << c.panel;
            EXPECT_FALSE(s.Enabled(MenuItem::ArchivoImprimir)) << "view " << c.panel;
        }
        // Results not counted (a missing table) withhold both as well.
        EXPECT_EQ(Columns(Evaluate(Analysis(c.panel, std::nullopt)), columns), c.without)
            << "view " << c.panel;
    }
    // The details view exports only while its navigator has rows; Print does not care.
    MenuEnablingState details = Analysis(5, true);
    details.navigatorRows = 0;
    EXPECT_EQ(Columns(Evaluate(details), columns), "0 1 0");
}

TEST(MenuEnabling, TheAnalysisItemsFollowRespondentsFiltersCrossTabulationsAndPages) {
    const QList<Items> columns = {
        {MenuItem::BaseDatosDescartarUsuarios},
        kExportSurvey,
        {MenuItem::FiltrosBorrar},
        {MenuItem::FiltrosEditar},
        {MenuItem::PreguntaCruzadaAgregar, MenuItem::PreguntaCruzadaAgregarPorGrupo},
        {MenuItem::VistaDiagrama},
        // Never set by the section: they stay on.
        {MenuItem::AnalisisEncuestaFiltros, MenuItem::FiltrosNuevo, MenuItem::FiltrosMostrarTodo,
         MenuItem::AnalisisEncuestaVistas, MenuItem::BaseDatosActualizar, MenuItem::BaseDatosBorrar,
         MenuItem::BaseDatosDepurar, MenuItem::VistasPreguntas, MenuItem::VistasDetalles,
         MenuItem::PreguntaCruzadaVer}};
    // Each case changes the results state in one respect. The state is made in the loop, not in the
    // table: GCC 12 stops with an internal error at -O1 and above on a table of states returned by
    // a generic lambda.
    using Change = void (*)(MenuEnablingState&);
    const struct {
        const char* name;
        Change change;
        // Discard Users, Export Survey, Delete Filters, Filters > Edit, the two cross-tabulation
        // adds, Flowchart, the rest.
        const char* enabled;
        bool editEntries;
    } cases[] = {
        {"results", [](MenuEnablingState&) {}, "1 1 0 1 1 1 1", false},
        {"stored filters", [](MenuEnablingState& s) { s.storedFilters = true; }, "1 1 1 1 1 1 1", true},
        {"answers without respondents", [](MenuEnablingState& s) { s.respondents = false; }, "0 0 0 1 1 1 1",
         false},
        {"respondents not counted", [](MenuEnablingState& s) { s.respondents.reset(); }, "0 0 0 1 1 1 1",
         false},
        {"respondents without answers", [](MenuEnablingState& s) { s.answers = false; }, "1 0 0 1 1 1 1",
         false},
        {"no cross-tabulation possible", [](MenuEnablingState& s) { s.crossTabPossible = false; },
         "1 1 0 1 0 1 1", false},
        {"cross-tabulation not checked", [](MenuEnablingState& s) { s.crossTabPossible.reset(); },
         "1 1 0 1 0 1 1", false},
        {"no pages", [](MenuEnablingState& s) { s.pages = 0; }, "1 1 0 1 1 0 1", false},
        {"pages not counted", [](MenuEnablingState& s) { s.pages.reset(); }, "1 1 0 1 1 0 1", false},
    };
    for (const auto& c : cases) {
        MenuEnablingState state = Analysis(0, true);
        c.change(state);
        const MenuStates s = Evaluate(state);
        EXPECT_EQ(Columns(s, columns), c.enabled) << c.name;
        EXPECT_EQ(s.filterEditEntries, c.editEntries) << c.name;
        EXPECT_TRUE(s.filterEntries) << c.name;
    }
}

TEST(MenuEnabling, OtherSectionsSwitchEveryAnalysisItemOff) {
    for (const int section : {kDiseno, kInvitaciones}) {
        MenuEnablingState state = Analysis(4, true);
        state.storedFilters = true;
        state.section = section;
        const MenuStates s = Evaluate(state);
        for (const MenuItem item :
             Items{MenuItem::ExportarEncuestaCSV, MenuItem::ExportarEncuestaPDF,
                   MenuItem::ExportarEncuestaHTML, MenuItem::BaseDatosActualizar, MenuItem::BaseDatosBorrar,
                   MenuItem::BaseDatosDepurar, MenuItem::BaseDatosDescartarUsuarios, MenuItem::FiltrosNuevo,
                   MenuItem::FiltrosEditar, MenuItem::FiltrosBorrar, MenuItem::FiltrosMostrarTodo,
                   MenuItem::VistasPreguntas, MenuItem::VistasDetalles, MenuItem::PreguntaCruzadaVer,
                   MenuItem::PreguntaCruzadaAgregar, MenuItem::PreguntaCruzadaAgregarPorGrupo}) {
            EXPECT_FALSE(s.Enabled(item)) << item << " in section " << section;
        }
        EXPECT_FALSE(s.filterEntries);
        EXPECT_FALSE(s.filterEditEntries);
        // The submenus that hold them are not set by the section: they open onto their items,
        // all off.
        for (const MenuItem submenu : {MenuItem::ArchivoExportarEncuesta, MenuItem::AnalisisEncuestaFiltros,
                                       MenuItem::AnalisisEncuestaBaseDatos, MenuItem::AnalisisEncuestaVistas,
                                       MenuItem::VistasPreguntasCruzadas}) {
            EXPECT_TRUE(s.Enabled(submenu)) << submenu << " in section " << section;
        }
    }
}

// ---- Invitations ----

MenuEnablingState Invitations(bool invitationOnly, int listed, std::optional<bool> stored,
                              std::optional<int> pages = 2) {
    MenuEnablingState state;
    state.section = kInvitaciones;
    state.invitationOnly = invitationOnly;
    state.listedInvitees = listed;
    state.storedInvitees = stored;
    state.pages = pages;
    return state;
}

TEST(MenuEnabling, TheInvitationsMenuFollowsTheSettingTheListAndTheStoredInvitees) {
    // The two ways of inviting; their submenu Invite Users, which no rule sets, opens onto them
    // however they are set.
    const QList<Items> columns = {
        {MenuItem::InvitacionConfigurarConexion, MenuItem::InvitacionConfigurarCorreo},
        {MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto},
        {MenuItem::InvitacionRecordatorio},
        {MenuItem::InvitacionExportar, MenuItem::InvitacionBorrar},
        {MenuItem::ArchivoImprimir},
        {MenuItem::VistaValidaciones},
        {MenuItem::VistaDiagrama}};
    const struct {
        const char* name;
        MenuEnablingState state;
        // Settings, the two ways of inviting, Reminders, Export and Delete, Print, Questions
        // Validation, Flowchart.
        const char* enabled;
    } cases[] = {
        {"by invitation, nobody yet", Invitations(true, 0, false), "1 1 0 0 0 0 1"},
        {"by invitation, invitees listed and stored", Invitations(true, 4, true), "1 1 1 1 0 0 1"},
        {"rows listed, none stored", Invitations(true, 4, false), "1 1 1 0 0 0 1"},
        {"stored, none listed", Invitations(true, 0, true), "1 1 0 1 0 0 1"},
        {"open survey holding invitees", Invitations(false, 0, true), "1 0 0 1 0 0 1"},
        {"open survey, nobody", Invitations(false, 0, false), "1 0 0 0 0 0 1"},
        {"invitees not counted", Invitations(true, 4, std::nullopt), "1 1 1 0 0 0 1"},
        {"no pages", Invitations(true, 0, false, 0), "1 1 0 0 0 0 0"},
        {"pages not counted", Invitations(true, 0, false, std::nullopt), "1 1 0 0 0 0 0"},
    };
    for (const auto& c : cases) {
        const MenuStates s = Evaluate(c.state);
        EXPECT_EQ(Columns(s, columns), c.enabled) << c.name;
        EXPECT_FALSE(s.visible.value(MenuItem::InvitarBaseDatos, true)) << c.name;
        EXPECT_TRUE(s.Enabled(MenuItem::InvitacionInvitar)) << c.name;
    }
    // The other sections switch the invitation items off and Print on (their own rule follows).
    for (const int section : {kDiseno, kAnalisis}) {
        MenuEnablingState state = Invitations(true, 4, true);
        state.section = section;
        const MenuStates s = Evaluate(state);
        EXPECT_EQ(Columns(s, columns.mid(0, 4)), "0 0 0 0") << section;
        EXPECT_FALSE(s.visible.value(MenuItem::InvitarBaseDatos, true)) << section;
        EXPECT_TRUE(s.Enabled(MenuItem::VistaValidaciones)) << section;
    }
}

// ---- The frame ----

TEST(MenuEnabling, SaveSaveFlowchartAndTheCheckMarksFollowTheWindow) {
    for (const int section : {kDiseno, kAnalisis, kInvitaciones, 5}) {
        for (const bool flag : {false, true}) {
            MenuEnablingState state;
            state.section = section;
            state.modified = flag;
            state.flowchartOpen = !flag;
            state.analysisView = 1;
            const MenuStates s = Evaluate(state);
            EXPECT_EQ(s.Enabled(MenuItem::ArchivoGuardar), flag) << section;
            EXPECT_EQ(s.Enabled(MenuItem::ArchivoGuardarDiagrama), !flag) << section;
            if (section == 5) {
                EXPECT_FALSE(s.checked.contains(MenuItem::VistaDiseno)) << "no section: the marks stay";
                continue;
            }
            EXPECT_EQ(s.checked.value(MenuItem::VistaDiseno), section == kDiseno);
            EXPECT_EQ(s.checked.value(MenuItem::VistaAnalisis), section == kAnalisis);
            EXPECT_EQ(s.checked.value(MenuItem::VistaInvitacion), section == kInvitaciones);
            // The views are marked in the Analysis section only; elsewhere they keep their marks.
            EXPECT_EQ(s.checked.contains(MenuItem::VistasDetalles), section == kAnalisis);
            if (section == kAnalisis) {
                EXPECT_FALSE(s.checked.value(MenuItem::VistasPreguntas));
                EXPECT_TRUE(s.checked.value(MenuItem::VistasDetalles));
                EXPECT_FALSE(s.checked.value(MenuItem::PreguntaCruzadaVer));
            }
        }
    }
}

TEST(MenuEnabling, EveryPassSetsTheSameItemsOfTheMenuBar) {
    Items items;
    ForEachLayoutItem([&](const MenuItemLayout& item) {
        if (item.item) {
            items << *item.item;
        }
    });
    const MenuStates s = Evaluate(Design(5, "1"));
    for (const MenuItem item : s.enabled.keys() + s.checked.keys() + s.visible.keys()) {
        EXPECT_TRUE(items.contains(item)) << item;
    }
    // Every section's pass sets the same items, so that none keeps what another section left.
    for (const int section : {kAnalisis, kInvitaciones, 7}) {
        MenuEnablingState state;
        state.section = section;
        EXPECT_EQ(Evaluate(state).enabled.keys(), s.enabled.keys()) << section;
    }
}

// An item that nothing carries out is off, and a submenu is off once all its items are, however
// the rules would set them.
TEST(MenuEnabling, WhatNothingCarriesOutIsOffAndSoIsASubmenuLeftEmpty) {
    MenuEnablingState analysis = Analysis(0, true);
    const auto without = [](Items missing) {
        return [missing](MenuItem item) { return !missing.contains(item); };
    };
    MenuStates s = Evaluate(analysis, without({MenuItem::ExportarEncuestaPDF}));
    EXPECT_FALSE(s.Enabled(MenuItem::ExportarEncuestaPDF));
    EXPECT_TRUE(s.Enabled(MenuItem::ExportarEncuestaCSV));
    EXPECT_TRUE(s.Enabled(MenuItem::ArchivoExportarEncuesta));
    s = Evaluate(analysis, without({MenuItem::ExportarEncuestaCSV, MenuItem::ExportarEncuestaPDF,
                                    MenuItem::ExportarEncuestaHTML}));
    EXPECT_FALSE(s.Enabled(MenuItem::ArchivoExportarEncuesta));

    // A nested submenu empties its parent: Views holds the two views and Cross-Tabulation.
    s = Evaluate(analysis,
                 without({MenuItem::VistasPreguntas, MenuItem::VistasDetalles, MenuItem::PreguntaCruzadaVer,
                          MenuItem::PreguntaCruzadaAgregar, MenuItem::PreguntaCruzadaAgregarPorGrupo}));
    EXPECT_FALSE(s.Enabled(MenuItem::VistasPreguntasCruzadas));
    EXPECT_FALSE(s.Enabled(MenuItem::AnalisisEncuestaVistas));
    EXPECT_TRUE(s.Enabled(MenuItem::AnalisisEncuestaBaseDatos));

    // A hidden item offers nothing: Invite Users keeps only From Database, which never shows.
    MenuEnablingState invitations = Invitations(true, 0, false);
    EXPECT_TRUE(Evaluate(invitations).Enabled(MenuItem::InvitacionInvitar));
    EXPECT_FALSE(Evaluate(invitations, without({MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto}))
                     .Enabled(MenuItem::InvitacionInvitar));
    EXPECT_TRUE(MenuEnablingRules::EsSubmenu(MenuItem::InvitacionInvitar));
    EXPECT_FALSE(MenuEnablingRules::EsSubmenu(MenuItem::InvitarManual));
    EXPECT_FALSE(MenuEnablingRules::EsSubmenu(MenuItem::InvitacionesMenu))
        << "a menu of the bar is no submenu";
}

// Add Question and Invite Users open onto their items as the rules set them: on a final page, a
// locked survey or a survey not by invitation the items are off and the submenu is not. Conditions
// is off below two pages, where its command would only refuse.
TEST(MenuEnabling, TheSubmenusNoRuleSetsOpenOntoTheirItemsAsTheRulesSetThem) {
    MenuEnablingState notByInvitation = Invitations(false, 0, false);
    const struct {
        const char* name;
        MenuEnablingState state;
        MenuItem submenu;
        Items items;
        // The submenu, then its items.
        const char* enabled;
    } cases[] = {
        {"a page", Design(5, "1"), MenuItem::DisenoEncuestaAgregarPregunta, kKinds, "1 1"},
        {"a final page", Design(5, "2", true), MenuItem::DisenoEncuestaAgregarPregunta, kKinds, "1 0"},
        {"locked", Locked(Design(5, "1")), MenuItem::DisenoEncuestaAgregarPregunta, kKinds, "1 0"},
        {"no rows", Design(0, nullptr), MenuItem::DisenoEncuestaAgregarPregunta, kKinds, "1 0"},
        {"by invitation",
         Invitations(true, 0, false),
         MenuItem::InvitacionInvitar,
         {MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto},
         "1 1"},
        {"not by invitation",
         notByInvitation,
         MenuItem::InvitacionInvitar,
         {MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto},
         "1 0"},
        {"conditions, one page",
         Design(1, "1", false, 1),
         MenuItem::DisenoEncuestaMenu,
         {MenuItem::DisenoEncuestaReglas},
         "1 0"},
        {"conditions, two pages",
         Design(2, "1", false, 2),
         MenuItem::DisenoEncuestaMenu,
         {MenuItem::DisenoEncuestaReglas},
         "1 1"},
    };
    for (const auto& c : cases) {
        const MenuStates s = Evaluate(c.state);
        EXPECT_EQ(
            QStringLiteral("%1 %2").arg(int(s.enabled.value(c.submenu, true))).arg(Columns(s, {c.items})),
            c.enabled)
            << c.name;
    }
}

// Whatever the window's state, a shortcut shared by a design item and an analysis view reaches
// one of them at most; the shown section's item is the one offered whenever that section offers it.
TEST(MenuEnabling, EachSharedShortcutReachesOneItemInEveryState) {
    // The pairs, found in the menu bar's layout by their equal shortcuts.
    QHash<QString, Items> byShortcut;
    ForEachLayoutItem([&](const MenuItemLayout& item) {
        if (!item.ShortcutText().isEmpty()) {
            byShortcut[item.ShortcutText()] << *item.item;
        }
    });
    QList<Items> pairs;
    for (const Items& items : std::as_const(byShortcut)) {
        if (items.size() > 1) {
            pairs << items;
        }
    }
    std::sort(pairs.begin(), pairs.end());
    ASSERT_EQ(pairs, (QList<Items>{{MenuItem::AgregarPreguntaAbierta, MenuItem::VistasPreguntas},
                                   {MenuItem::AgregarPreguntaSimple, MenuItem::VistasDetalles},
                                   {MenuItem::AgregarPreguntaMultiple, MenuItem::PreguntaCruzadaVer}}));

    int states = 0;
    for (const int section : {kDiseno, kAnalisis, kInvitaciones}) {
        for (const char* tag : {static_cast<const char*>(nullptr), "1", "7-1", "matriz2"}) {
            for (const int rows : {0, 4}) {
                for (const std::optional<bool> final :
                     {std::optional<bool>(false), std::optional<bool>(true), std::optional<bool>()}) {
                    for (const bool locked : {false, true}) {
                        for (const int panel : {0, 4, 5, 6}) {
                            for (const std::optional<bool> results :
                                 {std::optional<bool>(false), std::optional<bool>(true),
                                  std::optional<bool>()}) {
                                MenuEnablingState state = Analysis(panel, results);
                                state.section = section;
                                state.outlineRows = rows;
                                state.selected = Row::None;
                                if (rows > 0 && tag != nullptr) {
                                    state.SeleccionarFila(QString::fromLatin1(tag));
                                }
                                state.selectedPageFinal = final;
                                state.locked = locked;
                                state.invitationOnly = true;
                                const MenuStates s = Evaluate(state);
                                const bool designOffers = section == kDiseno && rows > 0 && !locked &&
                                                          (state.selected != Row::Page || final == false);
                                for (const Items& pair : pairs) {
                                    const bool design = s.Enabled(pair.at(0));
                                    const bool analysis = s.Enabled(pair.at(1));
                                    ASSERT_FALSE(design && analysis) << pair.at(0) << " " << pair.at(1);
                                    ASSERT_EQ(design, designOffers) << pair.at(0) << " " << pair.at(1);
                                    ASSERT_EQ(analysis, section == kAnalisis)
                                        << pair.at(0) << " " << pair.at(1);
                                }
                                ++states;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(states, 3 * 4 * 2 * 3 * 2 * 4 * 3);
}

// ---- Facts read from a document ----

class MenuEnablingDocument : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.file("Poll.ovs");
        MakeSurvey(path);
    }
    // The facts as the section reads them, after the statements damaged the open document (the
    // opening itself refuses a file that lacks a table).
    MenuEnablingState Read(int section, int filterId = 0, const QStringList& damage = {}) {
        SurveyDocument document;
        EXPECT_TRUE(document.Open(path));
        for (const QString& sql : damage) {
            EXPECT_TRUE(document.Connection().Execute(sql)) << sql.toStdString();
        }
        MenuEnablingState state;
        state.section = section;
        state.outlineRows = 2;
        state.SeleccionarFila(QStringLiteral("2"));
        state.filterId = filterId;
        state.LeerDocumento(&document.Connection());
        // The reads leave the document's transaction usable: a later statement still runs.
        EXPECT_NE(Scalar(document.Connection(), "SELECT count(*) FROM verdcontrol"), "ERROR");
        return state;
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
};

TEST_F(MenuEnablingDocument, EachSectionReadsItsFactsFromTheFile) {
    MenuEnablingState design = Read(kDiseno);
    EXPECT_EQ(design.pages, 2);
    EXPECT_EQ(design.selectedPageFinal, true) << "the new survey's second page is its final page";
    EXPECT_FALSE(design.respondents.has_value()) << "the Design section counts no results";

    ExecuteOn(path, "INSERT INTO ovusers (susid) VALUES (1)");
    ExecuteOn(path, "INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 1, 1)");
    const MenuEnablingState analysis = Read(kAnalisis);
    EXPECT_EQ(analysis.respondents, true);
    EXPECT_EQ(analysis.answers, true);
    EXPECT_EQ(analysis.filteredAnswers, true);
    EXPECT_EQ(analysis.crossTabPossible, false);
    EXPECT_EQ(analysis.pages, 2);

    const MenuEnablingState invitations = Read(kInvitaciones);
    EXPECT_EQ(invitations.storedInvitees, false);
    ExecuteOn(path, "INSERT INTO ovinvitations (sinid, email) VALUES (1, 'ana@example.org')");
    EXPECT_EQ(Read(kInvitaciones).storedInvitees, true);
}

// For a section without a list of its own, the invitation facts come from the document: the
// setting, and the invitees the list would show (none for a survey that is not by invitation).
TEST_F(MenuEnablingDocument, TheInvitationFactsComeFromTheSettingAndTheStoredInvitees) {
    const auto read = [this](const QStringList& sql) {
        SurveyDocument document;
        EXPECT_TRUE(document.Open(path));
        for (const QString& statement : sql) {
            EXPECT_TRUE(document.Connection().Execute(statement)) << statement.toStdString();
        }
        MenuEnablingState state;
        state.LeerInvitaciones(&document.Connection());
        return std::pair(state.invitationOnly, state.listedInvitees);
    };
    const QString byInvitation = "UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'";
    const QString invitee = "INSERT INTO ovinvitations (sinid, email) VALUES (1, 'ana@example.org')";
    EXPECT_EQ(read({}), std::pair(false, 0));
    EXPECT_EQ(read({invitee}), std::pair(false, 0)) << "the list of an open survey stays empty";
    EXPECT_EQ(read({byInvitation}), std::pair(true, 0));
    EXPECT_EQ(read({byInvitation, invitee}), std::pair(true, 1));
    EXPECT_EQ(read({byInvitation, "DROP TABLE ovinvitations"}), std::pair(true, 0));
    EXPECT_EQ(read({"DROP TABLE encdatributo"}), std::pair(false, 0));
}

TEST_F(MenuEnablingDocument, AFailingCountLeavesItsFactUnknownAndTheOthersRead) {
    const MenuEnablingState analysis = Read(kAnalisis, 3, {"DROP TABLE ovusers"});
    EXPECT_FALSE(analysis.respondents.has_value());
    EXPECT_EQ(analysis.answers, false);
    EXPECT_FALSE(analysis.filteredAnswers.has_value()) << "the filter's table does not exist";
    EXPECT_EQ(analysis.pages, 2);
    EXPECT_FALSE(Read(kInvitaciones, 0, {"DROP TABLE ovinvitations"}).storedInvitees.has_value());

    const MenuEnablingState design = Read(kDiseno, 0, {"ALTER TABLE pagddatos RENAME TO pagddatos_old"});
    EXPECT_FALSE(design.pages.has_value());
    EXPECT_FALSE(design.selectedPageFinal.has_value());
}

TEST_F(MenuEnablingDocument, ACrossTabulationNeedsTwoQuestionsOtherThanOpenTextsAndDates) {
    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    Database* db = &document.Connection();
    int count = 0;
    const auto add = [db, &count](int type) {
        ASSERT_GT(Preguntas(db).Insertar(
                      QuestionRow(1, QStringLiteral("q%1").arg(++count), "Text", "", type, "", false, 1, ""),
                      1, ""),
                  0);
    };
    add(1);
    add(11);
    add(3);
    EXPECT_FALSE(PuedeCrearPreguntasCruzadas(db)) << "an open text, a date and one choice";
    add(4);
    EXPECT_TRUE(PuedeCrearPreguntasCruzadas(db));
}

}  // namespace
