// The menu texts and shortcuts: each text of the menu bar's layout looks up a key of its own, the
// rendered bar shows every menu, item and shortcut in order as the user reads them without a
// translation, and a translation changes only its own item.
#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QSet>
#include <functional>

#include "common/menu/IdiomasMenu.h"
#include "common/menu/IdiomasShortcutsMenu.h"
#include "common/menu/MenuBarLayout.h"
#include "common/menu/MenuItem.h"
#include "controls/widgets/MenuBarSistema.h"
#include "support/TestSupport.h"

namespace {

// The menu bar as the user sees it with no translation: a menu's row names it, then its items;
// "3.1" is the first item of the submenu item 3 opens; "-" is a separator.
struct BarRow {
    const char* number;
    const char* item;
    const char* text;
    const char* shortcut;
};

const BarRow kMenuBar[] = {
    {"ArchivoMenu", "", "&File", ""},
    {"1", "ArchivoNuevo", "&New...", "Ctrl-N"},
    {"2", "ArchivoAbrir", "&Open...", "Ctrl-O"},
    {"3", "ArchivoCerrar", "Close", "Ctrl-W"},
    {"4", "ArchivoGuardar", "Save", "Ctrl-S"},
    {"5", "ArchivoGuardarComo", "Save As...", "Ctrl-Shift-S"},
    {"6", "UntitledItem", "-", ""},
    {"7", "ArchivoGuardarDiagrama", "Save Flowchart...", ""},
    {"8", "UntitledItem", "-", ""},
    {"9", "ArchivoImportarPregunta", "Import Question...", ""},
    {"10", "ArchivoExportarItem", "Export Question...", ""},
    {"11", "ArchivoExportarEncuesta", "Export Survey", ""},
    {"11.1", "ExportarEncuestaCSV", "CSV/TXT...", ""},
    {"11.2", "ExportarEncuestaPDF", "PDF...", ""},
    {"11.3", "ExportarEncuestaHTML", "HTML...", ""},
    {"12", "UntitledSeparator", "-", ""},
    {"13", "ArchivoConfigurarPagina", "Page Setup...", ""},
    {"14", "ArchivoImprimir", "Print...", "Ctrl-P"},
    {"15", "UntitledItem", "-", ""},
    {"16", "ArchivoSalir", "Exit", "Ctrl-Q"},
    {"EditarMenu", "", "Edit", ""},
    {"1", "EditarDeshacer", "Undo", "Ctrl-Z"},
    {"2", "EditarRehacer", "Redo", "Ctrl-Y"},
    {"3", "UntitledMenu1", "-", ""},
    {"4", "EditCut", "Cut", "Ctrl-X"},
    {"5", "EditCopy", "Copy", "Ctrl-C"},
    {"6", "EditPaste", "Paste", "Ctrl-V"},
    {"7", "EditClear", "Clear", ""},
    {"8", "UntitledItem", "-", ""},
    {"9", "EditBorrarElemento", "Delete Item", ""},
    {"10", "UntitledMenu0", "-", ""},
    {"11", "EditSelectAll", "Select All", "Ctrl-A"},
    {"12", "UntitledItem", "-", ""},
    {"13", "EditarFind", "Find and Replace...", "Ctrl-F"},
    {"14", "UntitledSeparator1", "-", ""},
    {"15", "EditarPreferencias", "Options...", ""},
    {"VistaMenu", "", "View", ""},
    {"1", "VistaDiseno", "Design", ""},
    {"2", "VistaAnalisis", "Analysis", ""},
    {"3", "VistaInvitacion", "Invitations", ""},
    {"4", "UntitledItem", "-", ""},
    {"5", "VistaBarraHerramientaPrincipal", "Main Toolbar", ""},
    {"6", "VistaBarraHerramientaSecundaria", "Section Toolbar", ""},
    {"7", "VistaBarraEstado", "Status Bar", ""},
    {"8", "VistaValidaciones", "Questions Validation", ""},
    {"9", "UntitledItem", "-", ""},
    {"10", "VistaEstadisticas", "Survey Info", "Ctrl-I"},
    {"11", "UntitledItem", "-", ""},
    {"12", "VistaDiagrama", "Flowchart", ""},
    {"DisenoEncuestaMenu", "", "Design", ""},
    {"1", "DisenoEncuestaBloquearEncuesta", "Lock Survey", "Ctrl-K"},
    {"2", "DisenoEncuestaAgregarPagina", "Add Page...", "Ctrl-0"},
    {"3", "DisenoEncuestaAgregarPregunta", "Add Question", ""},
    {"3.1", "AgregarPreguntaAbierta", "Open...", "Ctrl-1"},
    {"3.2", "AgregarPreguntaSimple", "Simple Choice...", "Ctrl-2"},
    {"3.3", "AgregarPreguntaMultiple", "Multiple Choice...", "Ctrl-3"},
    {"3.4", "AgregarPreguntaEvaluacion", "Matrix...", "Ctrl-4"},
    {"3.5", "AgregarPreguntaClasificacion", "Ranking...", "Ctrl-5"},
    {"3.6", "AgregarPreguntaFecha", "Date...", "Ctrl-6"},
    {"4", "DisenoEncuestaReglas", "Conditions...", "Ctrl-R"},
    {"5", "UntitledItem", "-", ""},
    {"6", "DisenoEncuestaHTMLParametros", "HTML Template Settings...", "Ctrl-Shift-H"},
    {"7", "DisenoEncuestaPHPParametros", "PHP Settings...", "Ctrl-Shift-P"},
    {"8", "DisenoEncuestaBaseDatosparametros", "Database Settings...", "Ctrl-Shift-D"},
    {"9", "DisenoEncuestaParametrosEncuesta", "Survey Settings...", "Ctrl-Shift-E"},
    {"10", "UntitledItem", "-", ""},
    {"11", "DisenoEncuestaVistaPrevia", "Browser Preview", "Ctrl-F5"},
    {"12", "DisenoEncuestaCrearPHPEncuesta", "Create Script...", "F5"},
    {"13", "UntitledSeparator2", "-", ""},
    {"14", "DisenoEncuestaCrearConfiguracion", "(Alpha) Create Config File", ""},
    {"15", "DisenoEncuestaNuevoSurveySettings", "(Alpha) New Survey Settings Window...", ""},
    {"AnalisisEncuestaMenu", "", "Analysis", ""},
    {"1", "AnalisisEncuestaBaseDatos", "Database", ""},
    {"1.1", "BaseDatosActualizar", "Update...", "Ctrl-U"},
    {"1.2", "BaseDatosBorrar", "Delete", "Ctrl-L"},
    {"1.3", "BaseDatosDescartarUsuarios", "Discard Users...", ""},
    {"1.4", "BaseDatosDepurar", "Purge", ""},
    {"2", "AnalisisEncuestaFiltros", "Filters", ""},
    {"2.1", "FiltrosNuevo", "Add...", ""},
    {"2.2", "FiltrosEditar", "Edit", ""},
    {"2.3", "FiltrosBorrar", "Delete Filters...", ""},
    {"2.4", "UntitledItem", "-", ""},
    {"2.5", "FiltrosMostrarTodo", "Show All", ""},
    {"3", "AnalisisEncuestaVistas", "Views", ""},
    {"3.1", "VistasPreguntas", "Questions", "Ctrl-1"},
    {"3.2", "VistasDetalles", "Details", "Ctrl-2"},
    {"3.3", "VistasPreguntasCruzadas", "Cross-Tabulation Questions", ""},
    {"3.3.1", "PreguntaCruzadaVer", "View", "Ctrl-3"},
    {"3.3.2", "PreguntaCruzadaAgregar", "Add...", ""},
    {"3.3.3", "PreguntaCruzadaAgregarPorGrupo", "Add by group...", ""},
    {"InvitacionesMenu", "", "Invitations", ""},
    {"1", "InvitacionConfigurarConexion", "Connection Setting...", ""},
    {"2", "InvitacionConfigurarCorreo", "E-mail Set Up...", ""},
    {"3", "InvitacionInvitar", "Invite Users", ""},
    {"3.1", "InvitarManual", "Manually...", ""},
    {"3.2", "InvitarBaseDatos", "From Database...", ""},
    {"3.3", "InvitarArchivoTexto", "From Text File...", ""},
    {"4", "InvitacionRecordatorio", "Send Invitation Reminders...", ""},
    {"5", "InvitacionExportar", "Export...", ""},
    {"6", "InvitacionBorrar", "Delete", ""},
    {"VentanasMenu", "", "Window", ""},
    {"AyudaMenu", "", "Help", ""},
    {"1", "HelpZuzidarIvedudHelp", "Orvenda Survey Help", "F1"},
    {"2", "HelpDocumentationOnline", "Help Online", ""},
    {"3", "HelpTutorialOnline", "Online Tutorials", ""},
    {"4", "HelpForoSoporte", "Visit Support Forum", ""},
    {"5", "HelpTipOfTheDay", "Tip of the Day...", ""},
    {"6", "UntitledSeparator0", "-", ""},
    {"7", "HelpAboutWin", "About Orvenda Survey", ""},
    {"8", "HelpAboutMac", "About Orvenda Survey", ""},
};

// Records the keys asked for and answers from a small table of translations.
class Translations final : public TextLookup {
  public:
    QString Lookup(const QString& key, const QString& englishDefault) const override {
        asked.append(key);
        return table.contains(key) ? table.value(key) : englishDefault;
    }
    QHash<QString, QString> table;
    mutable QStringList asked;
};

void Flatten(const std::vector<MenuItemLayout>& items, const QString& prefix, std::vector<BarRow>& rows,
             std::vector<std::string>& storage, std::vector<const MenuItemLayout*>& layouts) {
    int number = 0;
    for (const MenuItemLayout& item : items) {
        ++number;
        const QString here =
            prefix.isEmpty() ? QString::number(number) : prefix + QLatin1Char('.') + QString::number(number);
        storage.push_back(here.toStdString());
        layouts.push_back(&item);
        if (!item.items.empty()) {
            Flatten(item.items, here, rows, storage, layouts);
        }
    }
}

}  // namespace

