/*
 * Supplies section captions, the status line and a few messages. The captions are the main
 * toolbar's own button texts, so button and status line cannot drift apart, and TextoEstado builds
 * on TextoSeccion when it is given no text.
 */
#include "section/SectionTexts.h"

#include "common/platform/PlatformServices.h"
#include "controls/BotonesToolbarPrincipal.h"
#include "section/SectionIds.h"

namespace Secciones {

QString TextoSeccion(int section) {
    switch (section) {
        case kDiseno:
            return BotonesToolbarPrincipal::ktbDiseno();
        case kAnalisis:
            return BotonesToolbarPrincipal::ktbResultados();
        case kInvitaciones:
            return BotonesToolbarPrincipal::ktbInvitaciones();
        default:
            return {};
    }
}

QString TextoEstado(const QString& text, int shown, int filterId, const QString& filterName) {
    if (!text.isEmpty()) {
        return text;
    }
    QString own = TextoSeccion(shown);
    // With an empty text, filter 3 named "Adults" turns the Analysis caption into "Analysis:
    // Adults"; id 0 or a negative id leaves the caption alone, as does any other section.
    if (shown == kAnalisis && filterId > 0) {
        own += QStringLiteral(": ") + filterName;
    }
    return own;
}

QString kErrorMemoria() {
    return LocalText("ccDiseno.kErrorMemoria", "Error: Not enough memory");
}

QString kErrorImpresion() {
    return LocalText("ccDiseno.kErrorImpresion", "Printing Error");
}

QString kErrorBaseDatosLocked() {
    return LocalText("winPrincipal.kErrorBaseDatosLocked",
                     "The survey is locked: You cannot modify the structure of the survey. Unlock the survey "
                     "to modify it, go to Design -> Lock Survey.");
}

}  // namespace Secciones
