/*
 * Counts how often the answers of two questions occur together and turns the counts into text for
 * display. Calcular reads the document and does all the sums; Encabezados, Filas and Celdas work
 * from the finished Tabla alone and need no database. Celdas takes its width from Encabezados and
 * its rows from Filas. The cut to kMaxColumnas is made on finished lists, so it cannot change a
 * total or a percentage.
 */
#include "analysis/TablaCruzada.h"

#include <QHash>
#include <algorithm>

#include "analysis/FormatNumber.h"
#include "analysis/ResultadosPregunta.h"
#include "common/platform/PlatformServices.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"

namespace TablaCruzada {

namespace {

// Packs both ids into one hash key, resid1 in the high 32 bits and resid2 in the low ones, so (1,
// 2) and (2, 1) stay apart. Going through quint32 keeps a negative id from spreading its sign bits
// over the other half. Storing and looking up must pass the ids in the same order.
quint64 Par(int resid1, int resid2) {
    return (static_cast<quint64>(static_cast<quint32>(resid1)) << 32) | static_cast<quint32>(resid2);
}

// The row's answer cells that hold its highest count, when that count is above 0, become bold.
void MarcarMayores(Fila& fila) {
    // Starting from 0 leaves a row of zeros without bold. Ties all count: 3, 3, 1 sets both 3s in
    // bold.
    int mayor = 0;
    for (const Celda& celda : fila.celdas) {
        mayor = std::max(mayor, celda.cantidad);
    }
    for (Celda& celda : fila.celdas) {
        celda.negrita = mayor > 0 && celda.cantidad == mayor;
    }
}

}  // namespace

Tabla Calcular(Database* db, int pre1, int pre2, int filid) {
    Tabla tabla;
    Preguntas preguntas(db);
    tabla.columnas = preguntas.ObtenerNombre(pre1);
    tabla.filas = preguntas.ObtenerNombre(pre2);
    Respuestas respuestas(db);
    QList<int> residFilas;
    respuestas.ObtenerRespuestasIDs(pre1, tabla.residColumnas);
    respuestas.ObtenerRespuestasIDs(pre2, residFilas);
    for (const int resid : tabla.residColumnas) {
        tabla.encabezados << respuestas.ObtenerEtiqueta(resid);
    }

    QHash<quint64, int> cuentas;
    // When this is false the hash stays empty, so the table keeps its headings and rows with 0 in
    // every cell.
    if (ResultadosPregunta::TablasDelFiltro(db, filid)) {
        QList<int> resid1;
        QList<int> resid2;
        QList<int> cuenta;
        Resultados(db).ObtenerValoresCruce(pre1, pre2, resid1, resid2, cuenta, filid);
        for (qsizetype i = 0; i < cuenta.size(); ++i) {
            cuentas.insert(Par(resid1.at(i), resid2.at(i)), cuenta.at(i));
        }
    }

    for (const int residFila : residFilas) {
        Fila fila;
        fila.resid = residFila;
        fila.etiqueta = respuestas.ObtenerEtiqueta(residFila);
        for (const int residColumna : tabla.residColumnas) {
            Celda celda;
            celda.cantidad = cuentas.value(Par(residColumna, residFila), 0);
            fila.total += celda.cantidad;
            fila.celdas << celda;
        }
        // A second pass, because a percentage needs the complete row total: counts 3 and 1 give 4,
        // then 75 and 25. A row nobody answered gets 0 instead of a division by zero.
        for (Celda& celda : fila.celdas) {
            celda.porcentaje = fila.total > 0 ? celda.cantidad * 100.0 / fila.total : 0;
        }
        MarcarMayores(fila);
        tabla.granTotal += fila.total;
        tabla.filasRespuestas << fila;
    }
    return tabla;
}

QStringList Encabezados(const Tabla& tabla) {
    QStringList encabezados = {QStringLiteral(" ")};
    encabezados << tabla.encabezados << kTotal();
    // With 62 answer columns the list has exactly 64 entries; with 63 it has 65 and Total is cut
    // off.
    return encabezados.mid(0, kMaxColumnas);
}

QList<QList<Texto>> Filas(const Tabla& tabla, const QString& formatoDecimales) {
    QList<QList<Texto>> filas;
    for (const Fila& fila : tabla.filasRespuestas) {
        QList<Texto> textos = {{fila.etiqueta, false}};
        for (const Celda& celda : fila.celdas) {
            textos << Texto{FormatNumber(celda.porcentaje, formatoDecimales) + QStringLiteral("% (") +
                                QString::number(celda.cantidad) + QLatin1Char(')'),
                            celda.negrita};
        }
        textos << Texto{QString::number(fila.total), true};
        filas << textos.mid(0, kMaxColumnas);
    }
    // The totals row: "Total" under the last answer column (in the label column when there is
    // none), the grand total under Total.
    QList<Texto> totales(tabla.residColumnas.size() + 2);
    // With 3 answer columns the row has 5 cells: index 3 takes the word and index 4 the number.
    totales[tabla.residColumnas.size()] = {kTotal(), true};
    totales.last() = {QString::number(tabla.granTotal), true};
    filas << totales.mid(0, kMaxColumnas);
    return filas;
}

QList<QStringList> Celdas(const Tabla& tabla, const QString& formatoDecimales) {
    const qsizetype columnas = Encabezados(tabla).size();
    QList<QStringList> celdas;
    for (const QList<Texto>& fila : Filas(tabla, formatoDecimales)) {
        QStringList textos;
        for (qsizetype column = 0; column < columnas; ++column) {
            // value() gives an empty Texto past the end of a row, so a shorter row is padded.
            textos << fila.value(column).texto;
        }
        celdas << textos;
    }
    return celdas;
}

QString kTotal() {
    return LocalText("ccSeccionAnalyzer.kTotal", "Total");
}

}  // namespace TablaCruzada
