// DatosSeleccion: what the Design section's outline and page picture selected last, read from the
// section's document: the survey-wide values, the page, the question (for a group, its first row
// question) and the group. Only the section reads it: whoever opens an editor or a view hands it
// the element it shows.
#pragma once

#include <functional>

#include "design/clsDatosEncuesta.h"
#include "design/clsDatosPagina.h"
#include "document/clsDatosPregunta.h"

class Database;

class DatosSeleccion {
  public:
    explicit DatosSeleccion(std::function<Database*()> db);
    DatosSeleccion(const DatosSeleccion&) = delete;
    DatosSeleccion& operator=(const DatosSeleccion&) = delete;

    Database* DBLite() const { return db_ ? db_() : nullptr; }

    // The question read anew, with its chart settings: an id that names no question leaves the id
    // and every other field empty.
    void CargarPregunta(int preid);

    clsDatosEncuesta MyclsDatosEncuesta;
    clsDatosPagina MyclsDatosPagina;
    clsDatosPregunta MyclsDatosPregunta;
    // The group selected, or that holds the selected question; 0 when none.
    int MatID = 0;

  private:
    std::function<Database*()> db_;
};
