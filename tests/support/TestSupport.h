// Helpers shared by the tests: a recording message box, fixed version settings, the program's
// folders moved into a test's own, a private temporary folder per test, and a scope that puts the
// platform services back afterwards.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <vector>

#include "common/platform/PlatformServices.h"
#include "common/platform/UserMessage.h"

// Records every box it is asked to show and answers with queued outcomes (Other when none left).
class RecordingMessageBoxes final : public MessageBoxService {
  public:
    MessageBoxOutcome Show(const MessageBoxRequest& request) override;
    void Answer(MessageBoxOutcome outcome) { answers_.push_back(outcome); }

    std::vector<MessageBoxRequest> shown;

  private:
    std::deque<MessageBoxOutcome> answers_;
};

class FixedAppInfo final : public AppInfo {
  public:
    FixedAppInfo(int major, int minor, int bug, QString longVersion = {}, int stage = 3, int nonRelease = 0)
        : major_(major),
          minor_(minor),
          bug_(bug),
          long_(std::move(longVersion)),
          stage_(stage),
          nonRelease_(nonRelease) {}
    int MajorVersion() const override { return major_; }
    int MinorVersion() const override { return minor_; }
    int BugVersion() const override { return bug_; }
    QString LongVersion() const override { return long_; }
    int StageCode() const override { return stage_; }
    int NonReleaseVersion() const override { return nonRelease_; }

  private:
    int major_, minor_, bug_;
    QString long_;
    int stage_;
    int nonRelease_;
};

// The program's folders with those a test names moved into folders of its own; a folder left
// empty stays where the program keeps it. Install with Platform::SetPaths.
class TestPaths final : public AppPaths {
  public:
    struct Folders {
        QString resources{}, data{}, application{}, user{}, preferences{}, temp{}, runtime{}, documents{};
    };
    explicit TestPaths(Folders folders) : folders_(std::move(folders)) {}
    QString ResourcesFolder() const override;
    QString DataFolder() const override;
    QString ApplicationFolder() const override;
    QString UserDataFolder() const override;
    QString PreferencesFolder() const override;
    QString TempFolder() const override;
    QString RuntimeFolder() const override;
    // Never the user's own: a folder in the run's private folder unless the test names one.
    QString DocumentsFolder() const override;

  private:
    Folders folders_;
};

// Shows the messages that core handed back, in order, through the installed message box service,
// as the window that ran the operation does.
void ShowMessages(const UserMessages& messages);

// Installs a recording message box for its lifetime and resets every platform service when it
// ends, so one test's replacements never leak into the next.
class PlatformScope {
  public:
    PlatformScope();
    ~PlatformScope();
    RecordingMessageBoxes& boxes() { return *boxes_; }

  private:
    std::shared_ptr<RecordingMessageBoxes> boxes_;
};

// A temporary folder removed at the end of the test.
class TempFolder {
  public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

// A port on 127.0.0.1 that refuses every connection for the object's lifetime: a socket bound
// there that never listens. A port merely found free can be taken by another test running at the
// same time before the connection is tried, and then answers.
class RefusingLoopbackPort {
  public:
    RefusingLoopbackPort();
    ~RefusingLoopbackPort();
    RefusingLoopbackPort(const RefusingLoopbackPort&) = delete;
    RefusingLoopbackPort& operator=(const RefusingLoopbackPort&) = delete;
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>"
    QString Url() const;

  private:
    int fd_ = -1;
    quint16 port_ = 0;
};

// A child process running as another local user ("nobody") that plants something and then waits,
// holding whatever it opened, until the object goes. Only root can start one.
class OtherUserProcess {
  public:
    OtherUserProcess() = default;
    // A child running as the user uid with the group gid instead of "nobody".
    OtherUserProcess(uid_t uid, gid_t gid) : uid_(uid), gid_(gid), chosen_(true) {}
    ~OtherUserProcess();
    OtherUserProcess(const OtherUserProcess&) = delete;
    OtherUserProcess& operator=(const OtherUserProcess&) = delete;

