/*
 * Swaps SQLite's default VFS for a copy whose only replaced function is xDelete, and puts the
 * system's back on destruction. The state is file-wide, so only one object may live at a time.
 */
#include "document/FaultyFiles.h"

#include <sqlite3.h>
#include <atomic>

namespace {

sqlite3_vfs* gSystem = nullptr;
sqlite3_vfs gFaulty;
std::atomic<bool> gFailDeletes{false};

int Delete(sqlite3_vfs* /*vfs*/, const char* name, int syncFolder) {
    if (gFailDeletes) {
        return SQLITE_IOERR_DELETE;
    }
    return gSystem->xDelete(gSystem, name, syncFolder);
}

}  // namespace

FaultyFiles::FaultyFiles() {
    gSystem = sqlite3_vfs_find(nullptr);
    gFaulty = *gSystem;  // the system layer's own data travels with its functions
    gFaulty.zName = "orvenda-faulty-files";
    gFaulty.pNext = nullptr;
    gFaulty.xDelete = Delete;
    sqlite3_vfs_register(&gFaulty, 1);
}

FaultyFiles::~FaultyFiles() {
    gFailDeletes = false;
    sqlite3_vfs_unregister(&gFaulty);
    // Registering a VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(gSystem, 1);
}

void FaultyFiles::FailDeletes(bool fail) {
    gFailDeletes = fail;
}
