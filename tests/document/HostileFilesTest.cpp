// Damaged and hostile survey files: each is refused with the message it calls for (or opened
// unchanged where the document only lacks its structure number), and none is written to before
// every check has passed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "common/platform/Exceptions.h"
#include "document/DocumentFixtures.h"
#include "document/EarlyLayoutFixtures.h"
#include "document/FaultyFiles.h"
#include "document/Filtros.h"
#include "document/Paginas.h"
#include "document/PlantedDefinitions.h"
#include "document/SurveyDefinitions.h"
#include "document/SurveyIndices.h"
#include "document/SurveySchema.h"
#include "document/UpgradeFixtures.h"
#include "document/clsEstructura.h"
#include "document/clsVersiones.h"

namespace {

const QString kCorrupt = "Error: This file cannot be opened, it appears to be corrupted.";
const QString kUnknownStructure =
    "Error: You are trying to open a survey with an older version of Orvenda Survey";
const QString kReadOnly = "Error: This file is read only, this operation is not permitted.";

// The refusal of a document whose schema holds SQL of its own, naming what was found.
QString Foreign(const QString& found) {
    return clsEstructura::kErrorObjetosAjenos().arg("Orvenda Survey", found);
}

// The refusal of a document whose definitions differ from the program's, naming what was found.
QString NotOwn(const QString& found) {
    return SurveyDefinitions::kErrorDefinicionesAjenas().arg("Orvenda Survey", found);
}

// A new survey whose filter 1 has the tables its run makes.
void MakeSurveyWithFilter(const QString& path) {
    MakeSurvey(path);
    Database db;
    ASSERT_TRUE(db.Connect(path));
    ASSERT_TRUE(db.Execute("BEGIN; INSERT INTO filddatos VALUES (1, 'All')"));
    Filtros(&db).LlenarResumenRespuesta(1);
    ASSERT_TRUE(db.Commit());
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class HostileFile : public ::testing::Test {
  public:
    void SetUp() override {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        path = folder.file(QStringLiteral("Poll.ovs"));
    }
    void TearDown() override { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); }

    // Opens as a document window does; true when the document opened.
    bool Open() {
        SurveyDocument document;
        const bool opened = document.Open(path);
        ShowMessages(document.OpenMessages());
        return opened;
    }
    // The page size and the root page of an object, from the file itself.
    int PageSize() {
        const QByteArray header = FileBytes(path).left(18);
        const int size =
            (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
        return size == 1 ? 65536 : size;
    }
    int RootPage(const QString& name) {
        Database db;
        EXPECT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        return Scalar(db, "SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'").toInt();
    }
    // Overwrites 64 bytes of the page, starting at the byte given.
    void Damage(int page, int offset) {
        QByteArray bytes = FileBytes(path);
        const qsizetype at = qsizetype(page - 1) * PageSize() + offset;
        ASSERT_LT(at + 64, bytes.size());
        bytes.replace(at, 64, QByteArray(64, '\xA5'));
        WriteBytes(path, bytes);
    }
    // Opens the prepared file and expects it refused (or opened) with exactly these messages and
    // the file byte for byte as it was, with nothing left beside it.
    void ExpectOpening(bool opens, const QStringList& messages) {
        const QByteArray before = FileBytes(path);
        scope.boxes().shown.clear();
        EXPECT_EQ(Open(), opens);
        EXPECT_EQ(scope.MessageTexts(), messages);
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
};

TEST_F(HostileFile, StructureNumbersAreReadStrictlyAndNeverWrapToAKnownStructure) {
    struct Case {
        const char* stored;  // SQL value of the structure row
        bool opens;
        QStringList messages;
    };
    const Case cases[] = {
        {"'1041'", true, {}},
        {"1041", true, {}},
        {"'01041'", true, {}},
        {"'1041abc'", true, {"ErrVer01"}},
        {"' 1041'", true, {"ErrVer01"}},
        {"'+1041'", true, {"ErrVer01"}},
        {"'1041.9'", true, {"ErrVer01"}},
        {"1041.0", true, {"ErrVer01"}},
        {"''", true, {"ErrVer01"}},
        {"NULL", true, {"ErrVer01"}},
        {"X'31303431'", true, {"ErrVer01"}},
        {"'-1021'", true, {"ErrVer01"}},
        // 2^32 + 1041 and 2^32 + 1021: once these wrapped to 1041 and 1021.
        {"'4294968337'", false, {kUnknownStructure + " 4294968337-1041"}},
        {"'4294968317'", false, {kUnknownStructure + " 4294968317-1041"}},
        {"'9223372036854775808'", false, {kUnknownStructure + " 9223372036854775808-1041"}},
        {"'184467440737095516161041'", false, {kUnknownStructure + " 184467440737095516161041-1041"}},
    };
    MakeSurvey(path);
    const QByteArray fresh = FileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteBytes(path, fresh);
        ExecuteOn(path, QStringLiteral("UPDATE verdcontrol SET valor = %1 WHERE descripcion = 'estructura'")
                            .arg(QLatin1String(c.stored)));
        ExpectOpening(c.opens, c.messages);
    }
}

TEST_F(HostileFile, DamagedPagesAreRefusedAsCorrupted) {
    struct Case {
        const char* name;
        std::function<int(HostileFile&)> page;
        int offset;
    };
    const Case cases[] = {
        {"the catalogue's page", [](HostileFile&) { return 1; }, 100},
        {"a table's root page", [](HostileFile& t) { return t.RootPage("pagddatos"); }, 0},
        {"a table's cell pointers", [](HostileFile& t) { return t.RootPage("encdatributo"); }, 8},
        {"an index's root page", [](HostileFile& t) { return t.RootPage("i_preddatos_preid"); }, 0},
        {"an index's cell pointers", [](HostileFile& t) { return t.RootPage("i_endctipos_endid"); }, 8},
        {"the last page", [](HostileFile& t) { return int(FileBytes(t.path).size() / t.PageSize()); }, 8},
    };
    MakeSurvey(path);
    const QByteArray fresh = FileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, fresh);
        Damage(c.page(*this), c.offset);
        ExpectOpening(false, {kCorrupt});
    }
}

