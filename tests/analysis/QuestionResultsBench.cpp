// Benchmark: showing each of 30 and of 100 closed questions of every closed kind (radio buttons in
// a column and in a row, popup menu, check boxes in a column and in a row, list, matrix rows and
// ranking rows) answered by 100,000 respondents (its counts and percentages read, put in order,
// turned into the table's rows and drawn as a chart, its kind one of the four), the filter's
// respondents counted once as the Analysis section and ovstool count them, and `ovstool results`,
// beside one sqlite3 process counting the respondents once and every closed question's options
// in one GROUP BY; the same questions with the respondents counted again for each (as the section
// did before) are printed beside them. On the 30 questions also beside hand-written SQL run by
// SQLite on its own connection: the respondents counted once and each question's options counted
// by a GROUP BY of its rows; and each question on its own, its GROUP BY counting the respondents
// for its shares. Three rounds side by side; prints the times, the ratios (minimum, median,
// maximum) and peak memory, asserts no time.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QElapsedTimer>
#include <QStringList>

#include "analysis/ResultadosPregunta.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRespondents = 100000;
constexpr int kRounds = 3;
constexpr int kOptions = 5;

// The questions, in blocks of 30: three of each single kind, then two matrix groups and two
// rankings of three rows; the last block cut after `count` questions (between groups).
struct Question {
    int preid;
    int tipid;
    int matid;  // 0: no group
};

QList<Question> Questions(int count) {
    QList<Question> questions;
    int preid = 10;
    int matid = 1;
    while (questions.size() < count) {
        for (const int tipid : {3, 4, 5, 6, 7, 8}) {
            for (int copy = 0; copy < 3; ++copy) {
                questions << Question{preid++, tipid, 0};
            }
        }
        for (const int tipid : {9, 9, 10, 10}) {
            for (int row = 0; row < 3; ++row) {
                questions << Question{preid++, tipid, matid};
            }
            ++matid;
        }
    }
    return questions.mid(0, count);
}

bool Multiple(int tipid) {
    return tipid == 6 || tipid == 7 || tipid == 8;
}

class QuestionResultsBench : public OnSurvey {
  protected:
    void Run(int count);
};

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
// ovstool's reference: one sqlite3 process, the respondents counted once and every closed
// question's options in one GROUP BY.
constexpr char kAllAtOnce[] =
    "SELECT count(DISTINCT susid) FROM ovanswers; SELECT a.preid, a.resid, count(*) FROM ovanswers a JOIN "
    "preddatos q ON q.preid = a.preid WHERE q.tipid BETWEEN 3 AND 10 AND a.resid > 0 GROUP BY a.preid, "
    "a.resid ORDER BY a.preid, a.resid;";

