// The structure upgrade: documents of structures 1021, 1031, 1039 and 1040 reach exactly the
// layout of a new document with their data carried over as the upgrade steps say; a failing step
// leaves the file byte for byte as it was and names itself; the index rebuild; rule positions and
// the HTTP connection in single steps.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFile>
#include <functional>

#include "document/DocumentFixtures.h"
#include "document/UpgradeFixtures.h"
#include "document/clsVersiones.h"

// Reaches the private operations of clsVersiones that the tests drive one by one.
struct clsVersionesTestAccess {
    // Drops indices of an open database; the tests call it twice in a row, so a second call with
    // nothing left to drop must succeed.
    static void BorrarIndices(Database* db) { clsVersiones::BorrarIndices(db); }
    // Adds the indices that are missing and leaves those whose name exists, so only a call after
    // BorrarIndices gives a clean set.
    static void CrearIndices(Database* db) { clsVersiones::CrearIndices(db); }
    // Runs the steps that start at from, from + 1, ... up to (not including) to.
    static void RunSteps(Database* db, int from, int to) {
        // The steps run straight on the connection, without CompararVersionEstructura around them.
        // The range is half open: 1029 to 1031 runs the steps that start at 1029 and 1030, and
        // 1037 to 1038 runs one step.
        for (const clsVersiones::UpgradeStep& step : clsVersiones::IncrementalSteps()) {
            if (step.from >= from && step.from < to) {
                step.run(db);
            }
        }
    }
};

namespace {

// Given to the fixed clock in SetUp, so the date that the upgrade writes in the structure row can
// be compared as plain text.
const QString kMoment = QStringLiteral("2024-03-05 14:07:09");

// Preferences with a page colour and a font family that the script settings must carry exactly.
class PagePreferences final : public NewSurveyPreferences {
  public:
    void ConsultarFuentesFamilias(QStringList& families, QString& defaultFamily) const override {
        // The apostrophe would end an SQL string early if it were not doubled, and the comma shows
        // that the family list is stored as one value.
        families = {QStringLiteral("Trebuchet's, sans-serif")};
        defaultFamily = families.first();
    }
    // Expected in the settings as the text 0,0,153: red, green and blue in decimal.
    void ConsultarColoresPagina(QColor& color) const override { color = QColor(0, 0, 153); }
};

// Each test prepares the document at path, upgrades it with Open, then calls Connect to compare it
// with a new document at reference. Messages are only collected by the document classes; they
// reach the boxes that scope records when ShowMessages is called.
class Upgrade : public ::testing::Test {
  protected:
    void SetUp() override {
        // Program version 2.9.0 differs from the versions stored in the old documents, so a test
        // can see that the upgrade leaves the versionprograma row as it is.
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        Platform::SetClock(std::make_shared<FixedClock>(QDateTime::fromString(kMoment, Qt::ISODate)));
        path = folder.file(QStringLiteral("Poll.ovs"));
        reference = folder.file(QStringLiteral("New.ovs"));
    }

    // Upgrades by the way a user's file takes, through AbrirArchivo. The messages are shown on
    // success too, so an empty MessageTexts after Open really means that opening had nothing to
    // say.
    bool Open() {
        clsEstructura structure;
        const bool opened = structure.AbrirArchivo(path);
        ShowMessages(structure.Messages());
        return opened;
    }

    // Opens the upgraded document and a new one for reading.
    void Connect() {
        // Opened read-only so that the checks cannot change the document they examine.
        ASSERT_TRUE(upgraded.Connect(path, Database::OpenMode::ReadOnly));
        // The reference is made only now, under the same clock and preferences as the upgrade.
        // Preferences set at the start of a test therefore reach both documents.
        MakeSurvey(reference);
        ASSERT_TRUE(fresh.Connect(reference, Database::OpenMode::ReadOnly));
    }

