/*
 * Reads the options of a question back through cRespuestas and compares its list call with its
 * single-value calls, which number positions from 1. The survey comes from SurveyFixture, and
 * question and answer ids are looked up by name instead of being written down. The second test
 * replaces one question's rows to fix their ids, and drops the resddatos table at its end because
 * nothing can be read after that.
 */
#include "common/platform/Exceptions.h"
#include "document/Respuestas.h"
#include "webgen/SurveyFixture.h"
#include "webgen/cRespuestas.h"

namespace {

using AnswerReader = SurveyFixture;

}  // namespace

TEST_F(AnswerReader, EveryQuestionsOptionsByPosition) {
    cRespuestas r(&db);
    const struct {
        const char* question;
        QStringList labels;
    } cases[] = {
        {"Name", {}},
        {"Colour", {"Red", "Green", "Blue"}},
        {"Size", {"S", "M", "L"}},
        {"Country", {"Chile", "Peru"}},
        {"Pets", {"Cat", "Dog"}},
        {"Row B", {"Good", "Bad"}},
        {"Birthday", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        const int preid = questions.value(c.question);
        // Both lists start with an old entry, so a call that appends, or leaves them untouched for
        // a question without options such as Name, fails the comparison.
        QStringList ids{"stale"}, labels{"stale"};
        r.Etiquetas(preid, ids, labels);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(r.Total(preid), c.labels.size());
        QStringList expectedIds;
        for (int n = 1; n <= c.labels.size(); ++n) {
            // Positions count from 1 but labels from 0: for Colour, n = 2 looks up the id of
            // "Colour/Green".
            const int resid = Answer(QString(c.question) + "/" + c.labels.at(n - 1));
            expectedIds << QString::number(resid);
            EXPECT_EQ(r.ResID(preid, n), resid);
            EXPECT_EQ(r.Etiqueta(preid, n), c.labels.at(n - 1));
        }
        EXPECT_EQ(ids, expectedIds);
        EXPECT_EQ(r.UltimoResIDdelPreID(preid), expectedIds.isEmpty() ? 0 : expectedIds.last().toInt());
        // Past the last position: nothing; at or below 0: the first.
        EXPECT_EQ(r.ResID(preid, c.labels.size() + 1), 0);
        EXPECT_EQ(r.Etiqueta(preid, c.labels.size() + 1), "");
        EXPECT_EQ(r.ResID(preid, 0), r.ResID(preid, 1));
        EXPECT_EQ(r.Etiqueta(preid, -2), r.Etiqueta(preid, 1));
    }
    EXPECT_EQ(r.Total(999), 0);
}

TEST_F(AnswerReader, OptionsComeInIdOrderWhateverOrderTheRowsWereWritten) {
    const int preid = questions["Tools"];
    Sql(QStringLiteral("DELETE FROM resddatos WHERE preid = %1").arg(preid));
    // Position 2 tells the two orders apart: it is 903 by id, but would be 902 in the order of
    // writing.
    for (const int resid : {905, 902, 903}) {
        ASSERT_TRUE(
            db.Execute("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (?, ?, ?, ?, 0)",
                       {resid, preid, choices, QStringLiteral("Tool %1").arg(resid)}));
    }
    cRespuestas r(&db);
    QStringList ids, labels;
    r.Etiquetas(preid, ids, labels);
    EXPECT_EQ(ids, (QStringList{"902", "903", "905"}));
    EXPECT_EQ(labels, (QStringList{"Tool 902", "Tool 903", "Tool 905"}));
    EXPECT_EQ(r.ResID(preid, 2), 903);
    EXPECT_EQ(r.UltimoResIDdelPreID(preid), 905);
    // The same order as the answer table's own list, which the editors show.
    QList<int> listed;
    ASSERT_EQ(Respuestas(&db).ObtenerRespuestasIDs(preid, listed), 1);
    EXPECT_EQ(listed, (QList<int>{902, 903, 905}));

    Sql("DROP TABLE resddatos");
    // With the table gone both calls must throw; a total of 0 or empty lists would look like a
    // question without options.
    EXPECT_EQ(FailureOf<RuntimeException>([&] { r.Total(preid); }), "InvalidSQLiteParameter");
    EXPECT_EQ(FailureOf<RuntimeException>([&] { r.Etiquetas(preid, ids, labels); }),
              "InvalidSQLiteParameter");
}
