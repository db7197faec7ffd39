/*
 * Answers the analysis' questions with queries on the local results, and purges or trims those
 * results. A filter id is turned into a table name by AnswersTable; the name becomes part of the
 * SQL text, while question and respondent ids travel as bound parameters. Where a method returns
 * -801 or -802, it does so before clearing the caller's list, which then stays as it was passed
 * in. The methods that write several statements run them inside AsOneChange, and nothing is cached
 * between calls.
 */
#include "document/Resultados.h"

#include <limits>

#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "document/FilterTables.h"

using FilterTables::AnswersTable;
using FilterTables::CountsTable;
using FilterTables::FiguresTable;

namespace {

// Appends the first column of every row, as 32-bit integers held at their limits.
void AppendInts(RecordSet& rows, QList<int>& values) {
    for (; !rows.EndOfFile(); rows.MoveNext()) {
        values << rows.Column(0).IntegerValue();
    }
}

// A question or respondent id of 0 or less stands for every question or respondent.
void RestrictToQuestionAndRespondent(QString& sql, SqlParams& params, int preid, int susid) {
    // The conditions begin with "and", so the caller's SQL must already have a WHERE clause, and
    // the values are added in the order of their placeholders. For preid 7 and susid 0 the text
    // gains " and preid = ?" and the parameters gain 7.
    if (preid > 0) {
        sql += QStringLiteral(" and preid = ?");
        params << preid;
    }
    if (susid > 0) {
        sql += QStringLiteral(" and susid = ?");
        params << susid;
    }
}

// The ids of the stored filters that can own tables (positive 32-bit ids).
QList<int> FilterIds(Database* db, const QString& code) {
    // Ids are read as 64 bits and those out of range are dropped, since narrowing them could name
    // another filter's tables, and 0 stands for the tables of all respondents. The list is
    // complete before the caller starts deleting.
    QList<int> ids;
    for (const qint64 filid :
         QueryHelpers::Int64Column(db, QStringLiteral("select filid from filddatos"), code)) {
        if (filid >= 1 && filid <= std::numeric_limits<int>::max()) {
            ids << static_cast<int>(filid);
        }
    }
    return ids;
}

}  // namespace

Resultados::Resultados(Database* db) : SuperiorMetodosBD(db) {}

// Asked before a table name is put into a statement, because SQLite refuses to prepare a query on
// a table that does not exist.
bool Resultados::ExisteTabla(const QString& name, const QString& code) {
    return QueryHelpers::Int64Of(DBLite,
                                 QStringLiteral("select count(*) as cuenta from sqlite_master where type = "
                                                "'table' and tbl_name = ?"),
                                 code, {name}) > 0;
}

// ---- Queries for the analysis ----

int Resultados::Usuarios(QList<int>& susids, int filid) {
    const QString t = AnswersTable(filid);
    if (!ExisteTabla(t, QStringLiteral("c22m6q1"))) {
        return kSinTablaFiltro;
    }
    susids.clear();
    auto rows = Seleccionar(
        QStringLiteral("select susid from ") + t + QStringLiteral(" group by susid order by susid"),
        QStringLiteral("c22m6q2"));
    AppendInts(*rows, susids);
    return static_cast<int>(susids.size());
}

QString Resultados::FechaMinima() {
    return QueryHelpers::TextColumn(DBLite, QStringLiteral("select min(answerdate) as minimo from ovusers"),
                                    QStringLiteral("c22m2q1"))
        .value(0);
}

QString Resultados::FechaMaxima() {
    return QueryHelpers::TextColumn(DBLite, QStringLiteral("select max(answerdate) as maximo from ovusers"),
                                    QStringLiteral("c22m1q1"))
        .value(0);
}

int Resultados::UsuariosRespuestasAbiertas(QList<int>& susids, int preid, int filid, bool soloNoVacias) {
    const QString t = AnswersTable(filid);
    if (!ExisteTabla(t, QStringLiteral("c22m7q1"))) {
        return kSinTablaFiltro;
    }
    // Tells an unknown question (-802) from a known one that nobody answered with text, which
    // returns 0 and an empty list.
    if (QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("select count(*) as cuenta from preddatos where preid = ?"),
                              QStringLiteral("c22m7q2"), {preid}) == 0) {
        return kNoExiste;
    }
    susids.clear();
    // There is no grouping here: a respondent with two texts for the question appears twice, so
    // the list can run in step with a list of the texts.
    QString sql = QStringLiteral("select susid from ovextras, ") + t +
                  QStringLiteral(" where ovextras.sreid = ") + t + QStringLiteral(".sreid and preid = ?");
    if (soloNoVacias) {
        sql += QStringLiteral(" and extraanswer <> ''");
    }
    // By text id, so that a view that pages through the list neither repeats nor skips a text.
    sql += QStringLiteral(" order by ovextras.sraid");
    auto rows = Seleccionar(sql, QStringLiteral("c22m7q3"), {preid});
    AppendInts(*rows, susids);
    return static_cast<int>(susids.size());
}

