// FilePlacer: the one way a finished file or folder is put in place in a folder the author named
// (an export, a report and its pictures, a set of details, the web survey, a question file, a
// saved list, a printed file). What is placed was made whole in a staging folder of this run's;
// Place gives it the author's usual mode (what the umask, read from the kernel, leaves of 0666
// for a file, of 0777 for a folder, a replaced file alike), judges the way to the folder that
// takes it (FolderWay: from the root down, nothing another user may change, the folders this run
// made included), refuses what may not be replaced at the name and renames it there, relative to
// the folder the judgement held: whoever may change a folder on the way may change what the
// author publishes from it. A link at the name is replaced, never followed; below the folder the
// author named, every folder on the way is a real folder.
#pragma once

#include <sys/stat.h>

#include <QString>

namespace FilePlacer {

struct Options {
    // A file of this user's alone (what the umask leaves of 0600), whatever stood at the place.
    bool privateFile = false;
    // The program's own name (a marker), not one the user chose: a pipe, a device or a socket at
    // it is replaced too, and only a folder refuses it.
    bool anyButAFolder = false;
    // The folder the author named. The folders between it and the place are names the program
    // chose: each must be a real folder, never a link. Empty: the place's own folder.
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

// Makes the folder at path with its missing parents, in the mode the umask gives a new folder,
// each one made relative to the folder judged above it and judged in its turn (below root, the
// folder the author named, as FolderRefusal judges). False when it could not be made or the way
// to it takes nothing: *refusal (when given) gets the words of a refusal, errno says why
// otherwise.
bool MakeFolder(const QString& path, const QString& root = {}, QString* refusal = nullptr);

// Why nothing may be put into folder: a folder on the way from the root that another user owns or
// that others than the author may write (the sticky bit aside; an access list counts), another
// user's link on it, a link or something other than a folder on the way below root (the folder
// the author named, a link of theirs followed; empty: folder itself). Empty when it may take
// files, and for a folder not there yet once the way to it is judged.
QString FolderRefusal(const QString& folder, const QString& root = {});
// Why nothing may be put at place whatever the folder: a folder there, another user's entry in a
// folder that keeps it, a pipe or a device at a name the user chose. Empty when it may.
QString EntryRefusal(const QString& place, const Options& options = {});
// Both checks, the folder's first.
QString Refusal(const QString& place, const Options& options = {});

// Where a run stages the files it places into folder, a folder the author named and the run
// fills: beside it, in its parent, where that parent passes FolderRefusal, this user may make an
// entry there and a rename reaches folder from there (one mount: a folder that is a mount point,
// a bind mount among them, takes no rename from outside it); else empty, and the run stages
// inside folder itself.
QString StagingBeside(const QString& folder);

// Puts the finished file or folder in place: the mode, the checks and the rename. A folder goes
// only where nothing stands.
Result Place(const QString& finished, const QString& place, const Options& options = {});

// The process's file mode mask, as the kernel reports it (the "Umask:" line of the process's
// status): reading it through umask() would change it while other threads make files. Where the
// status cannot be read, the mask the process started with, read as it was loaded.
mode_t Umask();

// Called, when set, with the place as Place begins, before anything is looked at: a test puts
// something at the name or in the way there, after every check the writer made before.
extern void (*beforePlacing)(const QString& place);
// Called, when set, with the place once the way to it was judged and held and what stands at its
// name was checked, just before the rename: a test swaps a folder of the way there.
extern void (*afterJudging)(const QString& place);

}  // namespace FilePlacer
