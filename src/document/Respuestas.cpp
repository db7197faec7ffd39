/*
 * Reads and writes answer options, the counts of answers per option, and open answers with the
 * groups they are sorted into, all through SQL on one document. Beside each counts table stands a
 * figures table with the number of respondents, the skipped answers per question and four rows
 * that tell what these were counted from. LlenarResumenRespuesta and MendFigures write figures
 * through GuardarCifras once the counts are final, and CantidadSkipped reads them through
 * LeerCifras, falling back to counting the answers. A filter id picks which answers, counts and
 * figures tables are used, with 0 standing for all respondents.
 */
#include "document/Respuestas.h"

#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "common/sql/Statement.h"
#include "document/FilterTables.h"
#include "document/Resultados.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

using FilterTables::AnswersTable;
using FilterTables::CountsTable;
using FilterTables::FiguresTable;

// Ends in an open comparison, so that the caller appends the id as a number. A count gives a row
// even for an unknown id, with 0 in it.
const QString kCountOption = QStringLiteral("SELECT count(resid) As cuenta FROM resddatos WHERE resid= ");

// What the figures were counted from, kept beside them under ids below 0, which name no
// question: the answer rows, the highest answer row id, and the counts table's rows with their
// sum. Another writer that changes the answers (respondents deleted, answers added) or rebuilds
// the counts leaves the figures behind and changes at least one of them. The answer rows are
// counted by a pass over every leaf page of an index (tens of milliseconds on millions of
// answers), so the check is made only where another writer's change can stand unmended
// (LeerCifras).
QString FiguresSource(int filid) {
    // With answer rows 4, 7 and 9 and two counts rows adding up to 3, the result is (-1, 3), (-2,
    // 9), (-3, 2), (-4, 3). Without answers max() gives NULL, while total() gives 0 and not NULL
    // for an empty counts table.
    const QString answers = AnswersTable(filid);
    const QString counts = CountsTable(filid);
    return QStringLiteral(
               "SELECT -1 AS preid, (SELECT count(*) FROM %1) AS cantidad UNION ALL SELECT -2, "
               "(SELECT max(sreid) FROM %1) UNION ALL SELECT -3, (SELECT count(*) FROM %2) UNION "
               "ALL SELECT -4, (SELECT total(cantidad) FROM %2)")
        .arg(answers, counts);
}
// Must equal the number of SELECTs joined in FiguresSource that give a row. With a fifth one added
// there and this left at 4, CifrasVigentes would find five matches and call current figures
// outdated.
constexpr int kFiguresSourceRows = 4;

}  // namespace

Respuestas::Respuestas(Database* db) : SuperiorMetodosBD(db) {}

// Serves as the existence test of the methods that take an option id: 0 means no such option. The
// code is the caller's own, so each of them keeps a distinct one for this shared query.
int Respuestas::ContarRespuesta(int resid, const QString& code) {
    return static_cast<int>(QueryHelpers::Int64Of(DBLite, kCountOption + QString::number(resid), code));
}

// ---- Answer options ----

int Respuestas::Insertar(int preid, const QString& etiqueta) {
    if (etiqueta.isEmpty()) {
        return kEtiquetaVacia;
    }
    const int resid =
        Autonumerico(QStringLiteral("resddatos"), QStringLiteral("resid"), QStringLiteral("c8m4q3"));
    if (QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                                  QString::number(preid),
                              QStringLiteral("c8m9q1")) < 1) {
        return kSinPregunta;
    }
    // The page is taken from the question's own row, not from the caller, so that a new option
    // starts out with the page its question is on.
    const qint64 pagid = QueryHelpers::Int64Of(
        DBLite, QStringLiteral("SELECT pagid FROM preddatos WHERE preid= ") + QString::number(preid),
        QStringLiteral("c8m9q2"));
    // Nothing has been written up to here, so a question on no page, or an id that could not be
    // drawn, leaves the table as it was.
    if (pagid == 0 || resid == 0) {
        return kNoInsertada;
    }
    // The label is put between single quotes in the SQL text, so AddSlashesLite has to come last,
    // after EncodingTexto has settled the characters. Points start at 0 until
    // ActualizarValorPuntos sets them.
    Ejecutar(QStringLiteral("INSERT INTO resddatos(resid, preid, pagid, etiqueta, valor) VALUES(") +
                 QString::number(resid) + QStringLiteral(", ") + QString::number(preid) +
                 QStringLiteral(", ") + QString::number(pagid) + QStringLiteral(", '") +
                 AddSlashesLite(EncodingTexto(etiqueta)) + QStringLiteral("',0)"),
             QStringLiteral("c8m9q3"));
    return resid;
}

