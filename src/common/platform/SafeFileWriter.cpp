#include "common/platform/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/platform/LeftoverSweep.h"
#include "common/platform/OwnFile.h"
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

StagedExport::StagedExport(const QString& path, Options options) : path_(path), options_(options) {}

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

QString StagedExport::Refusal(const QString& path, Options options) {
    struct stat found {};
    const OwnFile::Kind kind = OwnFile::At(path, &found);
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Own) {
        return {};
    }
    if (kind == OwnFile::Kind::Folder) {
        return LocalText("SafeFileWriter.kHayOtraCosa", "there is %1 at that place, not a file")
            .arg(OwnFile::Named(kind));
    }
    if (found.st_uid != ::geteuid() && OwnFile::OthersEntriesStay(QFileInfo(path).absolutePath())) {
        return LocalText("SafeFileWriter.kAjenoQueda",
                         "there is %1 of another user's at that place, and this folder lets only its "
                         "owner replace it")
            .arg(kind == OwnFile::Kind::OthersFile ? LocalText("SafeFileWriter.kUnArchivo", "a file")
                                                   : OwnFile::Named(kind));
    }
    if (options.anyButAFolder || kind == OwnFile::Kind::OthersFile) {
        return {};
    }
    // A name the user chose: what a link there points to decides as a file at the place would
    // (the link itself is replaced, never followed), and a pipe or a device is no file to replace.
    const QFileInfo place(path);
    if (kind == OwnFile::Kind::Link ? place.exists() && !place.isFile() : true) {
        return LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place");
    }
    return {};
}

bool StagedExport::Open() {
    if (const QString why = Refusal(path_, options_); !why.isEmpty()) {
        return Refuse(why);
    }
    sweep_ = LeftoverSweep::Hold(QFileInfo(path_).absolutePath());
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

namespace {

// The permissions of the file a new one replaces: its own where it is a file of this user's (or a
// link to one: a private file the user keeps elsewhere does not become readable by all), a new
// file's usual ones otherwise (a link to someone else's file lends it nothing).
QFile::Permissions PermissionsFor(const QString& path, bool privateFile) {
    constexpr QFile::Permissions kOwner = QFile::ReadOwner | QFile::WriteOwner;
    if (privateFile) {
        return kOwner;
    }
    struct stat pointed {};
    const OwnFile::Kind kind = OwnFile::At(path);
    if (kind == OwnFile::Kind::Own ||
        (kind == OwnFile::Kind::Link && ::stat(QFile::encodeName(path).constData(), &pointed) == 0 &&
         OwnFile::Of(pointed) == OwnFile::Kind::Own)) {
        return QFile::permissions(path);
    }
    return kOwner | QFile::ReadGroup | QFile::ReadOther;
}

// The mode bits of Qt's permissions (the owner's, whatever Qt says of the user).
mode_t ModeOf(QFile::Permissions permissions) {
    mode_t mode = 0;
    const std::pair<QFile::Permission, mode_t> bits[] = {
        {QFile::ReadOwner, S_IRUSR}, {QFile::WriteOwner, S_IWUSR}, {QFile::ExeOwner, S_IXUSR},
        {QFile::ReadGroup, S_IRGRP}, {QFile::WriteGroup, S_IWGRP}, {QFile::ExeGroup, S_IXGRP},
        {QFile::ReadOther, S_IROTH}, {QFile::WriteOther, S_IWOTH}, {QFile::ExeOther, S_IXOTH},
    };
    for (const auto& [permission, bit] : bits) {
        if (permissions.testFlag(permission)) {
            mode |= bit;
        }
    }
    return mode;
}

}  // namespace

bool StagedExport::Place() {
    if (failed_) {
        return false;
    }
    errno = 0;
    if (!file_ || !file_->flush() || ::fsync(file_->handle()) != 0) {
        return FailShort();
    }
    ::fchmod(file_->handle(), static_cast<mode_t>(ModeOf(PermissionsFor(path_, options_.privateFile))));
    ::fstat(file_->handle(), &placedStatus_);
    file_->close();
    // Looked at again: something may have been put at the place while the file was written.
    if (const QString why = Refusal(path_, options_); !why.isEmpty()) {
        return Refuse(why);
    }
    // rename replaces a link at the place itself; it never follows one.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0) {
        const int code = errno;
        Fail(code, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    placed_ = true;
    return true;
}

QString StagedExport::Told(const QString& nombre, const QString& prefijo) const {
    return ::Told(error_, fallo_, nombre, prefijo);
}

QString WriteWholeExport(const QString& path, const QByteArray& bytes, StorageFault::Tipo* fallo,
                         StagedExportOptions options) {
    StagedExport staged(path, options);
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