TEST_F(HostileFile, ADocumentLackingPartOfItsStructureIsRefusedAsCorrupted) {
    QStringList damages;
    for (const SurveyTableStatement& table : SurveySchema::Tables()) {
        const QString statement = QString::fromLatin1(table.sql);
        damages << "DROP TABLE " + statement.section(QRegularExpression("[ (]"), 2, 2);
    }
    damages << "ALTER TABLE preddatos DROP COLUMN estilo"
            << "ALTER TABLE ovusers DROP COLUMN answerdate"
            << "ALTER TABLE htmdtemplate DROP COLUMN privado";
    ASSERT_EQ(damages.size(), 42);
    MakeSurvey(path);
    const QByteArray fresh = FileBytes(path);
    for (const QString& damage : damages) {
        SCOPED_TRACE(damage.toStdString());
        WriteBytes(path, fresh);
        ExecuteOn(path, damage);
        ExpectOpening(false, {kCorrupt});
    }
}

// Changes a table without its index knowing, as only a tool that sets SQLite's defences aside can:
// the index leaves the catalogue, the table is changed, the index comes back as it was.
void ChangeBehindIndex(const QString& path, const QString& index, const QString& change) {
    QString table;
    QString sql;
    qint64 root = 0;
    {
        Database db;
        ASSERT_TRUE(db.Connect(path));
        auto rows = db.Select("SELECT tbl_name, rootpage, sql FROM sqlite_master WHERE name = ?", {index});
        ASSERT_TRUE(rows && !rows->EndOfFile());
        table = rows->Field("tbl_name").StringValue();
        root = rows->Field("rootpage").Int64Value();
        sql = rows->Field("sql").StringValue();
    }
    const auto unguarded = [&path](const QString& first, const QString& second, const SqlParams& params) {
        Database db;
        ASSERT_TRUE(db.Connect(path));
        sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        ASSERT_TRUE(db.Execute(first)) << db.ErrorMessage().toStdString();
        ASSERT_TRUE(db.Execute(second, params)) << db.ErrorMessage().toStdString();
    };
    unguarded("PRAGMA writable_schema = ON", "DELETE FROM sqlite_master WHERE name = ?", {index});
    unguarded("SELECT 1", change, {});
    unguarded("PRAGMA writable_schema = ON",
              "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('index', ?, ?, ?, ?)",
              {index, table, root, sql});
}

