#include "common/platform/LeftoverSweep.h"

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
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(MarkerName(name)));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

// Removes a staging folder, its marker last: a run cut off on the way leaves a folder that the
// next sweep still knows as its own.
bool RemoveStaging(const QString& path) {
    const QDir folder(path);
    const QString marker = MarkerName(folder.dirName());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool removed = true;
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == marker) {
            continue;
        }
        removed = (entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                       : QFile::remove(entry.filePath())) &&
                  removed;
    }
    return removed && QFile::remove(folder.filePath(marker)) && folder.rmdir(path);
}

}  // namespace

bool LeftoverSweep::IsOwnLeftover(const QString& path) {
    const QFileInfo info(path);
    if (!StagingName().match(info.fileName()).hasMatch()) {
        return false;
    }
    struct stat folder {};
    if (::lstat(QFile::encodeName(path).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
        folder.st_uid != ::geteuid()) {
        return false;
    }
    struct stat marker {};
    return ::lstat(QFile::encodeName(QDir(path).filePath(MarkerName(info.fileName()))).constData(),
                   &marker) == 0 &&
           S_ISREG(marker.st_mode) && marker.st_size == 0 && marker.st_uid == ::geteuid();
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
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (IsOwnLeftover(entry.filePath()) && RemoveStaging(entry.filePath())) {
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
