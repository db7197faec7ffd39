/*
 * Stores, reads and deletes the rules that lead from one survey page to another. A row of
 * regdcondicionpagina is a page's rule set, regddatos holds the set's rules with their position
 * and target page, and regdcondicion the answers tied to each rule. A set has to exist before
 * InsertarReglaAPagina can add rules to it. ReorganizarOrdenesRegla renumbers the other rules when
 * one is inserted or deleted, so that positions run on from 1. Refusals come back as result codes
 * and data through reference parameters, so the result has to be looked at first.
 */
#include "document/Reglas.h"

#include "common/sql/QueryHelpers.h"

#include <QStringList>
#include <algorithm>

namespace {}  // namespace

Reglas::Reglas(Database* db) : SuperiorMetodosBD(db) {}

qint64 Reglas::Contar(const QString& sql, const QString& code) {
    return QueryHelpers::Int64Of(DBLite, sql, code);
}

// The column's values joined by "," for an IN list; they are integers read from the document.
QString Reglas::ListaIds(const QString& sql, const QString& column, const QString& code) {
    QStringList ids;
    auto rows = Seleccionar(sql, code);
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        ids << QString::number(rows->Field(column).Int64Value());
    }
    return ids.join(QLatin1Char(','));
}

// ---- Writing rule sets ----

int Reglas::InsertarCondicion(int pagid, int otraPagid, const QString& insertSql, const QString& codeBase) {
    // Shared by both kinds of insertion. codeBase gets q1 to q3 appended, so c7m5 yields c7m5q1
    // for the first count. otraPagid has no range test of its own: 0 fails the second count when
    // no page has that id.
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    const QString count = QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid = ");
    if (Contar(count + QString::number(pagid), codeBase + QStringLiteral("q1")) == 0) {
        return kPaginaNoExiste;
    }
    if (Contar(count + QString::number(otraPagid), codeBase + QStringLiteral("q2")) == 0) {
        return kPaginaNoExiste;
    }
    Ejecutar(insertSql, codeBase + QStringLiteral("q3"));
    return static_cast<int>(DBLite->LastInsertRowId());
}

int Reglas::InsertarPorPagina(int pagid, int truepagid) {
    return InsertarCondicion(
        pagid, truepagid,
        QStringLiteral("INSERT INTO regdcondicionpagina(conid, pagid, truepagid) VALUES(NULL, ") +
            QString::number(pagid) + QStringLiteral(", ") + QString::number(truepagid) + QStringLiteral(")"),
        QStringLiteral("c7m5"));
}

int Reglas::InsertarPorRespuesta(int pagid, int falsepagid) {
    return InsertarCondicion(
        pagid, falsepagid,
        QStringLiteral("INSERT INTO regdcondicionpagina(conid, pagid, falsepagid) VALUES(NULL, ") +
            QString::number(pagid) + QStringLiteral(", ") + QString::number(falsepagid) + QStringLiteral(")"),
        QStringLiteral("c7m6"));
}

int Reglas::ActualizarCondicionPagina(int pagid, int falsepagid) {
    // Turns the set into the falsepagid kind; truepagid goes to 0 so that the set does not keep
    // two targets. Its conid and its rules stay. The caller has to know that the page has a set,
    // as 1 comes back either way.
    Ejecutar(QStringLiteral("UPDATE regdcondicionpagina SET falsepagid = ") + QString::number(falsepagid) +
                 QStringLiteral(", truepagid = 0 WHERE pagid = ") + QString::number(pagid),
             QStringLiteral("c7m18q1"));
    return 1;
}

