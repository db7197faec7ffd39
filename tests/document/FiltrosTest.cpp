// Filters: definitions stored and read back, materialisation of every kind of condition compared
// with hand-written SQL on a survey with results, the filter's tables and indices, and conditions
// that a document may hold but no filter may run.
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "common/sql/Savepoint.h"
#include "document/Filtros.h"
#include "document/Resultados.h"
#include "document/ResultsFixture.h"

namespace {

// One condition as the tests write it. tipo is a fitid: a kind alone, as 3, or the kind's digit
// followed by a question's id, as 630 for kind 6 on question 30.
struct Condition {
    int tipo;
    QString operador;
    QString valor;
};

// Starts each test from the imported survey, so respondents 1 to 5 and their answers are there
// before the first filter is stored. The expected ids and counts in the tests depend on that data.
class FiltrosTest : public OnResults {
  public:
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
    }

    // Splits the conditions into the three parallel lists Insertar takes: entry i of each list
    // belongs to condition i, so all three must grow together. Gives back Insertar's result, the
    // new filter's id on success.
    int Store(const QString& name, const QList<Condition>& conditions) {
        QList<int> tipos;
        QStringList operadores, valores;
        for (const Condition& c : conditions) {
            tipos << c.tipo;
            operadores << c.operador;
            valores << c.valor;
        }
        return filters.Insertar(name, tipos, operadores, valores);
    }

    // The respondents in the filter's answers table.
    QString Materialised(int filid) {
        // The answers table has a row for each answer, so a respondent appears in it several
        // times; DISTINCT brings that down to one id each, and the order makes the text comparable
        // with a fixed list.
        return Ids(QStringLiteral("SELECT DISTINCT susid FROM ovanswers_%1 ORDER BY susid").arg(filid));
    }

    // Finds the filter's tables and their indices through tbl_name, which for an index is the
    // table it belongs to. Names starting with sqlite_ are left out because SQLite gives them
    // itself. The result is ordered by name alone, not by the type written in front, and is empty
    // when the filter has no tables.
    QStringList ObjectsOf(int filid) {
        return All(
            QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE tbl_name IN ('ovanswers_%1', "
                           "'resdresumen_%1', 'resdcifras_%1') AND name NOT LIKE 'sqlite_%' ORDER BY name")
                .arg(filid));
    }

    Filtros filters{&db};
};

TEST_F(FiltrosTest, DefinitionsAreStoredAndReadBackInTheirOrder) {
    EXPECT_EQ(Store("First", {}), 1);
    Sql("INSERT INTO filddatos VALUES (5, 'Five')");
    // The new id is one above the highest stored: 5 was put in by hand, so this one is 6 although
    // 2 to 4 are free. The quotes in the name and in O'Neil must come back unchanged.
    const int id = Store("It's \"quoted\"", {{3, "=", "101"}, {612, "<>", "O'Neil"}, {4, "=", "1,3,5-9"}});
    EXPECT_EQ(id, 6);

    // The outputs start with contents of their own, so that a read which appended to the lists
    // instead of replacing them would show.
    QString name = "unchanged";
    QList<int> tipos{1};
    QStringList operadores{"x"}, valores{"y"};
    EXPECT_EQ(filters.ObtenerDatos(id, name, tipos, operadores, valores), 1);
    EXPECT_EQ(name, "It's \"quoted\"");
    EXPECT_EQ(tipos, QList<int>({3, 612, 4}));
    EXPECT_EQ(operadores, QStringList({"=", "<>", "="}));
    EXPECT_EQ(valores, QStringList({"101", "O'Neil", "1,3,5-9"}));

    // Two refusals that differ: id 0 is no valid id (-503) and empties the lists, while 44 is
    // valid but not stored (-501). Neither touches the name, which still holds that of the last
    // good read.
    EXPECT_EQ(filters.ObtenerDatos(0, name, tipos, operadores, valores), -503);
    EXPECT_TRUE(tipos.isEmpty() && operadores.isEmpty() && valores.isEmpty());
    EXPECT_EQ(filters.ObtenerDatos(44, name, tipos, operadores, valores), -501);
    EXPECT_EQ(name, "It's \"quoted\"");

    EXPECT_EQ(filters.Insertar("", {1}, {"<"}, {"3"}), -502);
    // The two counts are texts set side by side, not added: 3 filters and 3 conditions give "33".
    // The refused insert with an empty name must therefore have left neither a filter nor its
    // condition behind.
    EXPECT_EQ(One("SELECT count(*) FROM filddatos") + One("SELECT count(*) FROM fildcondicion"), "33");

    // By name as stored: upper-case letters first.
    Sql("INSERT INTO filddatos VALUES (7, 'alpha'), (8, 'Zulu')");
    QList<int> ids;
    QStringList names;
    EXPECT_EQ(filters.ObtenerTodos(ids, names), 1);
    EXPECT_EQ(names, QStringList({"First", "Five", "It's \"quoted\"", "Zulu", "alpha"}));
    // The ids follow the order of the names, not their own: Zulu, 8, comes before alpha, 7.
    EXPECT_EQ(ids, QList<int>({1, 5, 6, 8, 7}));

    // The highest id is given again after its filter goes.
    EXPECT_EQ(filters.Borrar(8), 1);
    EXPECT_EQ(filters.Borrar(8), -501);
    EXPECT_EQ(Store("Again", {}), 8);
}

