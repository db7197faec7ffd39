// ImprimirVista: what File > Print puts on paper for an Analysis view, composed from what the view
// already holds: a question's chart at four fifths of its size over its answer table; the
// question's open answers, all of them, numbered from 0; the matrix chart, the matrix table and
// the selected row question's chart over that question's ruled answer table; a cross-tabulation's
// table under its two captions. A view is a stack of bands (a chart, a table, a heading, a row),
// each painted as drawing, so that on paper its texts stay texts and its charts keep the
// resolution they were drawn at; one point of the layout is one pixel of the view's picture. A
// chart that was never drawn (a null picture) takes no room, so the rest still prints.
//
// On sheets (Paginar) the bands follow one another: a band that does not fit in what is left of
// a sheet goes on the next one, a band wider than the sheet is scaled to its width, a chart (a
// band kept whole) taller than the sheet is scaled to its height too, and only a band taller
// than a whole sheet is cut, between the rows of a table where it can be.
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "analysis/MatrixResults.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/VistaAnalisis.h"

class Database;
class DibujarTabla;
class QPainter;
class clsDatosRespuesta;

namespace ImprimirVista {

// One band of a view: its area in the view (points from the view's top-left corner) and what
// paints it.
struct Bloque {
    QRect area;
    // Paints the band with its top-left corner at the painter's origin; visible is the part of it
    // that goes on the sheet, in the band's coordinates (what lies outside it may be left out).
    std::function<void(QPainter& painter, const QRect& visible)> pintar;
    // Kept whole on one sheet, scaled down to fit it where it is larger (a chart with its legend).
    bool entero = false;
    // Where a band taller than a sheet may be cut, in the band's coordinates, ascending.
    QList<int> cortes;
    // Starts on the sheet of the band after it (a heading over its first row).
    bool conSiguiente = false;
};

struct Vista {
    // The size of the whole view, one point a pixel of its picture.
    QSize tamano;
    QList<Bloque> bloques;
};

// A chart as the view shows it, and what draws it again at another pixel ratio (none: it prints as
// shown). On paper a chart is drawn again for kResolucionPapel at the size it is printed at.
struct Grafico {
    Grafico(QImage shown = {}, std::function<QImage(qreal pixelRatio)> redraw = {}, QSize measured = {})
        : picture(std::move(shown)), dibujar(std::move(redraw)), tamano(measured) {}
    QImage picture;
    std::function<QImage(qreal pixelRatio)> dibujar;
    // The size the view gave the chart, kept where it drew none.
    QSize tamano;
};
// A chart as a view drew it, drawn again from what the view drew it from: at the view's pixel
// ratio for the layout, at another for paper (none drawn: no chart).
Grafico DeResultados(const ResultadosPregunta::GraficoDibujado& grafico);
Grafico DeResultados(const MatrixResults::GraficoDibujado& grafico);
// The dots per inch a chart is drawn again at for paper: about a printer's, and still a picture of
// a few megabytes.
inline constexpr qreal kResolucionPapel = 300;

// A band that paints the picture at its own size (its device pixel ratio kept), whole when entero.
Bloque Dibujo(const QImage& picture, bool entero);
// A band that paints the ruled table as drawing, cut between its rows.
Bloque Tabla(const DibujarTabla& tabla);

// View 0: the chart scaled to four fifths (fractions dropped), then the heading (answers, "%",
// "#") and one 12-point row per answer, group and open text in no group. A question whose view
// drew no chart prints its rows as wide as the chart would have been, at the top.
Vista Pregunta(const Grafico& chart, const clsDatosRespuesta& datos, const QString& formatoDecimales,
               const QString& kRespuestas);
// View 1: the question's text, the heading ("#", "ID", answers), then each answer with its
// number, respondent and text wrapped to the width less 65. ancho: the page width less 10.
Vista Abiertas(const QString& pregunta, const QList<int>& susids, const QStringList& textos, int ancho,
               const QString& kRespuestas);
// View 3: the matrix chart, the table and the row question's chart one above the other, then the
// row question's answers in a ruled grid ("%" and "°" columns; counts on answer rows only). The
// view is as wide as the row question's chart and the table side by side, plus 10.
Vista Matriz(const Grafico& matriz, const Bloque& tabla, const Grafico& chart, const clsDatosRespuesta& datos,
             const QString& formatoDecimales, const QString& kRespuestas);
// View 4: "Rows: name" at y 12 and "Columns: name" at y 30 over the table, 40 lower.
Vista Cruzada(const Bloque& tabla, const QString& filas, const QString& columnas);

// What File > Print puts on paper for the view on show, composed from its record: a question's
// chart and answers, its open answers (all of them, read again from the document under the filter
// they were listed under, the page width less 10 being ancho), the matrix group with its row
// question, a cross-tabulation. None for a view without a record: nothing is printed.
std::optional<Vista> DeVista(const VistaAnalisis::Mostrada& vista, Database* db, int ancho,
                             const QString& formatoDecimales);

// The whole view as one white picture of its size.
QImage Imagen(const Vista& vista);

// Where a band, or the part of it that fits, goes on paper.
struct Pieza {
    int hoja = 0;  // the sheet, from 0
    qsizetype bloque = 0;
    QRect parte;     // the part of the band, in its coordinates
    QPointF origen;  // where the part's top-left corner stands on the sheet
    qreal escala = 1.0;
};
// The view laid out on sheets of that size (points), in the order of its bands.
QList<Pieza> Paginar(const Vista& vista, const QSize& hoja);
// The number of sheets the pieces fill.
int CantidadHojas(const QList<Pieza>& piezas);
// Paints the pieces of one sheet, the painter's origin at the sheet's top-left corner.
void PintarHoja(const Vista& vista, const QList<Pieza>& piezas, int hoja, QPainter& painter);

// The rows of a question's answer table in the order they print: text, percentage, count.
QList<QStringList> FilasRespuestas(const clsDatosRespuesta& datos, const QString& formatoDecimales);

}  // namespace ImprimirVista
