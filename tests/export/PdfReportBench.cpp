// Benchmark of the PDF results report: a 100-question survey (94 choice questions of five
// options, three open and three date questions) over 100,000 respondents, written by the export
// job, beside qpdf rewriting the written file (the floor for merely handling a PDF of that size).
// Prints times, peak memory and the ratio, and the callgrind instruction count of a small report
// through ovstool where valgrind can run it (not under the sanitizers); asserts no time.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/clsExportar.h"

namespace {

constexpr int kQuestions = 100;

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
        ASSERT_TRUE(document.Save().saved);
    }
};

TEST_F(PdfReportBench, ReportOfAHundredQuestionsOverAHundredThousandRespondents) {
    Build(100000);
    const QString out = folder.file("report.pdf");
    ResetPeak();
    const qint64 before = PeakKb();
    QElapsedTimer clock;
    clock.start();
    clsExportar job(&db, 2);
    job.MyFile = out;
    const JobResult result = Job::RunToEnd(job);
    const qint64 ours = clock.elapsed();
    const qint64 peak = PeakKb();
    ASSERT_EQ(result.status, clsExportar::kTerminado) << result.message.toStdString();

    clock.restart();
    const ProgramRun qpdf =
        RunProgram("/usr/bin/time", {"-f", "%M", "qpdf", out, folder.file("rewritten.pdf")});
    const qint64 floor = clock.elapsed();
    ASSERT_EQ(qpdf.exitCode, 0) << qpdf.err.toStdString();
    const QStringList lines = qpdf.err.trimmed().split('\n');
    const qint64 qpdfPeak = lines.isEmpty() ? -1 : lines.last().trimmed().toLongLong();
    std::printf("report: %lld ms, %.1f MB file, peak %lld KiB (%lld before)\n", static_cast<long long>(ours),
                QFile(out).size() / 1048576.0, static_cast<long long>(peak), static_cast<long long>(before));
    std::printf("qpdf rewrite: %lld ms, peak %lld KiB\n", static_cast<long long>(floor),
                static_cast<long long>(qpdfPeak));
    std::printf("ratio report / qpdf: %.2f\n", floor > 0 ? static_cast<double>(ours) / floor : 0.0);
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