// Success gives back the option's id and not 1: Actualizar(12, ...) returns 12. An empty label is
// refused before the id is looked at, so a call with both wrong reports the label.
int Respuestas::Actualizar(int resid, const QString& etiqueta) {
    if (etiqueta.isEmpty()) {
        return kEtiquetaVacia;
    }
    if (ContarRespuesta(resid, QStringLiteral("c8m1q1")) < 1) {
        return kRespuestaNoEncontrada;
    }
    Ejecutar(QStringLiteral("UPDATE resddatos SET etiqueta = '") + AddSlashesLite(etiqueta) +
                 QStringLiteral("' WHERE resid= ") + QString::number(resid),
             QStringLiteral("c8m1q2"));
    return resid;
}

// Removes the row in resddatos alone. Counts already written for the option stay in their table
// until they are rebuilt, but ObtenerResumenRespuesta no longer shows them, since it joins the
// counts with the options.
int Respuestas::Borrar(int resid) {
    if (resid <= 0) {
        return kRespuestaNoExiste;
    }
    if (ContarRespuesta(resid, QStringLiteral("c8m5q1")) == 0) {
        return kRespuestaNoExiste;
    }
    Ejecutar(QStringLiteral("DELETE FROM resddatos WHERE resid= ") + QString::number(resid),
             QStringLiteral("c8m5q2"));
    return 1;
}

// The entries are keyed paginaid and preguntaid although the columns are pagid and preid, so
// readers of the dictionary must use the former. The dictionary is not cleared: other entries in
// it stay, and on failure it is left as it came.
int Respuestas::ObtenerDatos(int resid, Diccionario& datos) {
    if (resid <= 0) {
        return kRespuestaNoExiste;
    }
    if (ContarRespuesta(resid, QStringLiteral("c8m13q1")) == 0) {
        return kRespuestaNoExiste;
    }
    auto row = Seleccionar(QStringLiteral("SELECT * FROM resddatos WHERE resid = ") + QString::number(resid),
                           QStringLiteral("c8m13q2"));
    if (!row || row->EndOfFile()) {
        return kRespuestaNoExiste;
    }
    datos.insert(QStringLiteral("resid"), resid);
    datos.insert(QStringLiteral("paginaid"), row->Field(QStringLiteral("pagid")).IntegerValue());
    datos.insert(QStringLiteral("preguntaid"), row->Field(QStringLiteral("preid")).IntegerValue());
    datos.insert(QStringLiteral("etiqueta"), row->Field(QStringLiteral("etiqueta")).Value());
    datos.insert(QStringLiteral("valor"), row->Field(QStringLiteral("valor")).Value());
    return 1;
}

// Tells two empty results apart: kSinPregunta when the question does not exist, kRespuestaNoExiste
// when it exists but has no options. The list is emptied first, so it never keeps ids from an
// earlier call.
int Respuestas::ObtenerRespuestasIDs(int preid, QList<int>& ids) {
    ids.clear();
    if (QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid = ") +
                                  QString::number(preid),
                              QStringLiteral("c8m17q1")) < 1) {
        return kSinPregunta;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT resid FROM resddatos WHERE preid= ") +
                                QString::number(preid) + QStringLiteral(" ORDER BY resid asc"),
                            QStringLiteral("c8m17q2"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        ids.append(rows->Field(QStringLiteral("resid")).IntegerValue());
    }
    return ids.isEmpty() ? kRespuestaNoExiste : 1;
}

// Gives back the option's id on success, as Actualizar does. The points are not limited to a range
// here, so 0 and negative values are written as they come.
int Respuestas::ActualizarValorPuntos(int resid, int puntos) {
    if (ContarRespuesta(resid, QStringLiteral("c8m21q1")) < 1) {
        return kRespuestaNoEncontrada;
    }
    Ejecutar(QStringLiteral("UPDATE resddatos SET valor = '") + QString::number(puntos) +
                 QStringLiteral("' WHERE resid= ") + QString::number(resid),
             QStringLiteral("c8m21q2"));
    return resid;
}