double Elapsed(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void QuestionResultsBench::Run(int count) {
    const QList<Question> questions = Questions(count);
    ASSERT_EQ(questions.size(), count);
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
    ASSERT_TRUE(document.Save().Written());

    const QStringList kinds = {QStringLiteral("barrahorizontal"), QStringLiteral("barravertical"),
                               QStringLiteral("torta"), QStringLiteral("lineavertical")};
    QList<clsDatosPregunta> preguntas;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        clsDatosPregunta pregunta = ResultadosPregunta::CargarPregunta(&db, questions.at(i).preid);
        pregunta.TipoGrafico = kinds.at(i % kinds.size());
        preguntas << pregunta;
    }
    const ResultadosPregunta::ColoresFondo fondo{Qt::white, QColor(214, 228, 244), QColor(70, 100, 150)};

    sqlite3* reference = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &reference, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    BenchFigures programMs, againMs, floorMs, eachMs, ratioFloor, ratioEach, ratioAgain, ratioAll;
    BenchFigures toolMs, toolSqliteMs, ratioTool;
    // Shows every question with the given context (nullptr: each question counts the filter's
    // respondents itself).
    const auto show = [&](const ResultadosPregunta::Contexto* contexto) {
        for (clsDatosPregunta& pregunta : preguntas) {
            clsDatosRespuesta datos;
            if (contexto != nullptr) {
                ResultadosPregunta::LlenarDatosRespuesta(&db, pregunta, *contexto, datos);
            } else {
                ResultadosPregunta::LlenarDatosRespuesta(&db, pregunta, 0, datos);
            }
            ResultadosPregunta::OrdenarValores(pregunta.OrdenValores, pregunta.FormatoValores, datos);
            const QList<ResultadosPregunta::Fila> rows =
                ResultadosPregunta::LlenarLista(pregunta, datos, QStringLiteral("#.0"), true, 0);
            const QImage chart = ResultadosPregunta::generateChart(pregunta.TipoGrafico, 480, 300, pregunta,
                                                                   datos, QStringLiteral("#.0"), fondo);
            ASSERT_GE(rows.size(), kOptions) << pregunta.registro.preid;
            ASSERT_FALSE(chart.isNull()) << pregunta.registro.preid;
        }
    };
    // A GROUP BY of each question reads every answer row: on the larger survey those references
    // take minutes, and only the one GROUP BY of all questions stands beside the program.
    const bool eachQuestion = count <= 30;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        double floorTime = 0;
        double eachTime = 0;
        if (eachQuestion) {
            clock.start();
            ASSERT_EQ(Rows(reference, kRespondentsOnce), 1);
            for (const Question& q : questions) {
                ASSERT_EQ(Rows(reference, kCountsOfAQuestion, q.preid), kOptions);
            }
            floorTime = Elapsed(clock);

            clock.restart();
            for (const Question& q : questions) {
                ASSERT_EQ(Rows(reference, kSharesOfAQuestion, q.preid), kOptions);
            }
            eachTime = Elapsed(clock);
        }

        clock.restart();
        const ResultadosPregunta::Contexto contexto = ResultadosPregunta::LeerContexto(&db, 0, false);
        show(&contexto);
        const double programTime = Elapsed(clock);

        clock.restart();
        show(nullptr);
        const double againTime = Elapsed(clock);

        clock.restart();
        const ProgramRun sqlite =
            RunProgram(QStringLiteral("sqlite3"), {path, QString::fromLatin1(kAllAtOnce)});
        const double toolSqliteTime = Elapsed(clock);
        ASSERT_EQ(sqlite.exitCode, 0) << sqlite.err.toStdString();
        ASSERT_EQ(sqlite.out.count(QLatin1Char('\n')), 1 + count * kOptions);

        clock.restart();
        const ProgramRun tool = RunProgram(OvstoolPath(), {QStringLiteral("results"), path});
        const double toolTime = Elapsed(clock);
        ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
        ASSERT_EQ(tool.out.count(QStringLiteral("question ")), count);

        programMs.Add(programTime);
        againMs.Add(againTime);
        toolMs.Add(toolTime);
        toolSqliteMs.Add(toolSqliteTime);
        ratioAll.Add(programTime / std::max(toolSqliteTime, 0.001));
        ratioAgain.Add(againTime / std::max(toolSqliteTime, 0.001));
        ratioTool.Add(toolTime / std::max(toolSqliteTime, 0.001));
        if (eachQuestion) {
            floorMs.Add(floorTime);
            eachMs.Add(eachTime);
            ratioFloor.Add(programTime / std::max(floorTime, 0.001));
            ratioEach.Add(programTime / std::max(eachTime, 0.001));
        }
    }
    sqlite3_close(reference);
    std::printf(
        "%d closed questions of %d respondents shown, the respondents counted once: %s ms\n"
        "  reference, one sqlite3 process counting the respondents once and every question in one GROUP BY: "
        "%s ms; ratio %s\n"
        "  the same questions with the respondents counted again for each: %s ms; ratio %s\n"
        "  ovstool results: %s ms; ratio %s\n",
        count, kRespondents, qPrintable(programMs.Text(1)), qPrintable(toolSqliteMs.Text(1)),
        qPrintable(ratioAll.Text(2)), qPrintable(againMs.Text(1)), qPrintable(ratioAgain.Text(2)),
        qPrintable(toolMs.Text(1)), qPrintable(ratioTool.Text(2)));
    if (eachQuestion) {
        std::printf(
            "  reference, the respondents counted once and a GROUP BY per question: %s ms; ratio %s\n"
            "  reference, a GROUP BY per question with its own count of the respondents: %s ms; ratio %s\n",
            qPrintable(floorMs.Text(1)), qPrintable(ratioFloor.Text(2)), qPrintable(eachMs.Text(1)),
            qPrintable(ratioEach.Text(2)));
    }
    std::printf("  peak memory %ld KiB\n", PeakMemoryKilobytes());
}

TEST_F(QuestionResultsBench, ShowingThirtyQuestionsOfEveryClosedKindBesideAGroupByEach) {
    Run(30);
}

TEST_F(QuestionResultsBench, ShowingAHundredQuestionsOfEveryClosedKindBesideAGroupByEach) {
    Run(100);
}

}  // namespace
