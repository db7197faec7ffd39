#include "common/platform/FilePlacer.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// The process's file mode mask, read off a folder made for the purpose beside `finished` (in the
// run's own staging folder): setting the mask to read it would race with another thread making a
// file, and a process that changed its user may not read its own status under /proc. A run keeps
// its mask, so it is read once per staging folder, not once per file of a set of thousands.
mode_t Umask(const QString& finished) {
    constexpr mode_t kUsual = 022;
    static std::mutex lock;
    static QString lastFolder;
    static mode_t lastMask = kUsual;
    // Staging folders have names of their own that no later run takes again.
    const QString folder = QFileInfo(finished).absolutePath();
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (folder == lastFolder) {
            return lastMask;
        }
    }
    const QByteArray probe = QFile::encodeName(finished + QStringLiteral(".mode"));
    struct stat made {};
    if (::mkdir(probe.constData(), 0777) != 0) {
        return kUsual;
    }
    const bool read = ::lstat(probe.constData(), &made) == 0;
    ::rmdir(probe.constData());
    if (!read) {
        return kUsual;
    }
    const std::lock_guard<std::mutex> hold(lock);
    lastFolder = folder;
    lastMask = static_cast<mode_t>(~made.st_mode & 0777);
    return lastMask;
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

// The words for what stands at a name: "a file" for a regular file, whoever's it is.
QString EntryWords(OwnFile::Kind kind) {
    return kind == OwnFile::Kind::Own || kind == OwnFile::Kind::OthersFile
               ? LocalText("SafeFileWriter.kUnArchivo", "a file")
               : OwnFile::Named(kind);
}

// Why the folder (or the link to it) with this status may not take a file: another user's, root
// aside, who may change anything anyway.
QString OthersFolder(const QString& path, const struct stat& status) {
    if (status.st_uid == ::geteuid() || status.st_uid == 0) {
        return {};
    }
    return LocalText("FilePlacer.kCarpetaAjena",
                     "the folder \"%1\" is another user's (\"%2\"), who may replace whatever is put into it")
        .arg(Shown(path), OwnFile::OwnerName(status.st_uid));
}

// The same, or a folder every user may write without the sticky bit that keeps their entries
// apart; a folder this run made may be as open as the umask made it.
QString Unsafe(const QString& path, const struct stat& status) {
    if (const QString why = OthersFolder(path, status); !why.isEmpty()) {
        return why;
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
    return LocalText("FilePlacer.kNoEsCarpeta", "there is %1 at the place of the folder \"%2\"")
        .arg(EntryWords(kind), name);
}

// Why a folder cannot go to place: anything there, which a folder never replaces, named with
// whose it is when it is another user's.
QString Taken(const QString& place) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(place, &found);
    if (kind == OwnFile::Kind::Nothing) {
        return {};
    }
    const QString what = EntryWords(kind);
    if (found.st_uid != ::geteuid()) {
        return LocalText("FilePlacer.kOcupadoAjeno", "there is %1 of another user's (\"%2\") at that place")
            .arg(what, OwnFile::OwnerName(found.st_uid));
    }
    return LocalText("FilePlacer.kOcupado", "there is already %1 at that place").arg(what);
}

}  // namespace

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
    // A link put at the name meanwhile is no folder this run made.
    struct stat status {};
    if (::lstat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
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
    // The folder the author named stands as named, a link of theirs followed; another user's link
    // there may be turned to any folder at any time. One not there is told by whoever makes or
    // opens it.
    struct stat status {};
    const QByteArray named = QFile::encodeName(top);
    if (::lstat(named.constData(), &status) != 0) {
        return {};
    }
    if (S_ISLNK(status.st_mode)) {
        if (const QString why = OthersFolder(top, status); !why.isEmpty()) {
            return why;
        }
        if (::stat(named.constData(), &status) != 0) {
            return {};
        }
    }
    if (!S_ISDIR(status.st_mode)) {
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
            // Another user's link may be turned to any folder at any time: told as theirs.
            const QString others = kind == OwnFile::Kind::Link ? OthersFolder(path, status) : QString();
            return others.isEmpty() ? NotAFolder(kind, part) : others;
        }
        if (const QString why = Unsafe(path, status); !why.isEmpty()) {
            return why;
        }
    }
    return {};
}