TEST(MenuTexts, EveryTextOfTheLayoutLooksUpItsOwnKey) {
    PlatformScope scope;
    auto translations = std::make_shared<Translations>();
    Platform::SetTexts(translations);
    // Each constant asks for one key of its module, and no two constants for the same key.
    QHash<QString, void*> owners;
    const auto check = [&](QString (*constant)(), const char* module, const QString& where) {
        translations->asked.clear();
        constant();
        ASSERT_EQ(translations->asked.size(), 1) << where.toStdString();
        const QString key = translations->asked.first();
        EXPECT_TRUE(key.startsWith(QLatin1String(module))) << key.toStdString();
        void* owner = reinterpret_cast<void*>(constant);
        EXPECT_EQ(owners.value(key, owner), owner) << key.toStdString();
        owners.insert(key, owner);
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        check(menu.title, "IdiomasMenu.", menu.name);
        std::vector<BarRow> unused;
        std::vector<std::string> numbers;
        std::vector<const MenuItemLayout*> items;
        Flatten(menu.items, QString(), unused, numbers, items);
        for (const MenuItemLayout* item : items) {
            if (item->text != nullptr) {
                check(item->text, "IdiomasMenu.", item->name);
            }
            if (item->shortcut != nullptr) {
                check(item->shortcut, "IdiomasShortcutsMenu.", item->name);
            }
        }
    }
}

