/*
 * Defines the Invitations toolbar, where one button opens a menu whose rows are entries of their
 * own. The caption, entry, retired-id and default-order tables are gathered into one set object on
 * the first call of Set(), and ObtenerDatosBotonInvitacion reads single records from it.
 */
#include "controls/BotonesToolbarInvitaciones.h"

#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"

#define ORVENDA_SET_TEXT(name, english)                                 \
    QString name() {                                                    \
        return LocalText("BotonesToolbarInvitaciones." #name, english); \
    }

namespace BotonesToolbarInvitaciones {

ORVENDA_SET_TEXT(ktbConexionInvitaciones, "Connection Setting")
ORVENDA_SET_TEXT(ktbConfigurarCorreoInvitaciones, "E-mail Set Up")
ORVENDA_SET_TEXT(ktbInvitarUsuarios, "Invite Users")
ORVENDA_SET_TEXT(ktbVerUsuariosInvitados, "Refresh List ")
ORVENDA_SET_TEXT(ktbInvitarPorBaseDatos, "From Database...")
ORVENDA_SET_TEXT(ktbInvitarPorManual, "Manually...")
ORVENDA_SET_TEXT(ktbInvitarPorArchivoTexto, "From Text File...")
ORVENDA_SET_TEXT(ktbRecordarInvitarUsuarios, "Send Invitation Reminders")

namespace {

constexpr ToolbarCaption kCaptions[] = {
    {"ktbConexionInvitaciones", &ktbConexionInvitaciones},
    {"ktbConfigurarCorreoInvitaciones", &ktbConfigurarCorreoInvitaciones},
    {"ktbInvitarUsuarios", &ktbInvitarUsuarios},
    {"ktbVerUsuariosInvitados", &ktbVerUsuariosInvitados},
    {"ktbInvitarPorBaseDatos", &ktbInvitarPorBaseDatos},
    {"ktbInvitarPorManual", &ktbInvitarPorManual},
    {"ktbInvitarPorArchivoTexto", &ktbInvitarPorArchivoTexto},
    {"ktbRecordarInvitarUsuarios", &ktbRecordarInvitarUsuarios},
};

// Menu rows carry null picture functions, so code that reads this table must check the pointer
// before calling it. The ids skip 5, which is listed in kRetiredIds.
constexpr ToolbarButtonDefinition kEntries[] = {
    {1, "ktbConexionInvitaciones", "Button", &Pictures::ConectionParameters32nsmb,
     &Pictures::ConectionParameters16nsmb},
    {2, "ktbConfigurarCorreoInvitaciones", "Button", &Pictures::Mailsettings32nsmb,
     &Pictures::Mailsettings16nsmb},
    {3, "ktbInvitarUsuarios", "ButtonWithMenu", &Pictures::Inviteusers32nsmb, &Pictures::Inviteusers16nsmb},
    {4, "ktbInvitarPorManual", "ButtonMenuItem", nullptr, nullptr},
    {6, "ktbInvitarPorArchivoTexto", "ButtonMenuItem", nullptr, nullptr},
    {7, "ktbRecordarInvitarUsuarios", "Button", &Pictures::Remind32nsmb, &Pictures::Remind16nsmb},
};

// A retired id must not be given to a new entry, since a bar stored earlier may still contain it.
constexpr int kRetiredIds[] = {5};
// The menu rows 4 and 6 directly follow 3, the button with the menu. Entry 7, the reminders, has a
// record but no place in the default row.
constexpr int kDefaultIds[] = {1, 2, -1, 3, 4, 6};

}  // namespace

// The arrays have static storage, so they outlive any use of the set.
const ToolbarButtonSet& Set() {
    static const ToolbarButtonSet set{"invitacion", kCaptions, kEntries, kRetiredIds, kDefaultIds};
    return set;
}

std::optional<BotonToolbarPreferencias> ObtenerDatosBotonInvitacion(int id) {
    return Set().Record(id);
}

}  // namespace BotonesToolbarInvitaciones
