#include "common/platform/LeftoverSweep.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

// QTemporaryDir and QTemporaryFile replace the six X with letters and digits.
const QString kMarca = QStringLiteral("orvenda-");

const QRegularExpression& OwnName() {
    static const QRegularExpression pattern(QStringLiteral("^\\.(?:.+\\.)?orvenda-[A-Za-z0-9]{6}$"));
    return pattern;
}

}  // namespace

QString LeftoverSweep::StagingFolderPattern(const QString& folder) {
    return QDir(folder).filePath(QLatin1Char('.') + kMarca + QStringLiteral("XXXXXX"));
}

QString LeftoverSweep::TemporaryFilePattern(const QString& place) {
    const QFileInfo info(place);
    return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QLatin1Char('.') + kMarca +
                                       QStringLiteral("XXXXXX"));
}

bool LeftoverSweep::IsOwnTemporaryName(const QString& name) {
    return OwnName().match(name).hasMatch();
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

LeftoverSweep::LeftoverSweep(const QString& folder) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    // Another run that writes into the folder now holds it: its files are not leftovers.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (!IsOwnTemporaryName(entry.fileName()) || entry.isSymLink()) {
                continue;
            }
            const bool gone = entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                                            : (entry.isFile() && QFile::remove(entry.filePath()));
            removed_ += gone ? 1 : 0;
        }
    }
    // Shared from now on: runs of other copies may write beside this one, and none of them sweeps.
    ::flock(fd_, LOCK_SH);
}

LeftoverSweep::~LeftoverSweep() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}
