// Benchmark: the comma-separated export of 100,000 respondents by 20 questions beside the sqlite3
// tool writing the same wide table as CSV: one line per respondent with its address and date and
// one column per question holding the labels of its chosen options (joined by ";" as the export
// joins them), in one grouped pass over the answers. Three rounds side by side; prints the times,
// the ratio (minimum, median, maximum) and peak memory, asserts no time. Then ovstool's export of
// 100 questions at 10,000 and at 100,000 respondents, each run's peak memory beside sqlite3 -csv of
// the long join (a line per answer with its respondent, question and label): the export's memory
// must not grow with the respondents.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "document/StructureFixture.h"
#include "export/clsExportar.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRespondents = 100000;
// The insert into ovanswers repeats this number as a literal 20 to space its sreid values. Raise
// one without the other and ids repeat: respondent 1's question 21 and respondent 2's question 1
// would both get 21.
constexpr int kQuestions = 20;

class DelimitedTextBench : public OnSurvey {};

// One column per question, the chosen options' labels in the answers table's order.
QString WideQuery() {
    QString columns;
    for (int q = 1; q <= kQuestions; ++q) {
        // A CASE without ELSE gives NULL for another question's answer, and group_concat skips
        // NULLs, so each answer adds its label to its own question's column alone and one scan
        // fills all of them.
        columns += QStringLiteral(", group_concat(CASE WHEN a.preid = %1 THEN r.etiqueta END, ';')").arg(q);
    }
    // The inner join drops respondents without answers, as the export does. The left join keeps an
    // answer whose resid matches no option, so its respondent still gets a line.
    return QStringLiteral("SELECT u.susid, u.ipaddress, u.answerdate") + columns +
           QStringLiteral(
               " FROM ovusers u JOIN ovanswers a ON a.susid = u.susid LEFT JOIN resddatos r ON "
               "r.resid = a.resid GROUP BY u.susid ORDER BY u.susid");
}

// Counts line feeds, not CSV records; the two agree here because no name, label or address holds a
// line break. A file that cannot be opened gives -1, which matches no expected count.
qint64 LineCount(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
}

qint64 Sqlite3Csv(const QString& path, const QString& out) {
    QProcess sqlite3;
    // Set before the start so that the tool writes straight to the file and this process never
    // holds the table.
    sqlite3.setStandardOutputFile(out);
    sqlite3.start("sqlite3", {"-csv", "-readonly", path, WideQuery()});
    // Waits up to ten minutes. A failure here is recorded but does not stop the test, and the size
    // returned for a file that was never made is 0.
    EXPECT_TRUE(sqlite3.waitForFinished(600000));
    EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
    return QFileInfo(out).size();
}

TEST_F(DelimitedTextBench, AHundredThousandRespondentsBesideSqlite3Csv) {
    for (int q = 1; q <= kQuestions; ++q) {
        AddQuestion(q, 1, 3);
        // Question q owns options q * 10 + 1 to q * 10 + 3 (question 2: 21, 22, 23), so ids never
        // overlap. The label with a comma and quotes makes both writers quote and double.
        Sql(QStringLiteral(
                "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (%1, %2, 1, "
                "'Very satisfied', 0), (%3, %2, 1, 'Neutral, \"fair\"', 0), (%4, %2, 1, 'Dissatisfied', 0)")
                .arg(q * 10 + 1)
                .arg(q)
                .arg(q * 10 + 2)
                .arg(q * 10 + 3));
    }
    // Respondent 100000 gets 10.0.134.160. Addresses repeat after 65,536 respondents (65537 has
    // the address of 1), so only susid identifies a row.
    Sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO ovusers (susid, ipaddress, answerdate) SELECT i, '10.0.' || (i / 256 % 256) || "
            "'.' || (i % 256), '2026-01-01 10:00:00' FROM n")
            .arg(kRespondents));
    // Every respondent answers every question once: two million rows. The remainder spreads the
    // choices over the three options: for question 1, respondent 1 takes option 13 and respondent
    // 2 takes 11.
    Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT (u.susid - 1) * 20 + q.preid, u.susid, "
        "q.preid, q.preid * 10 + 1 + (u.susid + q.preid) % 3 FROM ovusers u, preddatos q");
    // The rows went in through SQL, so the document is marked modified by hand. It must be saved
    // before the rounds, because sqlite3 reads the file at path.
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());

    BenchFigures ours;
    BenchFigures reference;
    BenchFigures ratio;
    qint64 ourBytes = 0;
    qint64 referenceBytes = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        OpcionesExportar opciones;
        opciones.separadorCampo = ",";
        opciones.separadorTexto = "\"";
        opciones.campoPregunta = CampoPregunta::Nombre;
        opciones.myFile = folder.file("ours.csv");
        clsExportar job(&db, ExportKinds::Tipo::Texto, opciones);
        const Outcome result = Job::RunToEnd(job);
        const double ms = static_cast<double>(timer.elapsed());
        ASSERT_EQ(result.code, clsExportar::kTerminado) << result.Text().toStdString();
        ourBytes = QFileInfo(job.Eleccion().myFile).size();
        timer.restart();
        referenceBytes = Sqlite3Csv(path, folder.file("reference.csv"));
        const double referenceMs = static_cast<double>(timer.elapsed());
        ours.Add(ms);
        reference.Add(referenceMs);
        // The elapsed time is in whole milliseconds and could be 0, hence the floor of 1. Dividing
        // within a round pairs runs made under similar load; above 1 the export was the slower.
        ratio.Add(ms / std::max(1.0, referenceMs));
    }
    // The same table on both sides: a line per respondent (and the export's heading).
    EXPECT_EQ(LineCount(folder.file("ours.csv")), kRespondents + 1);
    // sqlite3 -csv prints no heading unless asked, so there is no extra line here.
    EXPECT_EQ(LineCount(folder.file("reference.csv")), kRespondents);
    std::printf("export of %d respondents x %d questions: %s ms (%lld bytes)\n", kRespondents, kQuestions,
                qPrintable(ours.Text()), static_cast<long long>(ourBytes));
    std::printf("sqlite3 -csv of the same wide table: %s ms (%lld bytes)\n", qPrintable(reference.Text()),
                static_cast<long long>(referenceBytes));
    std::printf("ratio: %s; peak memory %ld KiB\n", qPrintable(ratio.Text(2)), PeakMemoryKilobytes());
}

