/*
 * Checks the permission bits of the given files, and of the folders that lead to them, for a user
 * who is neither their owner nor in their group. Notice collects the folders from the files'
 * paths, picks one file and one folder to quote, and puts their modes, the readers and the top
 * folder into the words of kAvisoPermisos. It only reads modes and changes none.
 */
#include "webgen/ServedModes.h"

#include <grp.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "common/platform/PlatformServices.h"

namespace ServedModes {

namespace {

// st_mode also holds the file type, which the mask takes off: 0100640 is shown as "0640".
QString Mode(mode_t mode) {
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

QString GroupName(gid_t gid) {
    const struct group* entry = ::getgrgid(gid);
    return entry != nullptr ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

bool StatusOf(const QString& path, struct stat* status) {
    return ::lstat(QFile::encodeName(path).constData(), status) == 0;
}

}  // namespace

QString Notice(const QString& folder, const QStringList& files) {
    const QString top = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The first file everyone else may not read, else the first file; the first folder from top
    // down to a file that everyone else may not pass, else top.
    struct stat file {};
    bool fileShut = false;
    bool fileSeen = false;
    QSet<QString> folders{top};
    for (const QString& path : files) {
        struct stat status {};
        if (!StatusOf(path, &status)) {
            continue;
        }
        // With modes 0644, 0640 and 0600 in this order, 0644 is taken first, 0640 replaces it, and
        // 0600 is passed over.
        if (!fileShut && (!fileSeen || (status.st_mode & S_IROTH) == 0)) {
            file = status;
            fileSeen = true;
            fileShut = (status.st_mode & S_IROTH) == 0;
        }
        // Climbs from the file's folder and stops at one already known; top is in the set from the
        // start. For top /w, the file /w/a/b/x adds /w/a/b and /w/a.
        for (QString at = QFileInfo(path).absolutePath(); at.startsWith(top) && !folders.contains(at);
             at = QFileInfo(at).absolutePath()) {
            folders.insert(at);
        }
    }
    struct stat shown {};
    bool folderClosed = false;
    // Top's mode is the one quoted when only a file is shut.
    StatusOf(top, &shown);
    for (const QString& at : std::as_const(folders)) {
        struct stat status {};
        // Passing through a folder takes its execute bit, not its read bit.
        if (!folderClosed && StatusOf(at, &status) && (status.st_mode & S_IXOTH) == 0) {
            shown = status;
            folderClosed = true;
        }
    }
    if (!fileShut && !folderClosed) {
        return {};
    }
    const bool groupReads = fileShut ? (file.st_mode & S_IRGRP) != 0 : (shown.st_mode & S_IXGRP) != 0;
    const QString readers = groupReads ? LocalText("ServedModes.kUstedYGrupo", "you and the group \"%1\"")
                                             .arg(GroupName(fileShut ? file.st_gid : shown.st_gid))
                                       : LocalText("ServedModes.kUsted", "you");
    // One arg call fills all four at once, so a "%2" in a folder's name stays as it is.
    return kAvisoPermisos().arg(readers, Mode(file.st_mode), Mode(shown.st_mode),
                                QDir::toNativeSeparators(top));
}

QString kAvisoPermisos() {
    return LocalText(
        "ServedModes.kAvisoPermisos",
        "Only %1 may read these files where they are (the files' mode is %2, the folders' %3, as your "
        "umask gives them): a web server that runs as a user of its own, as most do, cannot read them, "
        "and answers install.php and the survey's pages with an error (HTTP 403, 404 or 500, often an "
        "empty page). If a web server serves this folder, let everyone read the files first, for "
        "instance with the command: chmod -R o+rX \"%4\". A program that uploads the files with their "
        "modes carries the same error to the server.");
}

}  // namespace ServedModes
