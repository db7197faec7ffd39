// winPrincipal, the respondent details: the window's header pictures and their build are kept by
// the section that has them (SectionContainer::DetallesDeSeccion: the Analysis section's); the
// design editors restart the build through the window. Without such a section nothing is built or
// drawn.
#include "section/widgets/SectionContainer.h"
#include "window/widgets/winPrincipal.h"

namespace {

// The window asks its sections rather than naming the one that keeps them.
ModFuncionesOV::VentanaDetalles* DetallesDe(const winPrincipal& window) {
    for (int section = 0; section < DocumentWindowRules::kCantidadSecciones; ++section) {
        if (SectionContainer* container = window.Seccion(section)) {
            if (ModFuncionesOV::VentanaDetalles* detalles = container->DetallesDeSeccion()) {
                return detalles;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<ModFuncionesOV::ConstructorDetalle>& winPrincipal::MyDetalleJob() {
    ModFuncionesOV::VentanaDetalles* detalles = DetallesDe(*this);
    return detalles != nullptr ? detalles->MyDetalleJob() : sinDetalles_;
}

std::unique_ptr<ModFuncionesOV::ConstructorDetalle> winPrincipal::NuevoConstructorDetalle() {
    ModFuncionesOV::VentanaDetalles* detalles = DetallesDe(*this);
    return detalles != nullptr ? detalles->NuevoConstructorDetalle() : nullptr;
}

std::unique_ptr<ModFuncionesOV::DibujoDetalle> winPrincipal::NuevoDibujoDetalle() {
    ModFuncionesOV::VentanaDetalles* detalles = DetallesDe(*this);
    return detalles != nullptr ? detalles->NuevoDibujoDetalle() : nullptr;
}
