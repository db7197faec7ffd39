#include "export/ArchivoInforme.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/platform/FilePlacer.h"
#include "common/platform/LeftoverSweep.h"
#include "common/platform/PlatformServices.h"

ArchivoInforme::ArchivoInforme(QString destino, QString raiz)
    : destino_(std::move(destino)), raiz_(std::move(raiz)) {}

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
    if (const QString why = FilePlacer::Refusal(destino_, FilePlacer::Below(raiz_)); !why.isEmpty()) {
        Fallar(why);
        return false;
    }
    // What a killed run left beside the folder the author named goes first, unless another run is
    // writing there.
    sweep_ = LeftoverSweep::Hold(raiz_.isEmpty() ? info.absolutePath() : raiz_);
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
    if (!Colocar(file_.fileName(), destino_, &reemplazo_, &error, raiz_)) {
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

bool ArchivoInforme::Colocar(const QString& temporal, const QString& destino, bool* reemplazo, QString* error,
                             const QString& raiz) {
    const FilePlacer::Result placed = FilePlacer::Place(temporal, destino, FilePlacer::Below(raiz));
    *reemplazo = placed.replaced;
    if (!placed.placed) {
        *error = placed.why;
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
