// Benchmark of the one-file HTML results report: a 100-question survey (94 choice questions of
// five options, three open and three date questions) over 100,000 respondents, written by the
// export job, beside sqlite3 -html writing the same counts and typed answers from the document.
// Prints both times, the sizes and the ratio; asserts no time.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/clsExportar.h"

namespace {

constexpr int kQuestions = 100;

int Tipo(int preid) {
    return preid % 33 == 0 ? 1 : preid % 33 == 1 && preid > 1 ? 11 : 3;
}

class HtmlReportBench : public OnSurvey {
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
        Sql("INSERT INTO ovanswers SELECT (u.susid - 1) * 100 + p.preid, u.susid, p.preid, "
            "CASE WHEN p.tipid = 3 THEN p.preid * 10 + (u.susid * 7 + p.preid) % 5 ELSE 0 END "
            "FROM ovusers u, preddatos p");
        Sql("INSERT INTO ovextras SELECT a.sreid, a.sreid, 'typed <answer> ' || (a.susid % 97) || ' of ' || "
            "a.susid FROM ovanswers a JOIN preddatos p ON p.preid = a.preid WHERE p.tipid <> 3");
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().saved);
    }
};

TEST_F(HtmlReportBench, OneFileReportOfAHundredQuestionsOverAHundredThousandRespondents) {
    Build(100000);
    const QString out = folder.file("report.html");
    QElapsedTimer clock;
    clock.start();
    clsExportar job(&db, 3);
    job.MyFile = out;
    const JobResult result = Job::RunToEnd(job);
    const qint64 ours = clock.elapsed();
    ASSERT_EQ(result.status, clsExportar::kTerminado) << result.message.toStdString();

    // The same numbers and texts as sqlite3's HTML tables: the counts per option and every typed
    // answer with its respondent.
    const QString html = folder.file("sqlite.html");
    clock.restart();
    const ProgramRun sqlite = RunProgram(
        "sqlite3",
        {"-html", "-cmd", ".output " + html, path,
         "SELECT r.preid, r.etiqueta, s.cantidad FROM resddatos r JOIN resdresumen s ON s.resid = r.resid "
         "ORDER BY r.preid, r.resid; SELECT a.preid, a.susid, e.extraanswer FROM ovextras e JOIN "
         "ovanswers a ON a.sreid = e.sreid WHERE e.extraanswer <> '' ORDER BY a.preid, e.sraid;"});
    const qint64 floor = clock.elapsed();
    ASSERT_EQ(sqlite.exitCode, 0) << sqlite.err.toStdString();
    std::printf("report: %lld ms, %.1f MB\n", static_cast<long long>(ours), QFile(out).size() / 1048576.0);
    std::printf("sqlite3 -html: %lld ms, %.1f MB\n", static_cast<long long>(floor),
                QFile(html).size() / 1048576.0);
    std::printf("ratio report / sqlite3: %.2f\n", floor > 0 ? static_cast<double>(ours) / floor : 0.0);
}

}  // namespace
