// A question's row as the tests write it through Preguntas::Insertar and Actualizar, the columns
// in the order of the table; preid only for an update.
#pragma once

#include <QString>

#include "document/QuestionRecord.h"

inline QuestionRecord QuestionRow(int pagid, const QString& nombre, const QString& pregunta,
                                  const QString& estilo, int tipid, const QString& atributo, bool obligatorio,
                                  int orientacion, const QString& mensajeValidacion, int preid = 0) {
    QuestionRecord row;
    row.preid = preid;
    row.pagid = pagid;
    row.nombre = nombre;
    row.pregunta = pregunta;
    row.estilo = estilo;
    row.tipid = tipid;
    row.atributo = QuestionAttribute::Parse(atributo);
    row.obligatorio = obligatorio;
    row.orientacion = orientacion;
    row.mensajeValidacion = mensajeValidacion;
    return row;
}
