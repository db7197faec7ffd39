// SurveyFileLock: how a copy of the program that has a survey open for writing tells every other
// copy (another user's, or one started with a runtime folder of its own, which the single-instance
// guard does not see). It is an advisory lock of the operating system on a small file beside the
// survey, "<file>.lock", held while the document is open. The system lets go of it however the
// program ends, so a crash leaves no stale lock, at most the small file, which the next copy takes
// over; a clean release removes the file. The document's own SQLite locks cannot serve: the window
// keeps a transaction open, which holds no write lock until its first write. The lock belongs to
// the file, not to the name it was opened by: it stands beside the survey's canonical path, so a
// link to the survey and its real path share it, and a second lock named after the file's device
// and inode, in a folder where only this user makes names (the runtime folder, else the cache
// folder), is shared by every hard link of it that this user opens.
//
// A lock counts only while someone who may write the survey holds it: its file belongs to such a
// user, opens for writing for the survey's writers alone (by its group and mode), and where the
// system's table of locks can be read, a hold by anyone else does not count either; so another
// local user who can only read the survey stops nobody by planting a file at the name and locking
// it. What such a user planted is removed where it can be; where it cannot (a folder with the
// sticky bit), and where a link, a folder or a pipe stands at the name, the lock is taken at a name
// of this copy's own beside it, "<file>.lock-<random>", which nobody can plant in advance; every
// copy looks at each such name, so the lock tells all the same. A writer's lock file that nobody
// holds (a killed run's) does not count, whoever's it is, so that a writer outside the survey's
// group is never locked out for good by a run of the group's or the other way round.
#pragma once

#include <sys/stat.h>

#include <QString>

class SurveyFileLock {
  public:
    // What Take came to.
    enum class TakeResult {
        Held,           // this object holds the lock now
        HeldElsewhere,  // another open file description holds it: another program, or another
                        // document of this one
        Unavailable,    // no lock can be had here (a file system without locks, a folder that
                        // takes no lock file): Why says which
        NoRoom,         // the file system beside the survey takes no new file: it is full
    };

    SurveyFileLock() = default;
    ~SurveyFileLock();
    SurveyFileLock(const SurveyFileLock&) = delete;
    SurveyFileLock& operator=(const SurveyFileLock&) = delete;

    // Takes the lock of the survey at documentPath without waiting; a lock held before is let go.
    TakeResult Take(const QString& documentPath);
    // Lets go of the lock and removes its file; nothing when none is held.
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    // The lock file held beside the survey: LockPath, or a name of this copy's own beside it.
    const QString& HeldPath() const { return path_; }
    // Why the last Take found no lock to be had, in words for the user; empty otherwise.
    const QString& Why() const { return why_; }

    // "<canonical path of the survey>.lock".
    static QString LockPath(const QString& documentPath);
    // The lock of the file's identity; empty when there is no file, or no folder of this user's
    // alone to hold it.
    static QString IdentityLockPath(const QString& documentPath);
    // The folder that holds the identity locks: the user's runtime folder, else a folder in the
    // user's cache folder, each only where nobody else may make names in it; empty when neither.
    static QString IdentityFolder();
    // True when someone else holds the survey at documentPath open (a file that is to be replaced
    // must not be: the holder would go on writing into a file that is gone).
    static bool IsHeldElsewhere(const QString& documentPath);

    // Removes every identity lock of this user's that nobody holds; the first lock a run takes
    // does so.
    static void SweepLeftIdentityLocks();

    // Whether the user uid may write the survey of status `survey` (its owner may always make it
    // so, root may anyway): what such a user leaves beside the survey can count.
    static bool MayWrite(uid_t uid, const struct stat& survey);

  private:
    // The lock beside the survey: at its name, or at one of this copy's own.
    TakeResult TakeBeside(const QString& primary, const struct stat& survey);
    // The lock of the file's identity, shared by its hard links.
    TakeResult TakeIdentity(const QString& documentPath);
    static void ReleaseAt(int& fd, QString& path);

    int fd_ = -1;
    QString path_;
    int identityFd_ = -1;
    QString identityPath_;
    QString why_;
};
