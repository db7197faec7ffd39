// DocumentMenuCommands, the rows of the Analysis section's menu and of the File and View items that
// are the Analysis section's: the exports, the statistics, the results download, deletion and
// discarded respondents, and File > Export Item and Edit > Delete Item where the shown section
// leaves them. The views, the filters and the cross-tabulations the section carries out itself.
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winEstadisticas.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "common/platform/PlatformServices.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "document/Resultados.h"
#include "export/widgets/Exportar.h"
#include "section/widgets/SectionContainer.h"
#include "window/widgets/DocumentMenuCommands.h"
#include "window/widgets/DocumentMenuCommandsTabla.h"
#include "window/widgets/winPrincipal.h"

using namespace DocumentWindowRules;

namespace DocumentMenuCommandsTabla {

namespace {

void BorrarResultados(winPrincipal& window) {
    if (!window.PuedeEscribir() || !Preguntar(window, BotonesToolbarAnalisis::kQuiereBorrarData())) {
        return;
    }
    Resultados(window.DBLite()).Borrar();
    window.NecesarioGuardar();
    // No filter is current over results that are gone.
    window.Seccion(kAnalisis)->EjecutarComando(QStringLiteral("FiltrosMostrarTodo"));
    Refrescar(window, kAnalisis);
}

// Database > Update: the Update Database window, which runs the download.
void ActualizarResultados(winPrincipal& window) {
    winParametrosBaseDatosAnalyzer::MenuActualizarData(window);
}

// Delete Item and Export Item: the Design section's outline and the Analysis section's views
// come later; the Invitations section has nothing to delete or export.
Command PorSeccion(const char* item) {
    return [item](winPrincipal& window) {
        if (window.SeccionMostrada() != kInvitaciones &&
            !(qstrcmp(item, "ArchivoExportarItem") == 0 && ExportarResultados::ExportarItemDetalle(window))) {
            NoDisponible(item)(window);
        }
    };
}

}  // namespace

std::vector<Binding> FilasAnalisis() {
    return {
        // File
        {"ArchivoExportarItem", PorSeccion("ArchivoExportarItem")},
        {"ExportarEncuestaCSV",
         [](winPrincipal& w) { ExportarResultados::Exportar(w, ExportKinds::Tipo::Texto); }},
        {"ExportarEncuestaPDF",
         [](winPrincipal& w) { ExportarResultados::Exportar(w, ExportKinds::Tipo::Pdf); }},
        {"ExportarEncuestaHTML",
         [](winPrincipal& w) { ExportarResultados::Exportar(w, ExportKinds::Tipo::HtmlResultados); }},
        // Edit
        {"EditBorrarElemento", PorSeccion("EditBorrarElemento")},
        // View
        {"VistaEstadisticas", [](winPrincipal& w) { winEstadisticas::MenuEstadisticas(w); }},
        // Analysis
        {"BaseDatosActualizar", ActualizarResultados},
        {"BaseDatosBorrar", BorrarResultados},
        {"BaseDatosDescartarUsuarios",
         [](winPrincipal& w) { winDescartarUsusarios::MenuDescartarUsuarios(w, 0); }},
        {"FiltrosNuevo", EnLaSeccion},
        {"FiltrosBorrar", EnLaSeccion},
        // Bound here, carried out by the Analysis section, which keeps the view and the filter.
        {"FiltrosMostrarTodo", EnLaSeccion},
        {"VistasPreguntas", EnLaSeccion},
        {"VistasDetalles", EnLaSeccion},
        {"PreguntaCruzadaVer", EnLaSeccion},
        {"PreguntaCruzadaAgregar", EnLaSeccion},
        {"PreguntaCruzadaAgregarPorGrupo", EnLaSeccion},
    };
}

}  // namespace DocumentMenuCommandsTabla

QString DocumentMenuCommands::kErrorConfigurarBaseDatos() {
    return LocalText("ModuloMetodosToolbarAnalisis.kErrorConfigurarBaseDatos",
                     "Error: The Database Settings should be set up first, in the Design section.");
}
