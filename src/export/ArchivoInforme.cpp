/*
 * Carries one output file from a temporary file to its final name: Abrir creates it, Escribir
 * appends, Cerrar flushes and closes, and Colocar passes it to FilePlacer. The first failure is
 * kept in error_, and writing, closing and placing all report false after it, so a caller may test
 * only the last result. creado_ and colocado_ record whether the temporary file is still this
 * object's to remove; Descartar, which the destructor also runs, unlinks it only when it was
 * created and neither placed nor handed over by Soltar.
 */
#include "export/ArchivoInforme.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/platform/FilePlacer.h"
#include "common/platform/LeftoverSweep.h"
#include "common/platform/PlatformServices.h"

ArchivoInforme::ArchivoInforme(QString destino)
    : destino_(QFileInfo(destino).absoluteFilePath()),
      target_(FilePlacer::Target::Open(QFileInfo(destino_).absolutePath())) {
    // Without a held folder carpeta_ stays null; Abrir tests for that before it dereferences the
    // pointer.
    if (target_->IsHeld()) {
        carpeta_ = target_->SharedFolder();
    }
}

ArchivoInforme::ArchivoInforme(std::shared_ptr<FilePlacer::Target> target,
                               std::shared_ptr<const FolderWay::Held> carpeta, QString destino)
    : destino_(std::move(destino)), target_(std::move(target)), carpeta_(std::move(carpeta)) {}

QByteArray ArchivoInforme::Nombre() const {
    return QFile::encodeName(QFileInfo(destino_).fileName());
}

ArchivoInforme::~ArchivoInforme() {
    Descartar();
}

void ArchivoInforme::Fallar(const QString& message) {
    // The first message wins, since later failures are usually consequences of it.
    if (error_.isEmpty()) {
        error_ = message;
    }
}

void ArchivoInforme::FallarEscribiendo(const QString& message) {
    // errno is copied before any other call can change it.
    const int code = errno;
    if (error_.isEmpty()) {
        fallo_ = StorageFault::DeEscritura(code, QFileInfo(destino_).absolutePath());
    }
    // Comes after the test above: Fallar fills error_, and fallo_ must describe the same first
    // failure as the message.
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
    // Cleared so that a failure that sets no errno is not classified by a stale code.
    errno = 0;
    if (file_.isOpen() && (!file_.flush() || file_.error() != QFileDevice::NoError)) {
        FallarEscribiendo(LocalText("SafeFileWriter.kEscrituraIncompleta",
                                    "the file could not be written in full; the disk may be full"));
        return false;
    }
    return true;
}

bool ArchivoInforme::Abrir() {
    // Refused at once, before any work is done for a file that could not be placed.
    if (!target_->Refusal().isEmpty()) {
        Fallar(target_->Refusal());
        return false;
    }
    if (!target_->IsHeld() || !carpeta_) {
        FallarAlCrear(target_->Code(), target_->Why());
        return false;
    }
    if (const QString why = FilePlacer::EntryRefusal(*carpeta_, Nombre()); !why.isEmpty()) {
        Fallar(why);
        return false;
    }
    // What a killed run left beside the folder the author named goes first, unless another run is
    // writing there; made by name at once: a temporary file that the system first makes without
    // a name gets one only through /proc, which a system may show to root alone.
    errno = 0;
    LeftoverSweep* const sweep = target_->Staging();
    const int fd = sweep != nullptr ? sweep->CreateFile(destino_, &temporal_) : -1;
    if (fd < 0) {
        const int code = errno;
        FallarAlCrear(code, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    // Set before file_.open: the file already exists on disk, so it must be unlinked even if
    // opening the descriptor as a QFile fails.
    creado_ = true;
    // AutoCloseHandle hands fd to file_ on success; on failure it is closed by hand.
    if (!file_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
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
    // Both -1 and a partial count differ from largo, so either one counts as a failure.
    if (file_.write(bytes, largo) != largo) {
        FallarEscribiendo(LocalText("SafeFileWriter.kEscrituraIncompleta",
                                    "the file could not be written in full; the disk may be full"));
        return false;
    }
    return true;
}

bool ArchivoInforme::Cerrar() {
    if (file_.isOpen()) {
        // Checked before closing because QFile::close returns nothing, and a failed last flush
        // would pass unnoticed.
        Revisar();
        file_.close();
    }
    // A file that was never opened has no error either, so creado_ is needed to tell it from a
    // finished one.
    return error_.isEmpty() && creado_;
}

bool ArchivoInforme::Colocar() {
    if (!Cerrar()) {
        return false;
    }
    QString error;
    LeftoverSweep* const sweep = target_->Staging();
    if (sweep == nullptr || !Colocar(sweep->Staging(), temporal_, *carpeta_, Nombre(), &reemplazo_, &error)) {
        Fallar(error);
        return false;
    }
    colocado_ = true;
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

bool ArchivoInforme::Colocar(int desde, const QByteArray& temporal, const FolderWay::Held& carpeta,
                             const QByteArray& nombre, bool* reemplazo, QString* error) {
    // *reemplazo is written on failure too; *error only on failure.
    const FilePlacer::Result placed = FilePlacer::Place(desde, temporal, carpeta, nombre);
    *reemplazo = placed.replaced;
    if (!placed.placed) {
        *error = placed.why;
        return false;
    }
    if (HookAlColocar()) {
        HookAlColocar()(QDir(carpeta.Path()).filePath(QFile::decodeName(nombre)));
    }
    return true;
}

QByteArray ArchivoInforme::Soltar() {
    if (!Cerrar() || colocado_) {
        return {};
    }
    // From here Descartar skips the unlink, and a second Soltar returns an empty name because
    // Cerrar now gives false.
    creado_ = false;
    return temporal_;
}

void ArchivoInforme::Descartar() {
    file_.close();
    if (creado_ && !colocado_) {
        if (LeftoverSweep* const sweep = target_->Staging()) {
            ::unlinkat(sweep->Staging(), temporal_.constData(), 0);
        }
    }
    creado_ = false;
}
