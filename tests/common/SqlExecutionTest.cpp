/*
 * Runs statements through SQLExecutePro and SQLSelectPro on a fresh database file and checks what
 * a caller is left with when one fails: the exception, its text and the state of the transaction.
 * Failures are provoked with missing tables or a NULL in a not-null column. Decode splits a
 * failure text into its readable head and the statement held in Base64, so the tests can compare
 * the SQL itself.
 */
#include <gtest/gtest.h>
#include <QRegularExpression>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "support/TestSupport.h"

using namespace ModExecutesQuerysSQLite;

namespace {

// Each test gets its own fixture object, so table t is empty at the start of every test.
class SqlExecution : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.Connect(folder.file("doc.ovs"), Database::OpenMode::Create));
        // The not null on name is what lets later tests make an insert fail while it runs, not
        // while it is prepared.
        ASSERT_TRUE(db.Execute("CREATE TABLE t (id integer primary key, name text not null)"));
    }
    // Counts over the same connection, so rows not yet committed are included; the transaction
    // tests depend on that.
    int Count() {
        auto rows = db.Select("SELECT count(*) AS n FROM t");
        return rows->Field("n").IntegerValue();
    }

    // Members are destroyed in reverse order, so the connection goes before the folder holding its
    // file.
    TempFolder folder;
    Database db;
};

// Splits "code: message {base64}" and decodes the Base64 block.
struct Decoded {
    QString head;
    QStringList lines;
    QString sql;
};

// For "ab: m {QUJD}" the border is at 5 and the size is 12, so the block is the 4 characters from
// 7 and the head is "ab: m". The EXPECTs do not stop the function; a malformed message still
// returns something.
Decoded Decode(const QString& message) {
    Decoded d;
    const qsizetype open = message.indexOf(QStringLiteral(" {"));
    EXPECT_GE(open, 0) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1Char('}')));
    d.head = message.left(open);
    const QString block = message.mid(open + 2, message.size() - open - 3);
    d.lines = block.split(QLatin1Char('\n'));
    // fromBase64 skips characters outside its alphabet, so the line breaks need not be removed
    // first.
    d.sql = QString::fromUtf8(QByteArray::fromBase64(block.toLatin1()));
    return d;
}

}  // namespace

TEST_F(SqlExecution, FailureTextCarriesCodeMessageAndSqlInBase64Lines) {
    struct Case {
        const char* code;
        QString sql;
    };
    // The second statement fails on the constraint, not on a missing table, and its 200 padding
    // characters force several Base64 lines. The third holds characters of more than one UTF-8
    // byte, which must survive the round trip.
    const Case cases[] = {
        {"c4m4q2", "INSERT INTO missing VALUES (1)"},
        {"c10q60-1", "INSERT INTO t (id, name) VALUES (1, NULL) -- " + QString(200, QLatin1Char('x'))},
        {"c2m3q31-insert", QString::fromUtf8("UPDATE nowhere SET a = 'Año ñandú ✓' WHERE b = 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            SQLExecutePro(&db, c.sql, c.code, 0);
            // FAIL returns from the whole test, so the cases after a statement that wrongly
            // succeeds are not run.
            FAIL() << "statement was not refused";
        } catch (const DBStructureException& e) {
            const Decoded d = Decode(e.Message());
            EXPECT_TRUE(d.head.startsWith(QString::fromLatin1(c.code) + ": ")) << d.head.toStdString();
            // The 2 stands for ": "; anything longer means that at least one character of database
            // text follows the code.
            EXPECT_GT(d.head.size(), qsizetype(strlen(c.code) + 2)) << "database message missing";
            EXPECT_EQ(d.sql, c.sql);
            for (const QString& line : d.lines) {
                EXPECT_LE(line.size(), 76);
            }
            for (qsizetype i = 0; i + 1 < d.lines.size(); ++i) {
                EXPECT_EQ(d.lines[i].size(), 76) << "only the last line may be short";
            }
            EXPECT_EQ(e.Code(), QString::fromLatin1(c.code));
        }
    }
}

TEST_F(SqlExecution, LongStatementSpansSeveralBase64Lines) {
    // 28 + 120 + 4 = 152 bytes make 204 Base64 characters, which fill two lines of 76 and leave 52
    // on a third.
    const QString sql = "SELECT * FROM nowhere WHERE " + QString(120, QLatin1Char('a')) + " = 1";
    try {
        SQLSelectPro(&db, sql, "c22m16q3", 0);
        FAIL();
    } catch (const DBStructureException& e) {
        EXPECT_GT(Decode(e.Message()).lines.size(), 1);
    }
}

// The exception is still thrown, so a caller has to tell failure by the exception and not by a
// non-empty text.
TEST_F(SqlExecution, EmptyCodeGivesEmptyMessage) {
    try {
        SQLExecutePro(&db, "INSERT INTO nowhere VALUES (1)", "", 0);
        FAIL();
    } catch (const DBStructureException& e) {
        EXPECT_TRUE(e.Message().isEmpty());
    }
    try {
        SQLSelectPro(&db, "SELECT * FROM nowhere", "", 0);
        FAIL();
    } catch (const DBStructureException& e) {
        EXPECT_TRUE(e.Message().isEmpty());
    }
}

TEST(SqlExecutionWithoutDatabase, ExecuteRaisesDBNE2AndSelectRaisesNilObject) {
    try {
        SQLExecutePro(nullptr, "SELECT 1", "c1q1", 0);
        FAIL();
    } catch (const DBStructureException& e) {
        // The text is bare, with neither the code passed in nor a Base64 block, so Decode would
        // not fit it.
        EXPECT_EQ(e.Message(), "DBNE2");
    }
    EXPECT_THROW(SQLSelectPro(nullptr, "SELECT 1", "c1q1", 0), NilObjectException);
}

TEST_F(SqlExecution, QueryWithoutRowsIsAnEmptyRecordSet) {
    auto rows = SQLSelectPro(&db, "SELECT id FROM t WHERE id = 99", "c4m1q1", 0);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->EndOfFile());
}