    // Why no such child can run here; empty when one can.
    static QString Unavailable();
    // Runs plant in the child under the other user (plain system calls only: it is a fork of this
    // process); true once plant has returned true there.
    bool Start(const std::function<bool()>& plant);
    // The other user's id.
    static uid_t Uid();

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool chosen_ = false;
};

// Work run to its end in a forked child as another local user: an author who is not root, beside
// the "nobody" who plants things. The work may use the program's core, never the test's
// assertions (the child's are lost); it hands back a text that the test then checks. Only root
// can run one (OtherUserProcess::Unavailable says why not).
struct AsUserRun {
    bool ran = false;   // the child became the user and ended of itself (or as killed)
    QByteArray answer;  // what the work handed back
};
// killed: the child kills itself (SIGKILL) once the work has handed back its answer, as a run
// killed at that point, holding whatever it held.
AsUserRun RunAsUser(uid_t uid, gid_t gid, const std::function<QByteArray()>& work, bool killed = false);
// A user id and a group id that no account on this machine has: an author who is not root and is
// in no group but its own.
uid_t SpareUid();
gid_t SpareGid();

// The process's file mode mask set to `mask` for the object's lifetime, the earlier one back after.
class UmaskScope {
  public:
    explicit UmaskScope(mode_t mask);
    ~UmaskScope();
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

  private:
    mode_t saved_;
};

// Limits the size of files this process may write (a full disk, as far as a writer can tell)
// for its lifetime; writes past the limit fail instead of raising SIGXFSZ.
class FileSizeLimitScope {
  public:
    explicit FileSizeLimitScope(qint64 bytes);
    ~FileSizeLimitScope();

  private:
    qint64 savedCurrent_;
    void (*savedHandler_)(int);
};

// Runs an outside program to the end (one minute at most) and collects what it printed.
struct ProgramRun {
    int exitCode = -1;  // -1 when it could not start, crashed or timed out
    QByteArray outBytes;
    QString out;  // outBytes as UTF-8
    QString err;
};
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});
// The lines the sqlite3 tool prints for the statements on the file (empty lines left out); a
// failure of the tool fails the test.
QStringList Sqlite3Lines(const QString& file, const QString& sql);
// The test-support program that drives the program's document operations.
QString OvstoolPath();
// A copy of the survey `from` at `survey`, with no journal or lock of an earlier run beside it.
void FreshSurveyCopy(const QString& from, const QString& survey);
// Why strace cannot trace a program here; empty when it can.
QString StraceUnavailable();
// ovstool with the arguments under strace, which follows the calls named (a comma-separated list)
// of the files named, further options for strace before the program. LeakSanitizer stops the
// world with the same tracing, which a traced program cannot: it stays off in it.
ProgramRun TracedOvstool(const QStringList& arguments, const QStringList& files, const QString& calls,
                         const QStringList& options);

// The peak memory of this process so far, in KiB (what benchmarks print beside their times).
long PeakMemoryKilobytes();

// One run of a program under /usr/bin/time, with the environment given (this process's when
// empty) and its standard output into `output` when named: its clock time in ms and its peak
// memory in KiB, both -1 when it failed (which fails the test).
struct MeasuredRun {
    double ms = -1;
    double kb = -1;
};
MeasuredRun RunMeasured(const QString& program, const QStringList& arguments,
                        const QStringList& environment = {}, const QString& output = {});

// The whole content of a file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);
// The test's own plain write of a whole file, wherever it is asked for (the program's writers put
// nothing into a folder others may change): whether every byte was written.
bool PutFile(const QString& path, const QByteArray& bytes);

// The mean difference of two pictures of one size, per pixel and channel (0 to 255): small for a
// JPEG of the same picture, or fonts and antialiasing of another build.
double MeanPixelDifference(const QImage& a, const QImage& b);
// The pixels of two pictures of one size whose colour moved by more than a glyph's smoothing might.
int DifferingPixels(const QImage& a, const QImage& b);

// The project's source folder (for committed data files used by tests).
QString SourceDir();
