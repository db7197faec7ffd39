#include <QFile>
#include <gtest/gtest.h>

#include "common/Database.h"
#include "support/TestSupport.h"

TEST(DatabaseFields, ValuesKeepTheirTypesAndReadByNameInAnyCase) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("f.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE v (i integer, r real, t text, b blob, n text)"));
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
    EXPECT_EQ(rows->Field("t").IntegerValue(), 0);
    EXPECT_EQ(rows->Field("b").BlobValue(), QByteArray("\x00\x01", 2));
    EXPECT_TRUE(rows->Field("n").IsNull());
    EXPECT_EQ(rows->Field("n").StringValue(), "");
    EXPECT_FALSE(rows->Field("n").BooleanValue());
    EXPECT_TRUE(rows->Field("no such column").IsNull());
    rows->MoveNext();
    EXPECT_TRUE(rows->EndOfFile());
}

TEST(DatabaseFields, TextReadsAsNumbersAndTruthValuesTheWayStoredSettingsExpect) {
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
    EXPECT_FALSE(db.Connect(folder.file("absent.ovs"), Database::OpenMode::ReadWrite));
    EXPECT_FALSE(db.ErrorMessage().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file("absent.ovs")));
}

TEST(DatabaseConnect, ReadOnlyConnectionRefusesWrites) {
    TempFolder folder;
    {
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
    EXPECT_FALSE(db.Execute("INSERT INTO t VALUES (?); INSERT INTO t VALUES (?)", {1, 2}));
}
