// Dynamic page rules: the orders of a rule set stay 1..n through insert, edit and delete, rule
// conditions never outlive their rule, and the usage queries that guard deletes and moves.
#include <gtest/gtest.h>

#include <functional>

#include "common/platform/Exceptions.h"
#include "document/Reglas.h"
#include "document/StructureFixture.h"

namespace {

// Pages 1 to 7 (7 is final), question 10 on page 1 with options 1 and 2, question 20 on page 2
// with options 3 and 4.
class RulesTest : public OnSurvey {
  public:
    // The page table is emptied before it is filled, so pages 1 to 7 are the whole survey whatever
    // the base SetUp left there. Tests that list pages or ask whether pages have rule sets depend
    // on that exact set.
    void SetUp() override {
        OnSurvey::SetUp();
        Sql("DELETE FROM pagddatos");
        // One argument fills id, name and order alike, so page 3 becomes (3, 'P3', 3, 0). The
        // survey order therefore equals the page id until a test changes it.
        for (int page = 1; page <= 7; ++page) {
            Sql(QStringLiteral("INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (%1, 'P%1', %1, %2)")
                    .arg(page)
                    .arg(page == 7 ? 1 : 0));
        }
        AddQuestion(10, 1);
        AddQuestion(20, 2);
        Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (1, 10, 1, 'a', 0), "
            "(2, 10, 1, 'b', 0), (3, 20, 2, 'c', 0), (4, 20, 2, 'd', 0)");
    }

    // A rule set "by answer" on page 1 (otherwise page 3) with the rules named, in that order.
    int RuleSet(const QStringList& names) {
        // These checks are EXPECT and not ASSERT because gtest's ASSERT macros return without a
        // value, which does not compile in a function returning int.
        const int conid = rules.InsertarPorRespuesta(1, 3);
        EXPECT_GT(conid, 0);
        for (int i = 0; i < names.size(); ++i) {
            // Each rule leads to page 2 and tests options 1 and 3, so every rule adds two rows to
            // regdcondicion. Three rules give the six conditions that a later test counts.
            EXPECT_GT(rules.InsertarReglaAPagina(conid, 2, i + 1, names[i], "or", {1, 3}), 0);
        }
        return conid;
    }
    // The name goes into the SQL as it is, so pass names without quotes, and names that occur once
    // among the rules.
    int RuleId(const QString& name) {
        return One(QStringLiteral("SELECT regid FROM regddatos WHERE nombre = '%1'").arg(name)).toInt();
    }
    // The rules of the set in the order they are tried, with their orders.
    QString Rules(int conid) {
        // Gives text such as "R1:1,N:2,R2:3". It shows both the sequence and the stored numbers,
        // so a gap ("R1:1,R3:3") or a repeated order fails a comparison that a list of names alone
        // would pass.
        return All(QStringLiteral(
                       "SELECT nombre || ':' || orden FROM regddatos WHERE conid = %1 ORDER BY orden")
                       .arg(conid))
            .join(',');
    }
    // Rows that no longer belong to anything.
    QString Orphans() {
        // The first number counts conditions whose rule is gone, the second counts rules whose
        // rule set is gone. "0/0" means that nothing was left behind at either level.
        return One(
            "SELECT (SELECT count(*) FROM regdcondicion WHERE regid NOT IN (SELECT regid FROM regddatos)) "
            "|| '/' || (SELECT count(*) FROM regddatos WHERE conid NOT IN (SELECT conid FROM "
            "regdcondicionpagina))");
    }

    Reglas rules{&db};
};

