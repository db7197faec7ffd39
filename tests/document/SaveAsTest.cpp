// Save As: the copy holds every unsaved change of the open document, leaves out results and/or
// invitees as asked, keeps NULLs and storage classes, and never harms the original or an
// existing file at the chosen place.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFile>
#include <QTemporaryDir>

#include "common/platform/Exceptions.h"
#include "common/platform/SurveyFileLock.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "document/DocumentFixtures.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyIdentity.h"
#include "document/clsGuardarComo.h"

namespace {

const QString kAlreadyOpen = "Error: The file is already open.";

// Results, invitees, analysis rows and a materialised filter, with awkward values.
const char* kFilledSurvey =
    "INSERT INTO ovusers VALUES (1, '10.0.0.1', 'h', NULL, '2024-01-02 03:04:05');"
    "INSERT INTO ovusers VALUES (2, NULL, 'h', 'c', '2024-01-03 00:00:00');"
    "INSERT INTO ovanswers VALUES (11, 1, 1, 0);"
    "INSERT INTO ovanswers VALUES (12, 2, 1, -1);"
    "INSERT INTO ovanswers VALUES (13, 2, 2, 2.5);"
    "INSERT INTO ovextras VALUES (21, 11, NULL);"
    "INSERT INTO ovextras VALUES (22, 12, X'00FF10');"
    "INSERT INTO ovextras VALUES (23, 12, 2.5);"
    "INSERT INTO ovextras VALUES (24, 12, '007');"
    "INSERT INTO ovextras VALUES (25, 12, 'line one' || char(13) || 'l''two');"
    "INSERT INTO resdresumen VALUES (1, 5, 2);"
    "INSERT INTO gruddatos VALUES (1, 'Same');"
    "INSERT INTO grudrespuestas VALUES (1, 24);"
    "INSERT INTO usuddescartados VALUES (2, '');"
    "INSERT INTO ovinvitations VALUES (NULL, 'Ann', 'ann@example.com', NULL, 'abc', '2024-01-01 10:00:00', "
    "0);"
    "INSERT INTO filddatos VALUES (1, 'Recent');"
    "INSERT INTO fildcondicion VALUES (1, 2, '>', '2024-01-01');"
    "INSERT INTO croddatos VALUES (1, 'Cross', 1, 2);"
    "CREATE TABLE resdresumen_1 (rreid integer primary key, resid integer, etiqueta text, cantidad integer);"
    "CREATE UNIQUE INDEX i_resdresumen_1_rreid ON resdresumen_1 (rreid);"
    "INSERT INTO resdresumen_1 VALUES (1, 5, 'Yes', 1);"
    "CREATE TABLE ovanswers_1 (sreid integer, susid integer, preid integer, resid integer);"
    "INSERT INTO ovanswers_1 VALUES (11, 1, 1, 0);"
    "CREATE TABLE resdcifras (preid integer primary key, cantidad integer);"
    "INSERT INTO resdcifras VALUES (0, 2), (1, 1);"
    "CREATE TABLE resdcifras_1 (preid integer primary key, cantidad integer);"
    "INSERT INTO resdcifras_1 VALUES (0, 1), (1, 1);"
    // Beside the figures, what they were counted from, as the program keeps it: figures without it
    // would be counted again when the survey opens.
    "INSERT INTO resdcifras SELECT -1, (SELECT count(*) FROM ovanswers) UNION ALL SELECT -2, (SELECT "
    "max(sreid) FROM ovanswers) UNION ALL SELECT -3, (SELECT count(*) FROM resdresumen) UNION ALL SELECT -4, "
    "(SELECT total(cantidad) FROM resdresumen);"
    "INSERT INTO resdcifras_1 SELECT -1, (SELECT count(*) FROM ovanswers_1) UNION ALL SELECT -2, (SELECT "
    "max(sreid) FROM ovanswers_1) UNION ALL SELECT -3, (SELECT count(*) FROM resdresumen_1) UNION ALL SELECT "
    "-4, (SELECT total(cantidad) FROM resdresumen_1);"
    "INSERT INTO verdcontrol VALUES (9, 'accesskey', '0123456789abcdef0123456789abcdef', '2024-01-01');";

class SaveAs : public ::testing::Test {
  protected:
    void SetUp() override {
        source = folder.file("Poll.ovs");
        chosen = folder.file("Copy.ovs");
        MakeSurvey(source);
        ExecuteOn(source, kFilledSurvey);
        sourceBefore = FileBytes(source);
        window = std::make_unique<FakeWindow>(source);
        // An unsaved change, only in the window's open transaction.
        ASSERT_TRUE(window->db.Execute(
            "INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (3, 'Unsaved', 3, 0)"));
    }
    // The copy into the file chosen in the save dialog (none: the dialog was cancelled and
    // nothing happens); its messages shown as the window shows them.
    clsEstructura::SaveAsResult Copy(bool withoutResults, bool withoutInvitees, const QString& answer) {
        if (answer.isEmpty()) {
            return clsEstructura::SaveAsResult::Refused;
        }
        clsEstructura structure(window->DBLite());
        const clsEstructura::SaveAsResult result =
            structure.CopiarArchivo(source, answer, withoutResults, withoutInvitees);
        ShowMessages(structure.Messages());
        return result;
    }

