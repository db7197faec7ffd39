// StoredChartSettings: the chart settings a question and a matrix group both store (kind, order,
// value format, the switches, the axes, the connector and the label and value colours), read from
// the one row their table class returns. clsDatosPregunta and clsDatosMatriz carry them as they are,
// so each setting is read and cleared in one place.
#pragma once

#include <QColor>
#include <QString>

#include "common/text/ColorHelpers.h"

struct StoredChartSettings {
    QString TipoGrafico;
    QString OrdenValores;
    QString FormatoValores;
    bool MostrarBorde = false;
    bool Mostrar3D = false;
    bool MostrarEtiqueta = false;
    int AreaEtiqueta = 0;
    bool MostrarValores = false;
    bool MostrarEjeX = false;
    int CantidadEjeX = 0;
    QColor ColorEjeX{0, 0, 0};
    bool MostrarEjeY = false;
    int CantidadEjeY = 0;
    QColor ColorEjeY{0, 0, 0};
    QString TipoConexion;
    int TamanoConexion = 0;
    QColor ColorEtiqueta{0, 0, 0};
    QColor ColorValores{0, 0, 0};

    // Replaces every setting with the row's; a missing key reads as its type's empty value.
    void ReadChartSettings(const Diccionario& datos);
    // Clears the settings but the label and value colours, which stay until the next read.
    void ClearChartSettings();
};
