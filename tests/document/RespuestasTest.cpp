// Answer options, answer counts rebuilt from a small results fixture, open answers paged and
// sorted, and open-answer groups, all for every respondent and under a filter.
#include <gtest/gtest.h>

#include <functional>

#include "common/platform/Exceptions.h"
#include "document/Respuestas.h"
#include "document/RespuestasAbiertasIndice.h"
#include "document/StructureFixture.h"

namespace {

class AnswersTest : public OnSurvey {
  public:
    // Joins the ids in the order received, so a comparison with "1,3,4" checks order as well as
    // content.
    QString Ids(const QList<int>& ids) {
        QStringList texts;
        for (const int id : ids) {
            texts << QString::number(id);
        }
        return texts.join(',');
    }

    Respuestas answers{&db};
};

// ---- Answer options ----

TEST_F(AnswersTest, OptionsGetDocumentWideIdsAndComeBackPerQuestionInInsertionOrder) {
    AddQuestion(10, 1);
    AddQuestion(20, 2);
    // The inserts alternate between the two questions to show that ids run across the document:
    // question 10 ends up with 1, 3 and 4, and question 20 has 2.
    EXPECT_EQ(answers.Insertar(10, "a"), 1);
    EXPECT_EQ(answers.Insertar(20, "x"), 2);
    EXPECT_EQ(answers.Insertar(10, "b"), 3);
    EXPECT_EQ(answers.Insertar(10, "c"), 4);
    // The 99 must be gone after the call, which shows that the list is replaced and not added to.
    QList<int> ids{99};
    EXPECT_EQ(answers.ObtenerRespuestasIDs(10, ids), 1);
    EXPECT_EQ(Ids(ids), "1,3,4");

    // The new option takes its question's page and no points.
    EXPECT_EQ(answers.ObtenerPagID(2), 2);
    EXPECT_EQ(answers.ObtenerPreID(2), 20);
    EXPECT_EQ(answers.ObtenerValor(2), 0);
    // Success answers the option's id, here 2, and not a plain 1. Negative points are accepted.
    EXPECT_EQ(answers.ActualizarValorPuntos(2, -5), 2);
    EXPECT_EQ(answers.ObtenerValor(2), -5);
    // SQLite can keep a text such as '-5' in a column, so the stored type is checked apart from
    // the value.
    EXPECT_EQ(One("SELECT typeof(valor) FROM resddatos WHERE resid = 2"), "integer");

    // Deleting the highest option frees its id; only that row goes.
    EXPECT_EQ(answers.Borrar(4), 1);
    // The highest id left is 3, so the next option gets 4 again, this time for question 20. An id
    // kept from a deleted option may therefore point to another question's option later.
    EXPECT_EQ(answers.Insertar(20, "y"), 4);
    EXPECT_EQ(answers.ObtenerRespuestasIDs(10, ids), 1);
    EXPECT_EQ(Ids(ids), "1,3");
    EXPECT_EQ(answers.Borrar(1), 1);
    EXPECT_EQ(answers.Borrar(3), 1);
    // A question that exists but has no options gives -301 and an empty list. A question that does
    // not exist gives -303.
    EXPECT_EQ(answers.ObtenerRespuestasIDs(10, ids), -301);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(One("SELECT count(*) FROM resddatos WHERE preid NOT IN (SELECT preid FROM preddatos)"), "0");
}

TEST_F(AnswersTest, LabelsKeepQuotesAndBlanks) {
    AddQuestion(10, 1);
    // Blanks at both ends, both kinds of quote, a backslash and a percent sign must all come back
    // unchanged, so the label is neither trimmed nor broken by the SQL around it.
    const QString label = "  It's \"fine\" \\ 100% ";
    const int id = answers.Insertar(10, label);
    ASSERT_GT(id, 0);
    EXPECT_EQ(answers.ObtenerEtiqueta(id), label);
    EXPECT_EQ(answers.Actualizar(id, "O'Neil's"), id);
    EXPECT_EQ(answers.ObtenerEtiqueta(id), "O'Neil's");

    Diccionario data;
    data.insert("other", 1);
    ASSERT_EQ(answers.ObtenerDatos(id, data), 1);
    // Five fields of the option plus the "other" entry that was there before, which the call
    // leaves alone.
    EXPECT_EQ(data.size(), 6);
    EXPECT_EQ(data.value("resid").toInt(), id);
    EXPECT_EQ(data.value("paginaid").toInt(), 1);
    EXPECT_EQ(data.value("preguntaid").toInt(), 10);
    EXPECT_EQ(data.value("etiqueta").toString(), "O'Neil's");
    EXPECT_EQ(data.value("valor").toInt(), 0);
    EXPECT_EQ(data.value("other").toInt(), 1);
}

TEST_F(AnswersTest, BadArgumentsAnswerTheirCodesAndWriteNothing) {
    AddQuestion(10, 1);
    AddQuestion(11, 0);  // a question without page
    ASSERT_EQ(answers.Insertar(10, "a"), 1);
    Diccionario data;
    QList<int> ids;
    // The first case has an empty label and a missing question, and its -305 shows that the label
    // is checked first. A missing option gives -302 to the calls that update it but -301 to those
    // that read or delete it.
    const struct {
        const char* what;
        std::function<int()> call;
        int expected;
    } cases[] = {
        {"insert without label, even for a missing question", [&] { return answers.Insertar(99, ""); }, -305},
        {"insert for a missing question", [&] { return answers.Insertar(99, "a"); }, -303},
        {"insert for a question on no page", [&] { return answers.Insertar(11, "a"); }, -306},
        {"update without label", [&] { return answers.Actualizar(1, ""); }, -305},
        {"update a missing option", [&] { return answers.Actualizar(9, "b"); }, -302},
        {"delete id 0", [&] { return answers.Borrar(0); }, -301},
        {"delete a missing option", [&] { return answers.Borrar(9); }, -301},
        {"read id 0", [&] { return answers.ObtenerDatos(0, data); }, -301},
        {"read a missing option", [&] { return answers.ObtenerDatos(9, data); }, -301},
        {"options of a missing question", [&] { return answers.ObtenerRespuestasIDs(99, ids); }, -303},
        {"points of id 0", [&] { return answers.ActualizarValorPuntos(0, 5); }, -302},
        {"value of id -1", [&] { return answers.ObtenerValor(-1); }, -301},
        {"question of a missing option", [&] { return answers.ObtenerPreID(9); }, -301},
        {"page of a missing option", [&] { return answers.ObtenerPagID(9); }, -301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.expected);
    }
    EXPECT_TRUE(data.isEmpty());
    // This getter returns text and so has no room for an error code. An unknown id looks the same
    // as an empty label.
    EXPECT_EQ(answers.ObtenerEtiqueta(9), "");
    EXPECT_EQ(answers.ObtenerEtiqueta(0), "");
    // The one option made at the start is still the only row, with its label and points as they
    // were.
    EXPECT_EQ(All("SELECT resid, preid, pagid, etiqueta, valor FROM resddatos"), QStringList{"1|10|1|a|0"});
}

// ---- Answer counts ----

// Question 10 on page 1 with options 3, 4, 5 and question 20 on page 2 with options 1, 2 (made
// first). Respondents 1 and 2 chose option 3, respondent 3 skipped question 10, respondent 1
// chose option 1. Filter 3 holds respondent 1 only.
class CountsTest : public AnswersTest {
  public:
    void SetUp() override {
        AnswersTest::SetUp();
        AddQuestion(10, 1);
        AddQuestion(20, 2);
        // The order of this list fixes the ids: yes 1, no 2, red 3, green 4, blue 5. The options
        // of page 2 come first on purpose, so that order by page and order by id differ.
        const struct {
            int preid;
            const char* label;
        } options[] = {{20, "yes"}, {20, "no"}, {10, "red"}, {10, "green"}, {10, "blue"}};
        for (const auto& option : options) {
            ASSERT_GT(answers.Insertar(option.preid, option.label), 0);
        }
        // A resid of 0 marks a skipped question. Respondents 2 and 3 have no row at all for
        // question 20, and that does not count as skipping it.
        Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 10, 3), (2, 2, 10, 3), "
            "(3, 3, 10, 0), (4, 1, 20, 1)");
        // A filter has its own copies of the tables, with the filter id as suffix. This one
        // receives the two answers of respondent 1.
        Sql("CREATE TABLE ovanswers_3 (sreid integer, susid integer, preid integer, resid integer)");
        Sql("INSERT INTO ovanswers_3 SELECT * FROM ovanswers WHERE susid = 1");
        // The filter's counts are written by hand here, for the options of question 10 only.
        Sql("CREATE TABLE resdresumen_3 (rreid integer primary key, resid integer, cantidad integer)");
        Sql("INSERT INTO resdresumen_3 VALUES (1, 3, 1), (2, 4, 0), (3, 5, 0)");
    }
    QString Counts(int preid, int filid) {
        // The three lists start with stale entries so that every call shows whether it clears
        // them, on success and on failure.
        QList<int> ids{7};
        QStringList labels{"x"};
        QList<double> counts{1.5};
        const int status = answers.ObtenerResumenRespuesta(preid, ids, labels, counts, filid);
        // A negative status becomes the returned text, so a test can compare an error code and a
        // list of counts in the same way.
        if (status < 0) {
            EXPECT_TRUE(ids.isEmpty() && labels.isEmpty() && counts.isEmpty());
            return QString::number(status);
        }
        // The lists run in parallel, one entry per option, and the loop below relies on their
        // having equal length.
        EXPECT_EQ(ids.size(), labels.size());
        EXPECT_EQ(ids.size(), counts.size());
        QStringList rows;
        for (int i = 0; i < ids.size(); ++i) {
            rows << QStringLiteral("%1 %2 %3").arg(ids[i]).arg(labels[i]).arg(counts[i]);
        }
        return rows.join(", ");
    }
};

