// SurveyFileLock: how a copy of the program that has a survey open for writing tells every other
// copy (another user's, or one started with a runtime folder of its own, which the single-instance
// guard does not see). It is an advisory lock of the operating system on a small file beside the
// survey, "<file>.lock", held while the document is open. The system lets go of it however the
// program ends, so a crash leaves no stale lock, at most the small file, which the next copy takes
// over; a clean release removes the file. The document's own SQLite locks cannot serve: the window
// keeps a transaction open, which holds no write lock until its first write. The lock belongs to
// the file, not to the name it was opened by: it stands beside the survey's canonical path, so a
// link to the survey and its real path share it, and a second lock in the temporary folder named
// after the file's device and inode is shared by every hard link of it. Nothing else found at a
// lock's name (a link, a folder, a pipe) is followed. A lock counts only where someone who may
// write the survey could hold it: its file belongs to such a user and opens for nobody else (the
// survey's writers by its group and mode), so that another local user who can only read the survey,
// or see its name, stops nobody by planting a file at either name and locking it; what such a user
// planted is replaced where it can be and otherwise not counted. Lock files in the temporary
// folder that a killed run of this user's left behind go with the first lock a run takes.
#pragma once

#include <sys/stat.h>

#include <QString>

class SurveyFileLock {
  public:
    enum class Outcome {
        Held,           // this object holds the lock now
        HeldElsewhere,  // another open file description holds it: another program, or another
                        // document of this one
        Unavailable,    // no lock can be had here (a folder without write access, a file system
                        // without locks, something other than a file at the name)
        NoRoom,         // the file system beside the survey takes no new file: it is full
    };

    SurveyFileLock() = default;
    ~SurveyFileLock();
    SurveyFileLock(const SurveyFileLock&) = delete;
    SurveyFileLock& operator=(const SurveyFileLock&) = delete;

    // Takes the lock of the survey at documentPath without waiting; a lock held before is let go.
    Outcome Take(const QString& documentPath);
    // Lets go of the lock and removes its file; nothing when none is held.
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

    // "<canonical path of the survey>.lock".
    static QString LockPath(const QString& documentPath);
    // The lock of the file's identity in the temporary folder; empty when there is no file.
    static QString IdentityLockPath(const QString& documentPath);
    // True when someone else holds the survey at documentPath open (a file that is to be replaced
    // must not be: the holder would go on writing into a file that is gone).
    static bool IsHeldElsewhere(const QString& documentPath);

    // Removes every lock of this user's in the temporary folder that nobody holds; the first
    // lock a run takes does so.
    static void SweepLeftIdentityLocks();

  private:
    // *foreign: what stands at the name was left by someone who may not write the survey and
    // could not be replaced; it is not counted.
    static Outcome TakeAt(const QString& path, const struct stat& survey, int* heldFd, bool* foreign);
    static void ReleaseAt(int& fd, QString& path);

    int fd_ = -1;
    QString path_;
    int identityFd_ = -1;
    QString identityPath_;
};
