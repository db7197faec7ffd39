// QuestionRecord: a question's stored row (preddatos) as one value. Preguntas reads it
// (Registro for one question, RegistrosDePagina for a page's questions in one statement) and
// writes it whole (Insertar, Actualizar); the editors' drafts, the clipboard and the
// exported-questions file, the page picture, the survey check and the web generator all take
// their question from it, so a new per-question setting is one field here and one column in
// Preguntas' reader and writer.
#pragma once

#include <QString>

#include "document/QuestionAttribute.h"

struct QuestionRecord {
    int preid = 0;
    int pagid = 0;
    QString nombre;
    // The text as stored, without the running number a numbered survey shows before it.
    QString pregunta;
    // The style string of the text.
    QString estilo;
    int tipid = 0;
    QuestionAttribute atributo;
    bool obligatorio = false;
    // The place on its page, from 1.
    int orden = 0;
    // 1 the answers below the text, 2 beside it.
    int orientacion = 0;
    QString mensajeValidacion;

    bool operator==(const QuestionRecord&) const = default;
};
