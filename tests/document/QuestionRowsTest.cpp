// Question rows and their order on a page: what is written, what is refused before anything is
// written, what a delete takes with it, and name tests that treat "_" and "%" as characters.
#include "document/QuestionFixtures.h"
#include "document/QuestionRecords.h"
#include "support/QuestionRows.h"

namespace {

// The expected texts join the columns with "|" in this order, so a column added or moved here must
// be changed there too. The text ends before any WHERE clause so that a test can add its own.
const QString kChartColumns =
    "SELECT preid, tipo, ordenvalores, formatovalores, colorgrafico, mostrarborde, mostrar3d, "
    "mostraretiqueta, "
    "areaetiqueta, mostrarvalores, mostrarejex, cantidadejex, colorejex, mostrarejey, cantidadejey, "
    "colorejey, "
    "tipoconexion, tamanoconexion, coloretiqueta, colorvalores FROM predgrafico";

}  // namespace

TEST_F(QuestionTable, InsertAppendsToItsPageWithTheDefaultChartRow) {
    EXPECT_EQ(AddQuestion(1, "A"), 1);
    EXPECT_EQ(AddQuestion(1, "B"), 2);
    EXPECT_EQ(AddQuestion(2, "C"), 3);
    EXPECT_EQ(PageOrders(1), QStringList({"A:1", "B:2"}));
    // Ids run across the whole survey but orders start again on each page, so C has id 3 and order
    // 1.
    EXPECT_EQ(PageOrders(2), QStringList({"C:1"}));

    // Kinds 1 to 3 have their own chart type, while 7 and -1 fall back to the type of kind 0
    // instead of being refused.
    const struct {
        int kind;
        QString tipo;
    } kinds[] = {{0, "barrahorizontal"}, {1, "barravertical"},   {2, "lineavertical"},
                 {3, "torta"},           {7, "barrahorizontal"}, {-1, "barrahorizontal"}};
    for (const auto& k : kinds) {
        const int preid = p->Insertar(QuestionRow(2, QString("K%1").arg(k.kind), "", "", 3, "0", true, 2, ""),
                                      k.kind, "255,0,0");
        ASSERT_GT(preid, 0);
        EXPECT_EQ(
            Rows(db, kChartColumns + " WHERE preid = " + QString::number(preid)),
            QStringList(
                {QString::number(preid) + "|" + k.tipo +
                 "|original|porcentaje|255,0,0|1|1|1|25|1|0|5|0,0,0|0|5|0,0,0|cuadrado|10|0,0,0|0,0,0"}))
            << k.kind;
    }
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico"), "9");
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();
}

