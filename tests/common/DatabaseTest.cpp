/*
 * Puts the Database wrapper, the values it returns and the SQL quoting helpers through real
 * SQLite, with database files made in a temporary folder of the test. The usual path is Connect,
 * Execute to fill a table, then Select, whose record set is read by field name or column number
 * and moved on row by row. The KeptDocument tests share a connection that keeps a transaction open
 * over one saved row, so a row count of 1 after a rollback shows that nothing slipped into the
 * file. A limit on file size stands in for a full disk, and it is lifted again before the state
 * left behind is examined.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFile>
#include <functional>
#include <limits>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/sql/QueryHelpers.h"
#include "support/TestSupport.h"

TEST(DatabaseFields, ValuesKeepTheirTypesAndReadByNameInAnyCase) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("f.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE v (i integer, r real, t text, b blob, n text)"));
    // 5000000000 does not fit in 32 bits, so it shows that integers keep their full width. The
    // blob is given its length because its first byte is zero, which would otherwise end the C
    // string at once.
    ASSERT_TRUE(db.Execute("INSERT INTO v VALUES (?, ?, ?, ?, ?)",
                           {qlonglong(5000000000LL), 2.5, QString::fromUtf8("ñandú 12"),
                            QByteArray("\x00\x01", 2), QVariant()}));
    auto rows = db.Select("SELECT i AS Id, r, t, b, n FROM v");
    ASSERT_TRUE(rows);
    ASSERT_FALSE(rows->EndOfFile());
    EXPECT_EQ(rows->Field("ID").Int64Value(), 5000000000LL);
    EXPECT_EQ(rows->Field("id").StringValue(), "5000000000");
    EXPECT_DOUBLE_EQ(rows->Field("R").DoubleValue(), 2.5);
    EXPECT_EQ(rows->Field("t").StringValue(), QString::fromUtf8("ñandú 12"));
    // Text yields a number only from its start: the 12 at the end of this one is not looked for,
    // so the result is 0.
    EXPECT_EQ(rows->Field("t").IntegerValue(), 0);
    EXPECT_EQ(rows->Field("b").BlobValue(), QByteArray("\x00\x01", 2));
    EXPECT_TRUE(rows->Field("n").IsNull());
    EXPECT_EQ(rows->Field("n").StringValue(), "");
    EXPECT_FALSE(rows->Field("n").BooleanValue());
    // A name the query did not return reads as null instead of raising, so a misspelt column looks
    // just like an empty one.
    EXPECT_TRUE(rows->Field("no such column").IsNull());
    rows->MoveNext();
    EXPECT_TRUE(rows->EndOfFile());
}

TEST(DatabaseFields, TextReadsAsNumbersAndTruthValuesTheWayStoredSettingsExpect) {
    // The integer is the number the text begins with, leading blanks allowed, or 0. The truth
    // value follows that number, except that the word true counts although its number is 0:
    // "12abc" gives 12 and true, "True" gives 0 and true, "false" gives 0 and false.
    const struct {
        const char* text;
        int integer;
        bool truth;
    } cases[] = {{"12abc", 12, true}, {"True", 0, true}, {"false", 0, false}, {"", 0, false},
                 {" -3", -3, true},   {"0", 0, false},   {"TRUE", 0, true}};
    for (const auto& c : cases) {
        FieldValue v(QVariant(QString::fromLatin1(c.text)));
        EXPECT_EQ(v.IntegerValue(), c.integer) << c.text;
        EXPECT_EQ(v.BooleanValue(), c.truth) << c.text;
    }
}

TEST(DatabaseConnect, MissingFileIsNotCreatedUnlessAsked) {
    TempFolder folder;
    Database db;
    // A failed open must leave nothing on disk, or a mistyped path would turn into a new, empty
    // database.
    EXPECT_FALSE(db.Connect(folder.file("absent.ovs"), Database::OpenMode::ReadWrite));
    EXPECT_FALSE(db.ErrorMessage().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file("absent.ovs")));
}

TEST(DatabaseConnect, ReadOnlyConnectionRefusesWrites) {
    TempFolder folder;
    {
        // The connection that creates the table lives in a scope of its own, so the table is in
        // the file before it is opened again and the refusal below cannot come from a missing
        // table.
        Database db;
        ASSERT_TRUE(db.Connect(folder.file("r.ovs"), Database::OpenMode::Create));
        ASSERT_TRUE(db.Execute("CREATE TABLE t (a)"));
    }
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("r.ovs"), Database::OpenMode::ReadOnly));
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_FALSE(db.Execute("INSERT INTO t VALUES (1)"));
    EXPECT_TRUE(db.Error());
}

TEST(DatabaseExecute, SeveralStatementsInOneTextRunInOrder) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("m.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (a); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"));
    EXPECT_EQ(db.Select("SELECT sum(a) FROM t")->Column(0).IntegerValue(), 3);
    // Values are refused along with more than one statement, even though the two placeholders here
    // match the two values in number.
    EXPECT_FALSE(db.Execute("INSERT INTO t VALUES (?); INSERT INTO t VALUES (?)", {1, 2}));
}

namespace {

// A document with one saved row, kept inside its transaction as a document window keeps it.
class KeptDocument : public ::testing::Test {
  protected:
    // The order matters: the table and its row are written before the transaction is kept open, so
    // they are already saved and survive every later Rollback.
    void SetUp() override {
        ASSERT_TRUE(db.Connect(folder.file("kept.ovs"), Database::OpenMode::Create));
        ASSERT_TRUE(db.Execute("CREATE TABLE t (x)"));
        // The blob brings the file to a little over 100000 bytes, just under the size limits the
        // tests set, so the saved state fits and the larger writes do not.
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (zeroblob(100000))"));
        ASSERT_TRUE(db.SetKeepTransactionOpen(true));
    }
    // Counts through the fixture's own connection, so rows not yet saved are included.
    int Rows() { return db.Select("SELECT count(*) FROM t")->Column(0).IntegerValue(); }

    // Declared before the connection, and therefore destroyed after it: the folder outlives the
    // open database file.
    TempFolder folder;
    Database db;
};

}  // namespace

TEST_F(KeptDocument, CommitOnAFullDiskSaysTheWorkIsLostAndLaterEditsStayDiscardable) {
    // The change itself is made with room to spare. With the saved row it needs about 300000
    // bytes, twice the limit set below, so it is the commit that runs out of space.
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (zeroblob(200000))"));
    CommitResult result;
    {
        FileSizeLimitScope full(150000);
        result = db.Commit();
    }
    EXPECT_FALSE(result.committed);
    EXPECT_TRUE(result.workLost) << "SQLite rolled the transaction back";
    EXPECT_FALSE(db.ErrorMessage().isEmpty());
    EXPECT_TRUE(db.InTransaction()) << "the next change must not autocommit";
    EXPECT_EQ(Rows(), 1);

    // Had this insert run outside a transaction, it would be saved at once and the count after the
    // rollback would be 2.
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1)"));
    ASSERT_TRUE(db.Rollback());  // close without saving
    EXPECT_EQ(Rows(), 1);
}

TEST_F(KeptDocument, APageCopyHoldsWhatTheConnectionReadsAndLeavesABusyTargetAlone) {
    // Opens the named file afresh through a second connection, which sees what is committed there
    // and not the pending work of db.
    const auto rowsIn = [&](const QString& name) {
        Database copy;
        EXPECT_TRUE(copy.Connect(folder.file(name), Database::OpenMode::ReadOnly));
        return copy.Select("SELECT count(*) FROM t")->Column(0).IntegerValue();
    };
    // An open transaction alone does not count as pending writes; it takes a change, as the insert
    // further down shows.
    EXPECT_FALSE(db.HasPendingWrites());
    {
        Database target;
        ASSERT_TRUE(target.Connect(folder.file("saved.ovs"), Database::OpenMode::Create));
        ASSERT_TRUE(db.CopyPagesInto(target)) << target.ErrorMessage().toStdString();
    }
    EXPECT_EQ(rowsIn("saved.ovs"), 1);

    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (zeroblob(300000))"));
    EXPECT_TRUE(db.HasPendingWrites());
    {
        // The target is closed at the end of this scope, before rowsIn opens the same file. The
        // copy carries the unsaved row too, hence 2 rows in it against 1 in the source's own file.
        Database target;
        ASSERT_TRUE(target.Connect(folder.file("unsaved.ovs"), Database::OpenMode::Create));
        ASSERT_TRUE(db.CopyPagesInto(target)) << target.ErrorMessage().toStdString();
        EXPECT_EQ(target.Select("PRAGMA integrity_check")->Column(0).StringValue(), "ok");
    }
    EXPECT_EQ(rowsIn("unsaved.ovs"), 2);
    EXPECT_EQ(rowsIn("kept.ovs"), 1) << "the file keeps what was saved";

    // A target inside a transaction of its own that has read it is not overwritten.
    Database busy;
    ASSERT_TRUE(busy.Connect(folder.file("busy.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(busy.Execute("CREATE TABLE mine (v); INSERT INTO mine VALUES ('kept')"));
    ASSERT_TRUE(busy.SetKeepTransactionOpen(true));
    ASSERT_TRUE(busy.Select("SELECT count(*) FROM mine"));
    EXPECT_FALSE(db.CopyPagesInto(busy));
    EXPECT_FALSE(busy.ErrorMessage().isEmpty());
    EXPECT_EQ(busy.Select("SELECT v FROM mine")->Column(0).StringValue(), "kept");
    EXPECT_TRUE(db.HasPendingWrites()) << "the source's unsaved work stays";
}

TEST_F(KeptDocument, CommitThatSucceedsBeginsTheNextTransaction) {
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (2)"));
    const CommitResult result = db.Commit();
    EXPECT_TRUE(result.committed);
    EXPECT_FALSE(result.workLost);
    // A COMMIT ends the transaction in SQLite, so being inside one here means that Commit has
    // begun another.
    EXPECT_TRUE(db.InTransaction());
}

TEST_F(KeptDocument, WhateverEndsTheTransactionIsFollowedByTheNext) {
    struct Case {
        const char* name;
        // The result is ignored by the loop below, since what matters is the state afterwards,
        // whether the statement succeeded or was refused.
        std::function<bool(Database&)> run;
    };
    const Case cases[] = {
        {"COMMIT through Execute", [](Database& d) { return d.Execute("COMMIT"); }},
        {"ROLLBACK through Execute", [](Database& d) { return d.Execute("ROLLBACK"); }},
        {"ROLLBACK through Select", [](Database& d) { return d.Select("ROLLBACK") != nullptr; }},
        {"a write refused on a full disk",
         [](Database& d) {
             // The limit lies between the 100000 bytes already saved and the 300000 to be written.
             // It ends with the lambda, so the checks in the loop run without it.
             FileSizeLimitScope full(120000);
             return d.Execute("UPDATE t SET x = zeroblob(300000)");
         }},
        {"a record set refused on a full disk",
         [](Database& d) {
             FileSizeLimitScope full(120000);
             return d.Select("INSERT INTO t VALUES (zeroblob(300000)) RETURNING rowid") != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(db);
        EXPECT_TRUE(db.InTransaction());
        // Probes the new transaction: the row must vanish with the rollback. This also brings the
        // table back to one row, so no case depends on the one before it.
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (3)"));
        ASSERT_TRUE(db.Rollback());
        EXPECT_EQ(Rows(), 1);
    }
}

TEST(DatabaseRecordSets, AFailedStepIsReportedByTheConnectionAndLeavesNoStatementBehind) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("s.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (x integer)"));
    // The second value is the smallest 64-bit integer. Its positive counterpart is one more than
    // the largest, so abs() fails on it with an integer overflow.
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1), (-9223372036854775808)"));

    // The first step fails: the statement is finalized, not left to keep the connection alive.
    EXPECT_FALSE(db.Select("SELECT abs(x) FROM t WHERE x < 0"));
    EXPECT_TRUE(db.ErrorMessage().contains("integer overflow")) << db.ErrorMessage().toStdString();
    // Asked for the statement after null, SQLite gives the connection's first prepared statement;
    // null in return means that none is left.
    EXPECT_EQ(sqlite3_next_stmt(db.Handle(), nullptr), nullptr);

    // A later step fails: the record set raises and the connection holds the reason.
    auto rows = db.Select("SELECT abs(x) FROM t");  // in rowid order: 1 first
    ASSERT_TRUE(rows);
    // Select has already stepped to the first row, where abs(1) succeeds, so the failure surfaces
    // only on moving to the second.
    EXPECT_THROW(rows->MoveNext(), DBStructureException);
    EXPECT_TRUE(db.ErrorMessage().contains("integer overflow"));
}

TEST(DatabaseFields, NumbersOutsideTheRangeAreHeldAtTheLimit) {
    // Both widths stop at their own limit. 4294968337 is 2^32 + 1041: it fits in 64 bits and is
    // kept there, while cutting it to 32 bits would give 1041, so the int is held at its maximum.
    // Fractions are cut toward zero, -2.5 giving -2.
    const struct {
        QVariant stored;
        qint64 wide;
        int narrow;
    } cases[] = {
        {1e300, std::numeric_limits<qint64>::max(), std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<qint64>::min(), std::numeric_limits<int>::min()},
        {9.3e18, std::numeric_limits<qint64>::max(), std::numeric_limits<int>::max()},
        {QString("99999999999999999999999"), std::numeric_limits<qint64>::max(),
         std::numeric_limits<int>::max()},
        // Never wraps round to a small number.
        {qlonglong(4294968337LL), 4294968337LL, std::numeric_limits<int>::max()},
        {QString("4294968337"), 4294968337LL, std::numeric_limits<int>::max()},
        {-2.5, -2, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        const FieldValue value(c.stored);
        EXPECT_EQ(value.Int64Value(), c.wide);
        EXPECT_EQ(value.IntegerValue(), c.narrow);
    }
}

TEST(DatabaseConnect, ConnectionsDistrustTheFilesSchema) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("d.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (a)"));
    // SQLite normally leaves this setting on, so a 0 shows that the connection turned it off
    // itself.
    EXPECT_EQ(db.Select("PRAGMA trusted_schema")->Column(0).IntegerValue(), 0);
    // Defensive: the schema cannot be rewritten behind SQLite's back.
    db.Execute("PRAGMA writable_schema = ON");
    EXPECT_FALSE(db.Execute("UPDATE sqlite_master SET sql = 'CREATE TABLE t (a, b)' WHERE name = 't'"));
}

// What the quoting helpers put into SQL text comes back from SQLite as it was (NUL characters
// aside), however the text tries to end its literal or name early.
TEST(QueryHelpersQuoting, LiteralsAndIdentifiersComeBackAsTheyWere) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("q.ovs"), Database::OpenMode::Create));
    // The two texts differ only where a NUL is dropped: a, NUL, b and a quote come back as ab and
    // the quote.
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {"plain", "plain"},
        {"it's", "it's"},
        {"''", "''"},
        {"x'); DROP TABLE t; --", "x'); DROP TABLE t; --"},
        {R"(back\slash "double" "")", R"(back\slash "double" "")"},
        {"", ""},
        {QString("a") + QChar(0) + "b'", "ab'"},
        {QString::fromUtf8("ñandú's"), QString::fromUtf8("ñandú's")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(QueryHelpers::QuotedLiteral(c.text), "'" + QueryHelpers::EscapedLiteral(c.text) + "'");
        EXPECT_EQ(QueryHelpers::TextColumn(&db, "SELECT " + QueryHelpers::QuotedLiteral(c.text), "c99m1q1"),
                  QStringList{c.stored});
        if (c.text != c.stored || c.text.isEmpty()) {
            continue;  // a name holds no NUL and is never empty
        }
        const QString table = QueryHelpers::QuotedIdentifier(c.text);
        ASSERT_TRUE(db.Execute("CREATE TABLE " + table + " (v text)"));
        // Exactly one name is expected, which holds because each pass drops its table at the end.
        EXPECT_EQ(QueryHelpers::CatalogueNames(&db, "table", "c99m1q2"), QStringList{c.text});
        ASSERT_TRUE(db.Execute("DROP TABLE " + table));
    }
}
