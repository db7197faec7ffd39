#include "common/sql/JournalFiles.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/platform/PlatformServices.h"
#include "common/platform/SurveyFileLock.h"

namespace JournalFiles {

namespace {

constexpr QLatin1String kJournal("-journal");
constexpr QLatin1String kLog("-wal");

QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

// A journal's descriptor never one of the three standard ones (which a process started with one
// of them closed hands out first): a stray write meant for the terminal would land in it.
int AboveStandard(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    ::close(fd);
    errno = error;
    return moved;
}

// An access list that gives the database's group, which the journal's owner is not in, what the
// database's mode gives it, the owner's own group nothing and everyone else what the database
// gives them (in the layout of the system's "system.posix_acl_access" attribute). False where the
// file system keeps no such lists.
bool GrantGroup(int fd, gid_t group, mode_t mode) {
    const auto perm = [](mode_t bits) {
        return static_cast<quint16>(((bits & 4) != 0 ? 4 : 0) | ((bits & 2) != 0 ? 2 : 0));
    };
    constexpr quint32 kNoId = 0xFFFFFFFF;
    const struct {
        quint16 tag;
        quint16 perm;
        quint32 id;
    } entries[] = {
        {0x01, 6, kNoId},                // the owner
        {0x04, 0, kNoId},                // the owner's group
        {0x08, perm(mode >> 3), group},  // the database's group
        {0x10, perm(mode >> 3), kNoId},  // the most any group gets
        {0x20, perm(mode), kNoId},       // everyone else
    };
    QByteArray list;
    const auto put = [&list](auto value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            list.append(static_cast<char>((static_cast<quint64>(value) >> (8 * i)) & 0xFF));
        }
    };
    put(2, 4);  // the layout's version
    for (const auto& entry : entries) {
        put(entry.tag, 2);
        put(entry.perm, 2);
        put(entry.id, 4);
    }
    return ::fsetxattr(fd, "system.posix_acl_access", list.constData(), static_cast<size_t>(list.size()),
                       0) == 0;
}

// The new journal opens for those who may read the database and for nobody else: the database's
// own mode, and its group where that group may use it. An owner outside that group gives the group
// its due by an access list where the file system keeps them (and else nothing: the group then
// writes the journal only once its owner has closed the survey). Run as root, the journal is the
// database owner's, as SQLite makes it.
void Shape(int fd, const struct stat& database) {
    // The survey's mode decides who may write its journal, not an access list the folder's
    // default list handed on to it.
    ::fremovexattr(fd, "system.posix_acl_access");
    mode_t mode = database.st_mode & 0666;
    if (::geteuid() == 0) {
        if (::fchown(fd, database.st_uid, database.st_gid) != 0) {
            mode &= ~mode_t(0066);
        }
    } else if ((mode & 0060) != 0 && ::fchown(fd, static_cast<uid_t>(-1), database.st_gid) != 0) {
        if (GrantGroup(fd, database.st_gid, mode)) {
            return;
        }
        mode &= ~mode_t(0060);
    }
    ::fchmod(fd, mode | S_IRUSR | S_IWUSR);
}

// A new journal at a free name: the descriptor, or -1 with errno (EEXIST when the name was taken
// meanwhile).
int Make(const QString& name, const struct stat& database) {
    struct stat made {};
    const int fd = AboveStandard(OwnFile::Create(name, S_IRUSR | S_IWUSR, &made));
    if (fd >= 0) {
        Shape(fd, database);
    }
    return fd;
}

// Opens the file found at name that counts, checked to be the one found and to count still.
int OpenFound(const QString& name, const struct stat& found, const struct stat& database, bool write) {
    const int fd = AboveStandard(::open(Bytes(name).constData(), (write ? O_RDWR : O_RDONLY) | O_NOFOLLOW |
                                                                     O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd < 0) {
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !OwnFile::SameFile(opened, found) ||
        Judge(name, opened, database) != Standing::Counts) {
        ::close(fd);
        errno = EAGAIN;  // swapped between the look and the open: looked at again
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Whether this user can write the journal that counts, found at name.
bool Writable(const QString& name, const struct stat& found, const struct stat& database) {
    const int fd = OpenFound(name, found, database, true);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

Obstacle ObstacleOf(const QString& name, const struct stat& found) {
    Obstacle obstacle;
    obstacle.kind = OwnFile::Of(found);
    obstacle.secondName = obstacle.kind == OwnFile::Kind::Own && found.st_nlink > 1;
    obstacle.rulesUnknown = obstacle.secondName && SecondNamesRule() == SecondNames::Unknown;
    obstacle.owner = OwnFile::OwnerName(found.st_uid);
    obstacle.name = QFileInfo(name).fileName();
    obstacle.hot = IsHot(name, found);
    return obstacle;
}

// Whether what does not count at name, found so, may go: nothing in it is to be played back, and
// it is removed while it is still the one found, by its name (never a folder, nor what a link
// points to). False where it stays.
bool RemoveForeign(const QString& name, const struct stat& found) {
    return !IsHot(name, found) && OwnFile::RemoveIfStill(name, found);
}

bool StatusOf(const QString& database, struct stat* status) {
    return !database.isEmpty() && ::stat(Bytes(database).constData(), status) == 0 &&
           S_ISREG(status->st_mode);
}

}  // namespace

QString JournalOf(const QString& database) {
    const QFileInfo info(database);
    QString file = info.canonicalFilePath();
    if (file.isEmpty()) {
        file = QDir::cleanPath(info.absoluteFilePath());
    }
    return file + kJournal;
}

QString DatabaseOf(const QString& name) {
    for (const QLatin1String suffix : {kJournal, kLog}) {
        if (name.size() > suffix.size() && name.endsWith(suffix)) {
            return name.chopped(suffix.size());
        }
    }
    return {};
}

namespace {

int ReadProtectedHardlinks() {
    const int fd = ::open("/proc/sys/fs/protected_hardlinks", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    char text[16] = {};
    const ssize_t got = ::read(fd, text, sizeof(text) - 1);
    ::close(fd);
    bool read = false;
    const int value = got > 0 ? QByteArray(text, static_cast<qsizetype>(got)).trimmed().toInt(&read) : -1;
    return read ? value : -1;
}

// Whether nobody but this user or root may make a name in the folder that holds the file found at
// name: the folder is this user's or root's and neither its group class (an access list's mask
// where it has one) nor everyone else may write it, and the file stands in that very folder.
bool OnlyOursMakeNamesBeside(const QString& name, const struct stat& found) {
    const QFileInfo info(name);
    const int folder = ::open(Bytes(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    struct stat status {};
    struct stat entry {};
    const bool ours =
        ::fstat(folder, &status) == 0 && (status.st_uid == ::geteuid() || status.st_uid == 0) &&
        (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
        ::fstatat(folder, Bytes(info.fileName()).constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
        OwnFile::SameFile(entry, found);
    ::close(folder);
    return ours;
}

}  // namespace

int (*protectedHardlinks)() = ReadProtectedHardlinks;

SecondNames SecondNamesRule() {
    switch (protectedHardlinks != nullptr ? protectedHardlinks() : -1) {
        case 1:
            return SecondNames::Guarded;
        case 0:
            return SecondNames::Anyone;
        default:
            return SecondNames::Unknown;
    }
}

Standing Judge(const QString& name, const struct stat& found, const struct stat& database) {
    if (!S_ISREG(found.st_mode)) {
        return Standing::Foreign;
    }
    // Nobody but this user (or root) makes a file this user owns: whatever its mode (a survey
    // whose group lost its write bit after a crash), it is this user's journal. Whatever its other
    // names too (a backup of hard links), where only this user put it at this name: nobody else
    // makes names in its folder, or the kernel lets nobody else give this user's file a name.
    if (found.st_uid == ::geteuid()) {
        return found.st_nlink == 1 || OnlyOursMakeNamesBeside(name, found) ||
                       SecondNamesRule() == SecondNames::Guarded
                   ? Standing::Counts
                   : Standing::Foreign;
    }
    // One name: a second one would be someone's other file, written through the journal's.
    if (found.st_nlink != 1 || !SurveyFileLock::MayWrite(found.st_uid, database)) {
        return Standing::Foreign;
    }
    // SQLite gives a journal the database's mode: one that others may write who may not write the
    // database is not a writer's journal as it was left.
    if ((found.st_mode & S_IWOTH) != 0 && (database.st_mode & S_IWOTH) == 0) {
        return Standing::Foreign;
    }
    if ((found.st_mode & S_IWGRP) != 0 && (database.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return Standing::Foreign;
    }
    return Standing::Counts;
}

Standing At(const QString& name, const struct stat& database, struct stat* found) {
    struct stat status {};
    if (OwnFile::At(name, &status) == OwnFile::Kind::Nothing) {
        return Standing::Nothing;
    }
    if (found != nullptr) {
        *found = status;
    }
    return Judge(name, status, database);
}

int Open(const QString& name, const struct stat& database, bool write, bool create) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat found {};
        Standing standing = At(name, database, &found);
        if (standing == Standing::Counts) {
            const int fd = OpenFound(name, found, database, write);
            if (fd >= 0 || (errno != ENOENT && errno != EAGAIN && errno != EACCES && errno != EPERM)) {
                return fd;
            }
            if (errno == ENOENT || errno == EAGAIN) {
                continue;
            }
            // A writer's journal this user may not write. SQLite opens a journal to create it only
            // with the database's write lock, so nobody else is writing with it: with nothing in it
            // to play back, this user's takes its place, as SQLite would have written over it.
            if (!create || !name.endsWith(kJournal) || IsHot(name, found)) {
                errno = EACCES;
                return -1;
            }
            standing = Standing::Foreign;
        }
        if (!create) {
            errno = ENOENT;  // what does not count is not there for SQLite
            return -1;
        }
        if (standing == Standing::Foreign && !RemoveForeign(name, found)) {
            errno = EEXIST;
            return -1;
        }
        if (standing == Standing::Nothing) {
            const int fd = Make(name, database);
            if (fd >= 0 || errno != EEXIST) {
                return fd;
            }
        }
    }
    errno = EAGAIN;
    return -1;
}

bool IsHot(const QString& name, const struct stat& found) {
    if (!S_ISREG(found.st_mode) || found.st_size == 0) {
        return false;
    }
    const int fd = ::open(Bytes(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return true;
    }
    struct stat opened {};
    char first = 0;
    ssize_t got = -1;
    if (::fstat(fd, &opened) == 0 && OwnFile::SameFile(opened, found)) {
        do {
            got = ::pread(fd, &first, 1, 0);
        } while (got < 0 && errno == EINTR);
    }
    ::close(fd);
    return got != 0 && (got < 0 || first != 0);
}

bool HasHotJournal(const QString& database) {
    struct stat status {};
    const QString name = JournalOf(database);
    struct stat found {};
    return StatusOf(database, &status) && At(name, status, &found) == Standing::Counts && IsHot(name, found);
}

bool HasHotFileAtJournalsName(const QString& database) {
    struct stat status {};
    const QString name = JournalOf(database);
    struct stat found {};
    return StatusOf(database, &status) && At(name, status, &found) != Standing::Nothing && IsHot(name, found);
}

QString Obstacle::Described() const {
    return LocalText("JournalFiles.kDescrito", "%1 belonging to the user %2")
        .arg(OwnFile::Words(kind), owner);
}

Obstacle Prepare(const QString& database) {
    struct stat status {};
    if (!StatusOf(database, &status)) {
        return {};
    }
    const QString journal = JournalOf(database);
    // A log that does not count is never read (JournalGuard), nor is the log's shared memory
    // without it; what does not count there goes where it can all the same, a hot log never
    // (the shared memory holds nothing that is played back).
    const QString file = journal.chopped(kJournal.size());
    struct stat found {};
    if (At(file + kLog, status, &found) == Standing::Foreign) {
        RemoveForeign(file + kLog, found);
    }
    if (At(file + QLatin1String("-shm"), status, &found) == Standing::Foreign) {
        OwnFile::RemoveIfStill(file + QLatin1String("-shm"), found);
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Standing standing = At(journal, status, &found);
        if (standing == Standing::Counts) {
            // SQLite's: played back when it is hot. A writer's journal this user may not write,
            // with nothing in it to play back, gives way at the first write where this user may
            // remove it (in a folder with the sticky bit, only its owner may).
            struct stat folder {};
            if (Writable(journal, found, status) || IsHot(journal, found) ||
                ::stat(Bytes(QFileInfo(journal).absolutePath()).constData(), &folder) != 0 ||
                !OwnFile::OthersEntriesStay(folder)) {
                return {};
            }
            return ObstacleOf(journal, found);
        }
        if (standing == Standing::Foreign) {
            if (!RemoveForeign(journal, found)) {
                return ObstacleOf(journal, found);
            }
            continue;
        }
        const int fd = Make(journal, status);
        if (fd >= 0) {
            ::close(fd);
            return {};
        }
        if (errno == ENOSPC || errno == EDQUOT) {
            Obstacle full;
            full.noRoom = true;
            full.name = QFileInfo(journal).fileName();
            return full;
        }
        if (errno != EEXIST) {
            return {};  // SQLite meets the same failure at the first write, and tells it
        }
    }
    return {};
}

Obstacle InTheWay(const QString& database) {
    struct stat status {};
    struct stat found {};
    const QString journal = JournalOf(database);
    if (!StatusOf(database, &status)) {
        return {};
    }
    const Standing standing = At(journal, status, &found);
    if (standing == Standing::Nothing || (standing == Standing::Counts && Writable(journal, found, status))) {
        return {};
    }
    return ObstacleOf(journal, found);
}

void RemoveIdle(const QString& name) {
    struct stat database {};
    struct stat found {};
    // Run as root, the journal was made the database owner's.
    if (!StatusOf(DatabaseOf(name), &database) || At(name, database, &found) != Standing::Counts ||
        (found.st_uid != ::geteuid() && ::geteuid() != 0) || IsHot(name, found)) {
        return;
    }
    OwnFile::RemoveIfStill(name, found);
}

}  // namespace JournalFiles