TEST_F(QuestionTable, InsertAndUpdateRefuseBadArgumentsBeforeWriting) {
    const int existing = AddQuestion(1, "Existing");
    // Each row but the last breaks one rule. The last has both an empty name and type 12, and its
    // -207 pins that the name is checked before the type. Type 2 is refused although 1 and 3 are
    // accepted elsewhere, so the valid types are not a plain range.
    const struct {
        int pagid;
        QString nombre;
        int tipid;
        int orientacion;
        int expected;
    } inserts[] = {
        {0, "Q", 1, 1, -205}, {9, "Q", 1, 1, -205},  {1, "", 1, 1, -207},  {1, "Q", 2, 1, -208},
        {1, "Q", 0, 1, -208}, {1, "Q", 12, 1, -208}, {1, "Q", 1, 0, -218}, {1, "", 12, 1, -207},
    };
    for (const auto& c : inserts) {
        EXPECT_EQ(
            p->Insertar(QuestionRow(c.pagid, c.nombre, "t", "", c.tipid, "1;10", false, c.orientacion, ""), 0,
                        "0,0,0"),
            c.expected)
            << c.pagid << " " << c.nombre.toStdString() << " " << c.tipid;
    }
    EXPECT_EQ(One("SELECT count(*) FROM preddatos"), "1");
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico"), "1");

    // An update needs a question that exists, and it gives -203 for the unknown id 99 as well as
    // for 0, where readers such as ObtenerPagID give -201 for 99. It also refuses an empty
    // settings text with -212, which an insert accepts.
    const struct {
        int preid;
        int pagid;
        QString nombre;
        QString atributo;
        int tipid;
        int orientacion;
        int expected;
    } updates[] = {
        {0, 1, "Q", "0", 1, 1, -203},        {99, 1, "Q", "0", 1, 1, -203},
        {existing, 0, "Q", "0", 1, 1, -205}, {existing, 9, "Q", "0", 1, 1, -205},
        {existing, 1, "", "0", 1, 1, -207},  {existing, 1, "Q", "", 1, 1, -212},
        {existing, 1, "Q", "0", 2, 1, -208}, {existing, 1, "Q", "0", 1, 0, -218},
    };
    for (const auto& c : updates) {
        EXPECT_EQ(p->Actualizar(QuestionRow(c.pagid, c.nombre, "t", "", c.tipid, c.atributo, true,
                                            c.orientacion, "", c.preid)),
                  c.expected)
            << c.preid << " " << c.pagid << " " << c.nombre.toStdString();
    }
    // The refused updates carried a required flag of true and other settings, so the old 0 and
    // 1;40 show that none of them came through in part.
    EXPECT_EQ(Rows(db, "SELECT nombre, obligatorio, atributo FROM preddatos"),
              QStringList({"Existing|0|1;40"}));
    // An empty settings text is accepted on insert.
    EXPECT_GT(p->Insertar(QuestionRow(1, "Empty settings", "", "", 1, "", false, 1, ""), 0, "0,0,0"), 0);
}

TEST_F(QuestionTable, QuotesAndOtherCharactersSurviveEveryText) {
    // The name mixes both kinds of quote, the LIKE wildcards, a backslash and a letter outside
    // ASCII; each text has to come back unchanged.
    const QString name = QString::fromUtf8("Bob's \"best\" 100% _x_ \\ ñ");
    const QString text = "It's 'quoted'; DROP TABLE preddatos; --";
    const QString message = "Don't leave it empty";
    const QString settings = "3;40'";
    const int preid =
        p->Insertar(QuestionRow(1, name, text, "0=b;", 1, settings, true, 2, message), 0, "0,0,0");
    ASSERT_GT(preid, 0);
    EXPECT_EQ(p->ObtenerNombre(preid), name);
    EXPECT_EQ(p->ObtenerPregunta(preid, false), text);
    EXPECT_EQ(p->ObtenerAtributo(preid), settings);
    EXPECT_EQ(One("SELECT mensajevalidacion FROM preddatos"), message);

    const QString renamed = "O'Brien's";
    ASSERT_EQ(p->Actualizar(QuestionRow(1, renamed, renamed + " text", "", 1, "1;10", false, 1,
                                        "it's required", preid)),
              1);
    EXPECT_EQ(Rows(db, "SELECT nombre, pregunta, mensajevalidacion FROM preddatos"),
              QStringList({"O'Brien's|O'Brien's text|it's required"}));

    const int matid = p->InsertarMatriz("Group's", "Rate 'these'", "");
    EXPECT_EQ(p->ObtenerNombreMatriz(matid, false), "Group's");
    ASSERT_EQ(p->ActualizarMatriz(matid, "Group's 2", "Title's", ""), 1);
    EXPECT_EQ(Rows(db, "SELECT nombre, titulo FROM predmatriznombre"), QStringList({"Group's 2|Title's"}));

    ASSERT_EQ(p->InsertarValidacion(preid, 2, "1'", "9'9"), 1);
    QList<QStringList> rows;
    ASSERT_EQ(p->ObtenerDatosValidacion(preid, rows), 1);
    EXPECT_EQ(rows, (QList<QStringList>{{"2", QString::number(preid), "1'", "9'9"}}));
}

