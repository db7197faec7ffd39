#include "common/platform/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/platform/LeftoverSweep.h"
#include "common/platform/PlatformServices.h"

SafeFileWriter::~SafeFileWriter() {
    if (open_) {
        Cancel();
    }
}

bool SafeFileWriter::Open() {
    // A FIFO, a device or a folder at the place is never replaced by a regular file (and a FIFO
    // would not be written to either).
    const QFileInfo target(file_.fileName());
    if (target.exists() && !target.isFile()) {
        Fail(LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place"));
        return false;
    }
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly)) {
        fallo_ = StorageFault::DeErrno(errno);
        Fail(file_.errorString());
        return false;
    }
    open_ = true;
    return true;
}

void SafeFileWriter::Fail(const QString& message) {
    failed_ = true;
    if (error_.isEmpty()) {
        error_ = message;
    }
}

void SafeFileWriter::FailWriting(const QString& message) {
    const int code = errno;
    if (!failed_) {
        fallo_ = StorageFault::DeEscritura(code, QFileInfo(file_.fileName()).absolutePath());
    }
    Fail(message);
}

bool SafeFileWriter::Write(const QByteArray& bytes) {
    if (!open_ || failed_) {
        return false;
    }
    errno = 0;
    if (file_.write(bytes) != bytes.size()) {
        FailWriting(LocalText("SafeFileWriter.kEscrituraIncompleta",
                              "the file could not be written in full; the disk may be full"));
        return false;
    }
    return true;
}

bool SafeFileWriter::Commit() {
    if (!open_) {
        return false;
    }
    // QSaveFile::commit() renames a short file into place after a failed write unless writing was
    // cancelled, so every byte must be flushed and checked first.
    errno = 0;
    if (!failed_ && !file_.flush()) {
        FailWriting(LocalText("SafeFileWriter.kEscrituraIncompleta",
                              "the file could not be written in full; the disk may be full"));
    }
    if (failed_) {
        Cancel();
        return false;
    }
    open_ = false;
    errno = 0;
    if (!file_.commit()) {
        FailWriting(file_.errorString());
        return false;
    }
    return true;
}

void SafeFileWriter::Cancel() {
    if (!open_) {
        return;
    }
    file_.cancelWriting();
    file_.commit();  // with writing cancelled this only removes the temporary file
    open_ = false;
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes, StorageFault::Tipo* fallo) {
    SafeFileWriter writer(path);
    const bool written = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (fallo != nullptr) {
        *fallo = writer.Fallo();
    }
    return written ? QString() : writer.ErrorString();
}

namespace {

// The words for a file the user reads about under `nombre`: a full disk's or an I/O error's, or
// else `prefijo` (may be empty) and the reason.
QString Told(const QString& reason, StorageFault::Tipo fallo, const QString& nombre, const QString& prefijo) {
    if (reason.isEmpty()) {
        return {};
    }
    if (fallo != StorageFault::Tipo::Ninguno) {
        return StorageFault::TextoArchivo(fallo, nombre);
    }
    return prefijo.isEmpty() ? reason : prefijo + reason;
}

}  // namespace

QString WriteWholeFileTold(const QString& path, const QByteArray& bytes, const QString& nombre,
                           const QString& prefijo) {
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    const QString reason = WriteWholeFile(path, bytes, &fallo);
    return Told(reason, fallo, nombre, prefijo);
}

StagedExport::StagedExport(const QString& path) : path_(path) {}

StagedExport::~StagedExport() = default;

void StagedExport::Fail(int code, const QString& message) {
    if (!failed_) {
        fallo_ = StorageFault::DeEscritura(code, QFileInfo(path_).absolutePath());
        error_ = message;
    }
    failed_ = true;
}

bool StagedExport::FromPlain(bool done) {
    if (!done) {
        failed_ = true;
        fallo_ = plain_->Fallo();
        error_ = plain_->ErrorString();
    }
    return done;
}

bool StagedExport::FailShort() {
    Fail(errno, LocalText("SafeFileWriter.kEscrituraIncompleta",
                          "the file could not be written in full; the disk may be full"));
    return false;
}

bool StagedExport::Open() {
    const QFileInfo place(path_);
    if (!place.isSymLink()) {
        plain_ = std::make_unique<SafeFileWriter>(path_);
        return FromPlain(plain_->Open());
    }
    // What the link points to decides as a file at the place would: only a file is replaced.
    if (place.exists() && !place.isFile()) {
        failed_ = true;
        error_ =
            LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place");
        return false;
    }
    sweep_ = LeftoverSweep::Hold(place.absolutePath());
    errno = 0;
    const QString pattern = sweep_->TemporaryFilePattern(place.absoluteFilePath());
    if (pattern.isEmpty()) {
        const int code = errno;
        Fail(code, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    linked_ = std::make_unique<QTemporaryFile>(pattern);
    errno = 0;
    if (!linked_->open()) {
        Fail(errno, linked_->errorString());
        return false;
    }
    return true;
}

bool StagedExport::Write(const QByteArray& bytes) {
    if (failed_) {
        return false;
    }
    if (plain_) {
        return FromPlain(plain_->Write(bytes));
    }
    errno = 0;
    if (!linked_ || linked_->write(bytes) != bytes.size()) {
        return FailShort();
    }
    return true;
}

bool StagedExport::Place() {
    if (failed_) {
        return false;
    }
    if (plain_) {
        return FromPlain(plain_->Commit());
    }
    errno = 0;
    if (!linked_ || !linked_->flush()) {
        return FailShort();
    }
    // The permissions of the file it replaces, or a new file's usual ones.
    const QFileInfo place(path_);
    linked_->setPermissions(place.exists()
                                ? QFile::permissions(path_)
                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    linked_->close();
    if (std::rename(QFile::encodeName(linked_->fileName()).constData(),
                    QFile::encodeName(path_).constData()) != 0) {
        const int code = errno;
        Fail(code, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    linked_->setAutoRemove(false);
    return true;
}

QString StagedExport::Told(const QString& nombre, const QString& prefijo) const {
    return ::Told(error_, fallo_, nombre, prefijo);
}

QString WriteWholeExport(const QString& path, const QByteArray& bytes, StorageFault::Tipo* fallo) {
    StagedExport staged(path);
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
    return Told(reason, fallo, nombre, prefijo);
}
