/*
 * Builds an export in a temporary file and gives it its final name only once all its bytes are on
 * the disk. Open settles the target folder and makes the temporary file, Write fills it, and Place
 * flushes it and hands it to FilePlacer; the destructor removes whatever was not placed. The calls
 * must come in that order, on one object per file. The first failure fixes the message and the
 * kind of fault, and Write and Place then return false without touching the file.
 */
#include "common/platform/StagedExport.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/platform/LeftoverSweep.h"
#include "common/platform/PlatformServices.h"

namespace {

// Works on the text of the path alone, so links are not resolved: "/a/b/../c" becomes "/a/c".
// NamedFolder compares two such paths as strings and needs both in this form.
QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The folder the author named for a file at path: root where it stands above the file, else the
// file's own folder.
QString NamedFolder(const QString& path, const QString& root) {
    const QString file = Clean(path);
    const QString top = root.isEmpty() ? QString() : Clean(root);
    // The slash keeps a sibling with a longer name from matching: a root "/home/a/out" stands
    // above "/home/a/out/img/x.png" but not above "/home/a/output/x.png", which gets its own
    // folder.
    return !top.isEmpty() && file.startsWith(top + QLatin1Char('/')) ? top : QFileInfo(file).absolutePath();
}

}  // namespace

StagedExport::StagedExport(const QString& path, Options options)
    : path_(Clean(path)),
      options_(std::move(options)),
      name_(QFile::encodeName(QFileInfo(path_).fileName())) {
    const QString named = NamedFolder(path_, options_.root);
    target_ = FilePlacer::Target::Open(named);
    // With root "/home/a/out" and file "/home/a/out/img/x.png" this is "img", which Open still has
    // to walk. A file directly in the named folder gives ".", and Open then uses the target's own
    // folder.
    below_ = QFileInfo(QDir(named).relativeFilePath(path_)).path();
}

// Members are initialised in the order the class declares them, so path_ reads the folder's path
// before into_ takes the pointer over. below_ stays empty, as Open has nothing to walk when into_
// is set.
StagedExport::StagedExport(std::shared_ptr<FilePlacer::Target> target,
                           std::shared_ptr<const FolderWay::Held> into, const QString& name, Options options)
    : path_(QDir(into->Path()).filePath(name)),
      target_(std::move(target)),
      options_(std::move(options)),
      into_(std::move(into)),
      name_(QFile::encodeName(name)) {}

// The file is closed before its name is removed. After a successful Place temporary_ still holds
// the old name, so placed_ is what prevents the unlink.
StagedExport::~StagedExport() {
    file_.reset();
    if (!temporary_.isEmpty() && !placed_ && sweep_ != nullptr) {
        ::unlinkat(sweep_->Staging(), temporary_.constData(), 0);
    }
}

// Only the first failure is recorded, since later ones tend to follow from it. The folder is
// passed along so that its free room can be checked when the code alone does not tell of a full
// disk.
void StagedExport::Fail(int code, const QString& message) {
    if (!failed_) {
        fallo_ = StorageFault::DeEscritura(code, QFileInfo(path_).absolutePath());
        error_ = message;
    }
    failed_ = true;
}

bool StagedExport::FailShort() {
    Fail(errno, LocalText("SafeFileWriter.kEscrituraIncompleta",
                          "the file could not be written in full; the disk may be full"));
    return false;
}

bool StagedExport::FailOpening(int code, const QString& message) {
    if (!failed_) {
        fallo_ = StorageFault::DeErrno(code);
        error_ = message;
    }
    failed_ = true;
    return false;
}

// Leaves fallo_ at Ninguno, so Told gives the refusal's own words and not those of a full disk.
bool StagedExport::Refuse(const QString& why) {
    if (!failed_) {
        error_ = why;
        refused_ = true;
    }
    failed_ = true;
    return false;
}

QString StagedExport::TemporaryName() const {
    return sweep_ == nullptr || temporary_.isEmpty()
               ? QString()
               : QDir(sweep_->StagingFolder()).filePath(QFile::decodeName(temporary_));
}

