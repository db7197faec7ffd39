// Killed at any moment, a survey window leaves a sound document: the window driver edits and
// saves a survey round after round (a page, its question and the question's two answer options,
// then Save) and is killed with SIGKILL at a random moment, again and again. Every file it leaves
// must pass PRAGMA integrity_check (read by the sqlite3 tool) and hold whole rounds only: each
// page with its question and both answers. Prints how the runs ended and how long the window's
// rounds take beside the same rounds saved without a window (ovstool edit).
#include <gtest/gtest.h>
#include <cstdio>

#include "document/CrashLoop.h"
#include "document/DocumentFixtures.h"

namespace {

constexpr int kRounds = 30;

class WindowCrashLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.file("Poll.ovs");
        MakeSurvey(path);
        original = FileBytes(path);
    }
    // The rounds the file holds whole, or -1 when it is damaged or holds part of a round. The
    // sqlite3 tool replays a journal the kill left, as any next opening does.
    int WholeRounds() {
        if (Sqlite3Lines(path, "PRAGMA integrity_check") != QStringList{"ok"}) {
            return -1;
        }
        const QStringList values =
            Sqlite3Lines(path,
                         "SELECT (SELECT count(*) FROM pagddatos WHERE nombre LIKE 'Round %'), "
                         "(SELECT count(*) FROM preddatos p JOIN pagddatos g ON g.pagid = p.pagid "
                         "WHERE g.nombre LIKE 'Round %'), "
                         "(SELECT count(*) FROM resddatos r JOIN preddatos p ON p.preid = r.preid "
                         "WHERE p.nombre LIKE 'Round %')")
                .value(0)
                .split('|');
        if (values.size() != 3) {
            return -1;
        }
        const int pages = values[0].toInt();
        return values[1].toInt() == pages && values[2].toInt() == 2 * pages ? pages : -1;
    }
    int Duration(const QString& program, const QStringList& arguments) {
        return ShortestOfThree([&] {
            RestoreFile(path, original);
            EXPECT_GE(RunAndKill(program, arguments, 300000), 0);
            return 0;
        });
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    QByteArray original;
};

TEST_F(WindowCrashLoop, AWindowKilledWhileEditingAndSavingLeavesWholeSavedRounds) {
    const QStringList arguments = {path, QString::number(kRounds)};
    const int window = Duration(QStringLiteral(ORVENDA_WINDOW_DRIVER), arguments);
    ASSERT_EQ(WholeRounds(), kRounds) << "the rounds themselves must work";
    const int reference = Duration(OvstoolPath(), {QStringLiteral("edit"), path, QString::number(kRounds)});

    const int runs = CrashRuns(60);
    CrashTally tally;
    for (int run = 0; run < runs; ++run) {
        RestoreFile(path, original);
        RunAndKill(QStringLiteral(ORVENDA_WINDOW_DRIVER), arguments, KillMoment(run, window, 0.4));
        tally.Count(WholeRounds(), kRounds);
    }
    std::printf(
        "[bench] %d edit-and-save rounds in a survey window: %d ms per run (without a window, ovstool edit: "
        "%d ms, ratio %.2f); %d runs killed at random moments: %d left the original, %d some rounds saved, "
        "%d all, %d damaged or holding part of a round; peak memory %ld KiB\n",
        kRounds, window, reference, reference > 0 ? static_cast<double>(window) / reference : 0.0, runs,
        tally.kept, tally.partly, tally.complete, tally.damaged, PeakMemoryKilobytes());
    EXPECT_EQ(tally.damaged, 0);
}

}  // namespace
