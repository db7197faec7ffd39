// Benchmark of the one-file HTML results report over 100,000 respondents, written by the export
// job, beside sqlite3 -html writing the same counts and typed answers from the document. Three
// survey shapes: 100 questions with three open and three date questions among choice questions
// of five options (600,000 typed texts), and 100 and 30 questions with one open and one date
// question (200,000 typed texts), where reading every answer costs most beside the reference.
// The two of 100 questions run also on counts written by earlier versions, without the figures
// beside them or with them inside the counts table, on the document as this version opens it
// (which puts the figures beside the counts once, timed apart). Three rounds of each, the
// reference and then the report side by side; prints the times, the ratio and the report's peak
// memory (min / median / max over the rounds); asserts no time.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/clsExportar.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRespondents = 100000;
constexpr int kRounds = 3;

struct Shape {
    int questions;
    // Every question at a multiple of `typedEvery` is open, the one after it a date question.
    int typedEvery;
};

int Tipo(const Shape& shape, int preid) {
    const int k = shape.typedEvery;
    return preid % k == 0 ? 1 : preid % k == 1 && preid > 1 ? 11 : 3;
}

int TypedQuestions(const Shape& shape) {
    int typed = 0;
    for (int q = 1; q <= shape.questions; ++q) {
        typed += Tipo(shape, q) != 3 ? 1 : 0;
    }
    return typed;
}

// The process's peak resident memory in KiB since the last ResetPeak.
qint64 PeakKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

void ResetPeak() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// How the counts of the document were written.
enum class Counts { Current, WithoutFigures, FiguresAmongCounts };

