// winPrincipal, the respondent details: the window's header pictures and their build are kept by
// the section that has them (the Analysis section, DetallesDeSeccion); the design editors restart
// the build through the window. Without such a section nothing is built or drawn.
#include "section/widgets/SectionContainer.h"
#include "window/widgets/winPrincipal.h"

namespace {

ModFuncionesOV::VentanaDetalles* DetallesDe(const winPrincipal& window) {
    SectionContainer* analisis = window.Seccion(DocumentWindowRules::kAnalisis);
    return analisis != nullptr ? analisis->DetallesDeSeccion() : nullptr;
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
