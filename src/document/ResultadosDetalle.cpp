// Resultados: the details view's column list, one respondent's answers as text, the presence
// tests and counts of the analysis, and the cross-tabulation counts.
#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "document/FilterTables.h"
#include "document/Resultados.h"

using FilterTables::AnswersTable;

// The return value tells whether the respondent exists: 1 with fecha filled in, or kNoExiste with
// fecha left as the caller passed it.
int Resultados::FechaRespuestaUsuario(QString& fecha, int susid) {
    const QStringList dates = QueryHelpers::TextColumn(
        DBLite, QStringLiteral("select answerdate from ovusers where susid = ? limit 1"),
        QStringLiteral("c22m3q2"), {susid});
    if (dates.isEmpty()) {
        return kNoExiste;
    }
    fecha = dates.first();
    return 1;
}

// Replaces the whole list, so a sort order set earlier through ActualizarOrdenColumnasDetalle is
// lost and the first column starts as the ascending one. An empty list leaves the table without
// columns.
int Resultados::ActualizarColumnasDetalle(const QList<int>& columnas) {
    return AsOneChange([&] {
        Ejecutar(QStringLiteral("delete from detdcolumnas"), QString());
        Statement insert(DBLite, QStringLiteral("insert into detdcolumnas (detid, ordenado) values (?, ?)"),
                         QStringLiteral("c22m23q2"));
        // No position is stored with a column: ObtenerColumnasDetalles reads the rows back by
        // rowid, so the inserts have to follow the order of the list.
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            insert.BindInt64(1, columnas.at(i));
            // For the columns 7, 3, 9 only 7 gets "asc". Both parameters are bound again on each
            // round because the one statement is reused.
            insert.BindText(2, i == 0 ? QStringLiteral("asc") : QString());
            insert.Run();
        }
        return 1;
    });
}

// Drops what the caller's list held and returns the number of columns read, 0 for an empty table.
int Resultados::ObtenerColumnasDetalles(QList<int>& columnas) {
    columnas.clear();
    // Table order is the order in which the columns were written, left to right.
    auto rows = Seleccionar(QStringLiteral("select detid from detdcolumnas order by rowid"),
                            QStringLiteral("c22m26q1"));
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        columnas << rows->Column(0).IntegerValue();
    }
    return static_cast<int>(columnas.size());
}

// Shows a single answer even when the question has several: the one with the lowest resid. With
// options 12 and 15 chosen, the text is the label of 12.
QString Resultados::ObtenerRespuestaUsuario(int preid, int susid) {
    auto row = Seleccionar(QStringLiteral("select resid, sreid from ovanswers where susid = ? and preid = ? "
                                          "order by resid limit 1"),
                           QStringLiteral("c22m24q1"), {susid, preid});
    if (row->EndOfFile()) {
        return {};
    }
    const int resid = row->Field(QStringLiteral("resid")).IntegerValue();
    const int sreid = row->Field(QStringLiteral("sreid")).IntegerValue();
    // A chosen option goes before an open text: sreid is looked at only when the row has no
    // positive resid.
    if (resid > 0) {
        // value(0) turns a resid without a row in resddatos into an empty text instead of an
        // access beyond the list.
        return QueryHelpers::TextColumn(DBLite,
                                        QStringLiteral("select etiqueta from resddatos where resid = ?"),
                                        QStringLiteral("c22m24q2"), {resid})
            .value(0);
    }
    if (sreid > 0) {
        return QueryHelpers::TextColumn(DBLite,
                                        QStringLiteral("select extraanswer from ovextras where sreid = ? "
                                                       "order by sraid limit 1"),
                                        QStringLiteral("c22m24q3"), {sreid})
            .value(0);
    }
    return {};
}

int Resultados::ActualizarOrdenColumnasDetalle(int detid, bool ascendente) {
    return AsOneChange([&] {
        // Clearing every row first keeps the direction on one column at a time; without it the
        // column sorted before would still be marked, and ObtenerColumnaOrdenDetalle could return
        // that one.
        Ejecutar(QStringLiteral("update detdcolumnas set ordenado = ''"), QStringLiteral("c22m25q1"));
        Ejecutar(QStringLiteral("update detdcolumnas set ordenado = ? where detid = ?"),
                 QStringLiteral("c22m25q2"),
                 {ascendente ? QStringLiteral("asc") : QStringLiteral("desc"), detid});
        return 1;
    });
}