// The stored text depends on the operator, and reading gives back a number rather than the typed
// text. With =, < and >= that number is one below the typed position, with <= and > the position
// itself: = 07 is stored as 7,1 and read as 6, while <= 10 is read as 10.
TEST_F(FiltrosTest, APositionIsStoredInTheFormItsOperatorReadsBack) {
    struct Case {
        const char* operador;
        const char* typed;
        const char* stored;
        const char* read;
    };
    const Case cases[] = {{"=", "07", "7,1", "6"},
                          {"<", "10", "10", "9"},
                          {"<=", "10", "10", "10"},
                          {">", "4", "4", "4"},
                          {">=", "5", "5,", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operador);
        // The same name is stored on every turn, so names need not be unique; only the id tells
        // these filters apart.
        const int id = Store("Position", {{1, c.operador, c.typed}});
        EXPECT_EQ(One(QStringLiteral("SELECT valor FROM fildcondicion WHERE filid = %1").arg(id)), c.stored);
        QString name;
        QList<int> tipos;
        QStringList operadores, valores;
        filters.ObtenerDatos(id, name, tipos, operadores, valores);
        EXPECT_EQ(valores, QStringList({c.read}));
    }
    // Positions stored inside a condition text by older documents.
    Sql("INSERT INTO filddatos VALUES (50, 'old'); INSERT INTO fildcondicion VALUES (50, 1, '>=', 'susid >= "
        "5 and '),"
        "(50, 1, '<=', '8,')");
    QString name;
    QList<int> tipos;
    QStringList operadores, valores;
    filters.ObtenerDatos(50, name, tipos, operadores, valores);
    // The old texts follow the same rule: >= with 5 inside the words reads as 4, and <= with 8 and
    // a comma reads as 8.
    EXPECT_EQ(valores, QStringList({"4", "8"}));
}