// An empty text means that the option was not found. Insertar and Actualizar both refuse empty
// labels, so an option written through them cannot be mistaken for a missing one.
QString Respuestas::ObtenerEtiqueta(int resid) {
    if (resid <= 0) {
        return {};
    }
    if (ContarRespuesta(resid, QStringLiteral("c8m22q1")) == 0) {
        return {};
    }
    auto row =
        Seleccionar(QStringLiteral("SELECT etiqueta FROM resddatos WHERE resid = ") + QString::number(resid),
                    QStringLiteral("c8m22q2"));
    if (!row || row->EndOfFile()) {
        return {};
    }
    return row->Field(QStringLiteral("etiqueta")).StringValue();
}

// Shared body of the three getters below, which differ in the column and the query codes. The
// column name goes into the SQL unescaped, so it has to be a fixed name from the code and never
// text from a user or a document.
int Respuestas::ColumnaRespuesta(int resid, const QString& columna, const QString& countCode,
                                 const QString& code) {
    if (resid <= 0) {
        return kRespuestaNoExiste;
    }
    if (ContarRespuesta(resid, countCode) == 0) {
        return kRespuestaNoExiste;
    }
    return static_cast<int>(QueryHelpers::Int64Of(DBLite,
                                                  QStringLiteral("SELECT ") + columna +
                                                      QStringLiteral(" FROM resddatos WHERE resid = ") +
                                                      QString::number(resid),
                                                  code));
}

int Respuestas::ObtenerValor(int resid) {
    return ColumnaRespuesta(resid, QStringLiteral("valor"), QStringLiteral("c8m24q1"),
                            QStringLiteral("c8m24q2"));
}

int Respuestas::ObtenerPreID(int resid) {
    return ColumnaRespuesta(resid, QStringLiteral("preid"), QStringLiteral("c8m25q1"),
                            QStringLiteral("c8m25q2"));
}

int Respuestas::ObtenerPagID(int resid) {
    return ColumnaRespuesta(resid, QStringLiteral("pagid"), QStringLiteral("c8m26q1"),
                            QStringLiteral("c8m26q2"));
}

// ---- Answer counts and open answers ----

int Respuestas::BorrarResumenRespuesta() {
    // Empties the counts alone and leaves the figures beside them as they are.
    // LlenarResumenRespuesta calls this as its first step and writes both anew.
    Ejecutar(QStringLiteral("DELETE FROM resdresumen"), QStringLiteral("c8m7q1"));
    return 1;
}

// Rebuilds the counts of all respondents in one savepoint: empty the table, collect the options,
// count the answers, write a row per option, then the figures. Success is 0 here, not the 1 or the
// id that other methods give.
int Respuestas::LlenarResumenRespuesta() {
    Savepoint unit = BeginChange();
    BorrarResumenRespuesta();
    QList<int> opciones;
    {
        // The options are read to the end into a list, and the result set goes out of scope with
        // this block, before the inserts begin. The order by page and question decides the row ids
        // handed out below.
        auto rows = Seleccionar(QStringLiteral("SELECT resid FROM resddatos ORDER BY pagid, preid, resid"),
                                QStringLiteral("c8m12q1"));
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            opciones.append(rows->Field(QStringLiteral("resid")).IntegerValue());
        }
    }
    // The answers counted once, grouped by option, instead of one scan of the answers per option;
    // rows with option id 0 (a skipped question) count for no option.
    QHash<int, qint64> cuentas;
    {
        auto rows =
            Seleccionar(QStringLiteral("SELECT resid, count(*) as cuenta FROM ovanswers GROUP BY resid"),
                        QStringLiteral("c8m12q3"));
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            cuentas.insert(rows->Field(QStringLiteral("resid")).IntegerValue(),
                           rows->Field(QStringLiteral("cuenta")).Int64Value());
        }
    }
    // Numbering can start at 1 because the table has just been emptied. With options 3, 5 and 8
    // and counts of 4 for id 0, 10 for 3 and 2 for 8, the rows are (1, 3, 10), (2, 5, 0), (3, 8,
    // 2): an option nobody chose still gets its row, as value() gives 0 for a missing key.
    int rreid = 1;
    for (const int resid : opciones) {
        Ejecutar(QStringLiteral("INSERT INTO resdresumen(rreid, resid, cantidad) VALUES(") +
                     QString::number(rreid) + QStringLiteral(", ") + QString::number(resid) +
                     QStringLiteral(", ") + QString::number(cuentas.value(resid)) + QStringLiteral(")"),
                 QStringLiteral("c8m12q4"));
        ++rreid;
    }
    // Has to follow the inserts: the figures record the number of counts rows and their sum, and
    // taken earlier they would describe a table that is still being filled.
    GuardarCifras(0);
    unit.Release();
    return 0;
}

