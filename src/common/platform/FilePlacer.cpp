#include "common/platform/FilePlacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/platform/LeftoverSweep.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"

namespace FilePlacer {

namespace {

// Why a folder cannot go to `name` in the folder held: anything there, which a folder never
// replaces, named with whose it is when it is another user's.
QString Taken(const FolderWay::Held& folder, const QByteArray& name) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(folder.Fd(), name, &found);
    if (kind == OwnFile::Kind::Nothing) {
        return {};
    }
    const QString what = OwnFile::Words(kind);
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

QString PathIn(const FolderWay::Held& folder, const QByteArray& name) {
    return QDir(folder.Path()).filePath(QFile::decodeName(name));
}

// The mask the process started with, read as the program is loaded, before main and before any
// other thread could make a file: umask() sets the mask to read it. The program never sets it
// again.
const mode_t kStartingUmask = [] {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}();

// Whether a rename takes an entry from the folder open at `from` into the one open at `to`: both
// on one mount. Where the system does not say which mount a folder is on, the same device and
// `to` no mount's root.
bool OneMount(int from, int to) {
    struct statx a {};
    struct statx b {};
    if (::statx(from, "", AT_EMPTY_PATH, STATX_MNT_ID, &a) != 0 ||
        ::statx(to, "", AT_EMPTY_PATH, STATX_MNT_ID, &b) != 0) {
        return false;
    }
    if ((a.stx_mask & b.stx_mask & STATX_MNT_ID) != 0) {
        return a.stx_mnt_id == b.stx_mnt_id;
    }
    const bool root = (b.stx_attributes_mask & b.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return !root && a.stx_dev_major == b.stx_dev_major && a.stx_dev_minor == b.stx_dev_minor;
}

// Gives the entry `name` of the folder open at folder, and everything in it when it is a folder,
// the modes the umask leaves: files of `fileMode`, folders of 0777.
void GiveModes(int folder, const QByteArray& name, mode_t fileMode, mode_t mask) {
    const int fd =
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        for (const QByteArray& inner : OwnFile::NamesIn(fd)) {
            GiveModes(fd, inner, fileMode, mask);
        }
    }
    GiveMode(fd, (S_ISDIR(status.st_mode) ? 0777 : fileMode) & ~mask);
    ::close(fd);
}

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

void GiveMode(int fd, mode_t mode) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return;
    }
    // Gone whether or not the folder handed one on (ENODATA), and where the file system keeps
    // none (ENOTSUP).
    ::fremovexattr(fd, "system.posix_acl_access");
    if (S_ISDIR(status.st_mode)) {
        ::fremovexattr(fd, "system.posix_acl_default");
        mode |= status.st_mode & S_ISGID;
    }
    ::fchmod(fd, mode);
}

// ---- The target ----

std::shared_ptr<Target> Target::Open(const QString& folder, bool make, const QString& named) {
    std::shared_ptr<Target> target(new Target);
    target->asked_ = Clean(folder);
    target->walk_ = FolderWay::To(folder, named, make);
    return target;
}

Target::~Target() {
    sweep_.reset();
}

QString Target::Why() const {
    return !walk_.refusal.isEmpty() ? walk_.refusal : walk_.code != 0 ? Reason(walk_.code) : QString();
}

QString Target::Path() const {
    return walk_.folder ? walk_.folder.Path() : asked_;
}

void Target::TakeBackMade() {
    sweep_.reset();
    for (auto made = walk_.made.crbegin(); made != walk_.made.crend(); ++made) {
        ::rmdir(QFile::encodeName(*made).constData());
    }
    walk_.made.clear();
}

FolderWay::Walk Target::Below(const QString& relative, bool make) const {
    if (!walk_.folder) {
        FolderWay::Walk none;
        none.refusal = walk_.refusal;
        none.code = walk_.code;
        return none;
    }
    return FolderWay::Below(walk_.folder, relative, make);
}

std::shared_ptr<Target> Target::Into(const QString& name) const {
    std::shared_ptr<Target> inner(new Target);
    inner->asked_ = QDir(Path()).filePath(name);
    inner->walk_ = Below(name);
    return inner;
}

