// Killed at any moment, a document survives: a child process (ovstool) upgrades an older document,
// or writes and saves one, and is killed with SIGKILL at a random moment, again and again. Every
// file it leaves (with its journal) must be the original or a complete document that opens and
// passes PRAGMA integrity_check. Prints how the runs ended.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "document/DocumentFixtures.h"
#include "document/SurveySchema.h"
#include "document/UpgradeFixtures.h"

namespace {

int Runs() {
    bool number = false;
    const int runs = qEnvironmentVariableIntValue("ORVENDA_CRASH_RUNS", &number);
    return number && runs > 0 ? runs : 200;
}

// Starts ovstool and kills it after the delay unless it has ended by then; true when it ended by
// itself.
bool RunAndKill(const QStringList& arguments, int delayMs) {
    QProcess child;
    child.start(OvstoolPath(), arguments);
    EXPECT_TRUE(child.waitForStarted(30000));
    if (child.waitForFinished(delayMs)) {
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        return true;
    }
    child.kill();
    child.waitForFinished(30000);
    return false;
}

// A moment to kill a run that takes `duration` ms: every other run anywhere in it, the others in
// its last fifth, where the commit is.
int KillMoment(int run, int duration) {
    const int from = run % 2 == 0 ? 0 : duration * 4 / 5;
    return from + QRandomGenerator::global()->bounded(duration + duration / 10 + 1 - from);
}

// The shortest of three runs to the end: the kills are spread over that time.
int Duration(const std::function<void()>& run) {
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        run();
        shortest = std::min(shortest, clock.elapsed());
    }
    return static_cast<int>(shortest);
}

class CrashLoop : public ::testing::Test {
  protected:
    void SetUp() override { path = folder.file("Poll.ovs"); }

    // Replays a journal the kill left (as any next opening does) and checks the pages.
    bool Sound() {
        Database db;
        return db.Connect(path) && Scalar(db, "PRAGMA integrity_check") == "ok";
    }
    // The document opens as a window opens it, at the current structure and complete.
    bool OpensComplete() {
        SurveyDocument document;
        return document.Open(path) &&
               Scalar(document.Connection(),
                      "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura'") == "1041" &&
               SurveySchema::MissingParts(&document.Connection()).isEmpty();
    }
    void Restore(const QByteArray& bytes) {
        QFile::remove(path + "-journal");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
};

TEST_F(CrashLoop, AnUpgradeKilledAtAnyMomentLeavesTheOriginalOrTheUpgradedDocument) {
    // An older document with enough answers that the upgrade takes a while.
    MakeDocument(path, Layout1021Sql());
    ExecuteOn(path,
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
              "INSERT INTO bkanswers SELECT 100 + i, 10 + i / 4, 3, i, '2008-01-01 10:00:00' FROM n;"
              "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 10010) "
              "INSERT INTO bkusers SELECT i, '10.0.0.9', 'h', NULL FROM n;");
    const QByteArray original = FileBytes(path);
    const int duration = Duration([&] {
        Restore(original);
        EXPECT_TRUE(RunAndKill({"open", path}, 120000));
    });
    ASSERT_TRUE(OpensComplete()) << "the upgrade itself must work";

    int kept = 0;
    int upgraded = 0;
    int finished = 0;
    int damaged = 0;
    for (int run = 0; run < Runs(); ++run) {
        Restore(original);
        finished += RunAndKill({"open", path}, KillMoment(run, duration));
        if (!Sound()) {
            ++damaged;
        } else if (FileBytes(path) == original) {
            ++kept;
        } else if (OpensComplete()) {
            ++upgraded;
        } else {
            ++damaged;
        }
    }
    std::printf(
        "[bench] upgrade of a structure-1021 document (%lld bytes, %d ms per run): %d runs killed at "
        "random moments, %d left the original, %d the upgraded document (%d had finished), %d damaged\n",
        static_cast<long long>(original.size()), duration, Runs(), kept, upgraded, finished, damaged);
    EXPECT_EQ(damaged, 0);
}

TEST_F(CrashLoop, SavesKilledAtAnyMomentLeaveTheLastSavedDocument) {
    constexpr int kRounds = 40;
    MakeSurvey(path);
    const QByteArray original = FileBytes(path);
    const int duration = Duration([&] {
        Restore(original);
        EXPECT_TRUE(RunAndKill({"edit", path, QString::number(kRounds)}, 120000));
    });

    int kept = 0;
    int partly = 0;
    int complete = 0;
    int damaged = 0;
    for (int run = 0; run < Runs(); ++run) {
        Restore(original);
        RunAndKill({"edit", path, QString::number(kRounds)}, KillMoment(run, duration));
        if (!Sound() || !OpensComplete()) {
            ++damaged;
            continue;
        }
        Database db;
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        // Each save holds a whole round: the page and its question.
        const int rounds = Scalar(db, "SELECT count(*) FROM pagddatos").toInt() - 2;
        if (Scalar(db, "SELECT count(*) FROM preddatos").toInt() != rounds || rounds < 0 ||
            rounds > kRounds) {
            ++damaged;
        } else if (rounds == 0) {
            ++kept;
        } else if (rounds < kRounds) {
            ++partly;
        } else {
            ++complete;
        }
    }
    std::printf(
        "[bench] %d saves of a document (%d ms per run): %d runs killed at random moments, %d left the "
        "original, %d a document with some rounds saved, %d with all, %d damaged\n",
        kRounds, duration, Runs(), kept, partly, complete, damaged);
    EXPECT_EQ(damaged, 0);
}

}  // namespace
