// Killed at any moment, a document survives: a child process (ovstool) upgrades an older document,
// or writes and saves one, and is killed with SIGKILL at a random moment, again and again. Every
// file it leaves (with its journal) must be the original or a complete document that opens and
// passes PRAGMA integrity_check. Prints how the runs ended.
#include <gtest/gtest.h>
#include <cstdio>

#include "document/CrashLoop.h"
#include "document/DocumentFixtures.h"
#include "document/SurveySchema.h"
#include "document/UpgradeFixtures.h"

namespace {

int Runs() {
    return CrashRuns(200);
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
    void Restore(const QByteArray& bytes) { RestoreFile(path, bytes); }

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
    const int duration = ShortestOfThree([&] {
        Restore(original);
        EXPECT_GE(RunAndKill(OvstoolPath(), {"open", path}, 120000), 0);
        return 0;
    });
    ASSERT_TRUE(OpensComplete()) << "the upgrade itself must work";

    int kept = 0;
    int upgraded = 0;
    int finished = 0;
    int damaged = 0;
    for (int run = 0; run < Runs(); ++run) {
        Restore(original);
        finished += RunAndKill(OvstoolPath(), {"open", path}, KillMoment(run, duration, 0.2)) >= 0;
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
    const QStringList arguments = {"edit", path, QString::number(kRounds)};
    const int duration = ShortestOfThree([&] {
        Restore(original);
        EXPECT_GE(RunAndKill(OvstoolPath(), arguments, 120000), 0);
        return 0;
    });

    CrashTally tally;
    for (int run = 0; run < Runs(); ++run) {
        Restore(original);
        RunAndKill(OvstoolPath(), arguments, KillMoment(run, duration, 0.2));
        if (!Sound() || !OpensComplete()) {
            tally.Count(-1, kRounds);
            continue;
        }
        Database db;
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        // Each save holds a whole round: the page and its question.
        const int rounds = Scalar(db, "SELECT count(*) FROM pagddatos").toInt() - 2;
        tally.Count(Scalar(db, "SELECT count(*) FROM preddatos").toInt() == rounds ? rounds : -1, kRounds);
    }
    std::printf(
        "[bench] %d saves of a document (%d ms per run): %d runs killed at random moments, %d left the "
        "original, %d a document with some rounds saved, %d with all, %d damaged\n",
        kRounds, duration, Runs(), tally.kept, tally.partly, tally.complete, tally.damaged);
    EXPECT_EQ(tally.damaged, 0);
}

}  // namespace
