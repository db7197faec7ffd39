// How the generated survey serves its respondents beside the least a survey could do: on the same
// php -S and database, the survey's pages (start, three pages answered, the final page storing
// every answer) against a bare script that reads the session and makes one PDO insert per
// request, the same number of requests each. Prints the ratio of their request rates and the
// peak memory of each script's requests; asserts no time.
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include "common/platform/SafeFileWriter.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

constexpr int kRespondents = 50;
constexpr int kRounds = 3;

// Run before every request: the peak memory of the request, with its script, into the log.
QByteArray MemoryLogger(const QString& log) {
    return "<?php\nregister_shutdown_function(function () {\n    file_put_contents('" + log.toUtf8() +
           "', basename($_SERVER['SCRIPT_NAME']) . ' ' . memory_get_peak_usage() . \"\\n\", "
           "FILE_APPEND);\n});\n";
}

class RespondentBench : public RespondentPeerFixture {
  protected:
    // The bare script on the survey's database: a session read and one insert, with the values
    // bound, into the answers table.
    QByteArray BareScript() const {
        const QByteArray connect =
            kind == 8
                ? "new PDO('sqlite:" + sqliteFile.toUtf8() + "')"
                : QStringLiteral("new PDO('mysql:host=%1;port=%2;dbname=%3;charset=utf8mb4', '%4', '%5')")
                      .arg(database.host)
                      .arg(database.port)
                      .arg(database.name, database.user, database.password)
                      .toUtf8();
        return "<?php\nsession_start();\n$n = isset($_SESSION['n']) ? $_SESSION['n'] + 1 : 1;\n"
               "$_SESSION['n'] = $n;\n$db = " +
               connect +
               ";\n$db->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);\n"
               "$db->prepare('INSERT INTO " +
               Table("ovanswers").toUtf8() +
               " (susid, preid, resid) VALUES (?, ?, ?)')->execute(array(0, 1, $n));\n"
               "echo '<!DOCTYPE html><html><head><title>Page</title></head><body><p>Page ', $n, "
               "'</p></body></html>';\n";
    }

    struct Side {
        double rate = 0;  // requests per second
        qint64 peak = 0;  // bytes, the largest of its requests
        int requests = 0;
    };

    // Each respondent in a session of their own: the first page, then pages 1 to 3 sent.
    Side Drive(PhpServer& php, const QString& script, const QString& log) {
        Side side;
        QElapsedTimer timer;
        timer.start();
        for (int respondent = 0; respondent < kRespondents; ++respondent) {
            php.SetCookie(SessionCookie(), {});
            php.SetCookie("PHPSESSID", {});
            EXPECT_EQ(php.Get(script).status, 200);
            for (const Form& page : {PageOne(), PageTwo(), PageThree()}) {
                const int status = php.Post(script, page).status;
                EXPECT_TRUE(status == 200 || status == 302) << status;
            }
            side.requests += 4;
        }
        side.rate = side.requests * 1000.0 / std::max<qint64>(timer.elapsed(), 1);
        const QString name = QFileInfo(script).fileName();
        for (const QString& line : QString::fromUtf8(FileBytes(log)).split('\n', Qt::SkipEmptyParts)) {
            if (line.section(' ', 0, 0) == name) {
                side.peak = std::max(side.peak, line.section(' ', 1).toLongLong());
            }
        }
        return side;
    }
};

}  // namespace

TEST_F(RespondentBench, TheSurveyBesideABareSessionAndInsert) {
    for (const int serverKind : {8, 2}) {
        UseKind(serverKind);
        const QString survey = Publish();
        ASSERT_EQ(WriteWholeFile(survey + "/bare.php", BareScript()), "");
        const QString prepend = folder.file(QStringLiteral("memory%1.php").arg(serverKind));
        const QString log = folder.file(QStringLiteral("memory%1.log").arg(serverKind));
        ASSERT_EQ(WriteWholeFile(prepend, MemoryLogger(log)), "");
        PhpServer php(survey, {"auto_prepend_file=" + prepend});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

        // Rounds in turn, after one each to warm up; the fastest round of each counts, the one
        // least disturbed by whatever else the machine runs.
        Side generated, bare;
        for (int round = 0; round <= kRounds; ++round) {
            const Side survey = Drive(php, "/survey.php", log);
            const Side script = Drive(php, "/bare.php", log);
            if (round > 0) {
                generated = survey.rate > generated.rate ? survey : generated;
                bare = script.rate > bare.rate ? script : bare;
            }
        }
        EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM " + Table("ovusers")),
                  QStringList{QString::number((kRounds + 1) * kRespondents)});
        std::printf(
            "%s, %d requests each: survey %.1f requests/s, bare script %.1f requests/s, ratio %.2f; "
            "peak memory of a request: survey %.1f KiB, bare script %.1f KiB\n",
            serverKind == 8 ? "SQLite" : "MariaDB", generated.requests, generated.rate, bare.rate,
            generated.rate / bare.rate, generated.peak / 1024.0, bare.peak / 1024.0);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
}
