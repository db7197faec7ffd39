// Benchmark of the PDF results report: a 100-question survey (94 choice questions of five
// options, three open and three date questions) over 20,000 and 100,000 respondents, written by
// the export job, beside the same report with its charts as pictures and beside a C program on
// libcairo writing the same pages with its charts drawn (CairoReportReference.c, built by the
// benchmark), in three side-by-side rounds; prints the times, the ratios and the peak memory
// beside the files' sizes (min / median / max), the callgrind instruction count of a small report
// through ovstool where valgrind can run it (not under the sanitizers), and one unbroken 5 MB
// answer laid out beside 5 MB of words. Asserts no time.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/CairoReferenceProgram.h"
#include "export/GraficoExportar.h"
#include "export/PdfDocumento.h"
#include "export/ResultadosPdf.h"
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
    void Compare(int respondents);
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

// The report written by the export job (its charts drawn as shapes and glyphs), the same report
// with its charts as pictures at a printer's resolution (as it was written before), and the
// reference program writing the same pages with its charts drawn, in three side-by-side rounds.
void PdfReportBench::Compare(int respondents) {
    const QString out = folder.file("report.pdf");
    const QString pictures = folder.file("pictures.pdf");
    const QString reference = folder.file("reference.pdf");
    const QString formato = GraficoExportar::FormatoDecimales(QString());
    BenchFigures reportMs, picturesMs, referenceMs, ratio, picturesRatio, peakMb, fileMb, picturesMb,
        referenceMb;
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
        ResultadosPdf report(
            &db, 0, pictures,
            [&](ResultadosPregunta::Tabla& tabla, int w, int h) {
                return ResultadosPdf::Grafico{
                    {}, GraficoExportar::DeTabla(tabla, w, h, formato, ResultadosPdf::kPixelesPorPunto)};
            },
            formato);
        report.Empezar();
        while (report.Siguiente()) {
        }
        ASSERT_TRUE(report.Terminar().Written());
        const double asPictures = static_cast<double>(clock.nsecsElapsed()) / 1e6;

        clock.restart();
        const ProgramRun cairo =
            RunProgram(CairoReferenceProgram(QStringLiteral("CairoReportReference")), {path, reference});
        const double floor = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ASSERT_EQ(cairo.exitCode, 0) << cairo.err.toStdString();
        reportMs.Add(ours);
        picturesMs.Add(asPictures);
        referenceMs.Add(floor);
        ratio.Add(ours / std::max(floor, 0.001));
        picturesRatio.Add(asPictures / std::max(floor, 0.001));
        peakMb.Add(static_cast<double>(peak - before) / 1024.0);
        fileMb.Add(static_cast<double>(QFile(out).size()) / 1048576.0);
        picturesMb.Add(static_cast<double>(QFile(pictures).size()) / 1048576.0);
        referenceMb.Add(static_cast<double>(QFile(reference).size()) / 1048576.0);
    }
    std::printf("PDF report, %d questions x %d respondents, charts drawn: %s ms, file %s MiB\n", kQuestions,
                respondents, qPrintable(reportMs.Text(0)), qPrintable(fileMb.Text(1)));
    std::printf("the same with its charts as pictures: %s ms, file %s MiB\n", qPrintable(picturesMs.Text(0)),
                qPrintable(picturesMb.Text(1)));
    std::printf("libcairo reference, charts drawn: %s ms, file %s MiB\n", qPrintable(referenceMs.Text(0)),
                qPrintable(referenceMb.Text(1)));
    std::printf("ratio report / reference: %s (charts as pictures: %s)\n", qPrintable(ratio.Text(2)),
                qPrintable(picturesRatio.Text(2)));
    std::printf("report's peak memory above the level before it: %s MiB\n", qPrintable(peakMb.Text(1)));
}

TEST_F(PdfReportBench, ReportOfAHundredQuestionsOverTwentyThousandRespondents) {
    Build(20000);
    Compare(20000);
}

TEST_F(PdfReportBench, ReportOfAHundredQuestionsOverAHundredThousandRespondents) {
    Build(100000);
    Compare(100000);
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
