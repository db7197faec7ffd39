// ccDiseno, its commands: the Design menu's items, and the File, Edit and View items that are the
// section's (Import and Export Question, Delete Item, the flowchart and Save Flowchart), each bound
// by its item name to what the section does. The window routes the section's items here; the
// section binds them to the window's menu bar itself, so that a menu choice runs through the
// window's EjecutarItem as a toolbar button does.
#include <QUrl>

#include "common/menu/MenuItem.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/DesignContextMenus.h"
#include "design/DesignMenuRows.h"
#include "design/DireccionNavegador.h"
#include "design/ModAccionesEsquema.h"
#include "design/widgets/WinSurveySettings.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winParametrosBaseDatosDiseno.h"
#include "design/widgets/winParametrosPHP.h"
#include "design/widgets/winReglasDinamicas.h"
#include "design/widgets/winScript.h"
#include "design/widgets/winTiposTemplates.h"
#include "document/Paginas.h"
#include "document/SurveyDocument.h"
#include "section/SectionHost.h"
#include "section/widgets/SurveyWindowServices.h"
#include "webgen/CrearScript.h"
#include "webgen/cPaginas.h"

namespace {

struct Fila {
    MenuItem item;
    void (*comando)(ccDiseno&);
};

constexpr Fila kFilas[] = {
    // File
    {MenuItem::ArchivoGuardarDiagrama, [](ccDiseno&) { winDiagrama::ExportarTodos(); }},
    // File > Import Question and Export Question, and Edit > Delete Item, do what the context
    // menus' entries do.
    {MenuItem::ArchivoImportarPregunta,
     [](ccDiseno& s) { s.AccionesMenuContextuales(DesignContextMenus::Comando::ImportarPregunta); }},
    {MenuItem::ArchivoExportarItem,
     [](ccDiseno& s) { s.AccionesMenuContextuales(DesignContextMenus::Comando::ExportarPregunta); }},
    {MenuItem::EditBorrarElemento,
     [](ccDiseno& s) { s.AccionesMenuContextuales(DesignContextMenus::Comando::Borrar); }},
    // View
    {MenuItem::VistaDiagrama, [](ccDiseno& s) { winDiagrama::MostrarDiagrama(s.Window()); }},
    // Design
    {MenuItem::DisenoEncuestaAgregarPagina, [](ccDiseno& s) { s.MenuAgregarPagina(); }},
    {MenuItem::AgregarPreguntaAbierta, [](ccDiseno& s) { s.MenuAgregarPreguntasAbiertas(); }},
    {MenuItem::AgregarPreguntaSimple, [](ccDiseno& s) { s.MenuAgregarPreguntaSimple(); }},
    {MenuItem::AgregarPreguntaMultiple, [](ccDiseno& s) { s.MenuAgregarPreguntaMultiple(); }},
    {MenuItem::AgregarPreguntaEvaluacion, [](ccDiseno& s) { s.MenuAgregarPreguntaEvaluacion(); }},
    {MenuItem::AgregarPreguntaClasificacion, [](ccDiseno& s) { s.MenuAgregarPreguntaClasificacion(); }},
    {MenuItem::AgregarPreguntaFecha, [](ccDiseno& s) { s.MenuAgregarPreguntaFecha(); }},
    {MenuItem::DisenoEncuestaReglas, [](ccDiseno& s) { s.MenuAgregarReglas(); }},
    {MenuItem::DisenoEncuestaHTMLParametros, [](ccDiseno& s) { winTiposTemplates::Abrir(s.Window()); }},
    {MenuItem::DisenoEncuestaPHPParametros, [](ccDiseno& s) { winParametrosPHP::Abrir(s.Window()); }},
    {MenuItem::DisenoEncuestaBaseDatosparametros,
     [](ccDiseno& s) { winParametrosBaseDatosDiseno::MenuAbrirParametrosBaseDatos(s.Window(), {}, {}); }},
    {MenuItem::DisenoEncuestaParametrosEncuesta,
     [](ccDiseno& s) { s.Window().AbrirParametrosEncuesta(0, {}, {}); }},
    {MenuItem::DisenoEncuestaVistaPrevia, [](ccDiseno& s) { s.MenuPreviewScript(); }},
    {MenuItem::DisenoEncuestaCrearPHPEncuesta, [](ccDiseno& s) { s.MenuCrearScriptPHP(); }},
    {MenuItem::DisenoEncuestaNuevoSurveySettings, [](ccDiseno&) { WinSurveySettings::Abrir(); }},
};

static_assert(CadaComandoConFila(kFilas, DesignMenuRows::kRows),
              "each command of the Design section has its row in DesignMenuRows.h");

const Fila* FilaDe(MenuItem item) {
    for (const Fila& fila : kFilas) {
        if (item == fila.item) {
            return &fila;
        }
    }
    return nullptr;
}

}  // namespace

void ccDiseno::InstalarComandos() {
    QList<MenuItem> items;
    for (const Fila& fila : kFilas) {
        items << fila.item;
    }
    EnlazarAlMenu(items);
}

bool ccDiseno::ComandoDisponible(MenuItem item) const {
    return FilaDe(item) != nullptr || SectionContainer::ComandoDisponible(item);
}

void ccDiseno::EjecutarComando(MenuItem item, const QVariant& row) {
    // What a command writes reaches the window's views once, when it is done (the outline is
    // rebuilt by then).
    const SurveyDocument::Batch lote(Window().DBLite());
    const Fila* fila = FilaDe(item);
    if (fila == nullptr) {
        SectionContainer::EjecutarComando(item, row);
        return;
    }
    try {
        fila->comando(*this);
    } catch (const RuntimeException& e) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon,
                             Window().NombreEncuesta(), &Window().Ventana());
    }
}

bool ccDiseno::MenuCrearScriptPHP() {
    SectionHost& window = Window();
    // Once the survey is saved, the Script Compiler window checks it and writes its web survey.
    if (!window.PuedeEscribir() ||
        !window.MensajeGuardarPorObligacion(kNecesitaGuardarAntesDeScript().arg(window.NombreEncuesta()))) {
        return false;
    }
    winScript::Mostrar(window);
    return false;
}

void ccDiseno::MenuPreviewScript() {
    SectionHost& window = Window();
    // A final page that leads to an address opens it; any other page is written as a preview page
    // and opened.
    const int pagid = PaginaSeleccionada();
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
    const OutcomeWith<CrearScript::Escritura> result = CrearScript(window.DBLite()).CrearPreview_HTML(pagid);
    ModMensajes::ShowOutcome(result, &window.Ventana());
    if (!result.value.problemas.isEmpty()) {
        ModMensajes::MsgBox2(result.value.problemas.join(QLatin1Char('\n')), ModMensajes::kStopIcon,
                             window.NombreEncuesta(), &window.Ventana());
    }
    // Only the page written now: a preview left by an earlier use would show another page.
    if (result.value.escritos.contains(CrearScript::PreviewFile())) {
        SurveyWindowServices::Current().AbrirEnNavegador(QUrl::fromLocalFile(CrearScript::PreviewFile()));
    }
}

QString ccDiseno::kNecesitaGuardarAntesDeScript() {
    return LocalText("ccDiseno.kNecesitaGuardarAntesDeScript",
                     "The survey must be saved before you create the script. Do you want to save \"%1\"?");
}

QString ccDiseno::kScriptCreado() {
    return LocalText("ccDiseno.kScriptCreado", "The web survey was written into the folder \"%1\".");
}