TEST_F(QuestionTable, ChartColoursEnterTheDocumentOnlyAsNumbers) {
    // Each part is read as a number and held to 0..255, so 300 becomes 255 and -4 becomes 0. What
    // follows the third number is not stored, and an empty text gives black.
    const struct {
        QString given;
        QString stored;
    } cases[] = {
        {"121,188,255", "121,188,255"},
        {"0,0,0', 1); DROP TABLE preddatos; --", "0,0,0"},
        {"300,-4,12", "255,0,12"},
        {"", "0,0,0"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const int preid =
            p->Insertar(QuestionRow(1, QString("C%1").arg(++n), "", "", 1, "1;10", false, 1, ""), 1, c.given);
        ASSERT_GT(preid, 0) << c.given.toStdString();
        EXPECT_EQ(One("SELECT colorgrafico FROM predgrafico WHERE preid = " + QString::number(preid)),
                  c.stored);
    }
    // One question per case, which also shows that the table named in the second colour still
    // stands.
    EXPECT_EQ(One("SELECT count(*) FROM preddatos"), "4");
}

TEST_F(QuestionTable, UpdateKeepsTheOrderAndTakesTheAnswersAlongToANewPage) {
    const int a = AddQuestion(1, "A");
    AddQuestion(1, "B");
    AddAnswer(1, a, 1);
    AddAnswer(2, a, 1);
    // Moves A to page 2 through the record's page. Its order stays 1 even though the page is new,
    // and the writer changes pagid in both answer rows, because an answer repeats the page of its
    // question and would otherwise point at the wrong one.
    ASSERT_EQ(p->Actualizar(QuestionRow(2, "A", "t", "", 3, "0", true, 1, "", a)), 1);
    EXPECT_EQ(Rows(db, "SELECT pagid, orden, tipid, obligatorio FROM preddatos WHERE preid = 1"),
              QStringList({"2|1|3|1"}));
    EXPECT_EQ(Rows(db, "SELECT DISTINCT pagid FROM resddatos"), QStringList({"2"}));
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico"), "2");
    // B still has order 2 at this point, since the update does not close the gap A left.
    RenumberPage(1);
    EXPECT_EQ(PageOrders(1), QStringList({"B:1"}));
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();
}

TEST_F(QuestionTable, DeleteTakesEverythingOfTheQuestionAndTheOutlineRenumbers) {
    const int a = AddQuestion(1, "A");
    const int b = AddQuestion(1, "B");
    const int c = AddQuestion(1, "C");
    AddAnswer(1, b, 1);
    ASSERT_EQ(p->InsertarValidacion(b, 0, "", ""), 1);
    // Besides an answer, a validation row and the chart row, B gets a group link, so Borrar has
    // something to remove in each table that refers to a question.
    const int matid = p->InsertarMatriz("M", "", "");
    ASSERT_EQ(p->InsertarPreguntaMatriz(matid, {b}, 0), 1);

    EXPECT_EQ(p->Borrar(0), -203);
    EXPECT_EQ(p->Borrar(99), -201);
    ASSERT_EQ(p->Borrar(b), 1);
    // Borrar leaves a gap at 2; closing it is left to the renumbering.
    EXPECT_EQ(PageOrders(1), QStringList({"A:1", "C:3"}));
    RenumberPage(1);
    EXPECT_EQ(PageOrders(1), QStringList({"A:1", "C:2"}));
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico"), "2");

    // Ids freed at the top are given again.
    ASSERT_EQ(p->Borrar(c), 1);
    // With B (2) and C (3) both gone the highest id is 1, so the next one is 2, the id B had. A
    // caller must not keep an id beyond a delete, as it can come to name another question.
    EXPECT_EQ(AddQuestion(1, "D"), b);
    EXPECT_EQ(p->ObtenerPagID(a), 1);
}

TEST_F(QuestionTable, NamesCollideOnlyOnTheWholeNameWithoutRegardToCase) {
    const int q1 = AddQuestion(1, "Q1");
    AddQuestion(1, "Row_1", 9);
    const int matid = p->InsertarMatriz("Group%A", "", "");
    AddQuestion(2, "50%_off");

    // 1 means the name is free, -1 that it is taken and -215 that it is empty. The two ids name
    // the question or group under edit, which is left out of the comparison; 0 leaves nothing out.
    const struct {
        QString nombre;
        int preidEditada;
        int matidEditada;
        int expected;
    } cases[] = {
        {"Q1", 0, 0, -1},
        {"q1", 0, 0, -1},
        {"Q_", 0, 0, 1},  // "_" is a character, not any one character
        {"Q%", 0, 0, 1},
        {"%", 0, 0, 1},
        {"_1", 0, 0, 1},
        {"50%_OFF", 0, 0, -1},
        {"50%xoff", 0, 0, 1},
        {"row_1", 0, 0, 1},  // rows of a matrix group take no part
        {"group%a", 0, 0, -1},
        {"GroupXA", 0, 0, 1},
        {"Q1 ", 0, 0, 1},
        {"", 0, 0, -215},
        // A case-only rename of the question or group being edited does not collide with itself...
        {"q1", q1, 0, 1},
        {"GROUP%A", 0, matid, 1},
        // ...but still collides with every other element.
        {"q1", q1 + 1, 0, -1},
        {"group%a", q1, 0, -1},
        {"Q1", 0, matid, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p->ExistenNombresIguales(c.nombre, c.preidEditada, c.matidEditada), c.expected)
            << c.nombre.toStdString() << " " << c.preidEditada << " " << c.matidEditada;
    }
}

TEST_F(QuestionTable, SingleColumnReadersAndTheRequiredFlag) {
    const int q = p->Insertar(QuestionRow(2, "Q", "", "", 11, "3", false, 1, ""), 0, "0,0,0");
    bool required = true;
    EXPECT_EQ(p->ObtenerRequerido(q, required), 1);
    EXPECT_FALSE(required);
    EXPECT_FALSE(p->EsObligatorio(q));
    EXPECT_EQ(p->ActualizarRequerido(q, true), 1);
    EXPECT_TRUE(p->EsObligatorio(q));
    EXPECT_EQ(p->ObtenerRequerido(q, required), 1);
    EXPECT_TRUE(required);

    const struct {
        int preid;
        int pagid, tipid, requerido, obtenerRequerido;
        QString nombre, atributo;
        bool obligatorio;
    } cases[] = {
        {q, 2, 11, 1, 1, "Q", "3", true},
        {0, -203, -203, -203, -203, "", "", false},
        {-5, -203, -203, -203, -203, "", "", false},
        {99, -201, -201, -203, -201, "", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p->ObtenerPagID(c.preid), c.pagid) << c.preid;
        EXPECT_EQ(p->ObtenerTipID(c.preid), c.tipid) << c.preid;
        EXPECT_EQ(p->ObtenerNombre(c.preid), c.nombre) << c.preid;
        EXPECT_EQ(p->ObtenerAtributo(c.preid), c.atributo) << c.preid;
        // EsObligatorio gives false both for an optional question and for an id that does not
        // exist; ObtenerRequerido tells the two apart by its return code.
        EXPECT_EQ(p->EsObligatorio(c.preid), c.obligatorio) << c.preid;
        // For the missing question 99 this writer gives -203 while the readers give -201, so the
        // two codes cannot be treated alike.
        EXPECT_EQ(p->ActualizarRequerido(c.preid, true), c.requerido) << c.preid;
        EXPECT_EQ(p->ObtenerRequerido(c.preid, required), c.obtenerRequerido) << c.preid;
    }
    EXPECT_EQ(One("SELECT count(*) FROM preddatos"), "1");
}

TEST_F(QuestionTable, OrderOperationsListMoveAndNeverShiftOthers) {
    // The 42 shows that the list is cleared on refusal too. The codes differ: -205 for a page that
    // does not exist and -201 for a page without questions.
    QList<int> ids{42};
    EXPECT_EQ(p->ObtenerPreguntaID(0, ids), -205);
    EXPECT_TRUE(ids.isEmpty());
    ids = {42};
    EXPECT_EQ(p->ObtenerPreguntaID(9, ids), -205);
    EXPECT_TRUE(ids.isEmpty());
    ids = {42};
    EXPECT_EQ(p->ObtenerPreguntaID(1, ids), -201);
    EXPECT_TRUE(ids.isEmpty());
    // An empty page gives -202 here, not 0, so code that appends by adding 1 has to check the sign
    // first.
    EXPECT_EQ(p->MaximoOrden(1), -202);
    EXPECT_EQ(p->MaximoOrden(9), -205);

    AddPage(3, 3);
    const int a = AddQuestion(1, "A");
    const int b = AddQuestion(1, "B");
    const int c = AddQuestion(1, "C");
    AddAnswer(1, b, 1);
    AddAnswer(2, b, 1);
    AddAnswer(3, a, 1);

    // The first row has two faults, id 0 and order 0, and its -203 shows that the id is checked
    // first. Order 0 on its own gives -202, as orders start at 1.
    const struct {
        int preid, pagid, orden, expected;
    } refused[] = {
        {0, 1, 0, -203}, {b, 1, 0, -202}, {b, 0, 1, -205}, {b, 9, 1, -205}, {99, 1, 1, -201},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(p->FijarOrden(r.preid, r.pagid, r.orden), r.expected) << r.preid << " " << r.pagid;
    }
    EXPECT_EQ(PageOrders(1), QStringList({"A:1", "B:2", "C:3"}));

    // The order is stored as given, 4 on an empty page, with no shift to fit. B's two answers
    // follow to page 3 and A's answer stays.
    ASSERT_EQ(p->FijarOrden(b, 3, 4), 1);
    EXPECT_EQ(Rows(db, "SELECT pagid, orden FROM preddatos WHERE preid = 2"), QStringList({"3|4"}));
    EXPECT_EQ(Rows(db, "SELECT resid, pagid FROM resddatos ORDER BY resid"),
              QStringList({"1|3", "2|3", "3|1"}));
    EXPECT_EQ(PageOrders(1), QStringList({"A:1", "C:3"}));
    EXPECT_EQ(p->ObtenerOrden(b), 4);
    EXPECT_EQ(p->ObtenerOrden(0), -203);
    EXPECT_EQ(p->ObtenerOrden(99), -201);
    EXPECT_EQ(p->MaximoOrden(3), 4);

    // Orders 9, 2 and 5 are listed as 2, 5, 9 and renumbered in that sequence.
    ASSERT_EQ(p->FijarOrden(a, 1, 9), 1);
    ASSERT_EQ(p->FijarOrden(c, 1, 2), 1);
    // D joins at the end of the page, behind order 9, and is then put between the other two.
    const int d = AddQuestion(1, "D");
    ASSERT_EQ(p->FijarOrden(d, 1, 5), 1);
    ASSERT_EQ(p->ObtenerPreguntaID(1, ids), 1);
    EXPECT_EQ(ids, QList<int>({c, d, a}));
    RenumberPage(1);
    RenumberPage(3);
    EXPECT_EQ(PageOrders(1), QStringList({"C:1", "D:2", "A:3"}));
    EXPECT_EQ(PageOrders(3), QStringList({"B:1"}));
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();
}

TEST_F(QuestionTable, AFailedStatementUndoesTheWholeOperationButNoEarlierWork) {
    const int kept = AddQuestion(1, "Kept");
    // The trigger makes the chart insert fail inside Insertar. ABORT undoes only the statement
    // that failed, so a question row written before it disappears only if Insertar itself rolls
    // the whole operation back.
    ASSERT_TRUE(
        db.Execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON predgrafico BEGIN "
                   "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to carry the
    // database's own text.
    try {
        p->Insertar(QuestionRow(1, "Lost", "", "", 1, "1;10", false, 1, ""), 0, "0,0,0");
        FAIL() << "the refused chart row must surface";
    } catch (const DBStructureException& e) {
        EXPECT_TRUE(e.Message().startsWith("c6m14q6: database or disk is full")) << e.Message().toStdString();
    }
    EXPECT_EQ(Rows(db, "SELECT nombre FROM preddatos"), QStringList({"Kept"}));

    // Now the delete of the question row fails. The validation and chart rows must still be there,
    // whether Borrar had reached them before or not.
    ASSERT_TRUE(
        db.Execute("CREATE TEMP TRIGGER locked BEFORE DELETE ON preddatos BEGIN "
                   "SELECT RAISE(ABORT, 'locked'); END"));
    ASSERT_EQ(p->InsertarValidacion(kept, 0, "", ""), 1);
    EXPECT_THROW(p->Borrar(kept), DBStructureException);
    EXPECT_EQ(One("SELECT count(*) FROM predvalidacionatributo"), "1");
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico"), "1");
    // The document's transaction is still open with everything done before.
    EXPECT_TRUE(db.InTransaction());
    // The undo ends at the failed operation, so the document can still be committed with Kept in
    // it.
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(One("SELECT count(*) FROM preddatos"), "1");
}

// The record is what the writer stored, field by field, and the readers of one question, a page
// and a group agree on it; a stored required flag other than 1 reads as not required.
TEST_F(QuestionTable, RecordsReadBackWhatTheWriterStored) {
    const QuestionRecord written =
        QuestionRow(1, "Full", "What's \"it\"?", "b;i", 3, "1;0;Other", true, 2, "Say it; please");
    const int preid = p->Insertar(written, 0, "0,0,0");
    ASSERT_GT(preid, 0);
    // Insertar assigns the id and the order; the other fields must come back as given, even with
    // the ";" and quotes inside the texts.
    QuestionRecord expected = written;
    expected.preid = preid;
    expected.orden = 1;
    EXPECT_EQ(p->Registro(preid), expected);

    QuestionRecord changed = expected;
    changed.nombre = "Renamed";
    changed.obligatorio = false;
    changed.orientacion = 1;
    changed.atributo = QuestionAttribute::Parse("0");
    changed.orden = 7;  // the writer keeps the stored order
    ASSERT_EQ(p->Actualizar(changed), 1);
    changed.orden = 1;
    EXPECT_EQ(p->Registro(preid), changed);

    for (const int missing : {0, -1, preid + 100}) {
        EXPECT_FALSE(p->Registro(missing).has_value()) << missing;
    }

    // By id the sequence is Renamed, Second, First, while the orders set below make the page read
    // First, Renamed, Second, so a listing by id would fail.
    const int second = AddQuestion(1, "Second");
    const int first = AddQuestion(1, "First");
    ASSERT_EQ(p->FijarOrden(first, 1, 1), 1);
    ASSERT_EQ(p->FijarOrden(preid, 1, 2), 1);
    ASSERT_EQ(p->FijarOrden(second, 1, 3), 1);
    QStringList page;
    for (const QuestionRecord& record : p->RegistrosDePagina(1)) {
        page << record.nombre + ":" + QString::number(record.orden);
        EXPECT_EQ(p->Registro(record.preid), record) << record.nombre.toStdString();
    }
    EXPECT_EQ(page, QStringList({"First:1", "Renamed:2", "Second:3"}));
    EXPECT_TRUE(p->RegistrosDePagina(2).isEmpty());

    db.Execute("UPDATE preddatos SET obligatorio = 2 WHERE preid = " + QString::number(second));
    EXPECT_FALSE(p->Registro(second)->obligatorio);

    const int matid = AddGroup(2, "Grid", {"Row1", "Row2", "Row3"});
    QuestionRecords records(&db);
    QStringList rows;
    for (const QuestionRecord& record : records.OfGroup(matid)) {
        rows << record.nombre;
    }
    EXPECT_EQ(rows, QStringList({"Row1", "Row2", "Row3"}));
    // A link whose question is gone gives no record.
    db.Execute("DELETE FROM preddatos WHERE nombre = 'Row2'");
    // The SQL delete leaves Row2's link in predmatriz, where Borrar would have removed it.
    rows.clear();
    for (const QuestionRecord& record : records.OfGroup(matid)) {
        rows << record.nombre;
    }
    EXPECT_EQ(rows, QStringList({"Row1", "Row3"}));
}
