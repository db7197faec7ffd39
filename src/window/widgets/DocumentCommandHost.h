// DocumentCommandHost: the survey window as its own menu commands (DocumentMenuCommands) and the
// Find and Replace window they open see it: what its sections see of it (SectionHost), and beyond
// that its document session (the lock, the purge, the modified mark) and its sections by number (a
// search hit is shown and edited by its section). winPrincipal implements it, so that none of them
// names the window's class.
#pragma once

#include "section/SectionHost.h"

class DocumentSession;
class SectionContainer;

class DocumentCommandHost : public SectionHost {
  public:
    virtual DocumentSession& Documento() = 0;
    // The section's container (Secciones::kDiseno, kAnalisis, kInvitaciones); null for another
    // number or a section not made.
    virtual SectionContainer* Seccion(int section) const = 0;
};
