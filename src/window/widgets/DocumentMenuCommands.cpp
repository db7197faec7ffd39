#include "window/widgets/DocumentMenuCommands.h"

#include <QPointer>
#include <QTimer>
#include <functional>

#include "app/widgets/MenuBarSistema.h"
#include "common/ColorHelpers.h"
#include "common/Exceptions.h"
#include "common/ModMensajes.h"
#include "common/PlatformServices.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/Resultados.h"
#include "invitations/InviteeListExport.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "window/ConfiguracionEncuesta.h"
#include "window/widgets/SectionContainer.h"
#include "window/widgets/SurveyWindowServices.h"
#include "window/widgets/WinTemporal.h"
#include "window/widgets/winPrincipal.h"

using namespace DocumentWindowRules;

namespace {

constexpr int kStopIcon = 16;
constexpr int kCautionIcon = 48;
constexpr int kNoteIcon = 64;
constexpr int kYesNo = 4;
constexpr int kYes = 6;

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
    Refrescar(window, kAnalisis);
}

void ActualizarResultados(winPrincipal& window) {
    Diccionario settings;
    if (ParametrosDataBase(window.DBLite()).ObtenerDatosConexionOriginal(&settings) < 1) {
        Error(window, DocumentMenuCommands::kErrorConfigurarBaseDatos());
        return;
    }
    SurveyWindowServices::Current().ComandoNoDisponible(window, QStringLiteral("BaseDatosActualizar"));
}

// ---- Invitations ----

// Whether the survey is addressed to invited respondents; otherwise says how to make it so.
bool PermiteInvitacion(winPrincipal& window) {
    Diccionario parameters;
    Encuestas(window.DBLite()).ObtenerParametrosEncuesta(&parameters);
    if (ModFuncionesGenerales::ValorDiccionario(parameters, QStringLiteral("invitacion")).toString() ==
        QLatin1String("True")) {
        return true;
    }
    ModMensajes::MsgBox2(DocumentMenuCommands::kNoEsInvitacion(), kNoteIcon, Nombre(window), &window);
    return false;
}

// The e-mail's sender and text and the script's address are set.
bool CamposDeInvitacionLlenos(winPrincipal& window) {
    InvitacionesParametros invitaciones(window.DBLite());
    Diccionario mail;
    invitaciones.ObtenerParametrosCorreo(&mail);
    if (ModFuncionesGenerales::ValorDiccionario(mail, QStringLiteral("emailfrom"))
            .toString()
            .trimmed()
            .isEmpty() ||
        ModFuncionesGenerales::ValorDiccionario(mail, QStringLiteral("emailbody"))
            .toString()
            .trimmed()
            .isEmpty()) {
        Error(window, ModuloFuncionesInvitacion::kErrorFaltaConfigurarEmailInvitacion());
        return false;
    }
    Diccionario address;
    invitaciones.ObtenerURLovinvitations(&address);
    if (ModFuncionesGenerales::ValorDiccionario(address, QStringLiteral("url"))
            .toString()
            .trimmed()
            .isEmpty()) {
        Error(window, ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion());
        return false;
    }
    return true;
}

// Invite Users > Manually and From Text File: the checks, then their window.
Command Invitar(const char* item) {
    return [item](winPrincipal& window) {
        if (PermiteInvitacion(window) &&
            window.MensajeGuardarPorObligacion(
                ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion(Nombre(window))) &&
            CamposDeInvitacionLlenos(window)) {
            NoDisponible(item)(window);
        }
    };
}

void Recordatorio(winPrincipal& window) {
    if (!PermiteInvitacion(window)) {
        return;
    }
    QString message;
    if (ModuloFuncionesInvitacion::InvitadosParaRecordar(window.DBLite(), &message).isEmpty()) {
        Error(window, message);
        return;
    }
    NoDisponible("InvitacionRecordatorio")(window);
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
        if (result.status == 1 || owner.isNull()) {
            return;
        }
        // Not from inside the job's own slice: a box runs an event loop of its own.
        QTimer::singleShot(0, owner, [owner, message = result.message] { Error(*owner, message); });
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
        if (window.SeccionMostrada() != kInvitaciones) {
            NoDisponible(item)(window);
        }
    };
}

struct Binding {
    const char* name;
    Command command;
};