    DocumentScope scope;
    TempFolder folder;
    QString source;
    QString chosen;
    QByteArray sourceBefore;
    std::unique_ptr<FakeWindow> window;
};

TEST_F(SaveAs, CopiesEverythingButWhatTheFlagsLeaveOut) {
    const char* resultTables[] = {"ovusers",     "ovanswers",      "ovextras",        "resdresumen",
                                  "gruddatos",   "grudrespuestas", "usuddescartados", "resdresumen_1",
                                  "ovanswers_1", "resdcifras",     "resdcifras_1"};
    const char* keptTables[] = {"pagddatos", "filddatos",    "fildcondicion",
                                "croddatos", "detdcolumnas", "endctipos"};
    // A reminder of the round under way, and an invitation whose e-mail may not have gone, name
    // an invitee too.
    InvitacionesParametros(&window->db).AnotarRecordatorio("ann@example.org");
    InvitacionesParametros(&window->db).AnotarCorreoIncierto("ann@example.org");
    // The copy makes every table before any index, so only the set of objects is the same.
    QStringList sourceSchema = SchemaLines(window->db);
    sourceSchema.sort();
    for (const bool withoutResults : {false, true}) {
        for (const bool withoutInvitees : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "withoutResults " << withoutResults << ", withoutInvitees " << withoutInvitees);
            QFile::remove(chosen);

            ASSERT_EQ(Copy(withoutResults, withoutInvitees, chosen), clsEstructura::SaveAsResult::Copied);
            EXPECT_TRUE(scope.MessageTexts().isEmpty());
            EXPECT_EQ(window->saves, 0);
            EXPECT_TRUE(window->db.InTransaction()) << "the window's unsaved work must stay open";

            Database copy;
            ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadOnly));
            QStringList copySchema = SchemaLines(copy);
            copySchema.sort();
            EXPECT_EQ(copySchema, sourceSchema);
            EXPECT_EQ(Scalar(copy, "PRAGMA integrity_check"), "ok");
            EXPECT_EQ(Scalar(copy, "SELECT nombre FROM pagddatos WHERE pagid = 3"), "Unsaved");
            for (const char* table : resultTables) {
                const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(table);
                EXPECT_EQ(Scalar(copy, sql) == "0", withoutResults) << table;
                if (!withoutResults) {
                    EXPECT_EQ(Scalar(copy, sql), Scalar(window->db, sql)) << table;
                }
            }
            EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM ovinvitations"), withoutInvitees ? "0" : "1");
            for (const char* naming : {"ovrecordatorios", "ovinvitacionesinciertas"}) {
                EXPECT_EQ(Scalar(copy, QStringLiteral("SELECT count(*) FROM %1").arg(naming)),
                          withoutInvitees ? "0" : "1")
                    << naming;
            }
            // A copy with results or invitees is the same survey: it keeps the access key by
            // which its server knows it. Without either it is a survey of its own.
            EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM verdcontrol WHERE descripcion = 'accesskey'"),
                      withoutResults && withoutInvitees ? "0" : "1");
            for (const char* table : keptTables) {
                const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table);
                EXPECT_EQ(Rows(copy, sql), Rows(window->db, sql)) << table;
            }
            if (!withoutResults) {
                // Storage classes survive as the source holds them, NULL included.
                for (const char* sql : {"SELECT sraid, typeof(extraanswer), quote(extraanswer) FROM ovextras",
                                        "SELECT sreid, typeof(resid), quote(resid) FROM ovanswers",
                                        "SELECT quote(ipaddress), quote(cookie) FROM ovusers"}) {
                    EXPECT_EQ(Rows(copy, sql), Rows(window->db, sql)) << sql;
                }
                EXPECT_EQ(Rows(copy, "SELECT typeof(extraanswer) FROM ovextras ORDER BY sraid"),
                          (QStringList{"null", "blob", "text", "text", "text"}));
                EXPECT_EQ(Scalar(copy, "SELECT typeof(resid) FROM ovanswers WHERE sreid = 13"), "real");
                EXPECT_EQ(Scalar(copy, "SELECT extraanswer FROM ovextras WHERE sraid = 25"),
                          "line one\rl'two");
            }
            if (!withoutInvitees) {
                EXPECT_EQ(Rows(copy, "SELECT sinid, quote(extradata), susid FROM ovinvitations"),
                          QStringList{"1|NULL|0"});
            }
        }
    }
    EXPECT_EQ(clsEstructura::ProposedSaveAsPath(source), folder.file("PollBackup.ovs"));
    // The original on disk has neither the unsaved page nor any change.
    EXPECT_EQ(FileBytes(source), sourceBefore);
    EXPECT_EQ(FolderEntries(folder.path()),
              (QStringList{"Copy.ovs", "Poll.ovs", "Poll.ovs-journal", "Poll.ovs.lock"}));
}