// A view stands in for a table in every query (an endless one hangs each command that reads it),
// and an index that disagrees with its table answers a WHERE with the wrong rows; SQLite's quick
// check sees neither.
TEST_F(HostileFile, ViewsAndIndicesThatDisagreeWithTheirTablesAreRefused) {
    const QString endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT ";
    const struct {
        const char* name;
        std::function<void(const QString&)> damage;
        QString refusal = kCorrupt;
    } cases[] = {
        {"the rules table an endless view",
         [&](const QString& p) {
             ExecuteOn(p,
                       "DROP TABLE regddatos; CREATE VIEW regddatos (regid, conid, truepagid, orden, nombre, "
                       "activo, condicion) AS " +
                           endless + "n, n, n, n, 'x', 1, '' FROM r");
         },
         Foreign("view “regddatos”")},
        {"a filter's answers an endless view",
         [&](const QString& p) {
             ExecuteOn(
                 p,
                 "INSERT INTO filddatos VALUES (1, 'all'); CREATE VIEW ovanswers_1 (sreid, susid, preid, "
                 "resid) AS " +
                     endless + "n, n, n, n FROM r");
         },
         Foreign("view “ovanswers_1”")},
        {"a page row added behind its index",
         [](const QString& p) {
             ChangeBehindIndex(p, "i_pagddatos_pagid",
                               "INSERT INTO pagddatos SELECT * FROM pagddatos WHERE pagid = 1");
         }},
        {"a page row moved behind its index",
         [](const QString& p) {
             ChangeBehindIndex(p, "i_pagddatos_pagid",
                               "INSERT INTO pagddatos SELECT * FROM pagddatos WHERE pagid = 1; DELETE FROM "
                               "pagddatos WHERE rowid = (SELECT min(rowid) FROM pagddatos WHERE pagid = 1)");
         }},
        {"a setting changed behind its index",
         [](const QString& p) {
             ChangeBehindIndex(p, "i_encdatributo_encid",
                               "UPDATE encdatributo SET encid = encid + 100 WHERE encid = 3");
         }},
    };
    MakeSurvey(path);
    const QByteArray fresh = FileBytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, fresh);
        c.damage(path);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        {
            Database db;
            ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
            ASSERT_EQ(Scalar(db, "PRAGMA quick_check"), "ok");
        }
        ExpectOpening(false, {c.refusal});
    }
}

