// The results store's queries, respondents, discards, scores and purge, the details view's
// column list, one respondent's answer as text and the cross-tabulation counts, on a survey with
// imported results.
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "document/Resultados.h"
#include "document/ResultsFixture.h"

namespace {

QString Join(const QList<int>& ids) {
    QStringList texts;
    for (const int id : ids) {
        texts << QString::number(id);
    }
    return texts.join(',');
}

class ResultadosTest : public OnResults {
  public:
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
        // Filter 3 keeps respondents 1 and 4; filter 8 has no tables.
        Sql("CREATE TABLE ovanswers_3 AS SELECT * FROM ovanswers WHERE susid IN (1, 4)");
    }

    Resultados results{&db};
};

TEST_F(ResultadosTest, QueriesReadTheAnswersOfTheFilterId) {
    QList<int> ids{99};
    for (const int none : {0, -1}) {
        EXPECT_EQ(results.Usuarios(ids, none), 5);
        EXPECT_EQ(Join(ids), "1,2,3,4,5");  // respondent 6 has no answers
    }
    EXPECT_EQ(results.Usuarios(ids, 3), 2);
    EXPECT_EQ(Join(ids), "1,4");

    // All chosen options, one respondent's, one question's, under a filter; skipped and open
    // rows carry none.
    EXPECT_EQ(results.Respuestas(ids, 0, 0, 0), 11);
    EXPECT_EQ(results.Respuestas(ids, 0, 0, 3), 1);
    EXPECT_EQ(Join(ids), "101");
    EXPECT_EQ(results.Respuestas(ids, 0, 20, 1), 2);
    EXPECT_EQ(results.Respuestas(ids, 3, 10, 0), 2);
    EXPECT_EQ(results.Respuestas(ids, 0, 30, 0), 0);

    EXPECT_EQ(results.UsuariosRespuestasAbiertas(ids, 30, 0, true), 4);
    EXPECT_EQ(Join(ids), "1,2,4,5");
    EXPECT_EQ(results.UsuariosRespuestasAbiertas(ids, 30, 0, false), 5);
    EXPECT_EQ(Join(ids), "1,2,3,4,5");
    EXPECT_EQ(results.UsuariosRespuestasAbiertas(ids, 30, 3, true), 2);

    QString text = "x";
    EXPECT_EQ(results.RespuestasAbiertas(text, 0, 30, 2, false), 1);
    EXPECT_EQ(text, "O'Neil");
    EXPECT_EQ(results.RespuestasAbiertas(text, 0, 20, 5, true), 1);
    EXPECT_EQ(text, "with milk");
    EXPECT_EQ(results.RespuestasAbiertas(text, 0, 30, 2, true), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(results.RespuestasAbiertas(text, 3, 30, 2, false), 1);
    EXPECT_EQ(text, "");

    EXPECT_EQ(results.FechaMinima(), "2024-03-01 09:00:00");
    EXPECT_EQ(results.FechaMaxima(), "2024-03-06 08:00:00");
}

TEST_F(ResultadosTest, AMissingFilterTableOrQuestionIsAStatusOrAFailure) {
    QList<int> ids{7};
    EXPECT_EQ(results.Usuarios(ids, 8), -801);
    EXPECT_EQ(results.Respuestas(ids, 8, 0, 0), -801);
    EXPECT_EQ(results.UsuariosRespuestasAbiertas(ids, 99, 8, true), -801);  // the table is tested first
    EXPECT_EQ(results.UsuariosRespuestasAbiertas(ids, 99, 3, true), -802);
    EXPECT_EQ(results.PuntajeUsuario(1, 8), -801);
    EXPECT_EQ(Join(ids), "7");
    QString text;
    try {
        results.RespuestasAbiertas(text, 8, 30, 1, false);
        ADD_FAILURE() << "no failure";
    } catch (const DBStructureException& failure) {
        EXPECT_EQ(failure.Code(), "c22m5q1");
    }
    EXPECT_THROW(results.HayResultados(8), DBStructureException);
}

TEST_F(ResultadosTest, RespondentsScoresAndTheirData) {
    Sql("INSERT INTO ovusers (susid) VALUES (0)");
    Sql("UPDATE ovusers SET susid = 9 WHERE susid = 2");  // stored out of order
    QList<int> ids;
    EXPECT_EQ(results.Usuarios(ids), 7);
    EXPECT_EQ(Join(ids), "0,1,3,4,5,6,9");
    EXPECT_EQ(results.LargestRespondentId(), 9);

    Diccionario data{{"other", 1}};
    EXPECT_EQ(results.ObtenerDatosUsuario(4, data), 1);
    EXPECT_EQ(data.value("susid").toInt(), 4);
    EXPECT_EQ(data.value("ipaddress").toString(), "10.0.0.4");
    EXPECT_EQ(data.value("other").toInt(), 1);
    Diccionario untouched{{"susid", 77}};
    EXPECT_EQ(results.ObtenerDatosUsuario(0, untouched), -802);
    EXPECT_EQ(results.ObtenerDatosUsuario(12, untouched), -802);
    EXPECT_EQ(untouched.value("susid").toInt(), 77);

    // Points of the chosen options; the current points count.
    EXPECT_EQ(results.PuntajeUsuario(1, 0), 16);
    EXPECT_EQ(results.PuntajeUsuario(4, 3), 8);
    EXPECT_EQ(results.PuntajeUsuario(5, 3), 0);
    EXPECT_EQ(results.PuntajeUsuario(6, 0), 0);
    Sql("UPDATE resddatos SET valor = 100 WHERE resid = 202");
    EXPECT_EQ(results.PuntajeUsuario(1, 0), 106);
    // Answers of a respondent not held in ovusers count for no one.
    Sql("DELETE FROM ovusers WHERE susid = 1");
    EXPECT_EQ(results.PuntajeUsuario(1, 0), 0);
}

TEST_F(ResultadosTest, DiscardingListsRespondentsAndDeletingTheirAnswersKeepsThemListed) {
    EXPECT_EQ(results.DescartarUsuarios({4, 2}, {"it's \"odd\"", ""}), 1);
    QList<int> ids;
    QStringList notes{"stale"};
    EXPECT_EQ(results.UsuariosDescartados(ids, notes), 2);
    EXPECT_EQ(Join(ids), "4,2");
    EXPECT_EQ(notes, QStringList({"it's \"odd\"", ""}));

    EXPECT_EQ(results.BorrarUsusarioLocal(4), 1);
    EXPECT_EQ(results.BorrarUsusarioLocal(6), 1);
    EXPECT_EQ(Ids("SELECT DISTINCT susid FROM ovanswers ORDER BY susid"), "1,2,3,5");
    EXPECT_EQ(Ids("SELECT sraid FROM ovextras ORDER BY sraid"), "1,2,3,4,5,8,9");
    EXPECT_EQ(results.Usuarios(ids), 6);
    EXPECT_EQ(results.PuntajeUsuario(4, 0), 0);

    EXPECT_EQ(results.DescartarUsuarios({}, {}), 1);
    EXPECT_EQ(results.UsuariosDescartados(ids, notes), 0);
}

TEST_F(ResultadosTest, PurgeEmptiesResultsAndFilterTablesAndKeepsWhatTheUserMade) {
    results.DescartarUsuarios({2}, {"note"});
    Sql("INSERT INTO filddatos VALUES (3, 'kept'), (8, 'never built'); "
        "CREATE TABLE resdresumen_3 (rreid integer primary key, resid, etiqueta, cantidad); "
        "INSERT INTO resdresumen_3 VALUES (NULL, 101, 'Red', 1); "
        "INSERT INTO gruddatos VALUES (1, 'group'); INSERT INTO grudrespuestas VALUES (1, 1); "
        "CREATE TABLE ovanswers_temp (susid integer); CREATE TABLE resdresumen_temp (a); "
        "CREATE TABLE ovinvitations_temp (a)");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(results.Borrar(), 1);
    }
    for (const char* table : {"ovusers", "ovanswers", "ovextras", "resdresumen", "gruddatos",
                              "grudrespuestas", "ovanswers_3", "resdresumen_3"}) {
        EXPECT_EQ(One(QStringLiteral("SELECT count(*) FROM ") + table), "0") << table;
    }
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "3");
    EXPECT_EQ(One("SELECT count(*) FROM usuddescartados"), "1");
    EXPECT_EQ(One("SELECT count(*) FROM filddatos"), "2");
    EXPECT_EQ(All("SELECT name FROM sqlite_master WHERE name LIKE '%temp' ORDER BY name"),
              QStringList({"ovinvitations_temp"}));
    EXPECT_FALSE(results.HayUsuarios());
    EXPECT_EQ(results.LargestRespondentId(), 0);
}

