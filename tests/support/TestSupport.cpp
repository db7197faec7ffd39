/*
 * Gives tests control over their surroundings: platform services, folders, users, process limits,
 * outside programs, files and pictures. The scope classes change state of the whole process in
 * their constructor and put it back in their destructor, so nested ones have to end in reverse
 * order. The two helpers that act as another user fork, drop root in the child and report back
 * through a pipe. The strace, sqlite3 and ovstool helpers go through RunProgram, which turns a
 * failed start, a crash or a timeout into exit code -1.
 */
#include "support/TestSupport.h"

#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"

void ShowMessages(const UserMessages& messages) {
    for (const UserMessage& message : messages) {
        Platform::MessageBoxes().Show(ModMensajes::BuildRequest(message.text, message.flags, message.title));
    }
}

MessageBoxOutcome RecordingMessageBoxes::Show(const MessageBoxRequest& request) {
    shown.push_back(request);
    if (answers_.empty()) {
        return MessageBoxOutcome::Other;
    }
    const MessageBoxOutcome outcome = answers_.front();
    answers_.pop_front();
    return outcome;
}

namespace {

// An empty name means the test did not move that folder. Both arguments are worked out before the
// call, so the program's own folder is asked for even when it is not used.
QString Or(const QString& moved, const QString& programs) {
    return moved.isEmpty() ? programs : moved;
}

}  // namespace

QString TestPaths::ResourcesFolder() const {
    return Or(folders_.resources, AppPaths::ResourcesFolder());
}
QString TestPaths::DataFolder() const {
    return Or(folders_.data, AppPaths::DataFolder());
}
QString TestPaths::ApplicationFolder() const {
    return Or(folders_.application, AppPaths::ApplicationFolder());
}
QString TestPaths::UserDataFolder() const {
    return Or(folders_.user, AppPaths::UserDataFolder());
}
QString TestPaths::PreferencesFolder() const {
    return Or(folders_.preferences, AppPaths::PreferencesFolder());
}
QString TestPaths::TempFolder() const {
    return Or(folders_.temp, AppPaths::TempFolder());
}
QString TestPaths::DocumentsFolder() const {
    // Built on this class's TempFolder(), so a test that moves only the temporary folder moves the
    // documents with it.
    return Or(folders_.documents, QDir(TempFolder()).filePath(QStringLiteral("Documents")));
}
QString TestPaths::RuntimeFolder() const {
    return Or(folders_.runtime, AppPaths::RuntimeFolder());
}

PlatformScope::PlatformScope() : boxes_(std::make_shared<RecordingMessageBoxes>()) {
    // The reset comes first: done after SetMessageBoxes, it would take the recorder out again.
    Platform::ResetAll();
    Platform::SetMessageBoxes(boxes_);
}

PlatformScope::~PlatformScope() {
    Platform::ResetAll();
}

QString OtherUserProcess::Unavailable() {
    if (::geteuid() != 0) {
        return QStringLiteral("only root can run a child as another user");
    }
    if (::getpwnam("nobody") == nullptr) {
        return QStringLiteral("there is no user \"nobody\" to run a child as");
    }
    return {};
}

uid_t OtherUserProcess::Uid() {
    const struct passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : static_cast<uid_t>(-1);
}