TEST_F(CountsTest, RebuildCountsEveryOptionInPageQuestionAndOptionOrder) {
    EXPECT_EQ(Counts(10, 0), "-303");                  // nothing before the first rebuild
    Sql("INSERT INTO resdresumen VALUES (1, 77, 9)");  // a stale row goes with the rebuild
    EXPECT_EQ(answers.LlenarResumenRespuesta(), 0);
    // Row numbers follow page, question and option, so options 3, 4 and 5 of page 1 come before 1
    // and 2 of page 2. Options nobody chose get a row with 0.
    EXPECT_EQ(All("SELECT rreid, resid, cantidad FROM resdresumen ORDER BY rreid"),
              (QStringList{"1|3|2", "2|4|0", "3|5|0", "4|1|1", "5|2|0"}));
    // The respondents' total and the skipped counts stand beside the counts, not among them.
    EXPECT_EQ(All("SELECT preid, cantidad FROM resdcifras WHERE preid >= 0 ORDER BY preid"),
              (QStringList{"0|3", "10|1"}));
    // The old rows are replaced. If they were added to, the counts below would be 10 and 4.
    EXPECT_EQ(answers.LlenarResumenRespuesta(), 0);  // a second rebuild writes the same
    EXPECT_EQ(One("SELECT count(*) FROM resdresumen"), "5");
    EXPECT_EQ(One("SELECT count(*) FROM resdcifras WHERE preid >= 0"), "2");

    EXPECT_EQ(Counts(10, 0), "3 red 2, 4 green 0, 5 blue 0");
    // Filter -1 means every respondent, just as 0 does.
    EXPECT_EQ(Counts(10, -1), "3 red 2, 4 green 0, 5 blue 0");
    // Filter 3 reads its own table, where red has 1 instead of 2.
    EXPECT_EQ(Counts(10, 3), "3 red 1, 4 green 0, 5 blue 0");
    EXPECT_EQ(Counts(20, 0), "1 yes 1, 2 no 0");
    EXPECT_EQ(answers.CantidadSkipped(10, 0), 1);
    // The one who skipped is respondent 3, who is outside filter 3.
    EXPECT_EQ(answers.CantidadSkipped(10, 3), 0);
    EXPECT_EQ(answers.CantidadSkipped(20, 0), 0);
    // Every question's at once: the same counts, a question nobody skipped left out.
    EXPECT_EQ(answers.CantidadesSkipped(0), (QHash<int, int>{{10, 1}}));
    EXPECT_EQ(answers.CantidadesSkipped(3), (QHash<int, int>{}));

    // Options added or deleted since the last rebuild are not listed.
    ASSERT_EQ(answers.Insertar(10, "white"), 6);
    ASSERT_EQ(answers.Borrar(4), 1);
    // The list needs both a stored count and an existing option: white (6) has no count yet, and
    // green (4) has a count but no option any more.
    EXPECT_EQ(Counts(10, 0), "3 red 2, 5 blue 0");
}

