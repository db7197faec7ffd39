/*
 * Answers questions about survey pages and their branching rules, mostly with one short SELECT per
 * call, and keeps no results between calls. Callers turn a display position into a page id with
 * PagId and use that id everywhere else. For branching, the path runs from the page's condition
 * row (TieneReglas, TipoRegla) to its rules (CuantasReglas, RegID) and on to each rule's
 * conditions (CuantasCondiciones, CodID), whose ids lead to the question and the answer option.
 * Tests on a page's questions share AnyQuestion, and AnyPage repeats such a test over the survey.
 */
#include "webgen/cPaginas.h"

#include <algorithm>

#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"

namespace {

// The failure of the rule operations names the operation.
QString Named(const char* operation) {
    // Named("CodID"), for example, gives "cPaginas.CodID".
    return QStringLiteral("cPaginas.") + QLatin1String(operation);
}

}  // namespace

// COUNT yields a row even for an empty table, so a survey without pages gives 0. AnyPage and the
// page loops in cPreguntas use this as their last position.
int cPaginas::Total() {
    return Leer(QStringLiteral("SELECT COUNT(*) AS cuantos FROM pagddatos"), QStringLiteral("cuantos"),
                kInvalidSQLiteParameter())
        .IntegerValue();
}

bool cPaginas::Final(int pagid) {
    return Leer(QStringLiteral("SELECT fin FROM pagddatos WHERE pagid=") + N(pagid), QStringLiteral("fin"),
                kInvalidSQLiteParameter())
               .Int64Value() != 0;
}

QString cPaginas::Mensaje(int pagid) {
    return Leer(QStringLiteral("SELECT mensaje FROM pagddatos WHERE pagid=") + N(pagid),
                QStringLiteral("mensaje"), kInvalidSQLiteParameter())
        .StringValue();
}

// The inverse of Orden. Loops call it with 1 to Total, which reaches every page only while the
// stored positions run from 1 without gaps.
int cPaginas::PagId(int orden) {
    return Leer(QStringLiteral("SELECT pagid FROM pagddatos WHERE orden=") + N(orden),
                QStringLiteral("pagid"), kInvalidSQLiteParameter())
        .IntegerValue();
}

bool cPaginas::Obligatorio(int pagid) {
    return AnyQuestion(pagid, kInvalidSQLiteParameter(),
                       [](const QuestionRecord& pregunta) { return pregunta.obligatorio; });
}

bool cPaginas::NeedsCheckScript(int pagid) {
    return AnyQuestion(pagid, Named("NeedsCheckScript"), [](const QuestionRecord& pregunta) {
        // The stored type is enough for this test: the type that cPreguntas::TipoLector derives
        // differs from it only for open text. A page that passes Obligatorio passes here as well.
        return pregunta.obligatorio ||
               pregunta.tipid == QuestionTypes::Numero(QuestionTypes::Tipo::FilaClasificacion);
    });
}

bool cPaginas::AnyQuestion(int pagid, const QString& failure,
                           const std::function<bool(const QuestionRecord&)>& holds) {
    // Only the read runs inside DelDocumento, with the caller's failure text; the test is applied
    // afterwards to the finished list.
    const QList<QuestionRecord> preguntas =
        DelDocumento([&] { return QuestionRecords(DBSQLite).OfPage(pagid); }, failure);
    // Stops at the first question that passes. A page without questions gives false.
    return std::any_of(preguntas.cbegin(), preguntas.cend(), holds);
}

// Takes the page test as a member pointer and runs it on this same reader. Pages are tried in
// display order and the search ends at the first hit: if page 2 of 3 passes, page 3 is not read.
bool cPaginas::AnyPage(bool (cPaginas::*holds)(int)) {
    const int total = Total();
    for (int i = 1; i <= total; ++i) {
        if ((this->*holds)(PagId(i))) {
            return true;
        }
    }
    return false;
}

bool cPaginas::SiguientesPaginas_GARBAGE(int /*pagid*/, int& /*truepagid*/, int& /*falsepagid*/) {
    return false;
}

int cPaginas::Orden(int pagid) {
    return Leer(QStringLiteral("SELECT orden FROM pagddatos WHERE pagid=") + N(pagid),
                QStringLiteral("orden"), kInvalidSQLiteParameter())
        .IntegerValue();
}

QString cPaginas::Titulo(int pagid) {
    return Leer(QStringLiteral("SELECT titulo FROM pagddatos WHERE pagid=") + N(pagid),
                QStringLiteral("titulo"), kInvalidSQLiteParameter())
        .StringValue();
}

