// SafeFileWriter: every file the program writes goes to a temporary file in the target folder and
// replaces the target only when it is complete, with the target's permissions. A failed or
// cancelled write leaves the previous file untouched and no partial file behind; only a regular
// file is ever replaced.
#pragma once

#include <sys/stat.h>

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

// A file written into a folder the user names (an export, a report, a picture, generated
// scripts, a store, a marker), placed when whole: the bytes go to a new file of this user's in
// the run's staging folder beside the place, and Place renames it over the place. Nothing at the
// place is ever opened, so a link there is replaced instead of written through (a file the user
// keeps elsewhere is never written), and a file of another user's there is replaced only where
// the folder lets this user replace it. Dropped without Place, or after a failure, it leaves the
// previous file untouched and nothing behind.
struct StagedExportOptions {
    // A file of this user's alone (0600), whatever stood at the place.
    bool privateFile = false;
    // The program's own name (a marker), not one the user chose: a pipe, a device or a socket at
    // it is replaced too, and only a folder refuses it.
    bool anyButAFolder = false;
};

class StagedExport {
  public:
    using Options = StagedExportOptions;

    explicit StagedExport(const QString& path) : StagedExport(path, Options{}) {}
    StagedExport(const QString& path, Options options);
    // Removes the temporary file unless it was placed.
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
    // The place held something that is not this user's to replace there (another user's entry in
    // a folder that keeps it, or a folder): nothing was written.
    bool Refused() const { return refused_; }
    // The status of the file placed, once placed: removed later only while it is still the one.
    const struct stat& Placed() const { return placedStatus_; }

    // Why nothing can be placed at path (a folder there, another user's entry in a folder that
    // keeps it, a pipe at a name the user chose); empty when it can.
    static QString Refusal(const QString& path, Options options = {});

  private:
    void Fail(int code, const QString& message);
    // A write or flush fell short (errno says why): false.
    bool FailShort();
    bool Refuse(const QString& why);
    // The temporary file could not be made: errno alone tells a full disk.
    bool FailOpening(int code, const QString& message);

    QString path_;
    Options options_;
    // In the run's staging folder, so that a run killed before it is placed leaves nothing that
    // a later run in the folder does not sweep away.
    std::shared_ptr<LeftoverSweep> sweep_;
    // Made by name at once (mkostemp): a file that the system first makes without a name gets
    // one only through /proc, which a system may show to root alone.
    std::unique_ptr<QFile> file_;
    QString temporary_;
    bool placed_ = false;
    struct stat placedStatus_ {};
    QString error_;
    StorageFault::Tipo fallo_ = StorageFault::Tipo::Ninguno;
    bool failed_ = false;
    bool refused_ = false;
};

// Writes a file whole at once as StagedExport does: a link at the place is replaced by the new
// file instead of written through into the file it points to (WriteWholeFile keeps a link, so
// that a file the user keeps elsewhere, the preferences' among them, stays there). The empty
// text, or why nothing was placed.
QString WriteWholeExport(const QString& path, const QByteArray& bytes, StorageFault::Tipo* fallo = nullptr,
                         StagedExportOptions options = {});
// WriteWholeExport with WriteWholeFileTold's words.
QString WriteWholeExportTold(const QString& path, const QByteArray& bytes, const QString& nombre,
                             const QString& prefijo);
