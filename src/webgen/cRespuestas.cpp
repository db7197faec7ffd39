/*
 * Reads a question's answer options one value per statement: AtOffset sorts the options by resid,
 * skips `offset` of them and takes one, and the callers turn their 1-based position into that
 * offset. The pair after LIMIT is offset first, count second.
 */
#include "webgen/cRespuestas.h"

QString cRespuestas::AtOffset(const char* columnas, int preid, qint64 offset) {
    return QStringLiteral("SELECT %1 FROM resddatos WHERE preid=").arg(QLatin1String(columnas)) + N(preid) +
           QStringLiteral(" ORDER BY resid LIMIT ") + N(offset) + QStringLiteral(",1");
}

int cRespuestas::Total(int preid) {
    return Leer(QStringLiteral("SELECT COUNT(*) AS cuantos FROM resddatos WHERE preid=") + N(preid),
                QStringLiteral("cuantos"), kInvalidSQLiteParameter())
        .IntegerValue();
}

// The position is widened to 64 bits before 1 is taken off, so the smallest int does not overflow.
QString cRespuestas::Etiqueta(int preid, int n) {
    return Leer(AtOffset("etiqueta", preid, qint64(n) - 1), QStringLiteral("etiqueta"),
                kInvalidSQLiteParameter())
        .StringValue();
}

void cRespuestas::Etiquetas(int preid, QStringList& ids, QStringList& etiquetas) {
    const int count = Total(preid);
    ids.clear();
    etiquetas.clear();
    for (int offset = 0; offset < count; ++offset) {
        const auto row = Consultar(AtOffset("resid, etiqueta", preid, offset), kInvalidSQLiteParameter());
        ids.append(QString::number(row->Field(QStringLiteral("resid")).IntegerValue()));
        etiquetas.append(row->Field(QStringLiteral("etiqueta")).StringValue());
    }
}

// With no options the offset is -1, which SQLite takes as 0, and the statement finds no row.
int cRespuestas::UltimoResIDdelPreID(int preid) {
    const int count = Total(preid);
    return Leer(AtOffset("resid", preid, qint64(count) - 1), QStringLiteral("resid"),
                kInvalidSQLiteParameter())
        .IntegerValue();
}

int cRespuestas::ResID(int preid, int n) {
    return Leer(AtOffset("resid", preid, qint64(n) - 1), QStringLiteral("resid"), kInvalidSQLiteParameter())
        .IntegerValue();
}