TEST_F(ResultadosTest, TheDetailsColumnListAndItsSort) {
    QList<int> columns{42};
    int id = 0;
    QString order;
    EXPECT_EQ(results.ObtenerColumnasDetalles(columns), 1);  // a new survey shows the respondent id
    EXPECT_EQ(Join(columns), "-1");
    results.ObtenerColumnaOrdenDetalle(id, order);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(order, "asc");

    EXPECT_EQ(results.ActualizarColumnasDetalle({5, -1, 7}), 1);
    EXPECT_EQ(All("SELECT detid, ordenado FROM detdcolumnas ORDER BY rowid"),
              QStringList({"5|asc", "-1|", "7|"}));
    EXPECT_EQ(results.ObtenerColumnasDetalles(columns), 3);
    EXPECT_EQ(Join(columns), "5,-1,7");

    EXPECT_EQ(results.ActualizarOrdenColumnasDetalle(7, false), 1);
    results.ObtenerColumnaOrdenDetalle(id, order);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(order, "desc");
    EXPECT_EQ(One("SELECT count(*) FROM detdcolumnas WHERE ordenado <> ''"), "1");
    results.ActualizarOrdenColumnasDetalle(99, true);
    EXPECT_EQ(One("SELECT count(*) FROM detdcolumnas WHERE ordenado <> ''"), "0");
    results.ObtenerColumnaOrdenDetalle(id, order);  // nothing marked: left as it was
    EXPECT_EQ(id, 7);

    // A rewrite that fails half-way leaves the list as it was.
    RefuseOn("INSERT", "detdcolumnas", "NEW.detid = 3");
    EXPECT_THROW(results.ActualizarColumnasDetalle({1, 2, 3}), DBStructureException);
    EXPECT_EQ(All("SELECT detid, ordenado FROM detdcolumnas ORDER BY rowid"),
              QStringList({"5|", "-1|", "7|"}));

    EXPECT_EQ(results.ActualizarColumnasDetalle({}), 1);
    EXPECT_EQ(results.ObtenerColumnasDetalles(columns), 0);
}

