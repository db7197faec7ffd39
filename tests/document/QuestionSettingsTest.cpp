// Validations and chart settings of questions and groups.
#include "document/QuestionFixtures.h"

// Runs one question through refusals, an empty read, two inserts and two deletes. The order
// matters: the empty read needs a table that the refused inserts left untouched, and the final
// count of 0 needs both inserted rows gone.
TEST_F(QuestionTable, ValidationsAreCheckedAgainstTheCatalogueAndReadBackInOrder) {
    const int q = AddQuestion(1, "Q");
    // The code tells which argument was refused. Id 0 gives -203 and an id that no question has,
    // 99, gives -201. With a real question, kinds -1 and 7 both give -219.
    const struct {
        int preid, valid;
        int expected;
    } refused[] = {{0, 1, -203}, {q, -1, -219}, {99, 1, -201}, {q, 7, -219}};
    for (const auto& r : refused) {
        EXPECT_EQ(p->InsertarValidacion(r.preid, r.valid, "1", "2"), r.expected) << r.preid << " " << r.valid;
    }
    // A refusal must come before anything is written, so the four failed inserts leave no row
    // behind.
    EXPECT_EQ(One("SELECT count(*) FROM predvalidacionatributo"), "0");

    // The list starts with a stale row to prove that a failed read overwrites what the caller
    // passed in.
    QList<QStringList> rows{{"stale"}};
    // With nothing to report, the reader hands back one row of four empty strings, not an empty
    // list, so callers can index the first row whatever the status.
    const QList<QStringList> reset{{"", "", "", ""}};
    EXPECT_EQ(p->ObtenerDatosValidacion(0, rows), -203);
    EXPECT_EQ(rows, reset);
    EXPECT_EQ(p->ObtenerDatosValidacion(99, rows), -201);
    EXPECT_EQ(rows, reset);
    // The question exists but has no validation yet, which has its own code, -222, apart from the
    // codes for a zero or unknown id.
    EXPECT_EQ(p->ObtenerDatosValidacion(q, rows), -222);
    EXPECT_EQ(rows, reset);

    // An e-mail check has no bounds; a second insert adds a second row.
    ASSERT_EQ(p->InsertarValidacion(q, 4, "x", "y"), 1);
    // Kind 6 is accepted on a type 1 question although ObtenerTiposValidacion offers that type
    // only 0, 1, 2 and 4: the insert does not tie the kind to the question's type. An empty lower
    // bound is allowed and reads back empty, beside the upper bound.
    ASSERT_EQ(p->InsertarValidacion(q, 6, "", "2011-07-31"), 1);
    ASSERT_EQ(p->ObtenerDatosValidacion(q, rows), 1);
    EXPECT_EQ(rows, (QList<QStringList>{{"4", "1", "", ""}, {"6", "1", "", "2011-07-31"}}));

    EXPECT_EQ(p->BorrarValidacion(0), -203);
    EXPECT_EQ(p->BorrarValidacion(99), -201);
    // One delete by question id removes both rows. Repeating it still returns 1, so the status
    // does not say whether anything was deleted.
    EXPECT_EQ(p->BorrarValidacion(q), 1);
    EXPECT_EQ(p->BorrarValidacion(q), 1);
    EXPECT_EQ(One("SELECT count(*) FROM predvalidacionatributo"), "0");
}

TEST_F(QuestionTable, EachQuestionTypeOffersItsValidationKinds) {
    const struct {
        int tipid;
        int status;
        QList<int> kinds;
    } cases[] = {
        {1, 1, {0, 1, 2, 4}}, {3, 1, {0}},     {5, 1, {0}}, {6, 1, {0, 3}}, {8, 1, {0, 3}},
        {9, 1, {0}},          {11, 1, {5, 6}}, {2, -1, {}}, {0, -1, {}},
    };
    for (const auto& c : cases) {
        // The 99 is a marker: a call that appended to the list, or left it alone on failure, would
        // be caught. Types 2 and 0 return -1 and must still empty it.
        QList<int> kinds{99};
        EXPECT_EQ(p->ObtenerTiposValidacion(c.tipid, kinds), c.status) << c.tipid;
        // (Two empty lists are not compared: Qt compares their null buffers with memcmp.)
        if (c.kinds.isEmpty()) {
            EXPECT_TRUE(kinds.isEmpty()) << c.tipid;
        } else {
            EXPECT_EQ(kinds, c.kinds) << c.tipid;
        }
    }
}

