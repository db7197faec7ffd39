// Matrix and ranking groups: members linked with their chart colours in turn, moved as a whole,
// and deleted with everything that belongs to them.
#include <QColor>

#include "document/QuestionFixtures.h"
#include "preferences/clsPreferencias.h"

// Runs the group operations of `p` against real tables and reads the result back with plain SQL,
// so a test sees the stored rows as well as the return code. The tests rely on ids being handed
// out from 1 in order of creation, and several name questions and groups by those numbers. In the
// operations tested here 1 means done, while refusals come back as negative codes that differ by
// method and cause. After moves and deletes, Orphans() must come back empty, which catches rows
// left behind in tables a test doesn't name.
TEST_F(QuestionTable, NewGroupHasItsDefaultChartRowAndNoMember) {
    EXPECT_EQ(p->InsertarMatriz("M1", "Title", "0=b;"), 1);
    EXPECT_EQ(p->InsertarMatriz("M2", "", ""), 2);
    EXPECT_EQ(Rows(db, "SELECT * FROM predgraficomatriz WHERE matid = 1"),
              QStringList(
                  {"1|pilahorizontal|original|porcentaje|255,0,0|1|1|1|25|1|0|5|0,0,0|0|5|0,0,0|cuadrado|10|"
                   "0,0,0|0,0,0"}));
    // The list starts with a stray id to show that it is emptied even when the lookup is refused.
    QList<int> ids{7};
    EXPECT_EQ(p->ObtenerPreguntaIDMatriz(1, ids), -203);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(p->FijarOrdenMatriz(1, 1, 1), -203);
    // A group without members gets the same -213 as an unknown one, and its name row stays, hence
    // the count of 2 below.
    EXPECT_EQ(p->BorrarMatriz(1), -213);
    EXPECT_EQ(One("SELECT count(*) FROM predmatriznombre"), "2");
}

TEST_F(QuestionTable, MembersTakeTheDefaultColoursInTurnAndLoseTheirOwnChartSettings) {
    // Three colours for five members: the fourth starts over at 1,1,1 and the fifth takes 2,2,2.
    prefs->AsignarColoresDefectoGrafico({QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3)});
    const int matid = p->InsertarMatriz("M", "", "");
    QList<int> rows;
    for (const QString name : {"R1", "R2", "R3", "R4", "R5"}) {
        rows << AddQuestion(1, name, 9);
    }
    // A member whose chart the user had changed gets the defaults back.
    ASSERT_EQ(p->ActualizarMostrar3DGrafico(rows.at(1), false), 1);
    ASSERT_EQ(p->ActualizarAreaEtiquetaGrafico(rows.at(1), 60), 1);
    // With its chart row gone, question 4 shows that linking creates a missing row and doesn't
    // only update existing ones.
    ASSERT_TRUE(db.Execute("DELETE FROM predgrafico WHERE preid = 4"));

    EXPECT_EQ(p->InsertarPreguntaMatriz(matid, rows, 3), 1);
    EXPECT_EQ(
        Rows(db, "SELECT preid, tipo, colorgrafico, mostrar3d, areaetiqueta FROM predgrafico ORDER BY preid"),
        QStringList({"1|torta|1,1,1|1|25", "2|torta|2,2,2|1|25", "3|torta|3,3,3|1|25", "4|torta|1,1,1|1|25",
                     "5|torta|2,2,2|1|25"}));
    EXPECT_EQ(Rows(db, "SELECT preid, matid FROM predmatriz ORDER BY preid"),
              QStringList({"1|1", "2|1", "3|1", "4|1", "5|1"}));

    // An empty list answers -1 even for the unknown group 99; the group's own refusal, -213, shows
    // only once there is an id to link.
    const struct {
        int matid;
        QList<int> ids;
        int kind;
        int expected;
    } refused[] = {{matid, {}, 0, -1}, {99, {}, 0, -1}, {99, {1}, 0, -213}};
    for (const auto& r : refused) {
        EXPECT_EQ(p->InsertarPreguntaMatriz(r.matid, r.ids, r.kind), r.expected) << r.matid;
    }
    EXPECT_EQ(One("SELECT count(*) FROM predmatriz"), "5");
}