TEST_F(CountsTest, RebuildWithoutOptionsOrResults) {
    Sql("DELETE FROM ovanswers");
    EXPECT_EQ(answers.LlenarResumenRespuesta(), 0);
    // Without answers every option still gets its row, each with 0.
    EXPECT_EQ(One("SELECT group_concat(cantidad) FROM resdresumen"), "0,0,0,0,0");
    Sql("DELETE FROM resddatos");
    EXPECT_EQ(answers.LlenarResumenRespuesta(), 0);
    EXPECT_EQ(One("SELECT count(*) FROM resdresumen"), "0");
    // The respondents' row is written even when there are none, so a rebuilt empty survey differs
    // from one that was never rebuilt.
    EXPECT_EQ(All("SELECT preid, cantidad FROM resdcifras WHERE preid >= 0"), QStringList{"0|0"});
    EXPECT_EQ(answers.BorrarResumenRespuesta(), 1);
}

TEST_F(CountsTest, ARebuildRefusedHalfWayKeepsTheLastCounts) {
    ASSERT_EQ(answers.LlenarResumenRespuesta(), 0);
    // With this answer a completed rebuild would give option 2 a count of 1 and raise the
    // respondents to 4, so old and new figures cannot be confused.
    Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (5, 4, 20, 2)");
    // Option 1 is the fourth in the order of the rebuild, after 3, 4 and 5, so the refusal does
    // not hit the first row.
    RefuseOn("INSERT", "resdresumen", "NEW.resid = 1");
    EXPECT_THROW(answers.LlenarResumenRespuesta(), DBStructureException);
    // Option 2 still has 0 and the total below is still 3. The old rows were cleared and then
    // brought back, or else were not yet touched; either way the caller sees the last complete
    // counts.
    EXPECT_EQ(One("SELECT group_concat(resid || ':' || cantidad) FROM resdresumen"), "3:2,4:0,5:0,1:1,2:0");
    EXPECT_EQ(One("SELECT group_concat(preid || ':' || cantidad) FROM resdcifras WHERE preid >= 0"),
              "0:3,10:1");
    EXPECT_TRUE(db.InTransaction());
}

