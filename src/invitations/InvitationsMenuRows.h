// InvitationsMenuRows: the enabling rows of the items the Invitations section owns (its menu, and
// the File and View items it withholds). The rows stand in the header, their rules in the source,
// so that the section's command table is checked against them where it is built
// (CadaComandoConFila): a command without its row does not compile.
#pragma once

#include "section/MenuEnablingRows.h"

namespace InvitationsMenuRows {

// The rows' rules.
// Only a survey by invitation has users to invite.
bool PorInvitacion(const MenuEnablingState& s);
bool ConInvitados(const MenuEnablingState& s);
// A reminder goes to the invitees the list shows.
bool ConInvitadosListados(const MenuEnablingState& s);

inline constexpr MenuRow kRows[] = {
    {MenuItem::ArchivoImprimir, Nunca, false},
    {MenuItem::VistaValidaciones, Nunca, false},
    {MenuItem::VistaDiagrama, ConPaginas, false},
    {MenuItem::InvitacionConfigurarConexion, Siempre, true, Writes::Shown},
    {MenuItem::InvitacionConfigurarCorreo, Siempre, true, Writes::Shown},
    {MenuItem::InvitarManual, PorInvitacion, true, Writes::Document},
    // Nothing carries out From Database and the window hides it; what it invited would be stored.
    {MenuItem::InvitarBaseDatos, Nunca, true, Writes::Document},
    {MenuItem::InvitarArchivoTexto, PorInvitacion, true, Writes::Document},
    {MenuItem::InvitacionRecordatorio, ConInvitadosListados, true, Writes::Document},
    {MenuItem::InvitacionExportar, ConInvitados, true},
    {MenuItem::InvitacionBorrar, ConInvitados, true, Writes::Document},
};

const SectionMenuRules& Reglas();

}  // namespace InvitationsMenuRows
