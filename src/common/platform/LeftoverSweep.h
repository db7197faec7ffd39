// LeftoverSweep: the program's staging folder in a folder it writes into, and the sweep of the
// staging folders that killed runs left there. Every temporary file or private folder of a run
// stands inside its staging folder: a hidden folder with a long random name, in which a marker
// named after it is made before anything else. Only a folder that bears its marker is ever
// removed, so nothing of the user's is, whatever its name. While a sweep is alive this process
// may write into the folder (it holds a shared lock on the folder); when it begins and no other
// run holds the folder, it removes every staging folder a killed run left, and nothing else. A
// leftover is opened once without following a link, checked and emptied through that descriptor,
// so that what was checked is what is removed, however a co-user who may write the folder swaps
// its name meanwhile.
#pragma once

#include <QString>
#include <memory>

namespace FolderWay {
class Held;
}

class LeftoverSweep {
  public:
    // The one sweep of this process for the folder held (told apart by its device and inode), made
    // (and sweeping) when none is alive: the files of a report share it, so that a run holds one
    // descriptor and one staging folder per folder.
    static std::shared_ptr<LeftoverSweep> Hold(const FolderWay::Held& folder);
    // The same for the folder at path, opened as it stands (the tests' and the sweep's own).
    static std::shared_ptr<LeftoverSweep> Hold(const QString& folder);

    explicit LeftoverSweep(const FolderWay::Held& folder);
    explicit LeftoverSweep(const QString& folder);
    // Removes this run's staging folder with whatever is still in it.
    ~LeftoverSweep();
    LeftoverSweep(const LeftoverSweep&) = delete;
    LeftoverSweep& operator=(const LeftoverSweep&) = delete;

    // This run's staging folder, made relative to the folder held and marked at the first call,
    // and held open: its descriptor, or -1 when it cannot be made (errno says why: a full disk
    // among others).
    int Staging();
    // Its path, for the messages and for a writer that opens a file only by name (SQLite, a
    // printer); the empty text as Staging.
    QString StagingFolder();
    // A new file of this user's alone in the staging folder, named after place with a random ending,
    // open for reading and writing: its descriptor and, in *name, its name there; -1 with errno.
    int CreateFile(const QString& place, QByteArray* name);
    // A new private folder (this user's alone) in the staging folder: its name there; empty with
    // errno.
    QByteArray MakeFolder();
    // Removes the entry of the staging folder, a folder with everything in it.
    void Remove(const QByteArray& name);

    // Whether the entry at path is a staging folder of the program's: a real folder of this user
    // whose name and marker say so.
    static bool IsOwnLeftover(const QString& path);

    // Leftovers removed when the sweep began.
    int Removed() const { return removed_; }

    // Called, when set, once a leftover's checks have passed and before anything of it is removed,
    // with its name: a test puts something else at the name there.
    static void (*beforeRemoval)(const QString& name);

  private:
    // Sweeps the folder open at fd_, unless another run holds it, and holds it shared.
    void Begin();

    QString folder_;
    int fd_ = -1;
    // The staging folder, once made: its name in the folder and its descriptor.
    QByteArray staging_;
    int stagingFd_ = -1;
    int removed_ = 0;
};
