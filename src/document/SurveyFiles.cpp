#include "document/SurveyFiles.h"

#include "common/ModExecutesQuerysSQLite.h"

#include <sqlite3.h>
#include <QDir>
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
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) {
        return QDir::cleanPath(info.absoluteFilePath());
    }
    return QDir(folder).filePath(info.fileName());
}

bool SamePath(const QString& a, const QString& b) {
    const QString first = CanonicalPath(a);
    return !first.isEmpty() && first == CanonicalPath(b);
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

QString QuotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool IsInternalName(const QString& name) {
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QStringList CatalogueNames(Database* db, const QString& type, const QString& code) {
    QStringList names;
    auto rows = ModExecutesQuerysSQLite::SQLSelectPro(
        db, QStringLiteral("SELECT type, name FROM sqlite_master WHERE type = ?"), code, 0, {type});
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        const FieldValue name = rows->Field(QStringLiteral("name"));
        if (!name.IsNull() && !IsInternalName(name.StringValue())) {
            names << name.StringValue();
        }
    }
    return names;
}

}  // namespace SurveyFiles
