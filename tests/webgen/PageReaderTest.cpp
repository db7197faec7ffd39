/*
 * Checks the page reader cPaginas against the survey that SurveyFixture puts in the database. One
 * test compares the values of each page by position and by id, another turns the stored rules into
 * lines of text through Navigation, and the last makes calls fail and compares the exception
 * messages. A page has both a stored id and a position counted from 1; PagId and Orden convert
 * between them, and the rule, title and address readers take the id. Rows are changed through the
 * same db that the reader was given, and the reader must see the change on its next call.
 */
#include <functional>

#include "common/platform/Exceptions.h"
#include "document/Paginas.h"
#include "document/Respuestas.h"
#include "webgen/SurveyFixture.h"
#include "webgen/cPaginas.h"

namespace {

using PageReader = SurveyFixture;

// The navigation as the page-logic generator walks it, one line per page:
// "position: always -> position" or "position: rule (answers joined) -> position; ...; else -> position".
QStringList Navigation(cPaginas& p) {
    QStringList lines;
    for (int i = 1; i <= p.Total(); ++i) {
        const int pagid = p.PagId(i);
        QString line = QString::number(i) + ":";
        if (p.TieneReglas(pagid)) {
            const int tipo = p.TipoRegla(pagid);
            // TipoRegla carries two meanings: a value of 1 or more is the id of the page that
            // always follows, and a lower one means that the rule list decides. For page 2 it
            // gives the id of Dates, which Orden turns into 3, hence "2: always -> 3".
            if (tipo >= 1) {
                line += " always -> " + QString::number(p.Orden(tipo));
            } else {
                // Rule and condition indexes start at 1 like positions, and the text keeps the
                // order in which RegID and CodID give them, so the expected lines pin that order
                // too.
                for (int j = 1; j <= p.CuantasReglas(pagid); ++j) {
                    const int regid = p.RegID(pagid, j);
                    QStringList conditions;
                    for (int k = 1; k <= p.CuantasCondiciones(regid); ++k) {
                        const int codid = p.CodID(regid, k);
                        conditions << QStringLiteral("q%1=a%2")
                                          .arg(p.PreIDCondicion(codid))
                                          .arg(p.ResIDCondicion(codid));
                    }
                    // ReglasAndOr returns the operator with its spaces, " && " or " || ", so it
                    // serves as the separator as it stands; a rule with a single condition shows
                    // no operator.
                    line += " (" + conditions.join(p.ReglasAndOr(regid)) + ") -> " +
                            QString::number(p.Orden(p.TruePagIDRegla(regid))) + ";";
                }
                // The fallback belongs to the page and not to a rule, so it is written once, after
                // the loop.
                line += " else -> " + QString::number(p.Orden(p.FalsePagIDPagina(pagid)));
            }
        }
        lines << line;
    }
    return lines;
}

}  // namespace

