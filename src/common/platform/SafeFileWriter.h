// SafeFileWriter: a file of the program's own that the author does not place (the preferences,
// the user's default template package, the build's stores) goes to a temporary file beside it and
// replaces it only when complete, keeping its permissions, and a link at its name keeps pointing
// where it did (a preferences file the user keeps elsewhere stays there). A failed or cancelled
// write leaves the previous file untouched and no partial file behind; only a regular file is ever
// replaced, and only in a folder whose way from the root FolderWay accepts. The temporary file has
// a name from the start (a file made without one is named through /proc/self, which a system may
// close to its users). Files the author places in a folder of theirs go through StagedExport
// instead.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "common/platform/StorageFault.h"

class SafeFileWriter {
  public:
    explicit SafeFileWriter(const QString& path) : path_(path) {}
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

    // Removes the temporary file, by its name, once it is closed.
    void Discard();

    QString path_;       // the name the caller gave
    QString target_;     // the file it names, a link at the name followed
    QString temporary_;  // beside target_, until the rename
    QFile file_;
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
