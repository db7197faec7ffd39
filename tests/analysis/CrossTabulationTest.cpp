// The cross-tabulations without a window: the table of two questions (cells, row percentages,
// totals, bold cells, the 64-column limit) and a result pair whose option has left the survey; the
// definition dialogs' decisions: the questions and pages offered, the checks of OK in order, an
// edit that keeps the old definition when the new one cannot be stored, and the names the group
// dialog gives.
#include <gtest/gtest.h>

#include "analysis/DefinicionCruzada.h"
#include "analysis/TablaCruzada.h"
#include "common/platform/Exceptions.h"
#include "document/PreguntasCruzadas.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"

namespace {

// Each shown row's cells joined by "|", bold cells between asterisks, headings first.
QStringList Shown(const TablaCruzada::Tabla& tabla) {
    QStringList lines = {TablaCruzada::Encabezados(tabla).join('|')};
    for (const QList<TablaCruzada::Texto>& fila : TablaCruzada::Filas(tabla, QStringLiteral("#.00"))) {
        QStringList cells;
        for (const TablaCruzada::Texto& cell : fila) {
            cells << (cell.negrita ? '*' + cell.texto + '*' : cell.texto);
        }
        lines << cells.join('|');
    }
    return lines;
}

// Question 10 (A1, A2: the columns) crossed with question 20 (B1, B2: the rows); the pairs
// (A1, B1) three times, (A2, B1) once and (A2, B2) twice.
class CrossTabulationTest : public OnSurvey {
  protected:
    void SetUp() override {
        OnSurvey::SetUp();
        AddQuestion(10, 1, 3);
        AddQuestion(20, 1, 6);
        Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, 1, 'A1', 0), "
            "(102, 10, 1, 'A2', 0), (201, 20, 1, 'B1', 0), (202, 20, 1, 'B2', 0)");
        const QList<std::pair<int, int>> pairs = {{101, 201}, {101, 201}, {101, 201},
                                                  {102, 201}, {102, 202}, {102, 202}};
        for (int susid = 1; susid <= pairs.size(); ++susid) {
            Answer(susid, pairs.at(susid - 1).first, pairs.at(susid - 1).second);
        }
        Respuestas(&db).LlenarResumenRespuesta();
    }
    void Answer(int susid, int resid1, int resid2) {
        Sql(QStringLiteral("INSERT OR IGNORE INTO ovusers (susid, ipaddress) VALUES (%1, '10.0.0.1')")
                .arg(susid));
        Sql(QStringLiteral("INSERT INTO ovanswers (susid, preid, resid) VALUES (%1, 10, %2), (%1, 20, %3)")
                .arg(susid)
                .arg(resid1)
                .arg(resid2));
    }
    QStringList Table(int pre1 = 10, int pre2 = 20) {
        return Shown(TablaCruzada::Calcular(&db, pre1, pre2, 0));
    }
};

const QStringList kExample = {" |A1|A2|Total", "B1|*75.00% (3)*|25.00% (1)|*4*",
                              "B2|0.00% (0)|*100.00% (2)*|*2*", "||*Total*|*6*"};

TEST_F(CrossTabulationTest, CountsPercentagesTotalsAndBoldCellsOfTheExample) {
    EXPECT_EQ(Table(), kExample);
    const TablaCruzada::Tabla tabla = TablaCruzada::Calcular(&db, 10, 20, 0);
    EXPECT_EQ(tabla.columnas, "Q10");
    EXPECT_EQ(tabla.filas, "Q20");
    EXPECT_EQ(tabla.granTotal, 6);
}

// An answer whose option has since been deleted keeps its results: its pairs count nowhere and
// move no other cell.
TEST_F(CrossTabulationTest, AResultPairOfADeletedOptionMovesNoOtherCell) {
    Answer(7, 103, 201);
    Answer(8, 101, 203);
    EXPECT_EQ(Table(), kExample);
}

