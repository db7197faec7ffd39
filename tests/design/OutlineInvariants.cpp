/*
 * Runs a fixed list of SQL checks over a survey database and turns its content into text that
 * tests can compare. The check strings are shared: InvariantQueries hands them out, and
 * BrokenInvariants runs them and gathers what they return. OutlineSnapshot reads whole tables by
 * SQL, while OutlineLayout goes through Paginas and Preguntas and shows just order, names and
 * grouping. The functions read from the connection they are given and keep no state between calls.
 */
#include "OutlineInvariants.h"

#include <gtest/gtest.h>

#include "common/sql/Database.h"
#include "common/sql/RecordSet.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"

namespace {

// Every query lists what breaks the document's invariants; each must come back empty.
const char* const kInvariantes[] = {
    "select 'pages' from (select count(*) n, min(orden) lo, max(orden) hi, count(distinct orden) d from "
    "pagddatos) where n > 0 and (lo <> 1 or hi <> n or d <> n)",
    "select 'questions of ' || pagid from preddatos group by pagid having min(orden) <> 1 or "
    "max(orden) <> count(*) or count(distinct orden) <> count(*)",
    "select 'question without page ' || preid from preddatos where pagid not in (select pagid from "
    "pagddatos)",
    "select 'answer ' || resid from resddatos where preid not in (select preid from preddatos)",
    "select 'answer on another page ' || resid from resddatos r where pagid <> (select pagid from preddatos "
    "p "
    "where p.preid = r.preid)",
    "select 'validation ' || preid from predvalidacionatributo where preid not in (select preid from "
    "preddatos)",
    "select 'chart ' || preid from predgrafico where preid not in (select preid from preddatos)",
    "select 'group chart ' || matid from predgraficomatriz where matid not in (select matid from "
    "predmatriznombre)",
    "select 'group link ' || preid from predmatriz where preid not in (select preid from preddatos) or matid "
    "not in (select matid from predmatriznombre)",
    "select 'empty group ' || matid from predmatriznombre where matid not in (select matid from predmatriz)",
    "select 'group spread ' || m.matid from predmatriz m join preddatos p on p.preid = m.preid group by "
    "m.matid having count(distinct p.pagid) <> 1 or max(p.orden) - min(p.orden) + 1 <> count(*)",
    "select 'row outside a group ' || preid from preddatos where tipid in (9, 10) and preid not in (select "
    "preid from predmatriz)",
};

}  // namespace

QStringList InvariantQueries() {
    QStringList queries;
    for (const char* sql : kInvariantes) {
        queries << QString::fromUtf8(sql);
    }
    return queries;
}

// Pages ordered 1, 2, 4 give n 3, lo 1, hi 4, d 3; hi differs from n, so the page query returns
// 'pages'. Group rows at 4, 5 and 7 span 7 - 4 + 1 = 4 places for 3 rows, which reports a 'group
// spread'.
QStringList BrokenInvariants(Database& db) {
    QStringList broken;
    for (const char* sql : kInvariantes) {
        auto rows = db.Select(QString::fromUtf8(sql));
        // A query that fails to run adds nothing to the list, which would look like a rule that
        // holds, so it is recorded as a test failure here and the loop goes on.
        EXPECT_TRUE(rows) << sql;
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            broken << rows->Column(0).StringValue();
        }
    }
    return broken;
}

QString OutlineSnapshot(Database& db) {
    QStringList parts;
    for (const char* table :
         {"pagddatos", "preddatos", "resddatos", "predmatriz", "predmatriznombre", "predgrafico",
          "predgraficomatriz", "predvalidacionatributo", "ovusers", "ovanswers"}) {
        auto rows = db.Select(QStringLiteral("select * from ") + QString::fromUtf8(table));
        QStringList lines;
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rows->FieldCount(); ++i) {
                cells << rows->Column(i).StringValue();
            }
            lines << cells.join(QLatin1Char('|'));
        }
        // SQL promises no row order without an "order by"; sorting keeps the text equal when the
        // same rows come back in another order.
        lines.sort();
        parts << QString::fromUtf8(table) + QLatin1Char(':') + lines.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('\n'));
}

// The survey's pages in order, each with its questions in order, a group's rows in brackets
// after its name: "Grid(G3[Q4,Q5,Q6],Q7)".
QString OutlineLayout(Database& db) {
    QStringList pages;
    QList<int> pagids;
    Paginas(&db).ObtenerPaginasID(pagids);
    Preguntas preguntas(&db);
    for (const int pagid : std::as_const(pagids)) {
        QList<int> preids;
        preguntas.ObtenerPreguntaID(pagid, preids);
        QStringList items;
        // The group whose bracket ends the last item, or 0 when a new bracket must be opened; it
        // starts afresh on each page.
        int grupo = 0;
        for (const int preid : std::as_const(preids)) {
            const int matid = preguntas.ObtenerMatrizID(preid);
            const QString nombre = preguntas.ObtenerNombre(preid);
            if (matid > 0 && matid == grupo) {
                // Inserts before the closing bracket: "G3[Q4]" has size 6, so ",Q5" goes in at 5
                // and gives "G3[Q4,Q5]".
                items.last().insert(items.last().size() - 1, QLatin1Char(',') + nombre);
            } else if (matid > 0) {
                grupo = matid;
                items << preguntas.ObtenerNombreMatriz(matid, false) + QLatin1Char('[') + nombre +
                             QLatin1Char(']');
            } else {
                // Forgetting the group makes a split one visible: rows on both sides of a plain
                // question give "G3[Q4],Q7,G3[Q5]".
                grupo = 0;
                items << nombre;
            }
        }
        pages << Paginas(&db).ObtenerNombre(pagid) + QLatin1Char('(') + items.join(QLatin1Char(',')) +
                     QLatin1Char(')');
    }
    return pages.join(QLatin1Char(' '));
}
