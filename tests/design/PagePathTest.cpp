/*
 * Writes pages and jump conditions as plain rows into a new survey's database and checks what two
 * readers make of them. The walk starts at the first page, follows the jumps and answers with a
 * code: 0 without fault, 1 when the first page is already final, -1 without pages, -2 for a way
 * back or a jump to a missing page. The rule checks answer yes or no for the survey as a whole.
 */
#include "design/clsValidarReglasCorrectas.h"
#include "design/clsValidarScript.h"
#include "webgen/SurveyFixture.h"

namespace {

// Pages and conditions written as plain rows: the walk and the rule checks read nothing else.
class PagePath : public NewSurveyTest {
  protected:
    // The base's set-up goes first, as db must be usable; page rows are then cleared because Pages
    // writes ids from 1.
    void SetUp() override {
        NewSurveyTest::SetUp();
        Sql("DELETE FROM pagddatos");
    }
    // A failing statement ends only this helper, not the test that called it; the failure is
    // recorded with the statement.
    void Sql(const QString& sql) {
        ASSERT_TRUE(db.Execute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    }
    // Pages 1..n in order; the listed ones final.
    void Pages(int count, std::initializer_list<int> finals) {
        for (int pagid = 1; pagid <= count; ++pagid) {
            const bool fin = std::find(finals.begin(), finals.end(), pagid) != finals.end();
            Sql(QStringLiteral("INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (%1, 'P%1', %1, %2)")
                    .arg(pagid)
                    .arg(fin ? 1 : 0));
        }
    }
    // An always-skip condition as the rules window writes it.
    void Always(int pagid, int target) {
        Sql(QStringLiteral("INSERT INTO regdcondicionpagina (pagid, truepagid) VALUES (%1, %2)")
                .arg(pagid)
                .arg(target));
    }
    // A condition by the answers with its rules' targets (0 writes a rule without a target).
    void ByAnswer(int pagid, int otherwise, std::initializer_list<int> targets) {
        Sql(QStringLiteral("INSERT INTO regdcondicionpagina (pagid, falsepagid) VALUES (%1, %2)")
                .arg(pagid)
                .arg(otherwise));
        // Read before the rules are inserted, since each insert changes the last row id.
        const qint64 conid = db.LastInsertRowId();
        int orden = 0;
        for (const int target : targets) {
            Sql(QStringLiteral(
                    "INSERT INTO regddatos (conid, orden, truepagid, condicion) VALUES (%1, %2, %3, 'and')")
                    .arg(conid)
                    .arg(++orden)
                    .arg(target > 0 ? QString::number(target) : QStringLiteral("NULL")));
        }
    }
    int Walk() { return clsValidarScript(&db).ComienzaValidacion(); }
};

}  // namespace

TEST_F(PagePath, TheWalkFromTheFirstPage) {
    EXPECT_EQ(Walk(), -1) << "no page";
    Pages(1, {1});
    EXPECT_EQ(Walk(), 1) << "the first page is final";
}

TEST_F(PagePath, PagesInOrderEndWithoutFault) {
    Pages(3, {3});
    EXPECT_EQ(Walk(), 0);
    Sql("UPDATE pagddatos SET fin = 0");
    EXPECT_EQ(Walk(), 0) << "no final page is no fault of the walk";
}

TEST_F(PagePath, AnAlwaysSkipBackIsACycle) {
    Pages(3, {3});
    Always(2, 1);
    EXPECT_EQ(Walk(), -2);
}

TEST_F(PagePath, ARuleBackIsACycleThoughTheOtherwisePageEnds) {
    Pages(3, {3});
    ByAnswer(2, 3, {1});
    EXPECT_EQ(Walk(), -2);
}

TEST_F(PagePath, BranchesThatMeetAreWalkedOnce) {
    Pages(3, {3});
    // Page 3 is reached as 1, 3 and as 1, 2, 3: meeting a page on two ways is no cycle.
    ByAnswer(1, 2, {3});
    EXPECT_EQ(Walk(), 0);
}

TEST_F(PagePath, AJumpToAPageThatDoesNotExist) {
    Pages(3, {3});
    Always(1, 9);
    EXPECT_EQ(Walk(), -2);
    Sql("DELETE FROM regdcondicionpagina");
    ByAnswer(1, 2, {9});
    EXPECT_EQ(Walk(), -2);
}

TEST_F(PagePath, IncompleteConditionsByTheAnswers) {
    Pages(4, {4});
    clsValidarReglasCorrectas rules(&db);
    Always(1, 4);
    EXPECT_FALSE(rules.ValidarReglasPorRespuestaIncompletas()) << "an always-skip never counts";
    ByAnswer(2, 4, {});
    EXPECT_TRUE(rules.ValidarReglasPorRespuestaIncompletas()) << "no rule";
    // Without the row of page 2 the next true can only come from page 3, where one of two rules
    // lacks its target.
    Sql("DELETE FROM regdcondicionpagina WHERE pagid = 2");
    ByAnswer(3, 4, {4, 0});
    EXPECT_TRUE(rules.ValidarReglasPorRespuestaIncompletas()) << "a rule without a target";
}

TEST_F(PagePath, ARuleLeadingToItsOwnOtherwisePage) {
    Pages(4, {4});
    clsValidarReglasCorrectas rules(&db);
    ByAnswer(1, 3, {2});
    EXPECT_FALSE(rules.ValidarReglaRespuestaALaMismaPagina());
    ByAnswer(2, 4, {4, 4});
    EXPECT_FALSE(rules.ValidarReglaRespuestaALaMismaPagina()) << "two such rules on one page do not count";
    // One of page 3's two rules leads to its otherwise page, 4. The rows of pages 1 and 2 stay and
    // must not hide it.
    ByAnswer(3, 4, {1, 4});
    EXPECT_TRUE(rules.ValidarReglaRespuestaALaMismaPagina());
}