// A saved document is copied as its file (page by page), with nothing of its rows lost; a change
// made after the save is still in the copy, and the flags still leave their rows out.
TEST_F(SaveAs, ASavedDocumentIsCopiedWhole) {
    ASSERT_TRUE(window->db.Commit());
    ASSERT_FALSE(window->db.HasPendingWrites());
    const QStringList tables = QueryHelpers::CatalogueNames(&window->db, "table", "t1");
    QStringList sourceSchema = SchemaLines(window->db);
    sourceSchema.sort();
    // (Save As gives the copy a secret of its own and records on this computer what it was saved
    // from: see EveryCopyIsADocumentOfItsOwnThatNamesWhatItWasSavedFrom.)
    const auto rowsOf = [&](Database& db) {
        QStringList all;
        for (const QString& table : tables) {
            all << table
                << Rows(db, QStringLiteral("SELECT * FROM %1 %2 ORDER BY rowid")
                                .arg(table, table == "verdcontrol" ? "WHERE descripcion IS NOT 'surveysecret'"
                                                                   : ""));
        }
        return all;
    };
    const QStringList sourceRows = rowsOf(window->db);
    const QByteArray saved = FileBytes(source);

    ASSERT_EQ(Copy(false, false, chosen), clsEstructura::SaveAsResult::Copied);
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    EXPECT_TRUE(window->db.InTransaction());
    {
        Database copy;
        ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(copy, "PRAGMA integrity_check"), "ok");
        QStringList copySchema = SchemaLines(copy);
        copySchema.sort();
        EXPECT_EQ(copySchema, sourceSchema);
        EXPECT_EQ(rowsOf(copy), sourceRows);
    }
    EXPECT_EQ(FileBytes(source), saved);

    // Still unsaved: the rows go, as the window reads them.
    ASSERT_TRUE(window->db.Execute("UPDATE pagddatos SET nombre = 'Renamed' WHERE pagid = 3"));
    ASSERT_TRUE(window->db.HasPendingWrites());
    QFile::remove(chosen);
    ASSERT_EQ(Copy(false, false, chosen), clsEstructura::SaveAsResult::Copied);
    {
        Database copy;
        ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(copy, "SELECT nombre FROM pagddatos WHERE pagid = 3"), "Renamed");
    }

    // Saved again, with the results left out: none of their rows, not even in free pages.
    ASSERT_TRUE(window->db.Commit());
    QFile::remove(chosen);
    ASSERT_EQ(Copy(true, true, chosen), clsEstructura::SaveAsResult::Copied);
    {
        Database copy;
        ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM ovextras"), "0");
        EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM ovinvitations"), "0");
    }
    EXPECT_FALSE(FileBytes(chosen).contains("ann@example.com"));
}

