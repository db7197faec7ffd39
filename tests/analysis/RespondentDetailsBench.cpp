// Benchmark: the details list of 100,000 respondents with five columns (User ID, IP Address,
// Points, a single-choice and an open question) read and put in the stored order, beside the
// sqlite3 tool writing the same table as CSV from one query. Three rounds side by side; prints the
// times, the ratio (minimum, median, maximum) and peak memory, asserts no time.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "analysis/EsquemaDetalle.h"
#include "document/Resultados.h"
#include "document/StructureFixture.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRespondents = 100000;

class RespondentDetailsBench : public OnSurvey {};

TEST_F(RespondentDetailsBench, DetailsListOfAHundredThousandRespondentsBesideSqlite3) {
    const QString page = One("SELECT pagid FROM pagddatos ORDER BY orden LIMIT 1");
    AddQuestion(10, page.toInt(), 3);
    AddQuestion(30, page.toInt(), 1);
    Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, 1, 'Yes', 2), (102, "
        "10, 1, "
        "'No', 0), (103, 10, 1, 'Maybe', 1)");
    const auto numbers = [](const QString& sql) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                   .arg(kRespondents) +
               sql;
    };
    Sql(numbers(
        "INSERT INTO ovusers (susid, ipaddress, answerdate) SELECT i, '10.0.' || (i / 256 % 256) || '.' || "
        "(i % 256), '2026-01-01 00:00:00' FROM n"));
    Sql(numbers(
        "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 2 * i, i, 10, 101 + i % 3 FROM n"));
    Sql(numbers("INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 2 * i + 1, i, 30, 0 FROM n"));
    Sql(numbers(
        "INSERT INTO ovextras (sraid, sreid, extraanswer) SELECT i, 2 * i + 1, 'answer ' || (i * 7919 % "
        "100000) FROM n"));
    // Sorted by the open question, descending.
    Resultados(&db).ActualizarColumnasDetalle({-1, -2, -5, 10, 30});
    Resultados(&db).ActualizarOrdenColumnasDetalle(30, false);
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());

    const QString reference = QStringLiteral(
        "SELECT u.susid, u.ipaddress, ifnull((SELECT sum(r.valor) FROM ovanswers a, resddatos r WHERE "
        "a.resid = "
        "r.resid AND a.susid = u.susid), 0), (SELECT r.etiqueta FROM ovanswers a, resddatos r WHERE a.resid "
        "= r.resid "
        "AND a.susid = u.susid AND a.preid = 10), (SELECT e.extraanswer FROM ovanswers a, ovextras e WHERE "
        "e.sreid = "
        "a.sreid AND a.susid = u.susid AND a.preid = 30) AS open FROM ovusers u ORDER BY open COLLATE NOCASE "
        "DESC, "
        "u.susid;");
    BenchFigures programMs, referenceMs, ratio;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer clock;
        clock.start();
        const ProgramRun tool =
            RunProgram(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), path, reference});
        const double sqlite = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();

        clock.restart();
        const EsquemaDetalle::Tabla table = EsquemaDetalle::Llenar(&db, 0);
        const double program = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ASSERT_EQ(table.susids.size(), kRespondents);
        // The same first and last rows as the tool's.
        const QStringList lines = tool.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), kRespondents);
        EXPECT_EQ(QString::number(table.susids.first()), lines.first().section(QLatin1Char(','), 0, 0));
        EXPECT_EQ(QString::number(table.susids.last()), lines.last().section(QLatin1Char(','), 0, 0));
        referenceMs.Add(sqlite);
        programMs.Add(program);
        ratio.Add(program / std::max(sqlite, 0.001));
    }
    std::printf(
        "details list of %d respondents, 5 columns: %s ms; sqlite3 -csv: %s ms; ratio %s; peak memory %ld "
        "KiB\n",
        kRespondents, qPrintable(programMs.Text(1)), qPrintable(referenceMs.Text(1)),
        qPrintable(ratio.Text(2)), PeakMemoryKilobytes());
}

}  // namespace
