#include "common/platform/FilePlacer.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"

namespace FilePlacer {

namespace {

// The process's file mode mask, read and never set: setting it to read it would race with another
// thread making a file. Read each time, as a forked child may have set its own.
mode_t Umask() {
    constexpr mode_t kUsual = 022;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return kUsual;
    }
    QByteArray status;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(fd, buffer, sizeof(buffer))) != 0;) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        status.append(buffer, got);
    }
    ::close(fd);
    const qsizetype at = status.indexOf("\nUmask:");
    if (at < 0) {
        return kUsual;
    }
    const qsizetype end = status.indexOf('\n', at + 1);
    bool ok = false;
    const uint mask = status.mid(at + 7, end < 0 ? -1 : end - at - 7).trimmed().toUInt(&ok, 8);
    return ok ? static_cast<mode_t>(mask & 0777) : kUsual;
}

// The folders this process made through MakeFolder, by device and inode.
std::mutex& MadeLock() {
    static std::mutex lock;
    return lock;
}

std::set<std::pair<dev_t, ino_t>>& Made() {
    static std::set<std::pair<dev_t, ino_t>> made;
    return made;
}

bool MadeHere(const struct stat& status) {
    const std::lock_guard<std::mutex> hold(MadeLock());
    return Made().count({status.st_dev, status.st_ino}) > 0;
}

QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString Shown(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString OwnerName(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof(buffer), &found) == 0 && found != nullptr) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(uid);
}

// Why the folder with this status may not take a file: another user's (root aside, who may change
// anything anyway), or one every user may write without the sticky bit that keeps their entries
// apart; a folder this run made may be as open as the umask made it.
QString Unsafe(const QString& path, const struct stat& status) {
    if (status.st_uid != ::geteuid() && status.st_uid != 0) {
        return LocalText("FilePlacer.kCarpetaAjena",
                         "the folder \"%1\" is another user's (\"%2\"), who may replace whatever is put "
                         "into it")
            .arg(Shown(path), OwnerName(status.st_uid));
    }
    if ((status.st_mode & S_IWOTH) != 0 && (status.st_mode & S_ISVTX) == 0 && !MadeHere(status)) {
        return LocalText("FilePlacer.kCarpetaAbierta",
                         "every user may write the folder \"%1\" (its mode is %2, without the sticky "
                         "bit), and so replace whatever is put into it")
            .arg(Shown(path), QString::number(status.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
    }
    return {};
}

QString NotAFolder(OwnFile::Kind kind, const QString& name) {
    const bool file = kind == OwnFile::Kind::Own || kind == OwnFile::Kind::OthersFile;
    return LocalText("FilePlacer.kNoEsCarpeta", "there is %1 at the place of the folder \"%2\"")
        .arg(file ? LocalText("SafeFileWriter.kUnArchivo", "a file") : OwnFile::Named(kind), name);
}

}  // namespace

mode_t FileMode(bool privateFile) {
    return static_cast<mode_t>((privateFile ? 0600 : 0666) & ~Umask());
}

mode_t FolderMode() {
    return static_cast<mode_t>(0777 & ~Umask());
}

bool MakeFolder(const QString& path) {
    const QString target = Clean(path);
    QString made;
    for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(made);
        if (::mkdir(name.constData(), 0777) == 0) {
            struct stat status {};
            if (::lstat(name.constData(), &status) == 0) {
                const std::lock_guard<std::mutex> hold(MadeLock());
                Made().insert({status.st_dev, status.st_ino});
            }
        } else if (errno != EEXIST) {
            return false;
        }
    }
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

QString FolderRefusal(const QString& folder, const QString& root) {
    const QString target = Clean(folder);
    QString top = root.isEmpty() ? target : Clean(root);
    const QString below = top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/');
    if (target != top && !target.startsWith(below)) {
        top = target;
    }
    // The folder the author named stands as named, a link they chose among it; one not there is
    // told by whoever makes or opens it.
    struct stat status {};
    if (::stat(QFile::encodeName(top).constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return {};
    }
    if (const QString why = Unsafe(top, status); !why.isEmpty()) {
        return why;
    }
    QString path = top;
    for (const QString& part : target.mid(top.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path = QDir(path).filePath(part);
        const OwnFile::Kind kind = OwnFile::At(path, &status);
        if (kind == OwnFile::Kind::Nothing) {
            return {};
        }
        if (kind != OwnFile::Kind::Folder) {
            return NotAFolder(kind, part);
        }
        if (const QString why = Unsafe(path, status); !why.isEmpty()) {
            return why;
        }
    }
    return {};
}

QString EntryRefusal(const QString& place, const Options& options) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(place, &found);
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Own) {
        return {};
    }
    if (kind == OwnFile::Kind::Folder) {
        return LocalText("SafeFileWriter.kHayOtraCosa", "there is %1 at that place, not a file")
            .arg(OwnFile::Named(kind));
    }
    if (found.st_uid != ::geteuid() && OwnFile::OthersEntriesStay(QFileInfo(place).absolutePath())) {
        return LocalText("SafeFileWriter.kAjenoQueda",
                         "there is %1 of another user's (\"%2\") at that place, and this folder lets only "
                         "its owner replace it")
            .arg(kind == OwnFile::Kind::OthersFile ? LocalText("SafeFileWriter.kUnArchivo", "a file")
                                                   : OwnFile::Named(kind),
                 OwnerName(found.st_uid));
    }
    if (options.anyButAFolder || kind == OwnFile::Kind::OthersFile) {
        return {};
    }
    // A name the user chose: what a link there points to decides as a file at the place would
    // (the link itself is replaced, never followed), and a pipe or a device is no file to replace.
    const QFileInfo pointed(place);
    if (kind == OwnFile::Kind::Link ? pointed.exists() && !pointed.isFile() : true) {
        return LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place");
    }
    return {};
}

QString Refusal(const QString& place, const Options& options) {
    if (const QString why = FolderRefusal(QFileInfo(place).absolutePath(), options.root); !why.isEmpty()) {
        return why;
    }
    return EntryRefusal(place, options);
}

Result Place(const QString& finished, const QString& place, const Options& options) {
    Result result;
    const QByteArray from = QFile::encodeName(finished);
    const QByteArray to = QFile::encodeName(place);
    struct stat made {};
    if (::lstat(from.constData(), &made) != 0) {
        result.code = errno;
        result.why = QString::fromLocal8Bit(std::strerror(result.code));
        return result;
    }
    const bool folder = S_ISDIR(made.st_mode);
    // A folder goes only where nothing stands, which its rename sees to.
    result.why =
        folder ? FolderRefusal(QFileInfo(place).absolutePath(), options.root) : Refusal(place, options);
    if (!result.why.isEmpty()) {
        result.refused = true;
        return result;
    }
    struct stat before {};
    result.replaced = ::lstat(to.constData(), &before) == 0;
    // A folder keeps the group it took from a folder that hands its group on.
    ::chmod(from.constData(),
            folder ? (FolderMode() | (made.st_mode & S_ISGID)) : FileMode(options.privateFile));
    // rename replaces a link at the place itself; it never follows one.
    const int renamed =
        folder ? ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE)
               : std::rename(from.constData(), to.constData());
    if (renamed != 0) {
        result.code = errno;
        result.why = QString::fromLocal8Bit(std::strerror(result.code));
        return result;
    }
    if (::lstat(to.constData(), &result.status) != 0) {
        result.status = made;
    }
    result.placed = true;
    return result;
}

}  // namespace FilePlacer