// Gives one entry per answer row, in no promised order, so an option chosen by three respondents
// appears three times. Rows with option 0, which mark a skipped question, are left out.
int Resultados::Respuestas(QList<int>& resids, int filid, int preid, int susid) {
    const QString t = AnswersTable(filid);
    if (!ExisteTabla(t, QStringLiteral("c22m4q1"))) {
        return kSinTablaFiltro;
    }
    resids.clear();
    QString sql = QStringLiteral("select resid from ") + t + QStringLiteral(" where resid > 0");
    SqlParams params;
    RestrictToQuestionAndRespondent(sql, params, preid, susid);
    auto rows = Seleccionar(sql, QStringLiteral("c22m4q2"), params);
    AppendInts(*rows, resids);
    return static_cast<int>(resids.size());
}

// Returns 1 whether or not a text matched; the caller can only tell from texto. When several
// match, the one with the lowest sraid wins.
int Resultados::RespuestasAbiertas(QString& texto, int filid, int preid, int susid, bool soloOpciones) {
    const QString t = AnswersTable(filid);
    texto.clear();
    QString sql = QStringLiteral("select extraanswer from ovextras, ") + t +
                  QStringLiteral(" where ovextras.sreid = ") + t + QStringLiteral(".sreid");
    SqlParams params;
    RestrictToQuestionAndRespondent(sql, params, preid, susid);
    // Leaves out the texts whose answer row carries option 0, keeping those written beside a
    // chosen option.
    if (soloOpciones) {
        sql += QStringLiteral(" and resid <> 0");
    }
    sql += QStringLiteral(" order by ovextras.sraid limit 1");
    texto = QueryHelpers::TextColumn(DBLite, sql, QStringLiteral("c22m5q1"), params).value(0);
    return 1;
}

int Resultados::Borrar() {
    return AsOneChange([this] {
        Ejecutar(QStringLiteral("delete from grudrespuestas"), QStringLiteral("c22m0q1"));
        Ejecutar(QStringLiteral("delete from gruddatos"), QStringLiteral("c22m0q2"));
        Ejecutar(QStringLiteral("delete from resdresumen"), QStringLiteral("c22m0q3"));
        Ejecutar(QStringLiteral("delete from ovextras"), QStringLiteral("c22m0q4"));
        Ejecutar(QStringLiteral("delete from ovanswers"), QStringLiteral("c22m0q5"));
        Ejecutar(QStringLiteral("delete from ovusers"), QStringLiteral("c22m0q6"));
        // The figures beside the counts go with them: a reader finds none and counts the empty
        // answers.
        const auto emptyFigures = [this](int filid) {
            // A document may have no figures table, and a delete on a missing table would fail and
            // interrupt the purge.
            if (ExisteTabla(FiguresTable(filid), QStringLiteral("c22m0q17"))) {
                Ejecutar(QStringLiteral("delete from ") + FiguresTable(filid), QStringLiteral("c22m0q18"));
            }
        };
        // Id 0 stands for all respondents, whose counts in resdresumen were emptied above.
        emptyFigures(0);
        // The filters stay; their tables are emptied, ready to be filled by the next download.
        for (const int filid : FilterIds(DBLite, QStringLiteral("c22m0q12"))) {
            // A filter can be listed in filddatos without having its tables, so the counts,
            // figures and answers tables are each tested separately.
            if (ExisteTabla(CountsTable(filid), QStringLiteral("c22m0q15"))) {
                Ejecutar(QStringLiteral("delete from ") + CountsTable(filid), QStringLiteral("c22m0q13"));
            }
            emptyFigures(filid);
            if (ExisteTabla(AnswersTable(filid), QStringLiteral("c22m0q16"))) {
                Ejecutar(QStringLiteral("delete from ") + AnswersTable(filid), QStringLiteral("c22m0q14"));
            }
        }
        Ejecutar(QStringLiteral("drop table if exists resdresumen_temp"), QStringLiteral("c22m0q7"));
        Ejecutar(QStringLiteral("drop table if exists ovanswers_temp"), QStringLiteral("c22m0q8"));
        Ejecutar(QStringLiteral("drop table if exists ovusers_temp"), QStringLiteral("c22m0q9"));
        Ejecutar(QStringLiteral("drop table if exists ovextras_temp"), QStringLiteral("c22m0q10"));
        return 1;
    });
}

// ---- Respondents, discards and scores ----

