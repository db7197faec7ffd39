/*
 * Computes the figures, table rows and chart of a single question under one filter, and joins open
 * answers into groups. LlenarDatosRespuesta fills a clsDatosRespuesta with parallel lists,
 * OrdenarValores reorders them, and LlenarLista, FilasCarpeta and generateChart read them by
 * index, so sorting belongs between loading and presenting; TablaDePregunta runs that sequence. A
 * Contexto carries the filter's respondent and skipped counts, so a report can read them once and
 * pass them along for each question. Agrupar changes the stored groups, and data loaded earlier
 * has to be loaded again to show the result.
 */
#include "analysis/ResultadosPregunta.h"

#include <algorithm>
#include <cmath>

#include "analysis/DibujarChart.h"
#include "analysis/FormatNumber.h"
#include "common/platform/Exceptions.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "document/FilterTables.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace ResultadosPregunta {

namespace {

bool ExisteTabla(Database* db, const QString& name) {
    return QueryHelpers::Int64Of(db,
                                 QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                                                "tbl_name = ?"),
                                 QStringLiteral("rp-tabla"), {name}) > 0;
}

// A share that has no divisor is 0, never "nan".
double Parte(double numerator, double denominator) {
    if (denominator == 0) {
        return 0;
    }
    const double value = numerator / denominator;
    // The result is always finite, which OrdenarValores relies on when it matches values with ==:
    // a NaN equals nothing, so its answer would lose its label.
    return std::isfinite(value) ? value : 0;
}

// Splits the typed answers of the extra box into groups and leftovers. ultimo is the percentage of
// the option they hang under, shared out per answer: with 20 % and 4 answers, a group of 3 gets 3
// * 20 / 4 = 15 and the remaining answer gets 5.
void CargarAbiertas(Respuestas& respuestas, const clsDatosPregunta& pregunta, int filid, double ultimo,
                    clsDatosRespuesta& datos) {
    QList<int> sraids;
    QStringList textos;
    QList<int> susids;
    respuestas.ObtenerRespuestasAbiertas(pregunta.registro.preid, sraids, textos, susids, -1, -1, filid,
                                         true);
    // The shares divide the last option's percentage by the open answers counted before any of
    // them is taken into a group.
    const double total = static_cast<double>(sraids.size());
    QList<int> gruids;
    QStringList nombres;
    QList<double> cantidades;
    respuestas.ObtenerGrupo(pregunta.registro.preid, gruids, nombres, cantidades, filid);
    for (qsizetype j = 0; j < gruids.size(); ++j) {
        datos.Grupos.append(nombres.at(j));
        datos.GruposPorcentajes.append(Parte(cantidades.at(j) * ultimo, total));
        datos.GruposCantidad.append(static_cast<int>(cantidades.at(j)));
        datos.GruposID.append(gruids.at(j));
        QList<int> miembros;
        QStringList textosMiembros;
        respuestas.ObtenerRespuestasAbiertasGrupo(gruids.at(j), miembros, textosMiembros, filid);
        for (const int miembro : miembros) {
            // sraids and textos are parallel, so both lose the same index; susids is not shortened
            // and stops matching them here. A member that is not in the list is passed over, and
            // what is left after the last group counts as ungrouped.
            const qsizetype at = sraids.indexOf(miembro);
            if (at >= 0) {
                sraids.removeAt(at);
                textos.removeAt(at);
            }
        }
    }
    for (qsizetype i = 0; i < sraids.size(); ++i) {
        datos.RespuestasAbiertas.append(textos.at(i));
        datos.RespuestasAbiertasPorcentaje.append(Parte(ultimo, total));
        datos.RespuestasAbiertasID.append(sraids.at(i));
    }
}

}  // namespace

clsDatosPregunta CargarPregunta(Database* db, int preid) {
    clsDatosPregunta pregunta;
    Preguntas preguntas(db);
    if (preguntas.Succeeded()) {
        preguntas.ObtenerDatos(preid, pregunta);
    }
    // Set after the read, so the id holds even when the read fails or finds nothing; the answer
    // queries and the skipped lookup go by it.
    pregunta.registro.preid = preid;
    return pregunta;
}

bool TieneCajaExtra(const clsDatosPregunta& pregunta) {
    return !QuestionTypes::EsGrupo(pregunta.registro.tipid) && pregunta.registro.atributo.HasExtraBox();
}

bool CuentaSkipped(int tipid) {
    return QuestionTypes::EsRespuestaUnica(tipid);
}

bool TablasDelFiltro(Database* db, int filid) {
    return db != nullptr && ExisteTabla(db, FilterTables::AnswersTable(filid)) &&
           ExisteTabla(db, FilterTables::CountsTable(filid));
}

