#include "common/platform/SurveyFileLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "common/platform/FolderWay.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"

namespace {

constexpr QLatin1String kIdentityPrefix("orvenda-survey-");
constexpr QLatin1String kIdentitySuffix(".lock");
// A name of a copy's own beside the survey: "<file>.lock-" and this many letters and digits.
constexpr int kOwnNameLength = 12;

// Whether the user may write the survey (its owner may always make it so): only a lock such a
// user holds tells that the survey is being written.
bool MayWrite(uid_t uid, const struct stat& survey) {
    return uid == 0 || uid == survey.st_uid || (survey.st_mode & S_IWOTH) != 0 ||
           ((survey.st_mode & S_IWGRP) != 0 && FolderWay::InGroup(uid, survey.st_gid));
}

// The lock file opens for writing for those who may write the survey and for nobody else: the
// owner's bits, the group's where the survey's group writes it (the file in the survey's group),
// everyone's where everyone writes it. Everyone may read it, so that every writer, in the group
// or not, can tell whether it is held where the system's table of locks is not to be read; a lock
// counts only while someone who may write the survey holds it.
mode_t LockMode(const struct stat& survey) {
    mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    if ((survey.st_mode & S_IWGRP) != 0) {
        mode |= S_IWGRP;
    }
    if ((survey.st_mode & S_IWOTH) != 0) {
        mode |= S_IWOTH;
    }
    return mode;
}

// The system's table of locks, "/proc/locks"; nothing when it cannot be read.
std::optional<QByteArray> LockTable() {
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    QByteArray table;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        table.append(buffer, got);
    }
    ::close(fd);
    return table;
}

// Whether anyone holds a lock on the file found at name, learnt by taking a shared lock on it for
// a moment: for a lock file this user may read but not take, where the table of locks cannot be
// read. A file that does not open for this user counts as held.
bool HeldByAnyone(const QString& name, const struct stat& found) {
    const int fd =
        ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return true;
    }
    struct stat opened {};
    bool held = ::fstat(fd, &opened) != 0 || !OwnFile::SameFile(opened, found);
    if (!held) {
        held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return held;
}

// Whether a process of someone who may write the survey holds a lock on the file found at name,
// as the system's table of locks says: for a lock file this user cannot take, or one that a user
// who may not write the survey could have opened too. The table names the file by device and
// inode; the device it gives is not always the one stat gives (overlay and btrfs file systems),
// so the inode decides, and a lock on another file of that number at worst makes the survey read
// only. A holder whose process cannot be seen (another process namespace) counts. Where the
// table cannot be read (a system that shows it to root alone), any holder counts.
bool HeldByAWriter(const QString& name, const struct stat& found, const struct stat& survey) {
    const std::optional<QByteArray> table = LockTable();
    if (!table) {
        return HeldByAnyone(name, found);
    }
    for (const QByteArray& line : table->split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF"; a line with "->" after
        // the number is a waiter's, which holds nothing.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) == "->") {
            continue;
        }
        const QList<QByteArray> file = fields.at(5).split(':');
        bool known = false;
        if (file.size() != 3 || file.at(2).toULongLong(&known) != found.st_ino || !known) {
            continue;
        }
        const long pid = fields.at(4).toLong(&known);
        struct stat process {};
        if (!known || pid <= 0 || ::stat(("/proc/" + QByteArray::number(pid)).constData(), &process) != 0 ||
            MayWrite(process.st_uid, survey)) {
            return true;
        }
    }
    return false;
}

// What became of an attempt at a lock's name.
enum class Step {
    Held,           // this copy holds the lock there now
    HeldElsewhere,  // someone who may write the survey holds it
    Retry,          // the name changed meanwhile: it is looked at again
    Stays,          // something that does not count stands there and stays
    NoRoom,         // the file system takes no new file
    Failed,         // no lock to be had there (errno in *error)
};

// A new lock file opens for the owner alone until it has the survey's group and its mode. A lock
// of a writer outside the survey's group cannot have that group, and the group may not write it.
void Shape(int fd, const struct stat& survey) {
    const mode_t mode = LockMode(survey);
    if ((mode & S_IWGRP) != 0 && ::fchown(fd, static_cast<uid_t>(-1), survey.st_gid) != 0) {
        ::fchmod(fd, mode & ~S_IWGRP);
    } else {
        ::fchmod(fd, mode);
    }
}

