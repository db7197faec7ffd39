#include "common/platform/FolderWay.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <deque>
#include <utility>
#include <vector>

#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"

namespace FolderWay {

Held::Held(int fd, QString path, const struct stat& status)
    : fd_(fd), path_(std::move(path)), status_(status) {}

Held::~Held() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Held::Held(Held&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), status_(other.status_) {}

Held& Held::operator=(Held&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        status_ = other.status_;
    }
    return *this;
}

bool Held::KeepsOthersEntries() const {
    return fd_ >= 0 && (status_.st_mode & S_ISVTX) != 0 && status_.st_uid != ::geteuid() && ::geteuid() != 0;
}

namespace {

// Links followed on one way at most, as the system counts them.
constexpr int kMostLinks = 40;

// The tags and the write bit of an access list as the system keeps it in the
// "system.posix_acl_access" attribute: a version, then entries of a tag, permissions and an id,
// little-endian.
constexpr quint16 kAclNamedUser = 0x02;
constexpr quint16 kAclOwningGroup = 0x04;
constexpr quint16 kAclNamedGroup = 0x08;
constexpr quint16 kAclMask = 0x10;
constexpr quint16 kAclWrite = 0x02;
constexpr quint32 kAclVersion = 2;

QString ShownName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString ModeText(mode_t mode) {
    return QString::number(mode & 07777, 8).rightJustified(4, QLatin1Char('0'));
}

QString GroupName(gid_t gid) {
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return QString::fromLocal8Bit(found->gr_name);
    }
    return QString::number(gid);
}

// Whether the group is one of this process's: its effective group or one it holds besides.
bool AuthorsGroup(gid_t gid) {
    if (gid == ::getegid()) {
        return true;
    }
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<size_t>(count) : 0);
    const int got = count > 0 ? ::getgroups(count, groups.data()) : 0;
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<size_t>(i)] == gid) {
            return true;
        }
    }
    return false;
}

QString OthersFolderWords(const QString& path, uid_t owner) {
    return LocalText("FilePlacer.kCarpetaAjena",
                     "the folder \"%1\" is another user's (\"%2\"), who may replace whatever is put into it")
        .arg(ShownName(path), OwnFile::OwnerName(owner));
}

QString NotAFolderWords(const struct stat& found, const QString& name) {
    const OwnFile::Kind kind = OwnFile::Of(found);
    const QString what = kind == OwnFile::Kind::Own || kind == OwnFile::Kind::OthersFile
                             ? LocalText("SafeFileWriter.kUnArchivo", "a file")
                             : OwnFile::Named(kind);
    return LocalText("FilePlacer.kNoEsCarpeta", "there is %1 at the place of the folder \"%2\"")
        .arg(what, name);
}

quint32 LittleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    }
    return value;
}

// The whole of an extended attribute that read gives (read(buffer, size) as getxattr's kind):
// its size, or -1 with errno.
template <typename Read>
ssize_t WholeAttribute(QByteArray& value, Read read) {
    ssize_t size = read(value.data(), static_cast<size_t>(value.size()));
    if (size < 0 && errno == ERANGE) {
        size = read(nullptr, 0);
        value.resize(size > 0 ? size : 0);
        size = size > 0 ? read(value.data(), static_cast<size_t>(value.size())) : -1;
    }
    return size;
}

// The access list of the folder held at fd into list: its size, or -1 with errno. Read through the
// folder itself where the author may read it (an O_PATH descriptor gives no attributes); else by
// its path, and taken only if the path named the folder held before and after the read (ESTALE
// otherwise), so that the list judged is never another folder's.
ssize_t AccessList(int fd, const QString& path, const struct stat& status, QByteArray& list) {
    constexpr const char* kKey = "system.posix_acl_access";
    const int opened = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ssize_t size = -1;
    if (opened >= 0) {
        size = WholeAttribute(list,
                              [&](char* data, size_t room) { return ::fgetxattr(opened, kKey, data, room); });
        ::close(opened);
    } else if (OwnFile::StillNamed(path, status)) {
        const QByteArray name = QFile::encodeName(path);
        size = WholeAttribute(
            list, [&](char* data, size_t room) { return ::lgetxattr(name.constData(), kKey, data, room); });
        if (!OwnFile::StillNamed(path, status)) {
            size = -1;
            errno = ESTALE;
        }
    } else {
        errno = ESTALE;
    }
    return size;
}

