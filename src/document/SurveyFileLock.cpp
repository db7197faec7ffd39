#include "document/SurveyFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "document/SurveyFiles.h"

SurveyFileLock::~SurveyFileLock() {
    Release();
}

QString SurveyFileLock::LockPath(const QString& documentPath) {
    // The file's own name, whatever link or relative name it was reached through: every copy
    // that opens the same survey asks for the same lock.
    return SurveyFiles::CanonicalPath(documentPath) + QStringLiteral(".lock");
}

bool SurveyFileLock::IsHeldElsewhere(const QString& documentPath) {
    SurveyFileLock probe;
    return probe.Take(documentPath) == Outcome::HeldElsewhere;
}

SurveyFileLock::Outcome SurveyFileLock::Take(const QString& documentPath) {
    Release();
    const QString path = LockPath(documentPath);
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
            return Outcome::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
        }
        struct stat held {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::lstat(name.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            path_ = path;
            return Outcome::Held;
        }
        ::close(fd);
    }
    return Outcome::Unavailable;
}

void SurveyFileLock::Release() {
    if (fd_ < 0) {
        return;
    }
    // Removed while still held, so that nobody takes the lock on a file about to go; only while
    // the name still stands for the file held, never what someone put in its place.
    const QByteArray name = QFile::encodeName(path_);
    struct stat held {};
    struct stat named {};
    if (::fstat(fd_, &held) == 0 && ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
        ::unlink(name.constData());
    }
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
