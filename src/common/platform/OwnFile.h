// OwnFile: a regular file of this user's, opened without following a link and without waiting on
// a pipe, and the words for whatever else stands at a name. Locks, stores, markers and exports
// share it: a folder the user names may be written by others too (a shared exchange folder, the
// temporary folder), who can put a link, a folder, a pipe or a file of their own at any name the
// program is about to use, and only a file this user made and still finds there is ever opened,
// held or removed.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace OwnFile {

// What stands at a name, a link never followed.
enum class Kind {
    Nothing,     // no entry at the name
    Own,         // a regular file of this user's
    OthersFile,  // a regular file of another user's
    Link,
    Folder,
    Pipe,
    Other,  // a device or a socket
};

// What stands at path; *found gets its status when given (and anything stands there).
Kind At(const QString& path, struct stat* found = nullptr);
// The same for the entry `name` of the folder open at folderFd.
Kind At(int folderFd, const QByteArray& name, struct stat* found = nullptr);
// What a status read without following a link describes.
Kind Of(const struct stat& found);
// The words for it in a sentence ("a link", "another user's file", ...); empty for Nothing and Own.
QString Named(Kind kind);
// The words for what stands at a name whoever's it is: "a file" for a regular file, else as Named.
QString Words(Kind kind);
// The name of the user with this id, else the number.
QString OwnerName(uid_t uid);

// Opens path (flags as for open: O_RDONLY or O_RDWR, with O_APPEND or O_TRUNC where wanted) when
// it is a regular file of this user's, a link never followed and a pipe never waited on: the
// descriptor, or -1 with *kind telling what stands there instead (errno for a failure of its own
// when that is Own or Nothing). *opened gets the file's status.
int Open(const QString& path, int flags, struct stat* opened = nullptr, Kind* kind = nullptr);
// Makes a new file at path, for reading and writing, with the mode given; never through a link
// and never over anything that stands there: the descriptor, or -1 with errno.
int Create(const QString& path, mode_t mode, struct stat* made = nullptr);

// The bytes of the open file from where it stands to its end (a read the system breaks off is taken
// up again); none when a read fails or the file holds more than `most` bytes.
std::optional<QByteArray> ReadWhole(int fd, qint64 most);

bool SameFile(const struct stat& a, const struct stat& b);
// Whether path still names the file described by `found`.
bool StillNamed(const QString& path, const struct stat& found);
// Removes what stands at path while it is still the file described by `found` (a folder never):
// whatever someone put in its place stays.
bool RemoveIfStill(const QString& path, const struct stat& found);
// The same for the entry `name` of the folder open at folderFd.
bool RemoveIfStill(int folderFd, const QByteArray& name, const struct stat& found);

// The names in the folder open at fd (neither "." nor ".."), read through a descriptor of its own.
QList<QByteArray> NamesIn(int fd);
// Removes the entry `name` of the folder open at parent: a file or link as it is, a folder
// (opened without following a link) emptied through its own descriptor first.
bool RemoveAt(int parent, const QByteArray& name);
// Removes everything in the folder open at fd but the entry named `keep`, by names relative to
// the descriptor: a link is removed itself, never followed.
bool EmptyAt(int fd, const QByteArray& keep);

// Whether the entries of others in the folder of this status stay whatever this user does: a
// folder with the sticky bit (the temporary folder, a shared exchange folder) lets only the owner
// of an entry, or of the folder, remove or replace it, and root anything.
bool OthersEntriesStay(const struct stat& folder);

}  // namespace OwnFile