const std::vector<Binding>& Bindings() {
    static const std::vector<Binding> bindings = {
        // File
        {"ArchivoGuardarDiagrama", NoDisponible("ArchivoGuardarDiagrama")},
        {"ArchivoImportarPregunta", NoDisponible("ArchivoImportarPregunta")},
        {"ArchivoExportarItem", PorSeccion("ArchivoExportarItem")},
        {"ExportarEncuestaCSV", NoDisponible("ExportarEncuestaCSV")},
        {"ExportarEncuestaPDF", NoDisponible("ExportarEncuestaPDF")},
        {"ExportarEncuestaHTML", NoDisponible("ExportarEncuestaHTML")},
        // Edit
        {"EditBorrarElemento", PorSeccion("EditBorrarElemento")},
        {"EditarFind", NoDisponible("EditarFind")},
        // View
        {"VistaEstadisticas", NoDisponible("VistaEstadisticas")},
        {"VistaDiagrama", NoDisponible("VistaDiagrama")},
        // Design
        {"DisenoEncuestaBloquearEncuesta", BloquearEncuesta},
        {"DisenoEncuestaAgregarPagina", NoDisponible("DisenoEncuestaAgregarPagina")},
        {"AgregarPreguntaAbierta", NoDisponible("AgregarPreguntaAbierta")},
        {"AgregarPreguntaSimple", NoDisponible("AgregarPreguntaSimple")},
        {"AgregarPreguntaMultiple", NoDisponible("AgregarPreguntaMultiple")},
        {"AgregarPreguntaEvaluacion", NoDisponible("AgregarPreguntaEvaluacion")},
        {"AgregarPreguntaClasificacion", NoDisponible("AgregarPreguntaClasificacion")},
        {"AgregarPreguntaFecha", NoDisponible("AgregarPreguntaFecha")},
        {"DisenoEncuestaReglas", NoDisponible("DisenoEncuestaReglas")},
        {"DisenoEncuestaHTMLParametros", NoDisponible("DisenoEncuestaHTMLParametros")},
        {"DisenoEncuestaPHPParametros", NoDisponible("DisenoEncuestaPHPParametros")},
        {"DisenoEncuestaBaseDatosparametros", NoDisponible("DisenoEncuestaBaseDatosparametros")},
        {"DisenoEncuestaParametrosEncuesta", [](winPrincipal& w) { w.AbrirParametrosEncuesta(0, {}, {}); }},
        {"DisenoEncuestaVistaPrevia", NoDisponible("DisenoEncuestaVistaPrevia")},
        {"DisenoEncuestaCrearPHPEncuesta", NoDisponible("DisenoEncuestaCrearPHPEncuesta")},
        {"DisenoEncuestaCrearConfiguracion", CrearConfiguracion},
        {"DisenoEncuestaNuevoSurveySettings", NoDisponible("DisenoEncuestaNuevoSurveySettings")},
        // Analysis
        {"BaseDatosActualizar", ActualizarResultados},
        {"BaseDatosBorrar", BorrarResultados},
        {"BaseDatosDescartarUsuarios", NoDisponible("BaseDatosDescartarUsuarios")},
        {"BaseDatosDepurar", NoDisponible("BaseDatosDepurar")},
        {"FiltrosNuevo", NoDisponible("FiltrosNuevo")},
        {"FiltrosBorrar", NoDisponible("FiltrosBorrar")},
        {"FiltrosMostrarTodo", NoDisponible("FiltrosMostrarTodo")},
        {"VistasPreguntas", NoDisponible("VistasPreguntas")},
        {"VistasDetalles", NoDisponible("VistasDetalles")},
        {"PreguntaCruzadaVer", NoDisponible("PreguntaCruzadaVer")},
        {"PreguntaCruzadaAgregar", NoDisponible("PreguntaCruzadaAgregar")},
        {"PreguntaCruzadaAgregarPorGrupo", NoDisponible("PreguntaCruzadaAgregarPorGrupo")},
        // Invitations
        {"InvitacionConfigurarConexion", NoDisponible("InvitacionConfigurarConexion")},
        {"InvitacionConfigurarCorreo", NoDisponible("InvitacionConfigurarCorreo")},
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
        menus->AddMenuHandler(
            QString::fromLatin1(binding.name),
            [&window, command = binding.command] {
                try {
                    command(window);
                } catch (const RuntimeException& e) {
                    Error(window, e.Message());
                }
                return false;
            },
            &window);
    }
}

QStringList DocumentMenuCommands::ItemNames() {
    QStringList names;
    for (const Binding& binding : Bindings()) {
        names << QString::fromLatin1(binding.name);
    }
    return names;
}

QString DocumentMenuCommands::kNoEsInvitacion() {
    return LocalText("ccSeccionInvitaciones.kNoEsInvitacion",
                     "This survey is not addressed to specific users. To turn it into an invitation, go to "
                     "Design -> Survey Settings -> Invitations");
}

QString DocumentMenuCommands::kErrorConfigurarBaseDatos() {
    return LocalText("ModuloMetodosToolbarAnalisis.kErrorConfigurarBaseDatos",
                     "Error: The Database Settings should be set up first, in the Design section.");
}

QString DocumentMenuCommands::kExportarInvitadosTitulo() {
    return LocalText("ModuloFuncionesInvitacion.kExportarInvitadosTitulo", "Export Invitations");
}