    // Members are destroyed in reverse order: the connections go before the folder that holds
    // their files, and the scope goes last.
    DocumentScope scope;
    TempFolder folder;
    QString path;
    QString reference;
    Database upgraded;
    Database fresh;
};

// Names of objects that must be gone after an upgrade: backup and temporary tables and the three
// tables of the old connection settings. An underscore matches any character in LIKE, so it is
// escaped to stand for itself; the doubled backslash in C++ is a single one in SQL.
QStringList LegacyObjects(Database& db) {
    return Rows(db, QStringLiteral(
                        "SELECT name FROM sqlite_master WHERE name LIKE 'bk%' OR name IN ('bddcatributos', "
                        "'bdddconexiones', 'bdddparametros') OR name LIKE '%\\_back%' ESCAPE '\\' OR name "
                        "LIKE '%\\_temp' ESCAPE '\\'"));
}

// The longest way through the steps, from 1021 to 1041. Layout and catalogues are compared with a
// new document, while rows that belong to the survey are compared with values written out here.
TEST_F(Upgrade, Structure1021ReachesTheLayoutOfANewDocument) {
    MakeDocument(path, Layout1021Sql());
    ASSERT_TRUE(Open());
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    Connect();

    // Compares the layout only; rows are checked one table at a time below.
    EXPECT_EQ(SchemaSignature(upgraded), SchemaSignature(fresh));
    EXPECT_EQ(Scalar(upgraded, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(LegacyObjects(upgraded), QStringList());
    // Only the structure row changes; the fingerprint waits for a save.
    EXPECT_EQ(Rows(upgraded, "SELECT verid, descripcion, valor, fecha FROM verdcontrol ORDER BY verid"),
              (QStringList{"1|estructura|1041|" + kMoment, "2|versionprograma|1.5.2|2006-01-01",
                           "3|locked|False|2006-01-01"}));

    // Catalogue and settings rows end as a new document's.
    const char* const sameAsNew[] = {
        "SELECT * FROM prectipos ORDER BY tipid",
        "SELECT * FROM valctipos ORDER BY valid",
        "SELECT * FROM valctipospregunta ORDER BY valid, tipid",
        "SELECT * FROM filctipos ORDER BY fitid",
        "SELECT * FROM detccampos ORDER BY detid",
        "SELECT * FROM detdcolumnas",
        "SELECT * FROM forcfecha ORDER BY forid",
        "SELECT * FROM bddctipos ORDER BY tdbid",
        "SELECT * FROM bdddconexionoriginal ORDER BY atributo",
        "SELECT * FROM htmdatributos ORDER BY atrid",
        "SELECT descripcion FROM encdatributo ORDER BY descripcion",
    };
    // Both documents answer the same query. For encdatributo only the names are compared, since
    // the values are the survey's own; the added ones are checked next.
    for (const char* query : sameAsNew) {
        EXPECT_EQ(Rows(upgraded, query), Rows(fresh, query)) << query;
    }
    // The five settings added after id 17. Rows prints a null as NULL, so nothing after the bar
    // means an empty text, not a missing value.
    EXPECT_EQ(
        Rows(upgraded, "SELECT descripcion, valor FROM encdatributo WHERE encid > 17 ORDER BY encid"),
        (QStringList{"filtromensajeantescampo|", "filtromensajeparainvitar|", "fechaultimaactualizacion|",
                     "preguntasenumeradas|False", "continuarencuesta|False"}));

    // Rule positions: set 10 (rules 3, 7, 9 to page 5) within the set; rule 4, alone, to page 6;
    // rules 2 and 5, each alone in its set, first by their page 8, then 1 within their sets.
    EXPECT_EQ(Rows(upgraded, "SELECT regid, orden FROM regddatos ORDER BY regid"),
              (QStringList{"2|1", "3|1", "4|1", "5|1", "7|2", "9|3"}));
    // Validations keep their limits as text: 1|2|1|10 is validation 1 on question 2 with the
    // values 1 and 10. Unused values end as empty text, not null.
    EXPECT_EQ(Rows(upgraded,
                   "SELECT valid, preid, valor1, valor2 FROM predvalidacionatributo ORDER BY preid, valid"),
              (QStringList{"0|1||", "1|2|1|10", "2|4|0|9", "3|4|1|2", "0|5||", "4|99||"}));
    EXPECT_EQ(Rows(upgraded, "SELECT temid, privado FROM htmdtemplate"), (QStringList{"1|0", "2|0"}));
    // Questions of different types end with different atributo texts, so a step that wrote one
    // default for all of them would fail here.
    EXPECT_EQ(Rows(upgraded, "SELECT preid, atributo FROM preddatos WHERE preid >= 6 ORDER BY preid"),
              (QStringList{"6|1;10", "7|0", "8|1"}));

    // Results: one row per respondent with the latest answer date, a respondent without answers
    // without a date; answers and filters' copies keep their rows; the invitees are not carried
    // over.
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovusers ORDER BY susid"),
              (QStringList{"1|10.0.0.1|h1|NULL|2007-05-02 11:00:00", "2|10.0.0.2|h2|NULL|2007-06-01 09:00:00",
                           "3|10.0.0.3|h3|NULL|NULL"}));
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovanswers ORDER BY sreid"),
              (QStringList{"1|1|3|10", "2|1|4|0", "3|2|3|11"}));
    // Filter 3 keeps the answer of respondent 1 and filter 7 that of respondent 2: the copies stay
    // separate and are not refilled from ovanswers.
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovanswers_3"), QStringList{"1|1|3|10"});
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovanswers_7"), QStringList{"3|2|3|11"});
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovextras"), QStringList{"1|2|Typed text"});
    EXPECT_EQ(Scalar(upgraded, "SELECT count(*) FROM ovinvitations"), "0");
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM resdresumen ORDER BY rreid"), (QStringList{"1|10|1", "2|11|1"}));
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM resdresumen_3"), QStringList{"1|10|1"});
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM fildcondicion ORDER BY filid"),
              (QStringList{"3|3|=|10", "7|4|=|2"}));
    // Filter 7 has no answer counts: its answers table gets no index.
    EXPECT_EQ(FilterObjects(upgraded),
              (QStringList{"index|i_ovanswers_3_sreid", "index|i_ovanswers_3_susid_preid_resid",
                           "index|i_resdresumen_3_rreid", "table|ovanswers_3", "table|ovanswers_7",
                           "table|resdresumen_3"}));

