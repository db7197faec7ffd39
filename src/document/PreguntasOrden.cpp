// Order of the questions on a page, and moves between pages.
#include "document/Preguntas.h"

#include "common/sql/QueryHelpers.h"

namespace {}  // namespace

// The list is emptied before any check, so a failed call never leaves the questions of an earlier
// page in it. Success is 1, not the number of questions.
int Preguntas::ObtenerPreguntaID(int pagid, QList<int>& preids) {
    preids.clear();
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    // Tells a page that does not exist from one that has no questions, which the query below would
    // show alike as no rows.
    if (Contar(QStringLiteral("SELECT count(pagid) as cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m30q1")) == 0) {
        return kPaginaNoValida;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT preid FROM preddatos WHERE pagid= ") +
                                QString::number(pagid) + QStringLiteral(" ORDER BY orden asc"),
                            QStringLiteral("c6m30q2"));
    if (!rows || rows->EndOfFile()) {
        return kPreguntaNoExiste;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        preids.append(rows->Field(QStringLiteral("preid")).IntegerValue());
    }
    return 1;
}

// The page is not checked first: one that does not exist has no matching rows and counts 0, the
// same as an empty page.
int Preguntas::CantidadEnPagina(int pagid) {
    return static_cast<int>(
        QueryHelpers::Int64Of(DBLite, QStringLiteral("SELECT COUNT(*) FROM preddatos WHERE pagid = ?"),
                              QStringLiteral("c6m93q1"), {pagid}));
}

// Looks for that exact orden, not the nth question: on a page whose positions are 1, 2 and 4,
// position 3 matches nothing and 4 finds the third question.
int Preguntas::PreguntaEnPosicion(int pagid, int orden) {
    return static_cast<int>(QueryHelpers::Int64Of(
        DBLite, QStringLiteral("SELECT preid FROM preddatos WHERE pagid = ? AND orden = ?"),
        QStringLiteral("c6m93q2"), {pagid, orden}));
}

int Preguntas::ObtenerOrden(int preid) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT orden FROM preddatos WHERE preid= ") +
                                QString::number(preid) + QStringLiteral(" ORDER BY orden asc"),
                            QStringLiteral("c6m71q1"));
    if (!rows || rows->EndOfFile()) {
        return kPreguntaNoExiste;
    }
    return rows->Field(QStringLiteral("orden")).IntegerValue();
}

// Sets position and page together, so it serves both a move within a page and a move to another.
// Only this question changes: the others keep their orden, and swapping two questions takes one
// call for each.
int Preguntas::FijarOrden(int preid, int pagid, int orden) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    if (orden <= 0) {
        return kSinOrden;
    }
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    // An UPDATE that matches no row is not an error in SQL, so without this count a missing
    // question would be reported as moved.
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m16q1")) == 0) {
        return kPreguntaNoExiste;
    }
    if (Contar(QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m16q2")) == 0) {
        return kPaginaNoValida;
    }
    // The page of a question is held in preddatos and again in resddatos, so both updates belong
    // to one step and must give the same pagid.
    return EnUnPaso([&] {
        Ejecutar(QStringLiteral("UPDATE preddatos SET orden = ") + QString::number(orden) +
                     QStringLiteral(", pagid = ") + QString::number(pagid) +
                     QStringLiteral(" WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m16q3"));
        // Checked between the two updates so that resddatos is not given a page that preddatos
        // failed to take.
        if (ErrorDeConexion()) {
            return kSinOrden;
        }
        Ejecutar(QStringLiteral("UPDATE resddatos SET pagid = ") + QString::number(pagid) +
                     QStringLiteral(" WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m16q4"));
        return ErrorDeConexion() ? kSinOrden : 1;
    });
}

int Preguntas::MaximoOrden(int pagid) {
    if (Contar(QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m22q1")) == 0) {
        return kPaginaNoValida;
    }
    const qint64 maximo = QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("SELECT Max(orden) As maximo FROM preddatos WHERE pagid= ") + QString::number(pagid),
        QStringLiteral("c6m22q2"));
    // FijarOrden refuses positions of 0 and below, so a maximum that is not above 0 is taken as a
    // page with nothing in order yet.
    return maximo > 0 ? static_cast<int>(maximo) : kSinOrden;
}
