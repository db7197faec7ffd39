// Preloaded into a peer program (php), this makes one disk sync fail as a failing disk fails it:
// fsync or fdatasync of a file whose path holds ORVENDA_SYNC_WATCH answers EIO. Which one is
// told by the file ORVENDA_SYNC_COUNTDOWN: it holds the number of watched syncs to come up to and
// including the failing one, and each watched sync takes one off; 0 (or no file) fails none. A
// test writes N there before a request and reads back what is left after it: the syncs made.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

// Whether the watched sync of `fd` is the one to fail; counts it down.
bool FailsNow(int fd) {
    const char* watch = ::getenv("ORVENDA_SYNC_WATCH");
    const char* countdown = ::getenv("ORVENDA_SYNC_COUNTDOWN");
    if (watch == nullptr || countdown == nullptr || *watch == '\0') {
        return false;
    }
    char link[64];
    char path[4096];
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    if (::strstr(path, watch) == nullptr) {
        return false;
    }
    const int file = ::open(countdown, O_RDWR | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    char text[32] = {};
    const ssize_t read = ::pread(file, text, sizeof text - 1, 0);
    const long left = read > 0 ? ::strtol(text, nullptr, 10) : 0;
    if (left > 0) {
        const int written = ::snprintf(text, sizeof text, "%ld\n", left - 1);
        if (::ftruncate(file, 0) != 0 || ::pwrite(file, text, static_cast<size_t>(written), 0) != written) {
            ::close(file);
            return false;
        }
    }
    ::close(file);
    return left == 1;
}

template <typename Sync>
Sync Real(const char* name) {
    return reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// PHP loads its extensions with RTLD_DEEPBIND, which binds their calls (SQLite's among them) past
// any preloaded library: loaded without it, they reach the functions below.
extern "C" __attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
    using Load = void* (*)(const char*, int);
    static const Load real = Real<Load>("dlopen");
    return real(file, mode & ~RTLD_DEEPBIND);
}

extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
    using Sync = int (*)(int);
    static const Sync real = Real<Sync>("fsync");
    if (FailsNow(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" __attribute__((visibility("default"))) int fdatasync(int fd) {
    using Sync = int (*)(int);
    static const Sync real = Real<Sync>("fdatasync");
    if (FailsNow(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}
