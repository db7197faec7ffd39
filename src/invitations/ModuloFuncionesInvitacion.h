// ModuloFuncionesInvitacion: what the Invitations commands share that needs no window: their
// messages, the texts and default file name of the invitee list export, and the invitees a
// reminder goes to. The commands themselves (opening the settings and invitation windows, asking
// to save, deleting the invitees once asked) belong to the Invitations section; the deletion itself is here.
#pragma once

#include <QList>
#include <QString>

#include "common/platform/Outcome.h"
#include "invitations/Invitee.h"

class Database;

namespace ModuloFuncionesInvitacion {

QString kNecesitaGuardarAntesDeInvitacion();
QString kErrorFaltaConfigurarEmailInvitacion();
QString kErrorFaltaConfigurarURLInvitacion();
QString kErrorNoExistenInvitados();
QString kErrorNoExistenInvitadosParaRecordar();
QString kQuiereBorrarInvitaciones();

// The save question before inviting, for the document's file name: the text, a blank, the name
// between double quotes and a question mark.
QString PreguntaGuardarAntesDeInvitacion(const QString& fileName);

// The invitees of the document who have not answered yet, in id order, for a reminder run. Empty,
// with the message to show, when the document has no invitee or every invitee has answered.
QList<Invitee> InvitadosParaRecordar(Database* db, QString* mensaje);

// Every invitee of the document, in one savepoint; the list on show hears of it once it is kept.
Outcome BorrarInvitados(Database* db);

// ---- The invitee list export ----
QString kFecha();
QString kNombre();
QString kEmail();
QString kExtraData();
QString kCodigo();
QString kStatus();
QString kSi();
QString kNo();
QString kInvitaciones();
// The proposed file name: "Invitations.csv" in English.
QString NombreArchivoExportacion();

}  // namespace ModuloFuncionesInvitacion
