#include "common/platform/StagedExport.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/platform/LeftoverSweep.h"
#include "common/platform/PlatformServices.h"

StagedExport::StagedExport(const QString& path, Options options)
    : path_(path), options_(std::move(options)) {}

StagedExport::~StagedExport() {
    file_.reset();
    if (!temporary_.isEmpty() && !placed_) {
        ::unlink(QFile::encodeName(temporary_).constData());
    }
}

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

bool StagedExport::Refuse(const QString& why) {
    if (!failed_) {
        error_ = why;
        refused_ = true;
    }
    failed_ = true;
    return false;
}

bool StagedExport::Open() {
    if (const QString why = FilePlacer::Refusal(path_, options_); !why.isEmpty()) {
        return Refuse(why);
    }
    // Beside the folder the author named, never inside a folder the program names there: a run
    // killed now leaves nothing in what the author publishes.
    sweep_ = LeftoverSweep::Hold(options_.root.isEmpty() ? QFileInfo(path_).absolutePath() : options_.root);
    errno = 0;
    const QString pattern = sweep_->TemporaryFilePattern(QFileInfo(path_).absoluteFilePath());
    // A folder that takes no new file says why by errno alone (a folder such as /proc has no free
    // room to speak of, and is no full disk).
    if (pattern.isEmpty()) {
        const int code = errno;
        return FailOpening(code, QString::fromLocal8Bit(std::strerror(code)));
    }
    QByteArray name = QFile::encodeName(pattern);
    errno = 0;
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return FailOpening(code, QString::fromLocal8Bit(std::strerror(code)));
    }
    temporary_ = QFile::decodeName(name);
    file_ = std::make_unique<QFile>();
    if (!file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FailOpening(EIO, file_->errorString());
    }
    return true;
}

bool StagedExport::Write(const QByteArray& bytes) {
    if (failed_) {
        return false;
    }
    errno = 0;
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
    if (!file_ || !file_->flush() || ::fsync(file_->handle()) != 0) {
        return FailShort();
    }
    file_->close();
    const FilePlacer::Result placed = FilePlacer::Place(temporary_, path_, options_);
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