LeftoverSweep* Target::Staging(bool beside) {
    if (sweep_) {
        return sweep_.get();
    }
    if (!walk_.folder) {
        errno = walk_.code != 0 ? walk_.code : EACCES;
        return nullptr;
    }
    // Beside the folder, in the folder the walk passed just before it (judged with the rest of
    // the way), where it takes a staging folder of this user's from which a rename reaches the
    // folder.
    if (beside && walk_.above && OneMount(walk_.above.Fd(), walk_.folder.Fd())) {
        auto aside = LeftoverSweep::Hold(walk_.above);
        if (aside->Staging() >= 0) {
            sweep_ = std::move(aside);
            return sweep_.get();
        }
    }
    errno = 0;
    auto inside = LeftoverSweep::Hold(walk_.folder);
    if (inside->Staging() < 0) {
        return nullptr;
    }
    sweep_ = std::move(inside);
    return sweep_.get();
}

// ---- Placing ----

QString EntryRefusal(const FolderWay::Held& folder, const QByteArray& name, const Options& options,
                     bool* stood) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(folder.Fd(), name, &found);
    if (stood != nullptr) {
        *stood = kind != OwnFile::Kind::Nothing;
    }
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Own) {
        return {};
    }
    if (found.st_uid != ::geteuid() && OwnFile::OthersEntriesStay(folder.Status())) {
        return LocalText("SafeFileWriter.kAjenoQueda",
                         "there is %1 of another user's (\"%2\") at that place, and this folder lets only "
                         "its owner replace it")
            .arg(OwnFile::Words(kind), OwnFile::OwnerName(found.st_uid));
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

void (*beforePlacing)(const QString& place) = nullptr;
void (*afterJudging)(const QString& place) = nullptr;

Result Place(int from, const QByteArray& fromName, const FolderWay::Held& into, const QByteArray& name,
             const Options& options) {
    const QString place = PathIn(into, name);
    if (beforePlacing != nullptr) {
        beforePlacing(place);
    }
    Result result;
    struct stat made {};
    if (::fstatat(from, fromName.constData(), &made, AT_SYMLINK_NOFOLLOW) != 0) {
        result.code = errno;
        result.why = Reason(result.code);
        return result;
    }
    const bool folder = S_ISDIR(made.st_mode);
    // A folder goes only where nothing stands (its rename sees to what comes meanwhile).
    result.why = folder ? Taken(into, name) : EntryRefusal(into, name, options, &result.replaced);
    if (!result.why.isEmpty()) {
        result.refused = true;
        return result;
    }
    // What the umask leaves of 0777 for a folder (which keeps the group it took from a folder that
    // hands its group on) and of 0666 for a file in it, of 0666 for a file, of 0600 for a private
    // one.
    const mode_t mask = Umask();
    GiveModes(from, fromName, options.privateFile ? 0600 : 0666, mask);
    if (::fstatat(from, fromName.constData(), &made, AT_SYMLINK_NOFOLLOW) != 0) {
        result.code = errno;
        result.why = Reason(result.code);
        return result;
    }
    if (afterJudging != nullptr) {
        afterJudging(place);
    }
    // rename replaces a link at the place itself; it never follows one.
    if (::renameat2(from, fromName.constData(), into.Fd(), name.constData(), folder ? RENAME_NOREPLACE : 0) !=
        0) {
        result.code = errno;
        result.why = Reason(result.code);
        return result;
    }
    result.status = made;
    result.placed = true;
    return result;
}

// ---- Front doors ----

bool MakeFolder(const QString& path, const QString& root, QString* refusal) {
    const std::shared_ptr<Target> target = Target::Open(path, true, root);
    if (refusal != nullptr) {
        *refusal = target->Refusal();
    }
    if (!target->IsHeld()) {
        // What this walk made and then refused goes again, where nothing was put into it.
        target->TakeBackMade();
        errno = target->Refusal().isEmpty() ? target->Code() : EACCES;
        return false;
    }
    return true;
}

QString FolderRefusal(const QString& folder, const QString& root) {
    return Target::Open(folder, false, root)->Refusal();
}

}  // namespace FilePlacer
