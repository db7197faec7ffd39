#include "common/platform/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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
    const QFileInfo target(path_);
    if (target.exists() && !target.isFile()) {
        Fail(LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place"));
        return false;
    }
    // The file is written beside the one a link at its name points to: the way to that folder is
    // judged as for every file the program writes.
    target_ = target.isSymLink() && target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    const QFileInfo written(target_);
    if (const QString why = FilePlacer::FolderRefusal(written.absolutePath()); !why.isEmpty()) {
        Fail(why);
        return false;
    }
    // A new name of this run's own: made, never followed, and readable by nobody else until it
    // takes the replaced file's permissions (or a new file's).
    QByteArray name = QFile::encodeName(written.absolutePath() + QStringLiteral("/.") + written.fileName() +
                                        QStringLiteral(".XXXXXX"));
    errno = 0;
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fallo_ = StorageFault::DeErrno(errno);
        Fail(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temporary_ = QFile::decodeName(name);
    struct stat replaced {};
    const mode_t mode =
        ::stat(QFile::encodeName(target_).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode)
            ? replaced.st_mode & 0777
            : 0666 & ~FilePlacer::Umask();
    if (::fchmod(fd, mode) != 0 || !file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        const int code = errno;
        ::close(fd);
        Discard();
        Fail(QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    open_ = true;
    return true;
}

void SafeFileWriter::Discard() {
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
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
        fallo_ = StorageFault::DeEscritura(code, QFileInfo(target_).absolutePath());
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
    // Every byte flushed and on the disk before the rename puts the file in place.
    errno = 0;
    if (!failed_ && (!file_.flush() || ::fsync(file_.handle()) != 0)) {
        FailWriting(LocalText("SafeFileWriter.kEscrituraIncompleta",
                              "the file could not be written in full; the disk may be full"));
    }
    if (failed_) {
        Cancel();
        return false;
    }
    open_ = false;
    file_.close();
    errno = 0;
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0) {
        FailWriting(QString::fromLocal8Bit(std::strerror(errno)));
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void SafeFileWriter::Cancel() {
    if (!open_) {
        return;
    }
    file_.close();
    Discard();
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