int Reglas::BorrarTodas(int pagid) {
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(conid) As cuenta FROM regdcondicionpagina WHERE pagid = ") +
                   QString::number(pagid),
               QStringLiteral("c7m4q1")) == 0) {
        return kSinReglas;
    }
    const qint64 conid = QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("SELECT conid FROM regdcondicionpagina WHERE pagid = ") + QString::number(pagid),
        QStringLiteral("c7m4q2"));
    // A regdcondicion row is tied to its rule, not to the set, so the rule ids are gathered before
    // the deletion from regddatos takes that link away.
    QList<qint64> regids;
    {
        auto rows =
            Seleccionar(QStringLiteral("SELECT regid FROM regddatos WHERE conid = ") + QString::number(conid),
                        QStringLiteral("c7m4q3"));
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            regids.append(rows->Field(QStringLiteral("regid")).Int64Value());
        }
    }
    // One savepoint spans the deletes of answers, rules and set, and is released only after the
    // last: a set removed alone would leave rules that no page reaches.
    Savepoint unit = BeginChange();
    for (const qint64 regid : regids) {
        Ejecutar(QStringLiteral("DELETE FROM regdcondicion WHERE regid = ") + QString::number(regid),
                 QStringLiteral("c7m4q4"));
    }
    Ejecutar(QStringLiteral("DELETE FROM regddatos WHERE conid = ") + QString::number(conid),
             QStringLiteral("c7m4q5"));
    Ejecutar(QStringLiteral("DELETE FROM regdcondicionpagina WHERE conid = ") + QString::number(conid),
             QStringLiteral("c7m4q6"));
    unit.Release();
    return 1;
}

// ---- Writing rules ----

int Reglas::InsertarReglaAPagina(int conid, int truepagid, int orden, const QString& nombre,
                                 const QString& condicion, const QList<int>& resids) {
    if (conid <= 0) {
        return kConjuntoNoValido;
    }
    if (truepagid <= 0) {
        return kPaginaNoValida;
    }
    if (resids.isEmpty()) {
        return kSinRespuestas;
    }
    // A rule of no rule set, or one leading to no page, would never be reached or lead nowhere.
    if (Contar(QStringLiteral("SELECT count(conid) As cuenta FROM regdcondicionpagina WHERE conid = ") +
                   QString::number(conid),
               QStringLiteral("c7m7q1")) == 0) {
        return kSinReglas;
    }
    if (Contar(QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid = ") +
                   QString::number(truepagid),
               QStringLiteral("c7m7q2")) == 0) {
        return kPaginaNoExiste;
    }
    // The generated survey tries the rules by position 1, 2 ... n: a rule placed outside 1..n+1
    // would never be tried.
    const qint64 reglas =
        Contar(QStringLiteral("SELECT count(regid) As cuenta FROM regddatos WHERE conid = ") +
                   QString::number(conid),
               QStringLiteral("c7m7q5"));
    // With three rules in the set, orden 0 becomes 1, 2 stays 2 and 9 becomes 4, just after the
    // last.
    const int posicion = static_cast<int>(std::clamp<qint64>(orden, 1, reglas + 1));

    Savepoint unit = BeginChange();
    // nombre and condicion stand between quotes in the statement, so they go through
    // AddSlashesLite; a bare apostrophe would end the text early. The new rule starts with activo
    // 1.
    Ejecutar(
        QStringLiteral("INSERT INTO regddatos(regid, conid, truepagid, orden, nombre, activo, condicion) "
                       "VALUES(NULL, ") +
            QString::number(conid) + QStringLiteral(", ") + QString::number(truepagid) +
            QStringLiteral(", ") + QString::number(posicion) + QStringLiteral(", '") +
            AddSlashesLite(nombre) + QStringLiteral("', 1, '") + AddSlashesLite(condicion) +
            QStringLiteral("')"),
        QStringLiteral("c7m7q3"));
    const int regid = static_cast<int>(DBLite->LastInsertRowId());
    for (const int resid : resids) {
        Ejecutar(QStringLiteral("INSERT INTO regdcondicion(codid, regid, resid) VALUES(NULL, ") +
                     QString::number(regid) + QStringLiteral(", ") + QString::number(resid) +
                     QStringLiteral(")"),
                 QStringLiteral("c7m7q4"));
    }
    // Comes after the insertion, since it finds the set through the new rule's own row. Until it
    // runs, the new rule shares its position with the one it pushes down.
    ReorganizarOrdenesRegla(regid, posicion);
    unit.Release();
    return regid;
}

