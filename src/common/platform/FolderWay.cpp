#include "common/platform/FolderWay.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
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

Held HeldAt(int in, const QByteArray& name, const QString& path) {
    const int fd = ::openat(in, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        const int code = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        errno = code;
        return {};
    }
    return Held(fd, path, status);
}

bool InGroup(uid_t uid, gid_t gid) {
    std::vector<gid_t> groups;
    if (uid == ::geteuid()) {
        // This process's own groups, which may differ from what the group database says of its
        // user (a session started with fewer).
        if (gid == ::getegid()) {
            return true;
        }
        const int count = ::getgroups(0, nullptr);
        groups.resize(count > 0 ? static_cast<size_t>(count) : 0);
        groups.resize(static_cast<size_t>(std::max(count > 0 ? ::getgroups(count, groups.data()) : 0, 0)));
    } else {
        struct passwd entry {};
        struct passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
            return false;
        }
        if (entry.pw_gid == gid) {
            return true;
        }
        int count = 64;
        groups.resize(static_cast<size_t>(count));
        if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
            groups.resize(static_cast<size_t>(count));
            if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
                return false;
            }
        }
        groups.resize(static_cast<size_t>(count));
    }
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

namespace {

// Nobody but its owner may write it: neither its group class (an access list's entries among them,
// whose mask the group bits show) nor others.
bool OnlyOwnerWrites(const struct stat& folder) {
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool OnlyAuthorWrites(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && OnlyOwnerWrites(folder);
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

// A folder is named by its whole path as walked (every link resolved): its last name alone
// ("shared", "web") leaves the author to guess which of many it is.
QString ShownName(const QString& path) {
    return QDir::toNativeSeparators(path);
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

QString OthersFolderWords(const QString& path, uid_t owner) {
    return LocalText("FilePlacer.kCarpetaAjena",
                     "the folder \"%1\" is another user's (\"%2\"), who may replace whatever is put into it")
        .arg(ShownName(path), OwnFile::OwnerName(owner));
}

QString NotAFolderWords(const struct stat& found, const QString& path) {
    return LocalText("FilePlacer.kNoEsCarpeta", "there is %1 at the place of the folder \"%2\"")
        .arg(OwnFile::Words(OwnFile::Of(found)), ShownName(path));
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

// The access list (kind: "system.posix_acl_access") or default access list
// ("system.posix_acl_default") of the folder held at fd into list: its size, or -1 with errno.
// Read through the folder itself where the author may read it (an O_PATH descriptor gives no
// attributes); else by its path, and taken only if the path named the folder held before and
// after the read (ESTALE otherwise), so that the list judged is never another folder's.
ssize_t ListOf(const char* kind, int fd, const QString& path, const struct stat& status, QByteArray& list) {
    const int opened = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ssize_t size = -1;
    if (opened >= 0) {
        size = WholeAttribute(list,
                              [&](char* data, size_t room) { return ::fgetxattr(opened, kind, data, room); });
        ::close(opened);
    } else if (OwnFile::StillNamed(path, status)) {
        const QByteArray name = QFile::encodeName(path);
        size = WholeAttribute(
            list, [&](char* data, size_t room) { return ::lgetxattr(name.constData(), kind, data, room); });
        if (!OwnFile::StillNamed(path, status)) {
            size = -1;
            errno = ESTALE;
        }
    } else {
        errno = ESTALE;
    }
    return size;
}

constexpr const char* kAccessList = "system.posix_acl_access";
constexpr const char* kDefaultList = "system.posix_acl_default";

// A list read: its size and entries, or none (ENODATA, ENOTSUP), or unreadable.
struct List {
    enum class State { None, Read, Unreadable } state = State::None;
    QByteArray bytes;
    ssize_t size = 0;
    quint16 mask = 07;

    quint32 Tag(qsizetype at) const { return LittleEndian(bytes, at, 2); }
    quint32 Id(qsizetype at) const { return LittleEndian(bytes, at + 4, 4); }
    bool Writes(qsizetype at) const { return (LittleEndian(bytes, at + 2, 2) & mask & kAclWrite) != 0; }
};

List ReadList(const char* kind, int fd, const QString& path, const struct stat& status) {
    List list;
    list.bytes.resize(4 + 8 * 64);
    list.size = ListOf(kind, fd, path, status, list.bytes);
    if (list.size < 0 && (errno == ENODATA || errno == ENOTSUP)) {
        return list;
    }
    if (list.size < 4 || (list.size - 4) % 8 != 0 || LittleEndian(list.bytes, 0, 4) != kAclVersion) {
        list.state = List::State::Unreadable;
        return list;
    }
    list.state = List::State::Read;
    for (qsizetype at = 4; at < list.size; at += 8) {
        if (list.Tag(at) == kAclMask) {
            list.mask = static_cast<quint16>(LittleEndian(list.bytes, at + 2, 2));
        }
    }
    return list;
}

QString UnreadableListWords(const QString& shown) {
    return LocalText("FilePlacer.kListaIlegible",
                     "the access list of the folder \"%1\" cannot be read, so it is not known who else may "
                     "replace whatever is put into it")
        .arg(shown);
}

// Why others than the author and root may write the folder held at fd (at path) through its group
// class: the owning group the author is not in, or an access list's named user or group. The group
// class's write bit of the mode is the access list's mask where the folder has a list.
QString GroupClassWriters(int fd, const QString& path, const struct stat& status) {
    const QString shown = ShownName(path);
    const QString byGroup = LocalText("FilePlacer.kCarpetaGrupo",
                                      "the group \"%1\" may write the folder \"%2\" (its mode is %3), and so "
                                      "replace whatever is put into it");
    const List list = ReadList(kAccessList, fd, path, status);
    if (list.state == List::State::None) {
        return InGroup(::geteuid(), status.st_gid)
                   ? QString()
                   : byGroup.arg(GroupName(status.st_gid), shown, ModeText(status.st_mode));
    }
    if (list.state == List::State::Unreadable) {
        return UnreadableListWords(shown);
    }
    for (qsizetype at = 4; at < list.size; at += 8) {
        const quint32 tag = list.Tag(at);
        const quint32 id = list.Id(at);
        if (!list.Writes(at)) {
            continue;
        }
        if (tag == kAclNamedUser && id != ::geteuid() && id != 0) {
            return LocalText("FilePlacer.kCarpetaListaUsuario",
                             "the user \"%1\" may write the folder \"%2\" through its access list, and so "
                             "replace whatever is put into it")
                .arg(OwnFile::OwnerName(id), shown);
        }
        if (tag == kAclOwningGroup && !InGroup(::geteuid(), status.st_gid)) {
            return byGroup.arg(GroupName(status.st_gid), shown, ModeText(status.st_mode));
        }
        if (tag == kAclNamedGroup && !InGroup(::geteuid(), id)) {
            return LocalText("FilePlacer.kCarpetaListaGrupo",
                             "the group \"%1\" may write the folder \"%2\" through its access list, and so "
                             "replace whatever is put into it")
                .arg(GroupName(id), shown);
        }
    }
    return {};
}

// Why the default access list of the folder held at fd lets others than the author and root write
// what is made in it: every file or folder made there takes the list's named users and groups as
// its own, whatever the umask says, and the kernel gives a file nobody asked it for (a journal
// among them) the same. Judged as the folder's own list is.
QString DefaultListWriters(int fd, const QString& path, const struct stat& status) {
    const List list = ReadList(kDefaultList, fd, path, status);
    if (list.state == List::State::None) {
        return {};
    }
    const QString shown = ShownName(path);
    if (list.state == List::State::Unreadable) {
        return UnreadableListWords(shown);
    }
    for (qsizetype at = 4; at < list.size; at += 8) {
        const quint32 id = list.Id(at);
        if (!list.Writes(at)) {
            continue;
        }
        if (list.Tag(at) == kAclNamedUser && id != ::geteuid() && id != 0) {
            return LocalText(
                       "FilePlacer.kListaPredeterminadaUsuario",
                       "the default access list of the folder \"%1\" lets the user \"%2\" write whatever "
                       "is made in it, and so change what is put into it")
                .arg(shown, OwnFile::OwnerName(id));
        }
        if (list.Tag(at) == kAclNamedGroup && !InGroup(::geteuid(), id)) {
            return LocalText(
                       "FilePlacer.kListaPredeterminadaGrupo",
                       "the default access list of the folder \"%1\" lets the group \"%2\" write whatever "
                       "is made in it, and so change what is put into it")
                .arg(shown, GroupName(id));
        }
    }
    return {};
}

// Who besides root and the author may change the folder through its mode and access list.
QString ModeWriters(int fd, const QString& path, const struct stat& status) {
    if (status.st_uid != ::geteuid() && status.st_uid != 0) {
        return OthersFolderWords(path, status.st_uid);
    }
    if (OnlyOwnerWrites(status) || (status.st_mode & S_ISVTX) != 0) {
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

// Why the folder held at fd (at path), with the status read through that descriptor, may not be on
// the way to what the author writes: who besides root and the author may change it, or what is
// made in it.
QString Judged(int fd, const QString& path, const struct stat& status) {
    if (QString why = ModeWriters(fd, path, status); !why.isEmpty()) {
        return why;
    }
    return DefaultListWriters(fd, path, status);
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

// The way walked so far: the folders held from where it began down, their names and statuses.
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
        statuses_.push_back(status);
    }
    // Back to the folder above ("..": the root's is the root). A way that began below the root
    // goes no higher than where it began.
    void Up() {
        if (fds_.size() > 1) {
            ::close(fds_.back());
            fds_.pop_back();
            names_.removeLast();
            statuses_.pop_back();
        }
    }
    void BackToRoot() {
        while (fds_.size() > 1) {
            Up();
        }
    }
    QString Path() const {
        if (names_.size() == 1) {
            return names_.front().isEmpty() ? QStringLiteral("/") : QFile::decodeName(names_.front());
        }
        return QFile::decodeName(QList<QByteArray>(names_.begin() + 1, names_.end())
                                     .join('/')
                                     .prepend('/')
                                     .prepend(names_.front()));
    }
    QString PathOf(const QByteArray& name) const {
        const QString folder = Path();
        return folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
               QFile::decodeName(name);
    }
    // Hands the last folder over: the one above it is then the last (none once the way is empty).
    Held TakeLast() {
        if (fds_.empty()) {
            return {};
        }
        const QString path = Path();
        const int fd = fds_.back();
        const struct stat status = statuses_.back();
        fds_.pop_back();
        names_.removeLast();
        statuses_.pop_back();
        return Held(fd, path, status);
    }

  private:
    std::vector<int> fds_;
    // The first is the path where the way began (empty: the root's).
    QList<QByteArray> names_;
    std::vector<struct stat> statuses_;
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

    // From the root, judged first.
    Walk Run() { return Start() ? Finish() : std::move(walk_); }
    // From a folder held, judged before.
    Walk RunFrom(const Held& from) {
        const int fd = ::fcntl(from.Fd(), F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            walk_.code = errno;
            return std::move(walk_);
        }
        way_.Push(fd, QFile::encodeName(from.Path()), from.Status());
        return Finish();
    }

  private:
    Walk Finish() {
        while (!pending_.empty()) {
            if (!Take()) {
                return std::move(walk_);
            }
        }
        walk_.folder = way_.TakeLast();
        walk_.above = way_.TakeLast();
        return std::move(walk_);
    }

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
                walk_.refusal = NotAFolderWords(found, path);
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
            walk_.refusal = NotAFolderWords(found, path);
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

Walk Below(const Held& from, const QString& relative, bool make) {
    std::deque<Step> steps;
    for (const QByteArray& name : Names(QFile::encodeName(relative))) {
        // Names the program chose below a folder held: nothing that leads out of it.
        if (name == "." || name == "..") {
            Walk refused;
            refused.code = EINVAL;
            return refused;
        }
        steps.push_back({name, true});
    }
    return Walker(std::move(steps), make).RunFrom(from);
}

}  // namespace FolderWay
