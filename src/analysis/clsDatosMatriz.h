// clsDatosMatriz: a matrix or ranking group as the results show it: the group's data (its texts
// and chart settings) and, per row question, its id, text, chart colour, answer counts and row
// percentages under a filter. A plain value that whoever shows a group loads and holds.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "document/DatosGrupo.h"

class Database;

class clsDatosMatriz : public DatosGrupo {
  public:
    using Grid = QList<QList<double>>;

    QList<int> ArrayPreID;
    QList<QColor> ArrayColorGrafico;
    QStringList ArrayEtiqueta;
    Grid ArrayValores;
    Grid ArrayCantidad;
    Grid ArrayPorcentaje;
    QStringList ArrayPreguntas;

    // Replaces the contents with the group's, its answers counted under the filter (0: all
    // respondents); a group that cannot be read leaves them cleared with MatID the id; without a
    // connection nothing changes.
    void LlenarDatos(Database* db, int matid, int filid);
    // Clears the contents but the label and value colours.
    void BorrarDatos();
};