// Gives the set's other rules from orden on the positions orden + 1, orden + 2 and so on, in their
// present order. Inserting X at 2 among A1, B2, C3 moves B to 3 and C to 4. With orden 0 the
// others are numbered from 1: taking out B leaves A at 1 and C at 2. The rule regid must be
// stored, as the subquery takes the set from it.
void Reglas::ReorganizarOrdenesRegla(int regid, int orden) {
    QList<qint64> siguientes;
    {
        // The ids are all read before the first update, because the updates change orden, by which
        // this select filters and sorts.
        auto rows = Seleccionar(
            QStringLiteral("SELECT regid FROM regddatos WHERE orden >= ") + QString::number(orden) +
                QStringLiteral(" AND regid <> ") + QString::number(regid) +
                QStringLiteral(" AND conid = (SELECT conid FROM regddatos WHERE regid = ") +
                QString::number(regid) + QStringLiteral(") ORDER BY orden asc"),
            QStringLiteral("c7m17q1"));
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            siguientes.append(rows->Field(QStringLiteral("regid")).Int64Value());
        }
    }
    int contador = orden;
    for (const qint64 siguiente : siguientes) {
        ++contador;
        Ejecutar(QStringLiteral("UPDATE regddatos SET orden = ") + QString::number(contador) +
                     QStringLiteral(" WHERE regid = ") + QString::number(siguiente),
                 QStringLiteral("c7m17q2"));
    }
}

// Removes one rule with its answer rows. A regid of 0 gives -1, but a rule that is already gone
// counts as removed and gives 1.
int Reglas::BorrarReglas(int regid) {
    if (regid == 0) {
        return -1;
    }
    if (Contar(QStringLiteral("SELECT Count(regid) as cuenta FROM regddatos WHERE regid = ") +
                   QString::number(regid),
               QStringLiteral("c7m16q1")) == 0) {
        return 1;
    }
    Savepoint unit = BeginChange();
    // Has to run while the rule is still stored: without its row the subquery finds no set,
    // nothing is renumbered and the positions keep a gap.
    ReorganizarOrdenesRegla(regid, 0);
    Ejecutar(QStringLiteral("DELETE FROM regdcondicion WHERE regid = ") + QString::number(regid),
             QStringLiteral("c7m16q2"));
    Ejecutar(QStringLiteral("DELETE FROM regddatos WHERE regid = ") + QString::number(regid),
             QStringLiteral("c7m16q3"));
    unit.Release();
    return 1;
}

// ---- Reading rule sets and rules ----

int Reglas::LeerCondicion(const QString& where, int id, Diccionario& datos, const QString& countCode,
                          const QString& code) {
    // where is a column name placed straight into the SQL, so it must be a fixed name, as both
    // callers pass. An id of 0 or less gives kPaginaNoValida even when a conid was asked for.
    // datos is filled only when 1 is returned.
    if (id <= 0) {
        return kPaginaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(conid) As cuenta FROM regdcondicionpagina WHERE ") + where +
                   QStringLiteral(" = ") + QString::number(id),
               countCode) == 0) {
        return kSinReglas;
    }
    auto row =
        Seleccionar(QStringLiteral("SELECT conid, pagid, truepagid, falsepagid FROM regdcondicionpagina "
                                   "WHERE ") +
                        where + QStringLiteral(" = ") + QString::number(id),
                    code);
    if (!row || row->EndOfFile()) {
        return kSinReglas;
    }
    for (const char* column : {"conid", "pagid", "truepagid", "falsepagid"}) {
        const QString name = QString::fromLatin1(column);
        datos.insert(name, row->Field(name).IntegerValue());
    }
    return 1;
}

int Reglas::ObtenerDatosCondicionPagina(int pagid, Diccionario& datos) {
    return LeerCondicion(QStringLiteral("pagid"), pagid, datos, QStringLiteral("c7m3q1"),
                         QStringLiteral("c7m3q2"));
}

int Reglas::ObtenerDatosCondicion(int conid, Diccionario& datos) {
    return LeerCondicion(QStringLiteral("conid"), conid, datos, QStringLiteral("c7m3q3"),
                         QStringLiteral("c7m3q4"));
}

