// Killed at any moment, a survey window leaves a sound document: the window driver edits and
// saves a survey round after round (a page, its question and the question's two answer options,
// then Save) and is killed with SIGKILL at a random moment, again and again. Every file it leaves
// must pass PRAGMA integrity_check (read by the sqlite3 tool) and hold whole rounds only: each
// page with its question and both answers. Prints how the runs ended and how long the window's
// rounds take beside the same rounds saved without a window (ovstool edit).
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "document/DocumentFixtures.h"

namespace {

constexpr int kRounds = 30;

int Runs() {
    bool number = false;
    const int runs = qEnvironmentVariableIntValue("ORVENDA_CRASH_RUNS", &number);
    return number && runs >= 1 ? runs : 60;
}

// Runs the program and kills it after the delay unless it has ended by then; the milliseconds it
// ran, or -1 when it was killed.
qint64 RunAndKill(const QString& program, const QStringList& arguments, int delayMs) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    EXPECT_TRUE(child.waitForStarted(30000));
    if (child.waitForFinished(delayMs)) {
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        return clock.elapsed();
    }
    child.kill();
    child.waitForFinished(30000);
    return -1;
}

class WindowCrashLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.file("Poll.ovs");
        MakeSurvey(path);
        original = FileBytes(path);
    }
    void Restore() {
        QFile::remove(path + "-journal");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(original), original.size());
    }
    // The rounds the file holds whole, or -1 when it is damaged or holds part of a round. The
    // sqlite3 tool replays a journal the kill left, as any next opening does.
    int WholeRounds() {
        if (Sqlite3Lines(path, "PRAGMA integrity_check") != QStringList{"ok"}) {
            return -1;
        }
        const QStringList counts =
            Sqlite3Lines(path,
                         "SELECT (SELECT count(*) FROM pagddatos WHERE nombre LIKE 'Round %'), "
                         "(SELECT count(*) FROM preddatos p JOIN pagddatos g ON g.pagid = p.pagid WHERE "
                         "g.nombre LIKE 'Round %'), "
                         "(SELECT count(*) FROM resddatos r JOIN preddatos p ON p.preid = r.preid WHERE "
                         "p.nombre LIKE 'Round %')");
        const QStringList values = counts.value(0).split('|');
        if (values.size() != 3) {
            return -1;
        }
        const int pages = values[0].toInt();
        return values[1].toInt() == pages && values[2].toInt() == 2 * pages ? pages : -1;
    }
    // The shortest of three runs to the end.
    qint64 Duration(const QString& program, const QStringList& arguments) {
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            Restore();
            shortest = std::min(shortest, RunAndKill(program, arguments, 300000));
        }
        return shortest;
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    QByteArray original;
};

TEST_F(WindowCrashLoop, AWindowKilledWhileEditingAndSavingLeavesWholeSavedRounds) {
    const QStringList arguments = {path, QString::number(kRounds)};
    const qint64 window = Duration(QStringLiteral(ORVENDA_WINDOW_DRIVER), arguments);
    ASSERT_EQ(WholeRounds(), kRounds) << "the rounds themselves must work";
    const qint64 reference =
        Duration(OvstoolPath(), {QStringLiteral("edit"), path, QString::number(kRounds)});

    int kept = 0;
    int partly = 0;
    int complete = 0;
    int damaged = 0;
    for (int run = 0; run < Runs(); ++run) {
        Restore();
        // Every other run anywhere in the loop, the others late, when most rounds are saving.
        const int from = run % 2 == 0 ? 0 : static_cast<int>(window * 3 / 5);
        const int moment = from + QRandomGenerator::global()->bounded(static_cast<int>(window) + 1 - from);
        RunAndKill(QStringLiteral(ORVENDA_WINDOW_DRIVER), arguments, moment);
        const int rounds = WholeRounds();
        if (rounds < 0 || rounds > kRounds) {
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
        "[bench] %d edit-and-save rounds in a survey window: %lld ms per run (without a window, ovstool "
        "edit: "
        "%lld ms, ratio %.2f); %d runs killed at random moments: %d left the original, %d some rounds saved, "
        "%d all, %d damaged or holding part of a round; peak memory %ld KiB\n",
        kRounds, static_cast<long long>(window), static_cast<long long>(reference),
        reference > 0 ? static_cast<double>(window) / static_cast<double>(reference) : 0.0, Runs(), kept,
        partly, complete, damaged, PeakMemoryKilobytes());
    EXPECT_EQ(damaged, 0);
}

}  // namespace
