#include "window/widgets/DocumentMenuCommands.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "analysis/GetFileJob.h"
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winEstadisticas.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/ColorHelpers.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/MenuBarSistema.h"
#include "design/SurveyCompiler.h"
#include "design/widgets/WinSurveySettings.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winReglasDinamicas.h"
#include "design/widgets/winScript.h"
#include "document/InvitacionesParametros.h"
#include "document/Paginas.h"
#include "document/ParametrosDataBase.h"
#include "document/Resultados.h"
#include "document/SurveyAccessKey.h"
#include "export/widgets/Exportar.h"
#include "invitations/InviteeListExport.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "webgen/ConfiguracionEncuesta.h"
#include "webgen/CrearScript.h"
#include "webgen/cPaginas.h"
#include "window/DireccionNavegador.h"
#include "window/widgets/SectionContainer.h"
#include "window/widgets/SurveyWindowServices.h"
#include "window/widgets/WinTemporal.h"
#include "window/widgets/winPrincipal.h"
#include "window/widgets/winSearch.h"

using namespace DocumentWindowRules;

namespace {

using ModMensajes::kCautionIcon;
using ModMensajes::kNoteIcon;
using ModMensajes::kStopIcon;
using ModMensajes::kYes;
using ModMensajes::kYesNo;

using Command = std::function<void(winPrincipal&)>;

QString Nombre(winPrincipal& window) {
    return window.Documento().NombreEncuesta();
}

void Error(winPrincipal& window, const QString& text) {
    ModMensajes::MsgBox2(text, kStopIcon, Nombre(window), &window);
}

bool Preguntar(winPrincipal& window, const QString& question) {
    return ModMensajes::MsgBox2(question, kYesNo + kCautionIcon, Nombre(window), &window) == kYes;
}

// The command's window or section comes with a later version.
Command NoDisponible(const char* item) {
    return [item](winPrincipal& window) {
        SurveyWindowServices::Current().ComandoNoDisponible(window, QString::fromLatin1(item));
    };
}

// The section shows what the document now holds, when it is in front.
void Refrescar(winPrincipal& window, int section) {
    if (window.SeccionMostrada() == section) {
        window.Seccion(section)->Mostrarme();
    }
}

// ---- Design ----

void BloquearEncuesta(winPrincipal& window) {
    if (window.Documento().AlternarBloqueo()) {
        window.VerificarMenusActivos();
    }
}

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
    const CrearScript::Resultado result = CrearScript(window.DBLite()).CrearPreview_HTML(pagid);
    ModMensajes::MsgBox2(result.avisos, &window);
    if (!result.problemas.isEmpty()) {
        Error(window, result.problemas.join(QLatin1Char('\n')));
    }
    // Only the page written now: a preview left by an earlier use would show another page.
    if (result.escritos.contains(CrearScript::PreviewFile())) {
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

void CrearConfiguracion(winPrincipal& window) {
    WinTemporal::Mostrar(Nombre(window), ConfiguracionEncuesta::Texto(window.DBLite()), &window);
}

// ---- Analysis ----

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

// Database > Purge: the survey saved (it is marked first, so the question always comes), then
// compacted.
void Depurar(winPrincipal& window) {
    if (!window.PuedeEscribir()) {
        return;
    }
    window.NecesarioGuardar();
    if (window.MensajeGuardarPorObligacion(DocumentMenuCommands::kPreguntaDepurar())) {
        window.Documento().Compactar();
        Refrescar(window, kAnalisis);
    }
}

// ---- Invitations ----

// Whether the survey is addressed to invited respondents; otherwise says how to make it so.
bool PermiteInvitacion(winPrincipal& window) {
    if (EncuestaPorInvitacion(window.DBLite())) {
        return true;
    }
    ModMensajes::MsgBox2(DocumentMenuCommands::kNoEsInvitacion(), kNoteIcon, Nombre(window), &window);
    return false;
}

// The e-mail's sender and text and the script's address are set.
bool CamposDeInvitacionLlenos(winPrincipal& window) {
    const auto blank = [](const Diccionario& values, const char* key) {
        return ModFuncionesGenerales::ValorDiccionario(values, QString::fromLatin1(key))
            .toString()
            .trimmed()
            .isEmpty();
    };
    InvitacionesParametros invitaciones(window.DBLite());
    Diccionario mail;
    invitaciones.ObtenerParametrosCorreo(&mail);
    if (blank(mail, "emailfrom") || blank(mail, "emailbody")) {
        Error(window, ModuloFuncionesInvitacion::kErrorFaltaConfigurarEmailInvitacion());
        return false;
    }
    Diccionario address;
    invitaciones.ObtenerURLovinvitations(&address);
    if (blank(address, "url")) {
        Error(window, ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion());
        return false;
    }
    return true;
}

// Invite Users > Manually and From Text File: the checks, then their window (the Invitations
// section opens those it has).
Command Invitar(const char* item) {
    return [item](winPrincipal& window) {
        if (DocumentMenuCommands::PuedeInvitar(window)) {
            NoDisponible(item)(window);
        }
    };
}

// Reminders: the checks, then the Invitations section opens the window.
void Recordatorio(winPrincipal& window) {
    if (DocumentMenuCommands::PuedeRecordar(window)) {
        NoDisponible("InvitacionRecordatorio")(window);
    }
}

void ExportarInvitados(winPrincipal& window) {
    if (!PermiteInvitacion(window)) {
        return;
    }
    const QString path = Platform::FileDialogs().SaveFileName(
        DocumentMenuCommands::kExportarInvitadosTitulo(),
        ModuloFuncionesInvitacion::NombreArchivoExportacion(), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    auto* job = new InviteeListExport(window.DBLite(), path, &window);
    QPointer<winPrincipal> owner(&window);
    QObject::connect(job, &Job::Finished, &window, [owner, job](const JobResult& result) {
        job->deleteLater();
        if (result.status == 1) {
            return;
        }
        // Not from inside the job's own slice: a box runs an event loop of its own.
        QTimer::singleShot(0, owner, [owner, message = result.message] {
            if (owner->isVisible()) {
                Error(*owner, message);
            }
        });
    });
    job->Start();
}

void BorrarInvitados(winPrincipal& window) {
    if (!PermiteInvitacion(window) || !window.PuedeEscribir() ||
        !Preguntar(window, ModuloFuncionesInvitacion::kQuiereBorrarInvitaciones())) {
        return;
    }
    InvitacionesParametros(window.DBLite()).BorrarTodosInvitados();
    window.NecesarioGuardar();
    Refrescar(window, kInvitaciones);
}

// ---- By section ----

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

// An item whose section carries its command out itself (the Invitations section's settings
// windows, the Analysis section's views and filter): the table only binds it to the menu.
void EnLaSeccion(winPrincipal&) {}

struct Binding {
    const char* name;
    Command command;
};

const std::vector<Binding>& Bindings() {
    static const std::vector<Binding> bindings = {
        // File
        {"ArchivoGuardarDiagrama", [](winPrincipal&) { winDiagrama::ExportarTodos(); }},
        {"ArchivoImportarPregunta", NoDisponible("ArchivoImportarPregunta")},
        {"ArchivoExportarItem", PorSeccion("ArchivoExportarItem")},
        {"ExportarEncuestaCSV",
         [](winPrincipal& w) { ExportarResultados::Exportar(w, ExportKinds::Tipo::Texto); }},
        {"ExportarEncuestaPDF",
         [](winPrincipal& w) { ExportarResultados::Exportar(w, ExportKinds::Tipo::Pdf); }},
        {"ExportarEncuestaHTML",
         [](winPrincipal& w) { ExportarResultados::Exportar(w, ExportKinds::Tipo::HtmlResultados); }},
        // Edit
        {"EditBorrarElemento", PorSeccion("EditBorrarElemento")},
        {"EditarFind", winSearch::EditarFind},
        // View
        {"VistaEstadisticas", [](winPrincipal& w) { winEstadisticas::MenuEstadisticas(w); }},
        {"VistaDiagrama", winDiagrama::MostrarDiagrama},
        // Design
        {"DisenoEncuestaBloquearEncuesta", BloquearEncuesta},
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
        {"DisenoEncuestaCrearConfiguracion", CrearConfiguracion},
        {"DisenoEncuestaNuevoSurveySettings", [](winPrincipal&) { WinSurveySettings::Abrir(); }},
        // Analysis
        {"BaseDatosActualizar", ActualizarResultados},
        {"BaseDatosBorrar", BorrarResultados},
        {"BaseDatosDescartarUsuarios",
         [](winPrincipal& w) { winDescartarUsusarios::MenuDescartarUsuarios(w, 0); }},
        {"BaseDatosDepurar", Depurar},
        {"FiltrosNuevo", EnLaSeccion},
        {"FiltrosBorrar", EnLaSeccion},
        // Bound here, carried out by the Analysis section, which keeps the view and the filter.
        {"FiltrosMostrarTodo", EnLaSeccion},
        {"VistasPreguntas", EnLaSeccion},
        {"VistasDetalles", EnLaSeccion},
        {"PreguntaCruzadaVer", EnLaSeccion},
        {"PreguntaCruzadaAgregar", EnLaSeccion},
        {"PreguntaCruzadaAgregarPorGrupo", EnLaSeccion},
        // Invitations
        // Bound here, carried out by the Invitations section, which opens its windows.
        {"InvitacionConfigurarConexion", EnLaSeccion},
        {"InvitacionConfigurarCorreo", EnLaSeccion},
        {"InvitarManual", Invitar("InvitarManual")},
        // Hidden, and nothing is settled for it to do.
        {"InvitarBaseDatos", NoDisponible("InvitarBaseDatos")},
        {"InvitarArchivoTexto", Invitar("InvitarArchivoTexto")},
        {"InvitacionRecordatorio", Recordatorio},
        {"InvitacionExportar", ExportarInvitados},
        {"InvitacionBorrar", BorrarInvitados},
    };
    return bindings;
}

}  // namespace

void DocumentMenuCommands::AddMenuHandlers(winPrincipal& window) {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    for (const Binding& binding : Bindings()) {
        const QString item = QString::fromLatin1(binding.name);
        menus->AddMenuHandler(
            item,
            [&window, item] {
                window.EjecutarItem(item);
                return false;
            },
            &window);
    }
}

bool DocumentMenuCommands::Tiene(const QString& item) {
    for (const Binding& binding : Bindings()) {
        if (item.compare(QLatin1String(binding.name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void DocumentMenuCommands::Ejecutar(winPrincipal& window, const QString& item) {
    for (const Binding& binding : Bindings()) {
        if (item.compare(QLatin1String(binding.name), Qt::CaseInsensitive) == 0) {
            try {
                binding.command(window);
            } catch (const RuntimeException& e) {
                Error(window, e.Message());
            }
            return;
        }
    }
}

QStringList DocumentMenuCommands::ItemNames() {
    QStringList names;
    for (const Binding& binding : Bindings()) {
        names << QString::fromLatin1(binding.name);
    }
    return names;
}

bool DocumentMenuCommands::PuedeInvitar(winPrincipal& window) {
    return PermiteInvitacion(window) &&
           window.MensajeGuardarPorObligacion(
               ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion(Nombre(window))) &&
           CamposDeInvitacionLlenos(window);
}

bool DocumentMenuCommands::PuedeRecordar(winPrincipal& window) {
    if (!PermiteInvitacion(window)) {
        return false;
    }
    QString message;
    if (ModuloFuncionesInvitacion::InvitadosParaRecordar(window.DBLite(), &message).isEmpty()) {
        Error(window, message);
        return false;
    }
    return true;
}

QString DocumentMenuCommands::kNoEsInvitacion() {
    // The menus and the section's notice say the same thing in the same words.
    return InviteeListModel::kEncuestaNoAdmiteInvitacion();
}

QString DocumentMenuCommands::kErrorConfigurarBaseDatos() {
    return LocalText("ModuloMetodosToolbarAnalisis.kErrorConfigurarBaseDatos",
                     "Error: The Database Settings should be set up first, in the Design section.");
}

QString DocumentMenuCommands::kExportarInvitadosTitulo() {
    return LocalText("ModuloFuncionesInvitacion.kExportarInvitadosTitulo", "Export Invitations");
}

QString DocumentMenuCommands::kNecesitaGuardarAntesDeScript() {
    return LocalText("ccDiseno.kNecesitaGuardarAntesDeScript",
                     "The survey must be saved before you create the script. Do you want to save \"%1\"?");
}

QString DocumentMenuCommands::kScriptCreado() {
    return LocalText("ccDiseno.kScriptCreado", "The web survey was written into the folder \"%1\".");
}

QString DocumentMenuCommands::kPreguntaDepurar() {
    return LocalText("ccSeccionAnalyzer.kPreguntaDepurar",
                     "This process will take a few seconds and it will save all changes. Would you like to "
                     "continue?");
}