TEST_F(DelimitedTextBench, AHundredQuestionsInFlatMemoryFromTenToAHundredThousand) {
    constexpr int kWide = 100;
    QString sql;
    for (int q = 1; q <= kWide; ++q) {
        sql += QStringLiteral(
                   "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden) VALUES "
                   "(%1, "
                   "1, 'Q%1', 'Question %1', 3, 0, %1);"
                   "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (%2, %1, 1, 'Very "
                   "satisfied', 0), (%3, %1, 1, 'Neutral, \"fair\"', 0), (%4, %1, 1, 'Dissatisfied', 0);")
                   .arg(q)
                   .arg(q * 10 + 1)
                   .arg(q * 10 + 2)
                   .arg(q * 10 + 3);
    }
    ASSERT_TRUE(db.Execute(sql)) << db.ErrorMessage().toStdString();
    // One line per answer: ten million at the larger size.
    const QString longJoin = QStringLiteral(
        "SELECT u.susid, u.ipaddress, u.answerdate, a.preid, r.etiqueta FROM ovusers u JOIN ovanswers a ON "
        "a.susid = u.susid LEFT JOIN resddatos r ON r.resid = a.resid ORDER BY u.susid, a.preid");
    // The highest susid already stored. The second pass adds only 10001 to 100000 and answers only
    // for them; its first sreid is 1000001, just after the 1000000 that ended the first pass.
    int from = 0;
    double first = 0;
    for (const int respondents : {10000, 100000}) {
        ASSERT_TRUE(
            db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 + 1 UNION ALL SELECT i + 1 "
                                      "FROM n WHERE i < %2) INSERT INTO ovusers (susid, ipaddress, "
                                      "answerdate) SELECT i, '10.0.' || (i / 256 % 256) || '.' || "
                                      "(i % 256), '2026-01-01 10:00:00' FROM n; INSERT INTO ovanswers "
                                      "(sreid, susid, preid, resid) SELECT (u.susid - 1) * %3 + q.preid, "
                                      "u.susid, q.preid, q.preid * 10 + 1 + (u.susid + q.preid) % 3 FROM "
                                      "ovusers u, preddatos q WHERE u.susid > %1;")
                           .arg(from)
                           .arg(respondents)
                           .arg(kWide)))
            << db.ErrorMessage().toStdString();
        from = respondents;
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        // Closed while the separate processes work on the file, and opened again at the end of the
        // pass so that the next one can add its rows.
        document.Close();
        BenchFigures ours, reference, ratio, memory;
        for (int round = 0; round < 3; ++round) {
            // Each run is a process of its own, so its peak leaves out the fixture's memory and
            // earlier rounds.
            const MeasuredRun export_ =
                RunMeasured(OvstoolPath(), {"export", "csv", path, folder.file("ours.csv")});
            const MeasuredRun tool = RunMeasured("sqlite3", {"-csv", "-readonly", path, longJoin}, {},
                                                 folder.file("reference.csv"));
            ours.Add(export_.ms);
            reference.Add(tool.ms);
            ratio.Add(export_.ms / std::max(1.0, tool.ms));
            memory.Add(export_.kb / 1024);
        }
        EXPECT_EQ(LineCount(folder.file("ours.csv")), respondents + 1);
        // Zero means not measured yet: the median at 10,000 respondents becomes the base. The
        // first size therefore prints 1.00, and a value near 1 at the second means flat memory.
        if (first == 0) {
            first = memory.Median();
        }
        std::printf("ovstool export csv, %d questions x %d respondents: %s ms, peak memory %s MiB\n", kWide,
                    respondents, qPrintable(ours.Text()), qPrintable(memory.Text(1)));
        std::printf("  sqlite3 -csv of the long join: %s ms; ratio %s; memory against 10,000: %.2f\n",
                    qPrintable(reference.Text()), qPrintable(ratio.Text(2)), memory.Median() / first);
        ASSERT_TRUE(document.Open(path));
    }
}

}  // namespace
