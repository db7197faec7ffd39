// Order of the questions on a page, and moves between pages.
#include "document/Preguntas.h"

#include "common/sql/QueryHelpers.h"

namespace {}  // namespace

int Preguntas::ObtenerPreguntaID(int pagid, QList<int>& preids) {
    preids.clear();
    if (pagid <= 0) {
        return -205;
    }
    if (Contar(QStringLiteral("SELECT count(pagid) as cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m30q1")) == 0) {
        return -205;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT preid FROM preddatos WHERE pagid= ") +
                                QString::number(pagid) + QStringLiteral(" ORDER BY orden asc"),
                            QStringLiteral("c6m30q2"));
    if (!rows || rows->EndOfFile()) {
        return -201;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        preids.append(rows->Field(QStringLiteral("preid")).IntegerValue());
    }
    return 1;
}

int Preguntas::CantidadEnPagina(int pagid) {
    return static_cast<int>(
        QueryHelpers::Int64Of(DBLite, QStringLiteral("SELECT COUNT(*) FROM preddatos WHERE pagid = ?"),
                              QStringLiteral("c6m93q1"), {pagid}));
}

int Preguntas::PreguntaEnPosicion(int pagid, int orden) {
    return static_cast<int>(QueryHelpers::Int64Of(
        DBLite, QStringLiteral("SELECT preid FROM preddatos WHERE pagid = ? AND orden = ?"),
        QStringLiteral("c6m93q2"), {pagid, orden}));
}

int Preguntas::ObtenerOrden(int preid) {
    if (preid <= 0) {
        return -203;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT orden FROM preddatos WHERE preid= ") +
                                QString::number(preid) + QStringLiteral(" ORDER BY orden asc"),
                            QStringLiteral("c6m71q1"));
    if (!rows || rows->EndOfFile()) {
        return -201;
    }
    return rows->Field(QStringLiteral("orden")).IntegerValue();
}

int Preguntas::FijarOrden(int preid, int pagid, int orden) {
    if (preid <= 0) {
        return -203;
    }
    if (orden <= 0) {
        return -202;
    }
    if (pagid <= 0) {
        return -205;
    }
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m16q1")) == 0) {
        return -201;
    }
    if (Contar(QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m16q2")) == 0) {
        return -205;
    }
    return EnUnPaso([&] {
        Ejecutar(QStringLiteral("UPDATE preddatos SET orden = ") + QString::number(orden) +
                     QStringLiteral(", pagid = ") + QString::number(pagid) +
                     QStringLiteral(" WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m16q3"));
        if (ErrorDeConexion()) {
            return -202;
        }
        Ejecutar(QStringLiteral("UPDATE resddatos SET pagid = ") + QString::number(pagid) +
                     QStringLiteral(" WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m16q4"));
        return ErrorDeConexion() ? -202 : 1;
    });
}

int Preguntas::MaximoOrden(int pagid) {
    if (Contar(QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m22q1")) == 0) {
        return -205;
    }
    const qint64 maximo = QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("SELECT Max(orden) As maximo FROM preddatos WHERE pagid= ") + QString::number(pagid),
        QStringLiteral("c6m22q2"));
    return maximo > 0 ? static_cast<int>(maximo) : -202;
}
