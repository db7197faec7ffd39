#include "common/sql/JournalGuard.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "common/sql/JournalFiles.h"

namespace {

constexpr char kName[] = "orvenda-journal-guard";

// A journal or log the layer opened itself: its descriptor, and the descriptor of its folder,
// which is synced once after a journal that may be new (as SQLite syncs it): a journal whose name
// a power cut took would not put the database back.
struct GuardedFile {
    sqlite3_file base;
    int fd;
    int folderFd;
};

GuardedFile* Of(sqlite3_file* file) {
    return reinterpret_cast<GuardedFile*>(file);
}

int Close(sqlite3_file* file) {
    GuardedFile* guarded = Of(file);
    if (guarded->folderFd >= 0) {
        ::close(guarded->folderFd);
        guarded->folderFd = -1;
    }
    if (guarded->fd >= 0) {
        ::close(guarded->fd);
        guarded->fd = -1;
    }
    return SQLITE_OK;
}

// As SQLite's own layer reads: what lies past the end reads as zeros and says so.
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    auto* bytes = static_cast<char*>(buffer);
    int got = 0;
    while (got < amount) {
        const ssize_t read = ::pread(Of(file)->fd, bytes + got, static_cast<size_t>(amount - got),
                                     static_cast<off_t>(offset + got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return SQLITE_IOERR_READ;
        }
        if (read == 0) {
            break;
        }
        got += static_cast<int>(read);
    }
    if (got < amount) {
        std::memset(bytes + got, 0, static_cast<size_t>(amount - got));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

// As SQLite's own layer writes: no room, or a write that takes nothing, is a full disk; any other
// failure an I/O error.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const auto* bytes = static_cast<const char*>(buffer);
    int put = 0;
    while (put < amount) {
        const ssize_t written = ::pwrite(Of(file)->fd, bytes + put, static_cast<size_t>(amount - put),
                                         static_cast<off_t>(offset + put));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        }
        if (written == 0) {
            return SQLITE_FULL;
        }
        put += static_cast<int>(written);
    }
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    int rc = 0;
    do {
        rc = ::ftruncate(Of(file)->fd, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int Sync(sqlite3_file* file, int flags) {
    GuardedFile* guarded = Of(file);
    const int rc = (flags & SQLITE_SYNC_DATAONLY) != 0 ? ::fdatasync(guarded->fd) : ::fsync(guarded->fd);
    if (rc != 0) {
        return SQLITE_IOERR_FSYNC;
    }
    if (guarded->folderFd >= 0) {
        // As SQLite's own layer does, a folder that cannot be synced does not fail the journal.
        ::fsync(guarded->folderFd);
        ::close(guarded->folderFd);
        guarded->folderFd = -1;
    }
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    struct stat status {};
    if (::fstat(Of(file)->fd, &status) != 0) {
        return SQLITE_IOERR_FSTAT;
    }
    *size = status.st_size;
    return SQLITE_OK;
}

// Journals and logs are never locked: the database's own locks guard them.
int NoLock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file*) {
    return 4096;
}

int DeviceCharacteristics(sqlite3_file*) {
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

const sqlite3_io_methods kGuardedMethods = {
    .iVersion = 1,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = NoLock,
    .xUnlock = NoLock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    // Version 1: no shared memory and no mapping (those are the database file's).
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

sqlite3_vfs gGuard{};

// The layer beneath: SQLite's default one, whichever that is when it is asked (tests put a layer
// of their own in its place).
sqlite3_vfs* Beneath() {
    sqlite3_vfs* found = sqlite3_vfs_find(nullptr);
    return found != nullptr && found != &gGuard ? found : sqlite3_vfs_find("unix");
}

// Whether the program's texts hold the name byte for byte (it is UTF-8, as every name the program
// gives SQLite is).
bool RoundTrips(const char* name) {
    const QByteArray bytes(name);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// Whether the name is SQLite's for the journal or the log beside a database.
bool IsJournalName(const char* name) {
    return name != nullptr && !JournalFiles::DatabaseOf(QString::fromLatin1(name)).isEmpty();
}

// The status of the database whose journal or log the name is, for SQLite's names of such files
// beside a database that is there.
bool DatabaseOf(const char* name, struct stat* database) {
    if (name == nullptr) {
        return false;
    }
    const QString of = JournalFiles::DatabaseOf(QFile::decodeName(name));
    return !of.isEmpty() && ::stat(QFile::encodeName(of).constData(), database) == 0 &&
           S_ISREG(database->st_mode);
}

int OpenGuarded(const char* name, const struct stat& database, sqlite3_file* file, int flags, int* outFlags) {
    const QString path = QFile::decodeName(name);
    const int fd = JournalFiles::Open(path, database, (flags & SQLITE_OPEN_READWRITE) != 0,
                                      (flags & SQLITE_OPEN_CREATE) != 0);
    if (fd < 0) {
        return SQLITE_CANTOPEN;
    }
    GuardedFile* guarded = Of(file);
    guarded->fd = fd;
    guarded->folderFd = -1;
    if ((flags & SQLITE_OPEN_CREATE) != 0) {
        guarded->folderFd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    file->pMethods = &kGuardedMethods;
    if (outFlags != nullptr) {
        *outFlags = flags;
    }
    return SQLITE_OK;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    struct stat database {};
    if ((flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0 && name != nullptr) {
        // A journal under a name the program's texts cannot hold is refused, never opened unseen.
        if (!RoundTrips(name)) {
            return SQLITE_CANTOPEN;
        }
        if (DatabaseOf(name, &database)) {
            return OpenGuarded(name, database, file, flags, outFlags);
        }
    }
    sqlite3_vfs* beneath = Beneath();
    if (beneath->szOsFile > gGuard.szOsFile) {
        return SQLITE_CANTOPEN;
    }
    return beneath->xOpen(beneath, name, file, flags, outFlags);
}

// What SQLite is told is not there: what does not count at a journal's or a log's name (so it
// never plays it back, nor opens the database in the log's mode), and whatever stands at such a
// name the program's texts cannot hold.
bool Hidden(const char* name) {
    if (!IsJournalName(name)) {
        return false;
    }
    if (!RoundTrips(name)) {
        return true;
    }
    struct stat database {};
    return DatabaseOf(name, &database) &&
           JournalFiles::At(QFile::decodeName(name), database) == JournalFiles::Standing::Foreign;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    if (Hidden(name)) {
        *result = 0;
        return SQLITE_OK;
    }
    sqlite3_vfs* beneath = Beneath();
    return beneath->xAccess(beneath, name, flags, result);
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xDelete(beneath, name, syncFolder);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xFullPathname(beneath, name, size, out);
}

void* DlOpen(sqlite3_vfs*, const char* name) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xDlOpen(beneath, name);
}

void DlError(sqlite3_vfs*, int size, char* out) {
    sqlite3_vfs* beneath = Beneath();
    beneath->xDlError(beneath, size, out);
}

void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xDlSym(beneath, handle, symbol);
}

void DlClose(sqlite3_vfs*, void* handle) {
    sqlite3_vfs* beneath = Beneath();
    beneath->xDlClose(beneath, handle);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xRandomness(beneath, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xSleep(beneath, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xCurrentTime(beneath, now);
}

int GetLastError(sqlite3_vfs*, int size, char* out) {
    sqlite3_vfs* beneath = Beneath();
    return beneath->xGetLastError != nullptr ? beneath->xGetLastError(beneath, size, out) : 0;
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    sqlite3_vfs* beneath = Beneath();
    if (beneath->iVersion >= 2 && beneath->xCurrentTimeInt64 != nullptr) {
        return beneath->xCurrentTimeInt64(beneath, now);
    }
    double days = 0;
    const int rc = beneath->xCurrentTime(beneath, &days);
    *now = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

void Register() {
    const sqlite3_vfs* system = sqlite3_vfs_find("unix");
    gGuard.iVersion = 2;
    gGuard.szOsFile = std::max(system->szOsFile, static_cast<int>(sizeof(GuardedFile)));
    gGuard.mxPathname = system->mxPathname;
    gGuard.zName = kName;
    gGuard.xOpen = Open;
    gGuard.xDelete = Delete;
    gGuard.xAccess = Access;
    gGuard.xFullPathname = FullPathname;
    gGuard.xDlOpen = DlOpen;
    gGuard.xDlError = DlError;
    gGuard.xDlSym = DlSym;
    gGuard.xDlClose = DlClose;
    gGuard.xRandomness = Randomness;
    gGuard.xSleep = Sleep;
    gGuard.xCurrentTime = CurrentTime;
    gGuard.xGetLastError = GetLastError;
    gGuard.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&gGuard, 0);
}

}  // namespace

namespace JournalGuard {

const char* VfsName() {
    static std::once_flag registered;
    std::call_once(registered, Register);
    return kName;
}

}  // namespace JournalGuard
