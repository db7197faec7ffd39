#include "design/DatosSeleccion.h"

DatosSeleccion::DatosSeleccion(DatosTarget target) : target_(std::move(target)) {
    MyclsDatosPagina.Constructor(&target_);
    MyclsDatosPregunta.Constructor(&target_);
    MyclsDatosMatriz.Constructor(&target_);
}
