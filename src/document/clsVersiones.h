// clsVersiones: the version rows of a survey document ('estructura', 'versionprograma', 'locked'
// and 'clave' in verdcontrol) and everything that reads or writes them: the file check before a
// survey is opened, the program-version check and stamp, the survey lock, the structure
// fingerprint, the index rebuild and the step-by-step upgrade of an older structure to the current
// one inside one transaction. A plain class: each use creates one, calls it on the caller's
// connection and drops it; nothing is carried from one call to the next except the account of the
// last failed upgrade. The upgrade steps live in StructureUpgrades1021.cpp (1021 to 1031),
// StructureUpgrades1031.cpp (1031 to 1041) and, for the early layouts of structures 1013 to 1017,
// StructureUpgradesEarly.cpp and StructureUpgradesEarlyConversion.cpp.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

#include "common/platform/UserMessage.h"

class Database;
class FieldValue;
class RuntimeException;

class clsVersiones {
  public:
    static constexpr int kCurrentStructure = 1041;

    // What the program-version check found.
    enum class ProgramVersionCheck {
        Accepted,      // written by this program version or an older one
        Unstamped,     // no program version yet: nobody newer has written it
        NewerProgram,  // a newer program wrote the document
        NotASurvey,    // the database holds no version table: nothing was read or written
    };

    // Where and why the last upgrade run by this object stopped.
    struct UpgradeFailure {
        QString step;    // the operation that failed, e.g. "Version1024to1025" or "CrearIndices"
        QString detail;  // the call-site code and the database's reason
    };

    // Computes the structure fingerprint from the pages, questions and answer options and writes
    // it into the 'clave' row. False (and nothing written) when the survey has no page, after
    // "ErrVer02", or when anything fails, silently.
    bool GenerarClaveMD5(Database* db);
    // Brings the document to the current structure. True when it is at the current structure
    // (already, or after a committed upgrade) or carries no structure number or no plain number
    // (after "ErrVer01", unchanged); False without a connection, for a structure it cannot
    // upgrade, for a read-only file that needs the upgrade, for a document that lacks part of the
    // current structure and when an upgrade failed, each after its message. A failed upgrade is
    // rolled back: the file stays as it was. With stampProgramVersion the program-version stamp
    // is written with the upgrade (or alone on a current document), never before.
    bool CompararVersionEstructura(Database* db, bool stampProgramVersion = false);
    // True when the file is an SQLite database that holds the version table of a survey, whose
    // pages pass SQLite's quick check, that holds no view, and whose structure tables agree with
    // their indices. Never raises and shows nothing: the caller tells the user the file seems
    // corrupted. A database that another connection holds locked passes, so that the opener can
    // say it is open.
    bool VerificarArchivoBueno(const QString& file);
    // The same check on a connection that has already read the catalogue once.
    static bool IsSoundSurveyFile(Database* db);
    // Stamps the running program version into the 'versionprograma' row (added when missing);
    // commits when asked and a transaction is open. False when the document has no version table.
    bool GuardarVersionPrograma(Database* db, bool commit);
    // False when a newer program wrote the document, or it is no survey. A writable document
    // without the row is stamped and committed.
    bool CompararVersionPrograma(Database* db);
    // The same check with its reason; reads only.
    ProgramVersionCheck CheckProgramVersion(Database* db);
    // What the schema holds that the program does not make (SurveyDefinitions), judged by the
    // document's structure: for an older one, before it is converted, the constraints that no
    // layout of the program has; for the current one, or a document without a structure number,
    // what the current structure does not make. Empty for a database that is no survey and for a
    // structure the program does not know (the version checks refuse it). Reads only.
    static QStringList ForeignDefinitions(Database* db);
    // The survey lock flag: True only for a 'locked' row whose value reads "True".
    bool ObtenerBasedeDatosLocked(Database* db);
    // Writes the survey lock flag into the 'locked' row; a document without the row keeps none.
    void ActualizarBaseDatosLocked(Database* db, bool locked);

    const UpgradeFailure& LastUpgradeFailure() const { return failure_; }
    // What the last call of this object had to tell the user, in order (the caller shows them).
    const UserMessages& Messages() const { return messages_; }

    // The structures that an upgrade starts from: 1013 to 1017 and 1021 to 1040.
    static bool IsUpgradableStructure(int version);
    // Compares two version texts number by number ("1.10.0" is above "1.9.0"); missing parts
    // count as 0. Negative, 0 or positive as a is below, equal to or above b.
    static int CompareVersionTexts(const QString& a, const QString& b);
    // The running program's version: major, minor and bug numbers joined by ".".
    static QString ProgramVersionText();
    // The call-site code of statement `number` of the upgrade step that ends at `target`: "c1m" +
    // the last two digits of the target structure + "q" + number ("c1m32q1").
    static QString StepCode(int target, int number);

