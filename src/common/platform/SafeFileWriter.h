// SafeFileWriter: every file the program writes goes to a temporary file in the target folder and
// replaces the target only when it is complete, with the target's permissions. A failed or
// cancelled write leaves the previous file untouched and no partial file behind; only a regular
// file is ever replaced.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>
#include <memory>

#include "common/platform/StorageFault.h"

class LeftoverSweep;

class SafeFileWriter {
  public:
    explicit SafeFileWriter(const QString& path) : file_(path) {}
    ~SafeFileWriter();

    bool Open();
    // Appends bytes; a short write marks the whole file as failed.
    bool Write(const QByteArray& bytes);
    QIODevice& Device() { return file_; }
    // Flushes and renames over the target; false (and nothing replaced) after any failure.
    bool Commit();
    void Cancel();
    QString ErrorString() const { return error_; }
    // A write that failed for a full disk or an I/O error.
    StorageFault::Tipo Fallo() const { return fallo_; }

  private:
    void Fail(const QString& message);
    // A write, flush or rename failed: errno and the folder tell whether the disk did.
    void FailWriting(const QString& message);

    QSaveFile file_;
    QString error_;
    StorageFault::Tipo fallo_ = StorageFault::Tipo::Ninguno;
    bool failed_ = false;
    bool open_ = false;
};

// Writes the whole file at once; returns the empty text or the reason it failed, and in *fallo
// (when given) whether the disk was full or failed.
QString WriteWholeFile(const QString& path, const QByteArray& bytes, StorageFault::Tipo* fallo = nullptr);
// The same, for a file the user reads about under the name `nombre`: the empty text, or the words
// of a full disk or an I/O error (TextoArchivo), or else `prefijo` (may be empty) and the reason.
QString WriteWholeFileTold(const QString& path, const QByteArray& bytes, const QString& nombre,
                           const QString& prefijo);

// An export written as it is built, placed when whole: the bytes go to a temporary file in the
// target's folder, and Place puts it at the target, replacing a link at the place instead of
// writing through into the file it points to (a file the user keeps elsewhere is never written).
// Dropped without Place, or after a failure, it leaves the previous file untouched and nothing
// behind.
class StagedExport {
  public:
    explicit StagedExport(const QString& path);
    ~StagedExport();
    StagedExport(const StagedExport&) = delete;
    StagedExport& operator=(const StagedExport&) = delete;

    bool Open();
    // Appends bytes; a short write marks the whole export as failed.
    bool Write(const QByteArray& bytes);
    // Flushes and renames over the target; false (and nothing replaced) after any failure.
    bool Place();
    // Why it failed: the empty text, or the words of a full disk or an I/O error
    // (StorageFault::TextoArchivo) for the file the user knows as `nombre`, or else `prefijo`
    // (may be empty) and the reason.
    QString Told(const QString& nombre, const QString& prefijo) const;
    QString ErrorString() const { return error_; }
    StorageFault::Tipo Fallo() const { return fallo_; }

  private:
    void Fail(int code, const QString& message);
    // Takes the plain writer's failure when it failed; gives `done` back.
    bool FromPlain(bool done);
    // A write or flush fell short (errno says why): false.
    bool FailShort();

    QString path_;
    // A file or nothing at the place: written as every file is.
    std::unique_ptr<SafeFileWriter> plain_;
    // A link at the place: in the run's staging folder, so that a run killed before it is placed
    // leaves nothing that a later run in the folder does not sweep away.
    std::shared_ptr<LeftoverSweep> sweep_;
    std::unique_ptr<QTemporaryFile> linked_;
    QString error_;
    StorageFault::Tipo fallo_ = StorageFault::Tipo::Ninguno;
    bool failed_ = false;
};

// Writes an export whole at once as WriteWholeFile does, except that a link at the place is
// replaced by the new file instead of written through into the file it points to (WriteWholeFile
// keeps a link, so that a file the user keeps elsewhere, the preferences' among them, stays
// there). The empty text, or why nothing was placed.
QString WriteWholeExport(const QString& path, const QByteArray& bytes, StorageFault::Tipo* fallo = nullptr);
// WriteWholeExport with WriteWholeFileTold's words.
QString WriteWholeExportTold(const QString& path, const QByteArray& bytes, const QString& nombre,
                             const QString& prefijo);