// Whoever receives a copy without the respondents and the invitees must not be able to download
// the original's answers or mail through its script: such a copy, like a survey made from a
// template, has no key until its own script is made. Nothing of the key stays in the file.
TEST_F(SaveAs, OnlyACopyWithResultsOrInviteesKeepsTheAccessKey) {
    const QString key = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* name;
        bool withInvitee;  // the survey has an invitee
        bool withResults;  // the survey has respondents
        bool saved;        // the window's changes are saved before the copy
        bool withoutResults;
        bool withoutInvitees;
        bool keyKept;
    };
    const Case cases[] = {
        {"everything", true, true, false, false, false, true},
        {"everything, saved", true, true, true, false, false, true},
        {"without the invitees", true, true, false, false, true, true},
        {"without the results, with an invitee", true, true, false, true, false, true},
        {"without both", true, true, false, true, true, false},
        {"without both, saved", true, true, true, true, true, false},
        {"without the results of a survey without invitees", false, true, false, true, false, false},
        {"without the results of a saved survey without invitees", false, true, true, true, false, false},
        {"without the invitees of a survey without results", true, false, false, false, true, false},
        {"everything of a survey without results or invitees", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        QFile::remove(source);
        QFile::remove(chosen);
        MakeSurvey(source);
        ExecuteOn(source, kFilledSurvey);
        // The rows of a key that replaced another (and of an earlier version's digest of it) go
        // with the key: a copy left without it would show the first survey's marks.
        ExecuteOn(
            source,
            "INSERT INTO verdcontrol VALUES (20, 'accesskeyreplaced', 'r', '2024-01-01');"
            "INSERT INTO verdcontrol VALUES (21, 'accesskeyformer', 'fedcba98765432100123456789abcdef', "
            "'2024-01-01');"
            "INSERT INTO verdcontrol VALUES (22, 'accesskeyearlier', 'e', '2024-01-01');");
        if (!c.withInvitee) {
            ExecuteOn(source, "DELETE FROM ovinvitations");
        }
        if (!c.withResults) {
            ExecuteOn(source, "DELETE FROM ovanswers; DELETE FROM ovextras; DELETE FROM ovusers");
        }
        window = std::make_unique<FakeWindow>(source);
        if (!c.saved) {
            ASSERT_TRUE(window->db.Execute("UPDATE pagddatos SET nombre = nombre"));
        }
        ASSERT_EQ(Copy(c.withoutResults, c.withoutInvitees, chosen), clsEstructura::SaveAsResult::Copied);
        EXPECT_TRUE(scope.MessageTexts().isEmpty());
        EXPECT_EQ(SurveyAccessKey::Stored(&window->db), key) << "the original keeps its key";
        {
            Database copy;
            ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadWrite));
            EXPECT_EQ(SurveyAccessKey::Stored(&copy), c.keyKept ? key : QString());
            // Only the key's rows stay behind of the version rows; the copy's secret takes the
            // place of the first survey's.
            EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM verdcontrol"),
                      Scalar(window->db,
                             QStringLiteral("SELECT count(*) - %1 FROM verdcontrol").arg(c.keyKept ? 0 : 4)));
            EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM verdcontrol WHERE descripcion IN " +
                                       SurveyAccessKey::RowsList()),
                      c.keyKept ? "4" : "0");
            if (!c.keyKept) {
                // Its first script makes a key of its own.
                ASSERT_TRUE(copy.Execute("BEGIN"));
                const QString own = SurveyAccessKey::Ensure(&copy);
                EXPECT_EQ(own.size(), 32);
                EXPECT_NE(own, key);
                ASSERT_TRUE(copy.Rollback());
            }
        }
        EXPECT_EQ(FileBytes(chosen).contains(key.toLatin1()), c.keyKept);
    }
}

