// StagedSurveyFile: a survey file that is built in a private folder inside the folder of its
// target, under the target's own file name (messages that name the file read right), and is moved
// over the target only when it is complete. The folder is walked once and held
// (FilePlacer::Target); the private folder, the file and the rename go relative to it. Until Commit, the file
// that was at the target stays untouched; a staged file that is never committed is removed with its journal,
// and the private folders that killed runs left in that folder go when the next one is staged there.
//
// It renames the file itself rather than through FilePlacer::Place: a survey is a document its
// group may write with the author, so a survey saved over another keeps the mode that says who may
// (the journal's rules rest on it), and the replaced survey's journal must go at once after the
// rename, before anything opens the new file. A new survey gets the mode the umask gives, and no
// access list from the folder's default list. What stands at the name is refused in FilePlacer's
// words.
#pragma once

#include <QString>
#include <memory>

#include "common/platform/StorageFault.h"

class LeftoverSweep;
class QFile;
namespace FilePlacer {
class Target;
}
namespace FolderWay {
class Held;
}

class StagedSurveyFile {
  public:
    explicit StagedSurveyFile(QString target);
    ~StagedSurveyFile();
    StagedSurveyFile(const StagedSurveyFile&) = delete;
    StagedSurveyFile& operator=(const StagedSurveyFile&) = delete;

    // Makes the empty temporary file.
    bool Create();
    // Makes the temporary file as a byte copy of the source. The copy is writable whatever the
    // source's permissions are (a template may be installed read-only).
    bool CreateCopyOf(const QString& source);
    const QString& TempPath() const { return temp_; }
    const QString& TargetPath() const { return target_; }

    // Moves the temporary file over the target in one step. Every connection to the temporary
    // file must be closed first. A replaced file's permissions carry over to the new one.
    bool Commit();
    // Removes the private folder with the temporary file and whatever journal SQLite left in it.
    void Discard();

    // Why nothing can be saved at the target: a folder on the way that others may change (the
    // words of FilePlacer::FolderRefusal), another user's entry in a folder that keeps it, named
    // with whose it is; empty otherwise.
    QString Refusal() const;
    // Committed, but the folder's new entry was not confirmed on disk (the sync of the folder
    // failed): why, else empty.
    const QString& UnsyncedRename() const { return unsynced_; }

    // Why the last step failed.
    const QString& ErrorMessage() const { return error_; }
    // It failed for what stands at the target (ErrorMessage names it).
    bool Refused() const { return refused_; }
    // Whether it failed for a full disk or an I/O error (a file system out of files included).
    StorageFault::Tipo Fallo() const { return fallo_; }

  private:
    bool OpenNew(QFile& file);
    // Refusal, noted as the last step's failure: true when refused.
    bool Refuse();
    // A step failed with errno code: whether the disk did, and why.
    void FailWriting(int code, const QString& message);

    QString target_;
    QByteArray name_;
    // The target's folder, held with the run's staging folder; a killed run's private folders
    // are swept when the next one begins.
    std::shared_ptr<FilePlacer::Target> folder_;
    // The private folder in the staging folder, and its name there.
    std::unique_ptr<FolderWay::Held> private_;
    QByteArray privateName_;
    QString temp_;
    QString error_;
    QString unsynced_;
    StorageFault::Tipo fallo_ = StorageFault::Tipo::Ninguno;
    bool refused_ = false;
};
