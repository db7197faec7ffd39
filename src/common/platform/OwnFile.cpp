#include "common/platform/OwnFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <vector>

#include "common/platform/PlatformServices.h"

namespace OwnFile {

Kind Of(const struct stat& found) {
    if (S_ISLNK(found.st_mode)) {
        return Kind::Link;
    }
    if (S_ISDIR(found.st_mode)) {
        return Kind::Folder;
    }
    if (S_ISFIFO(found.st_mode)) {
        return Kind::Pipe;
    }
    if (!S_ISREG(found.st_mode)) {
        return Kind::Other;
    }
    return found.st_uid == ::geteuid() ? Kind::Own : Kind::OthersFile;
}

Kind At(const QString& path, struct stat* found) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return Kind::Nothing;
    }
    if (found != nullptr) {
        *found = status;
    }
    return Of(status);
}

Kind At(int folderFd, const QByteArray& name, struct stat* found) {
    struct stat status {};
    if (::fstatat(folderFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return Kind::Nothing;
    }
    if (found != nullptr) {
        *found = status;
    }
    return Of(status);
}

QString Named(Kind kind) {
    switch (kind) {
        case Kind::Nothing:
        case Kind::Own:
            break;
        case Kind::OthersFile:
            return LocalText("OwnFile.kArchivoAjeno", "another user's file");
        case Kind::Link:
            return LocalText("OwnFile.kEnlace", "a link");
        case Kind::Folder:
            return LocalText("OwnFile.kCarpeta", "a folder");
        case Kind::Pipe:
            return LocalText("OwnFile.kTuberia", "a pipe");
        case Kind::Other:
            return LocalText("OwnFile.kDispositivo", "a device or a socket");
    }
    return {};
}

QString Words(Kind kind) {
    return kind == Kind::Own || kind == Kind::OthersFile ? LocalText("OwnFile.kArchivo", "a file")
                                                         : Named(kind);
}

QString OwnerName(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(uid);
}

int Open(const QString& path, int flags, struct stat* opened, Kind* kind) {
    const QByteArray name = QFile::encodeName(path);
    Kind found = Kind::Nothing;
    // Looked at first: opening a device may do something, and a pipe would hold the open.
    struct stat named {};
    if (::lstat(name.constData(), &named) == 0) {
        found = Of(named);
    }
    int fd = -1;
    if (found == Kind::Own) {
        // Truncated only once it is known to be the file looked at.
        fd = ::open(name.constData(),
                    (flags & ~(O_TRUNC | O_CREAT | O_EXCL)) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    }
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !SameFile(status, named) || Of(status) != Kind::Own)) {
        // Swapped between the look and the open.
        found = ::fstat(fd, &status) == 0 ? Of(status) : Kind::Other;
        ::close(fd);
        fd = -1;
    }
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if ((flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            fd = -1;
        }
    }
    if (kind != nullptr) {
        *kind = found;
    }
    if (opened != nullptr && fd >= 0) {
        *opened = status;
    }
    return fd;
}

int Create(const QString& path, mode_t mode, struct stat* made) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 && made != nullptr && ::fstat(fd, made) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::optional<QByteArray> ReadWhole(int fd, qint64 most) {
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || bytes.size() + got > most) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, got);
    }
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool StillNamed(const QString& path, const struct stat& found) {
    struct stat named {};
    return ::lstat(QFile::encodeName(path).constData(), &named) == 0 && SameFile(named, found);
}

bool RemoveIfStill(const QString& path, const struct stat& found) {
    return !S_ISDIR(found.st_mode) && StillNamed(path, found) &&
           ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool RemoveIfStill(int folderFd, const QByteArray& name, const struct stat& found) {
    struct stat named {};
    return !S_ISDIR(found.st_mode) &&
           ::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(named, found) && ::unlinkat(folderFd, name.constData(), 0) == 0;
}

QList<QByteArray> NamesIn(int fd) {
    QList<QByteArray> names;
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* const dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (dir == nullptr) {
        if (own >= 0) {
            ::close(own);
        }
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names << name;
        }
    }
    ::closedir(dir);
    return names;
}

bool EmptyAt(int fd, const QByteArray& keep) {
    bool removed = true;
    for (const QByteArray& name : NamesIn(fd)) {
        if (name != keep) {
            removed = RemoveAt(fd, name) && removed;
        }
    }
    return removed;
}

bool RemoveAt(int parent, const QByteArray& name) {
    if (::unlinkat(parent, name.constData(), 0) == 0) {
        return true;
    }
    if (errno != EISDIR && errno != EPERM) {
        return false;
    }
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool emptied = EmptyAt(fd, {});
    ::close(fd);
    return emptied && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
}

bool OthersEntriesStay(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != ::geteuid() && ::geteuid() != 0;
}

}  // namespace OwnFile