// The rows left out go three ways: a compact file written from the pages in memory, a copy
// within SQLite that checks rows again (a table with a CHECK constraint), and one row at a time
// (when the new file's connection is inside a transaction). Each gives the same copy, and none
// lets a left-out row into the file.
TEST_F(SaveAs, EveryWayOfLeavingRowsOutGivesTheSameCopy) {
    ASSERT_TRUE(window->db.Execute("CREATE TABLE guarded(x integer CHECK (x > 0))"));
    ASSERT_TRUE(window->db.Execute("INSERT INTO guarded VALUES (7)"));
    ASSERT_TRUE(window->db.Execute("CREATE VIEW pages AS SELECT nombre FROM pagddatos"));
    const QStringList tables = QueryHelpers::CatalogueNames(&window->db, "table", "t1");
    const auto contentOf = [&](Database& db) {
        QStringList all = SchemaLines(db);
        all.sort();
        for (const QString& table : tables) {
            all << table << Rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        }
        return all;
    };
    struct Case {
        const char* name;
        bool checkedTable;  // the guarded table stays in the document
        bool targetInTransaction;
    };
    const Case cases[] = {
        {"compact file", false, false},
        {"rows checked again", true, false},
        {"one row at a time", true, true},
    };
    QStringList first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Savepoint change(&window->db);
        if (!c.checkedTable) {
            ASSERT_TRUE(window->db.Execute("DELETE FROM guarded"));
            ASSERT_TRUE(window->db.Execute("CREATE TABLE guarded_new(x integer)"));
            ASSERT_TRUE(window->db.Execute("INSERT INTO guarded_new VALUES (7)"));
            ASSERT_TRUE(window->db.Execute("DROP TABLE guarded"));
            ASSERT_TRUE(window->db.Execute("ALTER TABLE guarded_new RENAME TO guarded"));
        }
        QFile::remove(chosen);
        {
            Database target;
            ASSERT_TRUE(target.Connect(chosen, Database::OpenMode::Create));
            if (c.targetInTransaction) {
                ASSERT_TRUE(target.Execute("BEGIN"));
            }
            ASSERT_TRUE(clsGuardarComo().GuardarComo(&window->db, &target, true, true));
            if (c.targetInTransaction) {
                ASSERT_TRUE(target.Commit());
            }
        }
        change.Undo();
        Database copy;
        ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(copy, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM sqlite_master WHERE type = 'view'"), "0");
        EXPECT_EQ(Scalar(copy, "SELECT x FROM guarded"), "7");
        EXPECT_EQ(Scalar(copy, "SELECT nombre FROM pagddatos WHERE pagid = 3"), "Unsaved");
        const QStringList content = contentOf(copy);
        if (first.isEmpty()) {
            first = content;
        } else {
            EXPECT_EQ(content.filter("guarded").size(), first.filter("guarded").size());
            EXPECT_EQ(content.mid(content.indexOf("pagddatos")), first.mid(first.indexOf("pagddatos")));
        }
        const QByteArray bytes = FileBytes(chosen);
        for (const char* leftOut : {"ann@example.com", "0123456789abcdef0123456789abcdef", "line one"}) {
            EXPECT_FALSE(bytes.contains(leftOut)) << leftOut;
        }
    }
}

