// The cross-tabulation tables of the results store's survey against hand-written queries run by
// sqlite3 on the saved file: every pair of its closed questions, with no filter and under stored
// filters; and ovstool's crosstab command, which prints the table as the window shows it.
#include <gtest/gtest.h>

#include "analysis/TablaCruzada.h"
#include "document/Filtros.h"
#include "document/PreguntasCruzadas.h"
#include "document/ResultsFixture.h"

namespace {

class CrossTabulationPeerTest : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
    }
    int StoreFilter(const QString& name, int tipo, const QString& valor) {
        const int id = Filtros(&db).Insertar(name, {tipo}, {QStringLiteral("=")}, {valor});
        EXPECT_EQ(Filtros(&db).LlenarResumenRespuesta(id), 0);
        return id;
    }
    void Save() {
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
    }
};

// For each option of the second question (rows) and of the first (columns), in id order, the
// respondents of the filter's answers who chose both.
QString Reference(int pre1, int pre2, int filid) {
    const QString t = filid > 0 ? QStringLiteral("ovanswers_%1").arg(filid) : QStringLiteral("ovanswers");
    return QStringLiteral(
               "SELECT r2.resid, r1.resid, (SELECT count(*) FROM %1 a JOIN %1 b ON a.susid = b.susid WHERE "
               "a.resid = r1.resid AND b.resid = r2.resid AND a.susid IN (SELECT susid FROM ovusers)) FROM "
               "resddatos r1, resddatos r2 WHERE r1.preid = %2 AND r2.preid = %3 ORDER BY r2.resid, "
               "r1.resid;")
        .arg(t)
        .arg(pre1)
        .arg(pre2);
}

QStringList Cells(const TablaCruzada::Tabla& tabla) {
    QStringList lines;
    for (const TablaCruzada::Fila& fila : tabla.filasRespuestas) {
        for (qsizetype i = 0; i < fila.celdas.size(); ++i) {
            lines << QStringLiteral("%1|%2|%3")
                         .arg(fila.resid)
                         .arg(tabla.residColumnas.at(i))
                         .arg(fila.celdas.at(i).cantidad);
        }
    }
    return lines;
}

TEST_F(CrossTabulationPeerTest, CellsAndTotalsEqualTheReferenceUnderEachFilter) {
    // An answer of an option no longer in the survey stays in the results.
    Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (90, 1, 10, 109)");
    const int red = StoreFilter(QStringLiteral("Red"), 3, QStringLiteral("101"));
    const int coffee = StoreFilter(QStringLiteral("Coffee"), 3, QStringLiteral("202"));
    const int nobody = StoreFilter(QStringLiteral("Nobody"), 4, QStringLiteral("99"));
    Save();
    for (const int filid : {0, red, coffee, nobody}) {
        for (const auto& [pre1, pre2] : {std::pair{10, 20}, std::pair{20, 10}}) {
            SCOPED_TRACE(QStringLiteral("%1 by %2 filter %3").arg(pre1).arg(pre2).arg(filid).toStdString());
            const QStringList expected = Sqlite3Lines(path, Reference(pre1, pre2, filid));
            ASSERT_EQ(expected.size(), 9);
            const TablaCruzada::Tabla tabla = TablaCruzada::Calcular(&db, pre1, pre2, filid);
            EXPECT_EQ(Cells(tabla), expected);
            int grand = 0;
            for (qsizetype row = 0; row < tabla.filasRespuestas.size(); ++row) {
                int total = 0;
                for (qsizetype column = 0; column < 3; ++column) {
                    total += expected.at(row * 3 + column).section('|', 2).toInt();
                }
                EXPECT_EQ(tabla.filasRespuestas.at(row).total, total);
                grand += total;
            }
            EXPECT_EQ(tabla.granTotal, grand);
        }
    }
    // By hand, so that the reference itself is checked: Red was chosen by respondents 1, 3 and 5,
    // who took tea and coffee (1 and 5) or skipped the drink (3).
    EXPECT_EQ(Cells(TablaCruzada::Calcular(&db, 10, 20, 0)).mid(0, 3),
              QStringList({"201|101|2", "201|102|0", "201|103|1"}));
}

TEST_F(CrossTabulationPeerTest, OvstoolPrintsTheTableAsTheWindowShowsIt) {
    const int coffee = StoreFilter(QStringLiteral("Coffee"), 3, QStringLiteral("202"));
    Sql("UPDATE preddatos SET nombre = 'Colour & shade' WHERE preid = 10");
    const int croid = PreguntasCruzadas(&db).Insertar(QStringLiteral("Drink by colour"), 10, 20);
    Save();
    const ProgramRun all = RunProgram(OvstoolPath(), {"crosstab", path, QString::number(croid)});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.split('\n', Qt::SkipEmptyParts),
              QStringList({"columns: Colour & shade", "rows: Q20", " \tRed\tGreen\tBlue\tTotal",
                           "Tea\t*66.67% (2)*\t0.00% (0)\t33.33% (1)\t*3*",
                           "Coffee\t*100.00% (2)*\t0.00% (0)\t0.00% (0)\t*2*",
                           "Water\t0.00% (0)\t*100.00% (1)*\t0.00% (0)\t*1*", "\t\t\t*Total*\t*6*"}));
    const ProgramRun filtered = RunProgram(
        OvstoolPath(), {"crosstab", path, QString::number(croid), "--filter", QString::number(coffee)});
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err.toStdString();
    EXPECT_EQ(filtered.out.split('\n', Qt::SkipEmptyParts).mid(3, 3),
              QStringList({"Tea\t*100.00% (2)*\t0.00% (0)\t0.00% (0)\t*2*",
                           "Coffee\t*100.00% (2)*\t0.00% (0)\t0.00% (0)\t*2*",
                           "Water\t0.00% (0)\t0.00% (0)\t0.00% (0)\t*0*"}));
    EXPECT_NE(RunProgram(OvstoolPath(), {"crosstab", path, "99"}).exitCode, 0);
    EXPECT_NE(RunProgram(OvstoolPath(), {"crosstab", path, QString::number(croid), "--filter", "x"}).exitCode,
              0);
}

}  // namespace
