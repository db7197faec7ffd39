#include "document/SurveyFileLock.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "document/SurveyFiles.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

constexpr QLatin1String kIdentityPrefix("orvenda-survey-");
constexpr QLatin1String kIdentitySuffix(".lock");

bool InGroup(uid_t uid, gid_t group) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return false;
    }
    if (entry.pw_gid == group) {
        return true;
    }
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
            return false;
        }
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Whether the user may write the survey (its owner may always make it so): only a lock such a
// user holds tells that the survey is being written.
bool MayWrite(uid_t uid, const struct stat& survey) {
    return uid == 0 || uid == survey.st_uid || (survey.st_mode & S_IWOTH) != 0 ||
           ((survey.st_mode & S_IWGRP) != 0 && InGroup(uid, survey.st_gid));
}

// The lock file opens for those who may write the survey and for nobody else, who could
// otherwise hold a lock on it too: the owner's bits, the group's where the survey's group writes
// it (the file in the survey's group), everyone's where everyone writes it.
mode_t LockMode(const struct stat& survey) {
    mode_t mode = S_IRUSR | S_IWUSR;
    if ((survey.st_mode & S_IWGRP) != 0) {
        mode |= S_IRGRP | S_IWGRP;
    }
    if ((survey.st_mode & S_IWOTH) != 0) {
        mode |= S_IROTH | S_IWOTH;
    }
    return mode;
}

// Whether a lock file found counts: it belongs to someone who may write the survey, and nobody
// else may open it.
bool Trusted(const struct stat& lock, const struct stat& survey) {
    if (!MayWrite(lock.st_uid, survey)) {
        return false;
    }
    const mode_t allowed = LockMode(survey);
    const bool groupOk = (lock.st_mode & S_IRWXG & ~allowed) == 0 &&
                         ((lock.st_mode & S_IRWXG) == 0 || lock.st_gid == survey.st_gid);
    return groupOk && (lock.st_mode & S_IRWXO & ~allowed) == 0;
}

// Removes what stands at the name while it is still the thing found (a folder never).
bool RemoveFound(const QByteArray& name, const struct stat& found) {
    struct stat named {};
    return !S_ISDIR(found.st_mode) && ::lstat(name.constData(), &named) == 0 && SameFile(named, found) &&
           ::unlink(name.constData()) == 0;
}

// Whether the name still stands for the file found: a holder that let go of it (a release, a
// sweep) removed it while holding it, and the lock then counts on whatever stands there now.
bool StillNamed(const QByteArray& name, const struct stat& found) {
    struct stat named {};
    return ::lstat(name.constData(), &named) == 0 && SameFile(named, found);
}

enum class Found { Held, Gone, Stays };

// A lock found at the name that belongs to someone who may write the survey but is not Trusted
// (an older copy made its locks readable by all) may still be held by the copy that is writing
// the survey: it goes only while this copy holds it, as a release removes it. fd is open on it.
Found RemoveUnlessHeld(const QByteArray& name, int fd, const struct stat& found) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return StillNamed(name, found) ? Found::Held : Found::Gone;
    }
    return RemoveFound(name, found) ? Found::Gone : Found::Stays;
}

}  // namespace

SurveyFileLock::~SurveyFileLock() {
    Release();
}

QString SurveyFileLock::LockPath(const QString& documentPath) {
    // The file's own name, whatever link or relative name it was reached through: every copy
    // that opens the same survey asks for the same lock.
    return SurveyFiles::CanonicalPath(documentPath) + QStringLiteral(".lock");
}

QString SurveyFileLock::IdentityLockPath(const QString& documentPath) {
    struct stat survey {};
    if (::stat(QFile::encodeName(documentPath).constData(), &survey) != 0 || !S_ISREG(survey.st_mode)) {
        return {};
    }
    return QDir(QDir::tempPath())
        .filePath(kIdentityPrefix +
                  QStringLiteral("%1-%2")
                      .arg(static_cast<qulonglong>(survey.st_dev), 0, 16)
                      .arg(static_cast<qulonglong>(survey.st_ino), 0, 16) +
                  kIdentitySuffix);
}

bool SurveyFileLock::IsHeldElsewhere(const QString& documentPath) {
    SurveyFileLock probe;
    return probe.Take(documentPath) == Outcome::HeldElsewhere;
}

void SurveyFileLock::SweepLeftIdentityLocks() {
    // A run that was killed leaves its lock in the shared temporary folder, named after a file
    // that may be long gone; every lock of this user's that nobody holds goes, removed while held
    // as a release removes it, so that whoever takes it next finds the name gone and starts anew.
    const QDir temp(QDir::tempPath());
    const QStringList names = temp.entryList({kIdentityPrefix + QStringLiteral("*") + kIdentitySuffix},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : names) {
        const QByteArray name = QFile::encodeName(temp.filePath(entry));
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            RemoveFound(name, held);
        }
        ::close(fd);
    }
}