TEST_F(QuestionTable, ChartSettersWriteOneColumnOfOneRow) {
    // Must be the first question added: the typeof query below names it by the literal id 1.
    // Adding a question also creates its predgrafico row, which the setters then update.
    const int a = AddQuestion(1, "A");
    const int b = AddQuestion(1, "B");
    const int m = p->InsertarMatriz("M", "", "");
    const int other = p->InsertarMatriz("Other", "", "");
    const QString otherQuestion = "SELECT * FROM predgrafico WHERE preid = " + QString::number(b);
    const QString otherGroup = "SELECT * FROM predgraficomatriz WHERE matid = " + QString::number(other);
    // Taken before any setter runs, so the comparison at the end shows whether a setter reached
    // beyond its own row.
    const QStringList untouchedQuestion = Rows(db, otherQuestion);
    const QStringList untouchedGroup = Rows(db, otherGroup);

    // The lambdas run only in the loop below, in table order. Column mostrarejey is listed twice
    // because two setters write it, first to 1 and then to 0. The text "it's" checks that a quote
    // in a value is stored intact.
    const struct {
        const char* column;
        std::function<int()> set;
        QString stored;
    } questions[] = {
        {"tipo", [&] { return p->ActualizarTipoGrafico(a, "torta"); }, "torta"},
        {"colorgrafico", [&] { return p->ActualizarColorGrafico(a, "1,2,3"); }, "1,2,3"},
        {"ordenvalores", [&] { return p->ActualizarOrdenValoresGrafico(a, "descendente"); }, "descendente"},
        {"formatovalores", [&] { return p->ActualizarFormatoValoresGrafico(a, "cantidad"); }, "cantidad"},
        {"mostrarborde", [&] { return p->ActualizarMostrarBordeGrafico(a, false); }, "0"},
        {"mostrar3d", [&] { return p->ActualizarMostrar3DGrafico(a, false); }, "0"},
        {"mostraretiqueta", [&] { return p->ActualizarMostrarEtiquetaGrafico(a, false); }, "0"},
        {"areaetiqueta", [&] { return p->ActualizarAreaEtiquetaGrafico(a, 75); }, "75"},
        {"mostrarvalores", [&] { return p->ActualizarMostrarValoresGrafico(a, false); }, "0"},
        {"mostrarejex", [&] { return p->ActualizarMostrarEjeXGrafico(a, true); }, "1"},
        {"cantidadejex", [&] { return p->ActualizarCantidadEjeXGrafico(a, 50); }, "50"},
        {"colorejex", [&] { return p->ActualizarColorEjeXGrafico(a, "4,5,6"); }, "4,5,6"},
        {"mostrarejey", [&] { return p->AcrtualizarMostrarEjeYGrafico(a, true); }, "1"},
        {"mostrarejey", [&] { return p->ActualizarMostrarEjeYGrafico(a, false); }, "0"},
        {"cantidadejey", [&] { return p->ActualizarCantidadEjeYGrafico(a, 0); }, "0"},
        {"colorejey", [&] { return p->ActualizarColorEjeYGrafico(a, "7,8,9"); }, "7,8,9"},
        {"tipoconexion", [&] { return p->ActualizarTipoConexionGrafico(a, "equis"); }, "equis"},
        {"tamanoconexion", [&] { return p->ActualizarTamanoConexionGrafico(a, 12); }, "12"},
        {"coloretiqueta", [&] { return p->ActualizarColorEtiqueta(a, "10,11,12"); }, "10,11,12"},
        {"colorvalores", [&] { return p->ActualizarColorValores(a, "it's"); }, "it's"},
    };
    // Each value is read back before the next setter runs, so the second write to mostrarejey
    // cannot hide the first. For the first entry the query is SELECT tipo FROM predgrafico WHERE
    // preid = 1, expecting torta.
    for (const auto& c : questions) {
        EXPECT_EQ(c.set(), 1) << c.column;
        EXPECT_EQ(One(QString("SELECT %1 FROM predgrafico WHERE preid = %2").arg(c.column).arg(a)), c.stored)
            << c.column;
    }
    // One returns text, so the loop's "12" would match a stored string as well as a number; typeof
    // tells them apart.
    EXPECT_EQ(One("SELECT typeof(tamanoconexion) FROM predgrafico WHERE preid = 1"), "integer");

    // The same columns for a group, kept in predgraficomatriz and keyed by matid instead of preid.
    const struct {
        const char* column;
        std::function<int()> set;
        QString stored;
    } groups[] = {
        {"tipo", [&] { return p->ActualizarTipoGraficoMatriz(m, "barravertical"); }, "barravertical"},
        {"colorgrafico", [&] { return p->ActualizarColorGraficoMatriz(m, "1,2,3"); }, "1,2,3"},
        {"ordenvalores", [&] { return p->ActualizarOrdenValoresGraficoMatriz(m, "ascendente"); },
         "ascendente"},
        {"formatovalores", [&] { return p->ActualizarFormatoValoresGraficoMatriz(m, "cantidad"); },
         "cantidad"},
        {"mostrarborde", [&] { return p->ActualizarMostrarBordeGraficoMatriz(m, false); }, "0"},
        {"mostrar3d", [&] { return p->ActualizarMostrar3DGraficoMatriz(m, false); }, "0"},
        {"mostraretiqueta", [&] { return p->ActualizarMostrarEtiquetaGraficoMatriz(m, false); }, "0"},
        {"areaetiqueta", [&] { return p->ActualizarAreaEtiquetaGraficoMatriz(m, 10); }, "10"},
        {"mostrarvalores", [&] { return p->ActualizarMostrarValoresGraficoMatriz(m, false); }, "0"},
        {"mostrarejex", [&] { return p->ActualizarMostrarEjeXGraficoMatriz(m, true); }, "1"},
        {"cantidadejex", [&] { return p->ActualizarCantidadEjeXGraficoMatriz(m, 3); }, "3"},
        {"colorejex", [&] { return p->ActualizarColorEjeXGraficoMatriz(m, "4,5,6"); }, "4,5,6"},
        {"mostrarejey", [&] { return p->AcrtualizarMostrarEjeYGraficoMatriz(m, true); }, "1"},
        {"mostrarejey", [&] { return p->ActualizarMostrarEjeYGraficoMatriz(m, false); }, "0"},
        {"cantidadejey", [&] { return p->ActualizarCantidadEjeYGraficoMatriz(m, 4); }, "4"},
        {"colorejey", [&] { return p->ActualizarColorEjeYGraficoMatriz(m, "7,8,9"); }, "7,8,9"},
        {"tipoconexion", [&] { return p->ActualizarTipoConexionGraficoMatriz(m, "circulo"); }, "circulo"},
        {"tamanoconexion", [&] { return p->ActualizarTamanoConexionGraficoMatriz(m, 20); }, "20"},
        {"coloretiqueta", [&] { return p->ActualizarColorEtiquetaMatriz(m, "10,11,12"); }, "10,11,12"},
        {"colorvalores", [&] { return p->ActualizarColorValoresMatriz(m, "13,14,15"); }, "13,14,15"},
    };
    for (const auto& c : groups) {
        EXPECT_EQ(c.set(), 1) << c.column;
        EXPECT_EQ(One(QString("SELECT %1 FROM predgraficomatriz WHERE matid = %2").arg(c.column).arg(m)),
                  c.stored)
            << c.column;
    }

    // Rows of other questions and groups, and ids without a row, are left alone.
    EXPECT_EQ(p->ActualizarTipoGrafico(99, "torta"), 1);
    // An id without a chart row still returns 1, and the counts of 2 below show that the setter
    // updates only and never adds the missing row.
    EXPECT_EQ(p->ActualizarTipoGraficoMatriz(99, "torta"), 1);
    EXPECT_EQ(Rows(db, otherQuestion), untouchedQuestion);
    EXPECT_EQ(Rows(db, otherGroup), untouchedGroup);
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico"), "2");
    EXPECT_EQ(One("SELECT count(*) FROM predgraficomatriz"), "2");
}

TEST_F(QuestionTable, ExisteDatoGraficoWritesABareRowOnce) {
    const int q = AddQuestion(1, "Q");
    // Adding the question already wrote its chart row, which has to go before ExisteDatoGrafico
    // has anything to create.
    ASSERT_TRUE(db.Execute("DELETE FROM predgrafico"));
    p->ExisteDatoGrafico(q);
    p->ExisteDatoGrafico(q);
    // The first call inserts a row holding just the id, with NULL in the other columns, not the
    // values a new question gets. The second call finds that row and adds no duplicate.
    EXPECT_EQ(
        Rows(db, "SELECT * FROM predgrafico"),
        QStringList({"1|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
                     "NULL|NULL"}));
    // Now the opposite case, a row that is already filled in. Clearing the table leaves R's row
    // alone in it.
    ASSERT_TRUE(db.Execute("DELETE FROM predgrafico"));
    AddQuestion(1, "R");
    const QStringList before = Rows(db, "SELECT * FROM predgrafico");
    // R is the second question, so its id is 2; emptying predgrafico does not restart question
    // ids. The existing row must keep its values and stay the only one.
    p->ExisteDatoGrafico(2);
    EXPECT_EQ(Rows(db, "SELECT * FROM predgrafico"), before);
}
