/*
 * Builds the starting state of the question table tests and gives them short ways to fill and
 * inspect it. SetUp opens a new survey through the base class, installs preferences owned by the
 * test in a shared holder, and then creates the Preguntas object on the same database that the
 * helpers query. Questions and groups go through Preguntas, so its checks and defaults apply,
 * while pages, answers and the numbering setting are written by plain SQL. The text readers query
 * the tables directly, which lets a test compare what Preguntas reports with what is stored.
 */
#include "document/QuestionFixtures.h"

#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "support/QuestionRows.h"

void QuestionTable::SetUp() {
    NewSurveyTest::SetUp();
    prefs = std::make_shared<clsPreferencias>();
    prefs->LoadFile(QString());
    ModFuncionesOV::SetMyclsPreferencias(prefs);
    p = std::make_unique<Preguntas>(&db);
}

void QuestionTable::TearDown() {
    // The holder outlives the test, so it is emptied here to keep one test's preferences from
    // reaching the next.
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
}

int QuestionTable::AddQuestion(int pagid, const QString& nombre, int tipid) {
    const int preid = p->Insertar(QuestionRow(pagid, nombre, nombre + QStringLiteral(" text"), QString(),
                                              tipid, QStringLiteral("1;40"), false, 1, QString()),
                                  0, QStringLiteral("10,20,30"));
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void; after
    // a refused insert the test runs on with the returned code.
    EXPECT_GT(preid, 0) << nombre.toStdString();
    return preid;
}

void QuestionTable::AddPage(int pagid, int orden) {
    EXPECT_TRUE(
        db.Execute(QStringLiteral("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) "
                                  "VALUES (?, ?, '', '', ?, 0)"),
                   {pagid, QStringLiteral("Page %1").arg(pagid), orden}));
}

void QuestionTable::AddAnswer(int resid, int preid, int pagid, const QString& etiqueta) {
    EXPECT_TRUE(db.Execute(
        QStringLiteral("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (?, ?, ?, ?, 0)"),
        {resid, preid, pagid, etiqueta}));
}

int QuestionTable::AddGroup(int pagid, const QString& nombre, const QStringList& filas) {
    const int matid = p->InsertarMatriz(nombre, nombre + QStringLiteral(" title"), QString());
    QList<int> members;
    for (const QString& fila : filas) {
        members << AddQuestion(pagid, fila, 9);
    }
    EXPECT_EQ(p->InsertarPreguntaMatriz(matid, members, 0), 1);
    return matid;
}

void QuestionTable::RenumberPage(int pagid) {
    QList<int> ids;
    // An empty or unknown page gives a negative code and is left alone. Otherwise the ids come in
    // display order and get 1, 2, 3 and so on, as FijarOrden refuses order 0.
    if (p->ObtenerPreguntaID(pagid, ids) < 0) {
        return;
    }
    for (int i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(p->FijarOrden(ids.at(i), pagid, i + 1), 1);
    }
}

QStringList QuestionTable::PageOrders(int pagid) {
    // The preid breaks ties, since FijarOrden lets two questions share an order.
    return Rows(db, QStringLiteral("SELECT nombre || ':' || orden FROM preddatos WHERE pagid = %1 "
                                   "ORDER BY orden, preid")
                        .arg(pagid));
}

QStringList QuestionTable::Orphans() {
    // An answer without a question is listed once, because the join in the second branch drops it.
    return Rows(
        db, QStringLiteral(
                "SELECT 'answer ' || resid FROM resddatos WHERE preid NOT IN (SELECT preid FROM preddatos) "
                "UNION ALL SELECT 'answer on another page ' || r.resid FROM resddatos r JOIN preddatos q "
                "ON r.preid = q.preid WHERE r.pagid <> q.pagid "
                "UNION ALL SELECT 'validation ' || preid FROM predvalidacionatributo WHERE preid NOT IN "
                "(SELECT preid FROM preddatos) "
                "UNION ALL SELECT 'chart ' || preid FROM predgrafico WHERE preid NOT IN "
                "(SELECT preid FROM preddatos) "
                "UNION ALL SELECT 'link ' || preid || '/' || matid FROM predmatriz WHERE preid NOT IN "
                "(SELECT preid FROM preddatos) OR matid NOT IN (SELECT matid FROM predmatriznombre) "
                "UNION ALL SELECT 'group chart ' || matid FROM predgraficomatriz WHERE matid NOT IN "
                "(SELECT matid FROM predmatriznombre) "
                "UNION ALL SELECT 'question on no page ' || preid FROM preddatos WHERE pagid NOT IN "
                "(SELECT pagid FROM pagddatos)"));
}

void QuestionTable::SetNumbering(const QString& valor) {
    // Deleting first leaves at most one setting row, and a null valor leaves none.
    ASSERT_TRUE(
        db.Execute(QStringLiteral("DELETE FROM encdatributo WHERE descripcion = 'preguntasenumeradas'")));
    if (!valor.isNull()) {
        ASSERT_TRUE(db.Execute(
            QStringLiteral("INSERT INTO encdatributo (descripcion, valor) VALUES ('preguntasenumeradas', ?)"),
            {valor}));
    }
}
