// BotonesToolbarInvitaciones: the button set of the Invitations section's toolbar (connection, mail settings,
// inviting, reminders), stored under the bar name "invitacion". Its caption texts (the window recognises a
// clicked button by its caption), the record of each entry id as a stored bar names it, and the ids of the
// coded default layout.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <span>

#include "controls/BotonToolbarPreferencias.h"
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
// Every caption of the set by the name of its text.
std::span<const ToolbarCaption> Captions();
// Ids that earlier layouts used and that now name nothing: a stored bar that lists them shows
// nothing in their place.
QList<int> RetiredIds();
// The coded default layout: entry ids in bar order (-1 a separator, menu rows after their button).
QList<int> IdsPorDefecto();

}  // namespace BotonesToolbarInvitaciones
