// DatosSeleccion: the display data of one survey window: the survey-wide values and the page,
// question, answers and group of the last selection, one holder of each, all reading through the
// window's connection. Whoever loads a holder last decides what every section reads.
#pragma once

#include "design/DatosTarget.h"
#include "design/clsDatosEncuesta.h"
#include "design/clsDatosMatriz.h"
#include "design/clsDatosPagina.h"
#include "design/clsDatosPregunta.h"
#include "design/clsDatosRespuesta.h"

class DatosSeleccion {
  public:
    explicit DatosSeleccion(DatosTarget target);
    DatosSeleccion(const DatosSeleccion&) = delete;
    DatosSeleccion& operator=(const DatosSeleccion&) = delete;

    const DatosTarget& Target() const { return target_; }
    Database* DBLite() const { return target_.DBLite(); }

    clsDatosEncuesta MyclsDatosEncuesta;
    clsDatosPagina MyclsDatosPagina;
    clsDatosPregunta MyclsDatosPregunta;
    clsDatosRespuesta MyclsDatosRespuesta;
    clsDatosMatriz MyclsDatosMatriz;

  private:
    DatosTarget target_;
};