bool StagedExport::Open() {
    // Refused at once, before any work is done for a file that could not be placed.
    if (!target_->Refusal().isEmpty()) {
        return Refuse(target_->Refusal());
    }
    if (!target_->IsHeld()) {
        // A folder that is not there, or that takes no new file, says why by errno alone (a folder
        // such as /proc has no free room to speak of, and is no full disk).
        return FailOpening(target_->Code(), target_->Why());
    }
    if (!into_ && below_ != QLatin1String(".")) {
        FolderWay::Walk below = target_->Below(below_);
        if (!below.refusal.isEmpty()) {
            return Refuse(below.refusal);
        }
        if (!below.folder) {
            return FailOpening(below.code, QString::fromLocal8Bit(std::strerror(below.code)));
        }
        into_ = std::make_shared<const FolderWay::Held>(std::move(below.folder));
    } else if (!into_) {
        into_ = target_->SharedFolder();
    }
    // Asked before the temporary file is made, so a refused entry costs no writing.
    if (const QString why = FilePlacer::EntryRefusal(*into_, name_, options_); !why.isEmpty()) {
        return Refuse(why);
    }
    // In the folder the author named, never inside a folder the program names there: a run killed
    // now leaves nothing in what the author publishes.
    errno = 0;
    sweep_ = target_->Staging();
    const int fd = sweep_ != nullptr ? sweep_->CreateFile(path_, &temporary_) : -1;
    if (fd < 0) {
        // Copied first, because building the message may change errno.
        const int code = errno;
        return FailOpening(code, QString::fromLocal8Bit(std::strerror(code)));
    }
    file_ = std::make_unique<QFile>();
    if (!file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // QFile gives only a text here, so EIO stands for the code and the failure is told as one
        // of the disk.
        return FailOpening(EIO, file_->errorString());
    }
    return true;
}

bool StagedExport::Write(const QByteArray& bytes) {
    if (failed_) {
        return false;
    }
    errno = 0;
    // QFile buffers, so a full count does not yet mean the bytes reached the disk; a full disk may
    // show only at the flush in Place.
    if (!file_ || file_->write(bytes) != bytes.size()) {
        return FailShort();
    }
    return true;
}

bool StagedExport::Place() {
    if (failed_) {
        return false;
    }
    errno = 0;
    // The flush empties QFile's buffer into the descriptor and fsync sends the file to the disk,
    // both before it gets its final name. As fsync acts on the file itself, it also covers bytes a
    // printer wrote into it through TemporaryName.
    if (!file_ || !file_->flush() || ::fsync(file_->handle()) != 0) {
        return FailShort();
    }
    file_->close();
    const FilePlacer::Result placed =
        FilePlacer::Place(sweep_->Staging(), temporary_, *into_, name_, options_);
    // A refusal is told apart from a failed placement because only Refuse sets refused_, which
    // callers read through Refused.
    if (placed.refused) {
        return Refuse(placed.why);
    }
    if (!placed.placed) {
        Fail(placed.code, placed.why);
        return false;
    }
    placedStatus_ = placed.status;
    placed_ = true;
    return true;
}

QString StagedExport::Told(const QString& nombre, const QString& prefijo) const {
    return StorageFault::TextoArchivoO(error_, fallo_, nombre, prefijo);
}

QString WriteWholeExport(const QString& path, const QByteArray& bytes, StorageFault::Tipo* fallo,
                         StagedExportOptions options) {
    StagedExport staged(path, std::move(options));
    // Stops at the first step that fails, whose reason ErrorString then gives; the temporary file
    // goes when staged leaves scope.
    const bool placed = staged.Open() && staged.Write(bytes) && staged.Place();
    if (fallo != nullptr) {
        *fallo = staged.Fallo();
    }
    return placed ? QString() : staged.ErrorString();
}

QString WriteWholeExportTold(const QString& path, const QByteArray& bytes, const QString& nombre,
                             const QString& prefijo) {
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    const QString reason = WriteWholeExport(path, bytes, &fallo);
    return StorageFault::TextoArchivoO(reason, fallo, nombre, prefijo);
}