bool HayResultados(Database* db, int filid) {
    // The table check short-circuits, so the answers are not queried when a table is missing.
    return TablasDelFiltro(db, filid) && Resultados(db).HayResultados(filid);
}

bool MostrarSkippedPreferencia() {
    // The preference is compared as text: "True" in any letter case means yes, and every other
    // value means no.
    return ModFuncionesOV::PreferenciasVigentes()->ConsultarMostrarSkipped().toString().compare(
               QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

Contexto LeerContexto(Database* db, int filid, bool mostrarSkipped) {
    Contexto contexto;
    contexto.filid = filid;
    contexto.mostrarSkipped = mostrarSkipped;
    contexto.tablas = TablasDelFiltro(db, filid);
    if (contexto.tablas) {
        // The figures kept beside the counts spare two passes over every answer; a document
        // written before they were kept is counted as it stands.
        QHash<int, int> skipped;
        // Respondents and skipped counts come from one read. The skipped counts are handed on only
        // when asked for, so an empty hash can also mean that they were not wanted.
        if (Respuestas(db).LeerCifras(filid, contexto.respondentes, skipped)) {
            if (mostrarSkipped) {
                contexto.skipped = std::move(skipped);
            }
            return contexto;
        }
        contexto.respondentes = Resultados(db).GetTotalSurveyRespondants(filid);
        if (mostrarSkipped) {
            contexto.skipped = Respuestas(db).CantidadesSkipped(filid);
        }
    }
    return contexto;
}

// Reads the context for this one question, leaving out the skipped counts because the fill does
// not use them. For several questions under one filter, read the Contexto once and call the other
// overload.
void LlenarDatosRespuesta(Database* db, const clsDatosPregunta& pregunta, int filid,
                          clsDatosRespuesta& datos) {
    if (!Respuestas(db).Succeeded()) {
        return;
    }
    LlenarDatosRespuesta(db, pregunta, LeerContexto(db, filid, false), datos);
}

void LlenarDatosRespuesta(Database* db, const clsDatosPregunta& pregunta, const Contexto& contexto,
                          clsDatosRespuesta& datos) {
    Respuestas respuestas(db);
    if (!respuestas.Succeeded()) {
        return;
    }
    // Clearing waits until the answer reader is ready: after the return above the caller still
    // holds the old content, while a missing filter table leaves the data empty.
    datos.BorrarDatos();
    if (!contexto.tablas) {
        return;
    }
    const int filid = contexto.filid;
    QList<int> resids;
    QStringList etiquetas;
    QList<double> cantidades;
    respuestas.ObtenerResumenRespuesta(pregunta.registro.preid, resids, etiquetas, cantidades, filid);
    const double total = contexto.respondentes;
    double ultimo = 0;
    for (qsizetype i = 0; i < resids.size(); ++i) {
        // The divisor is the number of respondents, not the sum of the counts, so where several
        // answers are allowed the percentages can pass 100 together: counts 15 and 10 of 20
        // respondents give 75 and 50.
        const double porcentaje = Parte(cantidades.at(i) * 100, total);
        datos.LlenarDatos(resids.at(i), QString(), pregunta.ColorGrafico, etiquetas.at(i), porcentaje,
                          static_cast<int>(cantidades.at(i)));
        // After the loop this holds the percentage of the last option as loaded, the one whose
        // typed answers CargarAbiertas shares out. It has to be taken here, since a later sort can
        // move that option.
        ultimo = porcentaje;
    }
    if (TieneCajaExtra(pregunta)) {
        CargarAbiertas(respuestas, pregunta, filid, ultimo, datos);
    }
}

QList<double> ValoresGrafico(const QString& formato, const clsDatosRespuesta& datos) {
    return formato == QLatin1String("porcentaje") ? datos.ArrayPorcentaje : datos.ArrayCantidad;
}

void OrdenarValores(const QString& orden, const QString& formato, clsDatosRespuesta& datos) {
    if (orden == QLatin1String("original")) {
        return;
    }
    const bool descendente = orden == QLatin1String("descendente");
    const auto ordenar = [descendente](QList<double>& values) {
        // A stable sort, so that the answers' own order decides between equal values.
        std::stable_sort(values.begin(), values.end());
        if (descendente) {
            std::reverse(values.begin(), values.end());
        }
    };
    // Keeps the values unsorted, because the label search below needs the original positions after
    // the three lists have been sorted.
    const QList<double> decisivos = ValoresGrafico(formato, datos);
    datos.ArrayValores = decisivos;
    ordenar(datos.ArrayValores);
    // Each list is sorted on its own. Counts and percentages still pair up by index, because the
    // loaded percentages share one divisor and so rise with the counts.
    ordenar(datos.ArrayCantidad);
    ordenar(datos.ArrayPorcentaje);
    // Each sorted value takes the first answer in document order that holds it and is not taken.
    QList<bool> tomado(decisivos.size(), false);
    QStringList etiquetas;
    QList<int> ids;
    // Counts 5, 9, 5 for A, B, C in descending order become 9, 5, 5. The 9 takes B, the first 5
    // takes A and marks it, and the second 5 therefore goes on to C. Without the marks A would
    // appear twice and C not at all. Exact comparison works because both lists hold copies of the
    // same numbers.
    for (const double value : std::as_const(datos.ArrayValores)) {
        for (qsizetype j = 0; j < decisivos.size(); ++j) {
            if (!tomado.at(j) && decisivos.at(j) == value) {
                tomado[j] = true;
                etiquetas.append(datos.ArrayTag.value(j));
                ids.append(datos.Resid.value(j));
                break;
            }
        }
    }
    datos.ArrayTag = etiquetas;
    datos.Resid = ids;
}

QList<Fila> LlenarLista(const clsDatosPregunta& pregunta, const clsDatosRespuesta& datos,
                        const QString& formatoDecimales, bool mostrarSkipped, int skipped) {
    QList<Fila> filas;
    if (datos.ArrayTag.isEmpty()) {
        return filas;
    }
    const bool extra = TieneCajaExtra(pregunta);
    int mayor = 0;
    // The folder row is found by the highest answer id, not by position, since a sort may have
    // moved it: ids 7, 8, 9 shown as 9, 7, 8 make the first row the folder.
    if (extra) {
        for (const int id : datos.Resid) {
            mayor = std::max(mayor, id);
        }
    }
    for (qsizetype i = 0; i < datos.ArrayTag.size(); ++i) {
        Fila fila;
        fila.tipo = extra && datos.Resid.value(i) == mayor ? Fila::Carpeta : Fila::Respuesta;
        fila.texto = datos.ArrayTag.at(i);
        fila.porcentaje = FormatNumber(datos.ArrayPorcentaje.value(i), formatoDecimales);
        fila.cantidad = QString::number(static_cast<qint64>(datos.ArrayCantidad.value(i)));
        fila.id = QString::number(datos.Resid.value(i));
        filas.append(fila);
    }
    // These two rows leave text, percentage and id empty, so tipo is what identifies them. A
    // skipped count of 12 is written "[12]".
    if (mostrarSkipped && CuentaSkipped(pregunta.registro.tipid) && skipped > 0) {
        Fila vacia;
        vacia.tipo = Fila::SkippedVacia;
        filas.append(vacia);
        Fila fila;
        fila.tipo = Fila::Skipped;
        fila.cantidad = QLatin1Char('[') + QString::number(skipped) + QLatin1Char(']');
        filas.append(fila);
    }
    return filas;
}

QList<FilaHija> FilasCarpeta(const clsDatosRespuesta& datos, const QString& formatoDecimales) {
    QList<FilaHija> filas;
    // A group row leaves sraid at 0 and an open answer row leaves gruid at 0, which is how a
    // reader of the rows tells the two kinds apart.
    for (qsizetype j = 0; j < datos.Grupos.size(); ++j) {
        FilaHija fila;
        fila.texto = datos.Grupos.at(j);
        fila.porcentaje = FormatNumber(datos.GruposPorcentajes.value(j), formatoDecimales);
        fila.cantidad = QString::number(datos.GruposCantidad.value(j));
        fila.gruid = datos.GruposID.value(j);
        filas.append(fila);
    }
    for (qsizetype i = 0; i < datos.RespuestasAbiertas.size(); ++i) {
        FilaHija fila;
        fila.texto = datos.RespuestasAbiertas.at(i);
        fila.porcentaje = FormatNumber(datos.RespuestasAbiertasPorcentaje.value(i), formatoDecimales);
        fila.cantidad = QStringLiteral("1");
        fila.sraid = datos.RespuestasAbiertasID.value(i);
        filas.append(fila);
    }
    return filas;
}

Tabla TablaDePregunta(Database* db, int preid, const Contexto& contexto, const QString& formatoDecimales) {
    Tabla tabla;
    tabla.pregunta = CargarPregunta(db, preid);
    const clsDatosPregunta& pregunta = tabla.pregunta;
    LlenarDatosRespuesta(db, pregunta, contexto, tabla.datos);
    // Sorting must come before LlenarLista, which copies the lists in their present order; the
    // chart drawn later from tabla.datos then shows the same order as the rows.
    OrdenarValores(pregunta.OrdenValores, pregunta.FormatoValores, tabla.datos);
    // A question absent from the hash counts as 0 skipped, and LlenarLista adds no skipped rows
    // for 0.
    const int skipped = contexto.mostrarSkipped && CuentaSkipped(pregunta.registro.tipid) &&
                                !tabla.datos.ArrayTag.isEmpty() && contexto.tablas
                            ? contexto.skipped.value(pregunta.registro.preid, 0)
                            : 0;
    tabla.filas = LlenarLista(pregunta, tabla.datos, formatoDecimales, contexto.mostrarSkipped, skipped);
    tabla.hijas = FilasCarpeta(tabla.datos, formatoDecimales);
    return tabla;
}

// One group with two answers gives false; two groups with answers, one group alone, or answers
// alone give true.
bool PideNombre(const QList<int>& grupos, const QList<int>& respuestas) {
    return !(grupos.size() == 1 && !respuestas.isEmpty());
}

int Agrupar(Database* db, const QList<int>& grupos, const QList<int>& respuestas, const QString& nombre) {
    Respuestas tabla(db);
    if (!tabla.Succeeded()) {
        return 0;
    }
    if (!PideNombre(grupos, respuestas)) {
        // PideNombre returning false guarantees exactly one group, so first() has an element. The
        // name is not looked at on this path.
        tabla.InsertarGrupoExistente(respuestas, grupos.first());
        return grupos.first();
    }
    if (nombre.trimmed().isEmpty()) {
        return 0;
    }
    // The new group, the merge and the new members stand or fall together.
    Savepoint unit(db);
    // The group is created first because the merge and the insertion both need its id.
    const int gruid = tabla.CrearGrupo(nombre);
    tabla.AgruparGrupos(grupos, gruid);
    tabla.InsertarGrupoExistente(respuestas, gruid);
    // An exception in any of the three steps above skips this line, so the unit is released only
    // after all of them have returned.
    unit.Release();
    return gruid;
}

// Names are compared exactly, letter case included. The result 0 stands for "no such kind", and
// generateChart and GraficoInforme both test for it.
int CodigoTipoGrafico(const QString& tipo) {
    if (tipo == QLatin1String("barrahorizontal") || tipo == QLatin1String("0")) {
        return DibujarChart::kBarraHorizontal;
    }
    if (tipo == QLatin1String("barravertical")) {
        return DibujarChart::kBarraVertical;
    }
    if (tipo == QLatin1String("torta")) {
        return DibujarChart::kTorta;
    }
    if (tipo == QLatin1String("lineavertical")) {
        return DibujarChart::kLineaVertical;
    }
    if (tipo == QLatin1String("pilahorizontal")) {
        return DibujarChart::kPilaHorizontal;
    }
    return 0;
}

int CodigoConexion(const QString& nombre) {
    static const char* const kNombres[] = {"cuadrado", "circulo", "diamante", "triangulo", "cruz", "equis"};
    // The code is the place in the list counted from 1, so "diamante" gives 3. Reordering the
    // names would change the markers handed to the drawer.
    for (int code = 1; code <= 6; ++code) {
        if (nombre == QLatin1String(kNombres[code - 1])) {
            return code;
        }
    }
    return 0;
}

ColoresFondo ColoresFondoPreferencias() {
    Diccionario valores;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarPreferenciasGraficas(valores);
    const auto color = [&valores](const char* key) {
        return ModFuncionesGenerales::DescomponerColor(
            ModFuncionesGenerales::ValorDiccionario(valores, QLatin1String(key)).toString());
    };
    return {color("colorinicio"), color("colorfin"), color("colormarco")};
}

QImage generateChart(const QString& tipo, int width, int height, const clsDatosPregunta& pregunta,
                     clsDatosRespuesta& datos, const QString& formatoDecimales, const ColoresFondo& fondo,
                     qreal devicePixelRatio, ChartDisplayList* drawing) {
    const int kind = CodigoTipoGrafico(tipo);
    if (kind == 0 || kind == DibujarChart::kPilaHorizontal || width <= 0 || height <= 0) {
        return {};
    }
    DibujarChart chart;
    chart.SetDevicePixelRatio(devicePixelRatio);
    if (drawing != nullptr) {
        chart.SetDisplayList(drawing);
        chart.SetDrawPixels(false);
    }
    const bool porcentaje = pregunta.FormatoValores == QLatin1String("porcentaje");
    chart.SetValorFormato(porcentaje ? formatoDecimales + QStringLiteral("\\%") : QStringLiteral("#"));
    // Set again here because OrdenarValores returns early for "original" without touching
    // ArrayValores; the chart thus follows the format whether or not a sort has run.
    datos.ArrayValores = ValoresGrafico(pregunta.FormatoValores, datos);
    for (qsizetype i = 0; i < datos.ArrayTag.size(); ++i) {
        // Colours go by position, not by answer: after a sort the first bar still takes the first
        // colour. value() supplies a default where the colour or value list is shorter than the
        // labels.
        chart.SetBarraColor(datos.ArrayColor.value(i));
        chart.SetBarraEtiqueta(datos.ArrayTag.at(i));
        chart.SetBarraValor(datos.ArrayValores.value(i));
    }
    chart.SetDimensiones(width, height);
    chart.SetMostrarLineasEjeX(pregunta.MostrarEjeX);
    chart.SetColorLineaEjeX(pregunta.ColorEjeX);
    chart.SetCantidadLineasX(pregunta.CantidadEjeX);
    chart.SetMostrarLineasEjeY(pregunta.MostrarEjeY);
    chart.SetColorLineaEjeY(pregunta.ColorEjeY);
    chart.SetCantidadLineasY(pregunta.CantidadEjeY);
    chart.SetEtiquetaFuente(QStringLiteral("Arial"));
    chart.SetEtiquetaTamano(11);
    chart.SetMostrarEtiquetas(pregunta.MostrarEtiqueta);
    chart.SetColorEtiquetas(pregunta.ColorEtiqueta);
    chart.SetMostrarValores(pregunta.MostrarValores);
    chart.SetColorValores(pregunta.ColorValores);
    // Columns and the line take their label area from the height, bars and the pie from the width.
    const bool vertical = kind == DibujarChart::kBarraVertical || kind == DibujarChart::kLineaVertical;
    const qint64 base = vertical ? height : width;
    // With AreaEtiqueta 30, horizontal bars 600 wide get 180, and columns 400 high get 120. The
    // clamp bounds the area to 0 to 1048576, so the cast to int stays in range.
    chart.SetAnchoEtiquetas(static_cast<int>(std::clamp<double>(
        std::trunc(static_cast<double>(base * pregunta.AreaEtiqueta) / 100.0), 0, 1 << 20)));
    chart.SetColoresChart(fondo.inicio, fondo.fin, fondo.marco);
    chart.SetTitulo(pregunta.Pregunta);
    // Marker size and shape are passed for the line alone, border and 3D for the bars, columns and
    // pie.
    if (kind == DibujarChart::kLineaVertical) {
        chart.SetTamanoConexion(pregunta.TamanoConexion);
        chart.SetTipoConexion(CodigoConexion(pregunta.TipoConexion));
    } else {
        chart.SetMostrarBordeBarras(pregunta.MostrarBorde);
        chart.SetMostrar3D(pregunta.Mostrar3D);
    }
    return chart.Dibujar(kind);
}

QImage Redibujar(const GraficoDibujado& grafico, qreal devicePixelRatio) {
    // generateChart writes ArrayValores into the data it is given, so it works on a copy and the
    // snapshot stays unchanged for the next drawing.
    clsDatosRespuesta datos = grafico.datos;
    try {
        return generateChart(grafico.pregunta.TipoGrafico, grafico.width, grafico.height, grafico.pregunta,
                             datos, grafico.formatoDecimales, grafico.fondo, devicePixelRatio);
    } catch (const RuntimeException&) {
        // A size the drawer cannot serve at that ratio gives no picture.
        return {};
    }
}

QImage Redibujar(const GraficoDibujado& grafico) {
    return Redibujar(grafico, grafico.devicePixelRatio);
}

QImage GraficoInforme(Tabla& tabla, int width, int height, const QString& formatoDecimales,
                      const ColoresFondo& fondo, qreal devicePixelRatio, ChartDisplayList* drawing) {
    const int kind = CodigoTipoGrafico(tabla.pregunta.TipoGrafico);
    // This repeats the kind test at the top of generateChart, and the two have to change together:
    // a kind accepted here but refused there would give the report a null picture instead of
    // horizontal bars. Unlike Redibujar, this function catches nothing, so a RuntimeException from
    // the drawer reaches the caller. tabla is taken by non-const reference because drawing updates
    // its ArrayValores.
    const bool vista = kind != 0 && kind != DibujarChart::kPilaHorizontal;
    return generateChart(vista ? tabla.pregunta.TipoGrafico : QStringLiteral("barrahorizontal"), width,
                         height, tabla.pregunta, tabla.datos, formatoDecimales, fondo, devicePixelRatio,
                         drawing);
}

}  // namespace ResultadosPregunta
