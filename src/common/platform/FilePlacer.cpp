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
#include <optional>

#include "common/platform/FolderWay.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"

namespace FilePlacer {

namespace {

// The words for what stands at a name: "a file" for a regular file, whoever's it is.
QString EntryWords(OwnFile::Kind kind) {
    return kind == OwnFile::Kind::Own || kind == OwnFile::Kind::OthersFile
               ? LocalText("SafeFileWriter.kUnArchivo", "a file")
               : OwnFile::Named(kind);
}

// Why a folder cannot go to `name` in the folder held: anything there, which a folder never
// replaces, named with whose it is when it is another user's.
QString Taken(const FolderWay::Held& folder, const QByteArray& name) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(folder.Fd(), name, &found);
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

QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString Reason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace

namespace {

// The mask the process started with, read as the program is loaded, before main and before any
// other thread could make a file: umask() sets the mask to read it. The program never sets it
// again.
const mode_t kStartingUmask = [] {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}();

}  // namespace

mode_t Umask() {
    // Where the process's status cannot be read (a system that shows /proc to root alone), the
    // mask it started with.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return kStartingUmask;
    }
    const std::optional<QByteArray> status = OwnFile::ReadWhole(fd, 1 << 20);
    ::close(fd);
    const qsizetype at = status ? status->indexOf("\nUmask:") : -1;
    if (at < 0) {
        return kStartingUmask;
    }
    bool read = false;
    const qsizetype end = status->indexOf('\n', at + 1);
    const uint mask = status->mid(at + 7, end < 0 ? -1 : end - at - 7).trimmed().toUInt(&read, 8);
    return read && mask <= 0777 ? static_cast<mode_t>(mask) : kStartingUmask;
}

bool MakeFolder(const QString& path, const QString& root, QString* refusal) {
    const FolderWay::Walk walk = FolderWay::To(path, root, true);
    if (refusal != nullptr) {
        *refusal = walk.refusal;
    }
    if (!walk.folder) {
        // What this walk made and then refused goes again, where nothing was put into it.
        for (auto made = walk.made.crbegin(); made != walk.made.crend(); ++made) {
            ::rmdir(QFile::encodeName(*made).constData());
        }
        errno = walk.refusal.isEmpty() ? walk.code : EACCES;
        return false;
    }
    return true;
}

QString FolderRefusal(const QString& folder, const QString& root) {
    return FolderWay::To(folder, root).refusal;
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

// EntryRefusal for the entry `name` of the folder held, telling in *stood whether anything stood
// there.
QString EntryRefusalAt(const FolderWay::Held& folder, const QByteArray& name, const Options& options,
                       bool* stood) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(folder.Fd(), name, &found);
    *stood = kind != OwnFile::Kind::Nothing;
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Own) {
        return {};
    }
    if (found.st_uid != ::geteuid() && folder.KeepsOthersEntries()) {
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
    struct stat pointed {};
    const bool there =
        kind == OwnFile::Kind::Link && ::fstatat(folder.Fd(), name.constData(), &pointed, 0) == 0;
    if (kind == OwnFile::Kind::Link ? there && !S_ISREG(pointed.st_mode) : true) {
        return LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place");
    }
    return {};
}

QByteArray EntryName(const QString& place) {
    return QFile::encodeName(QFileInfo(Clean(place)).fileName());
}

}  // namespace

QString EntryRefusal(const QString& place, const Options& options) {
    const QString folder = QFileInfo(place).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return {};
    }
    const FolderWay::Held held(fd, folder, status);
    bool stood = false;
    return EntryRefusalAt(held, EntryName(place), options, &stood);
}

QString Refusal(const QString& place, const Options& options) {
    const FolderWay::Walk walk = FolderWay::To(QFileInfo(place).absolutePath(), options.root);
    if (!walk.refusal.isEmpty() || !walk.folder) {
        return walk.refusal;
    }
    bool stood = false;
    return EntryRefusalAt(walk.folder, EntryName(place), options, &stood);
}

void (*beforePlacing)(const QString& place) = nullptr;
void (*afterJudging)(const QString& place) = nullptr;

Result Place(const QString& finished, const QString& place, const Options& options) {
    if (beforePlacing != nullptr) {
        beforePlacing(place);
    }
    Result result;
    const QByteArray name = EntryName(place);
    const QByteArray fromName = EntryName(finished);
    // Both ends of the rename held: the staging folder the finished file or folder stands in, and
    // the folder that takes it, each reached by a way judged once; the checks of the names and
    // the rename go relative to those folders, whatever is done meanwhile to the names that lead
    // to them.
    const FolderWay::Walk source = FolderWay::To(QFileInfo(finished).absolutePath());
    struct stat made {};
    if (!source.folder ||
        ::fstatat(source.folder.Fd(), fromName.constData(), &made, AT_SYMLINK_NOFOLLOW) != 0) {
        result.code = source.folder ? errno : source.refusal.isEmpty() ? source.code : EACCES;
        result.why = source.refusal.isEmpty() ? Reason(result.code) : source.refusal;
        return result;
    }
    const bool folder = S_ISDIR(made.st_mode);
    const FolderWay::Walk walk = FolderWay::To(QFileInfo(place).absolutePath(), options.root);
    result.why = walk.refusal;
    if (result.why.isEmpty() && !walk.folder) {
        result.code = walk.code;
        result.why = Reason(result.code);
        return result;
    }
    // A folder goes only where nothing stands (its rename sees to what comes meanwhile).
    if (result.why.isEmpty()) {
        result.why =
            folder ? Taken(walk.folder, name) : EntryRefusalAt(walk.folder, name, options, &result.replaced);
    }
    if (!result.why.isEmpty()) {
        result.refused = true;
        return result;
    }
    // What the umask leaves of 0777 for a folder (which keeps the group it took from a folder that
    // hands its group on), of 0666 for a file, of 0600 for a private one.
    const mode_t mask = Umask();
    const mode_t mode =
        folder ? ((0777 & ~mask) | (made.st_mode & S_ISGID)) : (options.privateFile ? 0600 : 0666) & ~mask;
    if (S_ISDIR(made.st_mode) || S_ISREG(made.st_mode)) {
        ::fchmodat(source.folder.Fd(), fromName.constData(), mode, 0);
    }
    made.st_mode = (made.st_mode & S_IFMT) | mode;
    if (afterJudging != nullptr) {
        afterJudging(place);
    }
    // rename replaces a link at the place itself; it never follows one.
    if (::renameat2(source.folder.Fd(), fromName.constData(), walk.folder.Fd(), name.constData(),
                    folder ? RENAME_NOREPLACE : 0) != 0) {
        result.code = errno;
        result.why = Reason(result.code);
        return result;
    }
    result.status = made;
    result.placed = true;
    return result;
}

}  // namespace FilePlacer
