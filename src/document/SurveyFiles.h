// SurveyFiles: file-level helpers of the survey document: comparing paths the way the file
// system does, telling a database file from any other file, and asking whether a file may be
// replaced.
#pragma once

#include <QString>
#include <QStringList>

#include "common/Database.h"

namespace SurveyFiles {

// The absolute path with links resolved. A file that does not exist yet is named through the
// canonical path of its folder, so a name chosen in a save dialog compares equal to the same
// file reached by another route.
QString CanonicalPath(const QString& path);
// True when both paths name the same file. Linux file names are case-sensitive: so is this.
bool SamePath(const QString& a, const QString& b);
// True when the file exists and may not be replaced: the user may not write it, nobody has
// write permission on it, or it is not a plain file.
bool IsReadOnlyTarget(const QString& path);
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

// A name as an SQL identifier: in double quotes, any double quote inside it doubled.
QString QuotedIdentifier(const QString& name);
// SQLite keeps its own objects under the "sqlite_" prefix; they are neither dropped nor copied.
bool IsInternalName(const QString& name);
// The names of every table or index ("table", "index") of the catalogue except SQLite's own,
// all read before the caller changes anything (dropping while the catalogue is read is refused).
QStringList CatalogueNames(Database* db, const QString& type, const QString& code);

}  // namespace SurveyFiles
