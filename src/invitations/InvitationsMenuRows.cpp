#include "invitations/InvitationsMenuRows.h"

namespace InvitationsMenuRows {

namespace {

using S = MenuEnablingState;

// Only a survey by invitation has users to invite.
bool PorInvitacion(const S& s) {
    return s.invitationOnly;
}
bool ConInvitados(const S& s) {
    return s.storedInvitees.value_or(false);
}

constexpr MenuRow kRows[] = {
    {MenuItem::ArchivoImprimir, Nunca, false},
    {MenuItem::VistaValidaciones, Nunca, false},
    {MenuItem::VistaDiagrama, [](const S& s) { return s.pages.value_or(0) >= 1; }, false},
    {MenuItem::InvitacionConfigurarConexion, Siempre, true},
    {MenuItem::InvitacionConfigurarCorreo, Siempre, true},
    {MenuItem::InvitarManual, PorInvitacion, true},
    {MenuItem::InvitarArchivoTexto, PorInvitacion, true},
    // A reminder goes to the invitees the list shows.
    {MenuItem::InvitacionRecordatorio, [](const S& s) { return s.listedInvitees >= 1; }, true},
    {MenuItem::InvitacionExportar, ConInvitados, true},
    {MenuItem::InvitacionBorrar, ConInvitados, true},
};

constexpr MenuItem kWriters[] = {
    MenuItem::InvitacionConfigurarConexion,
    MenuItem::InvitacionConfigurarCorreo,
    MenuItem::InvitarManual,
    MenuItem::InvitarBaseDatos,
    MenuItem::InvitarArchivoTexto,
    MenuItem::InvitacionRecordatorio,
    MenuItem::InvitacionBorrar,
};

}  // namespace

const SectionMenuRules& Reglas() {
    static const SectionMenuRules rules{Secciones::kInvitaciones, kRows, nullptr, nullptr, kWriters};
    return rules;
}

}  // namespace InvitationsMenuRows