    static QString kErrorPaginas();
    static QString kErrorControlVersionNueva();
    static QString kErrorUpgradeUnavailable();
    static QString kErrorUpgradeFailed();
    static QString kErrorUpgradeReadOnly();
    // A file that is no sound survey (the text clsEstructura tells too).
    static QString kErrorArchivoCorrupto();
    // Takes the journal's file name.
    static QString kErrorJournalKept();

  private:
    friend struct clsVersionesTestAccess;

    using Step = void (*)(Database* db);
    struct UpgradeStep {
        int from;
        const char* name;
        Step run;
    };

    // The version table: "control_version" in early layouts, "verdcontrol" in the others, the
    // empty text when the database has neither.
    static QString VersionTable(Database* db, const QString& probeCode);
    // A stored structure number: 0 for none or a value that is not plain decimal digits,
    // kOutOfRange for digits beyond any structure; text holds the digits for the message.
    struct StructureNumber {
        int value = 0;
        QString text;
    };
    static constexpr int kOutOfRange = -1;
    static StructureNumber ReadStructureNumber(const FieldValue& value);
    static StructureNumber StoredStructure(Database* db, const QString& table);
    // False, after the corrupted-document message, when the document lacks part of the structure.
    bool IsComplete(Database* db);
    // True when every structure table present (the results tables aside) agrees with its indices.
    static bool StructureIndicesAgree(Database* db);
    void StampProgramVersion(Database* db);
    bool RunUpgrade(Database* db, int stored, const QString& moment, bool stampProgramVersion);
    // After undoing an upgrade: what to tell when the journal beside the file must stay.
    static QString JournalNotice(Database* db, bool undone);
    void ReportUpgradeFailure(Database* db, const QString& step, const RuntimeException& failure,
                              bool undone);

    // Two upper-case hexadecimal digits per byte, the separator between them.
    static QString StringToHex(const QByteArray& bytes, const QString& separator);

    // Keeps a stop message titled with the document's name.
    void Tell(Database* db, const QString& text);

    static void BorrarIndices(Database* db);
    static void CrearIndices(Database* db);

    // The conversion of an early layout (1013 to 1017) to the 1021 layout with which the run
    // starts; none for any other structure.
    static Step EarlyLayoutStep(int structure);
    static void Version1013to1021(Database* db);
    static void Version1014to1021(Database* db);
    static void Version1015to1021(Database* db);
    static void Version1016to1021(Database* db);
    static void Version1017to1021(Database* db);
    // The two oldest layouts: every respondent that the answers name and the respondents' table
    // lacks is added, with the structure fingerprint as its hash and no address; the rows already
    // there stay as they are.
    static void ovUsersVsovAnswers(Database* db);
    // Structure 1013 to 1014 alone, in a transaction of its own that it commits (or rolls back on
    // failure), with the index set of structure 1014. Opening a document never uses it.
    static void Version1013to1014(Database* db);
    // The twenty steps from 1021 to 1041, in order.
    static std::span<const UpgradeStep> IncrementalSteps();

    static void Version1021to1022(Database* db);
    static void Version1022to1023(Database* db);
    static void Version1023to1024(Database* db);
    static void Version1024to1025(Database* db);
    static void Version1025to1026(Database* db);
    static void Version1026to1027(Database* db);
    static void Version1027to1028(Database* db);
    static void Version1028to1029(Database* db);
    static void Version1029to1030(Database* db);
    static void Version1030to1031(Database* db);
    static void Version1031to1032(Database* db);
    static void Version1032to1033(Database* db);
    static void Version1033to1034(Database* db);
    static void Version1034to1035(Database* db);
    static void Version1035to1036(Database* db);
    static void Version1036to1037(Database* db);
    static void Version1037to1038(Database* db);
    static void Version1038to1039(Database* db);
    static void Version1039to1040(Database* db);
    static void Version1040to1041(Database* db);
    // The shared work of the two last steps, under the codes of the step's target structure.
    static void InsertScriptSettings(Database* db, int target);

    // A statement of an upgrade step that takes no value from the document, with its number in
    // the step's codes.
    struct StepStatement {
        int number;
        const char* sql;
    };
    // Runs a step's fixed statements in order, each under StepCode(target, number).
    static void RunStatements(Database* db, int target, std::initializer_list<StepStatement> statements);
    // The same for statements numbered 1, 2, 3... in the order given.
    static void RunFixed(Database* db, int target, std::initializer_list<const char*> statements);

    QString Clave;     // the fingerprint text while it is built
    QString ClaveMD5;  // the digest's hexadecimal text, then the stored key
    UpgradeFailure failure_;
    UserMessages messages_;
};
