/*
 * Loads a matrix or ranking group for display: first the group's texts and row ids, then each
 * row's own data and its answer summary. The first row fixes the labels and the width of both
 * grids, and later rows are fitted to it. The row arrays and the grids share the row index; the
 * second grid index is that of the label.
 */
#include "design/clsDatosMatriz.h"

#include "design/DatosLectura.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"

using namespace DatosLectura;

void clsDatosMatriz::LlenarDatos(int matid) {
    Database* db = target_ != nullptr ? target_->DBLite() : nullptr;
    Preguntas preguntas(db);
    Respuestas respuestas(db);
    // Has to stand before BorrarDatos: it is what keeps the group loaded earlier when there is no
    // connection.
    if (!preguntas.Succeeded() || !respuestas.Succeeded()) {
        return;
    }
    BorrarDatos();
    // Set after BorrarDatos, which zeroes it, and before the read, so the id stays even when the
    // group cannot be read.
    MatID = matid;
    Diccionario datos;
    QList<int> filas;
    if (preguntas.ObtenerDatosMatriz(matid, datos, filas) <= 0) {
        return;
    }
    Titulo = Texto(datos, QStringLiteral("titulo"));
    TituloSinNumero = Texto(datos, QStringLiteral("titulosinnumero"));
    ReadChartSettings(datos);
    Nombre = Texto(datos, QStringLiteral("nombre"));
    Estilo = Texto(datos, QStringLiteral("estilo"));
    AutoNumero = Entero(datos, QStringLiteral("autonumero"));

    // Read once, so that all rows are counted under the same filter.
    const int filtro = target_->FiltroID();
    qsizetype etiquetas = 0;
    for (qsizetype i = 0; i < filas.size(); ++i) {
        Diccionario fila;
        preguntas.ObtenerDatos(filas.at(i), fila);
        ArrayPreID.append(Entero(fila, QStringLiteral("preguntaid")));
        ArrayPreguntas.append(Texto(fila, QStringLiteral("pregunta")));
        ArrayColorGrafico.append(Color(fila, QStringLiteral("colorgrafico")));

        QList<int> resids;
        QStringList labels;
        QList<double> counts;
        respuestas.ObtenerResumenRespuesta(filas.at(i), resids, labels, counts, filtro);
        if (i == 0) {
            ArrayEtiqueta = labels;
            etiquetas = labels.size();
            const QList<double> ceros(etiquetas, 0.0);
            // Both grids get all their rows here, at the first one, so the writes at [i][j] below
            // stay within them for the later rows.
            ArrayCantidad = Grid(filas.size(), ceros);
            ArrayPorcentaje = Grid(filas.size(), ceros);
        }
        // A row that returns fewer options than the first counts 0 for the missing ones.
        qint64 total = 0;
        // Runs over the first row's labels, so options that a later row has beyond them are left
        // out of its counts and its total.
        for (qsizetype j = 0; j < etiquetas; ++j) {
            const double count = j < counts.size() ? counts.at(j) : 0.0;
            ArrayCantidad[i][j] = count;
            total += static_cast<qint64>(count);
        }
        for (qsizetype j = 0; j < etiquetas; ++j) {
            // Percentages are taken within the row, so they need its finished total and a second
            // pass: counts 1, 3, 0 give 25, 75, 0. A row without answers gets zeros instead of a
            // division by zero.
            ArrayPorcentaje[i][j] =
                total != 0 ? ArrayCantidad[i][j] * 100.0 / static_cast<double>(total) : 0.0;
        }
    }
}

void clsDatosMatriz::BorrarDatos() {
    ArrayPreID.clear();
    ArrayColorGrafico.clear();
    ArrayEtiqueta.clear();
    ArrayPreguntas.clear();
    ArrayValores.clear();
    ArrayCantidad.clear();
    ArrayPorcentaje.clear();
    for (QString* text : {&Titulo, &TituloSinNumero, &Nombre, &Estilo}) {
        text->clear();
    }
    MatID = AutoNumero = 0;
    ClearChartSettings();
}
