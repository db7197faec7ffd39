// Benchmark of the PDF results report: a 100-question survey (94 choice questions of five
// options, three open and three date questions) over 100,000 respondents, written by the export
// job, beside qpdf rewriting the written file (the floor for merely handling a PDF of that size),
// in three side-by-side rounds; prints the times, the ratio and the peak memory beside the file's
// size (min / median / max), the callgrind instruction count of a small report through ovstool
// where valgrind can run it (not under the sanitizers), and one unbroken 5 MB answer laid out
// beside 5 MB of words. Asserts no time.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/PdfDocumento.h"
#include "export/clsExportar.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kQuestions = 100;
constexpr int kRounds = 3;

int Tipo(int preid) {
    return preid % 33 == 0 ? 1 : preid % 33 == 1 && preid > 1 ? 11 : 3;
}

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

class PdfReportBench : public OnSurvey {
  protected:
    void Build(int respondents) {
        QString sql;
        for (int q = 1; q <= kQuestions; ++q) {
            sql += QStringLiteral(
                       "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden) "
                       "VALUES (%1, 1, 'Q%1', 'Question %1 of the benchmark', %2, 0, %1);")
                       .arg(q)
                       .arg(Tipo(q));
            for (int k = 0; Tipo(q) == 3 && k < 5; ++k) {
                sql += QStringLiteral("INSERT INTO resddatos VALUES (%1, %2, 1, 'Option %3 of %2', %3);")
                           .arg(q * 10 + k)
                           .arg(q)
                           .arg(k);
            }
        }
        Sql(sql);
        Sql(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %1) "
                           "INSERT INTO ovusers SELECT n, '10.0.0.1', 'h', 'c', '2024-05-01 08:30:00' FROM r")
                .arg(respondents));
        // Answer ids are (respondent - 1) * 100 + question; choices spread over the five options.
        Sql("INSERT INTO ovanswers SELECT (u.susid - 1) * 100 + p.preid, u.susid, p.preid, "
            "CASE WHEN p.tipid = 3 THEN p.preid * 10 + (u.susid * 7 + p.preid) % 5 ELSE 0 END "
            "FROM ovusers u, preddatos p");
        Sql("INSERT INTO ovextras SELECT a.sreid, a.sreid, 'typed answer ' || (a.susid % 97) || ' of ' || "
            "a.susid "
            "FROM ovanswers a JOIN preddatos p ON p.preid = a.preid WHERE p.tipid <> 3");
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
    }
};

TEST_F(PdfReportBench, ReportOfAHundredQuestionsOverAHundredThousandRespondents) {
    Build(100000);
    const QString out = folder.file("report.pdf");
    BenchFigures reportMs, qpdfMs, ratio, peakMb, qpdfPeakMb, fileMb;
    for (int round = 0; round < kRounds; ++round) {
        ResetPeak();
        const qint64 before = PeakKb();
        QElapsedTimer clock;
        clock.start();
        OpcionesExportar opciones;
        opciones.myFile = out;
        clsExportar job(&db, ExportKinds::Tipo::Pdf, opciones);
        const Outcome result = Job::RunToEnd(job);
        const double ours = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const qint64 peak = PeakKb();
        ASSERT_EQ(result.code, clsExportar::kTerminado) << result.Text().toStdString();

        clock.restart();
        const ProgramRun qpdf =
            RunProgram("/usr/bin/time", {"-f", "%M", "qpdf", out, folder.file("rewritten.pdf")});
        const double floor = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ASSERT_EQ(qpdf.exitCode, 0) << qpdf.err.toStdString();
        const QStringList lines = qpdf.err.trimmed().split('\n');
        reportMs.Add(ours);
        qpdfMs.Add(floor);
        ratio.Add(ours / std::max(floor, 0.001));
        peakMb.Add(static_cast<double>(peak - before) / 1024.0);
        qpdfPeakMb.Add(lines.isEmpty() ? -1 : lines.last().trimmed().toDouble() / 1024.0);
        fileMb.Add(static_cast<double>(QFile(out).size()) / 1048576.0);
    }
    std::printf("PDF report, %d questions x 100,000 respondents: %s ms, file %s MiB\n", kQuestions,
                qPrintable(reportMs.Text(0)), qPrintable(fileMb.Text(1)));
    std::printf("qpdf rewriting that file: %s ms, peak %s MiB\n", qPrintable(qpdfMs.Text(0)),
                qPrintable(qpdfPeakMb.Text(1)));
    std::printf("ratio report / qpdf: %s\n", qPrintable(ratio.Text(2)));
    std::printf("report's peak memory above the level before it: %s MiB (file %s MiB)\n",
                qPrintable(peakMb.Text(1)), qPrintable(fileMb.Text(1)));
}

// One unbroken answer of 5 MB in a table row beside an answer of 5 MB of words.
TEST(PdfLongAnswerBench, AnUnbrokenFiveMegabyteAnswerBesideFiveMegabytesOfWords) {
    QTemporaryDir dir;
    constexpr int kLargo = 5 * 1024 * 1024;
    const QString unbroken = QStringLiteral("abcdefghij0123456789").repeated(kLargo / 20);
    const QString words = QStringLiteral("abcdefghi ").repeated(kLargo / 10);
    BenchFigures unbrokenMs, wordsMs, ratio;
    for (int round = 0; round < kRounds; ++round) {
        double ms[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            PdfDocumento pdf(dir.filePath("long.pdf"));
            QElapsedTimer clock;
            clock.start();
            pdf.FilaTabla({"1", "2", k == 0 ? unbroken : words}, {2, 2, 0}, {50, 100, 170}, 50, {40, 60, 375},
                          false, 12, 15);
            ASSERT_EQ(pdf.Cerrar().Text(), QString());
            ms[k] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        unbrokenMs.Add(ms[0]);
        wordsMs.Add(ms[1]);
        ratio.Add(ms[0] / std::max(ms[1], 0.001));
    }
    std::printf("5 MB unbroken: %s ms; 5 MB of words: %s ms; ratio %s\n", qPrintable(unbrokenMs.Text(0)),
                qPrintable(wordsMs.Text(0)), qPrintable(ratio.Text(2)));
}

TEST_F(PdfReportBench, CallgrindInstructionsOfASmallReport) {
    Build(1000);
    const QString out = folder.file("small.pdf");
    const QString calls = folder.file("callgrind.out");
    const ProgramRun run = RunProgram("valgrind", {"--tool=callgrind", "--callgrind-out-file=" + calls,
                                                   OvstoolPath(), "export", "pdf", path, out});
    const QRegularExpressionMatch collected = QRegularExpression("Collected : (\\d+)").match(run.err);
    if (run.exitCode != 0 || !collected.hasMatch()) {
        // A sanitizer build cannot run under valgrind.
        std::printf("callgrind: not available for this build\n");
        return;
    }
    std::printf("callgrind instructions, 1,000 respondents: %s\n",
                collected.captured(1).toLatin1().constData());
}

}  // namespace
