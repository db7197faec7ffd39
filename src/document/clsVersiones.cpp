#include "document/clsVersiones.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <vector>

#include "common/Database.h"
#include "common/Exceptions.h"
#include "common/ModExecutesQuerysSQLite.h"
#include "common/ModMensajes.h"
#include "common/PlatformServices.h"
#include "document/StructureUpgradeSql.h"
#include "document/SurveyFiles.h"
#include "document/SurveyIndices.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using ModExecutesQuerysSQLite::SQLSelectPro;
using SurveyFiles::QuotedIdentifier;

namespace {

constexpr int kStopIcon = 16;
constexpr int kFirstIncrementalStructure = 1021;

QString DocumentName(Database* db) {
    return QFileInfo(db->FilePath()).fileName();
}

// The SQL date-time form of the local clock.
QString Moment() {
    return Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What a failure says, without the Base64 copy of the statement that the executor appends.
QString FailureDetail(const RuntimeException& failure) {
    const QString& message = failure.Message();
    const qsizetype block = message.lastIndexOf(QStringLiteral(" {"));
    return block >= 0 ? message.left(block) : message;
}

}  // namespace

// ---- Named texts ---------------------------------------------------------------------------

QString clsVersiones::kErrorPaginas() {
    return LocalText("clsVersiones.kErrorPaginas", "ErrVer02");
}

QString clsVersiones::kErrorControlVersionNueva() {
    return LocalText("clsVersiones.kErrorControlVersionNueva",
                     "Error: You are trying to open a survey with an older version of Orvenda Survey");
}

QString clsVersiones::kErrorUpgradeUnavailable() {
    return LocalText("clsVersiones.kErrorUpgradeUnavailable",
                     "Error: This survey was saved by an older version of Orvenda Survey and cannot be "
                     "upgraded by this version.");
}

QString clsVersiones::kErrorUpgradeFailed() {
    return LocalText("clsVersiones.kErrorUpgradeFailed",
                     "Error: This survey could not be brought up to date; the file was left unchanged. "
                     "The upgrade stopped at");
}

// ---- Helpers -------------------------------------------------------------------------------

QString clsVersiones::ProgramVersionText() {
    return Platform::Application().VersionText();
}

bool clsVersiones::IsUpgradableStructure(int version) {
    return (version >= 1013 && version <= 1017) ||
           (version >= kFirstIncrementalStructure && version < kCurrentStructure);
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

QString clsVersiones::VersionTable(Database* db, const QString& probeCode) {
    const qint64 old = StructureUpgradeSql::Count(
        db,
        QStringLiteral("SELECT count(tbl_name) as cuenta FROM sqlite_master WHERE type = 'table' AND "
                       "tbl_name = 'control_version'"),
        probeCode, QStringLiteral("cuenta"));
    if (old != 0) {
        return QStringLiteral("control_version");
    }
    // Any other SQLite database would only fail in the statements that follow.
    const qint64 current = StructureUpgradeSql::Count(
        db,
        QStringLiteral("SELECT count(tbl_name) as cuenta FROM sqlite_master WHERE type = 'table' AND "
                       "tbl_name = 'verdcontrol'"),
        probeCode, QStringLiteral("cuenta"));
    return current != 0 ? QStringLiteral("verdcontrol") : QString();
}

QString clsVersiones::StringToHex(const QByteArray& bytes, const QString& separator) {
    QStringList digits;
    digits.reserve(bytes.size());
    for (const char byte : bytes) {
        digits
            << QStringLiteral("%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return digits.join(separator);
}

// ---- File check ----------------------------------------------------------------------------

bool clsVersiones::VerificarArchivoBueno(const QString& file) {
    if (file.isEmpty()) {
        return false;
    }
    // ReadWrite never creates a missing file; SQLite opens a write-protected one read-only. A
    // file that is no database fails the probe: that is an answer, not an error to show.
    Database db;
    switch (SurveyFiles::ConnectAndProbe(db, file, Database::OpenMode::ReadWrite)) {
        case SurveyFiles::ProbeResult::Failed:
            return false;
        case SurveyFiles::ProbeResult::Busy:
            // Held by another connection: a database all the same, and the opener says it is open.
            return true;
        case SurveyFiles::ProbeResult::Ok:
            break;
    }
    try {
        auto rows =
            SQLSelectPro(&db, QStringLiteral("Select * from sqlite_master"), QStringLiteral("c1m7q1"));
        if (rows->EndOfFile()) {
            return false;
        }
    } catch (const RuntimeException&) {
        return false;
    }
    return SurveyFiles::HasSurveyVersionTable(db);
}

// ---- Program version -----------------------------------------------------------------------

bool clsVersiones::GuardarVersionPrograma(Database* db, bool commit) {
    if (db == nullptr || !db->IsConnected()) {
        return false;
    }
    const QString table = VersionTable(db, QStringLiteral("c1m2q1-4"));
    if (table.isEmpty()) {
        return false;
    }
    const bool oldLayout = table == QLatin1String("control_version");
    const qint64 count = StructureUpgradeSql::Count(
        db,
        QStringLiteral("SELECT count(*) As cuenta FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m5q4") : QStringLiteral("c1m5q1"), QStringLiteral("cuenta"));

    const QString version = ProgramVersionText();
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
    return CheckProgramVersion(db) == ProgramVersionCheck::Accepted;
}

clsVersiones::ProgramVersionCheck clsVersiones::CheckProgramVersion(Database* db) {
    if (db == nullptr || !db->IsConnected()) {
        return ProgramVersionCheck::NotASurvey;
    }
    QString table = VersionTable(db, QStringLiteral("c1m2q1-5"));
    if (table.isEmpty()) {
        return ProgramVersionCheck::NotASurvey;
    }
    bool oldLayout = table == QLatin1String("control_version");
    const qint64 count = StructureUpgradeSql::Count(
        db,
        QStringLiteral("SELECT count(*) As cuenta FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m3q2") : QStringLiteral("c1m3q1"), QStringLiteral("cuenta"));
    if (count == 0) {
        // Nobody newer has written it. A file that may not be written is read as it is.
        if (!db->IsReadOnly()) {
            GuardarVersionPrograma(db, true);
        }
        return ProgramVersionCheck::Accepted;
    }

    table = VersionTable(db, QStringLiteral("c1m2q1-6"));
    oldLayout = table == QLatin1String("control_version");
    auto rows = SQLSelectPro(
        db, QStringLiteral("SELECT valor FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m3q4") : QStringLiteral("c1m3q3"));
    if (rows->EndOfFile()) {
        return ProgramVersionCheck::NewerProgram;
    }
    // Number by number: as texts, 10.0.0 would sort below 9.0.0.
    const QString stored = rows->Field(QStringLiteral("valor")).StringValue();
    return CompareVersionTexts(stored, ProgramVersionText()) <= 0 ? ProgramVersionCheck::Accepted
                                                                  : ProgramVersionCheck::NewerProgram;
}

// ---- Survey lock ---------------------------------------------------------------------------

bool clsVersiones::ObtenerBasedeDatosLocked(Database* db) {
    auto rows = SQLSelectPro(db,
                             QStringLiteral("SELECT descripcion, valor FROM verdcontrol WHERE descripcion = "
                                            "'locked'"),
                             QStringLiteral("c1m18q1"));
    if (rows->EndOfFile()) {
        return false;
    }
    // The program writes only "True" and "False"; any other value leaves the survey editable.
    return rows->Field(QStringLiteral("valor"))
               .StringValue()
               .trimmed()
               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void clsVersiones::ActualizarBaseDatosLocked(Database* db, bool locked) {
    SQLExecutePro(db,
                  QStringLiteral("UPDATE verdcontrol SET valor = '%1' WHERE descripcion = 'locked'")
                      .arg(locked ? QStringLiteral("True") : QStringLiteral("False")),
                  QStringLiteral("c1m17q1"));
}

// ---- Structure fingerprint -----------------------------------------------------------------

bool clsVersiones::GenerarClaveMD5(Database* db) {
    try {
        const QString moment = Moment();
        Clave.clear();
        if (db == nullptr || !db->IsConnected()) {
            return false;
        }
        auto pages = SQLSelectPro(db, QStringLiteral("SELECT pagid,orden FROM pagddatos ORDER BY pagid asc"),
                                  QStringLiteral("c1m4q1"));
        if (pages->EndOfFile()) {
            ModMensajes::MsgBox2(kErrorPaginas(), kStopIcon, DocumentName(db));
            return false;
        }
        for (; !pages->EndOfFile(); pages->MoveNext()) {
            const qint64 pagid = pages->Field(QStringLiteral("pagid")).Int64Value();
            Clave += QLatin1Char('#') + QString::number(pagid) + QLatin1Char('#') +
                     QString::number(pages->Field(QStringLiteral("orden")).Int64Value());
            auto questions = SQLSelectPro(
                db,
                QStringLiteral("SELECT preid,orden FROM preddatos WHERE pagid= %1 ORDER BY preid asc")
                    .arg(pagid),
                QStringLiteral("c1m4q2"));
            for (; !questions->EndOfFile(); questions->MoveNext()) {
                const qint64 preid = questions->Field(QStringLiteral("preid")).Int64Value();
                Clave += QLatin1Char('%') + QString::number(preid) + QLatin1Char('%') +
                         QString::number(questions->Field(QStringLiteral("orden")).Int64Value());
                auto options = SQLSelectPro(
                    db,
                    QStringLiteral("SELECT resid FROM resddatos WHERE preid= %1 ORDER BY resid asc")
                        .arg(preid),
                    QStringLiteral("c1m4q3"));
                for (; !options->EndOfFile(); options->MoveNext()) {
                    Clave += QLatin1Char('$') +
                             QString::number(options->Field(QStringLiteral("resid")).Int64Value()) +
                             QLatin1Char('$');
                }
            }
        }

        ClaveMD5 =
            StringToHex(QCryptographicHash::hash(Clave.toLatin1(), QCryptographicHash::Md5), QString());
        ClaveMD5 = ClaveMD5.left(10);

        const qint64 maximo =
            StructureUpgradeSql::Count(db, QStringLiteral("SELECT Max(verid) as maximo FROM verdcontrol"),
                                       QStringLiteral("c1m4q4"), QStringLiteral("maximo"));
        const qint64 cuenta = StructureUpgradeSql::Count(
            db, QStringLiteral("SELECT count(*) as cuenta FROM verdcontrol WHERE descripcion= 'clave'"),
            QStringLiteral("c1m4q5"), QStringLiteral("cuenta"));
        if (cuenta > 0) {
            SQLExecutePro(
                db,
                QStringLiteral("UPDATE verdcontrol SET valor = '%1', fecha = '%2' WHERE descripcion= "
                               "'clave'")
                    .arg(ClaveMD5, moment),
                QStringLiteral("c1m4q6"));
        } else {
            SQLExecutePro(db,
                          QStringLiteral("INSERT INTO verdcontrol(verid,descripcion,valor,fecha) VALUES(%1, "
                                         "'clave', '%2', '%3')")
                              .arg(maximo + 1)
                              .arg(ClaveMD5, moment),
                          QStringLiteral("c1m4q7"));
        }
        return true;
    } catch (const RuntimeException&) {
        // The callers go on as if the key had been written; the next save computes it again.
        return false;
    }
}

// ---- Indices -------------------------------------------------------------------------------

void clsVersiones::BorrarIndices(Database* db) {
    // SQLite's own indices of UNIQUE columns go only with their table.
    for (const QString& name :
         SurveyFiles::CatalogueNames(db, QStringLiteral("index"), QStringLiteral("c1m1q1"))) {
        SQLExecutePro(db, QStringLiteral("DROP INDEX IF EXISTS ") + QuotedIdentifier(name),
                      QStringLiteral("c1m1q2"));
    }
}

void clsVersiones::CrearIndices(Database* db) {
    const std::span<const SurveyIndexStatement> fixed = SurveyIndices::FixedIndices();
    const SurveyIndexStatement& last = fixed.back();
    for (const SurveyIndexStatement& index : fixed.first(fixed.size() - 1)) {
        SQLExecutePro(db, QString::fromLatin1(index.sql), QString::fromLatin1(index.upgradeCode));
    }

    const QList<qint64> filters = StructureUpgradeSql::Ids(db, QStringLiteral("SELECT filid FROM filddatos"),
                                                           QStringLiteral("c1m13q44"));
    for (const qint64 filid : filters) {
        const qint64 tables = StructureUpgradeSql::Count(
            db,
            QStringLiteral("Select count(*) as cuenta from sqlite_master WHERE tbl_name in ('ovanswers_%1', "
                           "'resdresumen_%1') And type = 'table'")
                .arg(filid),
            QStringLiteral("c1m13q45"), QStringLiteral("cuenta"));
        if (tables != 2) {
            continue;
        }
        const QString id = QString::number(filid);
        const QString answers = QStringLiteral("ovanswers_") + id;
        const QString counts = QStringLiteral("resdresumen_") + id;
        SQLExecutePro(
            db,
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (rreid)")
                .arg(QuotedIdentifier(QStringLiteral("i_%1_rreid").arg(counts)), QuotedIdentifier(counts)),
            QStringLiteral("c1m13q46"));
        SQLExecutePro(
            db,
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (sreid)")
                .arg(QuotedIdentifier(QStringLiteral("i_%1_sreid").arg(answers)), QuotedIdentifier(answers)),
            QStringLiteral("c1m13q47"));
        SQLExecutePro(db,
                      QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (susid, preid, resid)")
                          .arg(QuotedIdentifier(QStringLiteral("i_%1_susid_preid_resid").arg(answers)),
                               QuotedIdentifier(answers)),
                      QStringLiteral("c1m13q48"));
    }

    SQLExecutePro(db, QString::fromLatin1(last.sql), QString::fromLatin1(last.upgradeCode));
}

// ---- Structure upgrade ---------------------------------------------------------------------

int clsVersiones::StoredStructure(Database* db, const QString& table) {
    const bool oldLayout = table == QLatin1String("control_version");
    auto rows =
        SQLSelectPro(db, QStringLiteral("Select * From %1 Where descripcion = 'estructura'").arg(table),
                     oldLayout ? QStringLiteral("c1m2q1-3") : QStringLiteral("c1m2q1-2"));
    return rows->EndOfFile() ? 0 : rows->Field(QStringLiteral("valor")).IntegerValue();
}

clsVersiones::Step clsVersiones::EarlyLayoutStep(int /*structure*/) {
    return nullptr;
}

std::span<const clsVersiones::UpgradeStep> clsVersiones::IncrementalSteps() {
    static constexpr UpgradeStep kSteps[] = {
        {1021, "Version1021to1022", &clsVersiones::Version1021to1022},
        {1022, "Version1022to1023", &clsVersiones::Version1022to1023},
        {1023, "Version1023to1024", &clsVersiones::Version1023to1024},
        {1024, "Version1024to1025", &clsVersiones::Version1024to1025},
        {1025, "Version1025to1026", &clsVersiones::Version1025to1026},
        {1026, "Version1026to1027", &clsVersiones::Version1026to1027},
        {1027, "Version1027to1028", &clsVersiones::Version1027to1028},
        {1028, "Version1028to1029", &clsVersiones::Version1028to1029},
        {1029, "Version1029to1030", &clsVersiones::Version1029to1030},
        {1030, "Version1030to1031", &clsVersiones::Version1030to1031},
        {1031, "Version1031to1032", &clsVersiones::Version1031to1032},
        {1032, "Version1032to1033", &clsVersiones::Version1032to1033},
        {1033, "Version1033to1034", &clsVersiones::Version1033to1034},
        {1034, "Version1034to1035", &clsVersiones::Version1034to1035},
        {1035, "Version1035to1036", &clsVersiones::Version1035to1036},
        {1036, "Version1036to1037", &clsVersiones::Version1036to1037},
        {1037, "Version1037to1038", &clsVersiones::Version1037to1038},
        {1038, "Version1038to1039", &clsVersiones::Version1038to1039},
        {1039, "Version1039to1040", &clsVersiones::Version1039to1040},
        {1040, "Version1040to1041", &clsVersiones::Version1040to1041},
    };
    static_assert(std::size(kSteps) == kCurrentStructure - kFirstIncrementalStructure);
    return kSteps;
}

bool clsVersiones::CompararVersionEstructura(Database* db) {
    const QString moment = Moment();
    failure_ = {};
    if (db == nullptr || !db->IsConnected()) {
        return false;
    }
    // A database without version rows is no survey; the openers turn such files away before.
    const QString table = VersionTable(db, QStringLiteral("c1m2q1-1"));
    if (table.isEmpty()) {
        return false;
    }
    const int stored = StoredStructure(db, table);
    if (stored == 0) {
        ModMensajes::MsgBox2(QStringLiteral("ErrVer01"), kStopIcon, DocumentName(db));
        return true;
    }
    if (stored == kCurrentStructure) {
        return true;
    }
    // Refused before the upgrade transaction begins: nothing is written, nothing left open.
    if (!IsUpgradableStructure(stored)) {
        const QString key = QStringLiteral("%1-%2").arg(stored).arg(kCurrentStructure);
        ModMensajes::MsgBox2(kErrorControlVersionNueva() + QLatin1Char(' ') + key, kStopIcon,
                             DocumentName(db));
        return false;
    }
    if (stored < kFirstIncrementalStructure && EarlyLayoutStep(stored) == nullptr) {
        ModMensajes::MsgBox2(kErrorUpgradeUnavailable(), kStopIcon, DocumentName(db));
        return false;
    }
    return RunUpgrade(db, stored, moment);
}

bool clsVersiones::RunUpgrade(Database* db, int stored, const QString& moment) {
    struct RunStep {
        QString name;
        Step run;
    };
    std::vector<RunStep> run;
    if (stored < kFirstIncrementalStructure) {
        run.push_back({QStringLiteral("Version%1to%2").arg(stored).arg(kFirstIncrementalStructure),
                       EarlyLayoutStep(stored)});
    }
    for (const UpgradeStep& step : IncrementalSteps()) {
        if (step.from >= stored) {
            run.push_back({QString::fromLatin1(step.name), step.run});
        }
    }

    QString current = QStringLiteral("CompararVersionEstructura");
    try {
        SQLExecutePro(db, QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("c1m2q2"));
    } catch (const RuntimeException& failure) {
        // Nothing was begun, so there is nothing to roll back (least of all a caller's transaction).
        ReportUpgradeFailure(db, current, FailureDetail(failure));
        return false;
    }
    try {
        current = QStringLiteral("BorrarIndices");
        BorrarIndices(db);
        for (const RunStep& step : run) {
            current = step.name;
            step.run(db);
        }
        current = QStringLiteral("CrearIndices");
        CrearIndices(db);
        current = QStringLiteral("CompararVersionEstructura");
        SQLExecutePro(
            db,
            QStringLiteral("UPDATE verdcontrol SET valor = %1, fecha = '%2' WHERE descripcion = 'estructura'")
                .arg(kCurrentStructure)
                .arg(moment),
            QStringLiteral("c1m2q3"));
    } catch (const RuntimeException& failure) {
        db->Rollback();
        ReportUpgradeFailure(db, current, FailureDetail(failure));
        return false;
    } catch (...) {
        db->Rollback();
        throw;
    }
    if (!db->Commit()) {
        const QString reason = db->ErrorMessage();
        db->Rollback();
        ReportUpgradeFailure(db, QStringLiteral("CompararVersionEstructura"),
                             QStringLiteral("COMMIT: ") + reason);
        return false;
    }
    return true;
}

void clsVersiones::ReportUpgradeFailure(Database* db, const QString& step, const QString& detail) {
    failure_ = {step, detail};
    ModMensajes::MsgBox2(kErrorUpgradeFailed() + QLatin1Char(' ') + step + QStringLiteral(": ") + detail,
                         kStopIcon, DocumentName(db));
}