namespace {

// Whether a rename takes an entry from folder `from` into folder `to`: both on one mount. Where
// the system does not say which mount a path is on, the same device and `to` no mount's root.
bool OneMount(const QString& from, const QString& to) {
    struct statx a {};
    struct statx b {};
    if (::statx(AT_FDCWD, QFile::encodeName(from).constData(), 0, STATX_MNT_ID, &a) != 0 ||
        ::statx(AT_FDCWD, QFile::encodeName(to).constData(), 0, STATX_MNT_ID, &b) != 0) {
        return false;
    }
    if ((a.stx_mask & b.stx_mask & STATX_MNT_ID) != 0) {
        return a.stx_mnt_id == b.stx_mnt_id;
    }
    const bool root = (b.stx_attributes_mask & b.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return !root && a.stx_dev_major == b.stx_dev_major && a.stx_dev_minor == b.stx_dev_minor;
}

}  // namespace

QString StagingBeside(const QString& folder) {
    const QString target = Clean(folder);
    const QString parent = QFileInfo(target).absolutePath();
    if (parent == target || !FolderRefusal(parent).isEmpty() ||
        ::faccessat(AT_FDCWD, QFile::encodeName(parent).constData(), W_OK | X_OK, AT_EACCESS) != 0 ||
        !OneMount(parent, target)) {
        return {};
    }
    return parent;
}

namespace {

// EntryRefusal, telling in *stood whether anything stood at the name.
QString EntryRefusalAt(const QString& place, const Options& options, bool* stood) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(place, &found);
    *stood = kind != OwnFile::Kind::Nothing;
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Own) {
        return {};
    }
    if (found.st_uid != ::geteuid() && OwnFile::OthersEntriesStay(QFileInfo(place).absolutePath())) {
        return LocalText("SafeFileWriter.kAjenoQueda",
                         "there is %1 of another user's (\"%2\") at that place, and this folder lets only "
                         "its owner replace it")
            .arg(EntryWords(kind), OwnFile::OwnerName(found.st_uid));
    }
    if (kind == OwnFile::Kind::Folder) {
        return LocalText("SafeFileWriter.kHayOtraCosa", "there is %1 at that place, not a file")
            .arg(OwnFile::Named(kind));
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

}  // namespace

QString EntryRefusal(const QString& place, const Options& options) {
    bool stood = false;
    return EntryRefusalAt(place, options, &stood);
}

QString Refusal(const QString& place, const Options& options) {
    if (const QString why = FolderRefusal(QFileInfo(place).absolutePath(), options.root); !why.isEmpty()) {
        return why;
    }
    return EntryRefusal(place, options);
}

void (*beforePlacing)(const QString& place) = nullptr;

Result Place(const QString& finished, const QString& place, const Options& options) {
    if (beforePlacing != nullptr) {
        beforePlacing(place);
    }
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
    // A folder goes only where nothing stands (its rename sees to what comes meanwhile).
    result.why = FolderRefusal(QFileInfo(place).absolutePath(), options.root);
    if (result.why.isEmpty()) {
        result.why = folder ? Taken(place) : EntryRefusalAt(place, options, &result.replaced);
    }
    if (!result.why.isEmpty()) {
        result.refused = true;
        return result;
    }
    // What the umask leaves of 0777 for a folder (which keeps the group it took from a folder that
    // hands its group on), of 0666 for a file, of 0600 for a private one.
    const mode_t mask = Umask(finished);
    const mode_t mode =
        folder ? ((0777 & ~mask) | (made.st_mode & S_ISGID)) : (options.privateFile ? 0600 : 0666) & ~mask;
    ::chmod(from.constData(), mode);
    made.st_mode = (made.st_mode & S_IFMT) | mode;
    // rename replaces a link at the place itself; it never follows one.
    const int renamed =
        folder ? ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE)
               : std::rename(from.constData(), to.constData());
    if (renamed != 0) {
        result.code = errno;
        result.why = QString::fromLocal8Bit(std::strerror(result.code));
        return result;
    }
    result.status = made;
    result.placed = true;
    return result;
}

}  // namespace FilePlacer