// The flags are tested in the query, so an address stored on a page that is not final, or that has
// its redirect switched off, is not returned.
bool cPaginas::FinalURL(int pagid, QString& url) {
    const QString address = Leer(QStringLiteral("SELECT url FROM pagddatos WHERE pagid = ") + N(pagid) +
                                     QStringLiteral(" and fin = 1 and irurl = 1"),
                                 QStringLiteral("url"), kInvalidSQLiteParameter())
                                .StringValue();
    // url is overwritten in both outcomes, so a caller that reuses one variable for several pages
    // never keeps an earlier page's address.
    url = address.isEmpty() ? QString() : address;
    return !address.isEmpty();
}

void cPaginas::Get_IRAPaginas_RESIDs_GARBAGE(int pagid, QList<int>& resids) {
    const std::unique_ptr<RecordSet> rows =
        Consultar(QStringLiteral("SELECT resid FROM irapaginas WHERE pagid = ") + N(pagid) +
                      QStringLiteral(" ORDER BY rowid"),
                  kInvalidSQLiteParameter());
    if (rows->EndOfFile()) {
        Fallar(kInvalidSQLiteParameter());
    }
    resids.clear();
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        resids.append(rows->Field(QStringLiteral("resid")).IntegerValue());
    }
}

int cPaginas::Get_CondicionIRA_Values_GARBAGE(int pagid, int& truepagid, int& falsepagid) {
    const std::unique_ptr<RecordSet> rows =
        Consultar(QStringLiteral("SELECT truepagid, falsepagid FROM condicionira WHERE pagid=") + N(pagid) +
                      QStringLiteral(" AND activo = 1"),
                  kInvalidSQLiteParameter());
    if (rows->EndOfFile()) {
        // Without an active row both output values stay as the caller set them.
        return 0;
    }
    truepagid = rows->Field(QStringLiteral("truepagid")).IntegerValue();
    falsepagid = rows->Field(QStringLiteral("falsepagid")).IntegerValue();
    // The result tells how many targets count: 1 when only truepagid does, 2 when falsepagid is a
    // page id too. Targets 5 and 0 give 1; 5 and 7 give 2.
    return falsepagid < 1 ? 1 : 2;
}

bool cPaginas::MinConditions_GARBAGE(int pagid, int& cuantas) {
    const QString condicion =
        Leer(QStringLiteral("SELECT condicion FROM condicionira WHERE pagid = ") + N(pagid),
             QStringLiteral("condicion"), kInvalidSQLiteParameter())
            .StringValue();
    // With "or" one match is enough, so the rows are not counted. Any other word requires them
    // all: three rows give 3.
    if (condicion.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0) {
        cuantas = 1;
        return true;
    }
    const int count =
        Leer(QStringLiteral("SELECT COUNT(*) AS cuantos FROM irapaginas WHERE pagid = ") + N(pagid),
             QStringLiteral("cuantos"), kInvalidSQLiteParameter())
            .IntegerValue();
    cuantas = count < 1 ? 0 : count;
    return count >= 1;
}

// ---- Page rules -------------------------------------------------------------------------------

bool cPaginas::TieneReglas(int pagid) {
    return Leer(QStringLiteral("SELECT COUNT(*) AS cuantos FROM regdcondicionpagina WHERE pagid = ") +
                    N(pagid),
                QStringLiteral("cuantos"), Named("TieneReglas"))
               .IntegerValue() >= 1;
}

// 0 also comes back when the page has no condition row, so TieneReglas is needed to tell that case
// from a page that goes by the answers.
int cPaginas::TipoRegla(int pagid) {
    return Leer(QStringLiteral("SELECT truepagid FROM regdcondicionpagina WHERE pagid=") + N(pagid),
                QStringLiteral("truepagid"), kInvalidSQLiteParameter())
        .IntegerValue();
}

QString cPaginas::ReglasAndOr(int regid) {
    const QString condicion =
        Leer(QStringLiteral("SELECT d.condicion AS condicion FROM regddatos d  WHERE d.regid = ") + N(regid),
             QStringLiteral("condicion"), Named("ReglasAndOr"))
            .StringValue();
    // Only "and", in upper or lower case, requires all conditions; any other stored word, or a
    // rule that is not found, gives the "or" operator. The spaces let the result be placed
    // directly between two conditions.
    return condicion.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" && ")
                                                                             : QStringLiteral(" || ");
}

