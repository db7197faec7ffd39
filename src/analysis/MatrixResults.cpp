/*
 * Turns one matrix group's loaded data into table headings, table rows and a stacked bar picture,
 * and saves the group's choice between percentages and counts. Encabezados and Filas cut the
 * answers at the same limit, so headings and cells line up. The picture reads the percentage or
 * count array directly and does not depend on Filas having run. Both Redibujar overloads end in
 * Grafico, fed from a GraficoDibujado snapshot.
 */
#include "analysis/MatrixResults.h"

#include <algorithm>

#include "analysis/ChartSettingsDraft.h"
#include "analysis/DibujarChart.h"
#include "analysis/FormatNumber.h"
#include "common/platform/Exceptions.h"

namespace MatrixResults {

QStringList Encabezados(const clsDatosMatriz& matriz) {
    return QStringList{QStringLiteral(" ")} + matriz.ArrayEtiqueta.mid(0, kColumnasMaximas);
}

QList<QStringList> Filas(clsDatosMatriz& matriz, const QString& formatoDecimales) {
    const bool porcentaje = matriz.FormatoValores == QLatin1String("porcentaje");
    matriz.ArrayValores = porcentaje ? matriz.ArrayPorcentaje : matriz.ArrayCantidad;
    // The column count follows the headings, not the values: with 70 answers Encabezados and this
    // both stop at 63, so a row has 64 cells, the question text included.
    const qsizetype columnas = std::min<qsizetype>(matriz.ArrayEtiqueta.size(), kColumnasMaximas);
    QList<QStringList> filas;
    for (qsizetype i = 0; i < matriz.ArrayPreguntas.size(); ++i) {
        QStringList fila = {matriz.ArrayPreguntas.at(i)};
        // value() gives an empty list for a missing row and 0 for a missing column, so an
        // incomplete value array yields cells of 0 instead of a read out of range.
        const QList<double> valores = matriz.ArrayValores.value(i);
        for (qsizetype j = 0; j < columnas; ++j) {
            const double valor = valores.value(j);
            fila << (porcentaje ? FormatNumber(valor, formatoDecimales) + QStringLiteral(" %")
                                : QString::number(static_cast<qint64>(valor)));
        }
        filas << fila;
    }
    return filas;
}

QImage Grafico(const clsDatosMatriz& matriz, int width, int height, const QString& formatoDecimales,
               const ResultadosPregunta::ColoresFondo& fondo, qreal devicePixelRatio) {
    if (matriz.ArrayPreguntas.isEmpty() || matriz.ArrayEtiqueta.isEmpty() || width <= 0 || height <= 0) {
        return {};
    }
    const bool porcentaje = matriz.FormatoValores == QLatin1String("porcentaje");
    DibujarChart chart;
    chart.SetDevicePixelRatio(devicePixelRatio);
    chart.SetValorFormato(porcentaje ? formatoDecimales + QStringLiteral("\\%") : QStringLiteral("#"));
    // The chart gets the full list of answers; kColumnasMaximas limits the table alone.
    chart.SetDatosMatriz(matriz.ArrayPreguntas, matriz.ArrayEtiqueta,
                         porcentaje ? matriz.ArrayPorcentaje : matriz.ArrayCantidad);
    chart.SetDimensiones(width, height);
    chart.SetMostrarLineasEjeX(matriz.MostrarEjeX);
    chart.SetColorLineaEjeX(matriz.ColorEjeX);
    chart.SetCantidadLineasX(matriz.CantidadEjeX);
    chart.SetMostrarLineasEjeY(matriz.MostrarEjeY);
    chart.SetColorLineaEjeY(matriz.ColorEjeY);
    chart.SetCantidadLineasY(matriz.CantidadEjeY);
    chart.SetEtiquetaFuente(QStringLiteral("Arial"));
    chart.SetEtiquetaTamano(11);
    chart.SetMostrarEtiquetas(matriz.MostrarEtiqueta);
    chart.SetColorEtiquetas(matriz.ColorEtiqueta);
    chart.SetMostrarValores(matriz.MostrarValores);
    chart.SetColorValores(matriz.ColorValores);
    // AreaEtiqueta is a percentage of the width: 800 wide with 25 gives 200. The product is formed
    // in 64 bits, and the clamp bounds the result to 0 to 1048576 before the cast back to int.
    chart.SetAnchoEtiquetas(static_cast<int>(std::clamp<double>(
        static_cast<double>(static_cast<qint64>(width) * matriz.AreaEtiqueta) / 100.0, 0, 1 << 20)));
    chart.SetMostrarBordeBarras(matriz.MostrarBorde);
    chart.SetMostrar3D(matriz.Mostrar3D);
    chart.SetColoresChart(fondo.inicio, fondo.fin, fondo.marco);
    chart.SetTitulo(matriz.Titulo);
    try {
        return chart.Dibujar(DibujarChart::kPilaHorizontal);
    } catch (const RuntimeException&) {
        // A size the drawer cannot serve shows no chart.
        return {};
    }
}

QImage Redibujar(const GraficoDibujado& grafico, qreal devicePixelRatio) {
    return Grafico(grafico.matriz, grafico.width, grafico.height, grafico.formatoDecimales, grafico.fondo,
                   devicePixelRatio);
}

QImage Redibujar(const GraficoDibujado& grafico) {
    return Redibujar(grafico, grafico.devicePixelRatio);
}

Outcome GuardarFormato(Database* db, int matid, const QString& formato) {
    // The draft starts from a default DatosGrupo, not from the group's stored settings, so its
    // other fields hold defaults. formatoValores is the one field set and marked here.
    ChartSettingsDraft draft = ChartSettingsDraft::DesdeMatriz(DatosGrupo());
    draft.formatoValores = formato;
    draft.Marcar(ChartSettingsDraft::FormatoValores);
    return draft.Guardar(db, matid, false);
}

}  // namespace MatrixResults