TEST_F(CountsTest, AFilterWhoseTablesAreMissingFailsWithTheCallSiteCode) {
    QList<int> ids;
    QStringList texts;
    QList<int> users;
    try {
        // There is no ovanswers_8 table. Unlike a bad argument, this surfaces as an exception and
        // not as a negative status.
        answers.ObtenerRespuestasAbiertas(10, ids, texts, users, -1, -1, 8, false);
        FAIL();
    } catch (const DBStructureException& failure) {
        EXPECT_EQ(failure.Code(), "c8m15q1");
        // The exception carries the failed statement, from which the missing table can be read.
        EXPECT_TRUE(failure.Sql().contains("ovanswers_8"));
    }
}

// ---- Open answers ----

// Question 10 with open texts; respondent 3 is outside filter 3.
class OpenAnswersTest : public AnswersTest {
  public:
    void SetUp() override {
        AnswersTest::SetUp();
        AddQuestion(10, 1, 1);
        AddQuestion(20, 1, 1);
        // Each of the seven respondents gives one answer, six to question 10 and one to question
        // 20. The resid is 0 because the answer is a typed text.
        Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 10, 0), (2, 2, 10, 0), "
            "(3, 3, 10, 0), (4, 4, 10, 0), (5, 5, 10, 0), (6, 6, 10, 0), (7, 7, 20, 0)");
        // A text points to its answer through sreid and has an id of its own in sraid. Three texts
        // are borderline: 14 is empty, 15 is NULL and 16 is a single blank.
        Sql("INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (11, 1, 'banana'), (12, 2, 'apple'), "
            "(13, 3, 'Apple'), (14, 4, ''), (15, 5, NULL), (16, 6, ' '), (17, 7, 'other question')");
        Sql("CREATE TABLE ovanswers_3 (sreid integer, susid integer, preid integer, resid integer)");
        Sql("INSERT INTO ovanswers_3 SELECT * FROM ovanswers WHERE susid <> 3");
    }
    // Rows come back as "id:text:respondent". A from and count of -1 ask for the whole list.
    QString Open(int preid, int from, int count, int filid, bool sorted) {
        QList<int> ids{1};
        QStringList texts{"x"};
        QList<int> users{1};
        const int status =
            answers.ObtenerRespuestasAbiertas(preid, ids, texts, users, from, count, filid, sorted);
        if (status < 0) {
            EXPECT_TRUE(ids.isEmpty() && texts.isEmpty() && users.isEmpty());
            return QString::number(status);
        }
        QStringList rows;
        for (int i = 0; i < ids.size(); ++i) {
            rows << QStringLiteral("%1:%2:%3").arg(ids[i]).arg(texts[i]).arg(users[i]);
        }
        return rows.join(',');
    }
};

