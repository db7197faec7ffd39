// JournalFiles: the files SQLite keeps beside a database, by name, while the database is written:
// the rollback journal "<file>-journal", and the log "<file>-wal" of the other journal mode. SQLite
// plays either back into the database when it next reads it, whoever put the file there, a log
// even beside a database in the rollback mode; in a folder where others may make names (a shared
// exchange folder, the temporary folder) those names are anyone's. What stands there is judged so:
// - A file of this user's own is SQLite's, whatever its mode: nobody but this user (or root)
//   makes a file this user owns. SQLite plays it back when it is hot and uses it as the journal
//   otherwise. Whatever its other names too, where nobody but this user (or root) may make a name
//   in its folder, or where the kernel lets only a file's owner (or one who may read and write it)
//   give it another (fs.protected_hardlinks = 1). Elsewhere anyone may give this user's other
//   survey's journal, or any file of theirs, a name beside this database, and a file of this
//   user's with a second name counts no more than another user's; so too where the kernel's
//   setting cannot be read (only root may read it on most systems).
// - A file of one name of another user who may write the database (SurveyFileLock::MayWrite),
//   that nobody else may write, is SQLite's as well. Hot, SQLite plays it back where this user may
//   write it, and otherwise the database does not open until someone who may does. With nothing in
//   it to play back, this user's journal takes its place at the first write, under SQLite's write
//   lock, as SQLite would have written over it; where this user may not remove it (a folder with
//   the sticky bit), the database opens read only, told in words.
// - Anything else (a link, a folder, a pipe, a file of someone who may not write the database or
//   that such a user may have changed) does not count: it is never opened for SQLite, neither read
//   back into the database nor written (JournalGuard). Hot (a file whose first byte is there and
//   is not zero), it is never removed: the database opens read only (or not at all where it does
//   not read whole without it), and a write it meets is refused, told in words that say what
//   stands there and whose it is. Not hot, it is removed where the folder lets this user (the
//   name, never what a link points to, never a folder); where it cannot be, it stands in the way
//   likewise.
// Nothing hot is ever removed, whoever's it is, and nothing here opens the database's own file:
// closing a descriptor of it would let go of every lock SQLite holds on it in this process.
#pragma once

#include <sys/stat.h>

#include <QString>

#include "common/platform/OwnFile.h"

namespace JournalFiles {

enum class Standing {
    Nothing,  // no entry at the name
    Counts,   // this user's, or a writer's: SQLite's to use and to recover
    Foreign,  // anything else: never opened for SQLite
};

// "<database>-journal" beside the file the database path names (links followed, as SQLite
// follows them to the file itself).
QString JournalOf(const QString& database);
// The database whose journal or log is at name ("-journal" or "-wal" taken off); empty for a
// name with neither ending.
QString DatabaseOf(const QString& name);

// Who the kernel lets give a file a second name, as fs.protected_hardlinks says (read through
// protectedHardlinks at each call): only its owner or one who may read and write it (1), anyone in
// a folder they may write (0), or not known to this user (a setting only root may read).
enum class SecondNames { Guarded, Anyone, Unknown };
SecondNames SecondNamesRule();
// The reader of that setting: its value, or -1 where it cannot be read. A test answers it either
// way; it never changes the machine's.
extern int (*protectedHardlinks)();

// What a status read without following a link says of the journal found at name beside the
// database of status `database`.
Standing Judge(const QString& name, const struct stat& found, const struct stat& database);
// What stands at name; *found gets its status when something stands there.
Standing At(const QString& name, const struct stat& database, struct stat* found = nullptr);

// Opens the journal (or log) at name for SQLite, never through a link and never waiting on a pipe,
// only a file that counts; with create, else a new one of this user's with the database's mode
// and group, what does not count removed first where it may be. What does not count is not there
// otherwise. Called by SQLite's open of the file, which holds the database's write lock whenever
// it opens a journal to create it. The descriptor, or -1 with errno (EEXIST: what stands there
// does not count and stays).
int Open(const QString& name, const struct stat& database, bool write, bool create);

// Whether SQLite would play the file found at name back: a regular file whose first byte is there
// and is not zero. One that cannot be read, or that is no longer the one found, counts as hot.
bool IsHot(const QString& name, const struct stat& found);
// Whether the database at path has a journal that counts and that SQLite would play back.
bool HasHotJournal(const QString& database);
// Whether anything SQLite would play back stands at the journal's name of the database at path,
// whether it counts or not: without it the database may not read whole, and the document's open
// says why.
bool HasHotFileAtJournalsName(const QString& database);

// What stands in the way of a database's journal: something at its name that does not count and
// cannot be removed, or a file system that takes no new file.
struct Obstacle {
    OwnFile::Kind kind = OwnFile::Kind::Nothing;
    QString owner;  // the user's name (or number) that it belongs to
    QString name;   // the journal's file name
    bool noRoom = false;
    // A file with something to play back into the database: never removed.
    bool hot = false;
    // A file of this user's with another name besides, in a folder where others may make names,
    // where the kernel lets anyone give one or this user cannot tell whether it does.
    bool secondName = false;
    // That the kernel's rule on second names is not known to this user (SecondNames::Unknown).
    bool rulesUnknown = false;
    explicit operator bool() const { return noRoom || kind != OwnFile::Kind::Nothing; }
    // "a link belonging to the user nobody" (for a sentence that names the journal).
    QString Described() const;
};

// Before a database opens for writing with a journal that stays (Database::SetKeepsJournalFile):
// what does not count at its journal's, log's or shared memory's name and is not hot goes where
// it can, and where no journal stands this user's is made, so that from the open on nobody else
// can take the name. A writer's journal this user may not write is left to SQLite (and, with
// nothing in it to play back, to the first write) where this user may remove it.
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
