// The sections' enabling rows as the window gathers them: each item of a section's own menu has
// its rule in that section's rows alone, every governed item has a rule somewhere, and the shown
// section's rows are what the pass answers for their items.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "common/menu/MenuBarLayout.h"
#include "support/MenuItemPrinting.h"
#include "window/MenuEnablingRules.h"

using MenuEnablingRules::Evaluate;
using MenuEnablingRules::ReglasDeSecciones;

namespace {

// The sections whose rows name the item, a section twice if its rows name it twice.
QList<int> SectionsSetting(MenuItem item) {
    QList<int> sections;
    for (const SectionMenuRules* rules : ReglasDeSecciones()) {
        for (const MenuRow& row : rules->rows) {
            if (row.item == item) {
                sections << rules->section;
            }
        }
    }
    return sections;
}

// Every item standing somewhere under the menu, its submenus' items included.
QList<MenuItem> ItemsUnder(MenuItem menuItem) {
    QList<MenuItem> found;
    const std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (item.item) {
                found << *item.item;
            }
            walk(item.items);
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        if (menu.item == menuItem) {
            walk(menu.items);
        }
    }
    return found;
}

// A state in which most facts hold, and one in which none does.
MenuEnablingState Rich(int section) {
    MenuEnablingState state;
    state.section = section;
    state.outlineRows = 4;
    state.SeleccionarFila(QStringLiteral("7-1"));
    state.resultsPanel = MenuEnablingState::kPanelPregunta;
    state.navigatorRows = 3;
    state.storedFilters = true;
    state.invitationOnly = true;
    state.listedInvitees = 2;
    state.pages = 3;
    state.respondents = state.answers = state.filteredAnswers = state.crossTabPossible =
        state.storedInvitees = true;
    return state;
}

MenuEnablingState Bare(int section) {
    MenuEnablingState state;
    state.section = section;
    state.locked = true;
    return state;
}

}  // namespace

TEST(MenuEnablingRows, EachSectionsMenuItemsHaveTheirRulesInThatSectionAlone) {
    const struct {
        MenuItem menu;
        int section;
    } menus[] = {{MenuItem::DisenoEncuestaMenu, Secciones::kDiseno},
                 {MenuItem::AnalisisEncuestaMenu, Secciones::kAnalisis},
                 {MenuItem::InvitacionesMenu, Secciones::kInvitaciones},
                 // Export Survey stands in the File menu but exports the Analysis section's answers.
                 {MenuItem::ArchivoExportarEncuesta, Secciones::kAnalisis}};
    ASSERT_EQ(ReglasDeSecciones().size(), 3U);
    const MenuStates governed = Evaluate(MenuEnablingState{});
    int checked = 0;
    for (const auto& [menu, section] : menus) {
        for (const MenuItem item : ItemsUnder(menu)) {
            // A submenu no row names is set from its items by the window.
            const QList<int> sections = SectionsSetting(item);
            if (governed.enabled.contains(item) &&
                !(MenuEnablingRules::EsSubmenu(item) && sections.isEmpty())) {
                EXPECT_EQ(sections, QList<int>{section}) << item;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 30);
    // The File, Edit and View items that several sections restrict are named once by each.
    const QSet<MenuItem> window = {MenuItem::ArchivoGuardar, MenuItem::ArchivoGuardarDiagrama};
    for (auto it = governed.enabled.cbegin(); it != governed.enabled.cend(); ++it) {
        const QList<int> sections = SectionsSetting(it.key());
        if (MenuEnablingRules::EsSubmenu(it.key()) && sections.isEmpty()) {
            continue;
        }
        EXPECT_EQ(sections.isEmpty(), window.contains(it.key())) << it.key();
        EXPECT_EQ(QSet<int>(sections.begin(), sections.end()).size(), sections.size()) << it.key();
    }
}

TEST(MenuEnablingRows, TheShownSectionsRowsGiveTheirItemsAndTheHiddenOnesSwitchTheirsOff) {
    for (const SectionMenuRules* shown : ReglasDeSecciones()) {
        for (const MenuEnablingState& state : {Rich(shown->section), Bare(shown->section)}) {
            const MenuStates s = Evaluate(state);
            QSet<MenuItem> named;
            for (const MenuRow& row : shown->rows) {
                named.insert(row.item);
                // A submenu is closed further when nothing in it could be chosen.
                if (!MenuEnablingRules::EsSubmenu(row.item) || !row.enabledWhen(state)) {
                    EXPECT_EQ(s.Enabled(row.item), row.enabledWhen(state))
                        << shown->section << " " << row.item;
                }
            }
            for (const SectionMenuRules* hidden : ReglasDeSecciones()) {
                for (const MenuRow& row : hidden->rows) {
                    if (hidden != shown && row.offWhileHidden && !named.contains(row.item)) {
                        EXPECT_FALSE(s.Enabled(row.item)) << shown->section << " " << row.item;
                    }
                }
            }
        }
    }
}

// Each section's command table is checked against its rows as it compiles (CadaComandoConFila);
// the check must find a command that has no row, and take one whose state the window sets.
TEST(MenuEnablingRows, ACommandWithoutItsRowIsFound) {
    struct Comando {
        MenuItem item;
    };
    constexpr MenuRow rows[] = {{MenuItem::FiltrosNuevo, Siempre, true, Writes::Document},
                                {MenuItem::FiltrosMostrarTodo, Siempre, true}};
    const struct {
        const char* what;
        QList<Comando> comandos;
        bool tied;
    } cases[] = {
        {"every command has its row", {{MenuItem::FiltrosNuevo}, {MenuItem::FiltrosMostrarTodo}}, true},
        {"a writer without a row", {{MenuItem::FiltrosNuevo}, {MenuItem::FiltrosBorrar}}, false},
        {"the window sets Save Flowchart itself", {{MenuItem::ArchivoGuardarDiagrama}}, true},
        {"no commands", {}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CadaComandoConFila(c.comandos, rows), c.tied) << c.what;
    }
}