TEST_F(ResultadosTest, OneAnswerAsTextAndTheRespondentsDate) {
    EXPECT_EQ(results.ObtenerRespuestaUsuario(20, 1), "Tea");  // of 201 and 202, the smaller id
    EXPECT_EQ(results.ObtenerRespuestaUsuario(10, 2), "Green");
    EXPECT_EQ(results.ObtenerRespuestaUsuario(30, 2), "O'Neil");
    EXPECT_EQ(results.ObtenerRespuestaUsuario(20, 5), "Tea");  // the label wins over the extra box
    EXPECT_EQ(results.ObtenerRespuestaUsuario(20, 3), "");     // skipped
    EXPECT_EQ(results.ObtenerRespuestaUsuario(40, 3), "");     // never reached
    Sql("DELETE FROM ovextras WHERE sreid = 4");
    EXPECT_EQ(results.ObtenerRespuestaUsuario(30, 1), "");

    QString date = "unchanged";
    EXPECT_EQ(results.FechaRespuestaUsuario(date, 77), -802);
    EXPECT_EQ(date, "unchanged");
    EXPECT_EQ(results.FechaRespuestaUsuario(date, 3), 1);
    EXPECT_EQ(date, "2024-03-02 00:00:00");
    Sql("UPDATE ovusers SET answerdate = '' WHERE susid = 3");
    EXPECT_EQ(results.FechaRespuestaUsuario(date, 3), 1);
    EXPECT_EQ(date, "");
}

