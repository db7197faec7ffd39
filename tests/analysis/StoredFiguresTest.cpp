// The respondents' total and the skipped counts that every writer of a counts table keeps beside
// the option counts, against the passes over the answers that the results reports made before
// they were kept; and the reports' shared read, which must give the same figures from them as
// from a document written before they were kept.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/AnalysisWrites.h"
#include "analysis/ResultadosPregunta.h"
#include "document/Filtros.h"
#include "document/ResultsFixture.h"

namespace {

class StoredFiguresTest : public OnResults {
  public:
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
    }

    // What the table of counts holds beside the options: "total" then "preid:skipped".
    QStringList Stored(int filid) {
        const QString counts = filid > 0 ? QStringLiteral("resdresumen_%1").arg(filid) : "resdresumen";
        return All(
            QStringLiteral("SELECT CASE WHEN resid = 0 THEN cantidad ELSE -resid || ':' || cantidad END "
                           "FROM %1 WHERE resid <= 0 ORDER BY resid = 0 DESC, -resid")
                .arg(counts));
    }

    // The same counted over the answers.
    QStringList Live(int filid) {
        const QString answers = filid > 0 ? QStringLiteral("ovanswers_%1").arg(filid) : "ovanswers";
        return All(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT susid FROM %1) UNION ALL "
                                  "SELECT * FROM (SELECT preid || ':' || count(*) FROM %1 WHERE resid = 0 "
                                  "GROUP BY preid ORDER BY preid)")
                       .arg(answers));
    }

    static QString Read(const ResultadosPregunta::Contexto& contexto) {
        QStringList skipped;
        for (auto it = contexto.skipped.cbegin(); it != contexto.skipped.cend(); ++it) {
            skipped << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        }
        skipped.sort();
        return QStringLiteral("%1 %2 %3")
            .arg(contexto.tablas)
            .arg(contexto.respondentes)
            .arg(skipped.join(','));
    }

    Database* Db() { return &db; }

    Filtros filters{&db};
};

TEST_F(StoredFiguresTest, EveryWriterKeepsTheFiguresTheReportsCountedOverTheAnswers) {
    int red = 0;
    struct Step {
        const char* name;
        std::function<void(StoredFiguresTest&, int&)> run;
        // Whether the step rewrites the counts of all respondents too, not only the filter's.
        bool all;
    };
    const Step steps[] = {
        {"the import", [](StoredFiguresTest&, int&) {}, true},
        {"a filter's first run",
         [](StoredFiguresTest& t, int& filid) {
             filid = t.filters.Insertar("Red", {3}, {"="}, {"101"});
             ASSERT_EQ(t.filters.LlenarResumenRespuesta(filid), 0);
         },
         true},
        {"the filter run again over changed answers",
         [](StoredFiguresTest& t, int& filid) {
             t.Sql("UPDATE ovanswers SET resid = 0 WHERE sreid IN (1, 19)");
             ASSERT_EQ(t.filters.LlenarResumenRespuesta(filid), 0);
         },
         false},
        {"an import of one more respondent",
         [](StoredFiguresTest& t, int&) {
             t.Import({Reply({"7|ip|h|c|2024-03-07 00:00:00"}), std::nullopt,
                       Reply({"21|7|10|101", "22|7|20|0", "23|7|40|0"}), Reply({})});
         },
         true},
        {"the download's rebuild",
         [](StoredFiguresTest& t, int&) {
             t.Sql("DELETE FROM ovanswers WHERE susid = 3");
             ResultsImport rebuild(t.Db(), {});
             rebuild.RebuildOnly();
             ASSERT_TRUE(rebuild.ImportAll()) << rebuild.Message().toStdString();
         },
         true},
        {"discarded respondents",
         [](StoredFiguresTest& t, int&) {
             ASSERT_TRUE(AnalysisWrites::DescartarUsuarios(t.Db(), {1, 7}, {"", ""}).Written());
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(*this, red);
        ASSERT_FALSE(HasFailure());
        QList<int> filids;
        if (step.all) {
            filids << 0;
        }
        if (red > 0) {
            filids << red;
        }
        for (const int filid : filids) {
            SCOPED_TRACE(filid);
            EXPECT_EQ(Stored(filid), Live(filid));
        }
    }
    EXPECT_EQ(Stored(0), (QStringList{"3", "20:1", "30:3", "40:2"}));
    EXPECT_EQ(Stored(red), (QStringList{"1", "20:1", "30:1"}));

    // The reports read the same from the stored figures as from a document without them.
    for (const int filid : {0, red}) {
        SCOPED_TRACE(filid);
        const QString stored = Read(ResultadosPregunta::LeerContexto(&db, filid, true));
        EXPECT_EQ(Read(ResultadosPregunta::LeerContexto(&db, filid, false)), stored.section(' ', 0, 1) + ' ');
        Sql(QStringLiteral("DELETE FROM %1 WHERE resid <= 0")
                .arg(filid > 0 ? QStringLiteral("resdresumen_%1").arg(filid)
                               : QStringLiteral("resdresumen")));
        EXPECT_EQ(Read(ResultadosPregunta::LeerContexto(&db, filid, true)), stored);
    }

    // A damaged document's skipped row whose id names no question is passed over.
    Sql("INSERT INTO resdresumen (resid, cantidad) VALUES (0, 9), (-9223372036854775808, 5), (-20, 2)");
    EXPECT_EQ(Read(ResultadosPregunta::LeerContexto(&db, 0, true)), "1 9 20:2");

    // Deleting the results leaves no figures: the reports count the empty tables.
    ASSERT_TRUE(AnalysisWrites::BorrarResultados(&db).Written());
    for (const int filid : {0, red}) {
        SCOPED_TRACE(filid);
        EXPECT_EQ(Read(ResultadosPregunta::LeerContexto(&db, filid, true)), "1 0 ");
    }
}

}  // namespace