TEST_F(SqlExecution, RollbackFlagDecidesWhetherEarlierUnsavedWorkSurvives) {
    struct Case {
        int flag;
        int rowsAfterFailure;
    };
    // Of these values only 1 rolls back and loses row 1; 2 and -1 behave like 0.
    const Case cases[] = {{0, 1}, {1, 0}, {2, 1}, {-1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // No transaction is open here, so the delete takes effect at once and each case starts
        // from an empty table.
        ASSERT_TRUE(db.Execute("DELETE FROM t"));
        ASSERT_TRUE(db.Execute("BEGIN TRANSACTION"));
        SQLExecutePro(&db, "INSERT INTO t (id, name) VALUES (1, 'kept?')", "c4m2q1", 0);
        // SQLite undoes just the refused statement on a constraint error, so without the flag row
        // 1 stays and the transaction is still open.
        EXPECT_THROW(SQLExecutePro(&db, "INSERT INTO t (id, name) VALUES (2, NULL)", "c4m2q2", c.flag),
                     DBStructureException);
        EXPECT_EQ(Count(), c.rowsAfterFailure);
        EXPECT_EQ(db.InTransaction(), c.flag != 1) << "a plain connection stays outside after rollback";
        // A transaction left open would make the BEGIN of the next case fail.
        if (db.InTransaction()) {
            ASSERT_TRUE(db.Execute("ROLLBACK"));
        }
    }
}

TEST_F(SqlExecution, KeptTransactionBeginsAgainSoLaterEditsCanStillBeDiscarded) {
    ASSERT_TRUE(db.SetKeepTransactionOpen(true));
    EXPECT_TRUE(db.InTransaction());
    SQLExecutePro(&db, "INSERT INTO t (id, name) VALUES (1, 'lost with the failure')", "c4m2q1", 0);
    EXPECT_THROW(SQLExecutePro(&db, "INSERT INTO t (id, name) VALUES (2, NULL)", "c4m2q2", 1),
                 DBStructureException);
    // Unlike the plain connection above, this one is inside a new transaction straight after the
    // failure rolled back the old one.
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(Count(), 0);

    SQLExecutePro(&db, "INSERT INTO t (id, name) VALUES (3, 'made after the failure')", "c4m2q3", 0);
    // Row 3 went into that new transaction. Had it been committed on its own, this rollback could
    // not remove it and the count would be 1.
    ASSERT_TRUE(db.Rollback());  // the user closes without saving
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(db.InTransaction());

    SQLExecutePro(&db, "INSERT INTO t (id, name) VALUES (4, 'saved')", "c4m2q4", 0);
    ASSERT_TRUE(db.Commit());
    EXPECT_TRUE(db.InTransaction());
    // The commit also opened a new transaction, and the rollback ends that empty one; row 4 is
    // already saved.
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(Count(), 1);
}

TEST_F(SqlExecution, BoundValuesNeverReachTheFailureText) {
    const QString secret = QStringLiteral("s3cr3t'pw");
    try {
        SQLExecutePro(&db, "INSERT INTO t (id, name) VALUES (?, ?)", "c5m2q1", 0, {1, QVariant(), secret});
        FAIL();
    } catch (const DBStructureException& e) {
        // The statement has to be decoded before the search, since a value inside Base64 would not
        // be found in the raw message.
        EXPECT_FALSE(Decode(e.Message()).sql.contains(secret));
    }
}

TEST(StripStringLiterals, ReplacesEveryLiteralIncludingDoubledQuotes) {
    // A doubled apostrophe belongs to the literal, so 'pa''ss' gives one '?' and not two. An empty
    // literal is replaced as well, and an unterminated one runs to the end of the text and comes
    // back closed.
    const struct {
        const char* sql;
        const char* stripped;
    } cases[] = {
        {"UPDATE x SET valor = 'pa''ss' WHERE descripcion = 'password'",
         "UPDATE x SET valor = '?' WHERE descripcion = '?'"},
        {"SELECT 1", "SELECT 1"},
        {"SELECT ''", "SELECT '?'"},
        {"SELECT 'unterminated", "SELECT '?'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModExecutesQuerysSQLite::StripStringLiterals(c.sql), QString::fromLatin1(c.stripped))
            << c.sql;
    }
}

TEST_F(SqlExecution, RedactedMessageKeepsTheFormatWithoutLiterals) {
    try {
        SQLExecutePro(&db, "INSERT INTO nowhere (pw) VALUES ('hunter2')", "c5m3q1", 0);
        FAIL();
    } catch (const DBStructureException& e) {
        EXPECT_TRUE(Decode(e.Message()).sql.contains("hunter2"));
        // Both texts have the same form, so Decode reads either; only the literals inside the
        // statement differ.
        const Decoded redacted = Decode(e.RedactedMessage());
        EXPECT_EQ(redacted.sql, "INSERT INTO nowhere (pw) VALUES ('?')");
        EXPECT_TRUE(redacted.head.startsWith("c5m3q1: "));
    }
}