// Two pipes join parent and child: `done` carries one byte saying whether the planting worked, and
// `release` keeps the child waiting until the parent closes its end. An object is good for one
// start, since pid_ and release_ hold a single child.
bool OtherUserProcess::Start(const std::function<bool()>& plant) {
    const struct passwd* nobody = ::getpwnam("nobody");
    int done[2];
    int release[2];
    if ((nobody == nullptr && !chosen_) || ::pipe(done) != 0) {
        return false;
    }
    if (::pipe(release) != 0) {
        ::close(done[0]);
        ::close(done[1]);
        return false;
    }
    const uid_t uid = chosen_ ? uid_ : nobody->pw_uid;
    const gid_t gid = chosen_ ? gid_ : nobody->pw_gid;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(done[0]);
        ::close(release[1]);
        // The groups go before the user id, because after setuid the child no longer has the right
        // to change them. The && chain stops at the first failure, so plant does not run with
        // root's rights.
        const bool planted =
            ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && plant();
        const char answer = planted ? '1' : '0';
        (void)!::write(done[1], &answer, 1);
        // Nothing is ever written to this pipe: the read returns when its last write end closes.
        // The child closed its own copy above, as it would otherwise keep itself waiting.
        char ignored = 0;
        (void)!::read(release[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(done[1]);
    ::close(release[0]);
    // Kept even when the planting failed, so that the destructor can let the child go and collect
    // it.
    release_ = release[1];
    char answer = '0';
    // The parent has closed its write end, so a child that dies before answering makes this read
    // return 0 instead of blocking, and Start returns false.
    const bool told = pid_ > 0 && ::read(done[0], &answer, 1) == 1;
    ::close(done[0]);
    return told && answer == '1';
}

// The pipe is closed before waitpid: the child ends only once its read returns, so the other order
// would wait forever.
OtherUserProcess::~OtherUserProcess() {
    if (release_ >= 0) {
        ::close(release_);
    }
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

// Tries 47110 to 47199 and returns -1 cast to uid_t when each of them has an account; callers have
// to check for that before using the id.
uid_t SpareUid() {
    // Far above the ids the system hands out, below the "nobody" range; the first with no account.
    for (uid_t uid = 47110; uid < 47200; ++uid) {
        if (::getpwuid(uid) == nullptr) {
            return uid;
        }
    }
    return static_cast<uid_t>(-1);
}

gid_t SpareGid() {
    for (gid_t gid = 47110; gid < 47200; ++gid) {
        if (::getgrgid(gid) == nullptr) {
            return gid;
        }
    }
    return static_cast<gid_t>(-1);
}

// Returns with `ran` false when the caller is not root or the pipe or the fork fails. The child
// sends the work's bytes through the pipe, and the parent judges the run by how the child ended.
AsUserRun RunAsUser(uid_t uid, gid_t gid, const std::function<QByteArray()>& work, bool killed) {
    AsUserRun run;
    int answer[2];
    if (::geteuid() != 0 || ::pipe(answer) != 0) {
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(answer[0]);
        // Exit code 3 makes `ran` false, so a child that could not become the user is not taken
        // for work with an empty answer.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            ::_exit(3);
        }
        const QByteArray told = work();
        // A pipe may take only part of a long answer: if 65536 of 70000 bytes go out first, the
        // next turn sends the other 4464.
        for (qsizetype at = 0; at < told.size();) {
            const ssize_t put =
                ::write(answer[1], told.constData() + at, static_cast<size_t>(told.size() - at));
            if (put <= 0) {
                break;
            }
            at += put;
        }
        ::close(answer[1]);
        if (killed) {
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(0);
    }
    ::close(answer[1]);
    char buffer[4096];
    // Read to the end before waitpid: a child whose answer is larger than the pipe holds would
    // block in write while the parent waited for its exit.
    for (ssize_t got = 0; pid > 0 && (got = ::read(answer[0], buffer, sizeof(buffer))) != 0;) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        run.answer.append(buffer, got);
    }
    ::close(answer[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        // A killed run counts only if SIGKILL ended it, any other only if it exited with 0.
        run.ran = killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                         : WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return run;
}

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/orvenda-test-XXXXXX")) {}

QString SourceDir() {
    return QStringLiteral(ORVENDA_TEST_SOURCE_DIR);
}

UmaskScope::UmaskScope(mode_t mask) : saved_(::umask(mask)) {}

UmaskScope::~UmaskScope() {
    ::umask(saved_);
}

FileSizeLimitScope::FileSizeLimitScope(qint64 bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    savedCurrent_ = static_cast<qint64>(limit.rlim_cur);
    // Ignored before the limit drops, so a write past it fails with EFBIG instead of ending the
    // process. Only the soft limit is changed; the hard one stays, which lets the destructor raise
    // it again.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimitScope::~FileSizeLimitScope() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(savedCurrent_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler_);
}

// Blocks the caller for up to 30 seconds for the start and 60 for the run. A failed start or a
// timeout leaves exitCode at -1 with the reason in err, and what a timed-out program printed is
// not kept.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input) {
    ProgramRun run;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        run.err = process.errorString();
        return run;
    }
    if (!input.isEmpty()) {
        process.write(input);
    }
    // Closed even without input, so a program that reads its standard input to the end does not
    // hang until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("timed out");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.outBytes = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList Sqlite3Lines(const QString& file, const QString& sql) {
    const ProgramRun run = RunProgram(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    // EXPECT marks the test failed but goes on, so the caller still gets whatever lines were
    // printed.
    EXPECT_EQ(run.exitCode, 0) << sql.toStdString() << ": " << run.err.toStdString();
    QStringList lines = run.out.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

QString OvstoolPath() {
    return QStringLiteral(ORVENDA_OVSTOOL_PATH);
}

void FreshSurveyCopy(const QString& from, const QString& survey) {
    // QFile::copy does not overwrite, so the old survey has to go first. A journal left beside it
    // could be taken by SQLite for the new copy's and rolled back into it.
    for (const QString& name :
         {survey, survey + QStringLiteral("-journal"), survey + QStringLiteral(".lock")}) {
        QFile::remove(name);
    }
    ASSERT_TRUE(QFile::copy(from, survey));
}

QString StraceUnavailable() {
    const ProgramRun run =
        RunProgram(QStringLiteral("strace"),
                   {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
    return run.exitCode == 0 ? QString() : QStringLiteral("strace cannot trace a program here: ") + run.err;
}

ProgramRun TracedOvstool(const QStringList& arguments, const QStringList& files, const QString& calls,
                         const QStringList& options) {
    // The order matters to strace: its own options come first, then the program, and what follows
    // OvstoolPath() goes to ovstool. -f follows child processes, and each file gets a -P of its
    // own.
    QStringList traced{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-E"),
                       QStringLiteral("ASAN_OPTIONS=detect_leaks=0")};
    for (const QString& file : files) {
        traced << QStringLiteral("-P") << file;
    }
    traced << QStringLiteral("-e") << QStringLiteral("trace=") + calls << options << OvstoolPath()
           << arguments;
    return RunProgram(QStringLiteral("strace"), traced);
}

MeasuredRun RunMeasured(const QString& program, const QStringList& arguments, const QStringList& environment,
                        const QString& output) {
    QTemporaryDir scratch;
    const QString memory = scratch.filePath(QStringLiteral("memory"));
    QProcess process;
    if (!environment.isEmpty()) {
        process.setEnvironment(environment);
    }
    if (!output.isEmpty()) {
        process.setStandardOutputFile(output);
    }
    QElapsedTimer clock;
    clock.start();
    // The peak memory goes to a scratch file through -o, so it does not mix with what the program
    // itself prints on standard error.
    process.start(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-f"), QStringLiteral("%M"),
                                                               QStringLiteral("-o"), memory, program} +
                                                       arguments);
    // Waits up to 15 minutes. A failure to start ends up here too, since waitForFinished then
    // returns false.
    if (!process.waitForFinished(900000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString()
                      << process.readAllStandardOutput().toStdString();
        return {};
    }
    MeasuredRun measured;
    // The time covers starting /usr/bin/time as well as the program, which weighs most on very
    // short runs.
    measured.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QFile file(memory);
    if (file.open(QIODevice::ReadOnly)) {
        measured.kb = file.readAll().trimmed().split('\n').last().toDouble();
    }
    return measured;
}

long PeakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB. It is a peak and does not fall when memory is freed, so a
    // later reading includes earlier work.
    return usage.ru_maxrss;
}

double MeanPixelDifference(const QImage& a, const QImage& b) {
    // Both are brought to one format first, so that pictures stored differently are compared by
    // their colours. The loops take their bounds from the first picture, so the sizes have to
    // match and must not be zero.
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    // Four channels a pixel, alpha included: pictures that differ by 8 in red alone everywhere
    // give 8 / 4 = 2.
    return total / (first.width() * first.height() * 4.0);
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int change = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                         std::abs(qBlue(p) - qBlue(q))});
            // The largest change of one channel decides, not the sum: 20, 20 and 20 does not
            // count, while 0, 25 and 0 does. Exactly 24 does not count either, and alpha is left
            // out.
            if (change > 24) {
                ++differing;
            }
        }
    }
    return differing;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // An empty file and one that cannot be opened give the same result, so a test that must tell
    // them apart has to check for the file itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The flush hands buffered bytes to the system now, so that an error such as a full disk shows
    // in the result instead of being lost when the file closes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

RefusingLoopbackPort::RefusingLoopbackPort() {
    // Without SO_REUSEADDR no other socket can bind the port while this one holds it.
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in `address` is still 0, so bind picks a free one and getsockname reads back which.
    // If a step fails, port_ stays 0 and the check below fails the test.
    if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port_ = ntohs(address.sin_port);
    }
    EXPECT_NE(port_, 0) << "no loopback port could be bound";
}

RefusingLoopbackPort::~RefusingLoopbackPort() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

QString RefusingLoopbackPort::Url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}
