// Large surveys on real PHP. The results download of ten thousand and of a hundred thousand
// respondents with thirty answers each, on SQLite, MariaDB (with its ordinary buffer pool) and
// PostgreSQL (its ordinary shared buffers), beside its floor: curl fetching the same replies from
// the same server, then sqlite3 loading their records into a copy of the same document in one
// transaction; the same for the previous release's survey on the same rows when its ovstool is
// named (ORVENDA_PREVIOUS_OVSTOOL, scripts/build-previous-release); and the request rate of the
// survey's first page for a survey of 2,000 questions beside one of 15, with and without PHP's
// opcode cache. Three rounds side by side; prints times, ratios (minimum, median, maximum), how
// the ratio grows from the smaller survey to the larger, and the server's peak memory; asserts no
// time.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QUrlQuery>

#include "analysis/ResultsVolume.h"
#include "document/Preguntas.h"
#include "support/BenchFigures.h"
#include "support/QuestionRows.h"
#include "support/peers/MariaDbServer.h"
#include "support/peers/PostgreSqlServer.h"

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kRounds = 3;
constexpr int kPageRequests = 200;

class ResultsVolumeBench : public ResultsVolume {
  protected:
    static void SetUpTestSuite() { MariaDbServer::UseOrdinaryBufferPool(); }

    // Seconds that the program took; -1 when it failed.
    double RunTimed(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << ": " << process.readAll().toStdString();
            return -1;
        }
        return clock.elapsed() / 1000.0;
    }

    struct Reference {
        double fetch = -1;
        double load = -1;
    };

    // The floor of one download: curl asks the server for the same requests, one after the other,
    // each reply into a file; then sqlite3 loads the records of the data replies into a copy of
    // the document as it was before the download (its results tables and their indices), in one
    // transaction.
    // The document must hold no pending work: its file is copied.
    Reference FetchAndLoad(const QString& server, const QStringList& requests,
                           const QStringList& serverSums) {
        Reference reference;
        const QString replies = folder.file("replies");
        QDir(replies).removeRecursively();
        QDir().mkpath(replies);
        QStringList curl{"--silent", "--show-error", "--fail"};
        QString script = ".bail on\n.separator \"|\" \"\\n\"\nBEGIN;\n";
        for (int i = 0; i < requests.size(); ++i) {
            const QString file = QStringLiteral("%1/%2.txt").arg(replies).arg(i);
            curl << "--output" << file << server + requests.at(i);
            const QString command = QUrlQuery(QUrl(requests.at(i)).query()).queryItemValue("ovacmd");
            const QString table = command == "getovusers"     ? "ovusers"
                                  : command == "getovanswers" ? "ovanswers"
                                  : command == "getovextras"  ? "ovextras"
                                                              : QString();
            if (!table.isEmpty()) {
                script += QStringLiteral(".import --skip 1 '%1' %2\n").arg(file, table);
            } else if (command != "ovusersmax") {
                ADD_FAILURE() << "a request the reference does not load: " << requests.at(i).toStdString();
            }
        }
        script += "COMMIT;\n";
        const QString target = folder.file("reference.ovs");
        QFile::remove(target);
        if (!QFile::copy(path, target) || WriteWholeFile(folder.file("load.sql"), script.toUtf8()) != "") {
            ADD_FAILURE() << "no copy of the document for the reference";
            return reference;
        }
        reference.fetch = RunTimed("curl", curl);
        reference.load = RunTimed("sqlite3", {target, ".read '" + folder.file("load.sql") + "'"});
        {
            Database loaded;
            EXPECT_TRUE(loaded.Connect(target, Database::OpenMode::ReadOnly));
            QStringList sums;
            for (const QString& sql : SumQueries("ovusers", "ovanswers", "ovextras")) {
                sums << Rows(loaded, sql).value(0);
            }
            EXPECT_EQ(sums, serverSums);
        }
        QFile::remove(target);
        QDir(replies).removeRecursively();
        return reference;
    }

    // The request of the command that asks for the whole range of respondents in one reply, made
    // from the first request of the download for it.
    static QString WholeRange(const QStringList& asked, const QString& command, int respondents) {
        for (const QString& request : asked) {
            QUrl url(request);
            QUrlQuery query(url);
            if (query.queryItemValue("ovacmd") == command) {
                query.removeAllQueryItems("at1");
                query.removeAllQueryItems("at2");
                query.removeAllQueryItems("atn");
                query.addQueryItem("at1", "1");
                query.addQueryItem("at2", QString::number(respondents));
                url.setQuery(query);
                return url.toString(QUrl::FullyEncoded);
            }
        }
        ADD_FAILURE() << "the download asked for no " << command.toStdString();
        return {};
    }

    // Requests per second of the survey's first page, each in a session of its own.
    double PageRate(const QString& survey, bool opcache) {
        PhpServer php(survey, {opcache ? "opcache.enable=1" : "opcache.enable=0", "opcache.enable_cli=1"});
        EXPECT_TRUE(php.Started()) << php.Failure().toStdString();
        EXPECT_EQ(php.Get("/survey.php").status, 200);  // warms the cache
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kPageRequests; ++i) {
            php.ForgetCookies();
            EXPECT_EQ(php.Get("/survey.php").status, 200);
        }
        return kPageRequests * 1000.0 / std::max<qint64>(clock.elapsed(), 1);
    }
};

// One test for each kind of server, which a filter can pick (--gtest_filter='*PostgreSQL').
class ResultsVolumeBenchByKind : public ResultsVolumeBench, public ::testing::WithParamInterface<int> {};

