// clsDatosRespuesta: the answers of a question as the results show them, as parallel lists: their
// ids, captions, colours, counts, percentages and charted values, with the open answers and their
// groups.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class clsDatosRespuesta {
  public:
    QList<int> Resid;
    QList<double> ArrayValores;
    QStringList ArrayCaption;
    QList<QColor> ArrayColor;
    QStringList ArrayTag;
    QStringList RespuestasAbiertas;
    QList<double> RespuestasAbiertasPorcentaje;
    QList<int> RespuestasAbiertasID;
    QStringList Grupos;
    QList<int> GruposID;
    QList<double> GruposPorcentajes;
    QList<double> ArrayCantidad;
    QList<double> ArrayPorcentaje;
    QList<int> GruposCantidad;

    // Empties every list.
    void BorrarDatos();
    // Appends one answer to the six lists of the results view, values as given.
    void LlenarDatos(int resid, const QString& caption, const QColor& color, const QString& label,
                     double percentage, int count);
};