// The rows of a rendered menu: number, name, text (or "-") and shortcut, the submenus' rows after
// their item.
void RenderedRows(const QMenu* menu, const QString& prefix, QStringList& rows) {
    int number = 0;
    for (const QAction* item : menu->actions()) {
        ++number;
        const QString here =
            prefix.isEmpty() ? QString::number(number) : prefix + QLatin1Char('.') + QString::number(number);
        rows << here + QLatin1Char('|') + item->objectName() + QLatin1Char('|') +
                    (item->isSeparator() ? QStringLiteral("-") : item->text()) + QLatin1Char('|') +
                    item->shortcut().toString(QKeySequence::PortableText);
        if (item->menu() != nullptr) {
            RenderedRows(item->menu(), here, rows);
        }
    }
}

TEST(MenuTexts, TheRenderedBarHoldsEveryMenuItemAndShortcutInOrder) {
    PlatformScope scope;
    MenuBarSistema bar;
    QStringList shown;
    for (const QMenu* menu : bar.Menus()) {
        shown << menu->objectName() + QStringLiteral("||") + menu->title() + QStringLiteral("|");
        RenderedRows(menu, QString(), shown);
    }
    QStringList expected;
    for (const BarRow& row : kMenuBar) {
        expected << QString::fromLatin1(row.number) + QLatin1Char('|') + QString::fromLatin1(row.item) +
                        QLatin1Char('|') + QString::fromLatin1(row.text) + QLatin1Char('|') +
                        IdiomasShortcutsMenu::ToKeySequence(QString::fromLatin1(row.shortcut))
                            .toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(shown, expected);
}

TEST(MenuTexts, TheLayoutGivesEachConstantToItsItems) {
    PlatformScope scope;
    QSet<void*> textsUsed;
    QSet<void*> shortcutsUsed;
    int shortcutUses = 0;
    for (const MenuLayout& menu : MenuBarLayout()) {
        textsUsed.insert(reinterpret_cast<void*>(menu.title));
        std::vector<BarRow> unused;
        std::vector<std::string> numbers;
        std::vector<const MenuItemLayout*> items;
        Flatten(menu.items, QString(), unused, numbers, items);
        for (size_t i = 0; i < items.size(); ++i) {
            const MenuItemLayout& item = *items[i];
            if (item.text != nullptr) {
                textsUsed.insert(reinterpret_cast<void*>(item.text));
            }
            if (item.shortcut != nullptr) {
                shortcutsUsed.insert(reinterpret_cast<void*>(item.shortcut));
                ++shortcutUses;
            }
        }
    }
    // 87 of the 92 texts are given when the bar is built; each of the 36 shortcuts belongs to one item.
    EXPECT_EQ(textsUsed.size(), 87);
    EXPECT_EQ(shortcutsUsed.size(), 36);
    EXPECT_EQ(shortcutUses, 36);
}

TEST(MenuTexts, ATranslationChangesOnlyItsOwnItem) {
    PlatformScope scope;
    auto translations = std::make_shared<Translations>();
    translations->table.insert(QStringLiteral("IdiomasMenu.kmnuVistaDiseno"), QStringLiteral("Diseño"));
    translations->table.insert(QStringLiteral("IdiomasShortcutsMenu.kscmnuEditCut"), QString());
    Platform::SetTexts(translations);
    EXPECT_EQ(IdiomasMenu::kmnuVistaDiseno(), QStringLiteral("Diseño"));
    EXPECT_EQ(IdiomasMenu::kmnuDisenoSurvey(), QStringLiteral("Design"));
    EXPECT_EQ(IdiomasMenu::kmnuTexto(), QStringLiteral("Open..."));
    EXPECT_EQ(IdiomasMenu::kmnuAbrir(), QStringLiteral("&Open..."));
    for (const MenuLayout& menu : MenuBarLayout()) {
        for (const MenuItemLayout& item : menu.items) {
            if (item.name == QLatin1String("EditCut")) {
                EXPECT_EQ(item.Text(), QStringLiteral("Cut"));
                EXPECT_TRUE(item.KeySequence().isEmpty());
            }
            if (item.name == QLatin1String("EditCopy")) {
                EXPECT_EQ(item.KeySequence(), QKeySequence(Qt::CTRL | Qt::Key_C));
            }
        }
    }
}

TEST(MenuTexts, ShortcutTextsBecomeKeySequences) {
    const struct {
        const char* text;
        QKeySequence expected;
    } cases[] = {
        {"Ctrl-N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Ctrl-Shift-S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Ctrl-0", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {"Ctrl-6", QKeySequence(Qt::CTRL | Qt::Key_6)},
        {"F1", QKeySequence(Qt::Key_F1)},
        {"F5", QKeySequence(Qt::Key_F5)},
        {"Ctrl-F5", QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {"Alt-X", QKeySequence(Qt::ALT | Qt::Key_X)},
        {"", QKeySequence()},
        {"Ctrl-", QKeySequence()},
        {"Ctrl-Ctrl-A", QKeySequence()},
        {"Hyper-A", QKeySequence()},
        {"Ctrl-AB", QKeySequence()},
        {"F0", QKeySequence()},
        {"F36", QKeySequence()},
        {"Ctrl-%", QKeySequence()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdiomasShortcutsMenu::ToKeySequence(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

// Every typed item carries one name, found again from it in any letter case; the layout's named
// entries are exactly the typed items (the filter list's stand-in is built at run time).
TEST(MenuItems, EveryNameRoundTripsThroughTheTable) {
    QSet<QString> names;
    for (int i = 0; i < static_cast<int>(MenuItem::kCount); ++i) {
        const auto item = static_cast<MenuItem>(i);
        const QString name(Nombre(item));
        ASSERT_FALSE(name.isEmpty()) << i;
        EXPECT_FALSE(names.contains(name.toLower())) << name.toStdString();
        names.insert(name.toLower());
        EXPECT_EQ(ItemDeNombre(name), item) << name.toStdString();
        EXPECT_EQ(ItemDeNombre(name.toUpper()), item) << name.toStdString();
        EXPECT_EQ(ItemDeNombre(name.toLower()), item) << name.toStdString();
    }
    EXPECT_TRUE(Nombre(MenuItem::kCount).isEmpty());
    for (const char* other : {"", "UntitledItem", "UntitledSeparator2", "ArchivoNuevo ", "Archivo"}) {
        EXPECT_EQ(ItemDeNombre(QString::fromLatin1(other)), std::nullopt) << other;
    }

    QSet<QString> inLayout;
    std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& items) {
        for (const MenuItemLayout& entry : items) {
            EXPECT_EQ(entry.separator, !entry.item.has_value()) << entry.name.toStdString();
            if (entry.item) {
                EXPECT_EQ(entry.name, QString(Nombre(*entry.item)));
                inLayout.insert(entry.name.toLower());
            } else {
                EXPECT_EQ(ItemDeNombre(entry.name), std::nullopt) << entry.name.toStdString();
            }
            walk(entry.items);
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        EXPECT_EQ(menu.name, QString(Nombre(menu.item)));
        inLayout.insert(menu.name.toLower());
        walk(menu.items);
    }
    inLayout.insert(QString(Nombre(MenuItem::MenuSeleccionarFiltro)).toLower());
    EXPECT_EQ(inLayout, names);
}
