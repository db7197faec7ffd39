// OrigenAnalisis: what an export window takes of the Analysis section that opens it, filled by the
// section when it opens one, so that the export windows read no section: the filters the results
// can be exported under and the one in force, the respondents the details navigator lists and the
// one chosen there, and whether the section shows the respondents' details.
#pragma once

#include <QList>
#include <QString>

struct OrigenAnalisis {
    struct Filtro {
        // As the Filters menu shows it.
        QString nombre;
        int id = 0;
    };
    // In the Filters menu's order.
    QList<Filtro> filtros;
    // 0 for none.
    int filtroActual = 0;
    // The navigator's respondents in row order, and the chosen row (-1 for none).
    QList<int> ids;
    int seleccionado = -1;
    bool detalleMostrado = false;
};