// Whatever a copy keeps (its results, its access key, its database), it is a document of its own:
// a new secret, and the document it was saved from recorded on this computer with its mark, its
// file and the addresses the copy came with, in each way the copy is written (the file's pages, a
// compact file, rows checked again). The copy itself carries no path of the author's disk: the
// origins are this computer's, and a file copied elsewhere (another user's data folder) names
// none. A copy of a copy names both, the nearest first. The original keeps its mark. A document
// of an earlier version, which has none, is recorded by its file alone.
TEST_F(SaveAs, EveryCopyIsADocumentOfItsOwnThatNamesWhatItWasSavedFrom) {
    const QString results = "https://first.example.org/survey.php";
    const QString invitations = "https://first.example.org/invite/survey.php";
    ASSERT_EQ(ParametrosDataBase(&window->db).InsertarConexionHTTP(results, "", "", 1), 1);
    ASSERT_EQ(InvitacionesParametros(&window->db).ActualizarURLovinvitations(invitations, "", ""), 1);
    const QString first = SurveyIdentity::Stored(&window->db);
    ASSERT_EQ(first.size(), 64);
    const SurveyIdentity::Origin fromFirst{first, source, results, invitations};
    struct Case {
        const char* name;
        bool saved;
        bool withoutResults;
        bool withoutInvitees;
        bool checkedTable;  // a table the new file checks again stays in the copy
    };
    const Case cases[] = {
        {"everything, saved", true, false, false, false},
        {"everything", false, false, false, false},
        {"without results and invitees, a compact file", false, true, true, false},
        {"without results, rows checked again", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved) {
            ASSERT_TRUE(window->db.Commit());
        }
        Savepoint change(&window->db);
        if (c.checkedTable) {
            ASSERT_TRUE(window->db.Execute("CREATE TABLE guarded(x integer CHECK (x > 0))"));
        }
        QFile::remove(chosen);
        ASSERT_EQ(Copy(c.withoutResults, c.withoutInvitees, chosen), clsEstructura::SaveAsResult::Copied);
        EXPECT_TRUE(scope.MessageTexts().isEmpty());
        EXPECT_EQ(SurveyIdentity::Stored(&window->db), first);
        Database copy;
        ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(copy, "PRAGMA integrity_check"), "ok");
        const QString own = SurveyIdentity::Stored(&copy);
        EXPECT_EQ(own.size(), 64);
        EXPECT_FALSE(FileBytes(chosen).contains(QFileInfo(source).path().toUtf8()));
        EXPECT_NE(own, first);
        EXPECT_EQ(SurveyIdentity::SavedFrom(&copy), QList<SurveyIdentity::Origin>{fromFirst});
        EXPECT_EQ(SurveyIdentity::FileOf(&copy, first), source);
        EXPECT_EQ(SurveyIdentity::FileOf(&copy, own), QString());
        EXPECT_EQ(SurveyIdentity::OriginOfAddress(&copy, invitations), std::optional(fromFirst));
        EXPECT_EQ(SurveyIdentity::OriginOfAddress(&copy, "https://copy.example.org/survey.php"),
                  std::nullopt);
    }

    // A copy of the copy.
    const QString second = folder.file("Copy of copy.ovs");
    QString copied;
    {
        FakeWindow copy(chosen);
        copied = SurveyIdentity::Stored(&copy.db);
        clsEstructura structure(copy.DBLite());
        ASSERT_EQ(structure.CopiarArchivo(chosen, second, false, false), clsEstructura::SaveAsResult::Copied);
    }
    {
        Database copy;
        ASSERT_TRUE(copy.Connect(second, Database::OpenMode::ReadOnly));
        EXPECT_EQ(SurveyIdentity::SavedFrom(&copy),
                  (QList<SurveyIdentity::Origin>{{copied, chosen, results, invitations}, fromFirst}));
        EXPECT_EQ(SurveyIdentity::FileOf(&copy, first), source);
        EXPECT_EQ(SurveyIdentity::FileOf(&copy, copied), chosen);
        // The same file on a computer (a user) that did not make it.
        const QByteArray mine = qgetenv("XDG_DATA_HOME");
        QTemporaryDir elsewhere;
        qputenv("XDG_DATA_HOME", elsewhere.path().toLocal8Bit());
        EXPECT_EQ(SurveyIdentity::SavedFrom(&copy), QList<SurveyIdentity::Origin>{});
        qputenv("XDG_DATA_HOME", mine);
        EXPECT_EQ(SurveyIdentity::SavedFrom(&copy).size(), 2);
    }

    // A document of an earlier version.
    ASSERT_TRUE(window->db.Execute("DELETE FROM verdcontrol WHERE descripcion = 'surveysecret'"));
    QFile::remove(chosen);
    ASSERT_EQ(Copy(false, false, chosen), clsEstructura::SaveAsResult::Copied);
    Database copy;
    ASSERT_TRUE(copy.Connect(chosen, Database::OpenMode::ReadOnly));
    EXPECT_EQ(SurveyIdentity::Stored(&copy).size(), 64);
    EXPECT_EQ(SurveyIdentity::SavedFrom(&copy),
              (QList<SurveyIdentity::Origin>{{{}, source, results, invitations}}));
    EXPECT_EQ(SurveyIdentity::Stored(&window->db), QString()) << "the original is never written";
}

