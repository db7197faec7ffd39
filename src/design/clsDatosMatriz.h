// clsDatosMatriz: the matrix or ranking group that the survey window's selection last loaded: its
// texts and chart settings, and per row question its id, text, chart colour, answer counts and
// row percentages under the current filter.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "design/DatosTarget.h"
#include "design/StoredChartSettings.h"

class clsDatosMatriz : public StoredChartSettings {
  public:
    using Grid = QList<QList<double>>;

    QList<int> ArrayPreID;
    QList<QColor> ArrayColorGrafico;
    QStringList ArrayEtiqueta;
    Grid ArrayValores;
    Grid ArrayCantidad;
    Grid ArrayPorcentaje;
    QStringList ArrayPreguntas;
    // Numbered ("4) ...") when the survey numbers its questions.
    QString Titulo;
    QString Nombre;
    int MatID = 0;
    int AutoNumero = 0;
    QString Estilo;
    QString TituloSinNumero;

    // Replaces the contents with the group's; a group that cannot be read leaves them cleared with
    // MatID the id; without a connection nothing changes.
    void LlenarDatos(int matid);
    // Clears the contents but the label and value colours.
    void BorrarDatos();
    void Constructor(const DatosTarget* target) { target_ = target; }

  private:
    const DatosTarget* target_ = nullptr;
};
