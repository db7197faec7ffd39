// DocumentMenuCommands, the rows of the Design section's menu and of the File and View items that
// are the Design section's: the flowchart, the rules, the survey settings, Browser Preview, Create
// Script and the survey-settings packages. The commands the section carries out itself are only
// bound here.
#include <QUrl>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/widgets/WinSurveySettings.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winReglasDinamicas.h"
#include "design/widgets/winScript.h"
#include "document/Paginas.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/SurveyWindowServices.h"
#include "webgen/CrearScript.h"
#include "webgen/cPaginas.h"
#include "window/DireccionNavegador.h"
#include "window/widgets/DocumentMenuCommands.h"
#include "window/widgets/DocumentMenuCommandsTabla.h"
#include "window/widgets/winPrincipal.h"

using namespace DocumentWindowRules;

namespace DocumentMenuCommandsTabla {

namespace {

// Browser Preview: a final page that leads to an address opens it; any other page is written as a
// preview page and opened.
void VistaPrevia(winPrincipal& window) {
    const int pagid = window.Seccion(kDiseno)->PaginaSeleccionada();
    if (pagid <= 0) {
        return;
    }
    Paginas paginas(window.DBLite());
    if (QString address; paginas.EsFinal(pagid) && paginas.EsURL(pagid) &&
                         cPaginas(window.DBLite()).FinalURL(pagid, address)) {
        // Only a web address goes to the browser; a stored file: or other scheme opens nothing.
        if (const std::optional<QUrl> web = ModFuncionesOV::DireccionNavegable(address)) {
            SurveyWindowServices::Current().AbrirEnNavegador(*web);
        }
        return;
    }
    const OutcomeDe<CrearScript::Escritura> result = CrearScript(window.DBLite()).CrearPreview_HTML(pagid);
    ModMensajes::MostrarOutcome(result, &window);
    if (!result.valor.problemas.isEmpty()) {
        Error(window, result.valor.problemas.join(QLatin1Char('\n')));
    }
    // Only the page written now: a preview left by an earlier use would show another page.
    if (result.valor.escritos.contains(CrearScript::PreviewFile())) {
        SurveyWindowServices::Current().AbrirEnNavegador(QUrl::fromLocalFile(CrearScript::PreviewFile()));
    }
}

// Create Script: once the survey is saved, the Script Compiler window checks it and writes its
// web survey.
void CrearScriptPHP(winPrincipal& window) {
    if (!window.PuedeEscribir() ||
        !window.MensajeGuardarPorObligacion(
            DocumentMenuCommands::kNecesitaGuardarAntesDeScript().arg(Nombre(window)))) {
        return;
    }
    winScript::Mostrar(window);
}

}  // namespace

std::vector<Binding> FilasDiseno() {
    return {
        // File
        {"ArchivoGuardarDiagrama", [](winPrincipal&) { winDiagrama::ExportarTodos(); }},
        {"ArchivoImportarPregunta", NoDisponible("ArchivoImportarPregunta")},
        // View
        {"VistaDiagrama", winDiagrama::MostrarDiagrama},
        // Design
        {"DisenoEncuestaAgregarPagina", NoDisponible("DisenoEncuestaAgregarPagina")},
        {"AgregarPreguntaAbierta", NoDisponible("AgregarPreguntaAbierta")},
        {"AgregarPreguntaSimple", NoDisponible("AgregarPreguntaSimple")},
        {"AgregarPreguntaMultiple", NoDisponible("AgregarPreguntaMultiple")},
        {"AgregarPreguntaEvaluacion", NoDisponible("AgregarPreguntaEvaluacion")},
        {"AgregarPreguntaClasificacion", NoDisponible("AgregarPreguntaClasificacion")},
        {"AgregarPreguntaFecha", NoDisponible("AgregarPreguntaFecha")},
        {"DisenoEncuestaReglas", winReglasDinamicas::Abrir},
        {"DisenoEncuestaHTMLParametros", EnLaSeccion},
        {"DisenoEncuestaPHPParametros", EnLaSeccion},
        {"DisenoEncuestaBaseDatosparametros", EnLaSeccion},
        {"DisenoEncuestaParametrosEncuesta", [](winPrincipal& w) { w.AbrirParametrosEncuesta(0, {}, {}); }},
        {"DisenoEncuestaVistaPrevia", VistaPrevia},
        {"DisenoEncuestaCrearPHPEncuesta", CrearScriptPHP},
        {"DisenoEncuestaNuevoSurveySettings", [](winPrincipal&) { WinSurveySettings::Abrir(); }},
    };
}

}  // namespace DocumentMenuCommandsTabla

QString DocumentMenuCommands::kNecesitaGuardarAntesDeScript() {
    return LocalText("ccDiseno.kNecesitaGuardarAntesDeScript",
                     "The survey must be saved before you create the script. Do you want to save \"%1\"?");
}

QString DocumentMenuCommands::kScriptCreado() {
    return LocalText("ccDiseno.kScriptCreado", "The web survey was written into the folder \"%1\".");
}