TEST_P(ResultsVolumeBenchByKind, DownloadBesideCurlAndSqlite3) {
    // PostgreSQL as it is installed: the tests' shared server keeps 16 MB of shared buffers.
    std::unique_ptr<PostgreSqlServer> postgreSql;
    if (GetParam() == 3) {
        postgreSql = std::make_unique<PostgreSqlServer>(QStringList{"shared_buffers=128MB"});
        ASSERT_TRUE(postgreSql->Started()) << postgreSql->Failure().toStdString();
    }
    {
        const int serverKind = GetParam();
        double ratios[std::size(kSizes)] = {};
        for (size_t size = 0; size < std::size(kSizes); ++size) {
            const int respondents = kSizes[size];
            for (const bool previous : {false, true}) {
                if (previous && PreviousOvstool().isEmpty()) {
                    std::printf(
                        "[bench] no previous release named (ORVENDA_PREVIOUS_OVSTOOL): its download is "
                        "not measured\n");
                    continue;
                }
                UseKind(serverKind, postgreSql.get());
                const QString survey = previous ? PublishPreviousRelease() : Publish();
                // A text without the separator, which sqlite3 would take for a field's end.
                ASSERT_NO_FATAL_FAILURE(Fill(survey, respondents, "an open text"));
                if (postgreSql) {
                    // The rounds begin with the server at rest: the autovacuum of the rows just
                    // written, which the server starts within a minute, would fall on whichever
                    // rounds (and reference runs) it met, more of them at 100,000. Fill() has
                    // analysed the tables already.
                    ASSERT_TRUE(postgreSql->Sql(database.name, "VACUUM").ok());
                    ASSERT_TRUE(postgreSql->Sql({}, "CHECKPOINT").ok());
                }
                const QStringList serverSums = ServerSums(survey);
                std::optional<PhpServer> php;
                StartServer(survey, &php);
                ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
                BenchFigures program, fetch, load, ratio;
                int requests = 0;
                for (int round = 0; round < kRounds; ++round) {
                    TakeRequests();
                    const Timed timed = Download();
                    ASSERT_EQ(timed.result.code, GetFileJob::kActualizado)
                        << timed.result.Text().toStdString();
                    ASSERT_EQ(LocalSums(), serverSums);
                    const QStringList asked = TakeRequests();
                    requests = asked.size();
                    document.Revert();
                    // The floor: the same records in the three whole replies.
                    const QStringList whole = {asked.first(), WholeRange(asked, "getovusers", respondents),
                                               WholeRange(asked, "getovanswers", respondents),
                                               WholeRange(asked, "getovextras", respondents)};
                    const Reference reference = FetchAndLoad(php->Url(QString()), whole, serverSums);
                    ASSERT_GT(reference.fetch, 0);
                    ASSERT_GT(reference.load, 0);
                    program.Add(timed.seconds);
                    fetch.Add(reference.fetch);
                    load.Add(reference.load);
                    ratio.Add(timed.seconds / (reference.fetch + reference.load));
                }
                if (!previous) {
                    ratios[size] = ratio.Median();
                }
                std::printf(
                    "[bench] %s, %s, %d respondents x %d answers, %d requests: download and import %s s; "
                    "curl "
                    "of the whole replies %s s + sqlite3 %s s; ratio %s; server peak memory of a reply %.1f "
                    "MiB\n",
                    KindName(), previous ? "the previous release" : "this release", respondents, kAnswersEach,
                    requests, qPrintable(program.Text(2)), qPrintable(fetch.Text(2)),
                    qPrintable(load.Text(2)), qPrintable(ratio.Text(2)), PeakMemory() / 1048576.0);
                std::fflush(stdout);
                EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
            }
        }
        std::printf("[bench] %s: median ratio at %d respondents over the one at %d: %.2f\n", KindName(),
                    kSizes[1], kSizes[0], ratios[1] / ratios[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResultsVolumeBenchByKind, kServerKinds, ServerKindName);

TEST_F(ResultsVolumeBench, TheFirstPageOfALargeSurveyBesideASmallOne) {
    UseKind(8);
    const int small = One("SELECT count(*) FROM preddatos").toInt();
    const QString smallSurvey = Publish();
    const double smallCached = PageRate(smallSurvey, true);
    const double smallPlain = PageRate(smallSurvey, false);

    // The questions beyond the first page's: open texts on the dates page.
    Preguntas table(&db);
    for (int n = small; n < 2000; ++n) {
        const QString name = QStringLiteral("Extra%1").arg(n);
        ASSERT_GT(
            table.Insertar(QuestionRow(dates, name, name + "?", QString(), 1, "1;40", false, 1, QString()), 0,
                           QStringLiteral("10,20,30")),
            0);
    }
    UseKind(8);
    const QString largeSurvey = Publish();
    for (const QString& file : QDir(largeSurvey).entryList({"*.php"}, QDir::Files) +
                                   QDir(largeSurvey + "/resources").entryList({"*.php"}, QDir::Files)) {
        const QFileInfo info(QFileInfo::exists(largeSurvey + "/" + file)
                                 ? largeSurvey + "/" + file
                                 : largeSurvey + "/resources/" + file);
        std::printf("2000 questions: %s %.1f KiB\n", qPrintable(file), info.size() / 1024.0);
    }
    const double largeCached = PageRate(largeSurvey, true);
    const double largePlain = PageRate(largeSurvey, false);
    std::printf(
        "first page, requests/s: %d questions %.1f with opcache, %.1f without; 2000 questions %.1f "
        "with opcache, %.1f without (ratios to the small survey %.2f and %.2f)\n",
        small, smallCached, smallPlain, largeCached, largePlain, largeCached / smallCached,
        largePlain / smallPlain);
}

}  // namespace
