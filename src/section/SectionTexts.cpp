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

QString kErrorMemoria() {
    return LocalText("ccDiseno.kErrorMemoria", "Error: Not enough memory");
}

QString kErrorImpresion() {
    return LocalText("ccDiseno.kErrorImpresion", "Printing Error");
}

}  // namespace Secciones