// Rules do not hold the id of their page: they are tied to its condition row by conid, hence the
// join. The same join in RegID keeps the count and the lookup on the same set of rules.
int cPaginas::CuantasReglas(int pagid) {
    return Leer(QStringLiteral(
                    "SELECT COUNT(*) AS cuantos FROM regddatos d, regdcondicionpagina c  WHERE c.pagid = ") +
                    N(pagid) + QStringLiteral(" AND c.conid = d.conid"),
                QStringLiteral("cuantos"), Named("CuantasReglas"))
        .IntegerValue();
}

// Looks for the stored order number n rather than the n-th row, so walking 1 to CuantasReglas
// finds every rule only while the orders have no gaps.
int cPaginas::RegID(int pagid, int n) {
    return Leer(QStringLiteral(
                    "SELECT d.regid AS regid FROM regdcondicionpagina c, regddatos d  WHERE c.pagid = ") +
                    N(pagid) + QStringLiteral(" AND c.conid = d.conid AND d.orden = ") + N(n),
                QStringLiteral("regid"), Named("RegID"))
        .IntegerValue();
}

int cPaginas::CuantasCondiciones(int regid) {
    return Leer(QStringLiteral("SELECT COUNT(*) AS cuantos FROM regdcondicion  WHERE regid = ") + N(regid),
                QStringLiteral("cuantos"), Named("CuantasCondiciones"))
        .IntegerValue();
}

// The first number after LIMIT is how many rows to skip: k = 1 skips none and k = 3 skips two. The
// sort is needed so that the same k means the same condition on every call. Widening k before the
// subtraction keeps the smallest int from overflowing.
int cPaginas::CodID(int regid, int k) {
    return Leer(
               QStringLiteral("SELECT c.codid AS codid FROM regddatos d, regdcondicion c  WHERE d.regid = ") +
                   N(regid) + QStringLiteral(" AND d.regid = c.regid ORDER BY c.codid LIMIT ") +
                   N(static_cast<qint64>(k) - 1) + QStringLiteral(", 1"),
               QStringLiteral("codid"), Named("CodID"))
        .IntegerValue();
}

// A condition stores only its answer option, so the question is found through that option's row in
// resddatos.
int cPaginas::PreIDCondicion(int codid) {
    return Leer(
               QStringLiteral("SELECT r.preid AS preid FROM resddatos r, regdcondicion c  WHERE c.codid = ") +
                   N(codid) + QStringLiteral(" AND c.resid = r.resid"),
               QStringLiteral("preid"), Named("PreIDCondicion"))
        .IntegerValue();
}

// Reads the option id from the condition itself, without looking up the option as PreIDCondicion
// does.
int cPaginas::ResIDCondicion(int codid) {
    return Leer(QStringLiteral("SELECT c.resid AS resid FROM regdcondicion c  WHERE c.codid = ") + N(codid),
                QStringLiteral("resid"), Named("ResIDCondicion"))
        .IntegerValue();
}

// The target of this single rule, from regddatos. TipoRegla reads a column of the same name in the
// page's condition row, which means something else: the page's fixed target.
int cPaginas::TruePagIDRegla(int regid) {
    return Leer(QStringLiteral("SELECT d.truepagid AS truepagid FROM regddatos d  WHERE d.regid = ") +
                    N(regid),
                QStringLiteral("truepagid"), Named("TruePagIDRegla"))
        .IntegerValue();
}

int cPaginas::FalsePagIDPagina(int pagid) {
    return Leer(QStringLiteral("SELECT falsepagid FROM regdcondicionpagina  WHERE pagid = ") + N(pagid),
                QStringLiteral("falsepagid"), Named("FalsePagIDPagina"))
        .IntegerValue();
}

QString cPaginas::Estilo(int pagid) {
    return Leer(QStringLiteral("SELECT estilo FROM pagddatos WHERE pagid=") + N(pagid),
                QStringLiteral("estilo"), kInvalidSQLiteParameter())
        .StringValue();
}

// Of the page tests meant for AnyPage, this one looks at the question type alone; whether the date
// must be answered plays no part.
bool cPaginas::TieneFecha(int pagid) {
    return AnyQuestion(pagid, Named("TieneFecha"), [](const QuestionRecord& pregunta) {
        return pregunta.tipid == QuestionTypes::Numero(QuestionTypes::Tipo::Fecha);
    });
}