int Reglas::ObtenerDatosReglas(int regid, Diccionario& datos, QList<int>& resids) {
    resids.clear();
    if (regid <= 0) {
        return kReglaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(regid) As cuenta FROM regddatos WHERE regid = ") +
                   QString::number(regid),
               QStringLiteral("c7m2q1")) == 0) {
        return kReglaNoExiste;
    }
    {
        auto row =
            Seleccionar(QStringLiteral("SELECT conid, truepagid, orden, nombre, activo, condicion FROM "
                                       "regddatos WHERE regid = ") +
                            QString::number(regid),
                        QStringLiteral("c7m2q2"));
        if (!row || row->EndOfFile()) {
            return kReglaNoExiste;
        }
        // conid, truepagid and activo are converted, so NULL gives 0 or false; orden, nombre and
        // condicion go in as the raw stored value, which readers have to convert.
        datos.insert(QStringLiteral("conid"), row->Field(QStringLiteral("conid")).IntegerValue());
        datos.insert(QStringLiteral("truepagid"), row->Field(QStringLiteral("truepagid")).IntegerValue());
        datos.insert(QStringLiteral("orden"), row->Field(QStringLiteral("orden")).Value());
        datos.insert(QStringLiteral("nombre"), row->Field(QStringLiteral("nombre")).Value());
        datos.insert(QStringLiteral("activo"), row->Field(QStringLiteral("activo")).BooleanValue());
        datos.insert(QStringLiteral("condicion"), row->Field(QStringLiteral("condicion")).Value());
    }
    auto rows =
        Seleccionar(QStringLiteral("SELECT resid FROM regdcondicion WHERE regid = ") + QString::number(regid),
                    QStringLiteral("c7m2q3"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        resids.append(rows->Field(QStringLiteral("resid")).IntegerValue());
    }
    return 1;
}

int Reglas::ObtenerReglasPagina(int pagid, QList<int>& regids) {
    regids.clear();
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    const QString from = QStringLiteral(
                             " FROM regddatos, regdcondicionpagina WHERE regdcondicionpagina.conid = "
                             "regddatos.conid AND pagid = ") +
                         QString::number(pagid);
    // No set for the page and a set without rules both count 0 and give kSinReglas. pagid can
    // stand without a table name only as long as regddatos has no column so named.
    if (Contar(QStringLiteral("SELECT Count(regddatos.regid) as cuenta") + from, QStringLiteral("c7m1q1")) ==
        0) {
        return kSinReglas;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT regddatos.regid as regid") + from +
                                QStringLiteral(" ORDER BY regddatos.orden, regddatos.regid"),
                            QStringLiteral("c7m1q2"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        regids.append(rows->Field(QStringLiteral("regid")).IntegerValue());
    }
    return 1;
}

int Reglas::ObtenerOrdenMaximo(int pagid) {
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    return static_cast<int>(QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("SELECT Max(orden) As maximo FROM regddatos, regdcondicionpagina "
                       "WHERE regdcondicionpagina.conid = regddatos.conid And pagid = ") +
            QString::number(pagid),
        QStringLiteral("c7m8q2")));
}

