// The counts tables hold one row per answer option and nothing else, and the respondents' total
// and the skipped counts that the results reports read stand in a table of their own beside each;
// the reports' shared read and the results view's skipped count give from them what counting over
// the answers gives. A document written while those figures stood among the counts is put right
// when it is opened for writing.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "analysis/AnalysisWrites.h"
#include "analysis/ResultadosPregunta.h"
#include "document/Filtros.h"
#include "document/Respuestas.h"
#include "document/ResultsFixture.h"
#include "export/ExportKinds.h"
#include "export/ExportarVista.h"
#include "export/clsExportar.h"

namespace {

QString Counts(int filid) {
    return filid > 0 ? QStringLiteral("resdresumen_%1").arg(filid) : QStringLiteral("resdresumen");
}

QString Figures(int filid) {
    return filid > 0 ? QStringLiteral("resdcifras_%1").arg(filid) : QStringLiteral("resdcifras");
}

QString Answers(int filid) {
    return filid > 0 ? QStringLiteral("ovanswers_%1").arg(filid) : QStringLiteral("ovanswers");
}

class StoredFiguresTest : public OnResults {
  public:
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
    }

    // The counts table as it stands, and as the rebuild of the counts says it must: for all
    // respondents numbered from 1 in page, question and option order; for a filter one row per
    // option with its label, grouped by option.
    QStringList StoredCounts(int filid) {
        return All(
            filid > 0
                ? QStringLiteral("SELECT resid, etiqueta, cantidad FROM %1 ORDER BY rreid").arg(Counts(filid))
                : QStringLiteral("SELECT rreid, resid, cantidad FROM resdresumen ORDER BY rreid"));
    }
    QStringList OptionCounts(int filid) {
        return All(filid > 0
                       ? QStringLiteral("SELECT resddatos.resid, etiqueta, count(%1.resid) FROM resddatos "
                                        "LEFT JOIN %1 ON resddatos.resid = %1.resid GROUP BY "
                                        "resddatos.resid")
                             .arg(Answers(filid))
                       : QStringLiteral("SELECT row_number() OVER (ORDER BY pagid, preid, resid), resid, "
                                        "(SELECT count(*) FROM ovanswers WHERE ovanswers.resid = "
                                        "resddatos.resid) FROM resddatos ORDER BY pagid, preid, resid"));
    }

    // The figures beside the counts: "total" then "preid:skipped".
    QStringList StoredFigures(int filid) {
        return All(
            QStringLiteral("SELECT CASE WHEN preid = 0 THEN cantidad ELSE preid || ':' || cantidad END "
                           "FROM %1 WHERE preid >= 0 ORDER BY preid")
                .arg(Figures(filid)));
    }
    // The same counted over the answers.
    QStringList Live(int filid) {
        return All(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT susid FROM %1) UNION ALL "
                                  "SELECT * FROM (SELECT preid || ':' || count(*) FROM %1 WHERE resid = 0 "
                                  "GROUP BY preid ORDER BY preid)")
                       .arg(Answers(filid)));
    }

    // What the reports read: "tables respondents preid:skipped,...".
    QString Read(int filid, bool skipped = true) {
        const ResultadosPregunta::Contexto contexto = ResultadosPregunta::LeerContexto(&db, filid, skipped);
        QStringList cuentas;
        for (auto it = contexto.skipped.cbegin(); it != contexto.skipped.cend(); ++it) {
            cuentas << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        }
        cuentas.sort();
        return QStringLiteral("%1 %2 %3")
            .arg(contexto.tablas)
            .arg(contexto.respondentes)
            .arg(cuentas.join(','));
    }

    Database* Db() { return &db; }

    Filtros filters{&db};
};

