// DocumentMenuCommands, the rows of the Invitations section's menu: the checks before inviting and
// reminding, the export and the deletion of the invitees. The settings windows and the invitation
// windows the section opens itself.
#include <QPointer>
#include <QTimer>

#include "common/platform/Job.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "document/InvitacionesParametros.h"
#include "invitations/InviteeListExport.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "section/MenuEnablingState.h"
#include "window/widgets/DocumentMenuCommands.h"
#include "window/widgets/DocumentMenuCommandsTabla.h"
#include "window/widgets/winPrincipal.h"

using namespace DocumentWindowRules;

namespace DocumentMenuCommandsTabla {

namespace {

using ModMensajes::kNoteIcon;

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
    QObject::connect(job, &Job::Finished, &window, [owner, job](const Outcome& result) {
        job->deleteLater();
        if (result.codigo == 1) {
            return;
        }
        // Not from inside the job's own slice: a box runs an event loop of its own.
        QTimer::singleShot(0, owner, [owner, message = result.Texto()] {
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

}  // namespace

std::vector<Binding> FilasInvitaciones() {
    return {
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
}

}  // namespace DocumentMenuCommandsTabla

using namespace DocumentMenuCommandsTabla;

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

QString DocumentMenuCommands::kExportarInvitadosTitulo() {
    return LocalText("ModuloFuncionesInvitacion.kExportarInvitadosTitulo", "Export Invitations");
}
