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
#include <climits>

#include "common/platform/FolderWay.h"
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

QString RandomName();

// Makes the marker in the staging folder open at fd, a new empty file; errno tells why not.
bool WriteMarker(int fd, const QString& name) {
    const int marker = ::openat(fd, QFile::encodeName(MarkerName(name)).constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    return marker >= 0 && ::close(marker) == 0;
}

// A random ending of a name: letters and digits.
QString RandomEnding(int length) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString ending;
    for (int i = 0; i < length; ++i) {
        ending += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
    }
    return ending;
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
        removed = OwnFile::EmptyAt(fd, marker) && ::unlinkat(fd, marker.constData(), 0) == 0;
    }
    ::close(fd);
    return removed && ::unlinkat(parent, bytes.constData(), AT_REMOVEDIR) == 0;
}

QString RandomName() {
    return kPrefix + RandomEnding(kRandomLength);
}

// The device and inode of the folder open at fd, which tell it apart whatever its path.
QString Identity(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino)
                                     : QString();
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

namespace {

// Every report is written on the GUI thread.
QHash<QString, std::weak_ptr<LeftoverSweep>>& Held() {
    static QHash<QString, std::weak_ptr<LeftoverSweep>> held;
    return held;
}

template <typename Folder>
std::shared_ptr<LeftoverSweep> HoldOne(const QString& key, const Folder& folder) {
    if (auto sweep = Held().value(key).lock(); sweep && !key.isEmpty()) {
        return sweep;
    }
    auto sweep = std::make_shared<LeftoverSweep>(folder);
    if (!key.isEmpty()) {
        Held().insert(key, sweep);
    }
    return sweep;
}

}  // namespace

std::shared_ptr<LeftoverSweep> LeftoverSweep::Hold(const FolderWay::Held& folder) {
    return HoldOne(Identity(folder.Fd()), folder);
}

std::shared_ptr<LeftoverSweep> LeftoverSweep::Hold(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const QString key = fd >= 0 ? Identity(fd) : QString();
    if (fd >= 0) {
        ::close(fd);
    }
    return HoldOne(key, QFileInfo(folder).absoluteFilePath());
}

LeftoverSweep::LeftoverSweep(const FolderWay::Held& folder) : folder_(folder.Path()) {
    fd_ = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Begin();
}

LeftoverSweep::LeftoverSweep(const QString& folder) : folder_(folder) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Begin();
}

void LeftoverSweep::Begin() {
    if (fd_ < 0) {
        return;
    }
    // Another run that writes into the folder now holds it: its staging folder is no leftover.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        for (const QByteArray& entry : OwnFile::NamesIn(fd_)) {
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
    if (stagingFd_ >= 0) {
        ::close(stagingFd_);
        RemoveStagingAt(fd_, QFile::decodeName(staging_), false);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int LeftoverSweep::Staging() {
    if (stagingFd_ >= 0) {
        return stagingFd_;
    }
    if (fd_ < 0) {
        // The folder could not be opened: errno of the open stands, as good as any.
        struct stat status {};
        errno = ::stat(QFile::encodeName(folder_).constData(), &status) == 0 && !S_ISDIR(status.st_mode)
                    ? ENOTDIR
                    : (errno != 0 ? errno : ENOENT);
        return -1;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = RandomName();
        const QByteArray bytes = QFile::encodeName(name);
        if (::mkdirat(fd_, bytes.constData(), 0700) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        const int staging = ::openat(fd_, bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // The marker goes in before anything else: a run cut off before it leaves a folder that
        // no sweep can prove its own, and so one that stays, empty.
        if (staging < 0 || !WriteMarker(staging, name)) {
            const int error = errno;
            if (staging >= 0) {
                ::unlinkat(staging, QFile::encodeName(MarkerName(name)).constData(), 0);
                ::close(staging);
            }
            ::unlinkat(fd_, bytes.constData(), AT_REMOVEDIR);
            errno = error;
            return -1;
        }
        staging_ = bytes;
        stagingFd_ = staging;
        return stagingFd_;
    }
    errno = EEXIST;
    return -1;
}

QString LeftoverSweep::StagingFolder() {
    return Staging() < 0 ? QString() : QDir(folder_).filePath(QFile::decodeName(staging_));
}

int LeftoverSweep::CreateFile(const QString& place, QByteArray* name) {
    if (Staging() < 0) {
        return -1;
    }
    // The place's name, cut where it would not leave room for the ending.
    QString base = QFileInfo(place).fileName();
    while (QFile::encodeName(base).size() > NAME_MAX - 7) {
        base.chop(1);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray candidate = QFile::encodeName(base + QLatin1Char('.') + RandomEnding(6));
        const int fd = ::openat(stagingFd_, candidate.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

QByteArray LeftoverSweep::MakeFolder() {
    if (Staging() < 0) {
        return {};
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray candidate = QFile::encodeName(RandomEnding(6));
        if (::mkdirat(stagingFd_, candidate.constData(), 0700) == 0) {
            return candidate;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

void LeftoverSweep::Remove(const QByteArray& name) {
    if (stagingFd_ >= 0 && !name.isEmpty()) {
        OwnFile::RemoveAt(stagingFd_, name);
    }
}
