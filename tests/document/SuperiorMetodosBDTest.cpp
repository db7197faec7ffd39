#include <gtest/gtest.h>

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
    EXPECT_EQ(tabla.Siguiente(), 1);
    tabla.Insertar(1);
    tabla.Insertar(7);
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
