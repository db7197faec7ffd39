/*
 * Draws a question's chart by handing its table to ResultadosPregunta::GraficoInforme with the
 * colours of ColoresFondoPreferencias, as an image or as a display list. A caller that already
 * holds the table goes straight to the drawing functions, while DePregunta reads the context and
 * the table first and then takes the same path.
 */
#include "export/GraficoExportar.h"

#include "preferences/AppState.h"

namespace GraficoExportar {

QString FormatoDecimales(const QString& elegido) {
    return elegido.isEmpty() ? AppState::Get().FormatoDecimales : elegido;
}

QImage DeTabla(ResultadosPregunta::Tabla& tabla, int width, int height, const QString& formato, qreal ratio) {
    return ResultadosPregunta::GraficoInforme(tabla, width, height, formato,
                                              ResultadosPregunta::ColoresFondoPreferencias(), ratio);
}

ChartDisplayList DibujoDeTabla(ResultadosPregunta::Tabla& tabla, int width, int height,
                               const QString& formato) {
    // Filled through the pointer passed as the last argument; the call's own return value is
    // dropped.
    ChartDisplayList dibujo;
    ResultadosPregunta::GraficoInforme(tabla, width, height, formato,
                                       ResultadosPregunta::ColoresFondoPreferencias(), 1.0, &dibujo);
    return dibujo;
}

QImage DePregunta(Database* db, int filtro, int preid, int width, int height, const QString& formato) {
    const ResultadosPregunta::Contexto contexto = ResultadosPregunta::LeerContexto(db, filtro, false);
    ResultadosPregunta::Tabla tabla = ResultadosPregunta::TablaDePregunta(db, preid, contexto, formato);
    return DeTabla(tabla, width, height, formato);
}

}  // namespace GraficoExportar
