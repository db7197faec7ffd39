// The CREATE statements of SQLite's catalogue read into their parts: statements that SQLite
// reads alike (as typed, or as SQLite rewrote them after ALTER TABLE) compare equal, and any
// change of what a table or an index does shows in the part it changes.
#include <gtest/gtest.h>

#include "common/sql/Database.h"
#include "common/sql/SchemaStatement.h"
#include "support/TestSupport.h"

namespace {

using SchemaStatement::ReadIndex;
using SchemaStatement::ReadTable;

QStringList Canonical(const QList<SchemaStatement::Part>& parts) {
    QStringList texts;
    for (const SchemaStatement::Part& part : parts) {
        texts << part.canonical;
    }
    return texts;
}

QString Stored(Database& db, const QString& name) {
    auto rows = db.Select("SELECT sql FROM sqlite_master WHERE name = ?", {name});
    return rows && !rows->EndOfFile() ? rows->Column(0).StringValue() : QString();
}

const char* const kMade = "CREATE TABLE pagddatos(pagid integer,nombre text, estilo text)";

TEST(SchemaStatement, TablesThatSqliteReadsAlikeCompareEqual) {
    const SchemaStatement::Table made = ReadTable(kMade);
    ASSERT_TRUE(made.read);
    EXPECT_EQ(made.name, "pagddatos");
    EXPECT_EQ(Canonical(made.columns), (QStringList{"pagid integer", "nombre text", "estilo text"}));

    // As SQLite keeps the table after a column was added, and after the table was renamed.
    Database db;
    ASSERT_TRUE(db.Connect(":memory:", Database::OpenMode::Create));
    ASSERT_TRUE(
        db.Execute("CREATE TABLE paginas(pagid integer,nombre text);"
                   "ALTER TABLE paginas ADD estilo text;"
                   "ALTER TABLE paginas RENAME TO pagddatos"));
    const QStringList alike = {
        Stored(db, "pagddatos"),
        "create table PAGDDATOS ( PagId INTEGER , nombre TEXT,estilo text )",
        "CREATE TABLE \"pagddatos\" ([pagid] integer, `nombre` text, \"estilo\" text)",
        "CREATE TABLE pagddatos(pagid integer, -- the page\n nombre /* its name */ text, estilo text)",
    };
    for (const QString& sql : alike) {
        SCOPED_TRACE(sql.toStdString());
        const SchemaStatement::Table table = ReadTable(sql);
        EXPECT_TRUE(table.read);
        EXPECT_EQ(table.name, "pagddatos");
        EXPECT_EQ(table.columns, made.columns);
        EXPECT_TRUE(table.constraints.isEmpty());
        EXPECT_EQ(table.options, made.options);
    }
    // SQLite reports a column's type and default as they were written: spaced and cased otherwise,
    // they read alike; a NO-BREAK SPACE is part of a word for SQLite and so another type.
    ASSERT_TRUE(
        db.Execute("CREATE TABLE spaced(v VARCHAR ( 50 ) DEFAULT ( 'x' || 'Y' ), w INTEGER  PRIMARY KEY);"
                   "CREATE TABLE plain(v varchar(50) default ('x'||'Y'), w integer primary key);"
                   "CREATE TABLE nbsp(v varchar(50) default ('x' || 'y'), w integer\u00a0primary key)"));
    const auto reported = [&db](const char* table) {
        QStringList texts;
        for (auto rows = db.Select(QString("PRAGMA table_xinfo(%1)").arg(table)); rows && !rows->EndOfFile();
             rows->MoveNext()) {
            texts << SchemaStatement::CanonicalText(rows->Field("type").StringValue())
                  << SchemaStatement::CanonicalText(rows->Field("dflt_value").StringValue());
        }
        return texts;
    };
    EXPECT_EQ(reported("spaced"), reported("plain"));
    EXPECT_EQ(reported("plain"), (QStringList{"varchar ( 50 )", "'x' || 'Y'", "integer", ""}));
    const QStringList otherwise = reported("nbsp");
    ASSERT_EQ(otherwise.size(), 4);
    EXPECT_EQ(otherwise.at(1), "'x' || 'y'") << "a literal keeps its letters' case";
    EXPECT_NE(otherwise.at(2), "integer");
}

TEST(SchemaStatement, EachChangeShowsInThePartItChanges) {
    const SchemaStatement::Table made = ReadTable(kMade);
    struct Case {
        const char* sql;
        QStringList columns;
        QStringList constraints = {};
        QString options = {};
    };
    const QStringList plain = Canonical(made.columns);
    const Case cases[] = {
        {"CREATE TABLE t(pagid integer NOT NULL,nombre text, estilo text)",
         {"pagid integer not null", "nombre text", "estilo text"}},
        {"CREATE TABLE t(pagid integer,nombre text COLLATE nocase, estilo text DEFAULT 'a, b)')",
         {"pagid integer", "nombre text collate nocase", "estilo text default 'a, b)'"}},
        // A comma inside a constraint's parentheses does not end it.
        {"CREATE TABLE t(pagid integer,nombre text, estilo text, CHECK (pagid IN (1, 2)), UNIQUE(nombre) ON "
         "CONFLICT REPLACE)",
         plain,
         {"check ( pagid in ( 1 , 2 ) )", "unique ( nombre ) on conflict replace"}},
        // A quoted word is a name, never the keyword it spells.
        {"CREATE TABLE t(pagid integer \"primary\",nombre text, estilo text)",
         {"pagid integer \"primary\"", "nombre text", "estilo text"}},
        {"CREATE TABLE t(pagid integer primary key,nombre text, estilo text) WITHOUT ROWID",
         {"pagid integer primary key", "nombre text", "estilo text"},
         {},
         "without rowid"},
        {"CREATE TABLE t(pagid integer,nombre text, estilo text, extra integer NOT NULL)",
         plain + QStringList{"extra integer not null"}},
        // For SQLite a NO-BREAK SPACE (like every character beyond ASCII) is part of a word: the type
        // is "integer\u00a0primary" and the column no row id; a vertical tab is no white space either.
        {"CREATE TABLE t(pagid integer\u00a0primary key,nombre text, estilo\u2003text)",
         {"pagid integer\u00a0primary key", "nombre text", "estilo\u2003text"}},
        {"CREATE TABLE t(pagid integer,nombre\vtext, estilo text)",
         {"pagid integer", "nombre \v text", "estilo text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const SchemaStatement::Table table = ReadTable(c.sql);
        EXPECT_TRUE(table.read);
        EXPECT_EQ(Canonical(table.columns), c.columns);
        EXPECT_EQ(Canonical(table.constraints), c.constraints);
        EXPECT_EQ(table.options, c.options);
    }
    // The written form keeps the text as it stood, for a message.
    const SchemaStatement::Table planted =
        ReadTable("CREATE TABLE ovanswers (sreid integer,  CHECK (resid % 100 <> 0))");
    ASSERT_EQ(planted.constraints.size(), 1);
    EXPECT_EQ(planted.constraints.first().written, "CHECK (resid % 100 <> 0)");
    // A character that only looks blank is spelled out.
    EXPECT_EQ(ReadTable("CREATE TABLE t(sinid integer\u00a0primary \t\n key)").columns.first().written,
              "sinid integer<U+00A0>primary key");
    // A statement of another form is not read as a table.
    EXPECT_FALSE(ReadTable("CREATE VIEW v AS SELECT 1").read);
    EXPECT_FALSE(ReadTable("CREATE TABLE t AS SELECT 1").read);
}

TEST(SchemaStatement, ConstraintWordsLeaveTheNameTheTypeAndWhatParenthesesHold) {
    const SchemaStatement::Table table = ReadTable(
        "CREATE TABLE t(id integer primary key, t varchar(20) NOT NULL DEFAULT 'x', c text CHECK (c <> "
        "'unique'), UNIQUE (t) ON CONFLICT IGNORE)");
    ASSERT_EQ(table.columns.size(), 3);
    EXPECT_EQ(SchemaStatement::ConstraintWords(table.columns.at(0)), (QStringList{"primary", "key"}));
    EXPECT_EQ(SchemaStatement::ConstraintWords(table.columns.at(1)), (QStringList{"not", "null", "default"}));
    EXPECT_EQ(SchemaStatement::ConstraintWords(table.columns.at(2)), QStringList{"check"});
    EXPECT_EQ(SchemaStatement::ConstraintWords(table.constraints.at(0)),
              (QStringList{"unique", "on", "conflict", "ignore"}));
    EXPECT_TRUE(
        SchemaStatement::ConstraintWords(ReadTable("CREATE TABLE t(a integer)").columns.at(0)).isEmpty());
}

TEST(SchemaStatement, IndicesByUniquenessTableColumnsAndCondition) {
    Database db;
    ASSERT_TRUE(db.Connect(":memory:", Database::OpenMode::Create));
    ASSERT_TRUE(
        db.Execute("CREATE TABLE ovanswers (sreid integer, susid integer, preid integer, resid integer);"
                   "CREATE UNIQUE INDEX IF NOT EXISTS \"i_ovanswers_sreid\" ON \"ovanswers\" (sreid)"));
    const SchemaStatement::Index stored = ReadIndex(Stored(db, "i_ovanswers_sreid"));
    ASSERT_TRUE(stored.read);
    EXPECT_TRUE(stored.unique);
    EXPECT_EQ(stored.name, "i_ovanswers_sreid");
    EXPECT_EQ(stored.table, "ovanswers");
    EXPECT_EQ(stored.columns, "( sreid )");
    EXPECT_EQ(ReadIndex("CREATE UNIQUE INDEX i_ovanswers_sreid on ovanswers (sreid)").columns,
              stored.columns);

    const SchemaStatement::Index partial =
        ReadIndex("CREATE INDEX i ON OvAnswers (preid, resid DESC) WHERE resid > 0");
    EXPECT_FALSE(partial.unique);
    EXPECT_EQ(partial.table, "ovanswers");
    EXPECT_EQ(partial.columns, "( preid , resid desc ) where resid > 0");
    EXPECT_EQ(partial.written, "CREATE INDEX i ON OvAnswers (preid, resid DESC) WHERE resid > 0");
    EXPECT_FALSE(ReadIndex("CREATE TABLE t(a)").read);
}

}  // namespace