TEST_F(QuestionTable, WithoutDefaultColoursMembersTakeThePreferredChartColour) {
    // With no colour list to take turns from, both members get the same colour, the one set in the
    // chart preferences.
    prefs->AsignarColoresDefectoGrafico({});
    prefs->AsignarPreferenciasGraficas("12,34,56", "1", "", "", "");
    const int matid = p->InsertarMatriz("M", "", "");
    const QList<int> rows{AddQuestion(1, "R1", 9), AddQuestion(1, "R2", 9)};
    EXPECT_EQ(p->InsertarPreguntaMatriz(matid, rows, 7), 1);
    EXPECT_EQ(Rows(db, "SELECT tipo, colorgrafico FROM predgrafico ORDER BY preid"),
              QStringList({"barrahorizontal|12,34,56", "barrahorizontal|12,34,56"}));
}

TEST_F(QuestionTable, GroupLookupsAnswerWithTheirCodes) {
    const int plain = AddQuestion(1, "Plain");
    // Plain is question 1, so the members are 2, 3 and 4. Moving question 2 to order 9 leaves
    // orders 3, 4 and 9, which makes the grid order 3, 4, 2 and gives the minimum and maximum
    // checked below.
    const int matid = AddGroup(1, "M", {"R1", "R2", "R3"});
    // Grid order follows the rows' orders, not the order of the links.
    ASSERT_EQ(p->FijarOrden(2, 1, 9), 1);
    QList<int> ids{42};
    EXPECT_EQ(p->ObtenerPreguntaIDMatriz(matid, ids), 1);
    EXPECT_EQ(ids, QList<int>({3, 4, 2}));

    // The codes keep three cases apart: a question outside any group (-216), an unknown question
    // (-201) and the id 0 (-203).
    const struct {
        int preid;
        int expected;
    } lookups[] = {{3, matid}, {plain, -216}, {99, -201}, {0, -203}};
    for (const auto& l : lookups) {
        EXPECT_EQ(p->ObtenerMatrizID(l.preid), l.expected) << l.preid;
    }
    for (const int bad : {0, -1, 99}) {
        ids = {42};
        EXPECT_EQ(p->ObtenerPreguntaIDMatriz(bad, ids), -213) << bad;
        EXPECT_TRUE(ids.isEmpty());
    }
    EXPECT_EQ(p->ActualizarMatriz(99, "x", "y", ""), -213);
    EXPECT_EQ(p->MinimoOrdenPreguntaMatriz(matid), 3);
    EXPECT_EQ(p->MaximoOrdenPreguntaMatriz(matid), 9);
    EXPECT_EQ(p->MinimoOrdenPreguntaMatriz(99), -213);
    // An existing group without members answers -202, unlike the unknown group's -213.
    const int empty = p->InsertarMatriz("Empty", "", "");
    EXPECT_EQ(p->MaximoOrdenPreguntaMatriz(empty), -202);
}

TEST_F(QuestionTable, MovingAGroupNumbersItsMembersInGridOrderAndTakesTheirAnswers) {
    AddPage(3, 3);
    const int matid = p->InsertarMatriz("M", "", "");
    const int r1 = AddQuestion(1, "R1", 9);
    const int r2 = AddQuestion(1, "R2", 9);
    const int r3 = AddQuestion(1, "R3", 9);
    ASSERT_EQ(p->InsertarPreguntaMatriz(matid, {r1, r2, r3}, 0), 1);
    // Orders 2, 9 and 4 make the grid order R1, R3, R2, so a move to order 5 must give 5, 6, 7 in
    // that sequence and not in the order of linking.
    ASSERT_EQ(p->FijarOrden(r1, 1, 2), 1);
    ASSERT_EQ(p->FijarOrden(r2, 1, 9), 1);
    ASSERT_EQ(p->FijarOrden(r3, 1, 4), 1);
    int resid = 0;
    for (const int r : {r1, r2, r3}) {
        AddAnswer(++resid, r, 1, "Yes");
        AddAnswer(++resid, r, 1, "No");
    }

    const struct {
        int matid, pagid, orden, expected;
    } refused[] = {{-1, 3, 5, -213}, {matid, 0, 5, -205}, {matid, 9, 5, -205}, {0, 3, 5, -203}};
    for (const auto& r : refused) {
        EXPECT_EQ(p->FijarOrdenMatriz(r.matid, r.pagid, r.orden), r.expected) << r.matid << " " << r.pagid;
    }
    ASSERT_EQ(p->FijarOrdenMatriz(matid, 3, 5), 1);
    EXPECT_EQ(PageOrders(3), QStringList({"R1:5", "R3:6", "R2:7"}));
    // Answers store their question's page too, so a move that left them behind would show page 1
    // here.
    EXPECT_EQ(One("SELECT group_concat(DISTINCT pagid) FROM resddatos"), "3");
    RenumberPage(3);
    EXPECT_EQ(PageOrders(3), QStringList({"R1:1", "R3:2", "R2:3"}));
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();
}

