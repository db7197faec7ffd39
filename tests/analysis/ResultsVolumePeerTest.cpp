// The results download of a large survey on real PHP with SQLite and MariaDB: the server's
// replies go out as the rows are read, so a memory limit that the whole of one reply would burst
// is enough for every run; the download comes in slices, and a run whose server dies half-way
// keeps the slices it merged and the next run brings exactly the rest, also from a survey
// published before its replies were limited and indexed for the slices. Prints the peak memory of
// the server's replies. The same with a hundred thousand respondents is the benchmark
// (ResultsVolumeBench.cpp).
#include <QDir>

#include "analysis/ResultsVolume.h"

namespace {

// 12,000 respondents with 30 answers each: 360,000 answer records, three slices. Gathered whole,
// the answers' replies alone would need about 40 MB of PHP's memory.
constexpr int kRespondents = 12000;
constexpr int kRuns = 5;

class ResultsVolumePeer : public ResultsVolume, public ::testing::WithParamInterface<int> {};

TEST_P(ResultsVolumePeer, EveryRunComesWholeInLittleMemoryAndAKilledRunResumes) {
    UseKind(GetParam());
    const QString survey = Publish();
    ASSERT_NO_FATAL_FAILURE(Fill(survey, kRespondents));
    const QStringList server = ServerSums(survey);
    ASSERT_EQ(server.first(), QStringLiteral("%1|%2").arg(kRespondents).arg(kRespondents * kAnswersEach));

    const QStringList limit{"memory_limit=16M"};
    std::optional<PhpServer> php;
    StartServer(survey, &php, limit);
    ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE(run);
        const Timed timed = Download();
        EXPECT_EQ(timed.result.code, GetFileJob::kActualizado) << timed.result.Text().toStdString();
        EXPECT_EQ(LocalSums(), server);
        std::printf(
            "%s, run %d: %d respondents, %d answers in %.1f s; server peak memory of a reply %.1f "
            "MiB (memory_limit 16M)\n",
            KindName(), run, kRespondents, kRespondents * kAnswersEach, timed.seconds,
            PeakMemory() / 1048576.0);
        document.Revert();
    }
    EXPECT_LT(PeakMemory(), 12 * 1048576);
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();

    // The server dies while the second slice's answers come: the first slice stays.
    GetFileJob killed(&db);
    int answersAsked = 0;
    QString last;
    QObject::connect(&killed, &Job::Progress, [&](qint64, qint64, const QString& text) {
        if (text != last && text == GetFileJob::kDownloadingDataAnswers() && ++answersAsked == 2) {
            php.reset();
        }
        last = text;
    });
    const Outcome stopped = Job::RunToEnd(killed);
    EXPECT_NE(stopped.code, GetFileJob::kActualizado);
    EXPECT_TRUE(stopped.Text().endsWith(
        QStringLiteral("The respondents up to number %1 are in the document; the next download goes on "
                       "from there.")
            .arg(GetFileJob::kRespondentsPerSlice)))
        << stopped.Text().toStdString();
    EXPECT_TRUE(killed.DocumentChanged());
    EXPECT_EQ(One("SELECT count(*) FROM ovusers"), QString::number(GetFileJob::kRespondentsPerSlice));
    EXPECT_EQ(One("SELECT max(susid) FROM ovanswers"), QString::number(GetFileJob::kRespondentsPerSlice));

    StartServer(survey, &php, limit);
    ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
    const Timed resumed = Download();
    EXPECT_EQ(resumed.result.code, GetFileJob::kActualizado) << resumed.result.Text().toStdString();
    EXPECT_EQ(LocalSums(), server);
    EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
    document.Revert();

    // A survey published before its respondents' replies were limited and (on SQLite) its answers
    // and texts indexed by the download's columns: slower, never wrong.
    if (kind == 8) {
        Query(survey, "DROP INDEX ovanswers_susid");
        Query(survey, "DROP INDEX ovextras_sreid");
    }
    ASSERT_EQ(WriteWholeFile(QDir(survey).filePath("unlimited.php"),
                             "<?php\nunset($_GET['atn']);\nrequire __DIR__ . '/survey.php';\n"),
              "");
    ParametrosDataBase(&db).ActualizarURLHTTP(php->Url("/unlimited.php"));
    const Timed before = Download();
    EXPECT_EQ(before.result.code, GetFileJob::kActualizado) << before.result.Text().toStdString();
    EXPECT_EQ(LocalSums(), server);
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, ResultsVolumePeer, ::testing::Values(8, 2), ServerKindName);

}  // namespace
