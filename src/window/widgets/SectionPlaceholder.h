// SectionPlaceholder: the container of a section whose own container has not come yet (Analysis,
// Invitations): it says plainly what the section will hold and prints nothing. Its menu items and
// toolbar buttons run the window's command table. For the menus, the Invitations section's facts
// come from the document: whether the survey is by invitation, and the invitees its list would
// show.
#pragma once

#include "window/widgets/SectionContainer.h"

class SectionPlaceholder final : public SectionContainer {
    Q_OBJECT

  public:
    SectionPlaceholder(winPrincipal& window, int section);

    void Mostrarme() override;
    void EstadoMenus(MenuEnablingState& state) const override;

    static QString kTituloAnalisis();
    static QString kTextoAnalisis();
    static QString kTituloInvitaciones();
    static QString kTextoInvitaciones();
};
