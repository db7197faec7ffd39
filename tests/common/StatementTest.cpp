// Prepared statements and savepoints: values keep their storage class, failures take the SQL road's
// form and leave the document's transaction in place, and a savepoint undoes exactly its own work.
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/sql/Savepoint.h"
#include "common/sql/Statement.h"
#include "support/TestSupport.h"

namespace {

// Starts each test with one committed row and an open transaction, so a rollback leads back to
// exactly row 1.
class Prepared : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.Connect(folder.file("p.ovs"), Database::OpenMode::Create));
        // Column v has no declared type, so SQLite converts nothing on the way in; in a text
        // column the integer 7 would be stored as text.
        ASSERT_TRUE(db.Execute("CREATE TABLE t (id integer primary key, v not null)"));
        // Must come before the transaction is kept open: this row is committed at once and
        // survives the rollbacks in the tests.
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1, 'saved')"));
        ASSERT_TRUE(db.SetKeepTransactionOpen(true));
    }
    // Gives one "id|type|literal" line per row. quote() shows blobs as hex and doubles
    // apostrophes, so a change of storage class or of a single byte shows up in the comparison.
    QStringList All() {
        QStringList lines;
        for (auto rows = db.Select("SELECT id, typeof(v), quote(v) FROM t ORDER BY id"); !rows->EndOfFile();
             rows->MoveNext()) {
            lines << rows->Column(0).StringValue() + "|" + rows->Column(1).StringValue() + "|" +
                         rows->Column(2).StringValue();
        }
        return lines;
    }

    TempFolder folder;
    Database db;
};

}  // namespace

TEST_F(Prepared, OneStatementRunsForManyRowsWithTheirStorageClasses) {
    Statement insert(&db, "INSERT INTO t (id, v) VALUES (?, ?)", "c99q1");
    EXPECT_EQ(insert.ParameterCount(), 2);
    // The blob needs its explicit length, because it starts with a zero byte at which a plain C
    // string would end.
    const QVariant values[] = {qlonglong(7), 2.5, QByteArray("\x00\xff", 2), QString("it's")};
    int id = 2;
    for (const QVariant& value : values) {
        insert.BindInt64(1, id++);
        insert.Bind(2, value);
        insert.Run();
    }
    EXPECT_EQ(All(), (QStringList{"1|text|'saved'", "2|integer|7", "3|real|2.5", "4|blob|X'00FF'",
                                  "5|text|'it''s'"}));

    // Reading, and copying a column into another statement exactly as stored.
    Statement read(&db, "SELECT id, v FROM t WHERE id BETWEEN ? AND 5 ORDER BY id", "c99q2");
    read.BindInt64(1, 3);
    Statement copy(&db, "INSERT INTO t (id, v) VALUES (?, ?)", "c99q3");
    int copies = 0;
    while (read.Step()) {
        // The copies get ids 13 to 15, outside the range 3 to 5 being read, so the loop does not
        // meet its own new rows.
        copy.BindInt64(1, read.Int64(0) + 10);
        // Parameters count from 1 and columns from 0: this fills the second parameter from the
        // second column, v.
        copy.BindColumn(2, read, 1);
        copy.Run();
        ++copies;
    }
    EXPECT_EQ(copies, 3);
    // After the reset the statement starts over with its bound 3 still in place, so the next step
    // gives row 3 and its 2.5 again.
    read.Reset();
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.ColumnName(1), "v");
    EXPECT_DOUBLE_EQ(read.Double(1), 2.5);
    EXPECT_EQ(read.Value(1).typeId(), QMetaType::Double);
    EXPECT_EQ(All().mid(5), (QStringList{"13|real|2.5", "14|blob|X'00FF'", "15|text|'it''s'"}));
}

TEST_F(Prepared, FailuresCarryTheCodeAndKeepTheDocumentsTransaction) {
    try {
        // The statement is prepared in the constructor, so a missing table is reported here,
        // before any value is bound.
        Statement bad(&db, "INSERT INTO nowhere VALUES (?)", "c99q4");
        FAIL() << "prepared a statement on a missing table";
    } catch (const DBStructureException& e) {
        EXPECT_TRUE(e.Message().startsWith("c99q4: no such table: nowhere {")) << e.Message().toStdString();
        EXPECT_EQ(e.Code(), "c99q4");
    }
    Statement insert(&db, "INSERT INTO t (id, v) VALUES (?, ?)", "c99q5");
    insert.BindInt64(1, 2);
    // An empty QVariant is bound as NULL, which the table refuses only when the statement runs.
    insert.Bind(2, QVariant());
    EXPECT_THROW(insert.Run(), DBStructureException);
    EXPECT_TRUE(db.ErrorMessage().contains("NOT NULL")) << db.ErrorMessage().toStdString();
    EXPECT_TRUE(db.InTransaction());
    // The failed statement holds no lock: it can run again with good values.
    insert.Bind(2, "fine");
    insert.Run();
    // The two rows are 'saved' and 'fine'; the refused run added nothing.
    EXPECT_EQ(All().size(), 2);
    EXPECT_THROW(Statement(nullptr, "SELECT 1", "c99q6"), NilObjectException);
}

TEST_F(Prepared, ASavepointUndoesItsOwnWorkAndNothingElse) {
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (2, 'unsaved before')"));
    {
        // The kept transaction is already open, so this savepoint is nested in it. Leaving the
        // block without Release undoes what was done since this line.
        Savepoint change(&db);
        EXPECT_FALSE(change.IsOutermost());
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (3, 'half of a change')"));
        EXPECT_FALSE(db.Execute("INSERT INTO t VALUES (3, 'clash')"));  // refused half-way: no Release
    }
    EXPECT_EQ(All(), (QStringList{"1|text|'saved'", "2|text|'unsaved before'"}));
    {
        Savepoint change(&db);
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (4, 'kept')"));
        // Release keeps row 4 but does not commit it: the rollback below still takes rows 2 and 4
        // away.
        change.Release();
    }
    EXPECT_EQ(All().size(), 3);
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(All(), (QStringList{"1|text|'saved'"}));
}

TEST(Savepoints, OutsideATransactionTheSavepointIsTheTransaction) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("s.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (a)"));
    {
        Savepoint build(&db);
        EXPECT_TRUE(build.IsOutermost());
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1)"));
    }
    // Leaving the block also ended the transaction that the savepoint had started.
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.Select("SELECT count(*) FROM t")->Column(0).IntegerValue(), 0);
    {
        Savepoint build(&db);
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1)"));
        build.Release();
    }
    EXPECT_FALSE(db.InTransaction());
    // A second connection sees only committed data, so finding the row there shows that Release
    // wrote it to the file.
    Database other;
    ASSERT_TRUE(other.Connect(folder.file("s.ovs"), Database::OpenMode::ReadOnly));
    EXPECT_EQ(other.Select("SELECT count(*) FROM t")->Column(0).IntegerValue(), 1);
}
