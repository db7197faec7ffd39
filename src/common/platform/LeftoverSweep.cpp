#include "common/platform/LeftoverSweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#include "common/platform/OwnFile.h"

namespace {

const QString kPrefix = QStringLiteral(".orvenda-");
// Long enough that no name a person gives a folder matches it by chance.
constexpr int kRandomLength = 24;
// The marker of a staging folder is an empty file named after the folder's own random part: an
// empty file takes no room on a disk that has no byte left, and no person names a file so by
// chance.
const QString kMarkerPrefix = QStringLiteral(".orvenda-staging-");

const QRegularExpression& StagingName() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\.orvenda-([A-Za-z0-9]{%1})$").arg(kRandomLength));
    return pattern;
}

QString MarkerName(const QString& folderName) {
    return kMarkerPrefix + StagingName().match(folderName).captured(1);
}

QString RandomName() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = kPrefix;
    for (int i = 0; i < kRandomLength; ++i) {
        name += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
    }
    return name;
}

// Makes the marker, a new empty file; errno tells why not.
bool WriteMarker(const QString& folder, const QString& name) {
    const int fd = OwnFile::Create(QDir(folder).filePath(MarkerName(name)), 0600);
    return fd >= 0 && ::close(fd) == 0;
}

// The names in the folder open at fd, read through a descriptor of its own.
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

bool RemoveAt(int parent, const QByteArray& name);

// Removes everything in the folder open at fd but the entry named `keep`, by names relative to
// the descriptor: a link is removed itself, never followed.
bool EmptyAt(int fd, const QByteArray& keep) {
    bool removed = true;
    for (const QByteArray& name : NamesIn(fd)) {
        if (name != keep) {
            removed = RemoveAt(fd, name) && removed;
        }
    }
    return removed;
}

// Removes the entry of the folder open at parent: a file or link as it is, a folder (opened
// without following a link) emptied through its own descriptor first.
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

// Whether the folder open at fd, named `name`, is a staging folder of this user's: a real folder
// of this user's holding its marker, an empty file of this user's.
bool IsOwnStagingAt(int fd, const QString& name) {
    struct stat folder {};
    if (!StagingName().match(name).hasMatch() || ::fstat(fd, &folder) != 0 || !S_ISDIR(folder.st_mode) ||
        folder.st_uid != ::geteuid()) {
        return false;
    }
    struct stat marker {};
    return OwnFile::At(fd, QFile::encodeName(MarkerName(name)), &marker) == OwnFile::Kind::Own &&
           marker.st_size == 0;
}

// Removes the staging folder `name` of the folder open at parent, its marker last: a run cut off
// on the way leaves a folder that the next sweep still knows as its own. The folder is opened
// once, without following a link, and what is checked through that descriptor is what is
// emptied: a co-user who swaps a link in for it between the two empties nothing of theirs.
bool RemoveStagingAt(int parent, const QString& name, bool checked) {
    const QByteArray bytes = QFile::encodeName(name);
    const int fd = ::openat(parent, bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool removed = false;
    if (!checked || IsOwnStagingAt(fd, name)) {
        if (LeftoverSweep::beforeRemoval != nullptr) {
            LeftoverSweep::beforeRemoval(name);
        }
        const QByteArray marker = QFile::encodeName(MarkerName(name));
        removed = EmptyAt(fd, marker) && ::unlinkat(fd, marker.constData(), 0) == 0;
    }
    ::close(fd);
    return removed && ::unlinkat(parent, bytes.constData(), AT_REMOVEDIR) == 0;
}

// The same for the run's own staging folder, by its path.
bool RemoveStaging(const QString& path) {
    const QFileInfo info(path);
    const int parent =
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        return false;
    }
    const bool removed = RemoveStagingAt(parent, info.fileName(), false);
    ::close(parent);
    return removed;
}

}  // namespace

void (*LeftoverSweep::beforeRemoval)(const QString& name) = nullptr;

bool LeftoverSweep::IsOwnLeftover(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool own = IsOwnStagingAt(fd, QFileInfo(path).fileName());
    ::close(fd);
    return own;
}

std::shared_ptr<LeftoverSweep> LeftoverSweep::Hold(const QString& folder) {
    // Every report is written on the GUI thread.
    static QHash<QString, std::weak_ptr<LeftoverSweep>> held;
    const QString key = QFileInfo(folder).absoluteFilePath();
    if (auto sweep = held.value(key).lock()) {
        return sweep;
    }
    auto sweep = std::make_shared<LeftoverSweep>(key);
    held.insert(key, sweep);
    return sweep;
}

LeftoverSweep::LeftoverSweep(const QString& folder) : folder_(folder) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    // Another run that writes into the folder now holds it: its staging folder is no leftover.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        for (const QByteArray& entry : NamesIn(fd_)) {
            const QString name = QFile::decodeName(entry);
            if (StagingName().match(name).hasMatch() && RemoveStagingAt(fd_, name, true)) {
                ++removed_;
            }
        }
    }
    // Shared from now on: runs of other copies may write beside this one, and none of them sweeps.
    ::flock(fd_, LOCK_SH);
}

LeftoverSweep::~LeftoverSweep() {
    if (!staging_.isEmpty()) {
        RemoveStaging(staging_);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

QString LeftoverSweep::StagingFolder() {
    if (!staging_.isEmpty()) {
        return staging_;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = RandomName();
        const QString path = QDir(folder_).filePath(name);
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return {};
        }
        // The marker goes in before anything else: a run cut off before it leaves a folder that
        // no sweep can prove its own, and so one that stays, empty.
        if (!WriteMarker(path, name)) {
            const int error = errno;
            QFile::remove(QDir(path).filePath(MarkerName(name)));
            QDir().rmdir(path);
            errno = error;
            return {};
        }
        staging_ = path;
        return staging_;
    }
    errno = EEXIST;
    return {};
}

QString LeftoverSweep::TemporaryFilePattern(const QString& place) {
    const QString staging = StagingFolder();
    return staging.isEmpty()
               ? QString()
               : QDir(staging).filePath(QFileInfo(place).fileName() + QStringLiteral(".XXXXXX"));
}

QString LeftoverSweep::PrivateFolderPattern() {
    const QString staging = StagingFolder();
    return staging.isEmpty() ? QString() : QDir(staging).filePath(QStringLiteral("XXXXXX"));
}