TEST_F(SaveAs, OntoItsOwnFileCopiesNothingAndLeavesTheSaveToTheWindow) {
    scope.windows->paths = {source};
    EXPECT_EQ(Copy(false, false, folder.file("./Poll.ovs")), clsEstructura::SaveAsResult::OntoSource);
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    EXPECT_EQ(FileBytes(source), sourceBefore);
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"Poll.ovs", "Poll.ovs-journal", "Poll.ovs.lock"}));
}

TEST_F(SaveAs, RefusalsLeaveTheChosenFileAlone) {
    ExecuteOn(chosen, "CREATE TABLE precious(v text)");
    const QByteArray before = FileBytes(chosen);
    struct Case {
        const char* name;
        QString answer;  // empty: the dialog is cancelled
        QStringList openWindows;
        bool readOnly;
        QStringList messages;
        bool heldElsewhere = false;  // another copy of the program has it open
    };
    const Case cases[] = {
        {"cancelled", {}, {}, false, {}},
        {"open in another window", chosen, {source, chosen}, false, {kAlreadyOpen}},
        {"read only",
         chosen,
         {source},
         true,
         {"Error: The chosen file is read only and cannot be replaced."}},
        {"open in another copy of the program", chosen, {source}, false, {kAlreadyOpen}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scope.boxes().shown.clear();
        scope.windows->paths = c.openWindows;
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(chosen, QFile::ReadOwner));
        }
        SurveyFileLock otherCopy;
        if (c.heldElsewhere) {
            ASSERT_EQ(otherCopy.Take(chosen), SurveyFileLock::TakeResult::Held);
        }
        EXPECT_EQ(Copy(true, true, c.answer), clsEstructura::SaveAsResult::Refused);
        EXPECT_EQ(scope.MessageTexts(), c.messages);
        EXPECT_EQ(FileBytes(chosen), before);
        QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner);
    }
    EXPECT_EQ(window->saves, 0);
}

TEST_F(SaveAs, WithoutASourceFile) {
    clsEstructura structure(window->DBLite());
    EXPECT_EQ(structure.CopiarArchivo(QString(), chosen, false, false), clsEstructura::SaveAsResult::Refused);
    ShowMessages(structure.Messages());
    EXPECT_EQ(scope.MessageTexts(), QStringList{"Error: The  origin file does not exist."});
    EXPECT_FALSE(QFile::exists(chosen));
}