TEST_F(ResultadosTest, PresenceTestsAndRespondentCounts) {
    EXPECT_TRUE(results.HayResultados(0));
    EXPECT_TRUE(results.HayResultados(-3));
    EXPECT_TRUE(results.HayResultados(3));
    EXPECT_TRUE(results.HayUsuarios());
    EXPECT_EQ(results.GetTotalSurveyRespondants(0), 5);
    EXPECT_EQ(results.GetTotalSurveyRespondants(3), 2);
    // Answers of a respondent missing from ovusers still count here.
    Sql("DELETE FROM ovusers WHERE susid = 5");
    EXPECT_EQ(results.GetTotalSurveyRespondants(0), 5);
    Sql("DELETE FROM ovanswers_3");
    EXPECT_FALSE(results.HayResultados(3));
}

// The respondents are counted as the distinct respondent ids of the answers, whether they are
// stepped through by an index (the answers of everybody have one) or read from every answer (a
// filter's table here has none): a respondent id of NULL or of text counts once, as SQL's own
// DISTINCT counts it.
TEST_F(ResultadosTest, RespondentCountsAreTheDistinctIdsOfTheAnswersWithOrWithoutAnIndex) {
    Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (90, NULL, 10, 101), (91, NULL, 20, 0), "
        "(92, 'x7', 10, 102), (93, 'x7', 20, 0), (94, 2, 50, 0)");
    Sql("INSERT INTO ovanswers_3 SELECT * FROM ovanswers WHERE sreid >= 90");
    ASSERT_GT(
        One("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ovanswers'").toInt(), 0);
    ASSERT_EQ(One("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ovanswers_3'"),
              "0");
    for (const int filid : {0, 3}) {
        const QString table = filid == 0 ? QStringLiteral("ovanswers") : QStringLiteral("ovanswers_3");
        EXPECT_EQ(results.GetTotalSurveyRespondants(filid),
                  One("SELECT count(*) FROM (SELECT DISTINCT susid FROM " + table + ")").toInt())
            << filid;
    }
    EXPECT_EQ(results.GetTotalSurveyRespondants(0), 7);
    EXPECT_EQ(results.GetTotalSurveyRespondants(3), 5);
}

TEST_F(ResultadosTest, CrossTabulationCountsPairsOfOneRespondentsAnswers) {
    Sql("DELETE FROM ovanswers; DELETE FROM ovusers; INSERT INTO ovusers (susid) VALUES (1), (2), (3);"
        "INSERT INTO ovanswers VALUES (1, 1, 1, 11), (2, 1, 1, 12), (3, 1, 2, 21), (4, 2, 1, 11), (5, 2, 2, "
        "22),"
        "(6, 3, 1, 0), (7, 3, 2, 21), (8, 4, 1, 11), (9, 4, 2, 21)");
    QList<int> first{9}, second{9}, count{9};
    EXPECT_EQ(results.ObtenerValoresCruce(1, 2, first, second, count, 0), 1);
    // Respondent 3 skipped question 1; respondent 4 is not held in ovusers.
    EXPECT_EQ(Join(first) + " " + Join(second) + " " + Join(count), "11,12,11 21,21,22 1,1,1");
    // One question with itself: every ordered pair of a respondent's answers, itself included.
    results.ObtenerValoresCruce(1, 1, first, second, count, 0);
    EXPECT_EQ(Join(first) + " " + Join(second) + " " + Join(count), "11,12,11,12 11,11,12,12 2,1,1,1");
    // A filter's table that does not exist: a failure, and the lists emptied.
    EXPECT_THROW(results.ObtenerValoresCruce(1, 2, first, second, count, 8), DBStructureException);
    EXPECT_TRUE(first.isEmpty() && second.isEmpty() && count.isEmpty());
}

}  // namespace
