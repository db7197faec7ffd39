#include "document/StagedSurveyFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

StagedSurveyFile::StagedSurveyFile(QString target) : target_(std::move(target)) {}

void StagedSurveyFile::FailWriting(int code, const QString& message) {
    fallo_ = StorageFault::DeEscritura(code, QFileInfo(target_).absolutePath());
    error_ = message;
}

StagedSurveyFile::~StagedSurveyFile() {
    Discard();
}

QString StagedSurveyFile::Refusal(const QString& target) {
    // The way to the folder as for every file the program writes: whoever may change a folder on
    // it may put another survey in the author's place.
    if (const QString why = FilePlacer::FolderRefusal(QFileInfo(target).absolutePath()); !why.isEmpty()) {
        return why;
    }
    // Only another user's entry is told here; what the user's own entry at the name does (a
    // folder, a read-only file) the checks of the survey's place tell as before.
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(target, &found);
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Folder || found.st_uid == ::geteuid()) {
        return {};
    }
    FilePlacer::Options options;
    options.anyButAFolder = true;
    return FilePlacer::EntryRefusal(target, options);
}

bool StagedSurveyFile::Refuse() {
    refused_ = false;
    if (const QString why = Refusal(target_); !why.isEmpty()) {
        error_ = why;
        refused_ = true;
    }
    return refused_;
}

bool StagedSurveyFile::OpenNew(QFile& file) {
    Discard();
    fallo_ = StorageFault::Tipo::Ninguno;
    const QFileInfo info(target_);
    // Same folder, so the final move is a rename within one file system.
    sweep_ = LeftoverSweep::Hold(info.absolutePath());
    errno = 0;
    const QString pattern = sweep_->PrivateFolderPattern();
    if (pattern.isEmpty()) {
        const int code = errno;
        FailWriting(code, QString::fromLocal8Bit(std::strerror(code)));
        sweep_.reset();
        return false;
    }
    errno = 0;
    folder_ = std::make_unique<QTemporaryDir>(pattern);
    if (!folder_->isValid()) {
        FailWriting(errno, folder_->errorString());
        folder_.reset();
        return false;
    }
    file.setFileName(folder_->filePath(info.fileName()));
    // The user's usual permissions for a new file (the folder itself is private).
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        FailWriting(errno, file.errorString());
        folder_.reset();
        return false;
    }
    temp_ = file.fileName();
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
    // Looked at again: something may have been put at the name while the survey was built.
    if (Refuse()) {
        return false;
    }
    // The way judged once more and held: the rename and the journals' removal go relative to the
    // folder judged, whatever is done meanwhile to the names that lead to it.
    const QFileInfo old(target_);
    const QFileInfo staged(temp_);
    const FolderWay::Walk walk = FolderWay::To(old.absolutePath());
    const FolderWay::Walk from = FolderWay::To(staged.absolutePath());
    if (!walk.refusal.isEmpty()) {
        error_ = walk.refusal;
        refused_ = true;
        return false;
    }
    if (!walk.folder || !from.folder) {
        error_ = from.refusal.isEmpty()
                     ? QString::fromLocal8Bit(std::strerror(walk.folder ? from.code : walk.code))
                     : from.refusal;
        return false;
    }
    const int folder = walk.folder.Fd();
    const QByteArray name = QFile::encodeName(old.fileName());
    const QByteArray stagedName = QFile::encodeName(staged.fileName());
    // The permissions of the survey it replaces; a link at the place is replaced itself, and the
    // file it points to lends nothing.
    struct stat replaced {};
    if (OwnFile::At(folder, name, &replaced) == OwnFile::Kind::Own) {
        ::fchmodat(from.folder.Fd(), stagedName.constData(), replaced.st_mode & 0777, 0);
    }
    if (::renameat(from.folder.Fd(), stagedName.constData(), folder, name.constData()) != 0) {
        // The replaced file keeps its journal: it may be what restores it.
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // A journal left by the replaced file would be played back into the new one when it opens.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        ::unlinkat(folder, (name + suffix).constData(), 0);
    }
    temp_.clear();
    folder_.reset();  // removes the private folder
    sweep_.reset();
    // A rename is durable only once the folder that holds the name is on disk.
    const int synced = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (synced >= 0) {
        ::fsync(synced);
        ::close(synced);
    }
    return true;
}

void StagedSurveyFile::Discard() {
    temp_.clear();
    folder_.reset();  // removes the private folder with the file and any journal in it
    sweep_.reset();
}
