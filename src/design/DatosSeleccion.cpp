#include "design/DatosSeleccion.h"

#include "document/Preguntas.h"

DatosSeleccion::DatosSeleccion(std::function<Database*()> db) : db_(std::move(db)) {
    MyclsDatosPagina.Constructor(db_);
}

void DatosSeleccion::CargarPregunta(int preid) {
    clsDatosPregunta pregunta;
    if (Database* db = DBLite()) {
        Preguntas(db).ObtenerDatos(preid, pregunta);
    }
    pregunta.registro.preid = preid;
    MyclsDatosPregunta = pregunta;
}