// For callers without the figures at hand: counts the respondents and goes through the skipped
// answers of the filter, then stores both with the other overload.
void Respuestas::GuardarCifras(int filid) {
    GuardarCifras(filid, Resultados(DBLite).GetTotalSurveyRespondants(filid), CantidadesSkipped(filid));
}

// Drops and rebuilds the filter's figures table, so no old row survives. With 50 respondents and
// skipped answers {7: 3, 9: 1} it holds (0, 50), (7, 3), (9, 1) and the four source rows under -1
// to -4. It opens no savepoint of its own; LlenarResumenRespuesta and MendFigures call it inside
// theirs.
void Respuestas::GuardarCifras(int filid, int respondentes, const QHash<int, int>& skipped) {
    QList<int> preids;
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it) {
        // A question id of 0 or less belongs to no question and would clash with the
        // respondents' row.
        if (it.key() > 0) {
            preids.append(it.key());
        }
    }
    // A QHash has no fixed order of iteration; sorting makes the same figures go in in the same
    // order each time.
    std::sort(preids.begin(), preids.end());
    const QString t = FiguresTable(filid);
    Ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + t, QStringLiteral("c8m12q6"));
    Ejecutar(FilterTables::FiguresTableStatement(filid), QStringLiteral("c8m12q7"));
    Statement insert(DBLite,
                     QStringLiteral("INSERT INTO ") + t + QStringLiteral("(preid, cantidad) VALUES(?, ?)"),
                     QStringLiteral("c8m12q5"));
    // The row under id 0 is written even for 0 respondents, because LeerCifras takes a table
    // without it as holding no figures.
    insert.BindInt64(1, 0);
    insert.BindInt64(2, respondentes);
    insert.Run();
    for (const int preid : preids) {
        insert.BindInt64(1, preid);
        insert.BindInt64(2, skipped.value(preid));
        insert.Run();
    }
    Ejecutar(
        QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (preid, cantidad) ") + FiguresSource(filid),
        QStringLiteral("c8m12q8"));
}

// True when all four stored source rows equal those counted now. The join drops the rows of ids 0
// and above, as the source has none. One more answer row changes at least the count under -1, so
// at most three rows match and the figures are outdated. The figures table must exist, which both
// callers make sure of first.
bool Respuestas::CifrasVigentes(int filid) {
    // The same comparison, value by value, as the figures' rows were written: IS, so that the
    // highest id of no answers (NULL) matches its NULL.
    return QueryHelpers::Int64Of(
               DBLite,
               QStringLiteral("SELECT count(*) FROM ") + FiguresTable(filid) +
                   QStringLiteral(" AS f JOIN (") + FiguresSource(filid) +
                   QStringLiteral(") AS s ON f.preid = s.preid AND f.cantidad IS s.cantidad"),
               QStringLiteral("c8m19q5")) == kFiguresSourceRows;
}

// Gives false when the table is missing, has no respondents' row, or is found outdated in a
// read-only document; the caller then has to count for itself. The outputs are written only on
// success, so on false they keep what the caller put in them.
bool Respuestas::LeerCifras(int filid, double& respondentes, QHash<int, int>& skipped) {
    const QString t = FiguresTable(filid);
    // Looks the table up first, since selecting from one that does not exist would be an SQL error
    // and not an empty result.
    if (QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                                             "tbl_name = ?"),
                              QStringLiteral("c8m19q4"), {t}) == 0) {
        return false;
    }
    Statement rows(DBLite, QStringLiteral("SELECT preid, cantidad FROM ") + t, QStringLiteral("c8m19q3"));
    bool total = false;
    double leido = 0;
    QHash<int, int> cuentas;
    // Rows with ids below 0 match neither branch and are passed over: they describe the source of
    // the figures and must not show up as questions.
    while (rows.Step()) {
        const qint64 preid = rows.Int64(0);
        if (preid == 0) {
            total = true;
            leido = static_cast<double>(rows.Int64(1));
        } else if (preid > 0 && preid <= std::numeric_limits<int>::max()) {
            // A damaged document's id out of the question ids' range names no question.
            cuentas.insert(static_cast<int>(preid), FieldValue(rows.Value(1)).IntegerValue());
        }
    }
    // Figures no longer of the answers and counts they were counted from are as good as none. A
    // document open for writing had such figures counted again when it was opened (MendFigures,
    // skipped on the same read-only test) and the program's own writers keep them current since.
    if (!total || (DBLite->IsReadOnly() && !CifrasVigentes(filid))) {
        return false;
    }
    respondentes = leido;
    skipped = std::move(cuentas);
    return true;
}