// Both outputs keep their values when no column has a direction, so the caller must set its
// defaults before the call.
void Resultados::ObtenerColumnaOrdenDetalle(int& detid, QString& orden) {
    auto row = Seleccionar(QStringLiteral("select detid, ordenado from detdcolumnas where ordenado <> '' "
                                          "order by rowid limit 1"),
                           QStringLiteral("c22m27q1"));
    if (!row->EndOfFile()) {
        detid = row->Field(QStringLiteral("detid")).IntegerValue();
        orden = row->Field(QStringLiteral("ordenado")).StringValue();
    }
}

bool Resultados::HayResultados(int filid) {
    // A table name cannot be a bound parameter, so the one for filid is joined into the statement.
    return QueryHelpers::Int64Of(DBLite,
                                 QStringLiteral("select count(*) as cuenta from ") + AnswersTable(filid),
                                 QStringLiteral("c22m28q1")) > 0;
}

bool Resultados::HayUsuarios() {
    return QueryHelpers::Int64Of(DBLite, QStringLiteral("select count(*) as cuenta from ovusers"),
                                 QStringLiteral("c22m29q1")) > 0;
}

// The three lists run in parallel: entry i of each belongs to the same pair of options. A
// respondent with options 4 and 5 in pre1 and 9 in pre2 adds one to (4, 9) and one to (5, 9), so
// the counts can add up to more than the respondents. Pairs that nobody chose are absent, not
// listed with 0.
int Resultados::ObtenerValoresCruce(int pre1, int pre2, QList<int>& resid1, QList<int>& resid2,
                                    QList<int>& cuenta, int filid) {
    resid1.clear();
    resid2.clear();
    cuenta.clear();
    const QString t = AnswersTable(filid);
    // Every pair of one respondent's answers to the two questions counts once, for respondents
    // held in ovusers.
    auto rows = Seleccionar(
        QStringLiteral("select r1.resid as resid1, r2.resid as resid2, count(*) as cuenta from ") + t +
            QStringLiteral(" as r1, ") + t +
            QStringLiteral(
                " as r2 where r1.susid = r2.susid and r1.preid = ? and r2.preid = ? and r1.resid > 0 "
                "and r2.resid > 0 and exists (select 1 from ovusers where ovusers.susid = r1.susid) "
                "group by r1.resid, r2.resid order by r2.resid, r1.resid"),
        QStringLiteral("c22m30q1"), {pre1, pre2});
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        resid1 << rows->Column(0).IntegerValue();
        resid2 << rows->Column(1).IntegerValue();
        cuenta << rows->Column(2).IntegerValue();
    }
    return 1;
}

// Counts the respondents found in the answers table, so one without answers is left out, and
// unlike ObtenerValoresCruce it does not ask whether they are in ovusers.
int Resultados::GetTotalSurveyRespondants(int filid) {
    const QString t = AnswersTable(filid);
    // With an index that starts with the respondent, the respondents are found by stepping from
    // one to the next through it (a seek each) instead of reading every answer; the same count,
    // a respondent id of NULL counting once.
    const bool indice = QueryHelpers::Int64Of(DBLite,
                                              QStringLiteral("SELECT count(*) FROM pragma_index_list(?) l, "
                                                             "pragma_index_info(l.name) i WHERE i.seqno = 0 "
                                                             "AND i.name = 'susid'"),
                                              QStringLiteral("c22m28q1-2"), {t}) > 0;
    // Without such an index each step to the next respondent would scan the table again, so a
    // single distinct pass does the work.
    if (!indice) {
        return static_cast<int>(QueryHelpers::Int64Of(
            DBLite,
            QStringLiteral("SELECT count(*) AS howmany FROM ( select distinct susid FROM ") + t +
                QStringLiteral(" )"),
            QStringLiteral("c22m28q1-1")));
    }
    // For susid values 3, 3, 8 and NULL, s yields 3, 8 and a closing NULL, since min over no rows
    // is NULL and the WHERE then ends the recursion. count(id) skips that NULL and gives 2, and
    // EXISTS adds 1 for the stored NULL: 3, as with distinct. An empty table gives 0.
    return static_cast<int>(QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("WITH RECURSIVE s(id) AS (SELECT (SELECT min(susid) FROM ") + t +
            QStringLiteral(") UNION ALL SELECT (SELECT min(susid) FROM ") + t +
            QStringLiteral(" WHERE susid > s.id) FROM s WHERE s.id IS NOT NULL) SELECT count(id) + "
                           "EXISTS (SELECT 1 FROM ") +
            t + QStringLiteral(" WHERE susid IS NULL) FROM s"),
        QStringLiteral("c22m28q1-3")));
}
