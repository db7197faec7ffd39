// FilePlacer: the one way a finished file or folder is put in place in a folder the author named
// (an export, a report and its pictures, a set of details, the web survey, a question file, a
// saved list, a printed file). A run opens the folder the author named once (Target): the way to
// it is walked from the root and judged (FolderWay: nothing another user may change, the folders
// the walk makes included) and the folder is held, with the run's staging folder (LeftoverSweep)
// made relative to it, inside it or beside it. The writers are handed that target: they make
// their files in the staging folder and Place puts each in place relative to both held ends,
// giving it the author's usual mode (what the umask, read from the kernel, leaves of 0666 for a
// file, of 0777 for a folder, a replaced file alike, and no access list taken from the folder)
// after refusing what may not be replaced at the name. Whoever may change a folder on the way
// may change what the author publishes from it, and a swap after the judgement can only make the
// write fail, never send it elsewhere. A link at the name is replaced, never followed; below the
// folder the author named, every folder on the way is a real folder. The functions that take a
// path are front doors for a caller with one file: each opens its target once.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <memory>

#include "common/platform/FolderWay.h"

class LeftoverSweep;

namespace FilePlacer {

struct Options {
    // A file of this user's alone (what the umask leaves of 0600), whatever stood at the place.
    bool privateFile = false;
    // The program's own name (a marker), not one the user chose: a pipe, a device or a socket at
    // it is replaced too, and only a folder refuses it.
    bool anyButAFolder = false;
    // For the front doors: the folder the author named. The folders between it and the place are
    // names the program chose: each must be a real folder, never a link. Empty: the place's own
    // folder.
    QString root;
};

// Options for a place below root, the folder the author named.
inline Options Below(const QString& root) {
    Options options;
    options.root = root;
    return options;
}

struct Result {
    bool placed = false;
    // Something stood at the name and was replaced.
    bool replaced = false;
    // Refused: the folder or what stands at the name may not take it; nothing was renamed.
    bool refused = false;
    // The errno of a rename that failed.
    int code = 0;
    QString why;
    // The status of what was placed, once placed.
    struct stat status {};
};

// The folder the author named, its way walked once and held, with the run's staging folder: what
// every writer of a run is handed.
class Target : public std::enable_shared_from_this<Target> {
  public:
    // Walks the way to folder. named: the folder the author named, folder itself or one above it
    // (empty: folder itself), as FolderWay::To takes it. With make, a folder not there is made in
    // the mode the umask gives and judged as every other.
    static std::shared_ptr<Target> Open(const QString& folder, bool make = false, const QString& named = {});
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // The way was there and acceptable: the folder is held.
    bool IsHeld() const { return bool(walk_.folder); }
    // Why the way takes nothing: a folder on it that others may change, another user's link on
    // it, a link or something other than a folder below the folder the author named. Empty
    // otherwise.
    const QString& Refusal() const { return walk_.refusal; }
    // Where the way could not be walked on (no refusal and nothing held): errno.
    int Code() const { return walk_.code; }
    // The refusal, or the reason the way could not be walked.
    QString Why() const;
    const FolderWay::Held& Folder() const { return walk_.folder; }
    // The same, shared for as long as the target lives: what a writer of the run is handed.
    std::shared_ptr<const FolderWay::Held> SharedFolder() const {
        return std::shared_ptr<const FolderWay::Held>(shared_from_this(), &walk_.folder);
    }
    // The folder as walked (every link resolved), or as it was asked for where nothing is held.
    QString Path() const;
    // Removes again the folders the walk made, where nothing was put into them.
    void TakeBackMade();

    // A folder below the target, walked on from it: relative gives names the program chose, each
    // a real folder judged as every other (made where make says so).
    FolderWay::Walk Below(const QString& relative, bool make = false) const;
    // The folder `name` in this one as a target of its own, walked on from this one (a real
    // folder, judged as every other), whose folder above is this one.
    std::shared_ptr<Target> Into(const QString& name) const;

    // The run's staging folder for the files it places here, made at the first call and held;
    // null when it cannot be made (errno says why). Inside the folder; with beside, in the folder
    // above it (held by the same walk), where the author may make an entry there and a rename
    // reaches the folder from there (one mount: a folder that is a mount point, a bind mount among
    // them, takes no rename from outside it), and inside it only where that folder takes none.
    LeftoverSweep* Staging(bool beside = false);

  private:
    Target() = default;

    QString asked_;
    FolderWay::Walk walk_;
    std::shared_ptr<LeftoverSweep> sweep_;
};

// Why nothing may be put at the entry `name` of the folder held, whatever the folder: a folder
// there, another user's entry in a folder that keeps it, a pipe or a device at a name the user
// chose. Empty when it may; *stood (when given) tells whether anything stood there.
QString EntryRefusal(const FolderWay::Held& folder, const QByteArray& name, const Options& options = {},
                     bool* stood = nullptr);

// Puts the finished file or folder `fromName` of the folder open at `from` (the run's staging
// folder, or a folder in it) at `name` in the folder held: the mode (of everything in a folder),
// the checks and the rename. A folder goes only where nothing stands.
Result Place(int from, const QByteArray& fromName, const FolderWay::Held& into, const QByteArray& name,
             const Options& options = {});

// Gives the file or folder open at fd what the umask leaves of `mode` (a folder keeps its
// set-group-id bit), and no access list: one taken from a folder's default list would let its
// users in whatever the umask says.
void GiveMode(int fd, mode_t mode);

// Front doors, each walking its way once.

// Makes the folder at path with its missing parents, in the mode the umask gives a new folder,
// each one made relative to the folder judged above it and judged in its turn (below root, the
// folder the author named, as FolderRefusal judges). False when it could not be made or the way
// to it takes nothing: *refusal (when given) gets the words of a refusal, errno says why
// otherwise.
bool MakeFolder(const QString& path, const QString& root = {}, QString* refusal = nullptr);

// Why nothing may be put into folder: a folder on the way from the root that another user owns or
// that others than the author may write (the sticky bit aside; an access list counts, and a
// default access list as the folder's own), another user's link on it, a link or something other
// than a folder on the way below root (the folder the author named, a link of theirs followed;
// empty: folder itself). Empty when it may take files, and for a folder not there yet once the way
// to it is judged.
QString FolderRefusal(const QString& folder, const QString& root = {});

// The process's file mode mask, as the kernel reports it (the "Umask:" line of the process's
// status): reading it through umask() would change it while other threads make files. Where the
// status cannot be read, the mask the process started with, read as it was loaded.
mode_t Umask();

// Called, when set, with the place as Place begins, before anything is looked at: a test puts
// something at the name or in the way there, after every check the writer made before.
extern void (*beforePlacing)(const QString& place);
// Called, when set, with the place once what stands at its name was checked, just before the
// rename: a test swaps a folder of the way there.
extern void (*afterJudging)(const QString& place);

}  // namespace FilePlacer