TEST_F(CrossTabulationTest, TiesAreAllBoldAndARowWithoutAnswersHasNone) {
    Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (103, 10, 1, 'A3', 0), "
        "(203, 20, 1, 'B3', 0)");
    Answer(7, 103, 201);
    Answer(8, 103, 201);
    EXPECT_EQ(Table(), QStringList({" |A1|A2|A3|Total", "B1|*50.00% (3)*|16.67% (1)|33.33% (2)|*6*",
                                    "B2|0.00% (0)|*100.00% (2)*|0.00% (0)|*2*",
                                    "B3|0.00% (0)|0.00% (0)|0.00% (0)|*0*", "|||*Total*|*8*"}));
    Answer(9, 101, 202);
    Answer(10, 101, 202);
    EXPECT_EQ(Table().at(2), "B2|*50.00% (2)*|*50.00% (2)*|0.00% (0)|*4*");
}

// A first question without options: the label and Total columns, "Total" in the label column of
// the totals row. A second one without options: only the totals row.
TEST_F(CrossTabulationTest, QuestionsWithoutOptionsStillHaveTheTotals) {
    AddQuestion(30, 1, 3);
    EXPECT_EQ(Table(30, 20), QStringList({" |Total", "B1|*0*", "B2|*0*", "*Total*|*0*"}));
    EXPECT_EQ(Table(10, 30), QStringList({" |A1|A2|Total", "||*Total*|*0*"}));
}

// 62 options fill the 64 columns with Total last; from 63 on the Total column has no room.
TEST_F(CrossTabulationTest, TheTableIsAtMostSixtyFourColumnsWide) {
    for (const int options : {62, 63}) {
        SCOPED_TRACE(options);
        Sql("DELETE FROM resddatos WHERE preid = 30");
        AddQuestion(30, 1, 3);
        Sql(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) SELECT 3000 + i, 30, 1, "
                "'C' || i, 0 FROM n")
                .arg(options));
        const TablaCruzada::Tabla tabla = TablaCruzada::Calcular(&db, 30, 20, 0);
        const QStringList headings = TablaCruzada::Encabezados(tabla);
        EXPECT_EQ(headings.size(), 64);
        EXPECT_EQ(headings.last() == "Total", options == 62);
        for (const QList<TablaCruzada::Texto>& fila : TablaCruzada::Filas(tabla, "#")) {
            EXPECT_EQ(fila.size(), 64);
        }
        Sql("DELETE FROM preddatos WHERE preid = 30");
    }
}

// ---- The definitions ----

class CrossTabulationDefinitionTest : public CrossTabulationTest {
  protected:
    int Store(const QString& name, int pre1 = 10, int pre2 = 20) {
        return PreguntasCruzadas(&db).Insertar(name, pre1, pre2);
    }
    QStringList Definitions() {
        return All("SELECT croid, nombre, pre1, pre2 FROM croddatos ORDER BY croid");
    }
};

TEST_F(CrossTabulationDefinitionTest, OkChecksTheNameFirstThenTheQuestionsThenABlankName) {
    const int age = Store("Age");
    using namespace DefinicionCruzada;
    struct Case {
        int croid;
        const char* name;
        int pre1;
        int pre2;
        QString error;
    };
    const Case cases[] = {
        {0, "age", 0, 0, kErrorNombreExistente()},  // letter case ignored, and checked first
        {0, "Age ", 10, 20, ""},                    // blanks kept: another name
        {age, "AGE", 10, 20, ""},                   // its own name
        {0, "Sex", 10, 0, kSeleccionarAmbasPreguntas()},
        {0, "Sex", 0, 20, kSeleccionarAmbasPreguntas()},
        {0, "Sex", 20, 20, kPreguntasIguales()},
        {0, "   ", 10, 20, kNombreVacio()},
        {0, "", 10, 20, kNombreVacio()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Validar(&db, c.croid, c.name, c.pre1, c.pre2), c.error);
    }
}

