// ChildProcess: an outside program that a test starts (a database server, php -S, node). It runs
// in its own process group with its output appended to a log file, dies with the test program
// (parent-death signal) and is stopped by the destructor, so no test leaves a server behind. A
// server whose workers outlive their master (nginx, php-fpm) is started with a guard that ends the
// whole group once the test program is gone, however it ended.
#pragma once

#include <sys/types.h>
#include <QString>
#include <QStringList>

struct ChildOptions {
    QString logFile = {};          // standard output and error are appended here; empty: discarded
    QString inputFile = {};        // standard input read from here; empty: /dev/null
    QString workingFolder = {};    // empty: the test's own
    QStringList environment = {};  // NAME=value entries added to (or replacing those of) the test's
    QString runAs = {};            // when the test runs as root: the account to run as (PostgreSQL
                                   // refuses to run as root)
    bool guardGroup = false;       // the program's own children end with the test program too
};

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program (looked up in PATH when the name has no "/"); false with the reason when
    // it cannot be started.
    bool Start(const QString& program, const QStringList& arguments, const ChildOptions& options,
               QString* failure);
    bool Running();
    // The running program's process id; -1 before the start and after the end.
    pid_t Pid() const { return pid_; }
    // Waits at most timeoutMs for the program to end; true when it has ended.
    bool Wait(int timeoutMs);
    // After the end: the exit status, or 128 plus the signal that ended it.
    int ExitCode() const { return exitCode_; }
    // Asks the whole process group to end (SIGTERM), kills it after graceMs and waits.
    void Stop(int graceMs = 10000);

  private:
    bool StartGuard(QString* failure);
    void EndGuard();

    pid_t pid_ = -1;
    int exitCode_ = -1;
    // The guard: a process in the program's group, blocked reading the pipe whose only writing end
    // this object holds. When that end closes (Stop, or the test program's end, a crash or a kill
    // included) it kills the whole group, itself with it. Being in the group, it keeps the group's
    // id from going to another process while it waits.
    pid_t guard_ = -1;
    int guardPipe_ = -1;
};