TEST_F(StoredFiguresTest, EveryWriterKeepsOneCountPerOptionAndTheFiguresBeside) {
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
            EXPECT_EQ(StoredCounts(filid), OptionCounts(filid));
            EXPECT_EQ(StoredFigures(filid), Live(filid));
        }
    }
    EXPECT_EQ(StoredCounts(0),
              (QStringList{"1|101|1", "2|102|1", "3|103|1", "4|201|2", "5|202|0", "6|203|1"}));
    EXPECT_EQ(StoredFigures(0), (QStringList{"3", "20:1", "30:3", "40:2"}));
    EXPECT_EQ(StoredFigures(red), (QStringList{"1", "20:1", "30:1"}));

    // The reports read the same from the stored figures as from a document without them.
    for (const int filid : {0, red}) {
        SCOPED_TRACE(filid);
        const QString stored = Read(filid);
        const int skipped = Respuestas(&db).CantidadSkipped(30, filid);
        EXPECT_EQ(Read(filid, false), stored.section(' ', 0, 1) + ' ');
        Sql("DROP TABLE " + Figures(filid));
        EXPECT_EQ(Read(filid), stored);
        EXPECT_EQ(Respuestas(&db).CantidadSkipped(30, filid), skipped);
    }

    // A damaged document's figure whose id names no question is passed over, and one too large
    // for a count is held at the limit.
    ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
    Sql("DELETE FROM resdcifras WHERE preid >= 0; INSERT INTO resdcifras VALUES (0, 9), (-5, 5), "
        "(9223372036854775807, 5), "
        "(20, 2), (40, 9223372036854775807)");
    EXPECT_EQ(Read(0), "1 9 20:2,40:2147483647");
    // A question's own skipped count, as the results view shows it, is read from them too.
    EXPECT_EQ(Respuestas(&db).CantidadSkipped(20, 0), 2);
    EXPECT_EQ(Respuestas(&db).CantidadSkipped(30, 0), 0);

    // Deleting the results leaves no figures: the reports count the empty tables.
    ASSERT_TRUE(AnalysisWrites::BorrarResultados(&db).Written());
    for (const int filid : {0, red}) {
        SCOPED_TRACE(filid);
        EXPECT_EQ(Read(filid), "1 0 ");
    }
}