// Why others than the author and root may write the folder held at fd (at path) through its group
// class: the owning group the author is not in, or an access list's named user or group. The group
// class's write bit of the mode is the access list's mask where the folder has a list.
QString GroupClassWriters(int fd, const QString& path, const struct stat& status) {
    const QString shown = ShownName(path);
    const QString byGroup = LocalText("FilePlacer.kCarpetaGrupo",
                                      "the group \"%1\" may write the folder \"%2\" (its mode is %3), and so "
                                      "replace whatever is put into it");
    QByteArray list(4 + 8 * 64, '\0');
    const ssize_t size = AccessList(fd, path, status, list);
    if (size < 0 && (errno == ENODATA || errno == ENOTSUP)) {
        return AuthorsGroup(status.st_gid)
                   ? QString()
                   : byGroup.arg(GroupName(status.st_gid), shown, ModeText(status.st_mode));
    }
    if (size < 4 || (size - 4) % 8 != 0 || LittleEndian(list, 0, 4) != kAclVersion) {
        return LocalText(
                   "FilePlacer.kListaIlegible",
                   "the access list of the folder \"%1\" cannot be read, so it is not known who else may "
                   "replace whatever is put into it")
            .arg(shown);
    }
    quint16 mask = 07;
    for (qsizetype at = 4; at < size; at += 8) {
        if (LittleEndian(list, at, 2) == kAclMask) {
            mask = static_cast<quint16>(LittleEndian(list, at + 2, 2));
        }
    }
    for (qsizetype at = 4; at < size; at += 8) {
        const quint32 tag = LittleEndian(list, at, 2);
        const quint32 id = LittleEndian(list, at + 4, 4);
        if ((LittleEndian(list, at + 2, 2) & mask & kAclWrite) == 0) {
            continue;
        }
        if (tag == kAclNamedUser && id != ::geteuid() && id != 0) {
            return LocalText("FilePlacer.kCarpetaListaUsuario",
                             "the user \"%1\" may write the folder \"%2\" through its access list, and so "
                             "replace whatever is put into it")
                .arg(OwnFile::OwnerName(id), shown);
        }
        if (tag == kAclOwningGroup && !AuthorsGroup(status.st_gid)) {
            return byGroup.arg(GroupName(status.st_gid), shown, ModeText(status.st_mode));
        }
        if (tag == kAclNamedGroup && !AuthorsGroup(id)) {
            return LocalText("FilePlacer.kCarpetaListaGrupo",
                             "the group \"%1\" may write the folder \"%2\" through its access list, and so "
                             "replace whatever is put into it")
                .arg(GroupName(id), shown);
        }
    }
    return {};
}

// Why the folder held at fd (at path), with the status read through that descriptor, may not be on
// the way to what the author writes: who besides root and the author may change it.
QString Judged(int fd, const QString& path, const struct stat& status) {
    if (status.st_uid != ::geteuid() && status.st_uid != 0) {
        return OthersFolderWords(path, status.st_uid);
    }
    if ((status.st_mode & S_ISVTX) != 0) {
        return {};
    }
    if ((status.st_mode & S_IWOTH) != 0) {
        return LocalText("FilePlacer.kCarpetaAbierta",
                         "every user may write the folder \"%1\" (its mode is %2, without the sticky "
                         "bit), and so replace whatever is put into it")
            .arg(ShownName(path), ModeText(status.st_mode));
    }
    return (status.st_mode & S_IWGRP) != 0 ? GroupClassWriters(fd, path, status) : QString();
}

QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QList<QByteArray> Names(const QByteArray& path) {
    QList<QByteArray> names;
    for (const QByteArray& name : path.split('/')) {
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

// The way walked so far: the folders held from the root down, and their names.
class Way {
  public:
    ~Way() {
        for (const int fd : fds_) {
            ::close(fd);
        }
    }
    int Last() const { return fds_.back(); }
    void Push(int fd, const QByteArray& name, const struct stat& status) {
        fds_.push_back(fd);
        names_ << name;
        last_ = status;
    }
    // Back to the folder above ("..": the root's is the root).
    void Up() {
        if (fds_.size() > 1) {
            ::close(fds_.back());
            fds_.pop_back();
            names_.removeLast();
            ::fstat(fds_.back(), &last_);
        }
    }
    void BackToRoot() {
        while (fds_.size() > 1) {
            Up();
        }
    }
    QString Path() const {
        return names_.size() == 1
                   ? QStringLiteral("/")
                   : QFile::decodeName(
                         QList<QByteArray>(names_.begin() + 1, names_.end()).join('/').prepend('/'));
    }
    QString PathOf(const QByteArray& name) const {
        const QString folder = Path();
        return folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
               QFile::decodeName(name);
    }
    // Hands the last folder over.
    Held TakeLast() {
        const QString path = Path();
        const int fd = fds_.back();
        fds_.pop_back();
        return Held(fd, path, last_);
    }

  private:
    std::vector<int> fds_;
    QList<QByteArray> names_;
    struct stat last_ {};
};

struct Step {
    QByteArray name;
    bool below = false;
};

// The names from the root to folder, those below the folder the author named marked as such (a
// named folder that is not folder or above it counts as folder itself).
std::deque<Step> Steps(const QString& folder, const QString& named) {
    const QString target = Clean(folder);
    QString top = named.isEmpty() ? target : Clean(named);
    if (target != top && !target.startsWith(top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/'))) {
        top = target;
    }
    std::deque<Step> steps;
    const int above = static_cast<int>(Names(QFile::encodeName(top)).size());
    const QList<QByteArray> names = Names(QFile::encodeName(target));
    for (int i = 0; i < names.size(); ++i) {
        steps.push_back({names.at(i), i >= above});
    }
    return steps;
}

// One walk: each step looks at the next name from the folder held last and either goes on (with
// the next name, or the same one looked at again) or ends the walk with what it found.
class Walker {
  public:
    Walker(std::deque<Step> pending, bool make) : pending_(std::move(pending)), make_(make) {}

    Walk Run() {
        if (!Start()) {
            return std::move(walk_);
        }
        while (!pending_.empty()) {
            if (!Take()) {
                return std::move(walk_);
            }
        }
        walk_.folder = way_.TakeLast();
        return std::move(walk_);
    }

  private:
    // The root held and judged.
    bool Start() {
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        if (root < 0 || ::fstat(root, &status) != 0) {
            walk_.code = errno;
            if (root >= 0) {
                ::close(root);
            }
            return false;
        }
        way_.Push(root, QByteArray(), status);
        walk_.refusal = Judged(root, QStringLiteral("/"), status);
        return walk_.refusal.isEmpty();
    }

    bool Take() {
        const Step step = pending_.front();
        if (step.name == ".") {
            pending_.pop_front();
            return true;
        }
        if (step.name == "..") {
            pending_.pop_front();
            way_.Up();
            return true;
        }
        const QString path = way_.PathOf(step.name);
        struct stat found {};
        if (::fstatat(way_.Last(), step.name.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            return MakeMissing(step, path);
        }
        if (S_ISLNK(found.st_mode)) {
            return FollowLink(step, found, path);
        }
        if (!S_ISDIR(found.st_mode)) {
            if (step.below) {
                walk_.refusal = NotAFolderWords(found, QFile::decodeName(step.name));
            } else {
                walk_.code = ENOTDIR;
            }
            return false;
        }
        return Enter(step, path);
    }

    // A name not there: made when the walk makes folders, and looked at again, made or not.
    bool MakeMissing(const Step& step, const QString& path) {
        if (errno != ENOENT || !make_) {
            walk_.code = errno;
            return false;
        }
        if (::mkdirat(way_.Last(), step.name.constData(), 0777) == 0) {
            walk_.made << path;
        } else if (errno != EEXIST) {
            walk_.code = errno;
            return false;
        }
        return true;
    }

    // A link: its way walked instead of its name, if it is root's or the author's and stands at or
    // above the folder the author named.
    bool FollowLink(const Step& step, const struct stat& found, const QString& path) {
        // Another user's link may be turned to any folder at any time: told as theirs.
        if (found.st_uid != ::geteuid() && found.st_uid != 0) {
            walk_.refusal = OthersFolderWords(path, found.st_uid);
            return false;
        }
        if (step.below) {
            walk_.refusal = NotAFolderWords(found, QFile::decodeName(step.name));
            return false;
        }
        QByteArray pointed(PATH_MAX, '\0');
        const ssize_t size = ::readlinkat(way_.Last(), step.name.constData(), pointed.data(), pointed.size());
        if (size <= 0 || size >= pointed.size() || ++links_ > kMostLinks) {
            walk_.code = size < 0 ? errno : ELOOP;
            return false;
        }
        pointed.truncate(size);
        pending_.pop_front();
        const QList<QByteArray> inner = Names(pointed);
        for (auto name = inner.rbegin(); name != inner.rend(); ++name) {
            pending_.push_front({*name, false});
        }
        if (pointed.startsWith('/')) {
            way_.BackToRoot();
        }
        return true;
    }

    // A folder: opened from the one held before it without following a link, and judged through
    // its descriptor.
    bool Enter(const Step& step, const QString& path) {
        const int fd =
            ::openat(way_.Last(), step.name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // Swapped for a link or a file between the look and the open: looked at again.
            if ((errno == ENOTDIR || errno == ELOOP || errno == ENOENT) && ++retries_ < 4) {
                return true;
            }
            walk_.code = errno;
            return false;
        }
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            walk_.code = errno;
            ::close(fd);
            return false;
        }
        way_.Push(fd, step.name, status);
        pending_.pop_front();
        walk_.refusal = Judged(fd, path, status);
        return walk_.refusal.isEmpty();
    }

    Way way_;
    std::deque<Step> pending_;
    Walk walk_;
    bool make_ = false;
    int links_ = 0;
    int retries_ = 0;
};

}  // namespace

Walk To(const QString& folder, const QString& named, bool make) {
    return Walker(Steps(folder, named), make).Run();
}

}  // namespace FolderWay