TEST_F(RulesTest, InsertEditAndDeleteKeepTheOrdersOfARuleSetDense) {
    struct Case {
        const char* what;
        // The fixture comes in as a parameter, so the lambdas need no capture of this and can
        // reach rules, Sql and RuleId through t.
        std::function<void(RulesTest&, int conid)> action;
        QString expected;
    };
    // Builds an action that inserts rule N at a given place. Places outside the set are pulled to
    // its nearest end: with three rules, 0 acts as 1 and 9 acts as 4.
    const auto insertAt = [](int position) {
        return [position](RulesTest& t, int conid) {
            EXPECT_GT(t.rules.InsertarReglaAPagina(conid, 4, position, "N", "and", {2}), 0);
        };
    };
    const Case cases[] = {
        {"insert at 2", insertAt(2), "R1:1,N:2,R2:3,R3:4"},
        {"insert at the end", insertAt(4), "R1:1,R2:2,R3:3,N:4"},
        {"insert at 1", insertAt(1), "N:1,R1:2,R2:3,R3:4"},
        {"insert before the first place", insertAt(0), "N:1,R1:2,R2:3,R3:4"},
        {"insert past the end", insertAt(9), "R1:1,R2:2,R3:3,N:4"},
        {"delete the middle rule",
         [](RulesTest& t, int) { EXPECT_EQ(t.rules.BorrarReglas(t.RuleId("R2")), 1); }, "R1:1,R3:2"},
        {"delete the first rule",
         [](RulesTest& t, int) { EXPECT_EQ(t.rules.BorrarReglas(t.RuleId("R1")), 1); }, "R2:1,R3:2"},
        {"delete the last rule",
         [](RulesTest& t, int) { EXPECT_EQ(t.rules.BorrarReglas(t.RuleId("R3")), 1); }, "R1:1,R2:2"},
        {"edit the middle rule: delete, then insert at its place",
         [](RulesTest& t, int conid) {
             // The id is fetched before the delete, because afterwards no rule is named R2 and the
             // lookup would find nothing.
             const int old = t.RuleId("R2");
             ASSERT_EQ(t.rules.BorrarReglas(old), 1);
             const int edited = t.rules.InsertarReglaAPagina(conid, 5, 2, "R2", "and", {4});
             // The edited rule comes back under a higher id than it had, so an id remembered from
             // before the edit no longer leads to it.
             EXPECT_GT(edited, old);
         },
         "R1:1,R2:2,R3:3"},
        {"a set with gaps closes them on insert",
         [](RulesTest& t, int conid) {
             t.Sql("UPDATE regddatos SET orden = orden * 2 - 1");  // 1, 3, 5
             // The new rule lands between orders 1 and 3. Only shifting the later rules by one
             // would give R2:4 and R3:6, so the expected text requires the whole set to be
             // renumbered.
             EXPECT_GT(t.rules.InsertarReglaAPagina(conid, 4, 2, "N", "and", {2}), 0);
         },
         "R1:1,N:2,R2:3,R3:4"},
        {"a set with gaps closes them on delete",
         [](RulesTest& t, int) {
             t.Sql("UPDATE regddatos SET orden = orden * 2 - 1");
             // Orders 3 and 5 remain after the delete. Taking one off each would give 2 and 4,
             // while the set has to end as 1 and 2.
             EXPECT_EQ(t.rules.BorrarReglas(t.RuleId("R1")), 1);
         },
         "R2:1,R3:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from empty rule tables, so page 1 has one rule set and the names R1 to
        // R3 are unique again.
        Sql("DELETE FROM regdcondicion; DELETE FROM regddatos; DELETE FROM regdcondicionpagina;");
        const int conid = RuleSet({"R1", "R2", "R3"});
        c.action(*this, conid);
        EXPECT_EQ(Rules(conid), c.expected);
        EXPECT_EQ(Orphans(), "0/0");
        // The number of rules is the number of commas plus one: "R1:1,R3:2" stands for two. The
        // highest order equals that count only when the orders have no gaps. This call takes the
        // page id, not the rule set id.
        EXPECT_EQ(rules.ObtenerOrdenMaximo(1), c.expected.count(',') + 1);
        QList<int> ids;
        ASSERT_EQ(rules.ObtenerReglasPagina(1, ids), 1);
        EXPECT_EQ(ids.size(), c.expected.count(',') + 1);
    }
}

TEST_F(RulesTest, ARuleIsReadBackWithTheOptionsItTests) {
    const int conid = rules.InsertarPorRespuesta(1, 3);
    const int regid = rules.InsertarReglaAPagina(conid, 4, 1, "Bob's rule", "and", {3, 1, 3});
    ASSERT_GT(regid, 0);
    Diccionario data;
    // The extra entry and the 9 below are there to tell two behaviours apart: the dictionary is
    // added to and keeps foreign keys, while the option list is replaced.
    data.insert("other", "kept");
    QList<int> options{9};
    ASSERT_EQ(rules.ObtenerDatosReglas(regid, data, options), 1);
    EXPECT_EQ(data.value("conid").toInt(), conid);
    EXPECT_EQ(data.value("truepagid").toInt(), 4);
    EXPECT_EQ(data.value("orden").toInt(), 1);
    EXPECT_EQ(data.value("nombre").toString(), "Bob's rule");
    EXPECT_TRUE(data.value("activo").toBool());
    EXPECT_EQ(data.value("condicion").toString(), "and");
    EXPECT_EQ(data.value("other").toString(), "kept");
    EXPECT_EQ(options, (QList<int>{3, 1, 3}));  // as given, repeats included

    // The list is filled again before each failing call, to show that it is emptied on errors too
    // and a caller cannot go on with the options of an earlier rule. Id 0 and an unknown id have
    // different codes.
    options = {9};
    EXPECT_EQ(rules.ObtenerDatosReglas(0, data, options), -603);
    EXPECT_TRUE(options.isEmpty());
    options = {9};
    EXPECT_EQ(rules.ObtenerDatosReglas(99, data, options), -604);
    EXPECT_TRUE(options.isEmpty());

    // A quote in the combination text cannot break out of its literal.
    const int odd = rules.InsertarReglaAPagina(conid, 4, 2, "x", "or') --", {1});
    ASSERT_GT(odd, 0);
    EXPECT_EQ(One(QStringLiteral("SELECT condicion FROM regddatos WHERE regid = %1").arg(odd)), "or') --");
}

TEST_F(RulesTest, ARuleIsRefusedBeforeAnythingIsWritten) {
    const int conid = RuleSet({"R1"});
    // Rules and conditions are compared as whole rows, so a changed order in R1 would be noticed
    // as well as an added row.
    const QStringList before = All("SELECT * FROM regddatos") + All("SELECT * FROM regdcondicion");
    // The first case breaks two rules at once, and its -606 shows that the rule set id is checked
    // before the option list, which alone would give -607.
    const struct {
        const char* what;
        int conid;
        int target;
        QList<int> options;
        int expected;
    } cases[] = {
        {"rule set id 0, no options either", 0, 2, {}, -606},
        {"target page 0", conid, 0, {1}, -602},
        {"no options", conid, 2, {}, -607},
        {"a rule set that does not exist", conid + 1, 2, {1}, -601},
        {"a target page that does not exist", conid, 99, {1}, -605},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Place 1 is already taken by R1, so an insert that went ahead would also have to move
        // that rule.
        EXPECT_EQ(rules.InsertarReglaAPagina(c.conid, c.target, 1, "N", "or", c.options), c.expected);
    }
    EXPECT_EQ(All("SELECT * FROM regddatos") + All("SELECT * FROM regdcondicion"), before);
}

TEST_F(RulesTest, ARuleRefusedHalfWayLeavesNeitherRuleNorConditionsNorMovedOrders) {
    const int conid = RuleSet({"R1", "R2", "R3"});
    // With the set committed, the state to come back to is settled before the refusal: three rules
    // at 1 to 3 with two conditions each.
    ASSERT_TRUE(db.Commit());
    // Only a condition on option 4 is refused. The insert below lists option 1 first, and asks for
    // place 1 so that all three existing rules would have to move.
    RefuseOn("INSERT", "regdcondicion", "NEW.resid = 4");
    try {
        rules.InsertarReglaAPagina(conid, 2, 1, "N", "or", {1, 4});
        FAIL() << "the refused insert did not surface";
    } catch (const DBStructureException& failure) {
        // A failure in the database reaches the caller as an exception, unlike bad arguments,
        // which come back as negative numbers.
        EXPECT_EQ(failure.Code(), "c7m7q4");
    }
    EXPECT_EQ(Rules(conid), "R1:1,R2:2,R3:3");
    // Three rules with two conditions each. A seventh row would be the condition on option 1
    // surviving its refused rule.
    EXPECT_EQ(One("SELECT count(*) FROM regdcondicion"), "6");
    EXPECT_EQ(Orphans(), "0/0");
    // The failed insert is undone without ending the transaction, so whether to commit or roll
    // back is still the caller's choice.
    EXPECT_TRUE(db.InTransaction());
}

TEST_F(RulesTest, RuleSetsOfBothKindsAreWrittenReadAndDeletedWhole) {
    // Page 0 has its own code, -602. A page that does not exist gives -605, whether it is the page
    // that owns the set or the one it leads to.
    EXPECT_EQ(rules.InsertarPorPagina(0, 2), -602);
    EXPECT_EQ(rules.InsertarPorPagina(99, 2), -605);
    EXPECT_EQ(rules.InsertarPorPagina(2, 99), -605);
    EXPECT_EQ(rules.InsertarPorRespuesta(2, -1), -605);
    EXPECT_EQ(One("SELECT count(*) FROM regdcondicionpagina"), "0");

    const int always = rules.InsertarPorPagina(2, 6);
    EXPECT_EQ(always, 1);
    const int byAnswer = RuleSet({"R1", "R2"});
    // Both kinds take their ids from the same table, so the second set gets 2 although it is the
    // first of its kind.
    EXPECT_EQ(byAnswer, 2);

    Diccionario data;
    // This lookup goes by page, the one for byAnswer below by rule set id. An "always" set keeps
    // its destination in truepagid with falsepagid 0, and a "by answer" set does the reverse.
    ASSERT_EQ(rules.ObtenerDatosCondicionPagina(2, data), 1);
    EXPECT_EQ(data.value("conid").toInt(), always);
    EXPECT_EQ(data.value("pagid").toInt(), 2);
    EXPECT_EQ(data.value("truepagid").toInt(), 6);
    EXPECT_EQ(data.value("falsepagid").toInt(), 0);
    ASSERT_EQ(rules.ObtenerDatosCondicion(byAnswer, data), 1);
    EXPECT_EQ(data.value("pagid").toInt(), 1);
    EXPECT_EQ(data.value("truepagid").toInt(), 0);
    EXPECT_EQ(data.value("falsepagid").toInt(), 3);
    Diccionario untouched;
    EXPECT_EQ(rules.ObtenerDatosCondicionPagina(0, untouched), -602);
    EXPECT_EQ(rules.ObtenerDatosCondicionPagina(4, untouched), -601);
    EXPECT_EQ(rules.ObtenerDatosCondicion(0, untouched), -602);
    EXPECT_EQ(rules.ObtenerDatosCondicion(9, untouched), -601);
    EXPECT_TRUE(untouched.isEmpty());

    QList<int> ids{5};
    EXPECT_EQ(rules.ObtenerReglasPagina(2, ids), -601);  // "always" has no rules
    EXPECT_TRUE(ids.isEmpty());
    // A set without rules has highest order 0, which stays apart from the negative error codes.
    EXPECT_EQ(rules.ObtenerOrdenMaximo(2), 0);
    EXPECT_EQ(rules.ObtenerReglasPagina(0, ids), -602);
    EXPECT_EQ(rules.ObtenerOrdenMaximo(0), -602);

    ids = {42};
    EXPECT_EQ(rules.ObtenerTodos(ids), 1);
    // Set 2 comes before set 1 because it belongs to page 1, so the order does not follow the ids.
    EXPECT_EQ(ids, (QList<int>{42, byAnswer, always}));  // appended, by page

    EXPECT_EQ(rules.BorrarTodas(0), -602);
    EXPECT_EQ(rules.BorrarTodas(4), -601);
    // BorrarTodas takes a page and removes that page's set only; the one of page 1 is still
    // counted below.
    EXPECT_EQ(rules.BorrarTodas(2), 1);
    EXPECT_EQ(One("SELECT count(*) FROM regdcondicionpagina"), "1");
    EXPECT_EQ(rules.BorrarTodas(1), 1);
    // The three counts are added up, so 0 proves that the set, its two rules and their four
    // conditions all went together.
    EXPECT_EQ(One("SELECT (SELECT count(*) FROM regdcondicionpagina) + (SELECT count(*) FROM regddatos) + "
                  "(SELECT count(*) FROM regdcondicion)"),
              "0");
}

TEST_F(RulesTest, ChangingTheKindOfARuleSetKeepsItsIdAndRules) {
    const int always = rules.InsertarPorPagina(2, 6);
    // The "always" set to page 6 turns into a "by answer" set with otherwise page 5: truepagid is
    // cleared, falsepagid is filled and conid stays, which reads as "1|0|5".
    EXPECT_EQ(rules.ActualizarCondicionPagina(2, 5), 1);
    EXPECT_EQ(All("SELECT conid, truepagid, falsepagid FROM regdcondicionpagina WHERE pagid = 2"),
              QStringList{QStringLiteral("%1|0|5").arg(always)});
    EXPECT_EQ(rules.ActualizarCondicionPagina(4, 5), 1);  // a page without rule set is left alone
    EXPECT_EQ(One("SELECT count(*) FROM regdcondicionpagina"), "1");

    const int conid = RuleSet({"R1"});
    EXPECT_EQ(rules.BorrarReglas(0), -1);
    // An unknown id also answers 1, so that result does not prove that a rule was deleted. Only id
    // 0 gives -1.
    EXPECT_EQ(rules.BorrarReglas(99), 1);
    EXPECT_EQ(Rules(conid), "R1:1");
    EXPECT_EQ(rules.BorrarReglas(RuleId("R1")), 1);
    // Deleting the last rule leaves its rule set in place, now empty.
    EXPECT_EQ(One(QStringLiteral("SELECT count(*) FROM regdcondicionpagina WHERE conid = %1").arg(conid)),
              "1");
    EXPECT_EQ(Orphans(), "0/0");
}

// ---- Usage ----

// Page 1: "by answer", otherwise page 3, one rule to page 4 testing option 3 (question 20 on
// page 2) and option 5 (question 40 of matrix group 7). Page 5: "always" to page 6. Page 3 has
// an open question 30; group 8 has no question, group 9 holds question 42 whose option 7 no
// rule tests.
class UsageTest : public RulesTest {
  public:
    void SetUp() override {
        // The base SetUp comes first, since the rule sets below need its pages and options 3 and
        // 4.
        RulesTest::SetUp();
        AddQuestion(30, 3, 1);
        AddQuestion(40, 4, 9);
        AddQuestion(41, 4, 9);
        AddQuestion(42, 4, 10);
        // Names and members of a matrix group live in separate tables, so group 8 can exist by
        // name with no question in it.
        Sql("INSERT INTO predmatriznombre (matid, nombre) VALUES (7, 'G7'), (8, 'G8'), (9, 'G9')");
        Sql("INSERT INTO predmatriz (preid, matid) VALUES (40, 7), (41, 7), (42, 9)");
        Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (5, 40, 4, 'e', 0), "
            "(6, 41, 4, 'f', 0), (7, 42, 4, 'g', 0)");
        const int conid = rules.InsertarPorRespuesta(1, 3);
        // If an ASSERT fails in SetUp, gtest skips the test body, so no usage query runs on a
        // half-built survey.
        ASSERT_GT(rules.InsertarReglaAPagina(conid, 4, 1, "R", "or", {3, 5}), 0);
        ASSERT_GT(rules.InsertarPorPagina(5, 6), 0);
    }
};