// Brings the figures of every counts table in line with its answers and tells whether it changed
// the document. The first half only reads and sorts the filters into two lists; writing starts
// only if one of them has an entry, so a document in order is not touched.
bool Respuestas::MendFigures() {
    QSet<QString> tables;
    for (const QString& name : QueryHelpers::TextColumn(
             DBLite,
             QStringLiteral("select name from sqlite_master where type = 'table' and (name glob 'resd*' or "
                            "name glob 'ovanswers*')"),
             QStringLiteral("c8m27q1"))) {
        tables.insert(name);
    }
    // The counts of all respondents and every filter's, found by name: a filter deleted by hand
    // in another tool may have left its tables.
    const QString prefix = CountsTable(0) + QLatin1Char('_');
    QList<int> filids;
    // The part after the prefix must read as a number, and CountsTable must then give back the
    // very same name. That second test drops tables of other kinds whose ending happens to be
    // numeric, and spellings such as 007, which reads as 7, unless CountsTable(7) is that name.
    for (const QString& name : std::as_const(tables)) {
        bool whole = name == CountsTable(0);
        const int filid = whole ? 0 : name.mid(prefix.size()).toInt(&whole);
        if (whole && CountsTable(filid) == name) {
            filids << filid;
        }
    }
    std::sort(filids.begin(), filids.end());
    // Rows of figures name no answer option; a damaged document's option of id 0 or below keeps
    // its row.
    const QString figuresRows = QStringLiteral(
        " WHERE resid <= 0 AND resid NOT IN (SELECT resid FROM resddatos WHERE resid IS NOT NULL)");
    // The first list holds counts tables with figures among their rows, the second those whose
    // figures are missing or outdated. The branches below exclude each other, so a filter enters
    // one list at most and is counted once.
    QList<int> mixed;
    QList<int> uncounted;
    for (const int filid : filids) {
        // The condition's inner IS NOT NULL is needed: NOT IN against a list with a NULL in it is
        // never true in SQL, so a single option without an id would hide every row of figures.
        if (QueryHelpers::Int64Of(DBLite,
                                  QStringLiteral("select exists (select 1 from ") + CountsTable(filid) +
                                      figuresRows + QLatin1Char(')'),
                                  QStringLiteral("c8m27q2")) != 0) {
            mixed << filid;
        } else if (tables.contains(FiguresTable(filid)) && tables.contains(AnswersTable(filid))) {
            // Figures left behind by another writer of the answers or the counts are counted
            // again once here; an emptied figures table (results deleted) holds none to mend.
            if (QueryHelpers::Int64Of(DBLite,
                                      QStringLiteral("select exists (select 1 from ") + FiguresTable(filid) +
                                          QStringLiteral(" where preid = 0)"),
                                      QStringLiteral("c8m27q8")) != 0 &&
                !CifrasVigentes(filid)) {
                uncounted << filid;
            }
        } else if (!tables.contains(FiguresTable(filid)) && tables.contains(AnswersTable(filid)) &&
                   QueryHelpers::Int64Of(DBLite,
                                         QStringLiteral("select exists (select 1 from ") +
                                             CountsTable(filid) +
                                             QStringLiteral(") and exists (select 1 from ") +
                                             AnswersTable(filid) + QLatin1Char(')'),
                                         QStringLiteral("c8m27q7")) != 0) {
            // Counts written over answers: a document without results needs no figures.
            uncounted << filid;
        }
    }
    if (mixed.isEmpty() && uncounted.isEmpty()) {
        return false;
    }
    // Covers the deletion and the recount together, as between the two steps the figures exist in
    // neither table.
    Savepoint unit = BeginChange();
    for (const int filid : mixed) {
        // The figures among the counts (option id 0 the respondents, -preid a question's skipped
        // answers) go, and are counted again beside them: nothing tells what answers they were
        // counted from.
        Ejecutar(QStringLiteral("DELETE FROM ") + CountsTable(filid) + figuresRows,
                 QStringLiteral("c8m27q6"));
    }
    // Counted once here rather than by every report on the document.
    for (const int filid : mixed + uncounted) {
        // Runs after the deletions above, so that the number of counts rows and their sum are
        // stored without the rows that were just removed.
        GuardarCifras(filid);
    }
    unit.Release();
    return true;
}

