// ccSeccionInvitaciones, its commands: the items of the Invitations menu and the invitation
// toolbar, each bound by name to the section's command. The settings windows can be edited in any
// survey; inviting, reminding, the export and the deletion first check that the survey invites.
#include <QPointer>
#include <QTimer>

#include "common/menu/MenuItem.h"
#include "common/platform/Exceptions.h"
#include "common/platform/Job.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "document/SurveyDocument.h"
#include "document/SurveySettings.h"
#include "invitations/InvitationsMenuRows.h"
#include "invitations/InviteeListExport.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinErroresInvitandoRemind.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "invitations/widgets/WinInvitarArchivoTexto.h"
#include "invitations/widgets/WinURLinvitacionPHP.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "section/MenuEnablingState.h"

namespace {

void Error(SectionHost& window, const QString& text) {
    ModMensajes::MsgBox2(text, ModMensajes::kStopIcon, window.NombreEncuesta(), &window.Ventana());
}

// Whether the survey is addressed to invited respondents, read from the document now; otherwise
// says how to make it so.
bool EncuestaInvita(SectionHost& window) {
    // Read from the document at each call, not from permiteInvitacion_, which holds what was read
    // when the section was last shown and may be out of date by the time a command runs.
    if (EncuestaPorInvitacion(window.DBLite())) {
        return true;
    }
    ModMensajes::MsgBox2(ccSeccionInvitaciones::kNoEsInvitacion(), ModMensajes::kNoteIcon,
                         window.NombreEncuesta(), &window.Ventana());
    return false;
}

// The e-mail's sender and text and the script's address are set.
bool CamposDeInvitacionLlenos(SectionHost& window) {
    // The e-mail is checked before the script's address, so when both are missing the user is told
    // of the e-mail first and of the address at the next attempt. A sender or body made only of
    // spaces counts as missing, because both are trimmed before the test.
    const SurveySettings settings = SurveySettings::Read(window.DBLite());
    if (settings.emailFrom.trimmed().isEmpty() || settings.emailBody.trimmed().isEmpty()) {
        Error(window, ModuloFuncionesInvitacion::kErrorFaltaConfigurarEmailInvitacion());
        return false;
    }
    if (settings.invitationUrl.isEmpty()) {
        Error(window, ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion());
        return false;
    }
    return true;
}

}  // namespace

// The one table behind both ComandoDisponible and EjecutarComando, so a command is offered exactly
// when it can be run. The array is static, which keeps the returned span valid after the call. An
// entry added here also needs its row in InvitationsMenuRows::kRows, or the build stops.
std::span<const ccSeccionInvitaciones::Comando> ccSeccionInvitaciones::Comandos() {
    static constexpr Comando comandos[] = {
        {MenuItem::InvitacionConfigurarConexion, &ccSeccionInvitaciones::MenuConfigurarConexion},
        {MenuItem::InvitacionConfigurarCorreo, &ccSeccionInvitaciones::MenuConfigurarCorreo},
        {MenuItem::InvitarManual, &ccSeccionInvitaciones::MenuInvitarManual},
        {MenuItem::InvitarArchivoTexto, &ccSeccionInvitaciones::MenuInvitarArchivoTexto},
        {MenuItem::InvitacionRecordatorio, &ccSeccionInvitaciones::MenuRecordatorio},
        {MenuItem::InvitacionExportar, &ccSeccionInvitaciones::MenuExportar},
        {MenuItem::InvitacionBorrar, &ccSeccionInvitaciones::MenuBorrar},
    };
    static_assert(CadaComandoConFila(comandos, InvitationsMenuRows::kRows),
                  "each command of the Invitations section has its row in InvitationsMenuRows.h");
    return comandos;
}

// Answers only whether the section knows the item. Whether the survey invites, or the document can
// be written, is checked when the command runs, since those answers can change while the menu is
// up. Items outside the table are left to SectionContainer.
bool ccSeccionInvitaciones::ComandoDisponible(MenuItem item) const {
    for (const Comando& comando : Comandos()) {
        if (item == comando.item) {
            return true;
        }
    }
    return SectionContainer::ComandoDisponible(item);
}

// The section's own commands take no argument, so row is passed on only with items that go to
// SectionContainer. A RuntimeException from a command ends here as a box; exceptions of other
// types go on to the caller.
void ccSeccionInvitaciones::EjecutarComando(MenuItem item, const QVariant& row) {
    for (const Comando& comando : Comandos()) {
        if (item == comando.item) {
            try {
                (this->*comando.ejecutar)();
            } catch (const RuntimeException& failure) {
                // A document whose settings cannot be read: told as the window's commands tell it.
                Error(Window(), StorageFault::TextoParaUsuario(failure));
            }
            // Reached after a failure too, so an item of the table is never handed to the base
            // class as well.
            return;
        }
    }
    SectionContainer::EjecutarComando(item, row);
}