TEST_F(UsageTest, WhatARuleUses) {
    // The queries give 1 for used, -1 for unused and -608 where there is no option a rule could
    // test. Callers must not treat every negative number as a failure.
    const struct {
        const char* what;
        std::function<int(Reglas&)> call;
        int expected;
    } cases[] = {
        {"question whose option a rule of another page tests",
         [](Reglas& r) { return r.PoseeReglaPregunta(20); }, 1},
        {"question whose options no rule tests", [](Reglas& r) { return r.PoseeReglaPregunta(10); }, -1},
        {"open question", [](Reglas& r) { return r.PoseeReglaPregunta(30); }, -608},
        {"matrix row whose option is tested", [](Reglas& r) { return r.PoseeReglaPregunta(40); }, 1},
        {"group with a tested option", [](Reglas& r) { return r.PoseeReglaMatriz(7); }, 1},
        {"group without questions", [](Reglas& r) { return r.PoseeReglaMatriz(8); }, -608},
        {"group whose options no rule tests", [](Reglas& r) { return r.PoseeReglaMatriz(9); }, -1},
        {"page with a rule set of its own", [](Reglas& r) { return r.PoseeReglaPagina(1); }, 1},
        {"page whose options are tested but nothing leads to",
         [](Reglas& r) { return r.PoseeReglaPagina(2); }, -1},
        {"otherwise page", [](Reglas& r) { return r.PoseeReglaPagina(3); }, 1},
        {"target of a rule only", [](Reglas& r) { return r.PoseeReglaPagina(4); }, 1},
        {"page with an \"always\" rule set", [](Reglas& r) { return r.PoseeReglaPagina(5); }, 1},
        {"target of an \"always\" rule set", [](Reglas& r) { return r.PoseeReglaPagina(6); }, 1},
        {"untouched final page", [](Reglas& r) { return r.PoseeReglaPagina(7); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(rules), c.expected);
    }
    QList<int> options{1};
    // Question 20 has options 3 and 4, and the rule of page 1 tests 3, so 4 is left. The 1 already
    // in the list is dropped.
    EXPECT_EQ(rules.ObtenerRespuestasSinReglasPreguntas(20, options), 1);
    EXPECT_EQ(options, QList<int>{4});
}

TEST_F(UsageTest, PagesWithoutRuleSetsComeInSurveyOrder) {
    // Page 3 moves behind the final page 7, so sorting by id would no longer give the expected
    // list. Pages 1 and 5 are missing from it because they own rule sets.
    Sql("UPDATE pagddatos SET orden = 10 WHERE pagid = 3");
    QList<int> pages{99};
    EXPECT_EQ(rules.ObtenerPaginasSinReglas(pages), 1);
    EXPECT_EQ(pages, (QList<int>{2, 4, 6, 7, 3}));  // the final page 7 included
}

TEST_F(RulesTest, WhetherEveryOrdinaryPageHasARuleSet) {
    // An empty survey answers false, although no page lacks a rule set. In the second case pages 1
    // and 2 remain and 2 has none; in the third, pages 1 and 7 remain and the final page needs
    // none.
    const struct {
        const char* what;
        const char* setup;
        bool expected;
    } cases[] = {
        {"no pages", "DELETE FROM pagddatos", false},
        {"an ordinary page without rule set", "DELETE FROM pagddatos WHERE pagid > 2", false},
        {"only the final pages lack rule sets", "DELETE FROM pagddatos WHERE pagid BETWEEN 2 AND 6", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case deletes pages, and the savepoint brings them back for the next one. ROLLBACK
        // TO keeps the savepoint itself alive, so it is released separately.
        Sql("SAVEPOINT t");
        // The rule set is made before the pages are deleted, because InsertarPorPagina refuses
        // pages that do not exist.
        ASSERT_GT(rules.InsertarPorPagina(1, 7), 0);
        Sql(c.setup);
        EXPECT_EQ(rules.TodasPaginasConReglas(), c.expected);
        Sql("ROLLBACK TO t");
        Sql("RELEASE t");
    }
}

}  // namespace