TEST_F(QuestionTable, DeletingMembersAndGroupsLeavesNothingBehind) {
    const int before = AddQuestion(1, "Before");
    const int m1 = AddGroup(1, "M1", {"A1", "A2"});
    const int m2 = AddGroup(1, "M2", {"B1", "B2", "B3"});
    const int after = AddQuestion(1, "After");
    int resid = 0;
    // Questions 2 to 6 are the members of both groups; Before is 1 and After is 7. Each member
    // gets an answer and a validation, so that deleting it has dependent rows to clear.
    for (int preid = 2; preid <= 6; ++preid) {
        AddAnswer(++resid, preid, 1);
        ASSERT_EQ(p->InsertarValidacion(preid, 0, "", ""), 1);
    }
    // This answer belongs to a question outside the groups and must be the only one left at the
    // end.
    AddAnswer(++resid, before, 1);

    // A question that exists but is in no group is refused with -203 here, where ObtenerMatrizID
    // answers -216.
    const struct { int preid, expected; } refusedMembers[] = {{0, -213}, {99, -201}, {before, -203}};
    for (const auto& r : refusedMembers) {
        EXPECT_EQ(p->BorrarPreguntaMatriz(r.preid), r.expected) << r.preid;
    }
    for (const int bad : {0, 99}) {
        EXPECT_EQ(p->BorrarMatriz(bad), -213) << bad;
    }

    // One member, then the group's last member: the group's own rows stay until it is deleted.
    ASSERT_EQ(p->BorrarPreguntaMatriz(2), 1);
    ASSERT_EQ(p->BorrarPreguntaMatriz(3), 1);
    EXPECT_EQ(Rows(db, "SELECT matid FROM predmatriznombre ORDER BY matid"), QStringList({"1", "2"}));
    EXPECT_EQ(Rows(db, "SELECT matid FROM predgraficomatriz ORDER BY matid"), QStringList({"1", "2"}));
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();

    ASSERT_EQ(p->BorrarMatriz(m2), 1);
    // M1 lost its members one by one, yet its name row outlives the deletion of M2.
    EXPECT_EQ(Rows(db, "SELECT matid FROM predmatriznombre"), QStringList({QString::number(m1)}));
    RenumberPage(1);
    EXPECT_EQ(PageOrders(1), QStringList({"Before:1", "After:2"}));
    EXPECT_EQ(Rows(db, "SELECT preid FROM predgrafico ORDER BY preid"),
              QStringList({QString::number(before), QString::number(after)}));
    EXPECT_EQ(Rows(db, "SELECT preid FROM resddatos"), QStringList({QString::number(before)}));
    EXPECT_EQ(One("SELECT count(*) FROM predvalidacionatributo"), "0");
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();

    // A group whose members have no answer options, and one with a link to a question deleted
    // outside the group operations.
    const int m3 = AddGroup(2, "M3", {"C1", "C2"});
    // No question 77 exists, so the delete has to get past a link that leads nowhere and still
    // remove the real members.
    ASSERT_TRUE(db.Execute("INSERT INTO predmatriz (preid, matid) VALUES (77, " + QString::number(m3) + ")"));
    ASSERT_EQ(p->BorrarMatriz(m3), 1);
    EXPECT_EQ(One("SELECT count(*) FROM preddatos WHERE pagid = 2"), "0");
    EXPECT_TRUE(Orphans().isEmpty()) << Orphans().join(", ").toStdString();
}

TEST_F(QuestionTable, AGroupDeleteThatFailsHalfWayDeletesNothing) {
    const int matid = AddGroup(1, "M", {"R1", "R2"});
    AddAnswer(1, 1, 1);
    // The trigger makes SQLite refuse to delete the group's name row. ABORT undoes only the
    // failing statement, so rows deleted by earlier statements come back only if BorrarMatriz
    // undoes them itself.
    ASSERT_TRUE(
        db.Execute("CREATE TEMP TRIGGER keep_name BEFORE DELETE ON predmatriznombre BEGIN "
                   "SELECT RAISE(ABORT, 'disk I/O error'); END"));
    EXPECT_THROW(p->BorrarMatriz(matid), DBStructureException);
    EXPECT_EQ(One("SELECT count(*) FROM preddatos"), "2");
    EXPECT_EQ(One("SELECT count(*) FROM resddatos"), "1");
    EXPECT_EQ(One("SELECT count(*) FROM predmatriz"), "2");
    // The undo must stop at the group delete: the transaction that was already open stays open for
    // its owner to end.
    EXPECT_TRUE(db.InTransaction());
}
