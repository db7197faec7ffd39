#include "document/StagedSurveyFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/platform/FilePlacer.h"
#include "common/platform/FolderWay.h"
#include "common/platform/LeftoverSweep.h"
#include "common/platform/OwnFile.h"

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

}  // namespace

StagedSurveyFile::StagedSurveyFile(QString target)
    : target_(QDir::cleanPath(QFileInfo(target).absoluteFilePath())),
      name_(QFile::encodeName(QFileInfo(target_).fileName())),
      // The way to the folder as for every file the program writes: whoever may change a folder
      // on it may put another survey in the author's place.
      folder_(FilePlacer::Target::Open(QFileInfo(target_).absolutePath())) {}

void StagedSurveyFile::FailWriting(int code, const QString& message) {
    fallo_ = StorageFault::DeEscritura(code, QFileInfo(target_).absolutePath());
    error_ = message;
}

StagedSurveyFile::~StagedSurveyFile() {
    Discard();
}

QString StagedSurveyFile::Refusal() const {
    if (!folder_->Refusal().isEmpty() || !folder_->IsHeld()) {
        return folder_->Refusal();
    }
    // Only another user's entry is told here; what the user's own entry at the name does (a
    // folder, a read-only file) the checks of the survey's place tell as before.
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(folder_->Folder().Fd(), name_, &found);
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Folder || found.st_uid == ::geteuid()) {
        return {};
    }
    FilePlacer::Options options;
    options.anyButAFolder = true;
    return FilePlacer::EntryRefusal(folder_->Folder(), name_, options);
}

bool StagedSurveyFile::Refuse() {
    refused_ = false;
    if (const QString why = Refusal(); !why.isEmpty()) {
        error_ = why;
        refused_ = true;
    }
    return refused_;
}

bool StagedSurveyFile::OpenNew(QFile& file) {
    Discard();
    fallo_ = StorageFault::Tipo::Ninguno;
    if (!folder_->IsHeld()) {
        const int code = folder_->Refusal().isEmpty() ? folder_->Code() : EACCES;
        FailWriting(code, folder_->Why());
        return false;
    }
    // In the target's own folder, so the final move is a rename within one file system.
    errno = 0;
    LeftoverSweep* const sweep = folder_->Staging();
    privateName_ = sweep != nullptr ? sweep->MakeFolder() : QByteArray();
    FolderWay::Held inside =
        privateName_.isEmpty()
            ? FolderWay::Held()
            : FolderWay::HeldAt(sweep->Staging(), privateName_,
                                QDir(sweep->StagingFolder()).filePath(QFile::decodeName(privateName_)));
    if (!inside) {
        const int code = errno;
        FailWriting(code, QString::fromLocal8Bit(std::strerror(code)));
        privateName_.clear();
        return false;
    }
    private_ = std::make_unique<FolderWay::Held>(std::move(inside));
    errno = 0;
    const int fd = ::openat(private_->Fd(), name_.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        const int code = errno;
        FailWriting(code, QString::fromLocal8Bit(std::strerror(code)));
        Discard();
        return false;
    }
    // The user's usual permissions for a new file, whatever the folder's default access list
    // would hand on (the private folder itself is the user's alone).
    FilePlacer::GiveMode(fd, 0666 & ~FilePlacer::Umask());
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        FailWriting(EIO, file.errorString());
        Discard();
        return false;
    }
    temp_ = QDir(private_->Path()).filePath(QFileInfo(target_).fileName());
    return true;
}

bool StagedSurveyFile::Create() {
    QFile file;
    if (!OpenNew(file)) {
        return false;
    }
    file.close();
    return true;
}

bool StagedSurveyFile::CreateCopyOf(const QString& source) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error_ = in.errorString();
        return false;
    }
    QFile out;
    if (!OpenNew(out)) {
        return false;
    }
    error_.clear();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            error_ = in.errorString();
            break;
        }
        errno = 0;
        if (out.write(chunk) != chunk.size()) {
            FailWriting(errno, out.errorString());
            break;
        }
    }
    errno = 0;
    const bool complete = error_.isEmpty() && out.flush() && ::fsync(out.handle()) == 0;
    if (!complete && error_.isEmpty()) {
        FailWriting(errno, out.errorString());
    }
    out.close();
    if (!complete) {
        Discard();
    }
    return complete;
}

bool StagedSurveyFile::Commit() {
    if (temp_.isEmpty()) {
        error_ = QStringLiteral("nothing to commit");
        return false;
    }
    // Looked at again: something may have been put at the name while the survey was built. The
    // rename and the journals' removal go relative to the folder held, whatever is done meanwhile
    // to the names that lead to it.
    if (Refuse()) {
        return false;
    }
    const int folder = folder_->Folder().Fd();
    // The permissions of the survey it replaces; a link at the place is replaced itself, and the
    // file it points to lends nothing.
    struct stat replaced {};
    if (OwnFile::At(folder, name_, &replaced) == OwnFile::Kind::Own) {
        ::fchmodat(private_->Fd(), name_.constData(), replaced.st_mode & 0777, 0);
    }
    if (::renameat(private_->Fd(), name_.constData(), folder, name_.constData()) != 0) {
        // The replaced file keeps its journal: it may be what restores it.
        const int code = errno;
        FailWriting(code, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    // A journal left by the replaced file would be played back into the new one when it opens.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        ::unlinkat(folder, (name_ + suffix).constData(), 0);
    }
    temp_.clear();
    Discard();
    // A rename is durable only once the folder that holds the name is on disk.
    unsynced_.clear();
    const int synced = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (synced < 0 || ::fsync(synced) != 0) {
        unsynced_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (synced >= 0) {
        ::close(synced);
    }
    return true;
}

void StagedSurveyFile::Discard() {
    temp_.clear();
    // The private folder goes with the file and any journal in it.
    if (private_) {
        private_.reset();
        if (LeftoverSweep* const sweep = folder_->Staging()) {
            sweep->Remove(privateName_);
        }
    }
    privateName_.clear();
}
