/*
 * Supplies tests with SQL that plants definitions in a survey, each paired with the text a refusal
 * should name. Entries that change a table's own definition are built by Remade, which drops the
 * table, creates it anew and restores its fixed indices. FoundIn gives the expected text; for an
 * entry without one it reads the file through StatisticsFound, so it has to be called after the
 * planting.
 */
#include "document/PlantedDefinitions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/sql/Database.h"
#include "document/DocumentFixtures.h"
#include "document/SurveyIndices.h"

std::vector<PlantedDefinition> PlantedInTheResults() {
    // Left without its closing parenthesis: each entry that uses it adds a constraint or column
    // and closes it.
    const QString answers =
        "CREATE TABLE ovanswers (sreid integer, susid integer, preid integer, resid integer";
    // With a unique index on (preid, resid), a second respondent who picks the same answer to the
    // same question collides with the first. The costly CHECK holds for every row, but builds
    // 8,000,000 hex characters from 4,000,000 zero bytes each time; its two rows go in before
    // Remade restores the indices.
    return {
        {"a unique index beside the program's", "CREATE UNIQUE INDEX i_planted ON ovanswers (preid, resid)",
         "index “i_planted” on table “ovanswers”"},
        {"a unique index under the program's own name",
         "DROP INDEX i_ovanswers_susid_preid_resid; CREATE UNIQUE INDEX i_ovanswers_susid_preid_resid ON "
         "ovanswers (preid, resid)",
         "index “i_ovanswers_susid_preid_resid” on table “ovanswers” as “CREATE UNIQUE INDEX "
         "i_ovanswers_susid_preid_resid ON ovanswers (preid, resid)”"},
        {"the answers with a CHECK", Remade("ovanswers", answers + ", CHECK (resid % 100 <> 0))"),
         "“CHECK (resid % 100 <> 0)” in table “ovanswers”"},
        {"the answers with another NOT NULL column",
         Remade("ovanswers", answers + ", planted integer NOT NULL)"),
         "column “planted integer NOT NULL” in table “ovanswers”"},
        {"the texts with a CHECK on the text",
         Remade("ovextras",
                "CREATE TABLE ovextras(sraid integer, sreid integer, extraanswer text CHECK "
                "(length(extraanswer) < 12))"),
         "column “extraanswer” of table “ovextras” as “extraanswer text CHECK (length(extraanswer) < 12)”"},
        {"the respondents with a hash that replaces",
         Remade("ovusers",
                "CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text, cookie text, "
                "answerdate text, UNIQUE(surveyhash) ON CONFLICT REPLACE)"),
         "“UNIQUE(surveyhash) ON CONFLICT REPLACE” in table “ovusers”"},
        {"a costly CHECK",
         Remade("ovanswers", answers + ", CHECK (length(hex(zeroblob(4000000))) > 0)); INSERT INTO ovanswers "
                                       "VALUES (1, 1, 1, 1), (2, 1, 2, 0)"),
         "“CHECK (length(hex(zeroblob(4000000))) > 0)” in table “ovanswers”"},
        {"planner statistics", "ANALYZE", ""},
    };
}

std::vector<PlantedDefinition> ReadOtherwiseBySqlite() {
    // SQLite takes a no-break space as part of a word, so everything after "sinid" is read as a
    // type name and the column is no primary key.
    return {
        {"a unique index under a reserved name",
         "CREATE UNIQUE INDEX sqlite_autoindex_ovanswers_9 ON ovanswers(sreid)",
         "index “sqlite_autoindex_ovanswers_9” on table “ovanswers”"},
        {"a costly expression index under a reserved name",
         "CREATE INDEX sqlite_stat_x ON ovanswers(length(hex(zeroblob(100000 + resid))))",
         "index “sqlite_stat_x” on table “ovanswers”"},
        {"a unique index under a reserved name on the invitations",
         "CREATE UNIQUE INDEX sqlite_autoindex_ovinvitations_2 ON ovinvitations(email)",
         "index “sqlite_autoindex_ovinvitations_2” on table “ovinvitations”"},
        {"a row id that is none",
         Remade("ovinvitations",
                "CREATE TABLE ovinvitations(sinid integer\u00a0primary key, username text, email text, "
                "extradata text, invitationcode text, invitationdate text, susid integer)"),
         "column “sinid” of table “ovinvitations” as “sinid integer<U+00A0>primary key”"},
    };
}

void PlantUnguarded(const QString& path, const QString& sql) {
    Database db;
    ASSERT_TRUE(db.Connect(path));
    // In defensive mode SQLite ignores writable_schema = ON, so the mode has to go off before the
    // statements run.
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    ASSERT_TRUE(db.Execute("PRAGMA writable_schema = ON; " + sql + "; PRAGMA writable_schema = OFF"))
        << db.ErrorMessage().toStdString();
}

QString Remade(const QString& table, const QString& definition) {
    QString sql = "DROP TABLE " + table + "; " + definition + ";";
    // DROP TABLE took the table's indices with it; without these the refusal could name a missing
    // index instead of the planted definition.
    for (const SurveyIndexStatement& index : SurveyIndices::FixedIndices()) {
        if (QLatin1String(index.table) == table) {
            sql += QString::fromLatin1(index.sql) + ";";
        }
    }
    return sql;
}

QString StatisticsFound(const QString& path) {
    Database db;
    EXPECT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
    QStringList found;
    // The escape makes the underscore literal, since LIKE would let it match any character.
    for (const QString& table :
         Rows(db,
              "SELECT name FROM sqlite_master WHERE name LIKE 'sqlite\\_stat%' ESCAPE '\\' ORDER BY rowid")) {
        found << "planner statistics “" + table + "”";
    }
    EXPECT_FALSE(found.isEmpty());
    return found.join(", ");
}

// Which statistics tables ANALYZE makes depends on how SQLite was built, so their names are read,
// not written in the list.
QString FoundIn(const PlantedDefinition& planted, const QString& path) {
    return planted.found.isEmpty() ? StatisticsFound(path) : planted.found;
}