    // The HTTP connection marked last with the lowest conid, its last password, quotes kept.
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM bdddhttp"),
              QStringList{"http://example.org/survey.php|o'brien|final'pass|4"});

    // The next opening finds the current structure and writes nothing.
    upgraded.Close();
    // The bytes are compared, not the contents, so even a rewrite of the same values or a new date
    // in verdcontrol would show.
    const QByteArray bytes = FileBytes(path);
    EXPECT_TRUE(Open());
    EXPECT_EQ(FileBytes(path), bytes);
}

// Starts ten steps later than the test before, with a document that is locked, has a stored
// fingerprint and already holds some script settings. These must survive the steps that fill the
// same tables in an older document.
TEST_F(Upgrade, Structure1031ReachesTheLayoutOfANewDocument) {
    MakeDocument(path, Layout1031Sql());
    ASSERT_TRUE(Open());
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    Connect();

    EXPECT_EQ(SchemaSignature(upgraded), SchemaSignature(fresh));
    EXPECT_EQ(Scalar(upgraded, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(LegacyObjects(upgraded), QStringList());
    // The lock and the fingerprint are the document's own: the upgrade leaves them.
    EXPECT_EQ(Rows(upgraded, "SELECT verid, valor, fecha FROM verdcontrol ORDER BY verid"),
              (QStringList{"1|1041|" + kMoment, "2|1.8.0|2007-01-01", "3|True|2007-01-01",
                           "4|0123456789|2007-02-02 10:11:12"}));

    // Shorter than the list for 1021: htmdatributos is left out because this document keeps its
    // own two script settings, which are checked on their own below.
    const char* const sameAsNew[] = {
        "SELECT * FROM prectipos ORDER BY tipid",
        "SELECT * FROM valctipos ORDER BY valid",
        "SELECT * FROM valctipospregunta ORDER BY valid, tipid",
        "SELECT * FROM filctipos ORDER BY fitid",
        "SELECT * FROM forcfecha ORDER BY forid",
        "SELECT * FROM bddctipos ORDER BY tdbid",
        "SELECT descripcion FROM encdatributo ORDER BY descripcion",
    };
    for (const char* query : sameAsNew) {
        EXPECT_EQ(Rows(upgraded, query), Rows(fresh, query)) << query;
    }
    // Both added settings start as False.
    EXPECT_EQ(Rows(upgraded,
                   "SELECT valor FROM encdatributo WHERE descripcion IN ('preguntasenumeradas', "
                   "'continuarencuesta')"),
              (QStringList{"False", "False"}));

    // No HTTP connection was marked last.
    EXPECT_EQ(Scalar(upgraded, "SELECT count(*) FROM bdddhttp"), "0");
    // Some script settings already there: the missing ones stay missing.
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM htmdatributos"),
              (QStringList{"1|phpversion|1", "2|phpendofline|UNIX"}));
    EXPECT_EQ(Rows(upgraded, "SELECT preid, atributo FROM preddatos ORDER BY preid"),
              (QStringList{"6|1;10", "7|0", "8|1", "9|1;10"}));
    // UNION ALL keeps repeated rows, so the three nulls stand for three rows; a plain UNION would
    // fold them into one.
    EXPECT_EQ(Rows(upgraded, "SELECT estilo FROM pagddatos UNION ALL SELECT estilo FROM predmatriznombre"),
              (QStringList{"NULL", "NULL", "NULL"}));
    // The template was already private and stays so; the templates from 1021 end with 0.
    EXPECT_EQ(Rows(upgraded, "SELECT temid, privado FROM htmdtemplate"), QStringList{"1|1"});
    // The count 3 for answer 10 stands although ovanswers has no row with that answer: counts are
    // carried over, not worked out again from the answers.
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM resdresumen"), QStringList{"1|10|3"});
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM resdresumen_4"), QStringList{"1|10|1"});
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovanswers ORDER BY sreid"), (QStringList{"1|1|6|0", "2|1|7|0"}));
    // Filter 2 has its answers table only: no index for it, and filter 4 still gets its three.
    EXPECT_EQ(FilterObjects(upgraded),
              (QStringList{"index|i_ovanswers_4_sreid", "index|i_ovanswers_4_susid_preid_resid",
                           "index|i_resdresumen_4_rreid", "table|ovanswers_2", "table|ovanswers_4",
                           "table|resdresumen_4"}));
}

// The document is made with today's layout and then turned back by hand, so whatever differs from
// a new one at the end comes from the last step or the index rebuild.
TEST_F(Upgrade, Structure1040GetsTheScriptSettingsAndTheIndicesOfANewDocument) {
    // Must come before MakeSurvey, and stays in force until Connect makes the reference, so that
    // both documents take their script settings from the same colour and font.
    DocumentServices::SetPreferences(std::make_shared<PagePreferences>());
    MakeSurvey(path);
    // One index has a right name on a wrong column and one does not belong at all. CrearIndices
    // alone would leave both, so the upgrade has to drop the indices before it builds them.
    ExecuteOn(path,
              "UPDATE verdcontrol SET valor = '1040' WHERE descripcion = 'estructura';"
              "DELETE FROM htmdatributos;"
              "DROP INDEX i_resddatos_preid; CREATE INDEX i_resddatos_preid ON resddatos (pagid);"
              "CREATE INDEX i_stray ON pagddatos (nombre);");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    Connect();

    // Schema, index statements and their order: exactly a new document's.
    EXPECT_EQ(SchemaLines(upgraded), GoldenSchema());
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM htmdatributos ORDER BY atrid"),
              Rows(fresh, "SELECT * FROM htmdatributos ORDER BY atrid"));
    // Rows come in stored order, not in the order of the IN list: the font was written before the
    // colour.
    EXPECT_EQ(Rows(upgraded,
                   "SELECT valor FROM htmdatributos WHERE descripcion IN ('paginacolor', 'paginafuente')"),
              (QStringList{"Trebuchet's, sans-serif", "0,0,153"}));
}

