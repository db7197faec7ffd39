// ResultadosPregunta: the results of one closed question as the Analysis section shows them,
// without any widget: the answer display data counted under a filter (LlenarDatosRespuesta), their
// value order (OrdenarValores), the rows of the answer table and of its folder row (LlenarLista,
// FilasCarpeta) and the question's chart picture built from its stored chart settings
// (generateChart). The section's widgets only move these into their controls; ovstool and the
// tests read the same numbers. Nothing here writes to the document.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include "analysis/clsDatosRespuesta.h"
#include "document/clsDatosPregunta.h"

class ChartDisplayList;
class Database;

namespace ResultadosPregunta {

// The question as the results show it, read from the document with its chart settings (a
// question without its chart row gets the default row, as Preguntas::ObtenerDatos writes it); an
// id that names no question gives only the id.
clsDatosPregunta CargarPregunta(Database* db, int preid);
// Whether the question has an extra text box: it is no matrix or ranking row and its attribute,
// read as a number from its start, is not 0. Its typed answers hang under its last option.
bool TieneCajaExtra(const clsDatosPregunta& pregunta);
// Whether the answer table may end with the skipped rows (one answer per respondent: radio
// buttons, popup menus, matrix and ranking rows).
bool CuentaSkipped(int tipid);

// Whether the filter's answers and counts tables (those of all respondents for 0) are in the
// document: a damaged document may lack them.
bool TablasDelFiltro(Database* db, int filid);
// Whether the filter's answers hold a row; false too when its tables are missing.
bool HayResultados(Database* db, int filid);

// What the answer tables of every question under one filter share, read once for a whole report:
// whether the filter's tables are there, its number of respondents (the divisor of every
// percentage), whether a table ends with the skipped rows and, when it does, every question's
// skipped count.
struct Contexto {
    int filid = 0;
    bool tablas = false;
    double respondentes = 0;
    bool mostrarSkipped = false;
    QHash<int, int> skipped;
};
// The preferences' choice whether the answer tables end with the skipped rows.
bool MostrarSkippedPreferencia();
Contexto LeerContexto(Database* db, int filid, bool mostrarSkipped);

// Reloads the answers of the question under the filter (0: all respondents) in document order:
// counts, and percentages of the filter's respondents; for a question with an extra text box also
// its groups and its ungrouped open answers with their shares of the last option's percentage.
// A filter without respondents, or without open answers, gives shares of 0. A filter whose
// tables are missing gives no answers at all.
void LlenarDatosRespuesta(Database* db, const clsDatosPregunta& pregunta, int filid,
                          clsDatosRespuesta& datos);
// The same with what the filter's questions share read beforehand.
void LlenarDatosRespuesta(Database* db, const clsDatosPregunta& pregunta, const Contexto& contexto,
                          clsDatosRespuesta& datos);

// Puts loaded display data into the value order: "original" leaves them; "descendente" largest
// first; "ascendente" and any other text smallest first. Percentages decide with the format
// "porcentaje", counts otherwise; equal values keep their document order; labels and ids follow
// their values, colours stay where they are. ArrayValores receives the deciding values.
void OrdenarValores(const QString& orden, const QString& formato, clsDatosRespuesta& datos);

// The values the chart draws: the percentages with the format "porcentaje", the counts otherwise.
QList<double> ValoresGrafico(const QString& formato, const clsDatosRespuesta& datos);

// One row of the answer table.
struct Fila {
    enum Tipo { Respuesta, Carpeta, SkippedVacia, Skipped };
    Tipo tipo = Respuesta;
    QString texto;
    QString porcentaje;
    QString cantidad;
    // The answer id in decimal (empty on the skipped rows).
    QString id;
};
// The answer table's rows: one per answer in the data's order (the option that carries the
// extra text box a folder row), then, when asked and some respondent skipped the question, a
// blank row and the "[Skipped]" row. Percentages are written with the pattern formatoDecimales.
QList<Fila> LlenarLista(const clsDatosPregunta& pregunta, const clsDatosRespuesta& datos,
                        const QString& formatoDecimales, bool mostrarSkipped, int skipped);

// One row under the folder row: a group (gruid above 0) or an ungrouped open answer (sraid).
struct FilaHija {
    QString texto;
    QString porcentaje;
    QString cantidad;
    int gruid = 0;
    int sraid = 0;
};
// The groups, most numerous first, then the ungrouped open answers alphabetically.
QList<FilaHija> FilasCarpeta(const clsDatosRespuesta& datos, const QString& formatoDecimales);

// A question's results as the results view shows them, for the reports: the question and its
// display data in the stored value order, the answer table's rows (the skipped rows as the
// context asks) and the rows under its folder row.
struct Tabla {
    clsDatosPregunta pregunta;
    clsDatosRespuesta datos;
    QList<Fila> filas;
    QList<FilaHija> hijas;
};
Tabla TablaDePregunta(Database* db, int preid, const Contexto& contexto, const QString& formatoDecimales);

// Whether joining the ticked rows asks for a new group's name: not when exactly one group and at
// least one open answer are ticked, since the answers then join that group.
bool PideNombre(const QList<int>& grupos, const QList<int>& respuestas);
// Joins the ticked open answers and groups as one change: the answers into the one ticked group,
// or into a new group of that name (trimmed empty: nothing is written) into which the ticked
// groups are merged first. The group that received them, or 0 when nothing was written.
int Agrupar(Database* db, const QList<int>& grupos, const QList<int>& respuestas, const QString& nombre);

// The drawing code of a stored chart kind: 1 horizontal bars (also "0"), 2 columns, 3 line,
// 4 pie, 5 stacked bars; 0 for any other text.
int CodigoTipoGrafico(const QString& tipo);
// The marker code of the line chart's stored marker name; 0 (no marker) for an unknown name.
int CodigoConexion(const QString& nombre);

// The background colours of every chart: the gradient's start and end and the frame.
struct ColoresFondo {
    QColor inicio;
    QColor fin;
    QColor marco;
};
// The preferences' chart background colours.
ColoresFondo ColoresFondoPreferencias();

// The question's chart of the kind at that size, from its display data in their present order
// and its stored settings; the null picture for a kind that names no question chart (the stacked
// bars are a matrix's) or a size of nothing. ArrayValores receives the charted values. Given a
// display list, the chart is only recorded into it (the picture returned is null).
QImage generateChart(const QString& tipo, int width, int height, const clsDatosPregunta& pregunta,
                     clsDatosRespuesta& datos, const QString& formatoDecimales, const ColoresFondo& fondo,
                     qreal devicePixelRatio = 1.0, ChartDisplayList* drawing = nullptr);

// What a view drew a question's chart from: the question with its stored settings, its display
// data, the size and pixel ratio, the number pattern and the background colours (nothing drawn: a
// size of nothing). Whatever prints or exports the chart draws it again from these.
struct GraficoDibujado {
    clsDatosPregunta pregunta{};
    clsDatosRespuesta datos{};
    int width = 0;
    int height = 0;
    QString formatoDecimales{};
    ColoresFondo fondo{};
    qreal devicePixelRatio = 1.0;
};
// The chart drawn again (generateChart of the question's kind) at that pixel ratio; the null
// picture where none could be drawn.
QImage Redibujar(const GraficoDibujado& grafico, qreal devicePixelRatio);
// The same at the ratio it was drawn at: the picture the view showed.
QImage Redibujar(const GraficoDibujado& grafico);

// The chart a report shows for the table: the view's chart at that size, horizontal bars for a
// stored kind the view draws no question chart for.
QImage GraficoInforme(Tabla& tabla, int width, int height, const QString& formatoDecimales,
                      const ColoresFondo& fondo, qreal devicePixelRatio = 1.0,
                      ChartDisplayList* drawing = nullptr);

}  // namespace ResultadosPregunta
