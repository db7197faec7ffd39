// ccSeccionAnalyzer, its command table: the items of the Analysis menu, of File > Export Survey and
// View > Survey Info that the section carries out, each bound to its command. The window routes
// the items here (DocumentWindowRules::SectionOfItem), from the menu and from the toolbar alike;
// the section binds them to the menu bar for its window, so that a choice in the menu reaches the
// window's EjecutarItem. The remaining items (the filter chosen by name, Edit > Delete Item and
// File > Export Item, which depend on the view) stay with EjecutarComando.
#include <QLatin1String>

#include "analysis/AnalysisMenuRows.h"
#include "analysis/AnalysisWrites.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winEstadisticas.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "common/menu/MenuItem.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "document/Resultados.h"
#include "document/SurveyDocument.h"

namespace {

// Database > Delete: every respondent's answers gone, after the question; no filter stays current
// over results that are gone.
void BorrarResultados(ccSeccionAnalyzer& section) {
    SectionHost& window = section.Window();
    if (!window.PuedeEscribir() ||
        ModMensajes::MsgBox2(BotonesToolbarAnalisis::kQuiereBorrarData(),
                             ModMensajes::kYesNo + ModMensajes::kCautionIcon, window.NombreEncuesta(),
                             &window.Ventana()) != ModMensajes::kYes) {
        return;
    }
    const SurveyDocument::Batch lote(window.DBLite());
    if (const Outcome borrado = AnalysisWrites::BorrarResultados(window.DBLite()); !borrado.Written()) {
        ModMensajes::ShowOutcome(borrado, &window.Ventana(), window.NombreEncuesta());
        return;
    }
    section.MenuMostrarTodos();
    if (window.SeccionMostrada() == section.Section()) {
        section.Mostrarme();
    }
}

struct Comando {
    MenuItem item;
    void (*accion)(ccSeccionAnalyzer& section);
};

constexpr Comando kComandos[] = {
    // File > Export Survey
    {MenuItem::ExportarEncuestaCSV,
     [](ccSeccionAnalyzer& s) { s.MenuExportarEncuesta(MenuItem::ExportarEncuestaCSV); }},
    {MenuItem::ExportarEncuestaPDF,
     [](ccSeccionAnalyzer& s) { s.MenuExportarEncuesta(MenuItem::ExportarEncuestaPDF); }},
    {MenuItem::ExportarEncuestaHTML,
     [](ccSeccionAnalyzer& s) { s.MenuExportarEncuesta(MenuItem::ExportarEncuestaHTML); }},
    // View
    {MenuItem::VistaEstadisticas,
     [](ccSeccionAnalyzer& s) { winEstadisticas::MenuEstadisticas(s.Window()); }},
    // Database: Update opens the Update Database window, which runs the download.
    {MenuItem::BaseDatosActualizar,
     [](ccSeccionAnalyzer& s) { winParametrosBaseDatosAnalyzer::MenuActualizarData(s.Window()); }},
    {MenuItem::BaseDatosBorrar, BorrarResultados},
    {MenuItem::BaseDatosDescartarUsuarios,
     [](ccSeccionAnalyzer& s) { winDescartarUsusarios::MenuDescartarUsuarios(s.Window(), s, 0); }},
    // Filters
    {MenuItem::FiltrosNuevo, [](ccSeccionAnalyzer& s) { s.MenuNuevoFiltro(); }},
    {MenuItem::FiltrosBorrar, [](ccSeccionAnalyzer& s) { s.MenuBorrarFiltro(); }},
    {MenuItem::FiltrosMostrarTodo, [](ccSeccionAnalyzer& s) { s.MenuMostrarTodos(); }},
    // Views
    {MenuItem::VistasPreguntas,
     [](ccSeccionAnalyzer& s) { s.MenuVista(ccSeccionAnalyzer::kVistaPreguntas); }},
    {MenuItem::VistasDetalles, [](ccSeccionAnalyzer& s) { s.MenuVista(ccSeccionAnalyzer::kVistaDetalles); }},
    {MenuItem::PreguntaCruzadaVer,
     [](ccSeccionAnalyzer& s) { s.MenuVista(ccSeccionAnalyzer::kVistaCruzadas); }},
    {MenuItem::PreguntaCruzadaAgregar, [](ccSeccionAnalyzer& s) { s.MenuAgregarCruzadas(); }},
    {MenuItem::PreguntaCruzadaAgregarPorGrupo, [](ccSeccionAnalyzer& s) { s.MenuAgregarCruzadasPorGrupo(); }},
};

static_assert(CadaComandoConFila(kComandos, AnalysisMenuRows::kRows),
              "each command of the Analysis section has its row in AnalysisMenuRows.h");

const Comando* ComandoDe(MenuItem item) {
    for (const Comando& comando : kComandos) {
        if (item == comando.item) {
            return &comando;
        }
    }
    return nullptr;
}

}  // namespace

void ccSeccionAnalyzer::InstalarComandos() {
    QList<MenuItem> items;
    for (const Comando& comando : kComandos) {
        items << comando.item;
    }
    EnlazarAlMenu(items);
}

bool ccSeccionAnalyzer::TieneComando(MenuItem item) {
    return ComandoDe(item) != nullptr;
}

bool ccSeccionAnalyzer::EjecutarComandoDeTabla(MenuItem item) {
    const Comando* comando = ComandoDe(item);
    if (comando == nullptr) {
        return false;
    }
    try {
        comando->accion(*this);
    } catch (const RuntimeException& e) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon,
                             Window().NombreEncuesta(), &Window().Ventana());
    }
    return true;
}
