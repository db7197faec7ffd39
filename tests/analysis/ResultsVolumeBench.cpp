// Large surveys on real PHP. The results download of a hundred thousand respondents with thirty
// answers each, on SQLite and MariaDB, beside the databases' own dump programs writing the same
// rows; and the request rate of the survey's first page for a survey of 2,000 questions beside one
// of 15, with and without PHP's opcode cache. Prints times, ratios and the server's peak memory;
// asserts no time.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include "analysis/ResultsVolume.h"
#include "document/Preguntas.h"

namespace {

constexpr int kRespondents = 100000;
constexpr int kPageRequests = 200;

class ResultsVolumeBench : public ResultsVolume {
  protected:
    // Seconds that the program took to write the rows to a file; -1 when it failed.
    double RunTimed(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << ": " << process.readAll().toStdString();
            return -1;
        }
        return clock.elapsed() / 1000.0;
    }

    double DumpSeconds() {
        const QString out = folder.file("dump.txt");
        if (kind == 8) {
            return RunTimed("sqlite3", {sqliteFile, ".output " + out, "SELECT * FROM ovusers;",
                                        "SELECT * FROM ovanswers;", "SELECT * FROM ovextras;"});
        }
        return RunTimed("mysqldump", {"--host=" + database.host, "--port=" + QString::number(database.port),
                                      "--user=" + database.user, "--password=" + database.password,
                                      "--skip-ssl", "--result-file=" + out, database.name, Table("ovusers"),
                                      Table("ovanswers"), Table("ovextras")});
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

TEST_F(ResultsVolumeBench, AHundredThousandRespondentsBesideTheDatabasesDumps) {
    for (const int serverKind : {8, 2}) {
        UseKind(serverKind);
        const QString survey = Publish();
        ASSERT_NO_FATAL_FAILURE(Fill(survey, kRespondents));
        std::optional<PhpServer> php;
        StartServer(survey, &php);
        ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
        const Timed timed = Download();
        EXPECT_EQ(timed.result.status, GetFileThread::kActualizado) << timed.result.message.toStdString();
        EXPECT_EQ(LocalSums(), ServerSums(survey));
        const double dump = DumpSeconds();
        std::printf(
            "%s, %d respondents x %d answers: download and import %.1f s, %s %.1f s, ratio %.1f; "
            "server peak memory of a reply %.1f MiB\n",
            KindName(), kRespondents, kAnswersEach, timed.seconds, kind == 8 ? "sqlite3" : "mysqldump", dump,
            dump > 0 ? timed.seconds / dump : 0.0, PeakMemory() / 1048576.0);
        EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
        document.Revert();
    }
}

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
        ASSERT_GT(table.Insertar(dates, name, name + "?", QString(), 1, "1;40", false, 1, QString(), 0,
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
