// LeftoverSweep: the temporary files and folders of the program's own naming that a killed run
// left in a folder. While a sweep is alive this process writes such things into the folder (it
// holds a shared lock on the folder); when it begins and no other run holds the folder, it removes
// every leftover whose name is of the program's own temporary naming, and nothing else.
#pragma once

#include <QString>
#include <memory>

class LeftoverSweep {
  public:
    // The one sweep of this process for the folder, made (and sweeping) when none is alive: the
    // files of a report share it, so that a run holds one descriptor per folder.
    static std::shared_ptr<LeftoverSweep> Hold(const QString& folder);

    // The staging folders of survey files and web folders (".orvenda-XXXXXX") and the temporary
    // files of reports (".NAME.orvenda-XXXXXX") in folder.
    explicit LeftoverSweep(const QString& folder);
    ~LeftoverSweep();
    LeftoverSweep(const LeftoverSweep&) = delete;
    LeftoverSweep& operator=(const LeftoverSweep&) = delete;

    // The name of a staging folder in the folder, for QTemporaryDir.
    static QString StagingFolderPattern(const QString& folder);
    // The name of a report's temporary file beside its place, for QTemporaryFile.
    static QString TemporaryFilePattern(const QString& place);
    // Whether a name is of the program's own temporary naming.
    static bool IsOwnTemporaryName(const QString& name);

    // Leftovers removed when the sweep began.
    int Removed() const { return removed_; }

  private:
    int fd_ = -1;
    int removed_ = 0;
};