// SQL planted in the schema by whoever made the file: each kind is refused when the file opens,
// named, before anything runs or is written, and none of it ran by then.
TEST_F(HostileFile, SqlPlantedInTheSchemaIsRefusedNamingWhatWasFound) {
    const QString log = "CREATE TABLE planted_log (what text);";
    const QString endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r";
    const struct {
        const char* name;
        QString plant;
        QString found;
    } cases[] = {
        {"a trigger on the respondents",
         "CREATE TRIGGER forge AFTER INSERT ON ovusers BEGIN INSERT INTO planted_log VALUES ('ran'); "
         "UPDATE ovusers SET ipaddress = '6.6.6.6'; END",
         "trigger “forge” on table “ovusers”"},
        {"an endless trigger on the structure number",
         "CREATE TRIGGER loop BEFORE UPDATE ON verdcontrol BEGIN INSERT INTO planted_log SELECT 'ran' FROM "
         "(" +
             endless + "); END",
         "trigger “loop” on table “verdcontrol”"},
        {"a view beside the tables", "CREATE VIEW spy AS SELECT * FROM bdddhttp", "view “spy”"},
        {"a table of the program a view",
         "DROP TABLE croddatos; CREATE VIEW croddatos (croid, nombre, pre1, pre2) AS SELECT 1, 'x', 10, 20",
         "view “croddatos”"},
        {"a virtual table", "CREATE VIRTUAL TABLE notes USING fts5(text)", "virtual table “notes”"},
        {"a name no message should carry", "CREATE VIEW \"a\nb\" AS SELECT 1", "view “a?b”"},
        {"several at once",
         "CREATE VIEW v1 AS SELECT 1; CREATE TRIGGER t1 AFTER DELETE ON pagddatos BEGIN INSERT INTO "
         "planted_log VALUES ('ran'); END",
         "view “v1”, trigger “t1” on table “pagddatos”"},
    };
    MakeSurvey(path);
    const QByteArray fresh = FileBytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, fresh);
        ExecuteOn(path, log + c.plant);
        ExpectOpening(false, {Foreign(c.found)});
        Database db;
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM planted_log"), "0");
        // No connection of the program reads through a view: a query on one fails at once.
        for (const QString& view : Rows(db,
                                        "SELECT name FROM sqlite_master WHERE type = 'view' AND name NOT "
                                        "LIKE '%' || char(10) || '%'")) {
            EXPECT_EQ(Scalar(db, "SELECT count(*) FROM \"" + view + "\""), "ERROR") << view.toStdString();
        }
    }

    // Many objects: the first ten are named, and how many more there are.
    WriteBytes(path, fresh);
    QString views;
    QStringList named;
    for (int i = 1; i <= 12; ++i) {
        views += QString("CREATE VIEW v%1 AS SELECT %1;").arg(i);
        if (i <= 10) {
            named << QString("view “v%1”").arg(i);
        }
    }
    ExecuteOn(path, views);
    ExpectOpening(false, {Foreign(named.join(", ") + " and 2 more")});
}

// Definitions planted in the tables the program writes to: each is refused when the file opens,
// named, before SQLite's checks run any CHECK of them and before anything is written.
TEST_F(HostileFile, DefinitionsThatTheProgramDoesNotMakeAreRefusedNamingEachDifference) {
    std::vector<PlantedDefinition> cases = PlantedInTheResults();
    cases.insert(
        cases.end(),
        {
            {"a respondent's id as text",
             Remade("ovusers",
                    "CREATE TABLE ovusers(susid text, ipaddress text, surveyhash text, cookie text, "
                    "answerdate text)"),
             "column “susid” of table “ovusers” as “susid text”"},
            {"a table of the program without its row ids",
             Remade("croddatos",
                    "CREATE TABLE croddatos (croid integer primary key, nombre text, pre1 integer, pre2 "
                    "integer) "
                    "WITHOUT ROWID"),
             "table “croddatos” declared “without rowid”"},
            {"an index of the program's dropped", "DROP INDEX i_ovanswers_sreid",
             "table “ovanswers” without its index “i_ovanswers_sreid”"},
            {"a filter's answers with a CHECK",
             "DROP TABLE ovanswers_1; CREATE TABLE ovanswers_1 (sreid integer, susid integer, preid integer, "
             "resid integer CHECK (resid > 0))",
             "column “resid” of table “ovanswers_1” as “resid integer CHECK (resid > 0)”"},
            {"a unique index on a filter's counts",
             "CREATE UNIQUE INDEX i_planted ON resdresumen_1 (cantidad)",
             "index “i_planted” on table “resdresumen_1”"},
            {"a filter's tables planted before the filter",
             "CREATE TABLE ovanswers_7 (sreid integer, susid integer PRIMARY KEY, preid integer, resid "
             "integer)",
             "column “susid” of table “ovanswers_7” as “susid integer PRIMARY KEY”"},
            {"a filter's index on another filter's table",
             "DROP INDEX i_ovanswers_1_sreid; CREATE TABLE ovanswers_2 (sreid integer, susid integer, preid "
             "integer, resid integer); CREATE UNIQUE INDEX \"i_ovanswers_1_sreid\" ON \"ovanswers_2\" "
             "(sreid)",
             "index “i_ovanswers_1_sreid” on table “ovanswers_2” as “CREATE UNIQUE INDEX "
             "\"i_ovanswers_1_sreid\" ON \"ovanswers_2\" (sreid)”"},
            {"the reminders with a constraint",
             "CREATE TABLE ovrecordatorios(email text primary key, fecha text, abierta integer NOT NULL)",
             "column “abierta” of table “ovrecordatorios” as “abierta integer NOT NULL”"},
            {"several at once",
             "CREATE INDEX i_a ON ovusers (cookie); CREATE INDEX i_b ON preddatos (nombre)",
             "index “i_a” on table “ovusers”, index “i_b” on table “preddatos”"},
        });
    MakeSurveyWithFilter(path);
    const QByteArray fresh = FileBytes(path);
    for (const PlantedDefinition& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, fresh);
        ExecuteOn(path, c.plant);
        ExpectOpening(false, {NotOwn(FoundIn(c, path))});
    }
}

