// Preloaded into a peer program (php), this makes every SQLite connection it opens start with
// secure_delete off, as SQLite's own default has it where the library was built without
// SQLITE_SECURE_DELETE (Debian's is built with it): a test then sees deleted content stay in a
// database file unless the program's own code asks SQLite to overwrite it.
#include <dlfcn.h>
#include <sqlite3.h>

// PHP loads its extensions with RTLD_DEEPBIND, which binds their calls into SQLite past any
// preloaded library: loaded without it, they reach the function below.
extern "C" __attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
    using Load = void* (*)(const char*, int);
    static const Load real = reinterpret_cast<Load>(::dlsym(RTLD_NEXT, "dlopen"));
    return real(file, mode & ~RTLD_DEEPBIND);
}

extern "C" __attribute__((visibility("default"))) int sqlite3_open_v2(const char* filename, sqlite3** db,
                                                                      int flags, const char* vfs) {
    using Open = int (*)(const char*, sqlite3**, int, const char*);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "sqlite3_open_v2"));
    const int result = real(filename, db, flags, vfs);
    if (result == SQLITE_OK && *db != nullptr) {
        ::sqlite3_exec(*db, "PRAGMA secure_delete = OFF", nullptr, nullptr, nullptr);
    }
    return result;
}