// Fills three parallel lists: the same index in each belongs to the same option. Options without a
// counts row are left out, so before the counts are first written the result is kSinPregunta even
// for a question that exists.
int Respuestas::ObtenerResumenRespuesta(int preid, QList<int>& resids, QStringList& etiquetas,
                                        QList<double>& cantidades, int filid) {
    resids.clear();
    etiquetas.clear();
    cantidades.clear();
    const QString t = CountsTable(filid);
    auto rows = Seleccionar(QStringLiteral("SELECT ") + t +
                                QStringLiteral(".resid as resid, resddatos.etiqueta, "
                                               "cantidad FROM ") +
                                t + QStringLiteral(", resddatos WHERE resddatos.resid = ") + t +
                                QStringLiteral(".resid and preid = ") + QString::number(preid) +
                                QStringLiteral(" ORDER BY ") + t + QStringLiteral(".resid"),
                            QStringLiteral("c8m18q1"));
    // Rows come by ascending id, so the first one has the lowest. If it is below 1 the whole
    // result is refused, even when valid options follow.
    if (!rows || rows->EndOfFile() || rows->Field(QStringLiteral("resid")).IntegerValue() < 1) {
        return kSinPregunta;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        resids.append(rows->Field(QStringLiteral("resid")).IntegerValue());
        etiquetas.append(rows->Field(QStringLiteral("etiqueta")).StringValue());
        cantidades.append(rows->Field(QStringLiteral("cantidad")).DoubleValue());
    }
    return 1;
}

// Joins the open texts with the filter's answers table by answer id, which both narrows them to
// that filter and supplies the question and the respondent. Blank texts are left out before the
// paging, so each page is filled with real texts.
int Respuestas::ObtenerRespuestasAbiertas(int preid, QList<int>& sraids, QStringList& textos,
                                          QList<int>& susids, int desde, int cantidad, int filid,
                                          bool ordenado) {
    const QString t = AnswersTable(filid);
    sraids.clear();
    textos.clear();
    susids.clear();
    QString sql = QStringLiteral("SELECT sraid, extraanswer, susid FROM ovextras, ") + t +
                  QStringLiteral(" WHERE ovextras.sreid = ") + t + QStringLiteral(".sreid and preid = ") +
                  QString::number(preid) + QStringLiteral(" and extraanswer <> '' ");
    // Without the alphabetical order the rows come by id, so that successive pages neither
    // repeat nor skip a row.
    sql += ordenado ? QStringLiteral("ORDER BY upper(extraanswer), extraanswer, sraid")
                    : QStringLiteral("ORDER BY sraid");
    // Only -1 in both means no limit. Otherwise desde is the number of rows to skip and cantidad
    // the most to return: 40 and 20 give the 41st to the 60th row.
    if (!(desde == -1 && cantidad == -1)) {
        sql += QStringLiteral(" LIMIT ") + QString::number(desde) + QStringLiteral(",") +
               QString::number(cantidad);
    }
    auto rows = Seleccionar(sql, QStringLiteral("c8m15q1"));
    // A page that starts past the last text ends here too, so when paging kSinPregunta can simply
    // mean that there are no more rows.
    if (!rows || rows->EndOfFile() || rows->Field(QStringLiteral("sraid")).IntegerValue() < 1) {
        return kSinPregunta;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        sraids.append(rows->Field(QStringLiteral("sraid")).IntegerValue());
        textos.append(rows->Field(QStringLiteral("extraanswer")).StringValue());
        susids.append(rows->Field(QStringLiteral("susid")).IntegerValue());
    }
    return 1;
}