// Each kind of condition, alone and combined, against hand-written SQL selecting the same
// respondents (see the fixture's table of respondents).
TEST_F(FiltrosTest, EveryKindSelectsWhatHandWrittenSqlSelects) {
    struct Case {
        const char* name;
        // All conditions must hold together, also two on one question: options 201 and 202 leave
        // those who ticked both, and 101 with 102 of a single choice leaves nobody. Kind 4
        // differs: a later list of ids replaces an earlier one, so 1 followed by 2,3 selects 2 and
        // 3.
        QList<Condition> conditions;
        // SQL that reads the survey's own tables or simply lists the ids. For dates it treats the
        // condition's day as a whole day, though answerdate also holds a time: up to 2024-03-02
        // has to include respondent 3, who answered during that day.
        const char* reference;
        // The same ids spelled out. With both columns, a reference query that is wrong in the same
        // way as the filter still fails the test.
        const char* expected;
    };
    // Position conditions count among the respondents the other conditions leave, not among all:
    // option 101 leaves 1, 3 and 5, so positions up to 2 are respondents 1 and 3. Kinds that do
    // not exist (9, 0, -3) are passed over without an error and leave everyone in.
    const Case cases[] = {
        {"no condition", {}, "SELECT DISTINCT susid FROM ovanswers ORDER BY susid", "1,2,3,4,5"},
        {"chosen option",
         {{3, "=", "101"}},
         "SELECT susid FROM ovanswers WHERE resid = 101 ORDER BY susid",
         "1,3,5"},
        {"another option of the question",
         {{3, "<>", "101"}},
         "SELECT DISTINCT susid FROM ovanswers WHERE preid = 10 AND resid <> 101 ORDER BY susid",
         "2,4"},
        {"two options of one multiple choice",
         {{3, "=", "201"}, {3, "=", "202"}},
         "SELECT susid FROM ovanswers WHERE resid = 201 INTERSECT SELECT susid FROM ovanswers WHERE resid = "
         "202",
         "1,5"},
        {"options of two questions",
         {{3, "=", "101"}, {3, "=", "201"}},
         "SELECT susid FROM ovanswers WHERE resid = 101 INTERSECT SELECT susid FROM ovanswers WHERE resid = "
         "201",
         "1,5"},
        {"two options of one single choice", {{3, "=", "101"}, {3, "=", "102"}}, "SELECT 1 WHERE 0", ""},
        {"an option that no longer exists", {{3, "=", "999"}}, "SELECT 1 WHERE 0", ""},
        // The day of answering: respondents 3 and 4, whose ids lie between those of that day's
        // respondents, answered on other days.
        {"answered on the day",
         {{2, "=", "2024-03-01"}},
         "SELECT susid FROM ovusers WHERE answerdate LIKE '2024-03-01 %' ORDER BY susid",
         "1,2,5"},
        {"answered after the day", {{2, ">", "2024-03-01"}}, "SELECT 3 UNION SELECT 4", "3,4"},
        {"answered from the day on", {{2, ">=", "2024-03-02"}}, "SELECT 3 UNION SELECT 4", "3,4"},
        {"answered before the day",
         {{2, "<", "2024-03-02"}},
         "SELECT 1 UNION SELECT 2 UNION SELECT 5",
         "1,2,5"},
        {"answered up to the day",
         {{2, "<=", "2024-03-02"}},
         "SELECT susid FROM ovusers WHERE susid <= 3 OR susid = 5",
         "1,2,3,5"},
        {"a day without answers", {{2, "=", "2024-03-04"}}, "SELECT 1 WHERE 0", ""},
        {"ids and ranges",
         {{4, "=", "1,3,5-7"}},
         "SELECT susid FROM ovusers WHERE susid IN (1, 3) OR susid BETWEEN 5 AND 7 INTERSECT SELECT susid "
         "FROM "
         "ovanswers",
         "1,3,5"},
        {"ids left out", {{4, "<>", "1,3,5-7"}}, "SELECT 2 UNION SELECT 4", "2,4"},
        {"a range upside down", {{4, "=", "9-5"}}, "SELECT 1 WHERE 0", ""},
        {"a huge range",
         {{4, "=", "2-999999999"}},
         "SELECT DISTINCT susid FROM ovanswers WHERE susid >= 2",
         "2,3,4,5"},
        {"the last ids condition holds", {{4, "=", "1"}, {4, "=", "2,3"}}, "SELECT 2 UNION SELECT 3", "2,3"},
        {"points at least", {{5, ">=", "10"}}, "SELECT 1 UNION SELECT 5", "1,5"},
        {"points exactly", {{5, "=", "2"}}, "SELECT 2", "2"},
        {"points below", {{5, "<", "2"}}, "SELECT 3", "3"},
        {"points nobody has", {{5, "=", "100"}}, "SELECT 1 WHERE 0", ""},
        {"open text", {{630, "=", "Hello"}}, "SELECT 1 UNION SELECT 4", "1,4"},
        {"open text with a quote", {{630, "=", "O'Neil"}}, "SELECT 2", "2"},
        {"another open text", {{630, "<>", "Hello"}}, "SELECT 2 UNION SELECT 3 UNION SELECT 5", "2,3,5"},
        {"open texts of two conditions",
         {{630, "<>", "Hello"}, {630, "<>", "O'Neil"}},
         "SELECT 3 UNION SELECT 5",
         "3,5"},
        // Written as the question's date format, mm/dd/yy.
        {"date answer", {{740, "=", "2024-03-05"}}, "SELECT 1 UNION SELECT 4", "1,4"},
        {"another date answer", {{740, "=", "2008-05-01"}}, "SELECT 2", "2"},
        {"an empty date answer", {{740, "=", ""}}, "SELECT 1 WHERE 0", ""},
        {"invitation data",
         {{8, "=", "team A"}},
         "SELECT susid FROM ovinvitations WHERE extradata = 'team A'",
         "2,4"},
        {"invitation data of no respondent", {{8, "=", "bob@example.com"}}, "SELECT 1 WHERE 0", ""},
        {"other invitation data", {{8, "<>", "Ann"}}, "SELECT 2", "2"},
        {"position", {{1, "=", "3"}}, "SELECT 3", "3"},
        {"positions below 1", {{1, "<", "1"}}, "SELECT 1 WHERE 0", ""},
        {"positions from 1 on", {{1, ">=", "1"}}, "SELECT DISTINCT susid FROM ovanswers", "1,2,3,4,5"},
        {"positions up to 2", {{1, "<=", "2"}}, "SELECT 1 UNION SELECT 2", "1,2"},
        {"positions after 3", {{1, ">", "3"}}, "SELECT 4 UNION SELECT 5", "4,5"},
        {"position 0", {{1, "=", "0"}}, "SELECT 1 WHERE 0", ""},
        {"position among the others",
         {{3, "=", "101"}, {1, "<=", "2"}},
         "SELECT susid FROM ovanswers WHERE resid = 101 ORDER BY susid LIMIT 2",
         "1,3"},
        {"day and points", {{2, "=", "2024-03-01"}, {5, ">=", "10"}}, "SELECT 1 UNION SELECT 5", "1,5"},
        {"every kind at once",
         {{3, "=", "103"},
          {2, ">", "2024-03-01"},
          {4, "=", "1-4"},
          {5, "=", "8"},
          {630, "=", "Hello"},
          {740, "=", "2024-03-05"},
          {8, "=", "Ann"},
          {1, "<=", "1"}},
         "SELECT 4",
         "4"},
        {"an unknown kind adds nothing",
         {{9, "=", "1"}, {0, "=", "1"}, {-3, "=", "1"}},
         "SELECT 1 UNION SELECT 2 "
         "UNION SELECT 3 UNION SELECT 4 UNION SELECT 5",
         "1,2,3,4,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Store(c.name, c.conditions);
        // Success is 0 here, unlike Insertar, which returns an id, and Borrar, which returns 1.
        // The check has to be fatal, since the queries below need the tables this call makes.
        ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
        EXPECT_EQ(Materialised(id), c.expected);
        // The outer SELECT sorts whatever the reference gives, because the ones made with UNION or
        // INTERSECT carry no order of their own. It also lets a reference keep its own ORDER BY
        // and LIMIT, which apply before the outer sort.
        EXPECT_EQ(Materialised(id), Ids(QStringLiteral("SELECT * FROM (%1) ORDER BY 1").arg(c.reference)));
        // Every answer row of every selected respondent, and nothing else.
        EXPECT_EQ(All(QStringLiteral("SELECT * FROM ovanswers_%1 ORDER BY sreid").arg(id)),
                  All(QStringLiteral("SELECT * FROM ovanswers WHERE susid IN (SELECT DISTINCT susid FROM "
                                     "ovanswers_%1) ORDER BY sreid")
                          .arg(id)));
    }
}

TEST_F(FiltrosTest, TheFiltersTablesCountTheirRowsAndGoWithTheFilter) {
    const int id = Store("Coffee", {{3, "=", "202"}});
    // Storing a filter writes only its definition; its tables first appear when
    // LlenarResumenRespuesta runs.
    EXPECT_TRUE(ObjectsOf(id).isEmpty());
    ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
    const QStringList objects = {"index i_ovanswers_2_sreid",   "index i_ovanswers_2_susid_preid_resid",
                                 "index i_resdresumen_2_rreid", "table ovanswers_2",
                                 "table resdcifras_2",          "table resdresumen_2"};
    // The list is written for id 2 and _2 is replaced by the real id. Its entries must stay in the
    // order of the names, the order ObjectsOf returns.
    EXPECT_EQ(ObjectsOf(id), QStringList(objects).replaceInStrings("_2", QStringLiteral("_%1").arg(id)));
    // One count per answer option, 0 for none, and nothing else; a multiple choice counts each
    // chosen option.
    EXPECT_EQ(
        All(QStringLiteral("SELECT resid, etiqueta, cantidad FROM resdresumen_%1 ORDER BY rreid").arg(id)),
        QStringList({"101|Red|2", "102|Green|0", "103|Blue|0", "201|Tea|2", "202|Coffee|2", "203|Water|0"}));
    // Beside them the filter's respondents (0) and each skipped question's answers without an option.
    EXPECT_EQ(All(QStringLiteral("SELECT preid, cantidad FROM resdcifras_%1 WHERE preid >= 0 ORDER BY preid")
                      .arg(id)),
              QStringList({"0|2", "30|2", "40|1"}));

    // A second run gives the same rows and keeps the answers table with its indices; the
    // connection's secure delete is as it was.
    const QString before =
        One(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ovanswers_%1'").arg(id));
    const QString secure = One("PRAGMA secure_delete");
    ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
    EXPECT_EQ(One("PRAGMA secure_delete"), secure);
    EXPECT_EQ(Materialised(id), "1,5");
    // The root page is where the table begins in the database file. A table that is kept keeps it,
    // so an equal number is the sign that the second run changed rows in place and did not create
    // the table anew.
    EXPECT_EQ(One(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ovanswers_%1'").arg(id)),
              before);
    EXPECT_EQ(ObjectsOf(id).size(), 6);

    // Deleting the filter has to take its three tables, their indices and its conditions along.
    // Ids are given again, so anything left behind would end up with a later filter.
    EXPECT_EQ(filters.Borrar(id), 1);
    EXPECT_TRUE(ObjectsOf(id).isEmpty());
    EXPECT_EQ(One(QStringLiteral("SELECT count(*) FROM fildcondicion WHERE filid = %1").arg(id)), "0");
}

TEST_F(FiltrosTest, TheCountsAreThoseOfGroupingTheAnswersByOptionWhateverTheIdsHold) {
    // Option ids as a damaged or hand-edited document may hold them, beside the fixture's: the
    // counts table must hold what grouping the filter's answer rows by option in SQL gives, row for
    // row, and the figures beside it the respondents and the skipped counts of the rows of option 0.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"ids beyond the small ones and below 0",
         "INSERT INTO resddatos VALUES (70001, 10, 1, 'Far', 0), (-7, 10, 1, 'Below', 0), "
         "(9000000000, 10, 1, 'Huge', 0);"
         "INSERT INTO ovanswers VALUES (101, 1, 11, 70001), (102, 2, 11, 70001), (103, 3, 11, -7), "
         "(104, 4, 11, 9000000000)"},
        {"an id held as text",
         "INSERT INTO resddatos VALUES ('x', 10, 1, 'Text', 0);"
         "INSERT INTO ovanswers VALUES (101, 1, 11, 'x'), (102, 2, 11, 'x'), "
         "(103, 3, 11, 0)"},
        {"an id with a fraction",
         "INSERT INTO resddatos VALUES (101.5, 10, 1, 'Half', 0);"
         "INSERT INTO ovanswers VALUES (101, 1, 11, 101.5)"},
        {"no id",
         "INSERT INTO resddatos VALUES (NULL, 10, 1, 'None', 0);"
         "INSERT INTO ovanswers VALUES (101, 1, 11, NULL), (102, 2, 12, 0), (103, 4, 12, 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases use the same answer ids from 101 on and would collide with one another, so
        // each one works inside a savepoint of its own.
        Savepoint undone(&db);
        Sql(c.sql);
        // With no conditions the filter takes every respondent, so all the odd rows just inserted
        // reach its tables.
        const int id = Store(c.name, {});
        ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
        const QString answers = QStringLiteral("ovanswers_%1").arg(id);
        // typeof is compared too, because a number and a text can print alike. ifnull gives 0 to
        // options nobody chose. In the case without an id the expected count is also 0, although
        // an answer row holds NULL: in SQL NULL = NULL is not true, so the join finds no partner
        // for it.
        EXPECT_EQ(
            All(QStringLiteral("SELECT resid, typeof(resid), etiqueta, cantidad FROM resdresumen_%1 "
                               "ORDER BY rreid")
                    .arg(id)),
            All(QStringLiteral(
                    "SELECT r.resid, typeof(r.resid), r.etiqueta, ifnull(c.cuenta, 0) FROM resddatos AS "
                    "r LEFT JOIN (SELECT resid, count(*) AS cuenta FROM %1 GROUP BY resid) AS c ON "
                    "c.resid = r.resid GROUP BY r.resid")
                    .arg(answers)));
        // The figures start with the row for question 0, which holds the number of respondents and
        // not of answers.
        QStringList figures{QStringLiteral("0|") +
                            One(QStringLiteral("SELECT count(DISTINCT susid) FROM %1").arg(answers))};
        // Only rows whose option is exactly 0 count as skipped. In the last case the two such rows
        // of question 12 count there, while the NULL row of question 11 does not. Question 0 is
        // left out, as that row is the respondents' figure.
        figures << All(
            QStringLiteral("SELECT preid, count(*) FROM %1 WHERE resid = 0 AND preid > 0 GROUP BY preid "
                           "ORDER BY preid")
                .arg(answers));
        EXPECT_EQ(
            All(QStringLiteral("SELECT preid, cantidad FROM resdcifras_%1 WHERE preid >= 0 ORDER BY preid")
                    .arg(id)),
            figures);
    }
}

TEST_F(FiltrosTest, ARunRefusedHalfwayLeavesTheTablesOfTheRunBefore) {
    const int id = Store("Red", {{3, "=", "101"}});
    ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
    // The rowid is read as well, so the check below also notices rows that were deleted and
    // written again with the same contents.
    const QString answers = QStringLiteral("SELECT rowid, * FROM ovanswers_%1 ORDER BY rowid").arg(id);
    const QString counts = QStringLiteral("SELECT * FROM resdresumen_%1 ORDER BY rreid").arg(id);
    const QStringList answersBefore = All(answers);
    const QStringList countsBefore = All(counts);
    // A damaged document: a later respondent of the filter holds an answer row with the id of an
    // earlier one's, which the filter's answers table refuses after taking the rows before it.
    Sql("DROP INDEX i_ovanswers_sreid; INSERT INTO ovanswers VALUES (1, 5, 50, 0)");
    // Respondent 5 chose option 101 and is in the filter, so the second row with sreid 1 reaches
    // its answers table. The run must throw and take back what it had already written, to the
    // answers and to the counts.
    EXPECT_THROW(filters.LlenarResumenRespuesta(id), DBStructureException);
    EXPECT_EQ(All(answers), answersBefore);
    EXPECT_EQ(All(counts), countsBefore);
}

TEST_F(FiltrosTest, ARunAgainOverChangedAnswersGivesTheTablesOfAFirstRun) {
    // Run again, a filter's answers table keeps the rows that stay and changes the others; every
    // change of the answers must leave the same tables as a filter run for the first time.
    const struct {
        const char* name;
        // The swap goes by way of sreid -1, so that no two rows share an id at any step: 2 becomes
        // -1, 3 becomes 2, -1 becomes 3. The last change adds respondents 100 to 1400 with two
        // answers each, 2602 rows in all.
        const char* change;
    } changes[] = {
        {"nothing changed", ""},
        {"a new respondent",
         "INSERT INTO ovanswers VALUES (21, 7, 10, 101), (22, 7, 20, 0), (23, 7, 30, 202)"},
        {"a respondent's answers deleted", "DELETE FROM ovanswers WHERE susid = 5"},
        {"an answer's option changed", "UPDATE ovanswers SET resid = 103 WHERE sreid = 1"},
        {"an answer's id changed", "UPDATE ovanswers SET sreid = 99 WHERE sreid = 2"},
        {"two answers' ids swapped",
         "UPDATE ovanswers SET sreid = -1 WHERE sreid = 2; UPDATE ovanswers SET sreid = 2 WHERE sreid = 3; "
         "UPDATE ovanswers SET sreid = 3 WHERE sreid = -1"},
        {"an option id that is no whole number", "UPDATE ovanswers SET resid = NULL WHERE sreid = 7"},
        {"more new respondents than answers held",
         "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) INSERT INTO "
         "ovanswers SELECT i * 10, i, 10, 101 FROM n UNION ALL SELECT i * 10 + 1, i, 20, 0 FROM n"},
    };
    // Everyone, an option and a position. The position matters because whether a respondent
    // belongs then depends on which others are there, not only on his own answers.
    const QList<QList<Condition>> filtersRun = {{}, {{3, "=", "101"}}, {{1, "<=", "3"}}};
    // Joins the contents of the three tables into one list. Of the counts table it takes the order
    // given by rreid but not rreid itself; the figures are read whole, including any row below 0.
    const auto tables = [this](int id) {
        return All(QStringLiteral("SELECT * FROM ovanswers_%1 ORDER BY sreid").arg(id)) +
               All(QStringLiteral("SELECT resid, etiqueta, cantidad FROM resdresumen_%1 ORDER BY rreid")
                       .arg(id)) +
               All(QStringLiteral("SELECT * FROM resdcifras_%1 ORDER BY preid").arg(id));
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        for (const QList<Condition>& conditions : filtersRun) {
            SCOPED_TRACE(conditions.size() == 0         ? "everyone"
                         : conditions.first().tipo == 3 ? "red"
                                                        : "first three");
            // Opened before the first run, so the change and both filters belong to this turn and
            // the next one begins with the same answers.
            Savepoint undone(&db);
            const int again = Store("Again", conditions);
            ASSERT_EQ(filters.LlenarResumenRespuesta(again), 0);
            // The change must fall between the two runs: the first fills the tables from the old
            // answers, the second has to bring them up to date.
            Sql(change.change);
            ASSERT_EQ(filters.LlenarResumenRespuesta(again), 0);
            // Stored and run only after the change, so its tables have never held the old answers
            // and show what the right contents are.
            const int first = Store("First", conditions);
            ASSERT_EQ(filters.LlenarResumenRespuesta(first), 0);
            EXPECT_EQ(tables(again), tables(first));
        }
    }
}

TEST_F(FiltrosTest, ASurveyWithoutRespondentsGetsEmptyTables) {
    Resultados(&db).Borrar();
    // Having nobody to select is no error: the run still returns 0 and makes all the tables. The
    // six options stay listed with a count of 0, and the respondents' figure is written as 0
    // rather than left out.
    const int id = Store("Anyone", {});
    ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
    EXPECT_EQ(Materialised(id), "");
    EXPECT_EQ(One(QStringLiteral("SELECT group_concat(cantidad) FROM resdresumen_%1").arg(id)),
              "0,0,0,0,0,0");
    EXPECT_EQ(All(QStringLiteral("SELECT preid, cantidad FROM resdcifras_%1 WHERE preid >= 0").arg(id)),
              QStringList{"0|0"});
}

TEST_F(FiltrosTest, DiscardedRespondentsNeverEnterAFilter) {
    // Listed as discarded while their answers are still held (the list is written before the
    // answers are deleted, or by an older program).
    Resultados(&db).DescartarUsuarios({1, 4}, {"", ""});
    // Respondents 1 and 5 both chose option 201, but 1 is on the discarded list, so only 5
    // remains, in the answers table and in the count alike.
    const int id = Store("Tea", {{3, "=", "201"}});
    ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
    EXPECT_EQ(Materialised(id), "5");
    EXPECT_EQ(One(QStringLiteral("SELECT cantidad FROM resdresumen_%1 WHERE resid = 201").arg(id)), "1");
    // Positions count among the others.
    const int first = Store("First two", {{1, "<=", "2"}});
    // Without 1 and 4 the respondents are 2, 3 and 5, so the first two positions are 2 and 3. Had
    // the discarded been removed only after counting, 1 and 2 would have taken the positions and
    // just 2 would be left.
    ASSERT_EQ(filters.LlenarResumenRespuesta(first), 0);
    EXPECT_EQ(Materialised(first), "2,3");
}

TEST_F(FiltrosTest, ConditionsNoFilterMayRunChangeNothing) {
    const int id = Store("Chosen", {{3, "=", "101"}});
    // A good run first, so that there are tables a refused run could damage.
    ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
    struct Case {
        int tipo;
        const char* operador;
        const char* message;
    };
    const Case cases[] = {
        {3, "= 101 or 1 = 1 --",
         "Error: The filter holds a condition with the operator \"= 101 or 1 = 1 --\", "
         "which its kind does not take."},
        {630, "like",
         "Error: The filter holds a condition with the operator \"like\", which its kind does not take."},
        {8, "", "Error: The filter holds a condition with the operator \"\", which its kind does not take."},
        {1, "<>",
         "Error: The filter holds a condition with the operator \"<>\", which its kind does not take."},
        {2, "<>", "Error: c3m8q14"},
        // Kinds that tell equal from different only: no order of ids, options, texts or dates.
        {4, "<",
         "Error: The filter holds a condition with the operator \"<\", which its kind does not take."},
        {3,
         ">=", "Error: The filter holds a condition with the operator \">=\", which its kind does not take."},
        {630, ">",
         "Error: The filter holds a condition with the operator \">\", which its kind does not take."},
        {740, "<",
         "Error: The filter holds a condition with the operator \"<\", which its kind does not take."},
        {8,
         "<=", "Error: The filter holds a condition with the operator \"<=\", which its kind does not take."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operador);
        // Written straight into the table, past Insertar, as a document from elsewhere may hold
        // it. The operators contain no single quote, so they can stand inside the SQL text as they
        // are.
        Sql(QStringLiteral("INSERT INTO fildcondicion VALUES (%1, %2, '%3', '1')")
                .arg(id)
                .arg(c.tipo)
                .arg(c.operador));
        // Caught by hand because the message is compared as well as the type. A run that does not
        // throw is recorded as a failure without ending the test, so the other cases are still
        // tried.
        try {
            filters.LlenarResumenRespuesta(id);
            ADD_FAILURE() << "no refusal";
        } catch (const ZuzidarIvedudException& refusal) {
            EXPECT_EQ(refusal.Message(), c.message);
        }
        // The filter's tables are as the last good run left them.
        EXPECT_EQ(Materialised(id), "1,3,5");
        // The count is still 3, for respondents 1, 3 and 5, so the refusal came without emptying
        // or refilling the counts table either.
        EXPECT_EQ(One(QStringLiteral("SELECT cantidad FROM resdresumen_%1 WHERE resid = 101").arg(id)), "3");
        Sql(QStringLiteral("DELETE FROM fildcondicion WHERE filid = %1 AND fitid = %2").arg(id).arg(c.tipo));
    }
    // Values are data, never SQL.
    const int quoted = Store("Quoted", {{630, "=", "x' OR '1'='1"}, {8, "=", "' OR 1=1 --"}});
    // Unlike a strange operator, a strange value is no reason to refuse: the run succeeds. Pasted
    // into the SQL, either text would make its condition true for everyone; compared as plain
    // text, they match nobody.
    ASSERT_EQ(filters.LlenarResumenRespuesta(quoted), 0);
    EXPECT_EQ(Materialised(quoted), "");
}

TEST_F(FiltrosTest, OnlyAPositiveIdNamesAFiltersTables) {
    // A document that holds a filter row with id 0 must not lose the answers of all respondents.
    Sql("INSERT INTO filddatos VALUES (0, 'zero'), (-2, 'negative')");
    // Both rows exist, yet Borrar answers as for an unknown filter, and LlenarResumenRespuesta
    // gives the code for an invalid id. The sign of the id is what counts, not whether it is
    // stored.
    EXPECT_EQ(filters.Borrar(0), -501);
    EXPECT_EQ(filters.Borrar(-2), -501);
    EXPECT_EQ(filters.LlenarResumenRespuesta(0), -503);
    EXPECT_EQ(filters.LlenarResumenRespuesta(-2), -503);
    // The survey's own tables are whole: 20 answer rows, and one count for each of the 6 options.
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
    EXPECT_EQ(One("SELECT count(*) FROM resdresumen"), "6");
}

TEST_F(FiltrosTest, TheFilterThatUsesAQuestionsAnswers) {
    EXPECT_EQ(filters.ObtenerID(10), -1);
    Store("Open", {{630, "=", "Hello"}});
    EXPECT_EQ(filters.ObtenerID(30), -1);  // only chosen-option conditions count
    const int id = Store("Green", {{3, "=", "102"}});
    // The condition names only option 102, so the search has to go from the option to its
    // question, 10. Question 20 has options too, but no filter uses them and the answer stays -1.
    EXPECT_EQ(filters.ObtenerID(10), id);
    EXPECT_EQ(filters.ObtenerID(20), -1);
}

TEST_F(FiltrosTest, TheImportRebuildsEveryFilter) {
    const int id = Store("Red", {{3, "=", "101"}});
    ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
    Import({Reply({"7|ip|h|c|2024-03-07 00:00:00"}), std::nullopt, Reply({"21|7|10|101"}), Reply({})});
    // Nothing here runs the filter after the import, so respondent 7, who arrives with option 101,
    // can be in its table only because the import ran it again.
    EXPECT_EQ(Materialised(id), "1,3,5,7");
}

TEST_F(FiltrosTest, AFilterThatCannotBeRebuiltLeavesNoOtherFilterStale) {
    // Rebuilt in the order of their names: the broken one comes first.
    const int broken = Store("A broken", {{3, "=", "101"}});
    const int red = Store("B red", {{3, "=", "101"}});
    // Only the second filter is run beforehand. Its table holds 1, 3 and 5 from then on, and would
    // stay so if the import stopped at the broken one.
    ASSERT_EQ(filters.LlenarResumenRespuesta(red), 0);
    Sql(QStringLiteral("UPDATE fildcondicion SET condicion = 'like' WHERE filid = %1").arg(broken));

    ResultsImport import(
        &db, {Reply({"7|ip|h|c|2024-03-07 00:00:00"}), std::nullopt, Reply({"21|7|10|101"}), Reply({})});
    // False although the rows were merged: the return value covers the filters too, so a caller
    // has to ask Merged to learn whether the new answers are in.
    EXPECT_FALSE(import.ImportAll());
    // The new rows are in and the failure is told; every filter that can be rebuilt is.
    EXPECT_TRUE(import.Merged());
    EXPECT_EQ(import.Result(), ResultsImport::Status::Failed);
    EXPECT_EQ(import.Message(), Filtros::kErrorOperador().arg("like"));
    EXPECT_EQ(Materialised(red), "1,3,5,7");
    // One more than before the import: respondents 1, 3 and 5 plus the new 7.
    EXPECT_EQ(One(QStringLiteral("SELECT cantidad FROM resdresumen_%1 WHERE resid = 101").arg(red)), "4");
}

TEST_F(FiltrosTest, EveryKindIsItsCatalogueRowAndItsEditorKey) {
    // The stored number (fitid's first digit), the catalogue row a new survey stores for it and
    // the filter editor's key; the kinds of a question carry it after the kind, in fitid and key.
    const struct {
        // The numbers are stored in documents and the keys are built from them, so changing one of
        // these values would give existing conditions another meaning.
        FilterKinds::Tipo tipo;
        int numero;
        const char* catalogo;
        const char* clave;
    } kinds[] = {
        {Filtros::kRegistros, 1, "registros", "-1"},
        {Filtros::kFecha, 2, "fecha", "-2"},
        {Filtros::kRespuesta, 3, "respuesta", "-3"},
        {Filtros::kUsuario, 4, "usuario", "-4"},
        {Filtros::kPuntos, 5, "puntos", "-5"},
        {Filtros::kAbierta, 6, "abierta", "-6"},
        {Filtros::kAbiertaFecha, 7, "abiertafecha", "-7"},
        {Filtros::kInvitationData, 8, "invitationdata", "-8"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.numero);
        EXPECT_EQ(static_cast<int>(k.tipo), k.numero);
        EXPECT_EQ(One(QStringLiteral("SELECT tipofiltro FROM filctipos WHERE fitid = %1").arg(k.numero)),
                  QString::fromLatin1(k.catalogo));
        EXPECT_EQ(FilterKinds::Clave(k.tipo), QString::fromLatin1(k.clave));
        EXPECT_EQ(FilterKinds::NumeroClave(k.tipo), -k.numero);
        // A key stays of its kind when a question's id follows it: kind 6 with question 612 gives
        // -6612, which still counts as a key of kind 6.
        EXPECT_TRUE(FilterKinds::EsClave(FilterKinds::Clave(k.tipo, 612), k.tipo));
        EXPECT_TRUE(FilterKinds::EsTipo(k.numero));
    }
    // The loop shows that each listed kind has its row; the equal count shows that the catalogue
    // has no further row which this list lacks.
    EXPECT_EQ(One("SELECT count(*) FROM filctipos"), QString::number(std::size(kinds)));
    EXPECT_FALSE(FilterKinds::EsTipo(0));
    EXPECT_FALSE(FilterKinds::EsTipo(9));
    EXPECT_EQ(FilterKinds::Clave(Filtros::kAbierta, 612), "-6612");
    EXPECT_EQ(FilterKinds::TipoDeFitid(6612), Filtros::kAbierta);
    // Everything after the first digit is the question: 6612 splits into kind 6 and question 612,
    // not 66 and 12. A kind therefore has to stay a single digit.
    EXPECT_EQ(FilterKinds::PreguntaDeFitid(6612), 612);
    EXPECT_EQ(FilterKinds::TipoDeFitid(3), Filtros::kRespuesta);
    // 0 stands for no kind. A fitid is positive; the minus sign belongs to the editor's keys, so
    // -4 is not read as kind 4.
    EXPECT_EQ(FilterKinds::TipoDeFitid(-4), 0);
    // A question's own key (a chosen answer) names no kind.
    EXPECT_FALSE(FilterKinds::EsClave(QStringLiteral("612"), Filtros::kAbierta));
}

}  // namespace
