// SectionPlaceholder: the container of a section whose own container has not come yet (Analysis,
// Invitations): it says plainly what the section will hold, offers none of the section toolbar's
// commands and prints nothing.
#pragma once

#include "window/widgets/SectionContainer.h"

class SectionPlaceholder final : public SectionContainer {
    Q_OBJECT

  public:
    SectionPlaceholder(winPrincipal& window, int section);

    void Mostrarme() override;

    static QString kTituloAnalisis();
    static QString kTextoAnalisis();
    static QString kTituloInvitaciones();
    static QString kTextoInvitaciones();
};
