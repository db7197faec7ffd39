// BotonesToolbarInvitaciones: the button set of the Invitations section's toolbar (connection, mail settings,
// inviting, reminders), stored under the bar name "invitacion". Its caption texts (the window recognises a
// clicked button by its caption), the record of each entry id as a stored bar names it, and the ids of the
// coded default layout.
#pragma once

#include <QString>
#include <optional>

#include "controls/ToolbarButtonSet.h"

namespace BotonesToolbarInvitaciones {

QString ktbConexionInvitaciones();
QString ktbConfigurarCorreoInvitaciones();
QString ktbInvitarUsuarios();
QString ktbVerUsuariosInvitados();
QString ktbInvitarPorBaseDatos();
QString ktbInvitarPorManual();
QString ktbInvitarPorArchivoTexto();
QString ktbRecordarInvitarUsuarios();

// A new record for the id, or nullopt when the set has no entry of that number.
std::optional<BotonToolbarPreferencias> ObtenerDatosBotonInvitacion(int id);
// The whole set: its captions, entries, retired ids and default layout.
const ToolbarButtonSet& Set();

}  // namespace BotonesToolbarInvitaciones
