/*
 * Tests the helpers that table classes inherit from SuperiorMetodosBD: quoting text for SQL,
 * choosing the next id, and running statements. A small subclass opens the protected calls to the
 * tests, which run them on a temporary database, on a read-only one and on none. Reading the next
 * id and writing a row are separate calls, so an id is taken only once Insertar has stored it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "document/SuperiorMetodosBD.h"
#include "support/TestSupport.h"

namespace {

// Exposes the protected helpers the way every table class uses them.
class Tabla : public SuperiorMetodosBD {
  public:
    using SuperiorMetodosBD::SuperiorMetodosBD;
    int Siguiente() { return Autonumerico("t", "id", "c99m1q1"); }
    void Insertar(int id) { Ejecutar(QStringLiteral("INSERT INTO t (id) VALUES (%1)").arg(id), "c99m2q1"); }
};

}  // namespace

TEST(AddSlashesLite, DoublesQuotesDropsNulAndKeepsTheRest) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"it's", "it''s"},
        {"''", "''''"},
        {R"(back\slash "double")", R"(back\slash "double")"},
        {"", ""},
        {QString("a") + QChar(0) + "b", "ab"},
        {QString::fromUtf8("ñandú's"), QString::fromUtf8("ñandú''s")},
    };
    for (const auto& c : cases) {
        // The same cases are repeated after EncodingTexto, which must not disturb the quoting or
        // the accented letters.
        EXPECT_EQ(SuperiorMetodosBD::AddSlashesLite(c.in), c.out);
        EXPECT_EQ(SuperiorMetodosBD::AddSlashesLite(SuperiorMetodosBD::EncodingTexto(c.in)), c.out);
    }
}

TEST(Autonumerico, NextIdIsTheLargestPlusOneNeverAGap) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("a.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (id integer)"));
    Tabla tabla(&db);
    EXPECT_TRUE(tabla.Succeeded());
    // An empty table has no largest id, and numbering starts at 1.
    EXPECT_EQ(tabla.Siguiente(), 1);
    tabla.Insertar(1);
    tabla.Insertar(7);
    // The free ids 2 to 6 are passed over: 7 + 1 is 8.
    EXPECT_EQ(tabla.Siguiente(), 8);
    tabla.Insertar(-5);
    tabla.Insertar(41);
    EXPECT_EQ(tabla.Siguiente(), 42);
}

TEST(TableObjectWithoutDatabase, FailsAtItsFirstStatementWithNilObject) {
    Tabla tabla(nullptr);
    EXPECT_FALSE(tabla.Succeeded());
    EXPECT_THROW(tabla.Siguiente(), NilObjectException);
    EXPECT_THROW(tabla.Insertar(1), NilObjectException);
}

TEST(Autonumerico, LeavesNoStatementPendingAndNeverOverflows) {
    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("a.ovs"), Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (id integer)"));
    ASSERT_TRUE(db.Execute("CREATE TABLE ovanswers_3 (sreid integer)"));
    Tabla tabla(&db);
    tabla.Insertar(4);
    // SQLite refuses to drop a table while a read is still pending on the connection, so the query
    // for the id must be finished on return.
    EXPECT_EQ(tabla.Siguiente(), 5);
    // A per-filter table is dropped and rebuilt while the table object lives.
    EXPECT_EQ(sqlite3_next_stmt(db.Handle(), nullptr), nullptr);
    EXPECT_TRUE(db.Execute("DROP TABLE ovanswers_3")) << db.ErrorMessage().toStdString();

    // Whatever a document holds, the next id stays an id.
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (2147483647)"));
    // One more would not fit in an int, so the result stays at the largest value.
    EXPECT_EQ(tabla.Siguiente(), 2147483647);
    // SQLite keeps this as a real number even in an integer column, far beyond the range of an
    // int.
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1e300)"));
    EXPECT_EQ(tabla.Siguiente(), 2147483647);
}

TEST(ReadOnlyDocument, WritersRefuseBeforeAnySqlWithTheProgramsMessage) {
    TempFolder folder;
    {
        Database db;
        ASSERT_TRUE(db.Connect(folder.file("r.ovs"), Database::OpenMode::Create));
        ASSERT_TRUE(db.Execute("CREATE TABLE t (id integer)"));
    }
    Database db;
    ASSERT_TRUE(db.Connect(folder.file("r.ovs"), Database::OpenMode::ReadOnly));
    Tabla tabla(&db);
    try {
        tabla.Insertar(1);
        FAIL() << "a read-only document took a write";
    } catch (const ZuzidarIvedudException& e) {
        EXPECT_EQ(e.Message(), "Error: This file is read only, this operation is not permitted.");
    }
    // The refusal comes before SQLite is asked, so the connection holds no error.
    EXPECT_FALSE(db.Error()) << "nothing reached SQLite";
    EXPECT_EQ(tabla.Siguiente(), 1) << "reading goes on";
}
