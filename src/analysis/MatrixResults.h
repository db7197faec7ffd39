// MatrixResults: the results of a matrix group as the Analysis section shows them, without any
// widget: the whole-matrix table (one row per row question, one column per answer, percentages or
// counts by the group's value format), its stacked chart from the group's stored chart settings,
// and the switch between percentages and quantities, stored for the group.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

#include "analysis/ResultadosPregunta.h"
#include "analysis/clsDatosMatriz.h"
#include "common/platform/Outcome.h"

class Database;

namespace MatrixResults {

// The answer columns the table shows at most.
inline constexpr int kColumnasMaximas = 63;

// The headings of the whole-matrix table: a blank over the row questions, then the answers the
// table shows.
QStringList Encabezados(const clsDatosMatriz& matriz);
// The rows of the whole-matrix table: the row question's text, then one cell per answer, written
// "12.5 %" with the decimal pattern for the format "porcentaje", as a plain count otherwise.
// ArrayValores receives the values shown.
QList<QStringList> Filas(clsDatosMatriz& matriz, const QString& formatoDecimales);

// The group's stacked chart at that size; the null picture for a group without rows or answers,
// or a size of nothing.
QImage Grafico(const clsDatosMatriz& matriz, int width, int height, const QString& formatoDecimales,
               const ResultadosPregunta::ColoresFondo& fondo, qreal devicePixelRatio = 1.0);

// What a view drew a group's stacked chart from (nothing drawn: a size of nothing); whatever
// prints or exports the chart draws it again from these.
struct GraficoDibujado {
    clsDatosMatriz matriz{};
    int width = 0;
    int height = 0;
    QString formatoDecimales{};
    ResultadosPregunta::ColoresFondo fondo{};
    qreal devicePixelRatio = 1.0;
};
// The chart drawn again at that pixel ratio, or at the one it was drawn at (the picture the view
// showed); the null picture where none could be drawn.
QImage Redibujar(const GraficoDibujado& grafico, qreal devicePixelRatio);
QImage Redibujar(const GraficoDibujado& grafico);

// Stores "porcentaje" or "cantidad" as the group's value format, giving a group without a chart
// row its default row first. Done when stored, else the stop box.
Outcome GuardarFormato(Database* db, int matid, const QString& formato);

}  // namespace MatrixResults
