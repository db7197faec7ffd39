/*
 * Answers the survey window's questions from the values passed in, constant tables, the menu
 * layout and, for Save As, the database, and keeps no state of its own between calls. A toolbar
 * click goes through ComandoDeBarra, which finds the bar's button set, separates plain buttons
 * from buttons with rows, and turns the resulting entry id into a menu item. SectionOfItem gives
 * the section that answers for a menu item. Section numbers double as indexes into the table of
 * bar names, so names and numbers convert both ways, with -1 for no section.
 */
#include "window/DocumentWindowRules.h"

#include "common/menu/MenuBarLayout.h"
#include "common/menu/MenuItem.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"
#include "controls/ModuloFuncionesToolbar.h"
#include "controls/ToolbarButtonSet.h"
#include "document/InvitacionesParametros.h"
#include "document/Resultados.h"

namespace DocumentWindowRules {

namespace {

// Indexed by section number, so the order must follow the section constants and the length must be
// kCantidadSecciones; SectionOfBar returns the position found here as the section.
const char* const kBarras[] = {"diseno", "analisis", "invitacion"};

// The menu items of the bars' entries, by bar and entry id.
struct EntradaItem {
    const char* bar;
    // Unique only within its bar: 1 is ArchivoNuevo on "principal" but BaseDatosActualizar on
    // "analisis". Gaps are allowed, as "invitacion" goes from 4 to 6.
    int id;
    MenuItem item;
};
constexpr EntradaItem kEntradas[] = {
    {"principal", 1, MenuItem::ArchivoNuevo},
    {"principal", 2, MenuItem::ArchivoAbrir},
    {"principal", 3, MenuItem::ArchivoGuardar},
    {"principal", 4, MenuItem::ArchivoGuardarComo},
    {"principal", 5, MenuItem::ArchivoImprimir},
    {"principal", 6, MenuItem::VistaDiseno},
    {"principal", 7, MenuItem::VistaAnalisis},
    {"principal", 8, MenuItem::VistaInvitacion},
    {"principal", 9, MenuItem::VistaDiagrama},
    {"principal", 10, MenuItem::EditarPreferencias},
    {"principal", 11, MenuItem::HelpZuzidarIvedudHelp},
    {"diseno", 1, MenuItem::DisenoEncuestaAgregarPagina},
    {"diseno", 2, MenuItem::AgregarPreguntaAbierta},
    {"diseno", 3, MenuItem::AgregarPreguntaSimple},
    {"diseno", 4, MenuItem::AgregarPreguntaMultiple},
    {"diseno", 5, MenuItem::AgregarPreguntaEvaluacion},
    {"diseno", 6, MenuItem::DisenoEncuestaReglas},
    {"diseno", 7, MenuItem::DisenoEncuestaVistaPrevia},
    {"diseno", 8, MenuItem::DisenoEncuestaCrearPHPEncuesta},
    {"diseno", 9, MenuItem::AgregarPreguntaClasificacion},
    {"diseno", 10, MenuItem::AgregarPreguntaFecha},
    {"analisis", 1, MenuItem::BaseDatosActualizar},
    {"analisis", 2, MenuItem::BaseDatosBorrar},
    {"analisis", 3, MenuItem::FiltrosNuevo},
    {"analisis", 4, MenuItem::AnalisisEncuestaFiltros},
    {"analisis", 5, MenuItem::VistasPreguntas},
    {"analisis", 6, MenuItem::VistasDetalles},
    {"analisis", 7, MenuItem::PreguntaCruzadaVer},
    {"invitacion", 1, MenuItem::InvitacionConfigurarConexion},
    {"invitacion", 2, MenuItem::InvitacionConfigurarCorreo},
    {"invitacion", 3, MenuItem::InvitacionInvitar},
    {"invitacion", 4, MenuItem::InvitarManual},
    {"invitacion", 6, MenuItem::InvitarArchivoTexto},
    {"invitacion", 7, MenuItem::InvitacionRecordatorio},
};

// File, Edit and View items that belong to a section.
const struct {
    MenuItem item;
    // A section number, or kSeccionMostrada (-2) when the answer depends on the section shown at
    // the time.
    int section;
} kItemsDeArchivo[] = {
    {MenuItem::ArchivoImportarPregunta, kDiseno},
    {MenuItem::ArchivoExportarEncuesta, kAnalisis},
    {MenuItem::ExportarEncuestaCSV, kAnalisis},
    {MenuItem::ExportarEncuestaPDF, kAnalisis},
    {MenuItem::ExportarEncuestaHTML, kAnalisis},
    {MenuItem::ArchivoExportarItem, kSeccionMostrada},
    {MenuItem::EditBorrarElemento, kSeccionMostrada},
    {MenuItem::ArchivoGuardarDiagrama, kDiseno},
    {MenuItem::VistaDiagrama, kDiseno},
    {MenuItem::VistaEstadisticas, kAnalisis},
};

// An id that the set lacks gives false, just like a plain button, so callers that must tell the
// two apart need a further lookup.
bool ConMenu(const ToolbarButtonSet& set, int id) {
    for (const ToolbarButtonDefinition& entry : set.entries) {
        if (entry.id == id) {
            return QLatin1String(entry.tipo) == QLatin1String("ButtonWithMenu");
        }
    }
    return false;
}

// Whether the item stands anywhere among the items.
bool Contiene(const std::vector<MenuItemLayout>& items, MenuItem id) {
    for (const MenuItemLayout& item : items) {
        if (item.item == id || Contiene(item.items, id)) {
            return true;
        }
    }
    return false;
}

// An empty text gives no value rather than 0, so a stored coordinate of 0 stays distinct from one
// that was not stored.
std::optional<int> StoredNumber(const Diccionario& values, const char* key) {
    const QString text = ModFuncionesGenerales::ValorDiccionario(values, QString::fromLatin1(key)).toString();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return LeadingInt(text);
}

}  // namespace

bool IsSection(int section) {
    return section >= 0 && section < kCantidadSecciones;
}

QString BarraDeSeccion(int section) {
    // The range check comes first because kBarras has no entry for -1 or for kSeccionMostrada.
    return IsSection(section) ? QString::fromLatin1(kBarras[section]) : QString();
}

int SectionOfBar(const QString& barName) {
    for (int section = 0; section < kCantidadSecciones; ++section) {
        if (barName == QLatin1String(kBarras[section])) {
            return section;
        }
    }
    return -1;
}

// The marks are added in a fixed order, whatever their combination: with the English texts, "a"
// opened read-only with unsaved changes becomes "a (Read-Only) *".
QString Titulo(const QString& fileName, bool readOnly, bool locked, bool modified) {
    QString title = fileName;
    if (readOnly) {
        title += QLatin1Char(' ') + kTituloSoloLectura();
    }
    if (locked) {
        title += QLatin1Char(' ') + kTituloBloqueada();
    }
    if (modified) {
        title += QStringLiteral(" *");
    }
    return title;
}

QString kTituloBloqueada() {
    return LocalText("winPrincipal.kTituloBloqueada", "(Locked)");
}

QString kTituloSoloLectura() {
    return LocalText("winPrincipal.kTituloSoloLectura", "(Read-Only)");
}

bool CambiaVista(int shown, int section, bool force) {
    return force || section != shown;
}

QStringList BarrasModoComun(const QString& barName, int shown) {
    const int section = SectionOfBar(barName);
    // The test for -1 is needed on its own: with shown also -1, an unknown bar would otherwise
    // count as the shown one and all three section bars would be returned.
    if (section == -1 || section != shown) {
        return {};
    }
    QStringList others;
    for (int other = 0; other < kCantidadSecciones; ++other) {
        if (other != section) {
            others << BarraDeSeccion(other);
        }
    }
    return others;
}

ToolbarCommand ComandoDeBarra(const QString& barName, int id, const std::optional<QVariant>& choice) {
    ToolbarCommand command;
    command.barName = barName;
    command.id = id;
    const ToolbarButtonSet* set = ModuloFuncionesToolbar::SetOf(barName);
    // The command still carries the bar and id it was given, but without an item it runs nothing.
    if (set == nullptr || id <= 0) {
        return command;
    }
    // An id of no entry also takes this path, and ItemDeEntrada then yields no item for it.
    if (!ConMenu(*set, id)) {
        command.item = ItemDeEntrada(barName, id);
        return command;
    }
    if (!choice) {
        return command;
    }
    const QList<int> rows = FilasDeBoton(barName, id);
    if (!rows.isEmpty()) {
        // A row of the set: its entry id, when it is one of this button's rows.
        const int rowId = choice->toInt();
        // Checked against this button's own rows, so that an id of another button's row on the
        // same bar cannot run that row's command.
        if (rows.contains(rowId)) {
            command.item = ItemDeEntrada(barName, rowId);
        }
    } else if (SectionOfBar(barName) == kAnalisis) {
        // Select Filter: a row carries the filter's id, 0 the row that shows all respondents.
        bool number = false;
        // toInt gives 0 for text that is no number as well, so the flag is what keeps such a
        // choice from being taken for the row that shows all respondents. Negative ids run
        // nothing.
        const int filid = choice->toInt(&number);
        if (number && filid == 0) {
            command.item = MenuItem::FiltrosMostrarTodo;
        } else if (number && filid > 0) {
            command.item = MenuItem::MenuSeleccionarFiltro;
            command.row = filid;
        }
    }
    return command;
}

QList<int> FilasDeBoton(const QString& barName, int id) {
    QList<int> rows;
    const ToolbarButtonSet* set = ModuloFuncionesToolbar::SetOf(barName);
    if (set == nullptr || !ConMenu(*set, id)) {
        return rows;
    }
    bool after = false;
    for (const ToolbarButtonDefinition& entry : set->entries) {
        const bool row = QLatin1String(entry.tipo) == QLatin1String("ButtonMenuItem");
        // The rows of a button are the unbroken run of ButtonMenuItem entries right behind it. If
        // 2 is the button, 3 and 4 are rows and 5 is a plain button, the result is 3, 4.
        if (after && !row) {
            break;
        }
        if (after) {
            rows << entry.id;
        }
        // Set at the end of the pass, so that the button itself is neither collected nor tested as
        // a row.
        after = after || entry.id == id;
    }
    return rows;
}

std::optional<MenuItem> ItemDeEntrada(const QString& barName, int id) {
    for (const EntradaItem& entry : kEntradas) {
        if (entry.id == id && barName == QLatin1String(entry.bar)) {
            return entry.item;
        }
    }
    return std::nullopt;
}

int SectionOfItem(MenuItem item) {
    // This table is read before the menus, so its entries decide even for an item that also stands
    // in a section's menu. The result may be kSeccionMostrada, which is no index and fails
    // IsSection.
    for (const auto& entry : kItemsDeArchivo) {
        if (item == entry.item) {
            return entry.section;
        }
    }
    if (item == MenuItem::MenuSeleccionarFiltro) {
        return kAnalisis;
    }
    const struct {
        MenuItem menu;
        int section;
    } menus[] = {{MenuItem::DisenoEncuestaMenu, kDiseno},
                 {MenuItem::AnalisisEncuestaMenu, kAnalisis},
                 {MenuItem::InvitacionesMenu, kInvitaciones}};
    for (const MenuLayout& menu : MenuBarLayout()) {
        for (const auto& [name, section] : menus) {
            // Contiene searches nested submenus too, but the menu's own id is not among its items,
            // so asking for DisenoEncuestaMenu itself does not match here.
            if (menu.item == name && Contiene(menu.items, item)) {
                return section;
            }
        }
    }
    return -1;
}

Placement PosicionVentana(const Diccionario& values) {
    Placement placement;
    placement.maximized =
        FieldValue(ModFuncionesGenerales::ValorDiccionario(values, QStringLiteral("maximizado")))
            .BooleanValue();
    // A maximized window leaves all four coordinates empty, even when values for them are stored.
    if (placement.maximized) {
        return placement;
    }
    placement.left = StoredNumber(values, "izquierda");
    placement.top = StoredNumber(values, "tope");
    placement.width = StoredNumber(values, "ancho");
    placement.height = StoredNumber(values, "alto");
    return placement;
}

SaveAsQuestion PreguntaGuardarComo(Database* db) {
    SaveAsQuestion question;
    // Set whether or not the question is asked, so it has a meaning only together with ask.
    question.inviteesChoice = EncuestaPorInvitacion(db);
    question.ask = Resultados(db).HayUsuarios() || InvitacionesParametros(db).HayInvitados();
    return question;
}

}  // namespace DocumentWindowRules