// The order matters, as the first refusal stops the chain. A survey that is not by invitation gets
// one box and no question about saving, and the settings are read last, after the user has dealt
// with unsaved changes.
bool ccSeccionInvitaciones::PuedeInvitar() {
    SectionHost& window = Window();
    return EncuestaInvita(window) &&
           window.MensajeGuardarPorObligacion(
               ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion(window.NombreEncuesta())) &&
           CamposDeInvitacionLlenos(window);
}

bool ccSeccionInvitaciones::PuedeRecordar() {
    SectionHost& window = Window();
    if (!EncuestaInvita(window)) {
        return false;
    }
    QString message;
    // Only whether the list is empty counts here. The text shown on refusal is the one
    // InvitadosParaRecordar leaves in message.
    if (ModuloFuncionesInvitacion::InvitadosParaRecordar(window.DBLite(), &message).isEmpty()) {
        Error(window, message);
        return false;
    }
    return true;
}

void ccSeccionInvitaciones::MenuConfigurarConexion() {
    WinURLinvitacionPHP::AccionAsignarURLInvitacion(Window(), {}, {});
}

void ccSeccionInvitaciones::MenuConfigurarCorreo() {
    WinConfiguraEmail::AccionConfigurarCorreoInvitacion(Window(), {}, {});
}

void ccSeccionInvitaciones::MenuInvitarManual() {
    if (PuedeInvitar()) {
        // The section passes itself along because it is the InvitationsHost: IniciarInvitacion
        // starts the run, and the lines typed by hand are kept in the section so that they outlive
        // the window.
        WinInvitaManual::Mostrar(Window(), *this);
    }
}

void ccSeccionInvitaciones::MenuInvitarArchivoTexto() {
    if (PuedeInvitar()) {
        WinInvitarArchivoTexto::Mostrar(Window(), *this);
    }
}

void ccSeccionInvitaciones::MenuRecordatorio() {
    if (PuedeRecordar()) {
        // The window is set to those who have not answered only after Mostrar has returned it, so
        // Mostrar must hand back a window that still exists.
        WinErroresInvitandoRemind::Mostrar(Window(), *this)->SetRemindPorNoContestados();
    }
}

void ccSeccionInvitaciones::MenuExportar() {
    SectionHost& window = Window();
    if (!EncuestaInvita(window)) {
        return;
    }
    const QString path = Platform::FileDialogs().SaveFileName(
        kExportarInvitadosTitulo(), ModuloFuncionesInvitacion::NombreArchivoExportacion(),
        QStringLiteral("CSV (*.csv)"));
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty()) {
        return;
    }
    auto* job = new InviteeListExport(window.DBLite(), path, &window.Ventana());
    QPointer<QWidget> owner(qobject_cast<QWidget*>(&window.Ventana()));
    // Connected before Start, so that a job that ends quickly is still heard. The document window
    // is the context object: once it is destroyed, the handler no longer runs.
    QObject::connect(job, &Job::Finished, &window.Ventana(), [owner, job, &window](const Outcome& result) {
        // The job is still emitting Finished at this point, so it is released later from the event
        // loop instead of being deleted under its own signal.
        job->deleteLater();
        // Code 1 ends the export without a box; any other outcome is shown to the user.
        if (result.code == 1) {
            return;
        }
        // Not from inside the job's own slice: a box runs an event loop of its own.
        QTimer::singleShot(0, owner, [owner, &window, result] {
            // The window may have been hidden between the end of the job and this turn of the
            // event loop, and then the outcome is dropped. If it was destroyed, the timer does not
            // fire, since owner is its context.
            if (owner->isVisible()) {
                ModMensajes::ShowOutcome(result, &window.Ventana(), window.NombreEncuesta(),
                                         ModMensajes::kStopIcon);
            }
        });
    });
    job->Start();
}

void ccSeccionInvitaciones::MenuBorrar() {
    SectionHost& window = Window();
    // The question comes last, so nobody is asked to confirm a deletion that the survey or the
    // document's state would refuse. Any answer but Yes leaves the invitees as they are.
    if (!EncuestaInvita(window) || !window.PuedeEscribir() ||
        ModMensajes::MsgBox2(ModuloFuncionesInvitacion::kQuiereBorrarInvitaciones(),
                             ModMensajes::kYesNo + ModMensajes::kCautionIcon, window.NombreEncuesta(),
                             &window.Ventana()) != ModMensajes::kYes) {
        return;
    }
    // The batch needs a name: an unnamed temporary would end on this line, before BorrarInvitados
    // runs. This one lasts until the function returns.
    const SurveyDocument::Batch lote(window.DBLite());
    // The list on show follows the document.
    ModMensajes::ShowOutcome(ModuloFuncionesInvitacion::BorrarInvitados(window.DBLite()), &window.Ventana(),
                             window.NombreEncuesta());
}

QString ccSeccionInvitaciones::kNoEsInvitacion() {
    return InviteeListModel::kEncuestaNoAdmiteInvitacion();
}

QString ccSeccionInvitaciones::kExportarInvitadosTitulo() {
    return LocalText("ModuloFuncionesInvitacion.kExportarInvitadosTitulo", "Export Invitations");
}
