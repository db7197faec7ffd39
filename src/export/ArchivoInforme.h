// ArchivoInforme: one file of a report (a PDF, an HTML page, a picture), written to a hidden
// temporary file in the staging folder beside the folder the author named (never inside a folder
// the report names there) and put in place only by Colocar, through FilePlacer. Until then the
// file that was there stays untouched, and a file never placed is removed with its owner. Unlike
// StagedExport it takes the bytes as a writer hands them over (a PDF surface writes a document in
// many small pieces) and it holds no open file once closed, so a report may keep thousands of
// them waiting.
#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <memory>

#include "common/platform/StorageFault.h"

class LeftoverSweep;

class ArchivoInforme {
  public:
    // raiz: the folder the author named the report into, when destino lies in a folder of the
    // report's own below it (its pictures, its pages); empty: destino's own folder.
    explicit ArchivoInforme(QString destino, QString raiz = {});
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
    // Hands the closed temporary file over: its name (empty when there is none), which the caller
    // places with the static Colocar or removes; this object then removes nothing. A run that
    // keeps many files waiting keeps a name each, not an object each. Carpeta is the hold on the
    // folder, which the caller keeps while the file waits there.
    QString Soltar();
    const std::shared_ptr<LeftoverSweep>& Carpeta() const { return sweep_; }
    // Puts the complete file `temporal` in place at `destino` as Colocar does (raiz as for the
    // constructor); *reemplazo tells whether a file was there. False with *error set.
    static bool Colocar(const QString& temporal, const QString& destino, bool* reemplazo, QString* error,
                        const QString& raiz = {});

    // For tests: called with the place after each file the static Colocar put there (a run
    // killed at a chosen file); none by default.
    static void AlColocar(std::function<void(const QString& destino)> hook);

    const QString& Destino() const { return destino_; }
    QString Temporal() const { return file_.fileName(); }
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

    QString destino_;
    QString raiz_;
    QFile file_;
    QString error_;
    // Holds the staging folder's folder while the temporary file waits there; the first of a run
    // swept it.
    std::shared_ptr<LeftoverSweep> sweep_;
    StorageFault::Tipo fallo_ = StorageFault::Tipo::Ninguno;
    bool creado_ = false;
    bool colocado_ = false;
    bool reemplazo_ = false;
};
