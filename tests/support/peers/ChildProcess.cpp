/*
 * Starts an outside program with fork and execve, follows it by pid and ends it together with its
 * process group. Start does its allocations and account lookup before the fork, because the child
 * may make only async-signal-safe calls. Running reaps the program and records its exit code; Wait
 * polls Running, and Stop uses both. With guardGroup, a second forked process joins the group and
 * waits on a pipe held here; EndGuard closes that pipe, which makes the guard kill what is left of
 * the group.
 */
#include "support/peers/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <vector>

namespace {

// NUL-terminated copies for execve, prepared before fork (nothing may allocate after it).
class CStrings {
  public:
    explicit CStrings(const QStringList& texts) {
        for (const QString& text : texts) {
            storage_.push_back(text.toLocal8Bit());
        }
        // Pointers are taken in a second pass, once storage_ no longer changes; they stay valid as
        // long as this object lives.
        for (QByteArray& bytes : storage_) {
            pointers_.push_back(bytes.data());
        }
        // execve finds the end of the array by this null pointer: two texts give three entries.
        pointers_.push_back(nullptr);
    }
    char* const* data() { return pointers_.data(); }

  private:
    std::vector<QByteArray> storage_;
    std::vector<char*> pointers_;
};

QStringList Environment(const QStringList& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : extra) {
        // Splits at the first "=", so a value may hold more of them: "A=b=c" sets A to "b=c".
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return environment.toStringList();
}

// Follows the shell's convention: exit(3) gives 3, death by SIGKILL (9) gives 137.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

ChildProcess::~ChildProcess() {
    Stop();
}

// True means that the fork worked, not that the program runs. Trouble in the child shows up later
// as its exit code: 126 when its setup fails, 127 when execve does.
bool ChildProcess::Start(const QString& program, const QStringList& arguments, const ChildOptions& options,
                         QString* failure) {
    const QString path =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
        *failure = QStringLiteral("%1: program not found").arg(program);
        return false;
    }
    uid_t uid = 0;
    gid_t gid = 0;
    // Without root the account is ignored and the program runs as the current user.
    const bool dropRoot = !options.runAs.isEmpty() && geteuid() == 0;
    if (dropRoot) {
        const passwd* account = getpwnam(options.runAs.toLocal8Bit().constData());
        if (account == nullptr) {
            *failure = QStringLiteral("no account %1 to run %2 as").arg(options.runAs, program);
            return false;
        }
        uid = account->pw_uid;
        gid = account->pw_gid;
    }
    CStrings argv(QStringList{path} + arguments);
    CStrings envp(Environment(options.environment));
    const QByteArray log =
        options.logFile.isEmpty() ? QByteArray("/dev/null") : options.logFile.toLocal8Bit();
    const QByteArray input =
        options.inputFile.isEmpty() ? QByteArray("/dev/null") : options.inputFile.toLocal8Bit();
    const QByteArray folder = options.workingFolder.toLocal8Bit();
    // Taken before the fork so that the child can tell whether its parent is still the same
    // process.
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0) {
        *failure = QStringLiteral("fork failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    if (pid == 0) {
        // The child: only async-signal-safe calls from here to execve.
        setpgid(0, 0);
        // Both files are opened before the change of user, so the account itself needs no rights
        // to them.
        const int in = open(input.constData(), O_RDONLY);
        const int out = open(log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in < 0 || out < 0) {
            _exit(126);
        }
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        // Drops descriptors inherited from the test program, which the new program would otherwise
        // hold open.
        for (int fd = 3; fd < 1024; ++fd) {
            close(fd);
        }
        // The order matters: after setuid the process has no right left to change its groups.
        if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
            _exit(126);
        }
        // After any change of user: the change clears the parent-death signal.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect sends no signal any more; a changed parent
        // id reveals that case.
        if (getppid() != parent) {
            _exit(126);
        }
        if (!folder.isEmpty() && chdir(folder.constData()) != 0) {
            _exit(126);
        }
        execve(argv.data()[0], argv.data(), envp.data());
        _exit(127);
    }
    // The child makes its group itself too; whichever comes first, the group is there from here on.
    setpgid(pid, pid);
    pid_ = pid;
    exitCode_ = -1;
    if (options.guardGroup && !StartGuard(failure)) {
        // No grace: the program gets SIGTERM and, if it has not ended at once, SIGKILL. Stop also
        // clears away a guard that was forked but could not join the group.
        Stop(0);
        return false;
    }
    return true;
}

bool ChildProcess::StartGuard(QString* failure) {
    int ends[2];
    // Close-on-exec keeps the writing end out of programs started later; a copy there would hold
    // back the end of file the guard waits for.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        *failure = QStringLiteral("no pipe for the guard: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    const pid_t group = pid_;
    const pid_t guard = fork();
    if (guard < 0) {
        *failure = QStringLiteral("fork failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (guard == 0) {
        // The guard: only async-signal-safe calls. What stops the group's programs leaves it
        // waiting; only the pipe's end (or SIGKILL) ends it.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            sigaction(signal, &ignore, nullptr);
        }
        // This also closes the guard's own copy of the writing end, without which its read would
        // never see the end of file.
        for (int fd = 0; fd < 1024; ++fd) {
            if (fd != ends[0]) {
                close(fd);
            }
        }
        char byte = 0;
        // Nothing is written to the pipe, so read returns 0 once the writing end is closed; an
        // interrupted read is repeated.
        while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
        kill(-group, SIGKILL);
        _exit(0);
    }
    close(ends[0]);
    // Stored before the guard joins the group, so that EndGuard can still reap it if joining
    // fails.
    guard_ = guard;
    guardPipe_ = ends[1];
    // The guard never runs another program, so it can be put into the group from here.
    if (setpgid(guard, group) != 0) {
        *failure = QStringLiteral("the guard could not join the group of %1").arg(group);
        return false;
    }
    return true;
}

void ChildProcess::EndGuard() {
    if (guard_ <= 0) {
        return;
    }
    // The pipe has to be closed before the wait, since the guard ends only after its read returns.
    close(guardPipe_);
    guardPipe_ = -1;
    int status = 0;
    while (waitpid(guard_, &status, 0) < 0 && errno == EINTR) {
    }
    guard_ = -1;
}

bool ChildProcess::Running() {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    // Reaps without blocking. ECHILD means there is no such child left to wait for, so the exit
    // code is unknown and becomes -1. Clearing pid_ keeps later calls from signalling a process
    // that has been given the same id.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
        exitCode_ = done == pid_ ? ExitCodeOf(status) : -1;
        pid_ = -1;
        return false;
    }
    return true;
}

// Checks every 10 ms, first without sleeping: a limit of 0 is a single check, and 25 gives up
// after 30 ms.
bool ChildProcess::Wait(int timeoutMs) {
    for (int waited = 0; Running(); waited += 10) {
        if (waited >= timeoutMs) {
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

void ChildProcess::Stop(int graceMs) {
    if (Running()) {
        kill(-pid_, SIGTERM);
        // Sent to the pid as well, which reaches the program even if it has moved to another
        // group.
        kill(pid_, SIGTERM);
        if (!Wait(graceMs)) {
            kill(-pid_, SIGKILL);
            kill(pid_, SIGKILL);
            Wait(10000);
        }
    }
    // Workers left behind by a program that has ended go with the guard.
    EndGuard();
}
