// What the peer test and the benchmark of large results downloads share: the fixture survey
// published on SQLite, MariaDB or PostgreSQL, its server tables filled with many respondents in a few
// statements, php -S with a logger of each request and of each reply's peak memory in front of
// the survey script, a timed download into the document, and sums that tell whether the document
// holds exactly the server's rows.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "analysis/GetFileJob.h"
#include "common/platform/SafeFileWriter.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveySettings.h"
#include "webgen/RespondentPeerFixture.h"

class ResultsVolume : public RespondentPeerFixture {
  protected:
    static constexpr int kAnswersEach = 30;

    struct Timed {
        Outcome result;
        double seconds = 0;
    };

    const char* KindName() const { return kind == 8 ? "SQLite" : kind == 2 ? "MariaDB" : "PostgreSQL"; }

    // Respondents 1 to `respondents`, each with kAnswersEach answers and one open text (by default
    // one that holds the separator), written by the database itself.
    void Fill(const QString& survey, int respondents,
              const QString& text = QStringLiteral("an open | text")) {
        if (kind == 8) {
            Query(survey, "CREATE TABLE ovnumbers (i INTEGER PRIMARY KEY)");
            Query(survey,
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                 "%1) INSERT INTO ovnumbers SELECT i FROM n")
                      .arg(respondents));
        } else if (kind == 2) {
            Query(survey, QStringLiteral(
                              "CREATE TABLE ovnumbers (i INT PRIMARY KEY) SELECT seq AS i FROM seq_1_to_%1")
                              .arg(respondents));
        } else {
            Query(survey,
                  QStringLiteral("CREATE TABLE ovnumbers AS SELECT i FROM generate_series(1, %1) AS n(i)")
                      .arg(respondents));
        }
        Query(survey, "INSERT INTO " + Table("ovusers") +
                          " (susid, ipaddress, surveyhash, cookie, answerdate) SELECT i, '10.0.0.1', 'h', "
                          "'cookie', '2026-01-02 03:04:05' FROM ovnumbers");
        Query(survey,
              QStringLiteral("INSERT INTO %1 (sreid, susid, preid, resid) SELECT (u.i - 1) * %2 + q.i, "
                             "u.i, q.i, 100 + q.i FROM ovnumbers u, ovnumbers q WHERE q.i <= %2")
                  .arg(Table("ovanswers"))
                  .arg(kAnswersEach));
        Query(survey, QStringLiteral("INSERT INTO %1 (sraid, sreid, extraanswer) SELECT i, (i - 1) * %2 + 1, "
                                     "'%3' FROM ovnumbers")
                          .arg(Table("ovextras"))
                          .arg(kAnswersEach)
                          .arg(text));
        Query(survey, "DROP TABLE ovnumbers");
        if (kind == 3) {
            // The serial columns go on after the rows written with their ids, as the survey's own
            // inserts would have left them; and the planner learns the tables' sizes.
            for (const auto& [table, column] :
                 {std::pair{"ovusers", "susid"}, std::pair{"ovanswers", "sreid"},
                  std::pair{"ovextras", "sraid"}}) {
                Query(survey,
                      QStringLiteral(
                          "SELECT setval(pg_get_serial_sequence('%1', '%2'), (SELECT MAX(%2) FROM %1))")
                          .arg(Table(table), column));
            }
            Query(survey, "ANALYZE");
        }
    }

    // The counts and sums of every column of the results, the server's and the document's.
    static QStringList SumQueries(const QString& users, const QString& answers, const QString& extras) {
        // Each column named: PostgreSQL names them after their function, and a row by names would
        // keep one of each.
        return {
            QStringLiteral("SELECT (SELECT COUNT(*) FROM %1) AS a, (SELECT COUNT(*) FROM %2) AS b")
                .arg(users, answers),
            "SELECT COUNT(*) AS a, SUM(susid) AS b, SUM(LENGTH(cookie)) AS c FROM " + users,
            "SELECT COUNT(*) AS a, SUM(sreid) AS b, SUM(susid) AS c, SUM(preid) AS d, SUM(resid) AS e FROM " +
                answers,
            "SELECT COUNT(*) AS a, SUM(sraid) AS b, SUM(sreid) AS c, SUM(LENGTH(extraanswer)) AS d FROM " +
                extras};
    }
    QStringList ServerSums(const QString& survey) {
        QStringList sums;
        for (const QString& sql : SumQueries(Table("ovusers"), Table("ovanswers"), Table("ovextras"))) {
            sums << Query(survey, sql).value(0);
        }
        return sums;
    }
    QStringList LocalSums() {
        QStringList sums;
        for (const QString& sql : SumQueries("ovusers", "ovanswers", "ovextras")) {
            sums << Rows(db, sql).value(0);
        }
        return sums;
    }

    // php -S on the survey's folder, logging the address of every request and the peak memory of
    // every reply; the download's address is the new server's, saved with whatever the document
    // holds.
    void StartServer(const QString& survey, std::optional<PhpServer>* php, const QStringList& settings = {}) {
        php->reset();
        const QString prepend = folder.file("peak.php");
        memoryLog_ = folder.file("peak.log");
        requestLog_ = folder.file("requests.log");
        ASSERT_EQ(WriteWholeFile(prepend, "<?php\nfile_put_contents('" + requestLog_.toUtf8() +
                                              "', $_SERVER['REQUEST_URI'] . \"\\n\", FILE_APPEND);\n"
                                              "register_shutdown_function(function () {\n    "
                                              "file_put_contents('" +
                                              memoryLog_.toUtf8() +
                                              "', memory_get_peak_usage() . \"\\n\", FILE_APPEND);\n});\n"),
                  "");
        php->emplace(survey, QStringList{"auto_prepend_file=" + prepend} + settings);
        if (!(*php)->Started()) {
            return;
        }
        ParametrosDataBase settingsTable(&db);
        const QString url = (*php)->Url("/survey.php");
        if (SurveySettings::Read(&db).resultsStored) {
            settingsTable.ActualizarURLHTTP(url);
        } else {
            settingsTable.InsertarConexionHTTP(url, QString(), QString(), 1);
        }
        // The address and the survey's key that its publication gave it outlive a revert.
        Save();
    }

    // The largest peak memory of the replies logged so far, in bytes.
    qint64 PeakMemory() const {
        QFile log(memoryLog_);
        qint64 peak = 0;
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                peak = std::max(peak, line.trimmed().toLongLong());
            }
        }
        return peak;
    }

    // The path and query of every request the server answered since the last call, in order.
    QStringList TakeRequests() {
        QFile log(requestLog_);
        QStringList requests;
        if (log.open(QIODevice::ReadOnly)) {
            requests = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        }
        QFile::remove(requestLog_);
        return requests;
    }

    Timed Download() {
        GetFileJob run(&db);
        QElapsedTimer clock;
        clock.start();
        Timed timed;
        timed.result = Job::RunToEnd(run);
        timed.seconds = clock.elapsed() / 1000.0;
        return timed;
    }

  private:
    QString memoryLog_;
    QString requestLog_;
};
