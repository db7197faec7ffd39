// SurveyFiles: file-level helpers of the survey document: comparing paths the way the file
// system does, telling a database file from any other file, and asking whether a file may be
// replaced.
#pragma once

#include <QString>
#include <QStringList>

#include "common/sql/Database.h"

namespace SurveyFiles {

// The absolute path with links resolved. A file that does not exist yet is named through the
// canonical path of its folder, so a name chosen in a save dialog compares equal to the same
// file reached by another route.
QString CanonicalPath(const QString& path);
// True when both paths name the same file: the same device and inode (links and hard links
// included), or for a file not there yet the same canonical path. Linux file names are
// case-sensitive: so is this.
bool SamePath(const QString& a, const QString& b);
// True when the file exists and may not be replaced: the user may not write it, nobody has
// write permission on it, or it is not a plain file.
bool IsReadOnlyTarget(const QString& path);
// True when a survey at the path may be written: the file (when it exists) and its folder, where
// SQLite keeps the journal, are writable, and the journal's name fits the file system.
bool IsWritableDocument(const QString& path);
// True when "<name>-journal" is a file name the file system takes (a name of 248 bytes or more
// leaves no room for it, and SQLite would fail at the first write).
bool JournalNameFits(const QString& path);
// True when the connection's last failure says the file is no database (or is damaged beyond
// reading its first page), as opposed to a file that could not be reached.
bool IsNoDatabase(const Database& db);
// True when one of the absolute paths of the open document windows names the file.
bool IsOpenInWindow(const QString& path);

enum class ProbeResult {
    Ok,      // a database whose catalogue can be read
    Busy,    // a database that another connection holds locked
    Failed,  // no database: the connection or the catalogue query failed (db.ErrorMessage() says why)
};

// Connects and reads the catalogue once. SQLite connects to any file and only finds out that it
// is no database when it reads it, so a bare connection proves nothing.
ProbeResult ConnectAndProbe(Database& db, const QString& path, Database::OpenMode mode);

// True when the database holds the version table of a survey document (either layout).
bool HasSurveyVersionTable(Database& db);

}  // namespace SurveyFiles