TEST_F(OpenAnswersTest, SortedFoldsLetterCaseAndLeavesOutEmptyTexts) {
    // The blank text 16 is listed, while 14 (empty) and 15 (NULL) are not. "Apple" comes before
    // "apple" although its id is higher, so the ids do not decide that pair.
    EXPECT_EQ(Open(10, -1, -1, 0, true), "16: :6,13:Apple:3,12:apple:2,11:banana:1");
    EXPECT_EQ(Open(10, -1, -1, 3, true), "16: :6,12:apple:2,11:banana:1");
    // Without sorting, the rows follow the text ids.
    EXPECT_EQ(Open(10, -1, -1, 0, false), "11:banana:1,12:apple:2,13:Apple:3,16: :6");
    // The start counts from 0 over the listed rows only: of 16, 13, 12, 11, start 1 and count 2
    // take 13 and 12.
    EXPECT_EQ(Open(10, 1, 2, 0, true), "13:Apple:3,12:apple:2");
    // Four rows are listed, at 0 to 3, so a start of 4 is past the end. That gives the same -303
    // as a question without any text.
    EXPECT_EQ(Open(10, 4, 35, 0, true), "-303");
    Sql("UPDATE ovextras SET extraanswer = '' WHERE sraid IN (11, 12, 13, 16)");
    EXPECT_EQ(Open(10, -1, -1, 0, true), "-303");
    // The totals cover all questions. With true only texts that are not empty count, which leaves
    // 17 of question 20; with false all seven rows do.
    EXPECT_EQ(answers.TotalRespuestasAbiertas(true), 1);
    EXPECT_EQ(answers.TotalRespuestasAbiertas(false), 7);
}

TEST_F(OpenAnswersTest, PagesOf35RowsNeitherRepeatNorSkipARow) {
    Sql("DELETE FROM ovextras");
    Sql("DELETE FROM ovanswers");
    // 80 answers inserted in an order unlike their ids.
    for (int i = 0; i < 80; ++i) {
        // 37 and 80 share no factor, so the 80 ids are all different while jumping about: 1000,
        // 1037, 1074, 1031 and so on.
        const int sraid = 1000 + (i * 37) % 80;
        Sql(QStringLiteral("INSERT INTO ovanswers VALUES (%1, %1, 10, 0)").arg(sraid));
        // Only seven different texts exist, so each is shared by 11 or 12 answers. Sorted pages
        // can stay consistent only if equal texts are put in a fixed order as well.
        Sql(QStringLiteral("INSERT INTO ovextras VALUES (%1, %1, 'text %2')").arg(sraid).arg(i % 7));
    }
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "unsorted");
        QList<int> all;
        QStringList texts;
        QList<int> users;
        // The whole list, read in one call, is the yardstick for the pages below.
        ASSERT_EQ(answers.ObtenerRespuestasAbiertas(10, all, texts, users, -1, -1, 0, sorted), 1);
        ASSERT_EQ(all.size(), 80);
        QList<int> paged;
        for (int from = 0; from < 80; from += 35) {
            QList<int> page;
            ASSERT_EQ(answers.ObtenerRespuestasAbiertas(10, page, texts, users, from, 35, 0, sorted), 1);
            // The starts are 0, 35 and 70, and the last page holds the remaining 10 rows.
            EXPECT_EQ(page.size(), from == 70 ? 10 : 35);
            paged += page;
        }
        // Equality of the joined pages with the full list rules out a repeated row, a skipped row
        // and a change of order between calls.
        EXPECT_EQ(paged, all);
        QList<int> first;
        // A start of -1 together with a count begins at the first row, as 0 does.
        ASSERT_EQ(answers.ObtenerRespuestasAbiertas(10, first, texts, users, -1, 35, 0, sorted), 1);
        EXPECT_EQ(first, all.mid(0, 35));
        QList<int> second;
        ASSERT_EQ(answers.ObtenerRespuestasAbiertas(10, second, texts, users, 35, 35, 0, sorted), 1);
        EXPECT_EQ(second, all.mid(35, 35));
    }
}

