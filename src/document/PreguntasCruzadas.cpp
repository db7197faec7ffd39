/*
 * Keeps the rows of croddatos and answers whether a question takes part in one of them. Insertar
 * picks the id that ObtenerDatos and Borrar take later, and both of these count the row first so
 * that a missing id gets its own code. The page and matrix checks only build a query for question
 * ids and pass it to UsaAlgunaPregunta, which does the lookup. Nothing is cached between calls, so
 * answers come from the database as it stands.
 */
#include "document/PreguntasCruzadas.h"

#include "common/sql/QueryHelpers.h"

namespace {}  // namespace

PreguntasCruzadas::PreguntasCruzadas(Database* db) : SuperiorMetodosBD(db) {}

// Only an empty name is refused. The two question ids are written as given, without a check that
// they exist or differ.
int PreguntasCruzadas::Insertar(const QString& nombre, int pre1, int pre2) {
    if (nombre.isEmpty()) {
        return kNombreVacio;
    }
    // The id is fetched before the insert because it is written into the row and is also the
    // return value.
    const int croid =
        Autonumerico(QStringLiteral("croddatos"), QStringLiteral("croid"), QStringLiteral("c20m1q1"));
    Ejecutar(QStringLiteral("INSERT INTO croddatos(croid, nombre, pre1, pre2) VALUES(") +
                 QString::number(croid) + QStringLiteral(", '") + AddSlashesLite(nombre) +
                 QStringLiteral("', ") + QString::number(pre1) + QStringLiteral(", ") +
                 QString::number(pre2) + QStringLiteral(")"),
             QStringLiteral("c20m4q1"));
    return croid;
}

// The out-parameters are assigned only after a row has been read, so on a result other than 1 they
// keep the caller's values.
int PreguntasCruzadas::ObtenerDatos(int croid, QString& nombre, int& pre1, int& pre2) {
    if (croid <= 0) {
        return kIdNoValido;
    }
    if (QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("SELECT count(croid) As cuenta FROM croddatos WHERE croid= ") +
                                  QString::number(croid),
                              QStringLiteral("c20m6q1")) == 0) {
        return kNoExiste;
    }
    auto row = Seleccionar(QStringLiteral("SELECT * FROM croddatos WHERE croid= ") + QString::number(croid),
                           QStringLiteral("c20m6q2"));
    // The count above found the row, so ending here means the read itself gave nothing; 0 keeps
    // that apart from kNoExiste.
    if (!row || row->EndOfFile()) {
        return 0;
    }
    nombre = row->Field(QStringLiteral("nombre")).StringValue();
    pre1 = row->Field(QStringLiteral("pre1")).IntegerValue();
    pre2 = row->Field(QStringLiteral("pre2")).IntegerValue();
    return 1;
}

int PreguntasCruzadas::Borrar(int croid) {
    if (QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("SELECT count(croid) as cuenta FROM croddatos WHERE croid = ") +
                                  QString::number(croid),
                              QStringLiteral("c20m2q1")) <= 0) {
        return kNoExiste;
    }
    Ejecutar(QStringLiteral("DELETE FROM croddatos WHERE croid = ") + QString::number(croid),
             QStringLiteral("c20m2q3"));
    return 1;
}

// The two lists run in parallel: position i in both belongs to the same definition. Definitions
// with equal names are ordered by croid, and an empty table gives two empty lists and still 1.
int PreguntasCruzadas::ObtenerTodos(QList<int>& croids, QStringList& nombres) {
    croids.clear();
    nombres.clear();
    auto rows = Seleccionar(QStringLiteral("SELECT croid, nombre FROM croddatos ORDER BY nombre, croid"),
                            QStringLiteral("c20m5q1"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        croids.append(rows->Field(QStringLiteral("croid")).IntegerValue());
        nombres.append(rows->Field(QStringLiteral("nombre")).StringValue());
    }
    return 1;
}

// A question counts as used whether it is the first or the second of the crossing.
int PreguntasCruzadas::PoseeCruzadaPregunta(int preid) {
    const QString id = QString::number(preid);
    return QueryHelpers::Int64Of(DBLite,
                                 QStringLiteral("SELECT count(*) As cuenta FROM croddatos WHERE pre1 = ") +
                                     id + QStringLiteral(" OR pre2 = ") + id,
                                 QStringLiteral("c20m8q1")) >= 1
               ? 1
               : -1;
}

// The question ids that preguntasSql lists are integers read from the document.
int PreguntasCruzadas::UsaAlgunaPregunta(const QString& preguntasSql, const QString& listCode,
                                         const QString& countCode) {
    // Ids 4 and 9 become "4,9", and the query then tests pre1 in (4,9) OR pre2 in (4,9).
    QStringList ids;
    for (const qint64 preid : QueryHelpers::Int64Column(DBLite, preguntasSql, listCode)) {
        ids << QString::number(preid);
    }
    // With no questions there is nothing to look for, so the answer is "not used" without a second
    // query.
    if (ids.isEmpty()) {
        return -1;
    }
    const QString list = ids.join(QLatin1Char(','));
    return QueryHelpers::Int64Of(DBLite,
                                 QStringLiteral("SELECT count(*) As cuenta FROM croddatos WHERE pre1 in (") +
                                     list + QStringLiteral(") OR pre2 in (") + list + QStringLiteral(")"),
                                 countCode) >= 1
               ? 1
               : -1;
}

int PreguntasCruzadas::PoseeCruzadaPagina(int pagid) {
    return UsaAlgunaPregunta(
        QStringLiteral("SELECT preid FROM preddatos WHERE pagid = ") + QString::number(pagid),
        QStringLiteral("c20m6q3"), QStringLiteral("c20m6q4"));
}

// Reads the links alone, so a linked id is looked up even if its question is no longer in
// preddatos.
int PreguntasCruzadas::PoseeCruzadaMatriz(int matid) {
    return UsaAlgunaPregunta(
        QStringLiteral("SELECT preid FROM PREDMATRIZ WHERE MATID = ") + QString::number(matid),
        QStringLiteral("c20m7q1"), QStringLiteral("c20m7q2"));
}