// The steps from 1039 and from 1040 both write script settings when the table is empty, as the
// failing cases below show. Running one after the other must not leave the rows twice.
TEST_F(Upgrade, Structure1039WritesTheScriptSettingsOnce) {
    MakeSurvey(path);
    ExecuteOn(
        path,
        "UPDATE verdcontrol SET valor = '1039' WHERE descripcion = 'estructura'; DELETE FROM htmdatributos;");
    ASSERT_TRUE(Open());
    Connect();
    EXPECT_EQ(Rows(upgraded, "SELECT * FROM htmdatributos ORDER BY atrid"),
              Rows(fresh, "SELECT * FROM htmdatributos ORDER BY atrid"));
}

// Each case makes one step fail in its own way and expects the same outcome: one message, no open
// transaction, and a file with unchanged bytes.
TEST_F(Upgrade, AFailingStepLeavesTheFileAsItWasAndNamesItself) {
    // Emptying the table is needed for the failure: a document that already has script settings
    // gets no new ones, so no insert would reach the trigger. The trigger is stored in the file,
    // because the document is opened again after it is prepared.
    const QString refuseScriptSettings =
        "DELETE FROM htmdatributos;"
        "CREATE TRIGGER refuse BEFORE INSERT ON htmdatributos BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    struct Case {
        const char* name;
        // Builds the faulty document at the given path; it runs inside the loop, after the file of
        // the previous case is removed.
        std::function<void(const QString&)> prepare;
        QString step;
        // Start of the expected detail: the code of the statement, a colon, and the reason given
        // by SQLite. Only the start is compared, since SQLite may add the names of columns.
        QString detail;
    };
    const Case cases[] = {
        {"a step meets a table that it creates",
         [](const QString& p) {
             // The layout is that of 1021 but the number says 1025, so the upgrade begins at the
             // step that creates detccampos and finds the table already there.
             MakeDocument(p, Layout1021Sql());
             ExecuteOn(p,
                       "UPDATE verdcontrol SET valor = '1025' WHERE descripcion = 'estructura';"
                       "CREATE TABLE detccampos(detid integer, descripcion text);");
         },
         "Version1025to1026", "c1m26q4: table detccampos already exists"},
        {"a step misses a table that it drops",
         [](const QString& p) {
             // Numbered 1023 so that the first step to run is the one that drops bkinvitations,
             // which has just been removed.
             MakeDocument(p, Layout1021Sql());
             ExecuteOn(p,
                       "UPDATE verdcontrol SET valor = '1023' WHERE descripcion = 'estructura';"
                       "DROP TABLE bkinvitations;");
         },
         "Version1023to1024", "c1m24q4: no such table: bkinvitations"},
        {"repeated answers stop the index rebuild",
         [](const QString& p) {
             // Row 3 repeats respondent 1, question 6, answer 0 of row 1 under a new sreid. The
             // table accepts it; only the unique index over these three columns refuses it, so the
             // failure carries the name of the index rebuild.
             MakeDocument(p, Layout1031Sql());
             ExecuteOn(p, "INSERT INTO ovanswers VALUES (3, 1, 6, 0)");
         },
         "CrearIndices", "c1m13q32: UNIQUE constraint failed"},
        {"the last step's first write is refused",
         [&](const QString& p) {
             // A current document numbered 1040 has only the last step left to run, so its first
             // insert meets the trigger.
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '1040' WHERE descripcion = 'estructura';" +
                              refuseScriptSettings);
         },
         "Version1040to1041", "c1m41q2: refused"},
        {"the same write one step earlier",
         [&](const QString& p) {
             // Starting one number lower, the earlier step meets the same trigger first and must
             // be the one named.
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '1039' WHERE descripcion = 'estructura';" +
                              refuseScriptSettings);
         },
         "Version1039to1040", "c1m40q2: refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.prepare(path);
        // Taken after the preparation and before the connection, so the comparison covers whatever
        // the upgrade itself does to the file.
        const QByteArray before = FileBytes(path);
        // The scope lives for the whole test; without clearing, the count of one box would include
        // those of earlier cases.
        scope.boxes().shown.clear();

        Database db;
        ASSERT_TRUE(db.Connect(path));
        // The file's trigger is the fault: a document's own connection never runs one, so this
        // test's connection lets it run to make the step fail.
        ASSERT_EQ(sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr), SQLITE_OK);
        // The upgrade is called directly, not through Open, because it has to run on the
        // connection where triggers were just enabled.
        clsVersiones versions;
        EXPECT_FALSE(versions.CompararVersionEstructura(&db));
        ShowMessages(versions.Messages());
        // The failed upgrade must have ended its transaction before it returns, leaving the
        // caller's connection usable.
        EXPECT_FALSE(db.InTransaction());
        db.Close();

        EXPECT_EQ(versions.LastUpgradeFailure().step, c.step);
        EXPECT_TRUE(versions.LastUpgradeFailure().detail.startsWith(c.detail))
            << versions.LastUpgradeFailure().detail.toStdString();
        ASSERT_EQ(scope.boxes().shown.size(), 1u);
        // section with 1 drops the text before the first colon and space: "c1m41q2: refused"
        // becomes "refused", so the box must read the general error, the step, then the reason.
        const MessageBoxRequest& box = scope.boxes().shown.front();
        // The user reads the step and the database's reason, not the statement's code.
        EXPECT_TRUE(box.text.startsWith(clsVersiones::kErrorUpgradeFailed() + " " + c.step + ": " +
                                        c.detail.section(": ", 1)))
            << box.text.toStdString();
        EXPECT_EQ(box.title, "Poll.ovs");
        EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Stop);
        EXPECT_EQ(FileBytes(path), before);
        // No journal or working copy may stay beside the document.
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
    }
}