SurveyFileLock::Outcome SurveyFileLock::TakeAt(const QString& path, const struct stat& survey, int* heldFd,
                                               bool* foreign) {
    const QByteArray name = QFile::encodeName(path);
    *foreign = false;
    // A holder that lets go removes the file: a lock taken on the file it removed would be no
    // lock at all, so the lock counts only on the file that still stands at the name.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat named {};
        if (::lstat(name.constData(), &named) == 0 && !MayWrite(named.st_uid, survey)) {
            // Planted by someone who may not write the survey, who must not stop those who may:
            // replaced where it can be, and otherwise not counted.
            if (RemoveFound(name, named)) {
                continue;
            }
            *foreign = true;
            return Outcome::Unavailable;
        }
        if (::lstat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
            return Outcome::Unavailable;
        }
        // Not through a link, never blocking on what is no file. A new file opens for the owner
        // alone until it has the survey's group and its mode.
        constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        bool made = true;
        int fd = ::open(name.constData(), kFlags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST) {
            made = false;
            fd = ::open(name.constData(), kFlags);
        }
        if (fd < 0) {
            const int error = errno;
            if (error == EACCES && ::lstat(name.constData(), &named) == 0) {
                if (MayWrite(named.st_uid, survey)) {
                    // Another writer's lock that does not open for every writer: it counts as
                    // held unless this copy can open it to learn that nobody holds it.
                    const int probe =
                        ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
                    struct stat found {};
                    if (probe < 0 || ::fstat(probe, &found) != 0) {
                        if (probe >= 0) {
                            ::close(probe);
                        }
                        return Outcome::HeldElsewhere;
                    }
                    const Found left = RemoveUnlessHeld(name, probe, found);
                    ::close(probe);
                    if (left == Found::Held) {
                        return Outcome::HeldElsewhere;
                    }
                    if (left == Found::Gone) {
                        continue;
                    }
                } else if (RemoveFound(name, named)) {
                    continue;
                }
                *foreign = true;
            }
            return error == ENOSPC || error == EDQUOT ? Outcome::NoRoom : Outcome::Unavailable;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return Outcome::Unavailable;
        }
        if (made) {
            const mode_t mode = LockMode(survey);
            if ((mode & S_IRWXG) != 0 && ::fchown(fd, static_cast<uid_t>(-1), survey.st_gid) != 0) {
                ::fchmod(fd, mode & ~S_IRWXG);
            } else {
                ::fchmod(fd, mode);
            }
            ::fstat(fd, &held);
        } else if (!Trusted(held, survey)) {
            // Someone who may not write the survey may have it open (an older copy made it
            // readable by all): it goes, or does not count; a writer's goes only while not held.
            const Found left = MayWrite(held.st_uid, survey) ? RemoveUnlessHeld(name, fd, held)
                               : RemoveFound(name, held)     ? Found::Gone
                                                             : Found::Stays;
            ::close(fd);
            if (left == Found::Held) {
                return Outcome::HeldElsewhere;
            }
            if (left == Found::Gone) {
                continue;
            }
            *foreign = true;
            return Outcome::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK && !StillNamed(name, held)) {
                continue;
            }
            return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
        }
        if (::lstat(name.constData(), &named) == 0 && SameFile(held, named)) {
            *heldFd = fd;
            return Outcome::Held;
        }
        ::close(fd);
    }
    return Outcome::Unavailable;
}

SurveyFileLock::Outcome SurveyFileLock::Take(const QString& documentPath) {
    Release();
    struct stat survey {};
    if (::stat(QFile::encodeName(documentPath).constData(), &survey) != 0) {
        // A survey about to be made (Save As onto a new name) is written by this user alone.
        survey.st_uid = ::geteuid();
        survey.st_mode = S_IFREG | S_IRUSR | S_IWUSR;
    }
    // Once a run: the shared temporary folder may hold many names, and a lock is taken on every
    // open, Save As and check of whether a survey is open elsewhere.
    static std::once_flag swept;
    std::call_once(swept, SweepLeftIdentityLocks);
    const QString path = LockPath(documentPath);
    bool planted = false;
    const Outcome beside = TakeAt(path, survey, &fd_, &planted);
    if (beside == Outcome::HeldElsewhere || beside == Outcome::NoRoom ||
        (beside == Outcome::Unavailable && !planted)) {
        return beside;
    }
    if (beside == Outcome::Held) {
        path_ = path;
    }
    // The same survey under another name (a hard link) has a lock of its own beside it: the
    // file's identity takes a second lock that every name shares. Where none can be had there,
    // the lock beside the survey still tells every copy that opens it by this name; where someone
    // who may not write the survey planted the lock beside it, the identity's lock alone tells.
    const QString identity = IdentityLockPath(documentPath);
    bool foreignIdentity = false;
    const Outcome shared =
        identity.isEmpty() ? Outcome::Unavailable : TakeAt(identity, survey, &identityFd_, &foreignIdentity);
    switch (shared) {
        case Outcome::Held:
            identityPath_ = identity;
            return Outcome::Held;
        case Outcome::HeldElsewhere:
            Release();
            return Outcome::HeldElsewhere;
        default:
            return beside;
    }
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
    const QByteArray name = QFile::encodeName(path);
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && SameFile(held, named)) {
        ::unlink(name.constData());
    }
    ::close(fd);
    fd = -1;
    path.clear();
}
