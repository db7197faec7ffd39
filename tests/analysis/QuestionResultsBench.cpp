// Benchmark: showing each of 30 closed questions of every closed kind (radio buttons in a column
// and in a row, popup menu, check boxes in a column and in a row, list, matrix rows and ranking
// rows) answered by 100,000 respondents (its counts and percentages read, put in order, turned
// into the table's rows and drawn as a chart, its kind one of the four) beside hand-written SQL run
// by SQLite on its own connection: the floor, the respondents counted once and each question's
// options counted by a GROUP BY of its rows; and each question on its own, its GROUP BY counting
// the respondents for its shares. Three rounds side by side; prints the times, the ratios
// (minimum, median, maximum) and peak memory, asserts no time.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QElapsedTimer>

#include "analysis/ResultadosPregunta.h"
#include "design/DatosTarget.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRespondents = 100000;
constexpr int kRounds = 3;
constexpr int kOptions = 5;

// The questions: three of each single kind, then two matrix groups and two rankings of three rows.
struct Question {
    int preid;
    int tipid;
    int matid;  // 0: no group
};

QList<Question> Questions() {
    QList<Question> questions;
    int preid = 10;
    for (const int tipid : {3, 4, 5, 6, 7, 8}) {
        for (int copy = 0; copy < 3; ++copy) {
            questions << Question{preid++, tipid, 0};
        }
    }
    int matid = 1;
    for (const int tipid : {9, 9, 10, 10}) {
        for (int row = 0; row < 3; ++row) {
            questions << Question{preid++, tipid, matid};
        }
        ++matid;
    }
    return questions;
}

bool Multiple(int tipid) {
    return tipid == 6 || tipid == 7 || tipid == 8;
}

class QuestionResultsBench : public OnSurvey {};

// Runs the statement with the question bound (none for 0); the rows it gives.
int Rows(sqlite3* db, const char* sql, int preid = 0) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
    if (preid > 0) {
        sqlite3_bind_int(statement, 1, preid);
    }
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// The floor: the respondents counted once, then each question's options counted from its rows.
constexpr char kRespondentsOnce[] = "SELECT count(DISTINCT susid) FROM ovanswers";
constexpr char kCountsOfAQuestion[] =
    "SELECT resid, count(*) FROM ovanswers WHERE preid = ? AND resid > 0 GROUP BY resid ORDER BY resid";
// Each question on its own: its options' counts and their shares of the respondents.
constexpr char kSharesOfAQuestion[] =
    "SELECT resid, count(*), count(*) * 100.0 / (SELECT count(DISTINCT susid) FROM ovanswers) FROM ovanswers "
    "WHERE preid = ? AND resid > 0 GROUP BY resid ORDER BY resid";