int Respuestas::CantidadSkipped(int preid, int filid) {
    // The figures kept beside the counts hold it; only counts written without them are counted
    // over every answer.
    double respondentes = 0;
    QHash<int, int> skipped;
    if (LeerCifras(filid, respondentes, skipped)) {
        // A question missing from the figures has no skipped answers, because CantidadesSkipped
        // makes an entry only for questions with at least one; value() then gives 0.
        return skipped.value(preid);
    }
    return static_cast<int>(
        QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("SELECT count(*) as cuenta FROM ") + AnswersTable(filid) +
                                  QStringLiteral(" WHERE resid = 0 and preid = ") + QString::number(preid),
                              QStringLiteral("c8m19q1")));
}

// A skipped question is stored as an answer row with option id 0. Skipped rows for questions 7, 7
// and 9 give {7: 2, 9: 1}, so memory grows with the number of questions and not of answers.
QHash<int, int> Respuestas::CantidadesSkipped(int filid) {
    // Counted here rather than by GROUP BY, which would sort every skipped answer first.
    QHash<int, int> cuentas;
    Statement rows(
        DBLite,
        QStringLiteral("SELECT preid FROM ") + AnswersTable(filid) + QStringLiteral(" WHERE resid = 0"),
        QStringLiteral("c8m19q2"));
    while (rows.Step()) {
        ++cuentas[FieldValue(rows.Value(0)).IntegerValue()];
    }
    return cuentas;
}

// Counts over the whole document, with no filter or question. A NULL text is left out along with
// the empty ones when soloNoVacias is set, since a comparison with NULL is not true.
int Respuestas::TotalRespuestasAbiertas(bool soloNoVacias) {
    QString sql = QStringLiteral("select count(sraid) as cuenta from ovextras");
    if (soloNoVacias) {
        sql += QStringLiteral(" where extraanswer <> ''");
    }
    return static_cast<int>(QueryHelpers::Int64Of(DBLite, sql, QStringLiteral("c8m20q1")));
}

// ---- Open-answer groups ----

int Respuestas::ObtenerGrupo(int preid, QList<int>& gruids, QStringList& etiquetas, QList<double>& cantidades,
                             int filid) {
    const QString t = AnswersTable(filid);
    gruids.clear();
    etiquetas.clear();
    cantidades.clear();
    // Each grouped answer reaches its question through ovextras and the answers table, so a group
    // counts only its members for this question and filter, and one without any does not appear.
    // The largest group comes first and ties go by id: groups 1, 2 and 4 with 3, 5 and 3 members
    // come as 2, 1, 4.
    auto rows = Seleccionar(
        QStringLiteral("SELECT gruddatos.gruid as gruid, agruparcomo, count(gruddatos.gruid) as cuenta FROM "
                       "gruddatos, grudrespuestas, ovextras, ") +
            t +
            QStringLiteral(
                " WHERE gruddatos.gruid = grudrespuestas.gruid and ovextras.sraid = grudrespuestas.sraid "
                "and ovextras.sreid = ") +
            t + QStringLiteral(".sreid and preid = ") + QString::number(preid) +
            QStringLiteral(" group by gruddatos.gruid ORDER BY cuenta desc, gruddatos.gruid"),
        QStringLiteral("c8m14q1"));
    if (!rows || rows->EndOfFile() || rows->Field(QStringLiteral("gruid")).IntegerValue() < 1) {
        return kSinGrupo;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        gruids.append(rows->Field(QStringLiteral("gruid")).IntegerValue());
        etiquetas.append(rows->Field(QStringLiteral("agruparcomo")).StringValue());
        cantidades.append(rows->Field(QStringLiteral("cuenta")).DoubleValue());
    }
    return 1;
}

// An empty list is a success that writes nothing. The group id is used as given, so the group
// should have been made with CrearGrupo before.
int Respuestas::InsertarGrupoExistente(const QList<int>& sraids, int gruid) {
    if (sraids.isEmpty()) {
        return 1;
    }
    Savepoint unit = BeginChange();
    for (const int sraid : sraids) {
        Ejecutar(QStringLiteral("INSERT INTO grudrespuestas(gruid, sraid) VALUES(") + QString::number(gruid) +
                     QStringLiteral(", ") + QString::number(sraid) + QStringLiteral(")"),
                 QStringLiteral("c8m10q1"));
    }
    unit.Release();
    return 1;
}

