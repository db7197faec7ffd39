// Benchmark: the table of one cross-tabulation of two questions answered by 100,000 respondents
// (the pairs counted, each cell looked up, percentages and totals) beside a hand-written self-join
// count of the same answer rows run by SQLite on its own connection. Five rounds side by side;
// prints the times, the ratio (minimum, median, maximum) and peak memory, asserts no time.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QElapsedTimer>

#include "analysis/TablaCruzada.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRespondents = 100000;

class CrossTabulationBench : public OnSurvey {};

// The reference: each pair of the two questions' answers of one respondent, counted.
int ReferenceSelfJoin(const QString& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(
        sqlite3_prepare_v2(db,
                           "SELECT a.resid, b.resid, count(*) FROM ovanswers a JOIN ovanswers b ON a.susid = "
                           "b.susid WHERE a.preid = 10 AND b.preid = 20 AND a.resid > 0 AND b.resid > 0 "
                           "GROUP BY a.resid, b.resid ORDER BY b.resid, a.resid",
                           -1, &statement, nullptr),
        SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST_F(CrossTabulationBench, ATableOfAHundredThousandRespondentsBesideASelfJoin) {
    AddQuestion(10, 1, 3);
    AddQuestion(20, 1, 3);
    Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, 1, 'Under 30', 0), "
        "(102, 10, 1, '30 to 50', 0), (103, 10, 1, 'Over 50', 0), (201, 20, 1, 'Very satisfied', 0), "
        "(202, 20, 1, 'Satisfied', 0), (203, 20, 1, 'Neutral', 0), (204, 20, 1, 'Dissatisfied', 0), "
        "(205, 20, 1, 'Very dissatisfied', 0)");
    Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO ovusers (susid, ipaddress, answerdate) SELECT i, '10.0.0.1', "
                       "'2026-01-01 00:00:00' FROM n")
            .arg(kRespondents));
    // Every respondent answers both; a few skip the second (answer 0).
    Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 2 * i, i, 10, 101 + i %% 3 "
                       "FROM n UNION ALL SELECT 2 * i + 1, i, 20, CASE WHEN i %% 89 = 0 THEN 0 ELSE "
                       "201 + (i %% 11) %% 5 END FROM n")
            .arg(kRespondents)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    Respuestas(&db).LlenarResumenRespuesta();
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());

    BenchFigures programMs, referenceMs, ratio;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(ReferenceSelfJoin(path), 15);
        const double reference = static_cast<double>(clock.nsecsElapsed()) / 1e6;

        clock.restart();
        const TablaCruzada::Tabla tabla = TablaCruzada::Calcular(&db, 10, 20, 0);
        const auto rows = TablaCruzada::Filas(tabla, QStringLiteral("#.00"));
        const double program = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ASSERT_EQ(rows.size(), 6);
        ASSERT_EQ(tabla.granTotal, kRespondents - kRespondents / 89);
        referenceMs.Add(reference);
        programMs.Add(program);
        ratio.Add(program / std::max(reference, 0.001));
    }
    std::printf(
        "cross-tabulation of %d respondents: %s ms; self-join: %s ms; ratio %s; peak memory %ld KiB\n",
        kRespondents, qPrintable(programMs.Text(1)), qPrintable(referenceMs.Text(1)),
        qPrintable(ratio.Text(2)), PeakMemoryKilobytes());
}

}  // namespace