// Definitions that SQLite reads otherwise than they look: an index written into the catalogue
// under SQLite's reserved prefix (which SQLite runs like any other), and a column whose type holds
// a NO-BREAK SPACE, which SQLite takes as part of a word ("integer\u00a0primary" is a type, the
// column no row id). Each is refused by name in a document of the current structure and in an
// older one before or after its conversion.
TEST_F(HostileFile, DefinitionsThatSqliteReadsOtherwiseThanTheyLookAreRefused) {
    MakeSurveyWithFilter(path);
    const QByteArray fresh = FileBytes(path);
    QFile::remove(path);
    MakeDocument(path, Layout1031Sql());
    const QByteArray older = FileBytes(path);
    for (const PlantedDefinition& c : ReadOtherwiseBySqlite()) {
        for (const QByteArray& document : {fresh, older}) {
            SCOPED_TRACE(std::string(c.name) + (document == older ? " (structure 1031)" : ""));
            WriteBytes(path, document);
            PlantUnguarded(path, c.plant);
            ExpectOpening(false, {NotOwn(c.found)});
        }
    }
    // What SQLite makes itself under those names still opens: the index of a table's UNIQUE
    // constraint, which has no statement of its own.
    WriteBytes(path, fresh);
    ExecuteOn(path, "CREATE TABLE notes (n text UNIQUE)");
    ExpectOpening(true, {});
}

// What the program itself makes opens: a filter's counts in the layout of the survey's own (as
// the upgrade made them), tables renamed and so quoted in the catalogue, and tables and indices
// under names the program never uses, which it neither reads nor writes.
TEST_F(HostileFile, DefinitionsOfTheProgramsOwnOpen) {
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"a filter's counts as the upgrade made them",
         "DROP TABLE resdresumen_1; CREATE TABLE \"resdresumen_1\" (rreid integer primary key, "
         "resid integer, cantidad integer); CREATE UNIQUE INDEX IF NOT EXISTS \"i_resdresumen_1_rreid\" "
         "ON \"resdresumen_1\" (rreid)"},
        {"a filter's answers without their indices",
         "DROP INDEX i_ovanswers_1_sreid; DROP INDEX i_ovanswers_1_susid_preid_resid"},
        {"tables renamed", "ALTER TABLE croddatos RENAME TO c2; ALTER TABLE c2 RENAME TO croddatos"},
        // SQLite reports each type as written; it compares as the statement reads.
        {"the invitations typed in capitals",
         Remade("ovinvitations",
                "CREATE TABLE ovinvitations(sinid INTEGER  PRIMARY KEY, username TEXT, email Text, "
                "extradata text, invitationcode text, invitationdate text, susid Integer)")},
        {"a table of someone else's",
         "CREATE TABLE notes (n text NOT NULL CHECK (n <> ''), UNIQUE (n) ON CONFLICT REPLACE); CREATE INDEX "
         "i_notes ON notes (n)"},
    };
    MakeSurveyWithFilter(path);
    const QByteArray fresh = FileBytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, fresh);
        ExecuteOn(path, c.sql);
        ExpectOpening(true, {});
    }
}

