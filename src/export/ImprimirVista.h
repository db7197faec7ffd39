// ImprimirVista: the one picture that File > Print puts on paper for an Analysis view, composed
// from what the view already holds: a question's chart at four fifths of its size over its answer
// table; the question's open answers, all of them, numbered from 0; the matrix chart, the matrix
// table picture and the selected row question's chart over that question's ruled answer table; a
// cross-tabulation's table under its two captions. One pixel prints as one point. A chart that
// was never drawn (a null picture) takes no room, so the rest still prints.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class clsDatosRespuesta;

namespace ImprimirVista {

// View 0: the chart scaled to four fifths (fractions dropped), then the heading (answers, "%",
// "#") and one 12-pixel row per answer, group and open text in no group.
QImage Pregunta(const QImage& chart, const clsDatosRespuesta& datos, const QString& formatoDecimales,
                const QString& kRespuestas);
// View 1: the question's text, the heading ("#", "ID", answers), then each answer with its
// number, respondent and text wrapped to the width less 65. ancho: the page width less 10.
QImage Abiertas(const QString& pregunta, const QList<int>& susids, const QStringList& textos, int ancho,
                const QString& kRespuestas);
// View 3: the matrix chart, the table picture and the row question's chart one above the other,
// then the row question's answers in a ruled grid ("%" and "°" columns; counts on answer rows
// only). The picture is as wide as the row question's chart and the table side by side, plus 10.
QImage Matriz(const QImage& matriz, const QImage& tabla, const QImage& chart, const clsDatosRespuesta& datos,
              const QString& formatoDecimales, const QString& kRespuestas);
// View 4: "Rows: name" at y 12 and "Columns: name" at y 30 over the table picture, 40 lower.
QImage Cruzada(const QImage& tabla, const QString& filas, const QString& columnas);

// The rows of a question's answer table in the order they print: text, percentage, count.
QList<QStringList> FilasRespuestas(const clsDatosRespuesta& datos, const QString& formatoDecimales);

}  // namespace ImprimirVista