// The new group has no members, so ObtenerGrupo does not list it until InsertarGrupoExistente puts
// answers in under the id returned here.
int Respuestas::CrearGrupo(const QString& etiqueta) {
    const int gruid =
        Autonumerico(QStringLiteral("gruddatos"), QStringLiteral("gruid"), QStringLiteral("c8m4q3"));
    Ejecutar(QStringLiteral("INSERT INTO gruddatos(gruid, agruparcomo) VALUES(") + QString::number(gruid) +
                 QStringLiteral(", '") + AddSlashesLite(etiqueta) + QStringLiteral("')"),
             QStringLiteral("c8m8q1"));
    return gruid;
}

// Moves the members of each listed group to the target and then deletes the emptied group. With
// groups 2, 5 and 9 and target 5, the members of 2 and 9 end up in 5, which stays. The target need
// not be in the list, and the result is 0 in every case.
int Respuestas::AgruparGrupos(const QList<int>& gruids, int destino) {
    if (gruids.isEmpty()) {
        return 0;
    }
    Savepoint unit = BeginChange();
    for (const int gruid : gruids) {
        // Merging the target into itself would delete its row and strand its members.
        if (gruid == destino) {
            continue;
        }
        Ejecutar(QStringLiteral("UPDATE grudrespuestas SET gruid = ") + QString::number(destino) +
                     QStringLiteral(" WHERE gruid = ") + QString::number(gruid),
                 QStringLiteral("c8m3q1"));
        Ejecutar(QStringLiteral("DELETE FROM gruddatos WHERE gruid = ") + QString::number(gruid),
                 QStringLiteral("c8m3q2"));
    }
    unit.Release();
    return 0;
}

// Deletes the group and its memberships in one savepoint, so that no membership is left naming a
// missing group. The open answers themselves stay in ovextras and can be grouped again.
int Respuestas::BorrarGrupo(int gruid) {
    if (gruid <= 0) {
        return kGrupoNoExiste;
    }
    if (QueryHelpers::Int64Of(DBLite,
                              QStringLiteral("SELECT count(gruid) As cuenta FROM gruddatos WHERE gruid= ") +
                                  QString::number(gruid),
                              QStringLiteral("c8m6q1")) == 0) {
        return kGrupoNoExiste;
    }
    Savepoint unit = BeginChange();
    Ejecutar(QStringLiteral("DELETE FROM grudrespuestas WHERE gruid= ") + QString::number(gruid),
             QStringLiteral("c8m6q2"));
    Ejecutar(QStringLiteral("DELETE FROM gruddatos WHERE gruid= ") + QString::number(gruid),
             QStringLiteral("c8m6q3"));
    unit.Release();
    return 1;
}

// An existing group with no text to show gives 1 and empty lists, unlike
// ObtenerRespuestasAbiertas, where no rows mean kSinPregunta. Here kSinGrupo is kept for a group
// that does not exist. Texts are not limited to one question, as a group is looked up by its id
// alone.
int Respuestas::ObtenerRespuestasAbiertasGrupo(int gruid, QList<int>& sraids, QStringList& textos,
                                               int filid) {
    const QString t = AnswersTable(filid);
    sraids.clear();
    textos.clear();
    if (QueryHelpers::Int64Of(
            DBLite, QStringLiteral("SELECT gruid FROM gruddatos WHERE gruid = ") + QString::number(gruid),
            QStringLiteral("c8m16q1")) < 1) {
        return kSinGrupo;
    }
    auto rows = Seleccionar(
        QStringLiteral("SELECT grudrespuestas.sraid as sraid, extraanswer FROM grudrespuestas, ovextras, ") +
            t + QStringLiteral(" WHERE ovextras.sraid = grudrespuestas.sraid and ovextras.sreid = ") + t +
            QStringLiteral(".sreid and gruid = ") + QString::number(gruid) +
            QStringLiteral(
                " and extraanswer <> '' ORDER BY upper(extraanswer), extraanswer, grudrespuestas.sraid"),
        QStringLiteral("c8m16q2"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        sraids.append(rows->Field(QStringLiteral("sraid")).IntegerValue());
        textos.append(rows->Field(QStringLiteral("extraanswer")).StringValue());
    }
    return 1;
}
