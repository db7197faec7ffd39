// GraficoExportar: the chart picture of a question as the results reports show it, drawn as the
// results view draws it (the question's stored chart settings, its figures under the filter, the
// preferences' chart colours), and the percentages' number pattern the reports use.
#pragma once

#include <QImage>
#include <QString>

#include "analysis/ChartDisplayList.h"
#include "analysis/ResultadosPregunta.h"

class Database;

namespace GraficoExportar {

// The pattern chosen for an export ("#", "#.00"), or the application's when none was chosen.
QString FormatoDecimales(const QString& elegido);
// The chart of a question whose results a report has read already.
QImage DeTabla(ResultadosPregunta::Tabla& tabla, int width, int height, const QString& formato,
               qreal ratio = 1.0);
// The same chart as a drawing: only its display list, no pixels.
ChartDisplayList DibujoDeTabla(ResultadosPregunta::Tabla& tabla, int width, int height,
                               const QString& formato);
// The chart of a question read afresh under the filter.
QImage DePregunta(Database* db, int filtro, int preid, int width, int height, const QString& formato);

}  // namespace GraficoExportar