// Every question's typed answers found in one pass give what the question's own read gives
// unsorted, whole and in slices, for every filter; kept in memory or read again by their rows.
TEST_F(OpenAnswersTest, OnePassOverTheTypedAnswersReadsEveryQuestionAsItsOwnReadDoes) {
    // Filter 3's table was copied in SetUp, so these two answers exist only without a filter.
    // Question 30 thus has one text for everybody and none under the filter.
    Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (8, 1, 20, 0), (9, 2, 30, 0)");
    // Text 9 of question 20 is inserted after 17 but must be read before it, so the pass has to
    // follow the ids and not the order of insertion.
    Sql("INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (9, 8, 'first of 20'), (18, 9, 'none')");
    for (const qint64 presupuesto : {RespuestasAbiertasIndice::kTextosGuardados, qint64{0}}) {
        for (const int filid : {0, 3}) {
            RespuestasAbiertasIndice indice(&db, filid, presupuesto);
            // Question 40 has no answers at all, which covers a question the pass over the texts
            // never meets.
            for (const int preid : {10, 20, 30, 40}) {
                SCOPED_TRACE(QStringLiteral("question %1, filter %2, budget %3")
                                 .arg(preid)
                                 .arg(filid)
                                 .arg(presupuesto)
                                 .toStdString());
                const QString own = Open(preid, -1, -1, filid, false);
                QStringList rows;
                // Slices of two split question 10 evenly without a filter (four texts) and leave a
                // last slice of one under filter 3 (three texts).
                for (qsizetype from = 0; from < indice.Cantidad(preid); from += 2) {
                    // New lists for each slice, so the comparison does not depend on whether Leer
                    // clears them or adds to them.
                    QList<int> ids;
                    QStringList texts;
                    QList<int> users;
                    indice.Leer(preid, from, 2, ids, texts, users);
                    for (qsizetype i = 0; i < ids.size(); ++i) {
                        rows << QStringLiteral("%1:%2:%3").arg(ids[i]).arg(texts[i]).arg(users[i]);
                    }
                }
                // The index has no error code for an empty question, it just counts 0, whereas the
                // question's own read answers -303. The two are matched up here.
                EXPECT_EQ(rows.isEmpty() ? QStringLiteral("-303") : rows.join(','), own);
            }
        }
    }
}

// ---- Open-answer groups ----

