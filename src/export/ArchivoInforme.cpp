#include "export/ArchivoInforme.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/platform/LeftoverSweep.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"

namespace {

// What the process's file mode mask leaves of 0666: the permissions of any new file. The mask is
// read, never set (setting it to read it would race with other threads creating files).
mode_t LeerModoNuevo() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    return static_cast<mode_t>(0666 & ~mask);
                }
            }
        }
    }
    return 0644;
}

mode_t ModoNuevo() {
    static const mode_t modo = LeerModoNuevo();
    return modo;
}

}  // namespace

ArchivoInforme::ArchivoInforme(QString destino) : destino_(std::move(destino)) {}

ArchivoInforme::~ArchivoInforme() {
    Descartar();
}

void ArchivoInforme::Fallar(const QString& message) {
    if (error_.isEmpty()) {
        error_ = message;
    }
}

void ArchivoInforme::FallarEscribiendo(const QString& message) {
    const int code = errno;
    if (error_.isEmpty()) {
        fallo_ = StorageFault::DeEscritura(code, QFileInfo(destino_).absolutePath());
    }
    Fallar(message);
}

void ArchivoInforme::FallarAlCrear(int code, const QString& message) {
    fallo_ = StorageFault::DeEscritura(code, QFileInfo(destino_).absolutePath());
    // A disk that takes no new file is told in words by whoever shows only the message.
    Fallar(fallo_ != StorageFault::Tipo::Ninguno
               ? StorageFault::TextoArchivo(fallo_, QFileInfo(destino_).fileName())
               : message);
}

bool ArchivoInforme::Revisar() {
    if (!error_.isEmpty()) {
        return false;
    }
    errno = 0;
    if (file_.isOpen() && (!file_.flush() || file_.error() != QFileDevice::NoError)) {
        FallarEscribiendo(LocalText("SafeFileWriter.kEscrituraIncompleta",
                                    "the file could not be written in full; the disk may be full"));
        return false;
    }
    return true;
}

bool ArchivoInforme::Abrir() {
    const QFileInfo info(destino_);
    // Refused at once, before any work is done for a file that could not be placed.
    if (const QString why = StagedExport::Refusal(destino_); !why.isEmpty()) {
        Fallar(why);
        return false;
    }
    // What a killed run left beside this place goes first, unless another run is writing there.
    sweep_ = LeftoverSweep::Hold(info.absolutePath());
    errno = 0;
    const QString pattern = sweep_->TemporaryFilePattern(destino_);
    if (pattern.isEmpty()) {
        const int code = errno;
        FallarAlCrear(code, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    // Made by name at once: a temporary file that the system first makes without a name gets one
    // only through /proc, which a system may show to root alone.
    QByteArray plantilla = QFile::encodeName(pattern);
    errno = 0;
    const int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        FallarAlCrear(code, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    ::close(fd);
    const QString nombre = QFile::decodeName(plantilla);
    creado_ = true;
    file_.setFileName(nombre);
    if (!file_.open(QIODevice::ReadWrite)) {
        Fallar(file_.errorString());
        return false;
    }
    return true;
}

bool ArchivoInforme::Escribir(const char* bytes, qint64 largo) {
    if (!error_.isEmpty() || !file_.isOpen()) {
        return false;
    }
    errno = 0;
    if (file_.write(bytes, largo) != largo) {
        FallarEscribiendo(LocalText("SafeFileWriter.kEscrituraIncompleta",
                                    "the file could not be written in full; the disk may be full"));
        return false;
    }
    return true;
}

bool ArchivoInforme::Cerrar() {
    if (file_.isOpen()) {
        Revisar();
        file_.close();
    }
    return error_.isEmpty() && creado_;
}

bool ArchivoInforme::Colocar() {
    if (!Cerrar()) {
        return false;
    }
    QString error;
    if (!Colocar(file_.fileName(), destino_, &reemplazo_, &error)) {
        Fallar(error);
        return false;
    }
    colocado_ = true;
    sweep_.reset();
    return true;
}

namespace {

std::function<void(const QString&)>& HookAlColocar() {
    static std::function<void(const QString&)> hook;
    return hook;
}

}  // namespace

void ArchivoInforme::AlColocar(std::function<void(const QString& destino)> hook) {
    HookAlColocar() = std::move(hook);
}

bool ArchivoInforme::Colocar(const QString& temporal, const QString& destino, bool* reemplazo,
                             QString* error) {
    const QByteArray destinoBytes = QFile::encodeName(destino);
    const QByteArray temporalBytes = QFile::encodeName(temporal);
    // Whatever stands at the place is replaced, never opened: a link there goes, and the file it
    // points to stays as it was.
    struct stat antes {};
    const OwnFile::Kind antesKind = OwnFile::At(destino, &antes);
    *reemplazo = antesKind != OwnFile::Kind::Nothing;
    if (const QString why = StagedExport::Refusal(destino); !why.isEmpty()) {
        *error = why;
        return false;
    }
    ::chmod(temporalBytes.constData(),
            antesKind == OwnFile::Kind::Own ? (antes.st_mode & 07777) : ModoNuevo());
    if (std::rename(temporalBytes.constData(), destinoBytes.constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (HookAlColocar()) {
        HookAlColocar()(destino);
    }
    return true;
}

QString ArchivoInforme::Soltar() {
    if (!Cerrar() || colocado_) {
        return {};
    }
    creado_ = false;
    return file_.fileName();
}

void ArchivoInforme::Descartar() {
    file_.close();
    if (creado_ && !colocado_) {
        QFile::remove(file_.fileName());
    }
    creado_ = false;
    sweep_.reset();
}

QString ArchivoInforme::CarpetaEnlace(const QString& path) {
    // "link/" names the folder the link points to: the link is what the user chose all the same.
    const QFileInfo info(QDir::cleanPath(path));
    if (!info.isSymLink()) {
        return {};
    }
    return LocalText("InformeHtml.kCarpetaEnlace",
                     "The folder \"%1\" is a link to another folder, and the report does not write its "
                     "files through it. Remove the link or choose another file name.")
        .arg(info.fileName());
}
