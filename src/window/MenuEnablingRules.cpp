#include "window/MenuEnablingRules.h"

#include <algorithm>
#include <initializer_list>

#include "common/menu/IdiomasMenu.h"
#include "common/menu/MenuBarLayout.h"
#include "common/menu/MenuItem.h"
#include "window/DocumentWindowRules.h"

using namespace DocumentWindowRules;

namespace MenuEnablingRules {

namespace {

using Row = MenuEnablingState::Row;
using Names = std::initializer_list<MenuItem>;

// Design > Add Question.
constexpr Names kAgregarPregunta = {
    MenuItem::AgregarPreguntaAbierta,       MenuItem::AgregarPreguntaSimple,
    MenuItem::AgregarPreguntaMultiple,      MenuItem::AgregarPreguntaEvaluacion,
    MenuItem::AgregarPreguntaClasificacion, MenuItem::AgregarPreguntaFecha};
constexpr Names kExportarEncuesta = {MenuItem::ArchivoExportarEncuesta, MenuItem::ExportarEncuestaCSV,
                                     MenuItem::ExportarEncuestaPDF, MenuItem::ExportarEncuestaHTML};

// Every item a pass sets, in menu order: the baseline enables them all.
constexpr Names kGobernados = {
    MenuItem::ArchivoGuardar,
    MenuItem::ArchivoGuardarDiagrama,
    MenuItem::ArchivoImportarPregunta,
    MenuItem::ArchivoExportarItem,
    MenuItem::ArchivoExportarEncuesta,
    MenuItem::ExportarEncuestaCSV,
    MenuItem::ExportarEncuestaPDF,
    MenuItem::ExportarEncuestaHTML,
    MenuItem::ArchivoImprimir,
    MenuItem::EditBorrarElemento,
    MenuItem::VistaValidaciones,
    MenuItem::VistaDiagrama,
    MenuItem::DisenoEncuestaBloquearEncuesta,
    MenuItem::DisenoEncuestaAgregarPagina,
    MenuItem::AgregarPreguntaAbierta,
    MenuItem::AgregarPreguntaSimple,
    MenuItem::AgregarPreguntaMultiple,
    MenuItem::AgregarPreguntaEvaluacion,
    MenuItem::AgregarPreguntaClasificacion,
    MenuItem::AgregarPreguntaFecha,
    MenuItem::DisenoEncuestaReglas,
    MenuItem::DisenoEncuestaHTMLParametros,
    MenuItem::DisenoEncuestaPHPParametros,
    MenuItem::DisenoEncuestaBaseDatosparametros,
    MenuItem::DisenoEncuestaParametrosEncuesta,
    MenuItem::DisenoEncuestaVistaPrevia,
    MenuItem::DisenoEncuestaCrearPHPEncuesta,
    MenuItem::BaseDatosActualizar,
    MenuItem::BaseDatosBorrar,
    MenuItem::BaseDatosDescartarUsuarios,
    MenuItem::BaseDatosDepurar,
    MenuItem::AnalisisEncuestaFiltros,
    MenuItem::FiltrosNuevo,
    MenuItem::FiltrosEditar,
    MenuItem::FiltrosBorrar,
    MenuItem::FiltrosMostrarTodo,
    MenuItem::AnalisisEncuestaVistas,
    MenuItem::VistasPreguntas,
    MenuItem::VistasDetalles,
    MenuItem::PreguntaCruzadaVer,
    MenuItem::PreguntaCruzadaAgregar,
    MenuItem::PreguntaCruzadaAgregarPorGrupo,
    MenuItem::InvitacionConfigurarConexion,
    MenuItem::InvitacionConfigurarCorreo,
    MenuItem::InvitarManual,
    MenuItem::InvitarArchivoTexto,
    MenuItem::InvitacionRecordatorio,
    MenuItem::InvitacionExportar,
    MenuItem::InvitacionBorrar,
};

void Set(MenuStates& s, Names names, bool on) {
    for (const MenuItem item : names) {
        s.enabled.insert(item, on);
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
        Off(s,
            {MenuItem::DisenoEncuestaReglas, MenuItem::DisenoEncuestaVistaPrevia,
             MenuItem::DisenoEncuestaCrearPHPEncuesta, MenuItem::VistaDiagrama, MenuItem::EditBorrarElemento,
             MenuItem::ArchivoImportarPregunta, MenuItem::ArchivoExportarItem, MenuItem::ArchivoImprimir});
    } else {
        On(s, {MenuItem::DisenoEncuestaCrearPHPEncuesta, MenuItem::VistaDiagrama});
        s.exportText = IdiomasMenu::kmnuExportarPregunta();
        if (state.selected == Row::None) {
            Off(s, {MenuItem::EditBorrarElemento, MenuItem::ArchivoImportarPregunta,
                    MenuItem::ArchivoExportarItem});
        } else {
            On(s, {MenuItem::EditBorrarElemento});
            if (state.selected == Row::Page) {
                // A page that could not be looked up is treated as final: nothing is added to it.
                const bool open = !state.selectedPageFinal.value_or(true);
                Set(s, {MenuItem::ArchivoImportarPregunta}, open);
                Set(s, kAgregarPregunta, open);
                Off(s, {MenuItem::ArchivoExportarItem});
            } else {
                On(s, {MenuItem::ArchivoExportarItem});
                Off(s, {MenuItem::ArchivoImportarPregunta});
            }
        }
        if (state.pages.value_or(0) < 2) {
            Off(s, {MenuItem::DisenoEncuestaReglas});
        }
    }
    if (state.locked) {
        Off(s, {MenuItem::ArchivoImportarPregunta, MenuItem::EditBorrarElemento,
                MenuItem::DisenoEncuestaAgregarPagina});
        Off(s, kAgregarPregunta);
    }
    // Locking writes to the file: a file opened read-only cannot take it.
    if (!state.writable) {
        Off(s, {MenuItem::DisenoEncuestaBloquearEncuesta});
    }
}

void DeshabilitarMenuDiseno(MenuStates& s) {
    Off(s, {MenuItem::EditBorrarElemento, MenuItem::ArchivoImportarPregunta, MenuItem::ArchivoExportarItem,
            MenuItem::DisenoEncuestaBloquearEncuesta, MenuItem::DisenoEncuestaAgregarPagina});
    Off(s, kAgregarPregunta);
    Off(s, {MenuItem::DisenoEncuestaReglas, MenuItem::DisenoEncuestaHTMLParametros,
            MenuItem::DisenoEncuestaPHPParametros, MenuItem::DisenoEncuestaBaseDatosparametros,
            MenuItem::DisenoEncuestaParametrosEncuesta, MenuItem::DisenoEncuestaCrearPHPEncuesta,
            MenuItem::DisenoEncuestaVistaPrevia});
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

    On(s, {MenuItem::AnalisisEncuestaFiltros, MenuItem::FiltrosNuevo});
    if (state.storedFilters) {
        On(s, {MenuItem::FiltrosEditar, MenuItem::FiltrosBorrar});
    } else {
        // Filters > Edit then holds only its "(Empty)" placeholder.
        s.filterEditEntries = false;
        Off(s, {MenuItem::FiltrosBorrar});
    }
    On(s, {MenuItem::AnalisisEncuestaVistas});
    Set(s, {MenuItem::BaseDatosDescartarUsuarios}, respondents);
    Set(s, kExportarEncuesta, answers);
    Set(s, {MenuItem::ArchivoExportarItem, MenuItem::ArchivoImprimir}, answers);

    if (const std::optional<QString> text = TextoExportar(state.resultsPanel)) {
        s.exportText = text;
    }
    switch (state.resultsPanel) {
        case MenuEnablingState::kPanelPagina:
            Off(s, {MenuItem::ArchivoExportarItem});
            break;
        case MenuEnablingState::kPanelCruzada:
            Set(s, {MenuItem::ArchivoExportarItem, MenuItem::ArchivoImprimir}, filtered);
            On(s, {MenuItem::EditBorrarElemento});
            break;
        case MenuEnablingState::kPanelDetalle:
            Set(s, {MenuItem::ArchivoExportarItem}, state.navigatorRows > 0);
            if (!filtered) {
                Off(s, {MenuItem::ArchivoImprimir});
            }
            break;
        case MenuEnablingState::kPanelNada:
            Off(s, {MenuItem::ArchivoExportarItem, MenuItem::ArchivoImprimir});
            break;
        default:
            break;
    }
    if (!filtered) {
        Off(s, {MenuItem::ArchivoImprimir, MenuItem::ArchivoExportarItem});
    }
    if (!respondents) {
        Off(s, kExportarEncuesta);
    }
    Set(s, {MenuItem::PreguntaCruzadaAgregar, MenuItem::PreguntaCruzadaAgregarPorGrupo},
        state.crossTabPossible.value_or(false));
    if (state.pages.value_or(0) < 1) {
        Off(s, {MenuItem::VistaDiagrama});
    }
}

void DeshabilitarMenuAnalisis(MenuStates& s) {
    Off(s, {MenuItem::ArchivoExportarItem, MenuItem::ExportarEncuestaCSV, MenuItem::ExportarEncuestaPDF,
            MenuItem::ExportarEncuestaHTML});
    Off(s, {MenuItem::BaseDatosActualizar, MenuItem::BaseDatosBorrar, MenuItem::BaseDatosDepurar,
            MenuItem::BaseDatosDescartarUsuarios});
    Off(s, {MenuItem::FiltrosNuevo, MenuItem::FiltrosEditar, MenuItem::FiltrosBorrar,
            MenuItem::FiltrosMostrarTodo});
    s.filterEntries = false;
    s.filterEditEntries = false;
    Off(s, {MenuItem::VistasPreguntas, MenuItem::VistasDetalles, MenuItem::PreguntaCruzadaVer,
            MenuItem::PreguntaCruzadaAgregar, MenuItem::PreguntaCruzadaAgregarPorGrupo});
}

// ---- Invitations ----

void HabilitarMenuInvitacion(const MenuEnablingState& state, MenuStates& s) {
    On(s, {MenuItem::InvitacionConfigurarConexion, MenuItem::InvitacionConfigurarCorreo});
    Set(s,
        {MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto, MenuItem::InvitacionRecordatorio,
         MenuItem::InvitacionExportar, MenuItem::InvitacionBorrar},
        state.invitationOnly);
    Off(s, {MenuItem::ArchivoImprimir});
    Set(s, {MenuItem::InvitacionRecordatorio}, state.listedInvitees >= 1);
    Set(s, {MenuItem::InvitacionExportar, MenuItem::InvitacionBorrar}, state.storedInvitees.value_or(false));
    Off(s, {MenuItem::VistaValidaciones});
    if (state.pages.value_or(0) < 1) {
        Off(s, {MenuItem::VistaDiagrama});
    }
}

void DeshabilitarMenuInvitacion(MenuStates& s) {
    Off(s, {MenuItem::InvitacionConfigurarConexion, MenuItem::InvitacionConfigurarCorreo,
            MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto, MenuItem::InvitacionRecordatorio,
            MenuItem::InvitacionExportar, MenuItem::InvitacionBorrar});
    On(s, {MenuItem::ArchivoImprimir});
}

// The submenus that no section's rule sets: Add Question and Invite Users open onto their items
// whatever the items' states, and are off only when nothing in them could ever be chosen.
constexpr Names kSubmenusLibres = {MenuItem::DisenoEncuestaAgregarPregunta, MenuItem::InvitacionInvitar};

bool Libre(MenuItem id) {
    return std::find(kSubmenusLibres.begin(), kSubmenusLibres.end(), id) != kSubmenusLibres.end();
}

// What a submenu's items offer: now (on and shown) and at all (shown, with a command behind).
struct Oferta {
    bool ahora = false;
    bool alguna = false;
};

// A plain item offers itself when it is on and shown; a submenu when one of its items does. A
// submenu whose items are all off is set off, so that it never opens onto nothing, except those
// no rule sets, which stay on while any of their items has a command; an item the pass does not
// govern counts as on.
Oferta Ofrece(MenuStates& s, const MenuItemLayout& item, const QList<MenuItem>& sinComando) {
    if (item.separator) {
        return {};
    }
    const MenuItem id = *item.item;
    const bool shown = s.visible.value(id, true);
    if (item.items.empty()) {
        return {shown && s.enabled.value(id, true), shown && !sinComando.contains(id)};
    }
    Oferta hijos;
    for (const MenuItemLayout& child : item.items) {
        // Every child is visited, so that nested submenus are set too.
        const Oferta hijo = Ofrece(s, child, sinComando);
        hijos.ahora = hijos.ahora || hijo.ahora;
        hijos.alguna = hijos.alguna || hijo.alguna;
    }
    const bool on = s.enabled.value(id, true) && (Libre(id) ? hijos.alguna : hijos.ahora);
    s.enabled.insert(id, on);
    return {shown && on, shown && hijos.alguna};
}

void ApagarSubmenusVacios(MenuStates& s, const QList<MenuItem>& sinComando) {
    for (const MenuLayout& menu : MenuBarLayout()) {
        for (const MenuItemLayout& item : menu.items) {
            Ofrece(s, item, sinComando);
        }
    }
}

// Every plain item of the menu bar.
void ForEachLeaf(const std::function<void(MenuItem)>& visit) {
    const std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (item.separator) {
                continue;
            }
            if (item.items.empty()) {
                visit(*item.item);
            } else {
                walk(item.items);
            }
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        walk(menu.items);
    }
}

void Check(MenuStates& s, MenuItem item, bool on) {
    s.checked.insert(item, on);
}

}  // namespace

