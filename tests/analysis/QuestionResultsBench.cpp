// Benchmark: showing a single-choice question answered by 100,000 respondents (its counts and
// percentages read, put in order, turned into the table's rows and drawn as a chart) beside a
// hand-written GROUP BY of the same answer rows run by SQLite on its own connection. Five rounds
// side by side; prints the times, the ratio (minimum, median, maximum) and peak memory, asserts
// no time.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QElapsedTimer>

#include "analysis/ResultadosPregunta.h"
#include "common/sql/Savepoint.h"
#include "design/DatosTarget.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRespondents = 100000;

class QuestionResultsBench : public OnSurvey {};

// The reference: each option's count and its share of the respondents, straight from the rows.
int ReferenceGroupBy(const QString& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(
        sqlite3_prepare_v2(db,
                           "SELECT resid, count(*), count(*) * 100.0 / (SELECT count(DISTINCT susid) FROM "
                           "ovanswers) FROM ovanswers WHERE preid = 10 AND resid > 0 GROUP BY resid "
                           "ORDER BY resid",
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

TEST_F(QuestionResultsBench, ShowingAQuestionOfAHundredThousandRespondentsBesideAGroupBy) {
    AddQuestion(10, 1, 3);
    Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, 1, 'Very satisfied', "
        "0), "
        "(102, 10, 1, 'Satisfied', 0), (103, 10, 1, 'Neutral', 0), (104, 10, 1, 'Dissatisfied', 0), "
        "(105, 10, 1, 'Very dissatisfied', 0)");
    Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO ovusers (susid, ipaddress, answerdate) SELECT i, '10.0.0.1', "
                       "'2026-01-01 00:00:00' FROM n")
            .arg(kRespondents));
    // A few respondents skip it (answer 0), the others spread unevenly over the five options.
    Sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT i, i, 10, CASE WHEN i %% 97 = "
            "0 THEN 0 ELSE 101 + (i %% 7) %% 5 END FROM n")
            .arg(kRespondents)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    Respuestas(&db).LlenarResumenRespuesta();
    document.SetModified(true);
    ASSERT_TRUE(document.Save().saved);

    const DatosTarget target{[this] { return &db; }, {}, {}};
    clsDatosPregunta pregunta;
    pregunta.Constructor(&target);
    pregunta.LlenarDatos(10);
    pregunta.TipoGrafico = QStringLiteral("barravertical");
    const ResultadosPregunta::ColoresFondo fondo{Qt::white, QColor(214, 228, 244), QColor(70, 100, 150)};

    BenchFigures programMs, referenceMs, ratio;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(ReferenceGroupBy(path), 5);
        const double reference = static_cast<double>(clock.nsecsElapsed()) / 1e6;

        clock.restart();
        clsDatosRespuesta datos;
        ResultadosPregunta::LlenarDatosRespuesta(&db, pregunta, 0, datos);
        ResultadosPregunta::OrdenarValores(pregunta.OrdenValores, pregunta.FormatoValores, datos);
        const QList<ResultadosPregunta::Fila> rows =
            ResultadosPregunta::LlenarLista(pregunta, datos, QStringLiteral("#.0"), true, 0);
        const QImage chart = ResultadosPregunta::generateChart(pregunta.TipoGrafico, 480, 300, pregunta,
                                                               datos, QStringLiteral("#.0"), fondo);
        const double program = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ASSERT_EQ(rows.size(), 5);
        ASSERT_FALSE(chart.isNull());
        referenceMs.Add(reference);
        programMs.Add(program);
        ratio.Add(program / std::max(reference, 0.001));
    }
    std::printf("question of %d respondents shown: %s ms; GROUP BY: %s ms; ratio %s; peak memory %ld KiB\n",
                kRespondents, qPrintable(programMs.Text(1)), qPrintable(referenceMs.Text(1)),
                qPrintable(ratio.Text(2)), PeakMemoryKilobytes());
}

}  // namespace
