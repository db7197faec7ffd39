#include "design/clsValidarScript.h"

#include "common/sql/ModExecutesQuerysSQLite.h"

using ModExecutesQuerysSQLite::SQLSelectPro;

namespace {

// One row of a page's rules (NULL reads as 0).
struct RuleRow {
    int truepagina, falsepagina, trueregla, fin, ordenpagina;
};

}  // namespace

int clsValidarScript::ComienzaValidacion() {
    const auto first = SQLSelectPro(DBLite, QStringLiteral("SELECT pagid FROM pagddatos WHERE orden = 1"),
                                    QStringLiteral("c15q5"));
    if (!first || first->EndOfFile()) {
        return kSinPrimeraPagina;
    }
    return ValidarCaminoCorrecto(first->Field(QStringLiteral("pagid")).IntegerValue());
}

int clsValidarScript::SiguientePagina(int orden) {
    const QString next = QString::number(static_cast<qint64>(orden) + 1);
    Query = QStringLiteral("SELECT count(pagid) as cuenta FROM pagddatos WHERE orden = ") + next;
    const auto count = SQLSelectPro(DBLite, Query, QStringLiteral("c15q2"));
    if (!count || count->EndOfFile() || count->Field(QStringLiteral("cuenta")).IntegerValue() <= 0) {
        return 0;
    }
    Query = QStringLiteral("SELECT pagid FROM pagddatos WHERE orden = ") + next;
    const auto page = SQLSelectPro(DBLite, Query, QStringLiteral("c15q3"));
    return page && !page->EndOfFile() ? page->Field(QStringLiteral("pagid")).IntegerValue() : 0;
}

int clsValidarScript::ValidarCaminoCorrecto(int pagid) {
    if (YaEstudie.contains(pagid)) {
        return 1;
    }
    if (ArrayID.contains(pagid)) {
        return kCaminoSinFin;
    }
    ArrayID.append(pagid);
    Query = QStringLiteral(
                "SELECT regid, pagddatos.pagid as pagid, pagddatos.nombre as nombre, pagddatos.fin as fin, "
                "pagddatos.orden as ordenpagina, regdcondicionpagina.truepagid as truepagina, "
                "regdcondicionpagina.falsepagid as falsepagina, regddatos.orden as ordenregla, "
                "regddatos.truepagid as trueregla FROM pagddatos LEFT OUTER JOIN regdcondicionpagina ON "
                "regdcondicionpagina.pagid = pagddatos.pagid LEFT OUTER JOIN regddatos ON regddatos.conid = "
                "regdcondicionpagina.conid WHERE pagddatos.pagid = ") +
            QString::number(pagid) + QStringLiteral(" ORDER BY pagddatos.orden asc, regddatos.orden asc");
    // The page's rows are read whole first: the walk below runs the same query for other pages.
    QList<RuleRow> rows;
    {
        const auto rs = SQLSelectPro(DBLite, Query, QStringLiteral("c15q1"));
        for (; rs && !rs->EndOfFile(); rs->MoveNext()) {
            rows.append({rs->Field(QStringLiteral("truepagina")).IntegerValue(),
                         rs->Field(QStringLiteral("falsepagina")).IntegerValue(),
                         rs->Field(QStringLiteral("trueregla")).IntegerValue(),
                         rs->Field(QStringLiteral("fin")).IntegerValue(),
                         rs->Field(QStringLiteral("ordenpagina")).IntegerValue()});
        }
    }
    if (rows.isEmpty()) {
        return kCaminoSinFin;  // the page does not exist
    }
    for (const RuleRow& row : rows) {
        const int q = row.truepagina;
        const int u = row.falsepagina;
        const int x = row.trueregla;
        const int n = SiguientePagina(row.ordenpagina);
        if (row.fin == 1) {
            // A final page ends its branch; its condition and the page after it are never walked.
            ArrayID.clear();
            YaEstudie.append(pagid);
            return 1;
        }
        // In order: the always-skip target, the otherwise page, the rule's target, and the next
        // page unless an always-skip target is set; none walked twice from this row.
        const int targets[] = {q, u, x != u ? x : 0, q == 0 && n != u && n != x ? n : 0};
        for (const int target : targets) {
            if (target > 0) {
                if (const int result = ValidarCaminoCorrecto(target); result < 0) {
                    return result;
                }
            }
        }
    }
    YaEstudie.append(pagid);
    return 0;
}
