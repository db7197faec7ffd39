// Each kind of condition, saved as the filter editor saves it, selects exactly the respondents
// that a query written by hand selects in the sqlite3 tool, and every count under the filter (its
// respondents, its answers per option) follows.
#include <gtest/gtest.h>

#include "analysis/FilterDraft.h"
#include "document/Resultados.h"
#include "document/ResultsFixture.h"
#include "support/TestSupport.h"

namespace {

class FilterDraftPeerTest : public OnResults {};

// Every case goes the whole way: one row becomes a draft, Guardar stores it as a filter and builds
// its tables, and the tables are read back from the file. The filters pile up in one document, so
// each case gets its own id.
TEST_F(FilterDraftPeerTest, EachKindSelectsTheRespondentsOfAReferenceQuery) {
    ImportFixture();
    const QString withAnswers = "SELECT DISTINCT susid FROM ovanswers";
    struct Case {
        const char* name;
        FilterConditionRow row;
        // It is used as a subquery from which susid is selected, so its result column must be
        // called susid and hold each respondent once.
        QString reference;
    };
    // "Not chosen" means that another option of question 10 was answered: a respondent who skipped
    // the question is not selected. The date question is typed as 2024-03-05 but compared with the
    // stored answer 03/05/24.
    const Case cases[] = {
        {"records",
         {FilterDraft::kRegistros(), "-1", "<=", "3", {}},
         withAnswers + " ORDER BY susid LIMIT 3"},
        {"date",
         {FilterDraft::kFecha(), "-2", ">=", "2024-03-02", {}},
         "SELECT DISTINCT a.susid FROM ovanswers a JOIN ovusers u ON u.susid = a.susid "
         "WHERE substr(u.answerdate, 1, 10) >= '2024-03-02'"},
        {"answer", {"Page --> Q10", "10", "=", "Red", "101"}, withAnswers + " WHERE resid = 101"},
        {"answer not chosen",
         {"Page --> Q10", "10", "<>", "Red", "101"},
         withAnswers + " WHERE preid = 10 AND resid <> 101"},
        {"user ids",
         {FilterDraft::kIDUsuario(), "-4", "=", "1,4-5", {}},
         withAnswers + " WHERE susid IN (1, 4, 5)"},
        {"other user ids",
         {FilterDraft::kIDUsuario(), "-4", "<>", "1,4-5", {}},
         withAnswers + " WHERE susid NOT IN (1, 4, 5)"},
        {"points",
         {FilterDraft::kPuntaje(), "-5", ">", "5", {}},
         "SELECT a.susid FROM ovanswers a JOIN resddatos r ON r.resid = a.resid GROUP BY a.susid "
         "HAVING sum(r.valor) > 5"},
        {"open text",
         {"Page --> Q30", "-630", "=", "Hello", {}},
         "SELECT DISTINCT a.susid FROM ovanswers a JOIN ovextras e ON e.sreid = a.sreid "
         "WHERE a.preid = 30 AND e.extraanswer = 'Hello'"},
        {"date question",
         {"Page --> Q40", "-740", "=", "2024-03-05", {}},
         "SELECT DISTINCT a.susid FROM ovanswers a JOIN ovextras e ON e.sreid = a.sreid "
         "WHERE a.preid = 40 AND e.extraanswer = '03/05/24'"},
        {"invitation data",
         {FilterDraft::kInvitationData(), "-8", "=", "team A", {}},
         "SELECT DISTINCT a.susid FROM ovanswers a JOIN ovinvitations i ON i.susid = a.susid "
         "WHERE 'team A' IN (i.username, i.email, i.extradata)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterDraft draft;
        draft.nombre = QString::fromUtf8(c.name);
        draft.filas = {c.row};
        const OutcomeWith<int> saved = draft.Guardar(&db);
        ASSERT_TRUE(saved.Written()) << saved.Text().toStdString();
        // The reference queries read the file at path and not the open connection, so the new
        // filter has to be saved there first.
        ASSERT_TRUE(document.Save().Written());
        // The filter's id is the suffix of its tables: filter 2 has its answers in ovanswers_2.
        const QString respondents =
            QStringLiteral("SELECT DISTINCT susid FROM ovanswers_%1 ORDER BY susid").arg(saved.value);
        const QStringList expected =
            Sqlite3Lines(path, "SELECT susid FROM (" + c.reference + ") ORDER BY susid");
        EXPECT_EQ(Sqlite3Lines(path, respondents), expected);
        // Two empty lists would be equal too, so a case that selects nobody would prove nothing.
        EXPECT_FALSE(expected.isEmpty());
        // The counts shown under the filter: its respondents, and each option's answers.
        EXPECT_EQ(Resultados(&db).GetTotalSurveyRespondants(saved.value), expected.size());
        // GROUP BY gives no row for an option nobody chose, so options with a count of zero are
        // left out on the summary's side as well.
        EXPECT_EQ(Sqlite3Lines(path, QStringLiteral("SELECT resid || ' ' || cantidad FROM resdresumen_%1 "
                                                    "WHERE cantidad > 0 ORDER BY resid")
                                         .arg(saved.value)),
                  Sqlite3Lines(
                      path, "SELECT resid || ' ' || count(*) FROM ovanswers WHERE resid > 0 AND susid IN (" +
                                c.reference + ") GROUP BY resid ORDER BY resid"));
    }
    // Filter 1 is the first case's, with at most three respondents; 0 stands for no filter.
    EXPECT_LT(Resultados(&db).GetTotalSurveyRespondants(1), Resultados(&db).GetTotalSurveyRespondants(0));
}

}  // namespace