TEST_F(StoredFiguresTest, ADocumentOfAnEarlierFormIsMendedWhenOpened) {
    const int red = filters.Insertar("Red", {3}, {"="}, {"101"});
    // An option whose id a damaged document holds below 1 keeps its count.
    Sql("INSERT INTO resddatos VALUES (-3, 10, 1, 'Below', 0)");
    const struct {
        const char* name;
        std::function<void(StoredFiguresTest&, int)> earlier;
    } forms[] = {
        {"the figures among the counts, after the options",
         [](StoredFiguresTest& t, int filid) {
             t.Sql(QStringLiteral("INSERT INTO %1 (resid, cantidad) SELECT -preid, cantidad FROM %2 WHERE "
                                  "preid >= 0 ORDER BY preid = 0 DESC, preid; DROP TABLE %2")
                       .arg(Counts(filid), Figures(filid)));
             // A figure whose id is out of the question ids' range named no question: not kept.
             t.Sql(QStringLiteral("INSERT INTO %1 (resid, cantidad) VALUES (-9223372036854775807, 1)")
                       .arg(Counts(filid)));
         }},
        {"no figures kept",
         [](StoredFiguresTest& t, int filid) { t.Sql(QStringLiteral("DROP TABLE %1").arg(Figures(filid))); }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
        ASSERT_EQ(filters.LlenarResumenRespuesta(red), 0);
        const QStringList counts[] = {StoredCounts(0), StoredCounts(red)};
        const QStringList figures[] = {StoredFigures(0), StoredFigures(red)};
        const QString read[] = {Read(0), Read(red)};
        for (const int filid : {0, red}) {
            form.earlier(*this, filid);
        }
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        const QByteArray earlier = FileBytes(path);

        // Opened where another copy holds it, the document is only read: nothing is written, and
        // the reports count what the figures do not tell.
        {
            SurveyDocument other;
            ASSERT_TRUE(other.Open(path));
            ASSERT_TRUE(other.IsReadOnly());
            for (const int filid : {0, red}) {
                EXPECT_EQ(ResultadosPregunta::LeerContexto(&other.Connection(), filid, false).respondentes,
                          Live(filid).first().toDouble())
                    << filid;
            }
        }
        document.Close();
        EXPECT_EQ(FileBytes(path), earlier);

        ASSERT_TRUE(document.Open(path));
        EXPECT_FALSE(document.IsModified());
        // The mending is written when the document opens, before any work of the user's.
        {
            Database disk;
            ASSERT_TRUE(disk.Connect(path, Database::OpenMode::ReadOnly));
            EXPECT_EQ(Rows(disk, "SELECT rreid, resid, cantidad FROM resdresumen ORDER BY rreid"), counts[0]);
        }
        for (const int filid : {0, red}) {
            SCOPED_TRACE(filid);
            const int at = filid == 0 ? 0 : 1;
            EXPECT_EQ(StoredCounts(filid), counts[at]);
            EXPECT_EQ(StoredFigures(filid), figures[at]);
            EXPECT_EQ(Read(filid), read[at]);
        }
        // Opened again, a mended document is left as it is.
        const QByteArray mended = FileBytes(path);
        document.Close();
        ASSERT_TRUE(document.Open(path));
        EXPECT_EQ(FileBytes(path), mended);
    }
}

// Another writer of the file (an earlier version, another reader of the format, an SQLite tool)
// deletes respondents, changes an answer and rebuilds the counts one row per option, leaving the
// figures beside them as they were. The view's table, its comma-separated export and the results
// report then give what the answers give, read as they stand or once the document is opened for
// writing, which counts the figures again. The PDF report of the same is read back by pdftotext
// in the PDF peer test.
TEST_F(StoredFiguresTest, FiguresFollowTheAnswersAnotherWriterChanged) {
    ChangeAsAnotherWriter();
    const auto shown = [](Database& on, int preid) {
        const ResultadosPregunta::Tabla tabla = ResultadosPregunta::TablaDePregunta(
            &on, preid, ResultadosPregunta::LeerContexto(&on, 0, true), QStringLiteral("#.00"));
        QStringList rows;
        for (const ResultadosPregunta::Fila& fila : tabla.filas) {
            if (fila.tipo != ResultadosPregunta::Fila::SkippedVacia) {
                // The skipped row's caption is the report's own.
                const bool skippedRow = fila.tipo == ResultadosPregunta::Fila::Skipped;
                rows << (skippedRow ? QStringLiteral("[Skipped]") : fila.texto) + '|' +
                            QString(fila.porcentaje).remove(QLatin1Char('%')) + '|' + fila.cantidad;
            }
        }
        return rows;
    };
    const QStringList q10 = {"Red|33.33|1", "Green|33.33|1", "Blue|33.33|1"};
    const QStringList q20 = {"Tea|0.00|0", "Coffee|0.00|0", "Water|33.33|1", "[Skipped]||[2]"};
    {
        Database read;
        ASSERT_TRUE(read.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(FiguresByHand(read, 10), q10);
        EXPECT_EQ(FiguresByHand(read, 20), q20);
        EXPECT_EQ(shown(read, 10), q10);
        EXPECT_EQ(shown(read, 20), q20);
    }

    ASSERT_TRUE(document.Open(path));
    ASSERT_FALSE(document.IsReadOnly());
    EXPECT_EQ(StoredFigures(0), Live(0));
    EXPECT_TRUE(Respuestas(&db).CifrasVigentes(0));
    EXPECT_EQ(shown(db, 10), q10);
    EXPECT_EQ(shown(db, 20), q20);
    EXPECT_EQ(Respuestas(&db).CantidadSkipped(20, 0), 2);

    const ResultadosPregunta::Tabla tabla = ResultadosPregunta::TablaDePregunta(
        &db, 10, ResultadosPregunta::LeerContexto(&db, 0, false), QStringLiteral("#.00"));
    const QString csv =
        ExportarVista::Respuestas(tabla.datos, QStringLiteral("#.00"), {"A", "P", "C", "", "", ""});
    EXPECT_TRUE(csv.contains(QStringLiteral("\"Red\",\"33.33%\",\"1\""))) << csv.toStdString();

    OpcionesExportar opciones;
    opciones.myFile = folder.file(QStringLiteral("Results.html"));
    opciones.formatoDecimales = QStringLiteral("#.00");
    clsExportar job(&db, ExportKinds::Tipo::HtmlResultados, opciones);
    ASSERT_EQ(Job::RunToEnd(job).code, clsExportar::kTerminado);
    QFile report(opciones.myFile);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(html.contains("<td>Red</td>\n<td class=\"n\">33.33</td>\n<td class=\"n\">1</td>"));
    EXPECT_TRUE(html.contains("<td colspan=\"2\">[Skipped]</td>\n<td class=\"n\">[2]</td>"));

    // Open for writing, the figures were mended at opening and the program's own writers keep them:
    // the check, a pass over the answers' index, is not made again on every read.
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE resdcifras SET cantidad = cantidad + 1 WHERE preid = -1")));
    ASSERT_FALSE(Respuestas(&db).CifrasVigentes(0));
    double respondentes = 0;
    QHash<int, int> skipped;
    EXPECT_TRUE(Respuestas(&db).LeerCifras(0, respondentes, skipped));
    EXPECT_EQ(respondentes, 3);
}

}  // namespace