TEST_F(OpenAnswersTest, GroupsListLargestFirstAndHideMembersOutsideTheFilter) {
    EXPECT_EQ(answers.CrearGrupo("Fruit's"), 1);
    // An empty name is accepted and still gets a group of its own.
    EXPECT_EQ(answers.CrearGrupo(""), 2);
    EXPECT_EQ(One("SELECT agruparcomo FROM gruddatos WHERE gruid = 1"), "Fruit's");
    // With no answers to add the call succeeds and writes nothing.
    EXPECT_EQ(answers.InsertarGrupoExistente({}, 1), 1);
    EXPECT_EQ(One("SELECT count(*) FROM grudrespuestas"), "0");

    QList<int> ids{5};
    QStringList labels{"x"};
    QList<double> counts{1};
    // Both groups exist, but neither has a member yet. A group belongs to a question only through
    // the answers in it, so question 10 has no groups and the call gives -311.
    EXPECT_EQ(answers.ObtenerGrupo(10, ids, labels, counts, 0), -311);
    EXPECT_TRUE(ids.isEmpty() && labels.isEmpty() && counts.isEmpty());

    EXPECT_EQ(answers.InsertarGrupoExistente({11}, 1), 1);
    // Text 14 is the empty one. It enters the group like the others, which matters for the count
    // and the listing below.
    EXPECT_EQ(answers.InsertarGrupoExistente({12, 13, 14}, 2), 1);
    ASSERT_EQ(answers.ObtenerGrupo(10, ids, labels, counts, 0), 1);
    // Group 2 has three members and group 1 has one, so the order is by size and not by id.
    EXPECT_EQ(ids, (QList<int>{2, 1}));
    EXPECT_EQ(labels, (QStringList{"", "Fruit's"}));
    EXPECT_EQ(counts, (QList<double>{3.0, 1.0}));  // the empty text counts as a member
    EXPECT_EQ(answers.ObtenerGrupo(20, ids, labels, counts, 0), -311);

    // Respondent 3 (option 13) is outside filter 3.
    ASSERT_EQ(answers.ObtenerGrupo(10, ids, labels, counts, 3), 1);
    EXPECT_EQ(counts, (QList<double>{2.0, 1.0}));
    QStringList texts;
    ASSERT_EQ(answers.ObtenerRespuestasAbiertasGrupo(2, ids, texts, 0), 1);
    EXPECT_EQ(texts, (QStringList{"Apple", "apple"}));  // the empty member is not listed
    ASSERT_EQ(answers.ObtenerRespuestasAbiertasGrupo(2, ids, texts, 3), 1);
    // Of members 12, 13 and 14, filter 3 leaves out 13, and 14 has no text to show.
    EXPECT_EQ(ids, QList<int>{12});

    // A group whose only member is outside the filter.
    ASSERT_EQ(answers.CrearGrupo("Lone"), 3);
    ASSERT_EQ(answers.InsertarGrupoExistente({13, 16}, 3), 1);
    // Text 16 belongs to respondent 6 and text 13 to respondent 3, who is already outside. Without
    // this row, group 3 has no member left under filter 3.
    Sql("DELETE FROM ovanswers_3 WHERE susid = 6");
    ASSERT_EQ(answers.ObtenerRespuestasAbiertasGrupo(3, ids, texts, 0), 1);
    EXPECT_EQ(texts, (QStringList{" ", "Apple"}));  // a blank text is a text
    ASSERT_EQ(answers.ObtenerRespuestasAbiertasGrupo(3, ids, texts, 3), 1);
    // A group that exists but has nothing to show succeeds with empty lists. The -311 at the end
    // of this test is for a group id that does not exist.
    EXPECT_TRUE(ids.isEmpty() && texts.isEmpty());
    ASSERT_EQ(answers.ObtenerGrupo(10, ids, labels, counts, 3), 1);
    // Under the filter such a group is left out of the list altogether, not shown with a count of
    // 0.
    EXPECT_FALSE(ids.contains(3));
    EXPECT_EQ(answers.ObtenerRespuestasAbiertasGrupo(9, ids, texts, 0), -311);
}

TEST_F(OpenAnswersTest, MergingAndDeletingGroupsLeaveNoStrandedMembership) {
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(answers.CrearGrupo(QStringLiteral("G%1").arg(i)), i);
    }
    ASSERT_EQ(answers.InsertarGrupoExistente({11, 12}, 2), 1);
    ASSERT_EQ(answers.InsertarGrupoExistente({13}, 3), 1);
    ASSERT_EQ(answers.InsertarGrupoExistente({16}, 4), 1);

    // Success is 0 here, not 1 as for the other group calls. The members move to group 4, the
    // emptied groups 2 and 3 disappear, and group 1, which was not named, stays.
    EXPECT_EQ(answers.AgruparGrupos({2, 3}, 4), 0);
    EXPECT_EQ(All("SELECT gruid FROM gruddatos ORDER BY gruid"), (QStringList{"1", "4"}));
    EXPECT_EQ(All("SELECT sraid FROM grudrespuestas WHERE gruid = 4 ORDER BY sraid"),
              (QStringList{"11", "12", "13", "16"}));

    // The target among the groups to merge keeps its row and its members.
    EXPECT_EQ(answers.AgruparGrupos({4, 1}, 4), 0);
    EXPECT_EQ(All("SELECT gruid FROM gruddatos"), QStringList{"4"});
    EXPECT_EQ(One("SELECT count(*) FROM grudrespuestas WHERE gruid = 4"), "4");

    for (const int bad : {0, -1, 9}) {
        EXPECT_EQ(answers.BorrarGrupo(bad), -312);
    }
    // The refused deletes touched no membership.
    EXPECT_EQ(One("SELECT count(*) FROM grudrespuestas"), "4");
    // The memberships must go with the group, since ids of deleted groups would otherwise remain
    // in grudrespuestas.
    EXPECT_EQ(answers.BorrarGrupo(4), 1);
    EXPECT_EQ(One("SELECT count(*) FROM gruddatos"), "0");
    EXPECT_EQ(One("SELECT count(*) FROM grudrespuestas"), "0");
    EXPECT_EQ(One("SELECT count(*) FROM ovextras"), "7");  // the answers themselves stay
}

}  // namespace