bool EsSubmenu(MenuItem id) {
    const std::function<bool(const std::vector<MenuItemLayout>&)> find = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            if (!item.items.empty() && (item.item == id || find(item.items))) {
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

MenuStates Evaluate(const MenuEnablingState& state, const std::function<bool(MenuItem)>& answered) {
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
    Set(s, {MenuItem::ArchivoGuardarDiagrama}, state.flowchartOpen);
    Set(s, {MenuItem::ArchivoGuardar}, state.modified);
    // "From Database..." has no command behind it.
    s.visible.insert(MenuItem::InvitarBaseDatos, false);
    QList<MenuItem> sinComando;
    if (answered) {
        ForEachLeaf([&](MenuItem item) {
            if (!answered(item)) {
                sinComando << item;
            }
        });
        for (auto it = s.enabled.begin(); it != s.enabled.end(); ++it) {
            if (it.value() && !EsSubmenu(it.key()) && sinComando.contains(it.key())) {
                it.value() = false;
            }
        }
    }
    ApagarSubmenusVacios(s, sinComando);

    if (IsSection(state.section)) {
        Check(s, MenuItem::VistaDiseno, state.section == kDiseno);
        Check(s, MenuItem::VistaAnalisis, state.section == kAnalisis);
        Check(s, MenuItem::VistaInvitacion, state.section == kInvitaciones);
    }
    if (state.section == kAnalisis && state.analysisView >= 0 && state.analysisView <= 2) {
        Check(s, MenuItem::VistasPreguntas, state.analysisView == 0);
        Check(s, MenuItem::VistasDetalles, state.analysisView == 1);
        Check(s, MenuItem::PreguntaCruzadaVer, state.analysisView == 2);
    }
    // The mark shows this window's lock in every section, also when another window was in front.
    Check(s, MenuItem::DisenoEncuestaBloquearEncuesta, state.locked);
    return s;
}

bool EscribeDocumento(MenuItem item) {
    // Exports, printing, the preview and the views write no part of the document; Find's own
    // window refuses its Replace, and the conditions list each of its changes, at once.
    static constexpr Names kEscriben = {
        MenuItem::ArchivoImportarPregunta,
        MenuItem::EditBorrarElemento,
        MenuItem::DisenoEncuestaBloquearEncuesta,
        MenuItem::DisenoEncuestaAgregarPagina,
        MenuItem::DisenoEncuestaHTMLParametros,
        MenuItem::DisenoEncuestaPHPParametros,
        MenuItem::DisenoEncuestaBaseDatosparametros,
        MenuItem::DisenoEncuestaParametrosEncuesta,
        MenuItem::DisenoEncuestaCrearPHPEncuesta,
        MenuItem::BaseDatosActualizar,
        MenuItem::BaseDatosBorrar,
        MenuItem::BaseDatosDescartarUsuarios,
        MenuItem::BaseDatosDepurar,
        MenuItem::FiltrosNuevo,
        MenuItem::FiltrosEditar,
        MenuItem::FiltrosBorrar,
        MenuItem::PreguntaCruzadaAgregar,
        MenuItem::PreguntaCruzadaAgregarPorGrupo,
        MenuItem::InvitacionConfigurarConexion,
        MenuItem::InvitacionConfigurarCorreo,
        MenuItem::InvitarManual,
        MenuItem::InvitarBaseDatos,
        MenuItem::InvitarArchivoTexto,
        MenuItem::InvitacionRecordatorio,
        MenuItem::InvitacionBorrar,
    };
    for (const Names names : {kAgregarPregunta, kEscriben}) {
        for (const MenuItem writer : names) {
            if (writer == item) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace MenuEnablingRules
