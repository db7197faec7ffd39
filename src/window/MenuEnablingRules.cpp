#include "window/MenuEnablingRules.h"

#include <initializer_list>

#include "common/menu/IdiomasMenu.h"
#include "common/menu/MenuBarLayout.h"
#include "window/DocumentWindowRules.h"

using namespace DocumentWindowRules;

namespace MenuEnablingRules {

namespace {

using Row = MenuEnablingState::Row;
using Names = std::initializer_list<const char*>;

// Design > Add Question.
constexpr Names kAgregarPregunta = {"AgregarPreguntaAbierta",       "AgregarPreguntaSimple",
                                    "AgregarPreguntaMultiple",      "AgregarPreguntaEvaluacion",
                                    "AgregarPreguntaClasificacion", "AgregarPreguntaFecha"};
constexpr Names kExportarEncuesta = {"ArchivoExportarEncuesta", "ExportarEncuestaCSV", "ExportarEncuestaPDF",
                                     "ExportarEncuestaHTML"};

// Every item a pass sets, in menu order: the baseline enables them all.
constexpr Names kGobernados = {
    "ArchivoGuardar",
    "ArchivoGuardarDiagrama",
    "ArchivoImportarPregunta",
    "ArchivoExportarItem",
    "ArchivoExportarEncuesta",
    "ExportarEncuestaCSV",
    "ExportarEncuestaPDF",
    "ExportarEncuestaHTML",
    "ArchivoImprimir",
    "EditBorrarElemento",
    "VistaValidaciones",
    "VistaDiagrama",
    "DisenoEncuestaBloquearEncuesta",
    "DisenoEncuestaAgregarPagina",
    "AgregarPreguntaAbierta",
    "AgregarPreguntaSimple",
    "AgregarPreguntaMultiple",
    "AgregarPreguntaEvaluacion",
    "AgregarPreguntaClasificacion",
    "AgregarPreguntaFecha",
    "DisenoEncuestaReglas",
    "DisenoEncuestaHTMLParametros",
    "DisenoEncuestaPHPParametros",
    "DisenoEncuestaBaseDatosparametros",
    "DisenoEncuestaParametrosEncuesta",
    "DisenoEncuestaVistaPrevia",
    "DisenoEncuestaCrearPHPEncuesta",
    "BaseDatosActualizar",
    "BaseDatosBorrar",
    "BaseDatosDescartarUsuarios",
    "BaseDatosDepurar",
    "AnalisisEncuestaFiltros",
    "FiltrosNuevo",
    "FiltrosEditar",
    "FiltrosBorrar",
    "FiltrosMostrarTodo",
    "AnalisisEncuestaVistas",
    "VistasPreguntas",
    "VistasDetalles",
    "PreguntaCruzadaVer",
    "PreguntaCruzadaAgregar",
    "PreguntaCruzadaAgregarPorGrupo",
    "InvitacionConfigurarConexion",
    "InvitacionConfigurarCorreo",
    "InvitarManual",
    "InvitarArchivoTexto",
    "InvitacionRecordatorio",
    "InvitacionExportar",
    "InvitacionBorrar",
};

void Set(MenuStates& s, Names names, bool on) {
    for (const char* name : names) {
        s.enabled.insert(QString::fromLatin1(name), on);
    }
}

void On(MenuStates& s, Names names) {
    Set(s, names, true);
}

void Off(MenuStates& s, Names names) {
    Set(s, names, false);
}

// ---- Design ----

void HabilitarMenuDiseno(const MenuEnablingState& state, MenuStates& s) {
    if (state.outlineRows < 1) {
        Off(s, kAgregarPregunta);
        Off(s, {"DisenoEncuestaReglas", "DisenoEncuestaVistaPrevia", "DisenoEncuestaCrearPHPEncuesta",
                "VistaDiagrama", "EditBorrarElemento", "ArchivoImportarPregunta", "ArchivoExportarItem",
                "ArchivoImprimir"});
    } else {
        On(s, {"DisenoEncuestaCrearPHPEncuesta", "VistaDiagrama"});
        s.exportText = IdiomasMenu::kmnuExportarPregunta();
        if (state.selected == Row::None) {
            Off(s, {"EditBorrarElemento", "ArchivoImportarPregunta", "ArchivoExportarItem"});
        } else {
            On(s, {"EditBorrarElemento"});
            if (state.selected == Row::Page) {
                // A page that could not be looked up is treated as final: nothing is added to it.
                const bool open = !state.selectedPageFinal.value_or(true);
                Set(s, {"ArchivoImportarPregunta"}, open);
                Set(s, kAgregarPregunta, open);
                Off(s, {"ArchivoExportarItem"});
            } else {
                On(s, {"ArchivoExportarItem"});
                Off(s, {"ArchivoImportarPregunta"});
            }
        }
        if (state.pages.value_or(0) < 2) {
            Off(s, {"DisenoEncuestaReglas"});
        }
    }
    if (state.locked) {
        Off(s, {"ArchivoImportarPregunta", "EditBorrarElemento", "DisenoEncuestaAgregarPagina"});
        Off(s, kAgregarPregunta);
    }
    // Locking writes to the file: a file opened read-only cannot take it.
    if (!state.writable) {
        Off(s, {"DisenoEncuestaBloquearEncuesta"});
    }
}

void DeshabilitarMenuDiseno(MenuStates& s) {
    Off(s, {"EditBorrarElemento", "ArchivoImportarPregunta", "ArchivoExportarItem",
            "DisenoEncuestaBloquearEncuesta", "DisenoEncuestaAgregarPagina"});
    Off(s, kAgregarPregunta);
    Off(s, {"DisenoEncuestaReglas", "DisenoEncuestaHTMLParametros", "DisenoEncuestaPHPParametros",
            "DisenoEncuestaBaseDatosparametros", "DisenoEncuestaParametrosEncuesta",
            "DisenoEncuestaCrearPHPEncuesta", "DisenoEncuestaVistaPrevia"});
}

// ---- Analysis ----

// The export item's text for the results panel's view; none where it keeps its text.
std::optional<QString> TextoExportar(int panel) {
    switch (panel) {
        case MenuEnablingState::kPanelPregunta:
            return IdiomasMenu::kmnuExportarPregunta();
        case MenuEnablingState::kPanelAbiertas:
            return IdiomasMenu::kmnuExportarAbiertas();
        case MenuEnablingState::kPanelMatriz:
            return IdiomasMenu::kmnuExportarEvaluacion();
        case MenuEnablingState::kPanelCruzada:
            return IdiomasMenu::kmnuExportarCruzadas();
        case MenuEnablingState::kPanelDetalle:
            return IdiomasMenu::kmnuExportarDetalle();
        default:
            return std::nullopt;
    }
}

void HabilitarMenuAnalisis(const MenuEnablingState& state, MenuStates& s) {
    // A count that failed offers nothing it guards.
    const bool respondents = state.respondents.value_or(false);
    const bool answers = state.answers.value_or(false);
    const bool filtered = state.filteredAnswers.value_or(false);

    On(s, {"AnalisisEncuestaFiltros", "FiltrosNuevo"});
    if (state.storedFilters) {
        On(s, {"FiltrosEditar", "FiltrosBorrar"});
    } else {
        // Filters > Edit then holds only its "(Empty)" placeholder.
        s.filterEditEntries = false;
        Off(s, {"FiltrosBorrar"});
    }
    On(s, {"AnalisisEncuestaVistas"});
    Set(s, {"BaseDatosDescartarUsuarios"}, respondents);
    Set(s, kExportarEncuesta, answers);
    Set(s, {"ArchivoExportarItem", "ArchivoImprimir"}, answers);

    if (const std::optional<QString> text = TextoExportar(state.resultsPanel)) {
        s.exportText = text;
    }
    switch (state.resultsPanel) {
        case MenuEnablingState::kPanelPagina:
            Off(s, {"ArchivoExportarItem"});
            break;
        case MenuEnablingState::kPanelCruzada:
            Set(s, {"ArchivoExportarItem", "ArchivoImprimir"}, filtered);
            On(s, {"EditBorrarElemento"});
            break;
        case MenuEnablingState::kPanelDetalle:
            Set(s, {"ArchivoExportarItem"}, state.navigatorRows > 0);
            if (!filtered) {
                Off(s, {"ArchivoImprimir"});
            }
            break;
        case MenuEnablingState::kPanelNada:
            Off(s, {"ArchivoExportarItem", "ArchivoImprimir"});
            break;
        default:
            break;
    }
    if (!filtered) {
        Off(s, {"ArchivoImprimir", "ArchivoExportarItem"});
    }
    if (!respondents) {
        Off(s, kExportarEncuesta);
    }
    Set(s, {"PreguntaCruzadaAgregar", "PreguntaCruzadaAgregarPorGrupo"},
        state.crossTabPossible.value_or(false));
    if (state.pages.value_or(0) < 1) {
        Off(s, {"VistaDiagrama"});
    }
}

void DeshabilitarMenuAnalisis(MenuStates& s) {
    Off(s, {"ArchivoExportarItem", "ExportarEncuestaCSV", "ExportarEncuestaPDF", "ExportarEncuestaHTML"});
    Off(s, {"BaseDatosActualizar", "BaseDatosBorrar", "BaseDatosDepurar", "BaseDatosDescartarUsuarios"});
    Off(s, {"FiltrosNuevo", "FiltrosEditar", "FiltrosBorrar", "FiltrosMostrarTodo"});
    s.filterEntries = false;
    s.filterEditEntries = false;
    Off(s, {"VistasPreguntas", "VistasDetalles", "PreguntaCruzadaVer", "PreguntaCruzadaAgregar",
            "PreguntaCruzadaAgregarPorGrupo"});
}

// ---- Invitations ----

void HabilitarMenuInvitacion(const MenuEnablingState& state, MenuStates& s) {
    On(s, {"InvitacionConfigurarConexion", "InvitacionConfigurarCorreo"});
    Set(s,
        {"InvitarManual", "InvitarArchivoTexto", "InvitacionRecordatorio", "InvitacionExportar",
         "InvitacionBorrar"},
        state.invitationOnly);
    Off(s, {"ArchivoImprimir"});
    Set(s, {"InvitacionRecordatorio"}, state.listedInvitees >= 1);
    Set(s, {"InvitacionExportar", "InvitacionBorrar"}, state.storedInvitees.value_or(false));
    Off(s, {"VistaValidaciones"});
    if (state.pages.value_or(0) < 1) {
        Off(s, {"VistaDiagrama"});
    }
}

void DeshabilitarMenuInvitacion(MenuStates& s) {
    Off(s, {"InvitacionConfigurarConexion", "InvitacionConfigurarCorreo", "InvitarManual",
            "InvitarArchivoTexto", "InvitacionRecordatorio", "InvitacionExportar", "InvitacionBorrar"});
    On(s, {"ArchivoImprimir"});
}

// Whether the item offers something: a plain item when it is on and shown, a submenu when one of
// its items does. A submenu whose items are all off is set off, so that it never opens onto
// nothing; an item the pass does not govern counts as on.
bool Ofrece(MenuStates& s, const MenuItemLayout& item) {
    if (item.separator) {
        return false;
    }
    const bool shown = s.visible.value(item.name, true);
    if (item.items.empty()) {
        return shown && s.enabled.value(item.name, true);
    }
    bool any = false;
    for (const MenuItemLayout& child : item.items) {
        // Every child is visited, so that nested submenus are set too.
        any = Ofrece(s, child) || any;
    }
    const bool on = s.enabled.value(item.name, true) && any;
    s.enabled.insert(item.name, on);
    return shown && on;
}

void ApagarSubmenusVacios(MenuStates& s) {
    for (const MenuLayout& menu : MenuBarLayout()) {
        for (const MenuItemLayout& item : menu.items) {
            Ofrece(s, item);
        }
    }
}

void Check(MenuStates& s, const char* name, bool on) {
    s.checked.insert(QString::fromLatin1(name), on);
}

}  // namespace

bool EsSubmenu(const QString& name) {
    const std::function<bool(const std::vector<MenuItemLayout>&)> find = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (!item.items.empty() &&
                (item.name.compare(name, Qt::CaseInsensitive) == 0 || find(item.items))) {
                return true;
            }
        }
        return false;
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        if (find(menu.items)) {
            return true;
        }
    }
    return false;
}

