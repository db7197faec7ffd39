// ccSeccionInvitaciones, Find and Replace: the settings window of a hit that the Invitations
// section edits (the script's address, the e-mail), opened at the hit's field with the search text
// selected. It stands beside the Find and Replace window, which asks the section for it.
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinURLinvitacionPHP.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "window/widgets/winPrincipal.h"

bool ccSeccionInvitaciones::AbrirResultadoBusqueda(const QString& kind, int, const QString& control,
                                                   const QString& text) {
    if (kind == u"kBuscarParametrosURLInvitacion") {
        WinURLinvitacionPHP::AccionAsignarURLInvitacion(Window(), control, text);
    } else if (kind == u"kBuscarParametrosInvitacion") {
        WinConfiguraEmail::AccionConfigurarCorreoInvitacion(Window(), control, text);
    } else {
        return false;
    }
    return true;
}