class HtmlReportBench : public OnSurvey {
  protected:
    void Build(const Shape& shape, Counts counts) {
        QString sql;
        for (int q = 1; q <= shape.questions; ++q) {
            sql += QStringLiteral(
                       "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden) "
                       "VALUES (%1, 1, 'Q%1', 'Question %1 of the benchmark', %2, 0, %1);")
                       .arg(q)
                       .arg(Tipo(shape, q));
            for (int k = 0; Tipo(shape, q) == 3 && k < 5; ++k) {
                sql += QStringLiteral("INSERT INTO resddatos VALUES (%1, %2, 1, 'Option %3 of %2', %3);")
                           .arg(q * 10 + k)
                           .arg(q)
                           .arg(k);
            }
        }
        Sql(sql);
        Sql(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %1) "
                           "INSERT INTO ovusers SELECT n, '10.0.0.1', 'h', 'c', '2024-05-01 08:30:00' FROM r")
                .arg(kRespondents));
        Sql(QStringLiteral("INSERT INTO ovanswers SELECT (u.susid - 1) * %1 + p.preid, u.susid, p.preid, "
                           "CASE WHEN p.tipid = 3 THEN p.preid * 10 + (u.susid * 7 + p.preid) % 5 ELSE 0 END "
                           "FROM ovusers u, preddatos p")
                .arg(shape.questions));
        Sql("INSERT INTO ovextras SELECT a.sreid, a.sreid, 'typed <answer> ' || (a.susid % 97) || ' of ' || "
            "a.susid FROM ovanswers a JOIN preddatos p ON p.preid = a.preid WHERE p.tipid <> 3");
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
        if (counts == Counts::FiguresAmongCounts) {
            Sql("INSERT INTO resdresumen (resid, cantidad) SELECT -preid, cantidad FROM resdcifras WHERE "
                "preid >= 0 ORDER BY preid = 0 DESC, preid");
        }
        if (counts != Counts::Current) {
            Sql("DROP TABLE resdcifras");
        }
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        if (counts != Counts::Current) {
            // Opened by this version, the document gets its figures beside the counts once; the
            // opening after it shows what opening costs without that.
            qint64 ms[2] = {};
            for (qint64& opening : ms) {
                document.Close();
                QElapsedTimer clock;
                clock.start();
                ASSERT_TRUE(document.Open(path));
                opening = clock.elapsed();
            }
            std::printf(
                "opening the document: %lld ms the first time (figures put beside the counts), %lld ms "
                "the next\n",
                static_cast<long long>(ms[0]), static_cast<long long>(ms[1]));
        }
    }

    void Measure(const Shape& shape, Counts counts = Counts::Current) {
        Build(shape, counts);
        if (HasFatalFailure()) {
            return;
        }
        const QString out = folder.file("report.html");
        const QString html = folder.file("sqlite.html");
        BenchFigures reportMs, sqliteMs, ratio, peakMb;
        for (int round = 0; round < kRounds; ++round) {
            // The same numbers and texts as sqlite3's HTML tables: the counts per option and every
            // typed answer with its respondent.
            QElapsedTimer clock;
            clock.start();
            const ProgramRun sqlite = RunProgram(
                "sqlite3",
                {"-html", "-cmd", ".output " + html, path,
                 "SELECT r.preid, r.etiqueta, s.cantidad FROM resddatos r JOIN resdresumen s ON s.resid = "
                 "r.resid ORDER BY r.preid, r.resid; SELECT a.preid, a.susid, e.extraanswer FROM ovextras e "
                 "JOIN ovanswers a ON a.sreid = e.sreid WHERE e.extraanswer <> '' ORDER BY a.preid, "
                 "e.sraid;"});
            const double floor = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            ASSERT_EQ(sqlite.exitCode, 0) << sqlite.err.toStdString();

            ResetPeak();
            const qint64 before = PeakKb();
            clock.restart();
            OpcionesExportar opciones;
            opciones.myFile = out;
            clsExportar job(&db, ExportKinds::Tipo::HtmlResultados, opciones);
            const Outcome result = Job::RunToEnd(job);
            const double ours = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            const qint64 peak = PeakKb();
            ASSERT_EQ(result.code, clsExportar::kTerminado) << result.Text().toStdString();
            sqliteMs.Add(floor);
            reportMs.Add(ours);
            ratio.Add(ours / std::max(floor, 0.001));
            peakMb.Add(static_cast<double>(peak - before) / 1024.0);
        }
        std::printf("HTML report, %d questions (%d typed) x 100,000 respondents%s: %s ms, %.1f MB file\n",
                    shape.questions, TypedQuestions(shape),
                    counts == Counts::WithoutFigures       ? ", counts written without the figures"
                    : counts == Counts::FiguresAmongCounts ? ", counts written with the figures among them"
                                                           : "",
                    qPrintable(reportMs.Text(0)), static_cast<double>(QFile(out).size()) / 1048576.0);
        std::printf("sqlite3 -html of the same counts and typed answers: %s ms, %.1f MB\n",
                    qPrintable(sqliteMs.Text(0)), static_cast<double>(QFile(html).size()) / 1048576.0);
        std::printf("ratio report / sqlite3: %s\n", qPrintable(ratio.Text(2)));
        std::printf("report's peak memory above the level before it: %s MiB\n", qPrintable(peakMb.Text(1)));
    }
};

TEST_F(HtmlReportBench, OneFileReportOfAHundredQuestionsOverAHundredThousandRespondents) {
    Measure({100, 33});
}

TEST_F(HtmlReportBench, OneFileReportOfAHundredQuestionsTwoOfThemTyped) {
    Measure({100, 99});
}

TEST_F(HtmlReportBench, OneFileReportOfAHundredQuestionsOnCountsWrittenWithoutTheFigures) {
    Measure({100, 33}, Counts::WithoutFigures);
}

TEST_F(HtmlReportBench, OneFileReportOfAHundredQuestionsTwoOfThemTypedOnCountsWrittenWithoutTheFigures) {
    Measure({100, 99}, Counts::WithoutFigures);
}

TEST_F(HtmlReportBench, OneFileReportOfAHundredQuestionsOnCountsWrittenWithTheFiguresAmongThem) {
    Measure({100, 33}, Counts::FiguresAmongCounts);
}

TEST_F(HtmlReportBench,
       OneFileReportOfAHundredQuestionsTwoOfThemTypedOnCountsWrittenWithTheFiguresAmongThem) {
    Measure({100, 99}, Counts::FiguresAmongCounts);
}

TEST_F(HtmlReportBench, OneFileReportOfThirtyQuestionsTwoOfThemTyped) {
    Measure({30, 29});
}

}  // namespace
