// winPrincipal, the respondent details: the window's header pictures and their build are kept by
// its Analysis section; the design editors restart the build through the window.
#include "analysis/DetallesEncuesta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "window/widgets/winPrincipal.h"

namespace {

DetallesEncuesta& DetallesDe(const winPrincipal& window) {
    return static_cast<ccSeccionAnalyzer*>(window.Seccion(DocumentWindowRules::kAnalisis))->Detalles();
}

}  // namespace

std::unique_ptr<ModFuncionesOV::ConstructorDetalle>& winPrincipal::MyDetalleJob() {
    return DetallesDe(*this).MyDetalleJob();
}

std::unique_ptr<ModFuncionesOV::ConstructorDetalle> winPrincipal::NuevoConstructorDetalle() {
    return DetallesDe(*this).NuevoConstructorDetalle();
}

std::unique_ptr<ModFuncionesOV::DibujoDetalle> winPrincipal::NuevoDibujoDetalle() {
    return DetallesDe(*this).NuevoDibujoDetalle();
}