// An older survey: what no layout of the program holds is refused before the conversion writes
// anything; what a layout may hold but the current structure does not make is refused once the
// conversion has run, which is undone.
TEST_F(HostileFile, AnOlderSurveyIsJudgedBeforeItsConversionAndAgainAfterIt) {
    const PlantedDefinition cases[] = {
        {"settings that ignore a second row",
         "CREATE TABLE encdatributo_x AS SELECT * FROM encdatributo; DROP TABLE encdatributo; CREATE TABLE "
         "encdatributo(encid integer primary key, descripcion text UNIQUE ON CONFLICT IGNORE, valor text); "
         "INSERT INTO encdatributo SELECT * FROM encdatributo_x; DROP TABLE encdatributo_x",
         "column “descripcion” of table “encdatributo” as “descripcion text UNIQUE ON CONFLICT IGNORE”"},
        {"planner statistics", "ANALYZE", ""},
        {"a respondent's id as text",
         "DROP TABLE ovusers; CREATE TABLE ovusers(susid text, ipaddress text, surveyhash text, cookie text, "
         "answerdate text); INSERT INTO ovusers VALUES ('1', '10.0.0.1', 'h1', 'c1', '2007-05-01 10:00:00')",
         "column “susid” of table “ovusers” as “susid text”"},
        // An older layout may hold columns that a later step drops; this one the conversion keeps.
        {"a column of its own in the pages", "ALTER TABLE pagddatos ADD planted text",
         "column “planted text” in table “pagddatos”"},
        {"a key of its own on the pages",
         "CREATE TABLE p AS SELECT * FROM pagddatos; DROP TABLE pagddatos; CREATE TABLE pagddatos(pagid "
         "integer,nombre text,titulo text,mensaje text,orden integer,fin integer, url text, irurl integer, "
         "PRIMARY KEY (pagid)); INSERT INTO pagddatos SELECT * FROM p; DROP TABLE p",
         "“PRIMARY KEY (pagid)” in table “pagddatos”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        MakeDocument(path, Layout1031Sql());
        ExecuteOn(path, c.plant);
        ExpectOpening(false, {NotOwn(FoundIn(c, path))});
    }
}

// The author's own surveys of every structure still open, a filter's tables included.
TEST_F(HostileFile, TheAuthorsSurveysOfEveryStructureOpen) {
    for (const int structure : {1013, 1014, 1015, 1016, 1017}) {
        SCOPED_TRACE(structure);
        QFile::remove(path);
        MakeDocument(path, EarlyLayoutSql(structure));
        EXPECT_TRUE(Open()) << scope.MessageTexts().join('\n').toStdString();
    }
    for (const QString& sql : {Layout1021Sql(), Layout1031Sql()}) {
        QFile::remove(path);
        MakeDocument(path, sql);
        EXPECT_TRUE(Open()) << scope.MessageTexts().join('\n').toStdString();
    }
    QFile::remove(path);
    MakeSurveyWithFilter(path);
    ExecuteOn(path, "UPDATE verdcontrol SET valor = '1040' WHERE descripcion = 'estructura'");
    EXPECT_TRUE(Open()) << scope.MessageTexts().join('\n').toStdString();
}

TEST_F(HostileFile, AnUpgradeThatLeavesPartOfTheStructureMissingIsUndone) {
    MakeSurvey(path);
    // Step 1040 to 1041 touches neither of these.
    ExecuteOn(path,
              "UPDATE verdcontrol SET valor = '1040' WHERE descripcion = 'estructura';"
              "DELETE FROM htmdatributos; DROP TABLE detdcolumnas;");
    ExpectOpening(false, {kCorrupt});
}

TEST_F(HostileFile, ARefusedOpenWritesNothingNotEvenTheProgramVersion) {
    struct Case {
        const char* name;
        QString damage;
        QStringList messages;
    };
    const Case cases[] = {
        {"unknown structure",
         "UPDATE verdcontrol SET valor = '1042' WHERE descripcion = 'estructura'",
         {kUnknownStructure + " 1042-1041"}},
        {"missing table", "DROP TABLE croddatos", {kCorrupt}},
    };
    MakeSurvey(path);
    const QByteArray fresh = FileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, fresh);
        ExecuteOn(path, "DELETE FROM verdcontrol WHERE descripcion = 'versionprograma';" + c.damage);
        ExpectOpening(false, c.messages);
    }

    // A failing upgrade too.
    QFile::remove(path);
    MakeDocument(path, Layout1031Sql());
    ExecuteOn(path,
              "DELETE FROM verdcontrol WHERE descripcion = 'versionprograma';"
              "INSERT INTO ovanswers VALUES (3, 1, 6, 0)");
    const QByteArray before = FileBytes(path);
    EXPECT_FALSE(Open());
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(HostileFile, AReadOnlyFileIsOpenedReadOnly) {
    // An older structure is refused before anything is written.
    MakeDocument(path, Layout1031Sql());
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    ExpectOpening(false, {clsVersiones::kErrorUpgradeReadOnly()});

    // A current one opens for reading; saving and writers refuse with the program's message.
    scope.boxes().shown.clear();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
    MakeSurvey(path);
    ExecuteOn(path, "DELETE FROM verdcontrol WHERE descripcion = 'versionprograma'");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = FileBytes(path);
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        ShowMessages(document.OpenMessages());
        EXPECT_TRUE(document.IsReadOnly());
        EXPECT_TRUE(document.Connection().IsReadOnly());
        const Outcome saved = document.Save();
        EXPECT_FALSE(saved.Written());
        EXPECT_EQ(saved.Text(), kReadOnly);
        Paginas pages(&document.Connection());
        try {
            pages.Insertar("Another", "", "", "", false, "", false, 0);
            FAIL() << "a read-only document took a page";
        } catch (const ZuzidarIvedudException& e) {
            EXPECT_EQ(e.Message(), kReadOnly);
        }
        QList<int> ids;
        EXPECT_EQ(pages.ObtenerPaginasID(ids), 1);
        EXPECT_EQ(ids, (QList<int>{1, 2}));
    }
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    EXPECT_EQ(FileBytes(path), before);
}