int Reglas::ObtenerTodos(QList<int>& conids) {
    // conids is added to, not emptied, so the caller passes an empty list to get just the sets.
    // They come by page id, not by the pages' order in the survey.
    auto rows = Seleccionar(QStringLiteral("SELECT conid FROM regdcondicionpagina ORDER BY pagid"),
                            QStringLiteral("c7m12q1"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        conids.append(rows->Field(QStringLiteral("conid")).IntegerValue());
    }
    return 1;
}

// ---- Usage ----

int Reglas::PoseeReglaPregunta(int preid) {
    // Gives 1 when a rule uses an answer of the question, -1 when none does and
    // kSinRespuestaBuscada when it has no answers. Callers must compare with 1, as -1 is also true
    // in a plain test.
    const QString respuestas =
        ListaIds(QStringLiteral("SELECT resid FROM resddatos WHERE preid = ") + QString::number(preid),
                 QStringLiteral("resid"), QStringLiteral("c7m10q1"));
    if (respuestas.isEmpty()) {
        return kSinRespuestaBuscada;
    }
    return Contar(QStringLiteral("SELECT count(codid) as cuenta FROM regdcondicion WHERE resid in (") +
                      respuestas + QStringLiteral(")"),
                  QStringLiteral("c7m10q2")) != 0
               ? 1
               : -1;
}

int Reglas::PoseeReglaMatriz(int matid) {
    // Goes from the group to its questions and on to their answers. For questions 4 and 5 the
    // second select reads IN (4,5); for a group without rows it reads IN (), which SQLite takes as
    // an empty list, so the result is kSinRespuestaBuscada.
    const QString preguntas =
        ListaIds(QStringLiteral("SELECT preid FROM predmatriz WHERE matid = ") + QString::number(matid),
                 QStringLiteral("preid"), QStringLiteral("c7m11q1"));
    const QString respuestas = ListaIds(
        QStringLiteral("SELECT resid FROM resddatos WHERE preid in (") + preguntas + QStringLiteral(")"),
        QStringLiteral("resid"), QStringLiteral("c7m11q2"));
    if (respuestas.isEmpty()) {
        return kSinRespuestaBuscada;
    }
    return Contar(QStringLiteral("SELECT count(codid) as cuenta FROM regdcondicion WHERE resid in (") +
                      respuestas + QStringLiteral(")"),
                  QStringLiteral("c7m11q3")) != 0
               ? 1
               : -1;
}

int Reglas::PoseeReglaPagina(int pagid) {
    const QString id = QString::number(pagid);
    // A page counts as used when it owns a set, is a set's target or, in the second count, a
    // rule's target. Pass an id above 0, since a set changed by ActualizarCondicionPagina holds
    // truepagid 0 and would match 0.
    if (Contar(QStringLiteral("SELECT count(conid) as cuenta FROM regdcondicionpagina WHERE pagid = ") + id +
                   QStringLiteral(" OR truepagid = ") + id + QStringLiteral(" OR falsepagid = ") + id,
               QStringLiteral("c7m9q1")) != 0) {
        return 1;
    }
    return Contar(QStringLiteral("SELECT count(truepagid) as cuenta FROM regddatos WHERE truepagid = ") + id,
                  QStringLiteral("c7m9q2")) != 0
               ? 1
               : -1;
}

int Reglas::ObtenerPaginasSinReglas(QList<int>& pagids) {
    pagids.clear();
    // NOT IN finds nothing once the subquery holds a NULL, so this relies on each set having a
    // pagid, which InsertarCondicion checks. Pages with fin set are listed too, unlike in
    // TodasPaginasConReglas.
    auto rows =
        Seleccionar(QStringLiteral("SELECT pagid FROM pagddatos WHERE pagid NOT IN (SELECT pagid FROM "
                                   "regdcondicionpagina) ORDER BY orden asc"),
                    QStringLiteral("c7m14q1"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        pagids.append(rows->Field(QStringLiteral("pagid")).IntegerValue());
    }
    return 1;
}

int Reglas::ObtenerRespuestasSinReglasPreguntas(int preid, QList<int>& resids) {
    resids.clear();
    auto rows =
        Seleccionar(QStringLiteral("SELECT resid FROM resddatos WHERE resid NOT IN (SELECT resid FROM "
                                   "regdcondicion) And preid = ") +
                        QString::number(preid) + QStringLiteral(" ORDER BY resid"),
                    QStringLiteral("c7m15q1"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        resids.append(rows->Field(QStringLiteral("resid")).IntegerValue());
    }
    return 1;
}

bool Reglas::TodasPaginasConReglas() {
    // Without this test a survey with no pages would pass, as the second count would be 0 too.
    if (Contar(QStringLiteral("SELECT count(pagid) AS cuenta FROM pagddatos"), QStringLiteral("c7m18q1")) ==
        0) {
        return false;
    }
    // Counts the pages with fin 0 that still lack a set. With four pages, one of them with fin 1,
    // sets on the other three are enough.
    return Contar(
               QStringLiteral("SELECT count(pagid) AS cuenta FROM pagddatos WHERE fin = 0 AND pagid NOT IN "
                              "(SELECT pagid FROM regdcondicionpagina)"),
               QStringLiteral("c7m18q2")) == 0;
}