TEST_F(Upgrade, AFullDiskLeavesTheFileAsItWas) {
    MakeDocument(path, Layout1021Sql());
    const QByteArray before = FileBytes(path);
    {
        // The upgraded document is larger than the old one: it cannot be written whole.
        FileSizeLimitScope limit(before.size());
        // The limit equals the old size, so the upgrade fails on writing rather than on a
        // statement. It ends with this block.
        EXPECT_FALSE(Open());
    }
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_TRUE(scope.boxes().shown.front().text.startsWith(clsVersiones::kErrorUpgradeFailed()));
    EXPECT_EQ(FileBytes(path), before);
    // With the limit gone the same file upgrades, which shows that the failed attempt left a
    // usable document.
    EXPECT_TRUE(Open());
}

TEST_F(Upgrade, OpeningRefusesAFailedUpgradeQuietlyAfterItsMessage) {
    MakeDocument(path, Layout1031Sql());
    // The repeated answer breaks the unique index, as in the case above, but here the failure
    // passes through AbrirArchivo.
    ExecuteOn(path, "INSERT INTO ovanswers VALUES (3, 1, 6, 0)");
    const QByteArray before = FileBytes(path);
    EXPECT_FALSE(Open());
    // One box only: the upgrade reports its failure and the opening adds no second message.
    EXPECT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(Upgrade, AnEarlyStructureWithoutItsTablesIsRefusedAsDamaged) {
    // The version is kept in control_version, as early structures did, and says 1013, but apart
    // from it only paginas exists.
    MakeDocument(
        path,
        "CREATE TABLE control_version(verid integer primary key, descripcion text, valor text);"
        "INSERT INTO control_version VALUES (1, 'estructura', '1013'), (2, 'versionprograma', '1.0.0');"
        "CREATE TABLE paginas(id integer, nombre text);");
    const QByteArray before = FileBytes(path);
    EXPECT_FALSE(Open());
    // The sole message is that of a damaged file, not that of a failed upgrade.
    EXPECT_EQ(scope.MessageTexts(), QStringList{clsEstructura::kErrorArchivoCorrupto()});
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(Upgrade, AnOlderTemplateIsUpgradedInTheNewSurveyOnly) {
    const QString templateFile = folder.file("Template.ovs");
    MakeDocument(templateFile, Layout1031Sql());
    const QByteArray templateBytes = FileBytes(templateFile);
    {
        clsEstructura structure;
        // The new survey at path comes from the template; upgrading happens there, so the template
        // must keep its bytes.
        ASSERT_TRUE(structure.NuevoArchivo(path, templateFile));
        ShowMessages(structure.Messages());
    }
    EXPECT_EQ(FileBytes(templateFile), templateBytes);
    Connect();
    EXPECT_EQ(SchemaSignature(upgraded), SchemaSignature(fresh));

    // A template whose upgrade fails leaves neither a new survey nor a changed template.
    QFile::remove(path);
    // The template is still in structure 1031, so the repeated answer makes the next upgrade fail
    // at the unique index.
    ExecuteOn(templateFile, "INSERT INTO ovanswers VALUES (3, 1, 6, 0)");
    const QByteArray failingBytes = FileBytes(templateFile);
    scope.boxes().shown.clear();
    {
        clsEstructura structure;
        EXPECT_FALSE(structure.NuevoArchivo(path, templateFile));
        ShowMessages(structure.Messages());
    }
    EXPECT_EQ(scope.boxes().shown.size(), 1u);
    // The copy at path must be removed again when its upgrade fails.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(FileBytes(templateFile), failingBytes);
}

// A null pointer and a database that was never connected both give false with no message, so a
// caller cannot tell from the boxes that nothing was upgraded.
TEST_F(Upgrade, NoConnectionIsNoUpgrade) {
    clsVersiones versions;
    EXPECT_FALSE(versions.CompararVersionEstructura(nullptr));
    ShowMessages(versions.Messages());
    Database unconnected;
    EXPECT_FALSE(versions.CompararVersionEstructura(&unconnected));
    ShowMessages(versions.Messages());
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

TEST_F(Upgrade, IndexRebuildKeepsExactlyTheFixedAndTheFilterIndices) {
    MakeSurvey(path);
    MakeSurvey(reference);
    Database db;
    ASSERT_TRUE(db.Connect(path));
    const QString indexCount = "SELECT count(*) FROM sqlite_master WHERE type = 'index'";

    clsVersionesTestAccess::BorrarIndices(&db);
    // Zero also shows that no table has an automatic index from a UNIQUE or PRIMARY KEY clause,
    // since DROP INDEX cannot remove those.
    EXPECT_EQ(Scalar(db, indexCount), "0");
    clsVersionesTestAccess::BorrarIndices(&db);  // nothing left to drop
    clsVersionesTestAccess::CrearIndices(&db);
    clsVersionesTestAccess::CrearIndices(&db);  // everything exists already
    EXPECT_EQ(SchemaLines(db), GoldenSchema());

    // Filter 5 has its answers table only, filter 8 its counts only, filter 6 both.
    ASSERT_TRUE(
        db.Execute("INSERT INTO filddatos VALUES (5, 'a'), (6, 'b'), (8, 'c');"
                   "CREATE TABLE ovanswers_5 (sreid integer, susid integer, preid integer, resid integer);"
                   "CREATE TABLE ovanswers_6 (sreid integer, susid integer, preid integer, resid integer);"
                   "CREATE TABLE resdresumen_6 (rreid integer primary key, resid integer, cantidad integer);"
                   "CREATE TABLE resdresumen_8 (rreid integer primary key, resid integer, cantidad integer);"
                   "CREATE INDEX i_stray ON pagddatos (nombre);"
                   "DROP INDEX i_preddatos_tipid; CREATE INDEX i_preddatos_tipid ON preddatos (orden);"));
    // Filter 5 lacks its counts and filter 8 its answers, so only filter 6, which has both tables,
    // gets indices.
    const QStringList filterIndices{"index|i_ovanswers_6_sreid", "index|i_ovanswers_6_susid_preid_resid",
                                    "index|i_resdresumen_6_rreid"};
    const QString ownIndices =
        "SELECT sql FROM sqlite_master WHERE name IN ('i_stray', 'i_preddatos_tipid') ORDER BY name";

    // Alone, the rebuild adds what is missing and leaves what is there.
    clsVersionesTestAccess::CrearIndices(&db);
    // Existing indices are recognised by name alone: i_preddatos_tipid stays on the wrong column
    // orden.
    EXPECT_EQ(Rows(db, ownIndices), (QStringList{"CREATE INDEX i_preddatos_tipid ON preddatos (orden)",
                                                 "CREATE INDEX i_stray ON pagddatos (nombre)"}));
    EXPECT_EQ(FilterObjects(db).filter("index|"), filterIndices);

    // After the drop, exactly the fixed set and the complete filter's three.
    clsVersionesTestAccess::BorrarIndices(&db);
    clsVersionesTestAccess::CrearIndices(&db);
    // i_stray is gone and the other index is back on tipid. SQLite stores the statement as
    // written, so the small "on" tells the rebuilt index from the one made above.
    EXPECT_EQ(Rows(db, ownIndices), QStringList{"CREATE INDEX i_preddatos_tipid on preddatos (tipid)"});
    EXPECT_EQ(FilterObjects(db).filter("index|"), filterIndices);
    // 37 fixed indices and the three of filter 6. A new fixed index changes this number as well as
    // the golden schema.
    EXPECT_EQ(Scalar(db, indexCount), "40");
}

TEST_F(Upgrade, RulePositions) {
    // A rule belongs to the set conid and leads to truepagid when it holds.
    struct Rule {
        int regid;
        int conid;
        int truepagid;
    };
    struct Case {
        const char* name;
        std::vector<Rule> rules;
        QStringList positions;  // regid|orden
    };
    const Case cases[] = {
        {"several rules of one set, and a set of one",
         {{3, 10, 5}, {7, 10, 5}, {9, 10, 5}, {4, 11, 6}},
         {"3|1", "4|1", "7|2", "9|3"}},
        // Each set ends numbered 1..n, the only positions the generated survey tries.
        {"two sets of one rule leading to one page", {{2, 20, 8}, {5, 21, 8}}, {"2|1", "5|1"}},
        {"a page whose first rule is alone in its set",
         {{1, 30, 5}, {3, 31, 5}, {6, 31, 5}},
         {"1|1", "3|1", "6|2"}},
        {"page numbering that gives two rules of one set the same position",
         {{40, 80, 8}, {41, 80, 5}, {39, 81, 5}, {38, 82, 8}},
         {"38|1", "39|1", "40|1", "41|2"}},
    };
    // In the last case, numbering by page gives page 5 the rules 39 and 41 as 1 and 2, and page 8
    // the rules 38 and 40 as 1 and 2. Rules 40 and 41 of set 80 would then share position 2;
    // numbering within the set ends them at 1 and 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        MakeSurvey(path);
        Database db;
        ASSERT_TRUE(db.Connect(path));
        ASSERT_TRUE(
            db.Execute("INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (5, 'p5', 3, 0), "
                       "(6, 'p6', 4, 0), (8, 'p8', 5, 0)"));
        for (const Rule& rule : c.rules) {
            // Several rules share a set, so its row is inserted for the first of them and ignored
            // for the rest.
            ASSERT_TRUE(
                db.Execute("INSERT OR IGNORE INTO regdcondicionpagina VALUES (?, 1, NULL, 2)", {rule.conid}));
            ASSERT_TRUE(db.Execute("INSERT INTO regddatos VALUES (?, ?, ?, 99, 'r', 1, 'and')",
                                   {rule.regid, rule.conid, rule.truepagid}));
        }
        // The two steps have to run together, in this order: the positions by page are only a
        // stage on the way to the positions by set.
        clsVersionesTestAccess::RunSteps(&db, 1029, 1031);
        EXPECT_EQ(Rows(db, "SELECT regid, orden FROM regddatos ORDER BY regid"), c.positions);
    }
}

TEST_F(Upgrade, HttpConnectionOfTheLegacyTables) {
    struct Case {
        const char* name;
        const char* rows;
        // Expected rows of bdddhttp: the values of parameters 21, 22 and 23, then the endid of the
        // connection.
        QStringList http;
    };
    const Case cases[] = {
        {"none marked last", "INSERT INTO bdddconexiones VALUES (1, 7, 0, 3), (2, 2, 1, 1);", {}},
        {"marked, without parameters", "INSERT INTO bdddconexiones VALUES (4, 7, 1, NULL);", {"|||0"}},
        {"two marked: the lower conid",
         "INSERT INTO bdddconexiones VALUES (9, 7, 1, 5), (3, 7, 1, 6);"
         "INSERT INTO bdddparametros VALUES (1, 9, 21, 'http://nine'), (2, 3, 21, 'http://three'),"
         " (3, 3, 22, 'it''s me'), (4, 3, 23, NULL);",
         {"http://three|it's me||6"}},
    };
    // In the last case conid 3 wins over 9 although it was inserted second. Its null parameter
    // becomes empty text, and in the case before it a null endid becomes 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        Database db;
        // A bare database with just the tables that this one step touches, so the list of names at
        // the end can be exact.
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::Create));
        ASSERT_TRUE(
            db.Execute("CREATE TABLE bddcatributos(adbid integer primary key, atributo text, tdbid integer);"
                       "CREATE TABLE bdddconexiones(conid integer primary key, tdbid integer, last integer, "
                       "endid integer);"
                       "CREATE TABLE bdddparametros(pdbid integer primary key, conid integer, adbid integer, "
                       "valor text);"
                       "CREATE TABLE valctipospregunta(valid integer, tipid integer);"
                       "INSERT INTO valctipospregunta VALUES (0, 11), (5, 11), (0, 10);"));
        ASSERT_TRUE(db.Execute(c.rows));
        clsVersionesTestAccess::RunSteps(&db, 1037, 1038);
        EXPECT_EQ(Rows(db, "SELECT * FROM bdddhttp"), c.http);
        // The table bdddhttp is created even when no connection was marked, and the three old
        // tables are dropped in each case.
        EXPECT_EQ(Rows(db, "SELECT name FROM sqlite_master ORDER BY name"),
                  (QStringList{"bdddhttp", "valctipospregunta"}));
        // Only the pair 0, 11 is removed: 5, 11 and 0, 10 each share one value with it and stay.
        EXPECT_EQ(Rows(db, "SELECT * FROM valctipospregunta"), (QStringList{"5|11", "0|10"}));
    }
}

TEST_F(Upgrade, AnswerCountRebuildWithoutAnyCountTable) {
    Database db;
    ASSERT_TRUE(db.Connect(path, Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE other(x integer)"));
    // With no count table, general or of a filter, the step must neither fail nor create one.
    clsVersionesTestAccess::RunSteps(&db, 1032, 1033);
    EXPECT_EQ(Rows(db, "SELECT name FROM sqlite_master"), QStringList{"other"});
}

}  // namespace
