/*
 * Loads a matrix group and builds its count and percentage grids, one line per row question and
 * one column per answer option. LlenarDatos clears the old contents through BorrarDatos before it
 * fills the lists.
 */
#include "analysis/clsDatosMatriz.h"

#include "document/Preguntas.h"
#include "document/Respuestas.h"

void clsDatosMatriz::LlenarDatos(Database* db, int matid, int filid) {
    Preguntas preguntas(db);
    Respuestas respuestas(db);
    // Checked before anything is cleared, so a failed connection leaves the earlier contents in
    // place.
    if (!preguntas.Succeeded() || !respuestas.Succeeded()) {
        return;
    }
    BorrarDatos();
    MatID = matid;
    DatosGrupo grupo;
    QList<int> filas;
    if (preguntas.ObtenerDatosMatriz(matid, grupo, filas) <= 0) {
        return;
    }
    // Assigns only the inherited group part; the arrays and MatID's clearing order are unaffected
    // by the row data that follows.
    static_cast<DatosGrupo&>(*this) = grupo;

    qsizetype etiquetas = 0;
    for (qsizetype i = 0; i < filas.size(); ++i) {
        clsDatosPregunta fila;
        preguntas.ObtenerDatos(filas.at(i), fila);
        ArrayPreID.append(fila.registro.preid);
        ArrayPreguntas.append(fila.Pregunta);
        ArrayColorGrafico.append(fila.ColorGrafico);

        QList<int> resids;
        QStringList labels;
        QList<double> counts;
        respuestas.ObtenerResumenRespuesta(filas.at(i), resids, labels, counts, filid);
        // The first row fixes the labels and the width of both grids. Options a later row has
        // beyond that width are not counted.
        if (i == 0) {
            ArrayEtiqueta = labels;
            etiquetas = labels.size();
            const QList<double> ceros(etiquetas, 0.0);
            ArrayCantidad = Grid(filas.size(), ceros);
            ArrayPorcentaje = Grid(filas.size(), ceros);
        }
        // A row that returns fewer options than the first counts 0 for the missing ones.
        qint64 total = 0;
        for (qsizetype j = 0; j < etiquetas; ++j) {
            const double count = j < counts.size() ? counts.at(j) : 0.0;
            ArrayCantidad[i][j] = count;
            total += static_cast<qint64>(count);
        }
        // Runs after the row total is known: counts 1 and 3 give 25 and 75. A total of 0 gives 0
        // throughout.
        for (qsizetype j = 0; j < etiquetas; ++j) {
            ArrayPorcentaje[i][j] =
                total != 0 ? ArrayCantidad[i][j] * 100.0 / static_cast<double>(total) : 0.0;
        }
    }
}

void clsDatosMatriz::BorrarDatos() {
    // Both colours are set aside because the assignment below resets every member, inherited ones
    // included.
    const QColor etiqueta = ColorEtiqueta;
    const QColor valores = ColorValores;
    *this = clsDatosMatriz();
    ColorEtiqueta = etiqueta;
    ColorValores = valores;
}
