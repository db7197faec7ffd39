#include "document/clsVersiones.h"

#include <QFileInfo>

#include "common/Database.h"
#include "common/ModExecutesQuerysSQLite.h"
#include "common/ModMensajes.h"
#include "common/PlatformServices.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using ModExecutesQuerysSQLite::SQLSelectPro;

namespace {

constexpr int kStopIcon = 16;

QString DocumentName(Database* db) {
    return QFileInfo(db->FilePath()).fileName();
}

QString RunningVersion() {
    return Platform::Application().VersionText();
}

}  // namespace

QString clsVersiones::kErrorControlVersionNueva() {
    return LocalText("clsVersiones.kErrorControlVersionNueva",
                     "Error: You are trying to open a survey with an older version of Orvenda Survey");
}

QString clsVersiones::kErrorUpgradeUnavailable() {
    return LocalText("clsVersiones.kErrorUpgradeUnavailable",
                     "Error: This survey was saved by an older version of Orvenda Survey and cannot be "
                     "upgraded by this version.");
}

QString clsVersiones::VersionTable(Database* db, const QString& probeCode) {
    auto rows =
        SQLSelectPro(db,
                     QStringLiteral("SELECT count(tbl_name) as cuenta FROM sqlite_master WHERE type = "
                                    "'table' AND tbl_name = 'control_version'"),
                     probeCode);
    const bool oldLayout = !rows->EndOfFile() && rows->Field(QStringLiteral("cuenta")).IntegerValue() != 0;
    return oldLayout ? QStringLiteral("control_version") : QStringLiteral("verdcontrol");
}

bool clsVersiones::IsUpgradableStructure(int version) {
    return (version >= 1013 && version <= 1017) || (version >= 1021 && version < kCurrentStructure);
}

int clsVersiones::CompareVersionTexts(const QString& a, const QString& b) {
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const qsizetype parts = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < parts; ++i) {
        const double x = i < left.size() ? LeadingNumber(left.at(i)) : 0;
        const double y = i < right.size() ? LeadingNumber(right.at(i)) : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

bool clsVersiones::CompararVersionEstructura(Database* db) {
    if (db == nullptr || !db->IsConnected()) {
        return false;
    }
    const QString table = VersionTable(db, QStringLiteral("c1m2q1-1"));
    const bool oldLayout = table == QLatin1String("control_version");
    auto rows =
        SQLSelectPro(db, QStringLiteral("Select * From %1 Where descripcion = 'estructura'").arg(table),
                     oldLayout ? QStringLiteral("c1m2q1-3") : QStringLiteral("c1m2q1-2"));
    const int stored = rows->EndOfFile() ? 0 : rows->Field(QStringLiteral("valor")).IntegerValue();
    rows.reset();

    if (stored == 0) {
        ModMensajes::MsgBox2(QStringLiteral("ErrVer01"), kStopIcon, DocumentName(db));
        return true;
    }
    if (stored == kCurrentStructure) {
        return true;
    }
    if (IsUpgradableStructure(stored)) {
        return UpgradeStructure(db, stored);
    }
    const QString key = QStringLiteral("%1-%2").arg(stored).arg(kCurrentStructure);
    ModMensajes::MsgBox2(kErrorControlVersionNueva() + QLatin1Char(' ') + key, kStopIcon, DocumentName(db));
    return false;
}

bool clsVersiones::UpgradeStructure(Database* db, int /*fromVersion*/) {
    // The upgrade chain is not part of the program yet: refuse before anything is written, so the
    // file keeps its structure and contents.
    ModMensajes::MsgBox2(kErrorUpgradeUnavailable(), kStopIcon, DocumentName(db));
    return false;
}

bool clsVersiones::GuardarVersionPrograma(Database* db, bool commit) {
    if (db == nullptr || !db->IsConnected()) {
        return false;
    }
    const QString table = VersionTable(db, QStringLiteral("c1m2q1-4"));
    const bool oldLayout = table == QLatin1String("control_version");
    auto rows = SQLSelectPro(
        db,
        QStringLiteral("SELECT count(*) As cuenta FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m5q4") : QStringLiteral("c1m5q1"));
    const int count = rows->EndOfFile() ? 0 : rows->Field(QStringLiteral("cuenta")).IntegerValue();
    rows.reset();

    const QString version = RunningVersion();
    if (count != 0) {
        SQLExecutePro(
            db, QStringLiteral("UPDATE %1 SET valor = ? WHERE descripcion = 'versionprograma'").arg(table),
            oldLayout ? QStringLiteral("c1m5q6") : QStringLiteral("c1m5q3"), 0, {version});
    } else {
        // Early documents may lack the date column; the probe runs outside the executor so that
        // its failure is only a question.
        if (!db->Select(QStringLiteral("SELECT fecha FROM %1").arg(table))) {
            SQLExecutePro(db, QStringLiteral("ALTER TABLE %1 ADD fecha text").arg(table),
                          oldLayout ? QStringLiteral("c1m5q8") : QStringLiteral("c1m5q7"));
        }
        SQLExecutePro(db,
                      QStringLiteral("INSERT INTO %1 (verid, descripcion, valor, fecha) Values (NULL, "
                                     "'versionprograma', ?, '')")
                          .arg(table),
                      oldLayout ? QStringLiteral("c1m5q5") : QStringLiteral("c1m5q2"), 0, {version});
    }
    if (commit && db->InTransaction()) {
        return db->Commit();
    }
    return true;
}

bool clsVersiones::CompararVersionPrograma(Database* db) {
    if (db == nullptr || !db->IsConnected()) {
        return false;
    }
    QString table = VersionTable(db, QStringLiteral("c1m2q1-5"));
    bool oldLayout = table == QLatin1String("control_version");
    auto rows = SQLSelectPro(
        db,
        QStringLiteral("SELECT count(*) As cuenta FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m3q2") : QStringLiteral("c1m3q1"));
    const int count = rows->EndOfFile() ? 0 : rows->Field(QStringLiteral("cuenta")).IntegerValue();
    rows.reset();
    if (count == 0) {
        return GuardarVersionPrograma(db, true);
    }

    table = VersionTable(db, QStringLiteral("c1m2q1-6"));
    oldLayout = table == QLatin1String("control_version");
    rows = SQLSelectPro(
        db, QStringLiteral("SELECT valor FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m3q4") : QStringLiteral("c1m3q3"));
    if (rows->EndOfFile()) {
        return false;
    }
    const QString stored = rows->Field(QStringLiteral("valor")).StringValue();
    return CompareVersionTexts(stored, RunningVersion()) <= 0;
}