TEST_F(QuestionResultsBench, ShowingThirtyQuestionsOfEveryClosedKindBesideAGroupByEach) {
    const QList<Question> questions = Questions();
    ASSERT_EQ(questions.size(), 30);
    Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO ovusers (susid, ipaddress, answerdate) SELECT i, '10.0.0.1', "
                       "'2026-01-01 00:00:00' FROM n")
            .arg(kRespondents));
    for (const Question& q : questions) {
        AddQuestion(q.preid, 1, q.tipid);
        if (q.matid > 0) {
            Sql(QStringLiteral(
                    "INSERT OR IGNORE INTO predmatriznombre (matid, nombre, titulo, estilo) VALUES "
                    "(%1, 'G%1', 'Group %1', '')")
                    .arg(q.matid));
            Sql(QStringLiteral("INSERT INTO predmatriz (preid, matid) VALUES (%1, %2)")
                    .arg(q.preid)
                    .arg(q.matid));
        }
        for (int option = 1; option <= kOptions; ++option) {
            Sql(QStringLiteral(
                    "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (%1, %2, 1, "
                    "'%3', 0)")
                    .arg(q.preid * 10 + option)
                    .arg(q.preid)
                    .arg(q.tipid == 10 ? QString::number(option) : QStringLiteral("Option %1").arg(option)));
        }
        // A few respondents skip it (answer 0), the others spread unevenly over the options; on a
        // multiple kind about half of them tick a second, other option.
        const QString first =
            QStringLiteral("%1 + 1 + (i * 3 + %2) %% 7 %% %3").arg(q.preid * 10).arg(q.preid).arg(kOptions);
        Sql(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT %2 + i, i, %3, CASE WHEN "
                "(i + %3) %% 97 = 0 THEN 0 ELSE %4 END FROM n")
                .arg(kRespondents)
                .arg(qint64(q.preid) * 1000000)
                .arg(q.preid)
                .arg(first)
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        if (Multiple(q.tipid)) {
            Sql(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT %2 + i, i, %3, %4 + 1 + "
                    "((i * 3 + %3) %% 7 %% %5 + 1 + i %% 3) %% %5 FROM n WHERE i %% 2 = 0 AND (i + %3) %% 97 "
                    "<> "
                    "0")
                    .arg(kRespondents)
                    .arg(qint64(q.preid) * 1000000 + 500000)
                    .arg(q.preid)
                    .arg(q.preid * 10)
                    .arg(kOptions)
                    .replace(QStringLiteral("%%"), QStringLiteral("%")));
        }
    }
    Respuestas(&db).LlenarResumenRespuesta();
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Escrito());

    const DatosTarget target{[this] { return &db; }, {}, {}};
    const QStringList kinds = {QStringLiteral("barrahorizontal"), QStringLiteral("barravertical"),
                               QStringLiteral("torta"), QStringLiteral("lineavertical")};
    QList<clsDatosPregunta> preguntas;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        clsDatosPregunta pregunta;
        pregunta.Constructor(&target);
        pregunta.LlenarDatos(questions.at(i).preid);
        pregunta.TipoGrafico = kinds.at(i % kinds.size());
        preguntas << pregunta;
    }
    const ResultadosPregunta::ColoresFondo fondo{Qt::white, QColor(214, 228, 244), QColor(70, 100, 150)};

    sqlite3* reference = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &reference, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    BenchFigures programMs, floorMs, eachMs, ratioFloor, ratioEach;
    const auto elapsed = [](const QElapsedTimer& clock) {
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(Rows(reference, kRespondentsOnce), 1);
        for (const Question& q : questions) {
            ASSERT_EQ(Rows(reference, kCountsOfAQuestion, q.preid), kOptions);
        }
        const double floorTime = elapsed(clock);

        clock.restart();
        for (const Question& q : questions) {
            ASSERT_EQ(Rows(reference, kSharesOfAQuestion, q.preid), kOptions);
        }
        const double eachTime = elapsed(clock);

        clock.restart();
        for (clsDatosPregunta& pregunta : preguntas) {
            clsDatosRespuesta datos;
            ResultadosPregunta::LlenarDatosRespuesta(&db, pregunta, 0, datos);
            ResultadosPregunta::OrdenarValores(pregunta.OrdenValores, pregunta.FormatoValores, datos);
            const QList<ResultadosPregunta::Fila> rows =
                ResultadosPregunta::LlenarLista(pregunta, datos, QStringLiteral("#.0"), true, 0);
            const QImage chart = ResultadosPregunta::generateChart(pregunta.TipoGrafico, 480, 300, pregunta,
                                                                   datos, QStringLiteral("#.0"), fondo);
            ASSERT_GE(rows.size(), kOptions) << pregunta.PreID;
            ASSERT_FALSE(chart.isNull()) << pregunta.PreID;
        }
        const double programTime = elapsed(clock);
        programMs.Add(programTime);
        floorMs.Add(floorTime);
        eachMs.Add(eachTime);
        ratioFloor.Add(programTime / std::max(floorTime, 0.001));
        ratioEach.Add(programTime / std::max(eachTime, 0.001));
    }
    sqlite3_close(reference);
    std::printf(
        "30 closed questions of %d respondents shown: %s ms\n"
        "  reference, the respondents counted once and a GROUP BY per question: %s ms; ratio %s\n"
        "  reference, a GROUP BY per question with its own count of the respondents: %s ms; ratio %s\n"
        "  peak memory %ld KiB\n",
        kRespondents, qPrintable(programMs.Text(1)), qPrintable(floorMs.Text(1)),
        qPrintable(ratioFloor.Text(2)), qPrintable(eachMs.Text(1)), qPrintable(ratioEach.Text(2)),
        PeakMemoryKilobytes());
}

}  // namespace
