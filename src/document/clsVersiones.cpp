#include "document/clsVersiones.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <limits>
#include <optional>
#include <vector>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "common/sql/JournalFiles.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "document/FilterTables.h"
#include "document/StructureUpgradesEarly.h"
#include "document/SurveyDefinitions.h"
#include "document/SurveyFiles.h"
#include "document/SurveyIndices.h"
#include "document/SurveySchema.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using ModExecutesQuerysSQLite::SQLSelectPro;
using QueryHelpers::QuotedIdentifier;

namespace {

using ModMensajes::kStopIcon;
constexpr int kFirstIncrementalStructure = 1021;

QString DocumentName(Database* db) {
    return QFileInfo(db->FilePath()).fileName();
}

// The SQL date-time form of the local clock.
QString Moment() {
    return Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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

QString clsVersiones::kErrorUpgradeReadOnly() {
    return LocalText("clsVersiones.kErrorUpgradeReadOnly",
                     "Error: This survey was saved by an older version of Orvenda Survey and must be brought "
                     "up to date before it can be opened, but the file is read only.");
}

QString clsVersiones::kErrorJournalKept() {
    return LocalText("clsVersiones.kErrorJournalKept",
                     "The file could not be restored at once: keep the file \"%1\" beside it, it restores "
                     "the survey the next time the file is opened.");
}

QString clsVersiones::kErrorArchivoCorrupto() {
    return LocalText("clsEstructura.kErrorArchivoCorrupto",
                     "Error: This file cannot be opened, it appears to be corrupted.");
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
    const qint64 old = QueryHelpers::Int64Of(
        db,
        QStringLiteral("SELECT count(tbl_name) as cuenta FROM sqlite_master WHERE type = 'table' AND "
                       "tbl_name = 'control_version'"),
        probeCode);
    if (old != 0) {
        return QStringLiteral("control_version");
    }
    // Any other SQLite database would only fail in the statements that follow.
    const qint64 current = QueryHelpers::Int64Of(
        db,
        QStringLiteral("SELECT count(tbl_name) as cuenta FROM sqlite_master WHERE type = 'table' AND "
                       "tbl_name = 'verdcontrol'"),
        probeCode);
    return current != 0 ? QStringLiteral("verdcontrol") : QString();
}

QString clsVersiones::StepCode(int target, int number) {
    return QStringLiteral("c1m%1q%2").arg(target % 100, 2, 10, QLatin1Char('0')).arg(number);
}

void clsVersiones::RunStatements(Database* db, int target, std::initializer_list<StepStatement> statements) {
    for (const StepStatement& statement : statements) {
        SQLExecutePro(db, QString::fromLatin1(statement.sql), StepCode(target, statement.number));
    }
}

void clsVersiones::RunFixed(Database* db, int target, std::initializer_list<const char*> statements) {
    int number = 1;
    for (const char* sql : statements) {
        SQLExecutePro(db, QString::fromLatin1(sql), StepCode(target, number++));
    }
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
    return IsSoundSurveyFile(&db);
}

bool clsVersiones::IsSoundSurveyFile(Database* db) {
    try {
        auto rows = SQLSelectPro(db, QStringLiteral("Select * from sqlite_master"), QStringLiteral("c1m7q1"));
        if (rows->EndOfFile()) {
            return false;
        }
        rows.reset();
        if (!SurveyFiles::HasSurveyVersionTable(*db)) {
            return false;
        }
        // Damaged pages show here, not in the middle of a command later.
        const QStringList problems =
            QueryHelpers::TextColumn(db, QStringLiteral("PRAGMA quick_check"), QStringLiteral("c1m7q2"));
        if (problems != QStringList{QStringLiteral("ok")}) {
            return false;
        }
        // The program writes no view: one stands in for a table of the same name in every query,
        // and an endless one would hang each command that reads it.
        if (QueryHelpers::Int64Of(db,
                                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view'"),
                                  QStringLiteral("c1m7q3")) != 0) {
            return false;
        }
        return StructureIndicesAgree(db);
    } catch (const RuntimeException&) {
        return false;
    }
}

bool clsVersiones::StructureIndicesAgree(Database* db) {
    // The quick check reads every page but does not hold an index against its table: a row that
    // an index misses, or an entry for a row that is gone, answers a WHERE with the wrong rows
    // (a page found by its id that is not there). The structure tables are small and checked
    // fully; the results tables, by far the largest, keep the quick check, which reads them in
    // passing.
    static const QSet<QString> kResultsTables = {
        QStringLiteral("ovusers"),       QStringLiteral("ovanswers"),       QStringLiteral("ovextras"),
        QStringLiteral("ovinvitations"), QStringLiteral("usuddescartados"), QStringLiteral("grudrespuestas"),
    };
    QSet<QString> present;
    for (const QString& name :
         QueryHelpers::CatalogueNames(db, QStringLiteral("table"), QStringLiteral("c1m7q4"))) {
        present.insert(name.toLower());
    }
    for (const QString& name : SurveySchema::TableNames()) {
        if (kResultsTables.contains(name) || !present.contains(name)) {
            continue;
        }
        const QStringList problems = QueryHelpers::TextColumn(
            db, QStringLiteral("PRAGMA integrity_check(%1)").arg(QuotedIdentifier(name)),
            QStringLiteral("c1m7q5"));
        if (problems != QStringList{QStringLiteral("ok")}) {
            return false;
        }
    }
    return true;
}

QStringList clsVersiones::ForeignDefinitions(Database* db) {
    const QString table = VersionTable(db, QStringLiteral("c1m2q1-7"));
    if (table.isEmpty()) {
        return {};
    }
    const StructureNumber stored = StoredStructure(db, table);
    if (stored.value == 0 || stored.value == kCurrentStructure) {
        return SurveyDefinitions::Differences(db);
    }
    if (IsUpgradableStructure(stored.value)) {
        return SurveyDefinitions::OlderLayoutDifferences(db, stored.value < kFirstIncrementalStructure);
    }
    return {};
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
    const qint64 count = QueryHelpers::Int64Of(
        db,
        QStringLiteral("SELECT count(*) As cuenta FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m5q4") : QStringLiteral("c1m5q1"));

    const QString version = ProgramVersionText();
    // The column and the row come together or not at all.
    Savepoint stamp(db);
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
    stamp.Release();
    if (commit && db->InTransaction()) {
        return static_cast<bool>(db->Commit());
    }
    return true;
}

bool clsVersiones::CompararVersionPrograma(Database* db) {
    const ProgramVersionCheck check = CheckProgramVersion(db);
    // Nobody newer has written a document without the row. A file that may not be written is
    // read as it is.
    if (check == ProgramVersionCheck::Unstamped && !db->IsReadOnly()) {
        GuardarVersionPrograma(db, true);
    }
    return check == ProgramVersionCheck::Accepted || check == ProgramVersionCheck::Unstamped;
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
    const qint64 count = QueryHelpers::Int64Of(
        db,
        QStringLiteral("SELECT count(*) As cuenta FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m3q2") : QStringLiteral("c1m3q1"));
    if (count == 0) {
        return ProgramVersionCheck::Unstamped;
    }

    table = VersionTable(db, QStringLiteral("c1m2q1-6"));
    oldLayout = table == QLatin1String("control_version");
    const QStringList stored = QueryHelpers::TextColumn(
        db, QStringLiteral("SELECT valor FROM %1 WHERE descripcion = 'versionprograma'").arg(table),
        oldLayout ? QStringLiteral("c1m3q4") : QStringLiteral("c1m3q3"));
    if (stored.isEmpty()) {
        return ProgramVersionCheck::NewerProgram;
    }
    // Number by number: as texts, 10.0.0 would sort below 9.0.0.
    return CompareVersionTexts(stored.first(), ProgramVersionText()) <= 0 ? ProgramVersionCheck::Accepted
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
    messages_.clear();
    try {
        const QString moment = Moment();
        Clave.clear();
        if (db == nullptr || !db->IsConnected()) {
            return false;
        }
        auto pages = SQLSelectPro(db, QStringLiteral("SELECT pagid,orden FROM pagddatos ORDER BY pagid asc"),
                                  QStringLiteral("c1m4q1"));
        if (pages->EndOfFile()) {
            Tell(db, kErrorPaginas());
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

        const qint64 maximo = QueryHelpers::Int64Of(
            db, QStringLiteral("SELECT Max(verid) as maximo FROM verdcontrol"), QStringLiteral("c1m4q4"));
        const qint64 cuenta = QueryHelpers::Int64Of(
            db, QStringLiteral("SELECT count(*) as cuenta FROM verdcontrol WHERE descripcion= 'clave'"),
            QStringLiteral("c1m4q5"));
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
         QueryHelpers::CatalogueNames(db, QStringLiteral("index"), QStringLiteral("c1m1q1"))) {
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

    const QList<qint64> filters = QueryHelpers::Int64Column(db, QStringLiteral("SELECT filid FROM filddatos"),
                                                            QStringLiteral("c1m13q44"));
    for (const qint64 filid : filters) {
        // Filter tables are named from a positive 32-bit id; no other id has any.
        if (filid < 1 || filid > std::numeric_limits<int>::max()) {
            continue;
        }
        const qint64 tables = QueryHelpers::Int64Of(
            db,
            QStringLiteral("Select count(*) as cuenta from sqlite_master WHERE tbl_name in ('ovanswers_%1', "
                           "'resdresumen_%1') And type = 'table'")
                .arg(filid),
            QStringLiteral("c1m13q45"));
        if (tables != 2) {
            continue;
        }
        const QStringList statements = FilterTables::IndexStatements(static_cast<int>(filid));
        SQLExecutePro(db, statements.at(0), QStringLiteral("c1m13q46"));
        SQLExecutePro(db, statements.at(1), QStringLiteral("c1m13q47"));
        SQLExecutePro(db, statements.at(2), QStringLiteral("c1m13q48"));
    }

    SQLExecutePro(db, QString::fromLatin1(last.sql), QString::fromLatin1(last.upgradeCode));
}

// ---- Structure upgrade ---------------------------------------------------------------------

clsVersiones::StructureNumber clsVersiones::ReadStructureNumber(const FieldValue& value) {
    StructureNumber number;
    // Only plain decimal digits name a structure: "1041abc", " 1041", "+1041" or "1041.9" do not,
    // and no value may wrap round to a structure that the program knows.
    const int type = value.Value().typeId();
    const QString text =
        type == QMetaType::LongLong || type == QMetaType::QString ? value.StringValue() : QString();
    if (text.isEmpty()) {
        return number;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return number;
        }
    }
    number.text = text;
    bool fits = false;
    const int parsed = text.toInt(&fits);
    number.value = fits ? parsed : kOutOfRange;
    return number;
}

clsVersiones::StructureNumber clsVersiones::StoredStructure(Database* db, const QString& table) {
    const bool oldLayout = table == QLatin1String("control_version");
    auto rows =
        SQLSelectPro(db, QStringLiteral("Select * From %1 Where descripcion = 'estructura'").arg(table),
                     oldLayout ? QStringLiteral("c1m2q1-3") : QStringLiteral("c1m2q1-2"));
    return rows->EndOfFile() ? StructureNumber{} : ReadStructureNumber(rows->Field(QStringLiteral("valor")));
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

bool clsVersiones::CompararVersionEstructura(Database* db, bool stampProgramVersion) {
    messages_.clear();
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
    const StructureNumber stored = StoredStructure(db, table);
    if (stored.value == 0) {
        Tell(db, QStringLiteral("ErrVer01"));
        return true;
    }
    if (stored.value == kCurrentStructure) {
        if (!IsComplete(db)) {
            return false;
        }
        if (stampProgramVersion) {
            StampProgramVersion(db);
        }
        return true;
    }
    // Refused before the upgrade transaction begins: nothing is written, nothing left open.
    if (!IsUpgradableStructure(stored.value)) {
        const QString key = stored.text + QLatin1Char('-') + QString::number(kCurrentStructure);
        Tell(db, kErrorControlVersionNueva() + QLatin1Char(' ') + key);
        return false;
    }
    if (stored.value < kFirstIncrementalStructure && EarlyLayoutStep(stored.value) == nullptr) {
        Tell(db, kErrorUpgradeUnavailable());
        return false;
    }
    // An early document without a table that its conversion needs is damaged, as a later one
    // lacking part of its structure is: refused before anything is written.
    if (stored.value < kFirstIncrementalStructure &&
        !EarlyLayouts::MissingTables(db, stored.value).isEmpty()) {
        Tell(db, kErrorArchivoCorrupto());
        return false;
    }
    if (db->IsReadOnly()) {
        Tell(db, kErrorUpgradeReadOnly());
        return false;
    }
    return RunUpgrade(db, stored.value, moment, stampProgramVersion);
}

void clsVersiones::Tell(Database* db, const QString& text) {
    messages_.append({text, DocumentName(db), kStopIcon});
}

bool clsVersiones::IsComplete(Database* db) {
    if (SurveySchema::MissingParts(db).isEmpty()) {
        return true;
    }
    Tell(db, kErrorArchivoCorrupto());
    return false;
}

void clsVersiones::StampProgramVersion(Database* db) {
    // A document that cannot take the stamp opens all the same: it holds nothing newer, and the
    // next save stamps it (or says why it cannot).
    try {
        GuardarVersionPrograma(db, false);
    } catch (const RuntimeException&) {
    }
}

bool clsVersiones::RunUpgrade(Database* db, int stored, const QString& moment, bool stampProgramVersion) {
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
    std::optional<Savepoint> upgrade;
    try {
        upgrade.emplace(db);
    } catch (const RuntimeException& failure) {
        // Nothing was begun, so there is nothing to undo.
        ReportUpgradeFailure(db, current, failure, true);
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
        // The stamp joins the upgrade: a refused upgrade leaves the file exactly as it was.
        if (stampProgramVersion) {
            GuardarVersionPrograma(db, false);
        }
    } catch (const RuntimeException& failure) {
        const bool undone = upgrade->Undo();
        ReportUpgradeFailure(db, current, failure, undone);
        return false;
    } catch (...) {
        upgrade->Undo();
        throw;
    }
    // A document that claims an older structure but lacked part of it now lacks part of the
    // current one: it is refused as damaged, not left to fail in the middle of a command.
    if (!SurveySchema::MissingParts(db).isEmpty()) {
        const bool undone = upgrade->Undo();
        Tell(db, kErrorArchivoCorrupto() + JournalNotice(db, undone));
        return false;
    }
    // What the conversion kept of the older layout is the program's only where it now reads as
    // the current structure makes it.
    if (const QStringList differences = SurveyDefinitions::Differences(db); !differences.isEmpty()) {
        const bool undone = upgrade->Undo();
        Tell(db, SurveyDefinitions::Refusal(differences) + JournalNotice(db, undone));
        return false;
    }
    try {
        upgrade->Release();
    } catch (const RuntimeException& failure) {
        const bool undone = upgrade->Undo();
        ReportUpgradeFailure(db, QStringLiteral("CompararVersionEstructura"), failure, undone);
        return false;
    }
    return true;
}

QString clsVersiones::JournalNotice(Database* db, bool undone) {
    // SQLite does not report every failure of a rollback: a journal still beside the file that it
    // would play back shows one as well (a disk that refused to remove or empty it, or to write the
    // old pages back). A journal kept empty between transactions is not one.
    const QString journal = JournalFiles::JournalOf(db->FilePath());
    if (undone && !JournalFiles::HasHotJournal(db->FilePath())) {
        return {};
    }
    return QLatin1Char(' ') + kErrorJournalKept().arg(QFileInfo(journal).fileName());
}

void clsVersiones::ReportUpgradeFailure(Database* db, const QString& step, const RuntimeException& failure,
                                        bool undone) {
    // The statement's code stays with the failure for whoever looks into it; the user reads the
    // step and the database's reason.
    const QString& message = failure.Message();
    const qsizetype statement = message.lastIndexOf(QStringLiteral(" {"));
    failure_ = {step, statement >= 0 ? message.left(statement) : message};
    Tell(db, kErrorUpgradeFailed() + QLatin1Char(' ') + step + QStringLiteral(": ") + failure.Reason() +
                 JournalNotice(db, undone));
}
