/*
 * Runs two read-only queries that join each page to its condition and that condition's rules, and
 * reduces each result to yes or no. The checks are independent and share only the connection; a
 * query without a result set counts as nothing found.
 */
#include "design/clsValidarReglasCorrectas.h"

#include "common/sql/ModExecutesQuerysSQLite.h"

using ModExecutesQuerysSQLite::SQLSelectPro;

// A page without a condition has a NULL falsepagina, which fails the <> '' test and drops out. A
// condition without rules survives the outer join with a NULL trueregla, so it is reported like a
// rule with an empty target. One row is enough.
bool clsValidarReglasCorrectas::ValidarReglasPorRespuestaIncompletas() {
    const auto rows = SQLSelectPro(
        DBLite,
        QStringLiteral(
            "SELECT pagddatos.pagid as pagid, pagddatos.nombre as nombre, pagddatos.fin as fin, "
            "pagddatos.orden "
            "as ordenpagina, regdcondicionpagina.truepagid as truepagina, regdcondicionpagina.falsepagid as "
            "falsepagina, regddatos.orden as ordenregla, regddatos.truepagid as trueregla FROM pagddatos "
            "LEFT "
            "OUTER JOIN regdcondicionpagina ON regdcondicionpagina.pagid = pagddatos.pagid LEFT OUTER JOIN "
            "regddatos ON regddatos.conid = regdcondicionpagina.conid WHERE falsepagina <> '' AND (trueregla "
            "= "
            "'' OR trueregla is NULL) ORDER BY pagddatos.orden asc, regddatos.orden asc"),
        QStringLiteral("clsreg1"));
    if (!rows || !rows->HasField(QStringLiteral("pagid"))) {
        return false;
    }
    return !rows->EndOfFile();
}

bool clsValidarReglasCorrectas::ValidarReglaRespuestaALaMismaPagina() {
    const auto rows = SQLSelectPro(
        DBLite,
        QStringLiteral(
            "SELECT count(pagddatos.pagid) As cuenta, pagddatos.pagid as pagid, pagddatos.nombre as nombre, "
            "pagddatos.fin as fin, pagddatos.orden as ordenpagina, regdcondicionpagina.truepagid as "
            "truepagina, "
            "regdcondicionpagina.falsepagid as falsepagina, regddatos.orden as ordenregla, "
            "regddatos.truepagid "
            "as trueregla FROM pagddatos LEFT OUTER JOIN regdcondicionpagina ON regdcondicionpagina.pagid = "
            "pagddatos.pagid LEFT OUTER JOIN regddatos ON regddatos.conid = regdcondicionpagina.conid  WHERE "
            "(trueregla <> '' AND trueregla not null) And trueregla = falsepagina GROUP BY pagddatos.pagid "
            "ORDER "
            "BY pagddatos.orden asc, regddatos.orden asc"),
        QStringLiteral("clsreg2"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        // The count covers only the rules that passed the WHERE clause. With otherwise page 7,
        // rules to 5, 7 and 9 count 1 and are reported; two rules to 7 count 2 and are not.
        if (rows->Field(QStringLiteral("cuenta")).IntegerValue() == 1) {
            return true;
        }
    }
    return false;
}
