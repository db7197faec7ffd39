// clsDatosRespuesta: the answers of the selected question as parallel lists: on the design side
// their ids, labels and point values; in the results view their captions, colours, counts,
// percentages and charted values, with the open answers and their groups.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class clsDatosRespuesta {
  public:
    QList<int> Resid;
    QStringList Etiqueta;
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
    QList<int> ValorPuntos;

    // Empties every list.
    void BorrarDatos();
    // Appends one answer to the six lists of the results view, values as given.
    void LlenarDatos(int resid, const QString& caption, const QColor& color, const QString& label,
                     double percentage, int count);
};
