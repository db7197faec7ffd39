// StagedExport: a file written into a folder the user names (an export, a picture, a store, a
// marker, a printed file), placed when whole. The bytes go to a new file of this user's in the
// run's staging folder in the folder the author named (FilePlacer::Target, walked once and held),
// and Place hands it to FilePlacer, relative to that folder. Nothing at the
// place is ever opened, so a link there is replaced instead of written through (a file the user
// keeps elsewhere is never written), and a file of another user's there is replaced only where
// the folder lets this user replace it. Dropped without Place, or after a failure, it leaves the
// previous file untouched and nothing behind.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

#include "common/platform/FilePlacer.h"
#include "common/platform/StorageFault.h"

class LeftoverSweep;

using StagedExportOptions = FilePlacer::Options;

class StagedExport {
  public:
    using Options = StagedExportOptions;

    // A file at path, for a caller with one file: its folder (options.root, where given, the folder
    // the author named above it) opened as its target.
    explicit StagedExport(const QString& path) : StagedExport(path, Options{}) {}
    StagedExport(const QString& path, Options options);
    // A file of a run, named `name`, into the folder held `into` (the run's target's, or one
    // below it).
    StagedExport(std::shared_ptr<FilePlacer::Target> target, std::shared_ptr<const FolderWay::Held> into,
                 const QString& name, Options options = {});
    // Removes the temporary file unless it was placed.
    ~StagedExport();
    StagedExport(const StagedExport&) = delete;
    StagedExport& operator=(const StagedExport&) = delete;

    bool Open();
    // Appends bytes; a short write marks the whole export as failed.
    bool Write(const QByteArray& bytes);
    // The temporary file's path, for a writer that opens a file by name itself (a printer): its
    // bytes are placed as the ones written here would be.
    QString TemporaryName() const;
    // Flushes and places the file over the target; false (and nothing replaced) after any failure.
    bool Place();
    // Why it failed: the empty text, or the words of a full disk or an I/O error
    // (StorageFault::TextoArchivo) for the file the user knows as `nombre`, or else `prefijo`
    // (may be empty) and the reason.
    QString Told(const QString& nombre, const QString& prefijo) const;
    QString ErrorString() const { return error_; }
    StorageFault::Tipo Fallo() const { return fallo_; }
    // The place, or its folder, held something that is not this user's to replace there:
    // nothing was written.
    bool Refused() const { return refused_; }
    // The status of the file placed, once placed: removed later only while it is still the one.
    const struct stat& Placed() const { return placedStatus_; }

  private:
    void Fail(int code, const QString& message);
    // A write or flush fell short (errno says why): false.
    bool FailShort();
    bool Refuse(const QString& why);
    // The temporary file could not be made: errno alone tells a full disk.
    bool FailOpening(int code, const QString& message);

    // The place, for the messages.
    QString path_;
    std::shared_ptr<FilePlacer::Target> target_;
    // Below the target, for a file of a caller with one file: the folders to walk to the one that
    // takes it, which then is into_.
    QString below_;
    Options options_;
    std::shared_ptr<const FolderWay::Held> into_;
    QByteArray name_;
    // In the run's staging folder, so that a run killed before it is placed leaves nothing that
    // a later run in the folder does not sweep away; made by name at once: a file that the
    // system first makes without a name gets one only through /proc, which a system may show to
    // root alone.
    LeftoverSweep* sweep_ = nullptr;
    std::unique_ptr<QFile> file_;
    QByteArray temporary_;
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
