// FaultyFiles: for its lifetime, SQLite's default file layer is one that passes everything to the
// system's own but can be told to fail deleting files, as a failing disk would: a rollback then
// cannot remove its journal.
#pragma once

class FaultyFiles {
  public:
    FaultyFiles();
    ~FaultyFiles();
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

    void FailDeletes(bool fail);
};