int Resultados::Usuarios(QList<int>& susids) {
    susids.clear();
    auto rows =
        Seleccionar(QStringLiteral("select susid from ovusers order by susid"), QStringLiteral("c22m9q1"));
    AppendInts(*rows, susids);
    return static_cast<int>(susids.size());
}

int Resultados::LargestRespondentId() {
    const qint64 largest = QueryHelpers::Int64Of(DBLite, QStringLiteral("select max(susid) from ovusers"),
                                                 QStringLiteral("c22m9q2"));
    // Held within 0 and the largest int instead of wrapping: 3000000000 would give 2147483647, and
    // a negative maximum gives 0.
    return static_cast<int>(std::clamp<qint64>(largest, 0, std::numeric_limits<int>::max()));
}

int Resultados::ObtenerDatosUsuario(int susid, Diccionario& datos) {
    if (susid < 1) {
        return kNoExiste;
    }
    // ovusers has no unique key, so LIMIT 1 settles for a single row should an id be held twice.
    auto rows = Seleccionar(QStringLiteral("SELECT susid, ipaddress FROM ovusers WHERE susid = ? LIMIT 1"),
                            QStringLiteral("c22m8q2"), {susid});
    if (rows->EndOfFile()) {
        return kNoExiste;
    }
    // Only these two keys are set; other entries of datos stay, and on -802 nothing is touched.
    datos.insert(QStringLiteral("susid"), rows->Field(QStringLiteral("susid")).IntegerValue());
    datos.insert(QStringLiteral("ipaddress"), rows->Field(QStringLiteral("ipaddress")).StringValue());
    return 1;
}

int Resultados::UsuariosDescartados(QList<int>& susids, QStringList& notas) {
    susids.clear();
    notas.clear();
    auto rows =
        Seleccionar(QStringLiteral("select susid, nota from usuddescartados"), QStringLiteral("c22m10q1"));
    // Both lists grow together, so an index means the same respondent in each. The query sets no
    // order.
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        susids << rows->Field(QStringLiteral("susid")).IntegerValue();
        notas << rows->Field(QStringLiteral("nota")).StringValue();
    }
    return static_cast<int>(susids.size());
}

int Resultados::DescartarUsuarios(const QList<int>& susids, const QStringList& notas) {
    return AsOneChange([&] {
        // The old list goes first, so passing no ids leaves nobody discarded. As one change with
        // the inserts, the list is replaced as a whole.
        Ejecutar(QStringLiteral("delete from usuddescartados"), QStringLiteral("c22m11q1"));
        Statement insert(DBLite, QStringLiteral("insert into usuddescartados (susid, nota) values (?, ?)"),
                         QStringLiteral("c22m11q2"));
        for (qsizetype i = 0; i < susids.size(); ++i) {
            insert.BindInt64(1, susids.at(i));
            // value() gives an empty note when there are fewer notes than ids: ids 4 and 9 with
            // the single note "x" store "x" for 4 and an empty note for 9.
            insert.BindText(2, notas.value(i));
            insert.Run();
        }
        return 1;
    });
}

int Resultados::BorrarUsusarioLocal(int susid) {
    return AsOneChange([&] {
        // The texts must go before the answers: they carry no respondent id in this lookup and are
        // found through the sreid of the answer rows. In the reverse order the subquery would find
        // nothing and the texts would stay behind without an answer.
        Ejecutar(QStringLiteral(
                     "delete from ovextras where sreid in (select sreid from ovanswers where susid = ?)"),
                 QStringLiteral("c22m12q1"), {susid});
        Ejecutar(QStringLiteral("delete from ovanswers where susid = ?"), QStringLiteral("c22m12q2"),
                 {susid});
        return 1;
    });
}

int Resultados::PuntajeUsuario(int susid, int filid) {
    const QString t = AnswersTable(filid);
    if (!ExisteTabla(t, QStringLiteral("c22m13q1"))) {
        return kSinTablaFiltro;
    }
    // The join with resddatos adds up the points of the chosen options: 5 and 3 give 8.
    // Respondents missing from ovusers get no points. That test is an EXISTS and not a third
    // joined table because a respondent held twice in ovusers would double each row and turn 8
    // into 16. The id is bound twice, once per placeholder.
    const qint64 suma = QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("select sum(valor) as suma from ") + t + QStringLiteral(", resddatos where ") + t +
            QStringLiteral(".resid = resddatos.resid and ") + t +
            QStringLiteral(".susid = ? and exists (select 1 from ovusers where ovusers.susid = ?)"),
        QStringLiteral("c22m13q2"), {susid, susid});
    // A sum beyond the int range stops at its limit instead of wrapping to a wrong sign.
    return static_cast<int>(
        std::clamp<qint64>(suma, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