// Locks the file open at fd, found at name. A holder that lets go removes the file: a lock taken
// on the file it removed would be no lock at all, so the lock counts only on the file that still
// stands at the name. Held by someone who may not write the survey, it does not count.
Step Hold(const QString& name, int fd, const struct stat& survey, int* heldFd, int* error) {
    struct stat held {};
    if (::fstat(fd, &held) != 0) {
        *error = errno;
        ::close(fd);
        return Step::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            if (!OwnFile::StillNamed(name, held)) {
                return Step::Retry;
            }
            return HeldByAWriter(name, held, survey) ? Step::HeldElsewhere : Step::Stays;
        }
        *error = code;
        return Step::Failed;
    }
    if (!OwnFile::StillNamed(name, held)) {
        ::close(fd);
        return Step::Retry;
    }
    *heldFd = fd;
    return Step::Held;
}

// Not through a link, never blocking on what is no file.
constexpr int kLockFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

// Makes the lock file at a free name and holds it; Retry when the name was taken meanwhile.
Step TakeNew(const QString& name, const struct stat& survey, int* heldFd, int* error) {
    const QByteArray bytes = QFile::encodeName(name);
    const int fd = ::open(bytes.constData(), kLockFlags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        *error = errno;
        if (*error == EEXIST) {
            return Step::Retry;
        }
        return *error == ENOSPC || *error == EDQUOT ? Step::NoRoom : Step::Failed;
    }
    struct stat made {};
    ::fstat(fd, &made);
    Shape(fd, survey);
    const Step step = Hold(name, fd, survey, heldFd, error);
    if (step == Step::Failed || step == Step::Stays) {
        OwnFile::RemoveIfStill(name, made);
    }
    return step;
}

// Takes the lock on what stands at the name. What someone who may not write the survey planted
// goes where it can and otherwise does not count; a writer's link, folder or pipe is neither
// followed nor removed; a writer's lock file counts only while a writer holds it.
Step TakeFound(const QString& name, const struct stat& found, const struct stat& survey, int* heldFd,
               int* error) {
    if (!MayWrite(found.st_uid, survey)) {
        return OwnFile::RemoveIfStill(name, found) ? Step::Retry : Step::Stays;
    }
    if (!S_ISREG(found.st_mode)) {
        return Step::Stays;
    }
    const int fd = ::open(QFile::encodeName(name).constData(), kLockFlags);
    if (fd < 0) {
        if (errno == ENOENT || !OwnFile::StillNamed(name, found)) {
            return Step::Retry;
        }
        return HeldByAWriter(name, found, survey) ? Step::HeldElsewhere : Step::Stays;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !OwnFile::SameFile(opened, found)) {
        ::close(fd);
        return Step::Retry;
    }
    return Hold(name, fd, survey, heldFd, error);
}

Step TakeAt(const QString& name, const struct stat& survey, int* heldFd, int* error) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat found {};
        const Step step = OwnFile::At(name, &found) == OwnFile::Kind::Nothing
                              ? TakeNew(name, survey, heldFd, error)
                              : TakeFound(name, found, survey, heldFd, error);
        if (step != Step::Retry) {
            return step;
        }
    }
    // Changed under this copy every time: a name of its own serves.
    return Step::Stays;
}

QString RandomLetters(int count) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < count; ++i) {
        letters += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
    }
    return letters;
}

// The lock at a new name of this copy's own beside the survey, which nobody could plant before.
Step TakeOwnName(const QString& primary, const struct stat& survey, int* heldFd, QString* name, int* error) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString candidate = primary + QLatin1Char('-') + RandomLetters(kOwnNameLength);
        const Step step = TakeNew(candidate, survey, heldFd, error);
        *name = candidate;
        if (step != Step::Retry) {
            return step;
        }
    }
    return Step::Failed;
}