MenuStates Evaluate(const MenuEnablingState& state, const std::function<bool(const QString&)>& answered) {
    MenuStates s;
    On(s, kGobernados);
    switch (state.section) {
        case kDiseno:
            DeshabilitarMenuAnalisis(s);
            DeshabilitarMenuInvitacion(s);
            HabilitarMenuDiseno(state, s);
            break;
        case kAnalisis:
            DeshabilitarMenuDiseno(s);
            DeshabilitarMenuInvitacion(s);
            HabilitarMenuAnalisis(state, s);
            break;
        case kInvitaciones:
            DeshabilitarMenuDiseno(s);
            DeshabilitarMenuAnalisis(s);
            HabilitarMenuInvitacion(state, s);
            break;
        default:
            break;
    }
    Set(s, {"ArchivoGuardarDiagrama"}, state.flowchartOpen);
    Set(s, {"ArchivoGuardar"}, state.modified);
    // "From Database..." has no command behind it.
    s.visible.insert(QStringLiteral("InvitarBaseDatos"), false);
    if (answered) {
        for (auto it = s.enabled.begin(); it != s.enabled.end(); ++it) {
            if (it.value() && !EsSubmenu(it.key()) && !answered(it.key())) {
                it.value() = false;
            }
        }
    }
    ApagarSubmenusVacios(s);

    if (IsSection(state.section)) {
        Check(s, "VistaDiseno", state.section == kDiseno);
        Check(s, "VistaAnalisis", state.section == kAnalisis);
        Check(s, "VistaInvitacion", state.section == kInvitaciones);
    }
    if (state.section == kAnalisis && state.analysisView >= 0 && state.analysisView <= 2) {
        Check(s, "VistasPreguntas", state.analysisView == 0);
        Check(s, "VistasDetalles", state.analysisView == 1);
        Check(s, "PreguntaCruzadaVer", state.analysisView == 2);
    }
    // The mark shows this window's lock in every section, also when another window was in front.
    Check(s, "DisenoEncuestaBloquearEncuesta", state.locked);
    return s;
}

}  // namespace MenuEnablingRules
