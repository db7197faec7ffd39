// Helpers of the benchmarks that kill a program with SIGKILL at random moments of its work on a
// survey document: running and killing the child, choosing the moment, putting the document back
// between runs, and counting how the runs ended.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The number of runs: ORVENDA_CRASH_RUNS when set to a positive number, else the default.
int CrashRuns(int defaultRuns);
// Starts the program (offscreen) and kills it after the delay unless it has ended by then; the
// milliseconds it ran when it ended by itself (with exit status 0, else the test fails), or -1.
qint64 RunAndKill(const QString& program, const QStringList& arguments, int delayMs);
// A moment to kill a run that takes `duration` ms: every other run anywhere in it, the others in
// its last `lateShare` part, where the commits are.
int KillMoment(int run, int duration, double lateShare);
// The shortest of three runs of the work (each starting from the same file), in ms.
int ShortestOfThree(const std::function<qint64()>& run);
// Writes the bytes back as the whole file and removes a journal that a killed run left beside it.
void RestoreFile(const QString& path, const QByteArray& bytes);

// How killed runs left a document that the work changes in whole rounds.
struct CrashTally {
    int kept = 0;      // no round
    int partly = 0;    // some rounds
    int complete = 0;  // every round
    int damaged = 0;   // unsound, or part of a round
    // rounds: the whole rounds the document holds, -1 when it is damaged.
    void Count(int rounds, int total);
};