// The names of copies' own beside the survey whose lock is at primary.
QStringList OwnNames(const QString& primary) {
    const QFileInfo info(primary);
    const QString prefix = info.fileName() + QLatin1Char('-');
    QStringList names;
    DIR* const dir = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.size() == prefix.size() + kOwnNameLength && name.startsWith(prefix) &&
            std::all_of(name.begin() + prefix.size(), name.end(),
                        [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; })) {
            names << QDir(info.absolutePath()).filePath(name);
        }
    }
    ::closedir(dir);
    return names;
}

// Removes a lock file of this user's at name that nobody holds, while holding it, as a release
// removes it: whoever takes it next finds the name gone and starts anew.
void RemoveIfNobodyHolds(const QString& name) {
    struct stat held {};
    const int fd = OwnFile::Open(name, O_RDONLY, &held);
    if (fd < 0) {
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        OwnFile::RemoveIfStill(name, held);
    }
    ::close(fd);
}

// Whether someone who may write the survey holds its lock at a name beside it other than `own`:
// the survey's own lock name, or a name of another copy's own. The names of this user's own that
// killed runs left go.
bool HeldAtAnotherName(const QString& primary, const QString& own, const struct stat& survey) {
    QStringList names = OwnNames(primary);
    names.prepend(primary);
    for (const QString& name : std::as_const(names)) {
        struct stat found {};
        if (name == own || OwnFile::At(name, &found) == OwnFile::Kind::Nothing || !S_ISREG(found.st_mode) ||
            !MayWrite(found.st_uid, survey)) {
            continue;
        }
        if (HeldByAWriter(name, found, survey)) {
            return true;
        }
        if (name != primary) {
            RemoveIfNobodyHolds(name);
        }
    }
    return false;
}

// Whether nobody else may make names in the folder.
bool OnlyMine(const QString& folder) {
    struct stat status {};
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           FolderWay::OnlyAuthorWrites(status);
}

// The words for a lock that could not be had at name for errno `error`.
QString Unavailable(int error, const QString& name) {
    if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL) {
        return LocalText("SurveyFileLock.kSinBloqueos",
                         "the file system that holds the survey does not lock files; a copy of the survey "
                         "on another disk can be changed");
    }
    return LocalText("SurveyFileLock.kSinArchivo", "its lock file \"%1\" could not be made beside it (%2)")
        .arg(QFileInfo(name).fileName(), QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

SurveyFileLock::~SurveyFileLock() {
    Release();
}

QString SurveyFileLock::LockPath(const QString& documentPath) {
    // The file's own name, whatever link or relative name it was reached through: every copy
    // that opens the same survey asks for the same lock.
    const QFileInfo info(documentPath);
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        canonical = folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                     : QDir(folder).filePath(info.fileName());
    }
    return canonical + QStringLiteral(".lock");
}

QString SurveyFileLock::IdentityFolder() {
    // The runtime folder only where the system names one: Qt otherwise makes one in the shared
    // temporary folder, saying so on the error stream of every command.
    const QString runtime =
        qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ? QString() : Platform::Paths().RuntimeFolder();
    if (OnlyMine(runtime)) {
        return runtime;
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) {
        return {};
    }
    const QString folder = QDir(cache).filePath(QStringLiteral("orvenda-survey-locks"));
    ::mkdir(QFile::encodeName(cache).constData(), 0700);
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return OnlyMine(folder) ? folder : QString();
}

QString SurveyFileLock::IdentityLockPath(const QString& documentPath) {
    struct stat survey {};
    if (::stat(QFile::encodeName(documentPath).constData(), &survey) != 0 || !S_ISREG(survey.st_mode)) {
        return {};
    }
    const QString folder = IdentityFolder();
    if (folder.isEmpty()) {
        return {};
    }
    return QDir(folder).filePath(kIdentityPrefix +
                                 QStringLiteral("%1-%2")
                                     .arg(static_cast<qulonglong>(survey.st_dev), 0, 16)
                                     .arg(static_cast<qulonglong>(survey.st_ino), 0, 16) +
                                 kIdentitySuffix);
}

bool SurveyFileLock::MayWrite(uid_t uid, const struct stat& survey) {
    return ::MayWrite(uid, survey);
}

