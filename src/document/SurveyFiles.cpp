/*
 * Answers questions about a survey's path and its database before the document is opened or
 * written. CanonicalPath and SamePath settle which file a name stands for, and IsOpenInWindow
 * builds on them; the write checks look at permissions, the folder and the length of the name. The
 * remaining functions sort SQLite's result codes and look for the survey's version tables.
 */
#include "document/SurveyFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/DocumentServices.h"

namespace SurveyFiles {

QString CanonicalPath(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    const QFileInfo info(path);
    const QString existing = info.canonicalFilePath();
    if (!existing.isEmpty()) {
        return existing;
    }
    // canonicalFilePath is empty for a file that does not exist yet, so only its folder is
    // resolved: with /a linking to /b, a new /a/x.ovs gives /b/x.ovs.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) {
        return QDir::cleanPath(info.absoluteFilePath());
    }
    return QDir(folder).filePath(info.fileName());
}

bool SamePath(const QString& a, const QString& b) {
    // Two hard links are one file under two names: only the file's identity tells.
    struct stat first {};
    struct stat second {};
    if (!a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    // Reached when either file cannot be examined, such as a new one; an empty path equals
    // nothing, not even another empty path.
    const QString canonical = CanonicalPath(a);
    return !canonical.isEmpty() && canonical == CanonicalPath(b);
}

bool IsReadOnlyTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return false;
    }
    // A file without any write permission bit was marked read-only on purpose, even for a user
    // (such as root) whom the system would let write it.
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isFile() || !info.isWritable() || !(info.permissions() & kAnyWrite);
}

bool IsWritableDocument(const QString& path) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    // The folder must be writable too, because SQLite creates its rollback journal beside the
    // database.
    return !IsReadOnlyTarget(path) && folder.isDir() && folder.isWritable() && JournalNameFits(path);
}

bool JournalNameFits(const QString& path) {
    const QFileInfo info(path);
    const long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    // Counted in encoded bytes, not characters; with a limit of 255, a name of 247 bytes still
    // fits with the 8 of the suffix. The sizeof includes the terminating zero, hence the 1 taken
    // off.
    const qsizetype journal = QFile::encodeName(info.fileName()).size() + qsizetype(sizeof("-journal") - 1);
    return journal <= (limit > 0 ? limit : 255);
}

bool IsNoDatabase(const Database& db) {
    // The low byte holds the primary code, so extended codes match as well: 267, a kind of
    // SQLITE_CORRUPT, becomes 11.
    const int code = db.ErrorCode() & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool IsOpenInWindow(const QString& path) {
    const QStringList open = DocumentServices::OpenWindows().AbsolutePaths();
    for (const QString& other : open) {
        if (SamePath(other, path)) {
            return true;
        }
    }
    return false;
}

ProbeResult ConnectAndProbe(Database& db, const QString& path, Database::OpenMode mode) {
    if (!db.Connect(path, mode)) {
        return ProbeResult::Failed;
    }
    // SQLite reads the file only at the first query, so a successful connect does not yet show
    // that it is a database or free of another's lock.
    if (db.Select(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        return ProbeResult::Ok;
    }
    const int code = db.ErrorCode() & 0xff;
    return (code == SQLITE_BUSY || code == SQLITE_LOCKED) ? ProbeResult::Busy : ProbeResult::Failed;
}

bool HasSurveyVersionTable(Database& db) {
    auto rows =
        db.Select(QStringLiteral("SELECT count(*) AS cuenta FROM sqlite_master WHERE type = 'table' AND "
                                 "tbl_name IN ('verdcontrol', 'control_version')"));
    return rows && !rows->EndOfFile() && rows->Field(QStringLiteral("cuenta")).IntegerValue() > 0;
}

}  // namespace SurveyFiles
