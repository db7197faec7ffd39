// The open answers of a question page by page, against reference queries run in the sqlite3 tool:
// the rows, summaries and buttons of the first, a middle and the last page, for all respondents
// and under a filter; every answer on exactly one page whatever the order of the rows in the
// file; and the line-break marks of the list taken off again for the viewer.
#include <gtest/gtest.h>

#include "analysis/FilterDraft.h"
#include "analysis/OpenAnswersPage.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "support/TestSupport.h"

namespace {

class OpenAnswersPagePeerTest : public OnSurvey {
  protected:
    // Question 30 (open text) with 100 typed answers and 10 empty ones among 110 respondents,
    // written in an order other than their ids; a filter of the first 40 respondents.
    void SetUp() override {
        OnSurvey::SetUp();
        AddQuestion(30, 1, 1);
        Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 110) INSERT INTO "
            "ovusers "
            "(susid, ipaddress, answerdate) SELECT i, '192.0.2.1', '2026-03-02 10:00:00' FROM n");
        Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 110) INSERT INTO "
            "ovanswers "
            "(sreid, susid, preid, resid) SELECT i, i, 30, 0 FROM n");
        // Ids run backwards against the respondents; every eleventh answer is empty.
        Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 110) INSERT INTO "
            "ovextras "
            "(sraid, sreid, extraanswer) SELECT 1000 - i, i, CASE WHEN i % 11 = 0 THEN '' ELSE 'answer ' || "
            "i END "
            "FROM n ORDER BY random()");
        Respuestas(&db).LlenarResumenRespuesta();
        FilterDraft draft;
        draft.nombre = "First forty";
        draft.filas = {{FilterDraft::kIDUsuario(), "-4", "=", "1-40", {}}};
        const OutcomeWith<int> saved = draft.Guardar(&db);
        ASSERT_TRUE(saved.Written()) << saved.Text().toStdString();
        filid = saved.value;
        ASSERT_TRUE(document.Save().Written());
    }
    static QStringList Lines(const OpenAnswersPage& page) {
        QStringList lines;
        for (const OpenAnswersPage::Fila& fila : page.filas) {
            lines << QStringLiteral("%1|%2|%3").arg(fila.numero).arg(fila.susid).arg(fila.texto);
        }
        return lines;
    }
    // The same rows by hand, numbered by their place among all answers in the order of their ids.
    QStringList Reference(const QString& answers, int offset) {
        return Sqlite3Lines(
            path, QStringLiteral("SELECT row_number() OVER (ORDER BY e.sraid), a.susid, e.extraanswer "
                                 "FROM ovextras e JOIN %1 a ON a.sreid = e.sreid WHERE a.preid = 30 "
                                 "AND e.extraanswer <> '' ORDER BY e.sraid LIMIT 35 OFFSET %2")
                      .arg(answers)
                      .arg(offset));
    }

    int filid = 0;
};

TEST_F(OpenAnswersPagePeerTest, PagesEqualReferenceQueriesForAllAndUnderAFilter) {
    struct Case {
        int filid;
        int inicio;
        QString resumen;
        bool anterior;
        bool siguiente;
    };
    const QList<Case> cases = {
        {0, 0, "1 to 35 of 100", false, true},    {0, 35, "36 to 70 of 100", true, true},
        {0, 70, "71 to 100 of 100", true, false}, {-1, 0, "1 to 35 of 37", false, true},
        {-1, 35, "36 to 37 of 37", true, false},
    };
    for (const Case& c : cases) {
        const int filter = c.filid < 0 ? filid : 0;
        SCOPED_TRACE(QStringLiteral("filter %1 from %2").arg(filter).arg(c.inicio).toStdString());
        const OpenAnswersPage page = OpenAnswersPage::Cargar(&db, 30, filter, c.inicio);
        EXPECT_EQ(page.inicio, c.inicio);
        const QString answers =
            filter == 0 ? QStringLiteral("ovanswers") : QStringLiteral("ovanswers_%1").arg(filter);
        const QStringList expected = Reference(answers, c.inicio);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(Lines(page), expected);
        EXPECT_EQ(page.total,
                  Sqlite3Lines(path, QStringLiteral("SELECT count(*) FROM ovextras e JOIN %1 a ON "
                                                    "a.sreid = e.sreid WHERE a.preid = 30 AND "
                                                    "e.extraanswer <> ''")
                                         .arg(answers))
                      .value(0)
                      .toInt());
        EXPECT_EQ(page.Resumen("to", "of"), c.resumen);
        EXPECT_EQ(page.HayAnterior(), c.anterior);
        EXPECT_EQ(page.HaySiguiente(), c.siguiente);
    }
    // Past the end starts over; a question without answers, or a missing filter, lists nothing.
    EXPECT_EQ(OpenAnswersPage::Cargar(&db, 30, 0, 105).inicio, 0);
    EXPECT_TRUE(OpenAnswersPage::Cargar(&db, 31, 0, 0).filas.isEmpty());
    const OpenAnswersPage missing = OpenAnswersPage::Cargar(&db, 30, 999, 0);
    EXPECT_TRUE(missing.filas.isEmpty());
    EXPECT_FALSE(missing.HaySiguiente());
    EXPECT_EQ(missing.Resumen("to", "of"), QString());
}

TEST_F(OpenAnswersPagePeerTest, EveryAnswerIsOnExactlyOnePage) {
    QStringList seen;
    for (int inicio = 0; inicio < 100; inicio += OpenAnswersPage::kTamano) {
        for (const OpenAnswersPage::Fila& fila : OpenAnswersPage::Cargar(&db, 30, 0, inicio).filas) {
            seen << fila.texto;
        }
    }
    QStringList all = Sqlite3Lines(path, "SELECT extraanswer FROM ovextras WHERE extraanswer <> ''");
    all.sort();
    seen.sort();
    EXPECT_EQ(seen, all);
}

TEST(OpenAnswersPageTest, LineBreaksAreMarkedAndUnmarked) {
    struct Case {
        QString written;
        QString listed;
    };
    const Case cases[] = {
        {"one\r\ntwo", "one...\r...\ntwo"},
        {"one\ntwo\rthree", "one...\ntwo...\rthree"},
        {"ends with...\r\nmore", "ends with......\r...\nmore"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenAnswersPage::Marcar(c.written), c.listed);
        EXPECT_EQ(OpenAnswersPage::QuitarMarcas(c.listed), c.written);
    }
}

}  // namespace
