// FolderWay: the one walk of the way from the root to a folder the program writes into, and the one
// rule that judges it. Whoever may change a folder on the way may put a folder of their own, or a
// link to one, where the author's stood, and so take what is written there: every folder from the
// root down, the folder the author named and the folders below it included (those this run makes
// too), is to be owned by root or the author and writable by nobody else; the sticky bit keeps each
// user's entries theirs, and a folder of one of the author's groups may be written by that group.
// Write an access list grants counts as the mode bit it stands beside (a named user as everyone's,
// a named group as the group's), and a folder's default access list, which every file or folder
// made in it takes as its own, is judged as its own list is. The way is walked once, each folder opened
// without following a link (openat with O_DIRECTORY | O_NOFOLLOW) from the one held before it and judged
// through that descriptor; a link of root's or the author's at or above the folder the author named is read
// and its way walked in turn; below that folder every name is a real folder. What is made and
// placed goes relative to the folder held at the end, so a swap after the judgement can only make
// the write fail, never send it elsewhere.
#pragma once

#include <sys/stat.h>

#include <QString>
#include <QStringList>

namespace FolderWay {

// A folder held open at the end of a way that was judged acceptable.
class Held {
  public:
    Held() = default;
    Held(int fd, QString path, const struct stat& status);
    ~Held();
    Held(Held&& other) noexcept;
    Held& operator=(Held&& other) noexcept;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // An O_PATH descriptor: for the *at calls (openat, mkdirat, renameat, unlinkat, fstatat).
    int Fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // The folder's path as walked, every link on the way resolved.
    const QString& Path() const { return path_; }
    const struct stat& Status() const { return status_; }

  private:
    int fd_ = -1;
    QString path_;
    struct stat status_ {};
};

struct Walk {
    // The folder at the end, held: the whole way was there and acceptable.
    Held folder;
    // The folder it stands in, held by the same walk (none for the root, and for a walk below a
    // folder held that made no step).
    Held above;
    // Why the way takes nothing: a folder on it that others may change, another user's link on it,
    // a link or something else than a folder at the place of a folder below the one the author
    // named. Empty otherwise.
    QString refusal;
    // Where the way could not be walked on (no refusal and nothing held): errno (ENOENT: a name
    // on the way is not there; ENOTDIR: something else than a folder at a name above the folder
    // the author named; EACCES, ELOOP, ...).
    int code = 0;
    // The folders this walk made, outermost first, by their paths as walked.
    QStringList made;
};

// Walks the way to folder. named is the folder the author named, folder itself or one above it
// (empty: folder itself): at and above it a link of root's or the author's is followed; below it
// every name is a real folder. With make, a folder not there is made (in the mode the umask leaves
// of 0777) and judged as every other.
Walk To(const QString& folder, const QString& named = {}, bool make = false);
// Walks on from a folder held (judged before) down the names of relative, which the program chose:
// every one a real folder, judged as every other, and with make a missing one made.
Walk Below(const Held& from, const QString& relative, bool make = false);

// The folder named `name` in the folder open at `in`, held as it stands (a real folder, never a
// link), under path; nothing held, errno saying why, where it is none. For the program's own
// folders in its staging folder, which no walk need judge.
Held HeldAt(int in, const QByteArray& name, const QString& path);

// Whether the user is in the group: this process's own groups for its own user, the group database
// for another.
bool InGroup(uid_t uid, gid_t gid);
// Whether nobody but the author may write the folder of this status: the author's, and neither its
// group class nor others may write it.
bool OnlyAuthorWrites(const struct stat& folder);

}  // namespace FolderWay
