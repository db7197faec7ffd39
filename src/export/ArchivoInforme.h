// ArchivoInforme: one file of a report (a PDF, an HTML page, a picture), written to a hidden
// temporary file in the run's staging folder in the folder the author named (never inside a
// folder the report names there) and put in place only by Colocar, through FilePlacer, relative
// to the folder held that takes it. Until then the file that was there stays untouched, and a
// file never placed is removed with its owner. Unlike StagedExport it takes the bytes as a writer
// hands them over (a PDF surface writes a document in many small pieces) and it holds no open
// file once closed, so a report may keep thousands of them waiting.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

#include "common/platform/FilePlacer.h"
#include "common/platform/StorageFault.h"

class ArchivoInforme {
  public:
    // A file at destino, for a caller with one file: its folder opened as its target.
    explicit ArchivoInforme(QString destino);
    // A file of a run into the folder `carpeta` held (the target's own, one below it, or one the
    // run makes aside in its staging folder), named as destino's last name; destino names it in
    // the messages.
    ArchivoInforme(std::shared_ptr<FilePlacer::Target> target, std::shared_ptr<const FolderWay::Held> carpeta,
                   QString destino);
    ~ArchivoInforme();
    ArchivoInforme(const ArchivoInforme&) = delete;
    ArchivoInforme& operator=(const ArchivoInforme&) = delete;

    // Creates the temporary file, open for reading and writing.
    bool Abrir();
    // Appends the bytes; false once any write fell short.
    bool Escribir(const char* bytes, qint64 largo);
    bool Escribir(const QByteArray& bytes) { return Escribir(bytes.constData(), bytes.size()); }
    // Flushes and closes the temporary file; false after any short write.
    bool Cerrar();
    // Closes it and puts it in place (FilePlacer::Place): only a regular file or a link is ever
    // replaced (a link itself, never the file it points to), and the file gets the user's usual
    // mode.
    bool Colocar();
    // Removes the temporary file (nothing when it was placed).
    void Descartar();
    // Hands the closed temporary file over: its name in the target's staging folder (empty when
    // there is none), which the caller places with the static Colocar or removes; this object
    // then removes nothing. A run that keeps many files waiting keeps a name each, not an object
    // each, and the target (Carpeta) while they wait.
    QByteArray Soltar();
    const std::shared_ptr<FilePlacer::Target>& Carpeta() const { return target_; }
    // Puts the complete file `temporal` of the folder open at `desde` (the target's staging folder,
    // or a folder in it) in place at the name `nombre` of the folder held `carpeta`, as Colocar
    // does; *reemplazo tells whether a file was there. False with *error set.
    static bool Colocar(int desde, const QByteArray& temporal, const FolderWay::Held& carpeta,
                        const QByteArray& nombre, bool* reemplazo, QString* error);

    // For tests: called with the place after each file the static Colocar put there (a run
    // killed at a chosen file); none by default.
    static void AlColocar(std::function<void(const QString& destino)> hook);

    const QString& Destino() const { return destino_; }
    // Whether Colocar replaced a file that was there.
    bool Reemplazo() const { return reemplazo_; }
    const QString& Error() const { return error_; }
    // A write that failed for a full disk or an I/O error.
    StorageFault::Tipo Fallo() const { return fallo_; }
    // Whether every write so far reached the file, the buffered ones flushed; false with the
    // failure noted.
    bool Revisar();

  private:
    void Fallar(const QString& message);
    void FallarEscribiendo(const QString& message);
    // The temporary file could not be made: errno and the folder tell whether the disk is full.
    void FallarAlCrear(int code, const QString& message);
    QByteArray Nombre() const;

    QString destino_;
    std::shared_ptr<FilePlacer::Target> target_;
    std::shared_ptr<const FolderWay::Held> carpeta_;
    QFile file_;
    // The temporary file's name in the staging folder.
    QByteArray temporal_;
    QString error_;
    StorageFault::Tipo fallo_ = StorageFault::Tipo::Ninguno;
    bool creado_ = false;
    bool colocado_ = false;
    bool reemplazo_ = false;
};
