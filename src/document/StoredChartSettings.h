// StoredChartSettings: the chart settings a question (predgrafico) and a matrix or ranking group
// (predgraficomatriz) both store: kind, colour, order, value format, the switches, the axes, the
// connector and the label and value colours, read in one place from the row their table class
// returns, each in its stored form.
#pragma once

#include <QColor>
#include <QString>

class RecordSet;

struct StoredChartSettings {
    QString TipoGrafico;
    QColor ColorGrafico{0, 0, 0};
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

    // Every setting from a chart row whose value order stands in the column ordenColumn: a flag is
    // on only when it holds 1, an empty colour is black.
    void ReadChartRow(const RecordSet& row, const char* ordenColumn);
    // The settings a new question's chart row holds, of the preferred kind and colour.
    void SetDefaults(const QString& tipo, const QColor& color);

    bool operator==(const StoredChartSettings&) const = default;
};

// A colour as the chart settings store it, "r,g,b"; black for the empty text.
QColor StoredChartColor(const QString& text);
