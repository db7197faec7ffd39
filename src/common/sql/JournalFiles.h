// JournalFiles: the files SQLite keeps beside a database, by name, while the database is written:
// the rollback journal "<file>-journal", and the log "<file>-wal" of the other journal mode. SQLite
// writes the database's pages into either and plays either back into the database when it next
// reads it, whoever put the file there; a log found beside a database in the rollback mode is read
// as part of the database all the same. In a folder where others may make names (a shared exchange
// folder, the temporary folder) those names are anyone's.
//
// Such a file counts as the survey's lock counts its own (SurveyFileLock): only a regular file of
// one name, of a user who may write the database, that nobody else may write. A killed run's
// journal of the author's or of another writer's is then SQLite's to recover, exactly as SQLite
// would. Anything else at the name is never opened for SQLite, neither read back into the database
// nor written (JournalGuard): it is removed where the folder lets this user (the name, never what a
// link points to), and where it cannot be removed it stands in the way of every write, told in
// words that say what stands there and whose it is.
#pragma once

#include <sys/stat.h>

#include <QString>

#include "common/platform/OwnFile.h"

namespace JournalFiles {

enum class Standing {
    Nothing,  // no entry at the name
    Counts,   // a writer's journal: SQLite's to use and to recover
    Foreign,  // anything else: never opened for SQLite
};

// "<database>-journal" beside the file the database path names (links followed, as SQLite
// follows them to the file itself).
QString JournalOf(const QString& database);
// The database whose journal or log is at name ("-journal" or "-wal" taken off); empty for a
// name with neither ending.
QString DatabaseOf(const QString& name);

// What a status read without following a link says of a journal beside the database of status
// `database`.
Standing Judge(const struct stat& found, const struct stat& database);
// What stands at name; *found gets its status when something stands there.
Standing At(const QString& name, const struct stat& database, struct stat* found = nullptr);

// Opens the journal (or log) at name for SQLite, never through a link and never waiting on a pipe,
// only a file that counts; with create, else a new one of this user's with the database's mode
// and group, what does not count removed first where it can be. What does not count is not there
// otherwise. The descriptor, or -1 with errno (EEXIST: what stands there does not count and stays).
int Open(const QString& name, const struct stat& database, bool write, bool create);

// Whether SQLite would play the file at name back: its first byte is there and is not zero.
// Whatever cannot be read counts as hot.
bool IsHot(const QString& name);
// Whether the database at path has a journal that counts and that SQLite would play back.
bool HasHotJournal(const QString& database);

// What stands in the way of a database's journal: something at its name that does not count and
// cannot be removed, or a file system that takes no new file.
struct Obstacle {
    OwnFile::Kind kind = OwnFile::Kind::Nothing;
    QString owner;  // the user's name (or number) that it belongs to
    QString name;   // the journal's file name
    bool noRoom = false;
    explicit operator bool() const { return noRoom || kind != OwnFile::Kind::Nothing; }
    // "a link belonging to the user nobody" (for a sentence that names the journal).
    QString Described() const;
};

// Before a database opens for writing with a journal that stays (Database::SetKeepsJournalFile):
// what does not count at its journal's, log's or shared memory's name goes where it can, and where
// no journal stands this user's is made, so that from the first write on nobody else can take the
// name.
// What stands in the way of the journal otherwise; nothing when the database is not there.
Obstacle Prepare(const QString& database);
// What stands in the way of the journal of the database at path now: something that does not
// count at its name, or a writer's journal this user may not write. Nothing when the name is free
// or holds a journal this user can use.
Obstacle InTheWay(const QString& database);

// After a database that kept its journal file was let go: removes its journal at name when it is
// a file of this user's (root: of the database's owner) that counts and that nothing is to be
// played back from.
void RemoveIdle(const QString& name);

}  // namespace JournalFiles