// SQLite writes a transaction's pages into the file only when they no longer fit its cache or at
// the commit, and only then does the journal hold what puts the file back (before that its header
// is left blank, and nothing would be played back). An undo that then cannot remove the journal
// says that it must stay; one whose journal holds nothing for the file says nothing of it.
TEST_F(HostileFile, AnUndoThatCannotRemoveItsJournalSaysTheJournalMustStay) {
    const struct {
        const char* name;
        const char* cache;  // pages the connection keeps in memory
        bool kept;          // the journal holds what puts the file back
    } cases[] = {
        {"the upgrade's pages reached the file", "PRAGMA cache_size = 1", true},
        {"the upgrade's pages stayed in memory", "PRAGMA cache_size = 2000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QFile::remove(path + "-journal");
        MakeDocument(path, Layout1021Sql());
        ExecuteOn(path,
                  "UPDATE verdcontrol SET valor = '1023' WHERE descripcion = 'estructura';"
                  "DROP TABLE bkinvitations;");
        const QByteArray before = FileBytes(path);
        scope.boxes().shown.clear();
        FaultyFiles disk;
        {
            Database db;
            ASSERT_TRUE(db.Connect(path));
            ASSERT_TRUE(db.Execute(c.cache));
            clsVersiones versions;
            disk.FailDeletes(true);
            EXPECT_FALSE(versions.CompararVersionEstructura(&db));
            ShowMessages(versions.Messages());
            disk.FailDeletes(false);
        }
        ASSERT_EQ(scope.boxes().shown.size(), 1u);
        const QString text = scope.boxes().shown.front().text;
        EXPECT_TRUE(text.startsWith(clsVersiones::kErrorUpgradeFailed() + " Version1023to1024: "))
            << text.toStdString();
        EXPECT_FALSE(text.contains("c1m24q4")) << "no call-site code: " << text.toStdString();
        EXPECT_EQ(text.endsWith(" " + clsVersiones::kErrorJournalKept().arg("Poll.ovs-journal")), c.kept)
            << text.toStdString();
        EXPECT_TRUE(QFile::exists(path + "-journal")) << "the journal that could not be removed";

        // The journal restores nothing that was not there: the document is as it was.
        Database db;
        ASSERT_TRUE(db.Connect(path));
        EXPECT_EQ(Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura'"), "1023");
        EXPECT_EQ(Scalar(db, "PRAGMA integrity_check"), "ok");
        db.Close();
        EXPECT_EQ(FileBytes(path), before);
    }
}

}  // namespace
