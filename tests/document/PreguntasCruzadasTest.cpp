// Cross-tabulation definitions: ids, names as stored and sorted, and what a definition uses.
#include <gtest/gtest.h>

#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/StructureFixture.h"
#include "support/QuestionRows.h"

namespace {

// The member works on the fixture's own connection, so rows written with plain SQL and rows
// written through it are seen by both.
class CrossTabsTest : public OnSurvey {
  public:
    PreguntasCruzadas crosses{&db};
};

TEST_F(CrossTabsTest, DefinitionsAreStoredReadAndDeleted) {
    // An empty name is refused with -502 before a row is written, which the count confirms.
    EXPECT_EQ(crosses.Insertar("", 1, 2), -502);
    EXPECT_EQ(One("SELECT count(*) FROM croddatos"), "0");
    EXPECT_EQ(crosses.Insertar("Age by 'sex'", 10, 20), 1);
    EXPECT_EQ(crosses.Insertar("  ", 20, 10), 2);  // blanks are a name

    // Values no definition here holds, to show that a refused read leaves all three outputs alone.
    QString name = "unchanged";
    int first = -9;
    int second = -9;
    for (const int bad : {0, -5}) {
        EXPECT_EQ(crosses.ObtenerDatos(bad, name, first, second), -503);
    }
    EXPECT_EQ(crosses.ObtenerDatos(7, name, first, second), -501);
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(first, -9);
    ASSERT_EQ(crosses.ObtenerDatos(1, name, first, second), 1);
    EXPECT_EQ(name, "Age by 'sex'");
    EXPECT_EQ(first, 10);
    EXPECT_EQ(second, 20);

    // Borrar answers -501 for 0 as for an unknown id, where ObtenerDatos tells the two apart as
    // -503 and -501.
    EXPECT_EQ(crosses.Borrar(7), -501);
    EXPECT_EQ(crosses.Borrar(0), -501);
    EXPECT_EQ(crosses.Borrar(2), 1);
    EXPECT_EQ(crosses.Insertar("Again", 1, 2), 2);  // the highest id is given again
    EXPECT_EQ(One("SELECT count(*) FROM croddatos"), "2");
}

TEST_F(CrossTabsTest, NamesSortAsStoredUpperCaseFirst) {
    // Stale entries, which ObtenerTodos has to clear even when it finds no definition; that case
    // still returns 1.
    QList<int> ids{9};
    QStringList names{"x"};
    EXPECT_EQ(crosses.ObtenerTodos(ids, names), 1);
    EXPECT_TRUE(ids.isEmpty() && names.isEmpty());
    for (const char* name : {"beta", "Alpha", "alpha", "_under", "Zulu"}) {
        ASSERT_GT(crosses.Insertar(name, 1, 2), 0);
    }
    EXPECT_EQ(crosses.ObtenerTodos(ids, names), 1);
    // Order by character code: A is 65, Z 90, the underscore 95, a 97 and b 98. The ids below
    // follow from the order of insertion, where beta was 1 and Zulu 5.
    EXPECT_EQ(names, (QStringList{"Alpha", "Zulu", "_under", "alpha", "beta"}));
    EXPECT_EQ(ids, (QList<int>{2, 5, 4, 3, 1}));
}

TEST_F(CrossTabsTest, WhatADefinitionUses) {
    AddQuestion(10, 1);
    AddQuestion(11, 1);
    AddQuestion(20, 2, 9);
    AddQuestion(21, 2, 9);
    Sql("INSERT INTO predmatriznombre (matid, nombre) VALUES (7, 'G7'), (8, 'G8')");
    Sql("INSERT INTO predmatriz (preid, matid) VALUES (20, 7), (21, 7)");
    Sql("INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (3, 'Empty', 3, 0)");
    // Only 11 on page 1 and 21 on page 2 are used. Group 7 counts as used through its row 21
    // alone, though its row 20 is not.
    ASSERT_GT(crosses.Insertar("c", 11, 21), 0);
    const struct {
        const char* what;
        int result;
        int expected;
    } cases[] = {
        {"first question", crosses.PoseeCruzadaPregunta(11), 1},
        {"second question only", crosses.PoseeCruzadaPregunta(21), 1},
        {"unused question", crosses.PoseeCruzadaPregunta(10), -1},
        {"page with a used question", crosses.PoseeCruzadaPagina(1), 1},
        {"page holding a used matrix row", crosses.PoseeCruzadaPagina(2), 1},
        {"page without questions", crosses.PoseeCruzadaPagina(3), -1},
        {"group with a used row", crosses.PoseeCruzadaMatriz(7), 1},
        {"group without rows", crosses.PoseeCruzadaMatriz(8), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
    // The results above were computed when the array was filled, so this deletion cannot change
    // them. With the only definition gone, page 1 and group 7 turn from 1 to -1.
    ASSERT_EQ(crosses.Borrar(1), 1);
    EXPECT_EQ(crosses.PoseeCruzadaPagina(1), -1);
    EXPECT_EQ(crosses.PoseeCruzadaMatriz(7), -1);
}

}  // namespace

namespace {

// Tables of one filter, as the results store rebuilds them.
TEST_F(CrossTabsTest, TableObjectsKeepNoStatementThatWouldBlockDroppingATable) {
    // A question crossed with itself is accepted, and one definition is enough for the lookups to
    // have a row to stop at.
    AddQuestion(5, 1);
    EXPECT_EQ(crosses.Insertar("Cross", 5, 5), 1);
    EXPECT_EQ(crosses.PoseeCruzadaPagina(1), 1);
    EXPECT_EQ(crosses.PoseeCruzadaMatriz(3), -1);
    Preguntas questions(&db);
    EXPECT_GT(
        questions.Insertar(QuestionRow(1, "Q9", "Question 9", QString(), 1, "1;40", false, 1, QString()), 0,
                           "10,20,30"),
        0);
    Sql("CREATE TABLE ovanswers_4 (sreid integer, susid integer, preid integer, resid integer)");
    // SQLite refuses to drop a table while a SELECT on the same connection is unfinished. Both
    // objects are still alive here, so a statement that either kept open would make this fail.
    EXPECT_TRUE(db.Execute("DROP TABLE ovanswers_4")) << db.ErrorMessage().toStdString();
}

}  // namespace
