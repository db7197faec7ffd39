#include "document/SurveyFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "document/SurveyFiles.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
        .filePath(QStringLiteral("orvenda-survey-%1-%2.lock")
                      .arg(static_cast<qulonglong>(survey.st_dev), 0, 16)
                      .arg(static_cast<qulonglong>(survey.st_ino), 0, 16));
}

bool SurveyFileLock::IsHeldElsewhere(const QString& documentPath) {
    SurveyFileLock probe;
    return probe.Take(documentPath) == Outcome::HeldElsewhere;
}

SurveyFileLock::Outcome SurveyFileLock::TakeAt(const QString& path, int* heldFd) {
    const QByteArray name = QFile::encodeName(path);
    // A holder that lets go removes the file: a lock taken on the file it removed would be no
    // lock at all, so the lock counts only on the file that still stands at the name.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat named {};
        if (::lstat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
            return Outcome::Unavailable;
        }
        // Not through a link, never blocking on what is no file; another user's lock file can
        // still be read, and a read-only descriptor takes the lock all the same.
        constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0666);
        if (fd < 0 && errno == EACCES) {
            fd = ::open(name.constData(), O_RDONLY | kFlags);
        }
        if (fd < 0) {
            return errno == ENOSPC || errno == EDQUOT ? Outcome::NoRoom : Outcome::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
        }
        struct stat held {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::lstat(name.constData(), &named) == 0 &&
            SameFile(held, named)) {
            *heldFd = fd;
            return Outcome::Held;
        }
        ::close(fd);
    }
    return Outcome::Unavailable;
}

SurveyFileLock::Outcome SurveyFileLock::Take(const QString& documentPath) {
    Release();
    const QString path = LockPath(documentPath);
    const Outcome outcome = TakeAt(path, &fd_);
    if (outcome != Outcome::Held) {
        return outcome;
    }
    path_ = path;
    // The same survey under another name (a hard link) has a lock of its own beside it: the
    // file's identity takes a second lock that every name shares. Where none can be had there,
    // the lock beside the survey still tells every copy that opens it by this name.
    const QString identity = IdentityLockPath(documentPath);
    if (identity.isEmpty()) {
        return Outcome::Held;
    }
    switch (TakeAt(identity, &identityFd_)) {
        case Outcome::Held:
            identityPath_ = identity;
            return Outcome::Held;
        case Outcome::HeldElsewhere:
            Release();
            return Outcome::HeldElsewhere;
        default:
            return Outcome::Held;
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
