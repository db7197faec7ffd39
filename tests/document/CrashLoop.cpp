/*
 * Runs a program against a file, kills it partway and puts the file back for the next run. The
 * time from ShortestOfThree is what KillMoment turns into a delay for RunAndKill; the caller then
 * inspects the file and hands its finding to CrashTally.
 */
#include "CrashLoop.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <limits>

int CrashRuns(int defaultRuns) {
    bool number = false;
    const int runs = qEnvironmentVariableIntValue("ORVENDA_CRASH_RUNS", &number);
    // Unset or non-numeric text leaves number false, so it gives the default, as 0 and negatives
    // do.
    return number && runs > 0 ? runs : defaultRuns;
}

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

int KillMoment(int run, int duration, double lateShare) {
    // With duration 1000 and lateShare 0.2, even runs draw from 0 to 1100 and odd runs from 800 to
    // 1100. The extra tenth lets some runs finish, and the + 1 keeps the bound positive when
    // duration is 0.
    const int from = run % 2 == 0 ? 0 : static_cast<int>(duration * (1.0 - lateShare));
    return from + QRandomGenerator::global()->bounded(duration + duration / 10 + 1 - from);
}

int ShortestOfThree(const std::function<qint64()>& run) {
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        run();
        shortest = std::min(shortest, clock.elapsed());
    }
    return static_cast<int>(shortest);
}

void RestoreFile(const QString& path, const QByteArray& bytes) {
    // SQLite would play a leftover journal back into the restored bytes at the next open.
    QFile::remove(path + "-journal");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void CrashTally::Count(int rounds, int total) {
    // With total 40, both -1 and 41 land here.
    if (rounds < 0 || rounds > total) {
        ++damaged;
    } else if (rounds == 0) {
        ++kept;
    } else if (rounds < total) {
        ++partly;
    } else {
        ++complete;
    }
}
