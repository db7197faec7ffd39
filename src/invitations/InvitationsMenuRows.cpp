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
    {MenuItem::InvitacionConfigurarConexion, Siempre, true, Writes::Shown},
    {MenuItem::InvitacionConfigurarCorreo, Siempre, true, Writes::Shown},
    {MenuItem::InvitarManual, PorInvitacion, true, Writes::Document},
    // Nothing carries out From Database and the window hides it; what it invited would be stored.
    {MenuItem::InvitarBaseDatos, Nunca, true, Writes::Document},
    {MenuItem::InvitarArchivoTexto, PorInvitacion, true, Writes::Document},
    // A reminder goes to the invitees the list shows.
    {MenuItem::InvitacionRecordatorio, [](const S& s) { return s.listedInvitees >= 1; }, true,
     Writes::Document},
    {MenuItem::InvitacionExportar, ConInvitados, true},
    {MenuItem::InvitacionBorrar, ConInvitados, true, Writes::Document},
};

}  // namespace

const SectionMenuRules& Reglas() {
    static const SectionMenuRules rules{Secciones::kInvitaciones, kRows, nullptr, nullptr};
    return rules;
}

}  // namespace InvitationsMenuRows