bool SurveyFileLock::IsHeldElsewhere(const QString& documentPath) {
    SurveyFileLock probe;
    return probe.Take(documentPath) == TakeResult::HeldElsewhere;
}

void SurveyFileLock::SweepLeftIdentityLocks() {
    // A run that was killed leaves its lock behind, named after a file that may be long gone.
    const QString folder = IdentityFolder();
    if (folder.isEmpty()) {
        return;
    }
    const QDir locks(folder);
    const QStringList names = locks.entryList({kIdentityPrefix + QStringLiteral("*") + kIdentitySuffix},
                                              QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : names) {
        RemoveIfNobodyHolds(locks.filePath(entry));
    }
}

SurveyFileLock::TakeResult SurveyFileLock::TakeBeside(const QString& primary, const struct stat& survey) {
    int error = 0;
    QString name = primary;
    Step step = TakeAt(primary, survey, &fd_, &error);
    if (step == Step::Stays) {
        step = TakeOwnName(primary, survey, &fd_, &name, &error);
    }
    switch (step) {
        case Step::Held:
            break;
        case Step::HeldElsewhere:
            return TakeResult::HeldElsewhere;
        case Step::NoRoom:
            return TakeResult::NoRoom;
        default:
            why_ = Unavailable(error, name);
            return TakeResult::Unavailable;
    }
    path_ = name;
    // Taken at one name while another copy holds the lock at another: the first to look sees it.
    if (HeldAtAnotherName(primary, path_, survey)) {
        ReleaseAt(fd_, path_);
        return TakeResult::HeldElsewhere;
    }
    return TakeResult::Held;
}

SurveyFileLock::TakeResult SurveyFileLock::TakeIdentity(const QString& documentPath) {
    const QString identity = IdentityLockPath(documentPath);
    if (identity.isEmpty()) {
        // The lock beside the survey still tells every copy that opens it by this name.
        return TakeResult::Held;
    }
    // Only this user makes names in the folder: the lock opens for this user alone.
    struct stat own {};
    own.st_uid = ::geteuid();
    own.st_mode = S_IFREG | S_IRUSR | S_IWUSR;
    int error = 0;
    const Step step = TakeAt(identity, own, &identityFd_, &error);
    if (step == Step::Held) {
        identityPath_ = identity;
    }
    return step == Step::HeldElsewhere ? TakeResult::HeldElsewhere : TakeResult::Held;
}

SurveyFileLock::TakeResult SurveyFileLock::Take(const QString& documentPath) {
    Release();
    why_.clear();
    struct stat survey {};
    if (::stat(QFile::encodeName(documentPath).constData(), &survey) != 0) {
        // A survey about to be made (Save As onto a new name) is written by this user alone.
        survey.st_uid = ::geteuid();
        survey.st_mode = S_IFREG | S_IRUSR | S_IWUSR;
    }
    // Once a run: a lock is taken on every open, Save As and check of whether a survey is open
    // elsewhere.
    static std::once_flag swept;
    std::call_once(swept, SweepLeftIdentityLocks);
    const TakeResult beside = TakeBeside(LockPath(documentPath), survey);
    if (beside != TakeResult::Held) {
        return beside;
    }
    // The same survey under another name (a hard link) has a lock of its own beside it: the
    // file's identity takes a second lock that every name shares.
    if (TakeIdentity(documentPath) == TakeResult::HeldElsewhere) {
        Release();
        return TakeResult::HeldElsewhere;
    }
    return TakeResult::Held;
}

void SurveyFileLock::Release() {
    ReleaseAt(identityFd_, identityPath_);
    ReleaseAt(fd_, path_);
}

void SurveyFileLock::ReleaseAt(int& fd, QString& path) {
    if (fd < 0) {
        return;
    }
    // Removed while still held, so that nobody takes the lock on a file about to go; only while
    // the name still stands for the file held, never what someone put in its place.
    struct stat held {};
    if (::fstat(fd, &held) == 0) {
        OwnFile::RemoveIfStill(path, held);
    }
    ::close(fd);
    fd = -1;
    path.clear();
}
