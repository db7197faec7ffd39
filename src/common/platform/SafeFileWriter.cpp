#include "common/platform/SafeFileWriter.h"

#include <QFileInfo>
#include <cerrno>

#include "common/platform/FilePlacer.h"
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
    // The file is written beside the one a link at its name points to: the way to that folder is
    // judged as for every file the program writes.
    const QString written =
        target.isSymLink() && target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    if (const QString why = FilePlacer::FolderRefusal(QFileInfo(written).absolutePath()); !why.isEmpty()) {
        Fail(why);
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

QString WriteWholeFileTold(const QString& path, const QByteArray& bytes, const QString& nombre,
                           const QString& prefijo) {
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    const QString reason = WriteWholeFile(path, bytes, &fallo);
    return StorageFault::TextoArchivoO(reason, fallo, nombre, prefijo);
}
