#include "design/ModAccionesEsquema.h"

#include <QSet>

#include "common/sql/RecordSet.h"
#include "design/DatosSeleccion.h"
#include "design/ExpandedStateRecord.h"
#include "design/OutlineIndex.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"

namespace ModAccionesEsquema {

namespace {

constexpr int kTipoMatriz = 9;
constexpr int kTipoClasificacion = 10;
constexpr int kTipoAbierta = 1;
constexpr int kTipoFecha = 11;

QString TagPregunta(int preid, int pagid) {
    return QString::number(preid) + QLatin1Char('-') + QString::number(pagid);
}

OutlineRow FilaPregunta(Preguntas& preguntas, OutlineIndex& index, int preid, OutlineRow::Icono icono) {
    OutlineRow row;
    row.text = preguntas.ObtenerNombre(preid);
    row.tag = TagPregunta(preid, preguntas.ObtenerPagID(preid));
    row.icono = icono;
    index.SetOrdenPregunta(row.tag, preguntas.ObtenerOrden(preid));
    return row;
}

bool ConRespuestas(int tipid) {
    return tipid >= 3 && tipid != kTipoFecha;
}

}  // namespace

QList<OutlineRow> ExpandirGrupo(Database* db, int matid, OutlineIndex& index, ExpandedStateRecord& record) {
    QList<OutlineRow> rows;
    Preguntas preguntas(db);
    if (!preguntas.Succeeded()) {
        return rows;
    }
    record.SetExpandDiccionario(QStringLiteral("matriz") + QString::number(matid), true);
    QList<int> preids;
    preguntas.ObtenerPreguntaIDMatriz(matid, preids);
    for (int preid : preids) {
        rows.append(FilaPregunta(preguntas, index, preid, OutlineRow::Icono::Radio));
    }
    return rows;
}

QList<OutlineRow> ExpandirPagina(Database* db, int pagid, OutlineIndex& index, ExpandedStateRecord& record) {
    QList<OutlineRow> rows;
    Preguntas preguntas(db);
    if (!preguntas.Succeeded()) {
        return rows;
    }
    record.SetExpandDiccionario(QString::number(pagid), true);
    QList<int> preids;
    if (preguntas.ObtenerPreguntaID(pagid, preids) <= 0) {
        return rows;
    }
    // A group stands once, where its first question stands on the page; its other questions are
    // recognised by their group, not by counting positions, so that a group whose questions do not
    // stand together is neither shown twice nor hides the questions after it.
    QSet<int> gruposMostrados;
    for (int preid : preids) {
        const int tipid = preguntas.ObtenerTipID(preid);
        if (tipid == kTipoMatriz || tipid == kTipoClasificacion) {
            const int matid = preguntas.ObtenerMatrizID(preid);
            if (matid > 0) {
                if (gruposMostrados.contains(matid)) {
                    continue;
                }
                gruposMostrados.insert(matid);
                OutlineRow folder;
                folder.text = preguntas.ObtenerNombreMatriz(matid, false);
                folder.tag = QStringLiteral("matriz") + QString::number(matid);
                folder.icono =
                    tipid == kTipoMatriz ? OutlineRow::Icono::Matriz : OutlineRow::Icono::Clasificacion;
                folder.folder = true;
                if (record.GetExpandDiccionario(folder.tag)) {
                    folder.expanded = true;
                    folder.children = ExpandirGrupo(db, matid, index, record);
                }
                rows.append(folder);
                continue;
            }
            // A group row whose group is gone still shows, as a row of its own.
            rows.append(FilaPregunta(preguntas, index, preid, OutlineRow::Icono::Radio));
            continue;
        }
        rows.append(FilaPregunta(preguntas, index, preid, OutlineRow::IconoDeTipo(tipid)));
    }
    return rows;
}

QList<OutlineRow> Ordenar(Database* db, OutlineIndex& index, ExpandedStateRecord& record, bool expandAll) {
    QList<OutlineRow> rows;
    Paginas paginas(db);
    Preguntas preguntas(db);
    if (!paginas.Succeeded() || !preguntas.Succeeded()) {
        return rows;
    }
    index.LimpiarIndices();
    QList<int> pagids;
    if (paginas.ObtenerPaginasID(pagids) <= 0) {
        return rows;
    }
    for (int pagid : pagids) {
        const bool final = paginas.EsFinal(pagid);
        const bool url = paginas.EsURL(pagid);
        QList<int> preids;
        preguntas.ObtenerPreguntaID(pagid, preids);
        OutlineRow row;
        row.folder = !final && !preids.isEmpty();
        row.text = paginas.ObtenerNombre(pagid);
        row.tag = QString::number(pagid);
        row.icono = !final ? OutlineRow::Icono::Pagina
                           : (url ? OutlineRow::Icono::PaginaFinalURL : OutlineRow::Icono::PaginaFinal);
        const bool abierta = expandAll || record.GetExpandDiccionario(row.tag);
        if (row.folder && abierta) {
            row.expanded = true;
            row.children = ExpandirPagina(db, pagid, index, record);
        }
        index.SetOrdenPagina(row.tag, paginas.ObtenerOrden(pagid));
        rows.append(row);
    }
    return rows;
}

void RecargarPagina(DatosSeleccion& datos) {
    const int pagid = datos.MyclsDatosPagina.PagID;
    if (pagid > 0) {
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(pagid);
    }
}

void LlenarClaseDatosPorEsquema(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag) {
    const int matid = OutlineIndex::GetIDMatriz(tag);
    Preguntas preguntas(datos.DBLite());
    if (matid == -1 && !tag.contains(QLatin1Char('-'))) {
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(LeadingInt(tag));
    } else if (matid == -1) {
        const int preid = index.GetIDPregunta(tag);
        datos.MyclsDatosPregunta.BorrarDatos();
        datos.MyclsDatosPregunta.LlenarDatos(preid);
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(preid > 0 && preguntas.Succeeded() ? preguntas.ObtenerPagID(preid)
                                                                              : 0);
    } else {
        datos.MyclsDatosMatriz.BorrarDatos();
        datos.MyclsDatosMatriz.LlenarDatos(matid);
        QList<int> preids;
        if (preguntas.Succeeded() && preguntas.ObtenerPreguntaIDMatriz(matid, preids) >= 0 &&
            !preids.isEmpty()) {
            datos.MyclsDatosPagina.BorrarDatos();
            datos.MyclsDatosPagina.LlenarDatos(preguntas.ObtenerPagID(preids.first()));
        }
    }
}

void CargarRespuestas(DatosSeleccion& datos, int preid) {
    Respuestas respuestas(datos.DBLite());
    QList<int> ids;
    QStringList etiquetas;
    QList<int> puntos;
    if (respuestas.Succeeded() && preid > 0) {
        respuestas.ObtenerRespuestasIDs(preid, ids);
        for (int resid : ids) {
            etiquetas.append(respuestas.ObtenerEtiqueta(resid));
            puntos.append(respuestas.ObtenerValor(resid));
        }
    }
    datos.MyclsDatosRespuesta.BorrarDatos();
    datos.MyclsDatosRespuesta.Resid = ids;
    datos.MyclsDatosRespuesta.Etiqueta = etiquetas;
    datos.MyclsDatosRespuesta.ValorPuntos = puntos;
}

void CargarPreguntaDeBloque(DatosSeleccion& datos, int preid) {
    CargarRespuestas(datos, preid);
    Preguntas preguntas(datos.DBLite());
    const int tipid = preguntas.Succeeded() ? preguntas.ObtenerTipID(preid) : 0;
    if (tipid == kTipoMatriz || tipid == kTipoClasificacion) {
        datos.MyclsDatosMatriz.LlenarDatos(preguntas.ObtenerMatrizID(preid));
    } else {
        datos.MyclsDatosMatriz.BorrarDatos();
    }
    datos.MyclsDatosPregunta.LlenarDatos(preid);
}

int CargarElemento(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag) {
    Preguntas preguntas(datos.DBLite());
    const int matid = OutlineIndex::GetIDMatriz(tag);
    if (matid == -1) {
        int pagid = index.GetIDPaginaPregunta(tag);
        if (pagid == -1) {
            // A page row; a question row the index does not hold names its page after the "-",
            // never by its question id.
            pagid = tag.contains(QLatin1Char('-')) ? LeadingInt(tag.section(QLatin1Char('-'), 1, 1))
                                                   : LeadingInt(tag);
        }
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(pagid);
        const int preid = index.GetIDPregunta(tag);
        // A page row leaves the question, its answers and its group as they were.
        if (preid != -1) {
            datos.MyclsDatosPregunta.BorrarDatos();
            datos.MyclsDatosRespuesta.BorrarDatos();
            datos.MyclsDatosPregunta.LlenarDatos(preid);
            if (datos.MyclsDatosPregunta.Matid > 0) {
                datos.MyclsDatosMatriz.LlenarDatos(datos.MyclsDatosPregunta.Matid);
            } else {
                datos.MyclsDatosMatriz.BorrarDatos();
            }
            if (ConRespuestas(datos.MyclsDatosPregunta.TipID)) {
                CargarRespuestas(datos, preid);
            }
        }
        return datos.MyclsDatosPagina.PagID;
    }
    datos.MyclsDatosMatriz.BorrarDatos();
    datos.MyclsDatosMatriz.LlenarDatos(matid);
    const QList<int>& miembros = datos.MyclsDatosMatriz.ArrayPreID;
    const int preid = miembros.isEmpty() ? -1 : miembros.first();
    const int pagid = preid > 0 && preguntas.Succeeded() ? preguntas.ObtenerPagID(preid) : 0;
    datos.MyclsDatosPagina.BorrarDatos();
    datos.MyclsDatosPagina.LlenarDatos(pagid);
    if (preid != -1) {
        datos.MyclsDatosPregunta.BorrarDatos();
        datos.MyclsDatosRespuesta.BorrarDatos();
        datos.MyclsDatosPregunta.LlenarDatos(preid);
        const int tipid = datos.MyclsDatosPregunta.TipID;
        if (ConRespuestas(tipid) && tipid != kTipoClasificacion) {
            CargarRespuestas(datos, preid);
        }
    }
    return datos.MyclsDatosPagina.PagID;
}

int BloqueDeFila(Database* db, const OutlineIndex& index, const QString& tag) {
    Preguntas preguntas(db);
    if (!preguntas.Succeeded()) {
        return 0;
    }
    QList<int> miembros;
    const int matid = OutlineIndex::GetIDMatriz(tag);
    if (matid != -1) {
        preguntas.ObtenerPreguntaIDMatriz(matid, miembros);
        return miembros.isEmpty() ? 0 : miembros.first();
    }
    if (!tag.contains(QLatin1Char('-'))) {
        return 0;
    }
    const int preid = index.GetIDPregunta(tag);
    if (preid <= 0) {
        return preid;
    }
    const int grupo = preguntas.ObtenerMatrizID(preid);
    if (grupo > 0 && preguntas.ObtenerPreguntaIDMatriz(grupo, miembros) > 0 && !miembros.isEmpty()) {
        return miembros.first();
    }
    return preid;
}

}  // namespace ModAccionesEsquema
