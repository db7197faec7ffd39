/*
 * Serves the wording of the invitation commands and the two document operations behind them:
 * picking out whom to remind and deleting the invitees. The texts are functions, not constants, so
 * LocalText is asked at each call and nothing is looked up before it is needed. The document
 * operations keep no state: each builds a short-lived InvitacionesParametros over the caller's
 * Database, and the caller learns the result from the returned list and message or from the
 * Outcome.
 */
#include "invitations/ModuloFuncionesInvitacion.h"

#include "common/platform/PlatformServices.h"
#include "common/sql/DocumentWrite.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/DocumentChange.h"
#include "document/InvitacionesParametros.h"

namespace ModuloFuncionesInvitacion {

// The sentence stops short of its end on purpose: PreguntaGuardarAntesDeInvitacion adds the file
// name and the question mark, so a translation must end the same way.
QString kNecesitaGuardarAntesDeInvitacion() {
    return LocalText("ModuloFuncionesInvitacion.kNecesitaGuardarAntesDeInvitacion",
                     "The survey must be saved before inviting. Do you want to save");
}
QString kErrorFaltaConfigurarEmailInvitacion() {
    return LocalText("ModuloFuncionesInvitacion.kErrorFaltaConfigurarEmailInvitacion",
                     "Error: The e-mail must be set up before sending the invitations.");
}
QString kErrorFaltaConfigurarURLInvitacion() {
    return LocalText(
        "ModuloFuncionesInvitacion.kErrorFaltaConfigurarURLInvitacion",
        "Error: Please include a URL in Invitations > Connection Settings, to send the invitations.");
}
QString kErrorNoExistenInvitados() {
    return LocalText("ModuloFuncionesInvitacion.kErrorNoExistenInvitados",
                     "Error: No users available to send the reminder to.");
}
QString kErrorNoExistenInvitadosParaRecordar() {
    return LocalText("ModuloFuncionesInvitacion.kErrorNoExistenInvitadosParaRecordar",
                     "Error: The users already answered, no users available to send the reminder to.");
}
QString kQuiereBorrarInvitaciones() {
    return LocalText("ModuloFuncionesInvitacion.kQuiereBorrarInvitaciones",
                     "Are you sure you want to delete all the invitations?\r"
                     "Invitations will be deleted even if there are anwers or invitations already sent.");
}

// For a file named club the result ends: Do you want to save "club"? An empty name still gives the
// pair of quotes.
QString PreguntaGuardarAntesDeInvitacion(const QString& fileName) {
    return kNecesitaGuardarAntesDeInvitacion() + QStringLiteral(" \"") + fileName + QStringLiteral("\"?");
}

// Two queries share one id list, and each has its own message when it does not return 1, so the
// caller can tell a document without invitees from one where nobody is left to remind.
QList<Invitee> InvitadosParaRecordar(Database* db, QString* mensaje) {
    InvitacionesParametros parametros(db);
    QList<int> ids;
    if (parametros.ObtenerInvitados(ids) != 1) {
        *mensaje = kErrorNoExistenInvitados();
        return {};
    }
    if (parametros.ObtenerInvitadosNoContestaron(ids) != 1) {
        *mensaje = kErrorNoExistenInvitadosParaRecordar();
        return {};
    }
    QList<Invitee> invitees;
    for (const int id : ids) {
        // Made anew for each id, so that a value of one person cannot carry over to the next.
        Diccionario datos;
        // A person whose data does not come back is passed over and the others still go into the
        // list.
        if (parametros.ObtenerDatosInvitado(id, &datos) == 1) {
            const auto text = [&datos](const char* key) {
                return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toString();
            };
            invitees.append({text("nombre"), text("email"), text("extradata")});
        }
    }
    // Wipes whatever the caller's string held before, so that an old text is not taken for a
    // refusal.
    mensaje->clear();
    return invitees;
}

QString kFecha() {
    return LocalText("ModuloFuncionesInvitacion.kFecha", "Invitation Date");
}
QString kNombre() {
    return LocalText("ModuloFuncionesInvitacion.kNombre", "User Name");
}
QString kEmail() {
    return LocalText("ModuloFuncionesInvitacion.kEmail", "User E-mail");
}
QString kExtraData() {
    return LocalText("ModuloFuncionesInvitacion.kExtraData", "User Extra Data");
}
QString kCodigo() {
    return LocalText("ModuloFuncionesInvitacion.kCodigo", "Invitation Code");
}
QString kStatus() {
    return LocalText("ModuloFuncionesInvitacion.kStatus", "Status");
}
QString kSi() {
    return LocalText("ModuloFuncionesInvitacion.kSi", "Yes");
}
QString kNo() {
    return LocalText("ModuloFuncionesInvitacion.kNo", "No");
}
QString kInvitaciones() {
    return LocalText("ModuloFuncionesInvitacion.kInvitaciones", "Invitations");
}

// The base name is the translated title, so the proposed file name follows the language; the
// extension is fixed.
QString NombreArchivoExportacion() {
    return ModFuncionesGenerales::ConvertirNombreArchivo(kInvitaciones()) + QStringLiteral(".csv");
}

// The deletion and its announcement are handed over as separate steps, which lets WriteDocument
// decide whether and when the second one runs.
Outcome BorrarInvitados(Database* db) {
    return WriteDocument(
        db, [db] { InvitacionesParametros(db).BorrarTodosInvitados(); },
        [db] { DocumentChange::Announce(db, DocumentChange::Deleted, DocumentChange::Element::Invitee); });
}

}  // namespace ModuloFuncionesInvitacion