TEST_F(PageReader, EveryPageByPositionAndById) {
    cPaginas p(&db);
    EXPECT_EQ(p.Total(), 5);
    const struct {
        int position;
        int pagid;
        const char* titulo;
        const char* mensaje;
        const char* estilo;
        bool final, obligatorio, fecha, goesToUrl;
        const char* url;
    } cases[] = {
        {1, welcome, "Welcome", "Welcome to the survey", "", false, true, false, false, ""},
        {2, choices, "Your choices", "Pick what you like", "B=0;4", false, true, false, false, ""},
        {3, dates, "Dates", "When?", "", false, false, true, false, ""},
        {4, thanks, "Thank You", "Thank you for completing the survey.", "", true, false, false, true,
         "https://example.org/done"},
        {5, closed, "Closed", "The survey is closed.", "", true, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(p.PagId(c.position), c.pagid);
        EXPECT_EQ(p.Orden(c.pagid), c.position);
        EXPECT_EQ(p.Titulo(c.pagid), c.titulo);
        EXPECT_EQ(p.Mensaje(c.pagid), c.mensaje);
        EXPECT_EQ(p.Estilo(c.pagid), c.estilo);
        EXPECT_EQ(p.Final(c.pagid), c.final);
        EXPECT_EQ(p.Obligatorio(c.pagid), c.obligatorio);
        EXPECT_EQ(p.TieneFecha(c.pagid), c.fecha);
        // Starting from a text that no case expects proves that FinalURL clears its argument on
        // pages without an address, and does not merely leave it alone.
        QString url = "untouched";
        EXPECT_EQ(p.FinalURL(c.pagid, url), c.goesToUrl);
        EXPECT_EQ(url, c.url);
    }
    // With five pages, 0 and 6 lie just outside the range on either side. An unknown position or
    // id reads as 0, empty text or false and does not throw.
    EXPECT_EQ(p.PagId(0), 0);
    EXPECT_EQ(p.PagId(6), 0);
    EXPECT_EQ(p.Orden(99), 0);
    EXPECT_EQ(p.Titulo(99), "");
    EXPECT_FALSE(p.Final(99));

    // Unsaved: a final page that goes to an address it has not been given.
    ASSERT_EQ(Paginas(&db).Actualizar(closed, "Closed", "Shut", "", "", true, "", true), closed);
    QString url = "untouched";
    EXPECT_FALSE(p.FinalURL(closed, url));
    EXPECT_EQ(url, "");
    // The loop above already read this title as "Closed", so a reader that kept titles after the
    // first read would fail here.
    EXPECT_EQ(p.Titulo(closed), "Shut");
}

TEST_F(PageReader, RulesAsThePageLogicWalksThem) {
    cPaginas p(&db);
    const QString colour = QString::number(questions["Colour"]);
    const QString size = QString::number(questions["Size"]);
    const auto a = [this](const char* name) { return QString::number(Answer(name)); };
    EXPECT_EQ(Navigation(p),
              (QStringList{
                  "1: (q" + colour + "=a" + a("Colour/Red") + " && q" + size + "=a" + a("Size/S") +
                      ") -> 3; (q" + colour + "=a" + a("Colour/Blue") + " || q" + colour + "=a" +
                      a("Colour/Green") + " || q" + size + "=a" + a("Size/L") + ") -> 4; else -> 2",
                  "2: always -> 3",
                  "3:",
                  "4:",
                  "5:",
              }));
    // Welcome has two rules and ruleOr three conditions, so 3 and 4 are the first indexes past the
    // end; they read as 0.
    EXPECT_EQ(p.RegID(welcome, 3), 0);
    EXPECT_EQ(p.CodID(ruleOr, 4), 0);
    EXPECT_EQ(p.CodID(ruleOr, 0), p.CodID(ruleOr, 1)) << "an offset below 0 reads as 0";
    // A page without rules gives 0 here, which by itself looks like a page with a rule list. That
    // is why Navigation asks TieneReglas first.
    EXPECT_EQ(p.TipoRegla(dates), 0);
    EXPECT_EQ(p.CuantasReglas(dates), 0);
    EXPECT_EQ(p.FalsePagIDPagina(dates), 0);

    // A condition whose answer option was deleted, and joinings the rule window never writes.
    const int codid = p.CodID(ruleAnd, 1);
    ASSERT_EQ(Respuestas(&db).Borrar(Answer("Colour/Red")), 1);
    // The condition still holds the id of the deleted answer, but its question now reads as 0, so
    // a caller cannot count on both ids being present.
    EXPECT_EQ(p.PreIDCondicion(codid), 0);
    EXPECT_EQ(p.ResIDCondicion(codid), Answer("Colour/Red"));
    // Upper-case AND still joins with " && "; the other two values, empty text included, fall back
    // to " || ".
    for (const char* joining : {"AND", "or", ""}) {
        ASSERT_TRUE(db.Execute("UPDATE regddatos SET condicion = ? WHERE regid = ?", {joining, ruleAnd}));
        EXPECT_EQ(p.ReglasAndOr(ruleAnd), QString(joining) == "AND" ? " && " : " || ") << joining;
    }
    Sql(QStringLiteral("UPDATE regddatos SET condicion = NULL WHERE regid = %1").arg(ruleAnd));
    EXPECT_EQ(p.ReglasAndOr(ruleAnd), " || ");
}

TEST_F(PageReader, FailedStatementsAndTheRetiredOperations) {
    cPaginas p(&db);
    int first = 7, second = 8;
    EXPECT_FALSE(p.SiguientesPaginas_GARBAGE(welcome, first, second));
    QList<int> resids{1};
    // The tables still exist at this point, so these failures come from the operations themselves;
    // the drops below must stay after them.
    EXPECT_EQ(FailureOf<RuntimeException>([&] { p.Get_IRAPaginas_RESIDs_GARBAGE(welcome, resids); }),
              "InvalidSQLiteParameter");
    EXPECT_EQ(FailureOf<RuntimeException>([&] { p.Get_CondicionIRA_Values_GARBAGE(welcome, first, second); }),
              "InvalidSQLiteParameter");
    EXPECT_EQ(FailureOf<RuntimeException>([&] { p.MinConditions_GARBAGE(welcome, first); }),
              "InvalidSQLiteParameter");

    Sql("DROP TABLE regdcondicion");
    Sql("DROP TABLE regddatos");
    Sql("DROP TABLE regdcondicionpagina");
    Sql("DROP TABLE preddatos");
    Sql("DROP TABLE pagddatos");
    // The message depends on the method: some fail with the general text, others with their own
    // name. The calls are held as lambdas so that each one throws inside FailureOf and not while
    // the table is built.
    const struct {
        const char* message;
        std::function<void()> call;
    } cases[] = {
        {"InvalidSQLiteParameter", [&] { p.Total(); }},
        {"InvalidSQLiteParameter", [&] { p.PagId(1); }},
        {"InvalidSQLiteParameter", [&] { p.Obligatorio(1); }},
        {"InvalidSQLiteParameter", [&] { p.TipoRegla(1); }},
        {"cPaginas.TieneReglas", [&] { p.TieneReglas(1); }},
        {"cPaginas.RegID", [&] { p.RegID(1, 1); }},
        {"cPaginas.CodID", [&] { p.CodID(1, 1); }},
        {"cPaginas.FalsePagIDPagina", [&] { p.FalsePagIDPagina(1); }},
        {"cPaginas.TieneFecha", [&] { p.TieneFecha(1); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf<RuntimeException>(c.call), c.message);
    }
    // A failed statement leaves the argument as it was, whereas a successful call without an
    // address clears it. FinalURL therefore must not touch it before the statement has worked.
    QString url = "kept";
    EXPECT_EQ(FailureOf<RuntimeException>([&] { p.FinalURL(1, url); }), "InvalidSQLiteParameter");
    EXPECT_EQ(url, "kept");
}