TEST_F(CrossTabulationDefinitionTest, AnEditReplacesTheDefinitionOnlyWhenTheNewOneIsStored) {
    Store("Age");
    const int sex = Store("Sex");
    Store("Zone");
    // Stored under the id the store allots: the largest remaining plus one.
    const int edited = DefinicionCruzada::Guardar(&db, sex, "Sex by colour", 20, 10);
    EXPECT_EQ(edited, 4);
    EXPECT_EQ(Definitions(), QStringList({"1|Age|10|20", "3|Zone|10|20", "4|Sex by colour|20|10"}));

    // A store that fails half-way keeps the old definition.
    RefuseOn("INSERT", "croddatos", "1");
    EXPECT_THROW(DefinicionCruzada::Guardar(&db, edited, "Sex", 10, 20), RuntimeException);
    EXPECT_EQ(Definitions(), QStringList({"1|Age|10|20", "3|Zone|10|20", "4|Sex by colour|20|10"}));
    Sql("DROP TRIGGER refuse_croddatos");
    EXPECT_EQ(DefinicionCruzada::Guardar(&db, edited, "", 10, 20), -502);
    EXPECT_EQ(Definitions().size(), 3);
}

TEST_F(CrossTabulationDefinitionTest, TheGroupNamesEveryDefinitionApartFromAllOthers) {
    using DefinicionCruzada::NombreLibre;
    EXPECT_EQ(NombreLibre("Age", {}), "Age");
    EXPECT_EQ(NombreLibre("Age", {"age"}), "Age(1)");
    EXPECT_EQ(NombreLibre("Age", {"Age", "Age(1)"}), "Age(1)(2)");

    Store("Q20");
    AddQuestion(30, 1, 3);
    AddQuestion(40, 1, 4);
    Sql("UPDATE preddatos SET nombre = 'Q20' WHERE preid IN (30, 40)");
    const QList<int> ids = DefinicionCruzada::GuardarGrupo(&db, 10, {40, 20, 30});
    EXPECT_EQ(ids, QList<int>({2, 3, 4}));
    EXPECT_EQ(Definitions(),
              QStringList({"1|Q20|10|20", "2|Q20(1)|10|40", "3|Q20(1)(2)|10|20", "4|Q20(1)(2)(3)|10|30"}));

    // A group that fails half-way stores none of its definitions.
    RefuseOn("INSERT", "croddatos", "NEW.pre2 = 30");
    EXPECT_THROW(DefinicionCruzada::GuardarGrupo(&db, 10, {20, 30}), RuntimeException);
    EXPECT_EQ(Definitions().size(), 4);
}

// Final pages and open-text or date questions are never offered; a page with nothing to offer is
// left out of the picker but listed by the group dialog.
TEST_F(CrossTabulationDefinitionTest, ThePagesAndQuestionsOffered) {
    const QString last = One("SELECT max(pagid) FROM pagddatos");
    Sql("INSERT INTO pagddatos (pagid, nombre, titulo, orden, fin) VALUES (7, 'Open', '', 5, 0), "
        "(8, 'Mixed & more', '', 6, 0)");
    AddQuestion(70, 7, 1);
    AddQuestion(81, 8, 1);
    AddQuestion(82, 8, 11);
    AddQuestion(83, 8, 9);
    Sql("UPDATE pagddatos SET fin = 1 WHERE pagid = " + last);
    AddQuestion(90, last.toInt(), 3);
    const auto text = [](const QList<DefinicionCruzada::Entrada>& entries) {
        QStringList lines;
        for (const auto& entry : entries) {
            lines << QString::number(entry.id) + ':' + entry.nombre;
        }
        return lines;
    };
    EXPECT_EQ(text(DefinicionCruzada::PreguntasOfrecidas(&db, 8)), QStringList({"83:Q83"}));
    EXPECT_EQ(text(DefinicionCruzada::PreguntasOfrecidas(&db, 7)), QStringList());
    const QStringList offered = text(DefinicionCruzada::PaginasOfrecidas(&db));
    EXPECT_TRUE(offered.contains("8:Mixed & more"));
    EXPECT_FALSE(offered.contains("7:Open"));
    EXPECT_FALSE(offered.join(',').contains(last + ':'));
    const QStringList listed = text(DefinicionCruzada::PaginasNoFinales(&db));
    EXPECT_TRUE(listed.contains("7:Open"));
    EXPECT_FALSE(listed.join(',').contains(last + ':'));
}

}  // namespace