void Approve(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_int(context, 1);
}

// A function that only the window's connection knows makes the new file refuse what the source holds.
void RegisterApprove(Database& db) {
    // Innocuous: a connection that does not trust the schema lets no other function into an index.
    ASSERT_EQ(sqlite3_create_function(db.Handle(), "approve", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, Approve,
                                      nullptr, nullptr),
              SQLITE_OK);
}

TEST_F(SaveAs, FailedCopyLeavesTheOldFileAndNoTemporaryFile) {
    // A row the source let in past its own check, which the new file enforces.
    ASSERT_TRUE(window->db.Execute("CREATE TABLE guarded(x integer CHECK (x > 0))"));
    ASSERT_TRUE(window->db.Execute("PRAGMA ignore_check_constraints = 1"));
    ASSERT_TRUE(window->db.Execute("INSERT INTO guarded VALUES (-1)"));
    ExecuteOn(chosen, "CREATE TABLE precious(v text)");
    const QByteArray before = FileBytes(chosen);

    // Copied whole, the pages would carry the row as the source holds it; the invitees left out,
    // the rows are copied one by one, and the new file checks each.
    EXPECT_EQ(Copy(false, true, chosen), clsEstructura::SaveAsResult::Refused);
    const QStringList messages = scope.MessageTexts();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("CHECK constraint failed")) << messages[0].toStdString();
    EXPECT_EQ(scope.boxes().shown[0].title, "Copy.ovs");
    EXPECT_EQ(messages[1], "Error: The data could not be copied.");
    EXPECT_EQ(FileBytes(chosen), before);
    EXPECT_EQ(FolderEntries(folder.path()),
              (QStringList{"Copy.ovs", "Poll.ovs", "Poll.ovs-journal", "Poll.ovs.lock"}));
}

TEST_F(SaveAs, RefusedStructureRaisesAndLeavesTheOldFile) {
    RegisterApprove(window->db);
    ASSERT_TRUE(window->db.Execute("CREATE TABLE guarded(x integer)"));
    ASSERT_TRUE(window->db.Execute("CREATE INDEX i_guarded_x ON guarded(approve(x))"));
    ExecuteOn(chosen, "CREATE TABLE precious(v text)");
    const QByteArray before = FileBytes(chosen);

    // As above: only the copy of the rows creates the index anew.
    EXPECT_THROW(Copy(false, true, chosen), DBStructureException);
    EXPECT_EQ(FileBytes(chosen), before);
    EXPECT_EQ(FolderEntries(folder.path()),
              (QStringList{"Copy.ovs", "Poll.ovs", "Poll.ovs-journal", "Poll.ovs.lock"}));
}

TEST(SaveAsName, ProposedName) {
    struct Case {
        const char* shown;
        const char* proposed;
    };
    const Case cases[] = {
        {"Customer Poll.ovs", "Customer PollBackup.ovs"},
        {"Poll", "PollBackup.ovs"},
        {"Poll.OVS", "PollBackup.ovs"},
        {"Q1: Poll? v2.ovs", "Q1 Poll v2Backup.ovs"},
        {"my.ovs.survey.ovs", "mysurveyBackup.ovs"},
        {"Año \"2024\" <final>.ovs", "Año 2024 finalBackup.ovs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clsEstructura::ProposedSaveAsName(QString::fromUtf8(c.shown)),
                  QString::fromUtf8(c.proposed));
    }
}

TEST(SaveAsCopier, MissingDatabaseIsFailure) {
    Database connected;
    TempFolder folder;
    ASSERT_TRUE(connected.Connect(folder.file("x.ovs"), Database::OpenMode::Create));
    EXPECT_FALSE(clsGuardarComo().GuardarComo(nullptr, &connected, false, false));
    EXPECT_FALSE(clsGuardarComo().GuardarComo(&connected, nullptr, false, false));
}

}  // namespace
