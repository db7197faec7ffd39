// DatosGrupo: one matrix or ranking group as the views show it, read whole by
// Preguntas::ObtenerDatosMatriz: its stored name, title and style, the title with the running
// number a numbered survey shows, its number and its chart settings (all empty when the group has
// no chart row).
#pragma once

#include <QString>

#include "document/StoredChartSettings.h"

struct DatosGrupo : StoredChartSettings {
    int MatID = 0;
    QString Nombre;
    // Numbered ("4) ...") when the survey numbers its questions.
    QString Titulo;
    QString TituloSinNumero;
    int AutoNumero = 0;
    QString Estilo;

    bool operator==(const DatosGrupo&) const = default;
};
