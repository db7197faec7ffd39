// clsDatosPregunta: one question as the views show it, read whole by Preguntas::ObtenerDatos: its
// stored row, its text with the running number a numbered survey shows, its number, its matrix or
// ranking group and its chart settings. A plain value: whoever shows a question holds its own.
#pragma once

#include <QString>

#include "document/QuestionRecord.h"
#include "document/StoredChartSettings.h"

struct clsDatosPregunta : StoredChartSettings {
    QuestionRecord registro;
    // The text as shown: numbered ("3) ...") when the survey numbers questions and the question is
    // no matrix or ranking row.
    QString Pregunta;
    int AutoNumero = 0;
    // The group of a matrix or ranking row; 0 for the other types.
    int Matid = 0;

    bool operator==(const clsDatosPregunta&) const = default;
};
