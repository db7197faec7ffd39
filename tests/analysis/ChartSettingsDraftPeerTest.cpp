// What OK of the chart settings window stores, read back with the sqlite3 tool: each changed
// setting alone in its column of the question's chart row and nothing else; every setting but the
// label and value colours after an apply choice; every question of every page with "all charts",
// a question without a chart row given a bare one first; a refused limit and a failing statement
// leave every row as it was; a matrix group's settings in its own row, made with the defaults
// when the group has none.
#include <gtest/gtest.h>

#include "analysis/ChartSettingsDraft.h"
#include "analysis/clsDatosMatriz.h"
#include "document/StructureFixture.h"
#include "document/clsDatosPregunta.h"
#include "support/TestSupport.h"

namespace {

using Draft = ChartSettingsDraft;

const QStringList kColumns = {
    "tipo",          "colorgrafico", "mostrarborde",   "mostrar3d",    "mostraretiqueta",
    "coloretiqueta", "areaetiqueta", "mostrarvalores", "colorvalores", "formatovalores",
    "ordenvalores",  "mostrarejex",  "cantidadejex",   "colorejex",    "mostrarejey",
    "cantidadejey",  "colorejey",    "tamanoconexion", "tipoconexion"};

class ChartSettingsDraftPeerTest : public OnSurvey {
  protected:
    void SetUp() override {
        OnSurvey::SetUp();
        AddQuestion(10, 1, 3);
        AddQuestion(20, 1, 1);
        AddQuestion(30, 2, 11);
        // Question 10 and 20 have the default chart row; 30 has none.
        for (const int preid : {10, 20}) {
            Sql(QStringLiteral(
                    "INSERT INTO predgrafico(preid, tipo, ordenvalores, formatovalores, colorgrafico, "
                    "mostrarborde, mostrar3d, mostraretiqueta, areaetiqueta, mostrarvalores, mostrarejex, "
                    "cantidadejex, colorejex, mostrarejey, cantidadejey, colorejey, tipoconexion, "
                    "tamanoconexion, coloretiqueta, colorvalores) VALUES(%1, 'barrahorizontal', 'original', "
                    "'porcentaje', '1,2,3', 1, 1, 1, 25, 1, 0, 5, '0,0,0', 0, 5, '0,0,0', 'cuadrado', 10, "
                    "'0,0,0', '0,0,0')")
                    .arg(preid));
        }
        draft = Draft::Desde(clsDatosPregunta());
    }
    // The question's chart row as sqlite3 reads it from the saved file, one "column=value" each.
    QStringList Row(int preid) {
        EXPECT_TRUE(document.Save().Written());
        QStringList parts;
        for (const QString& column : kColumns) {
            parts << QStringLiteral("'%1=' || ifnull(%1, 'NULL')").arg(column);
        }
        return Sqlite3Lines(path, QStringLiteral("SELECT %1 FROM predgrafico WHERE preid = %2")
                                      .arg(parts.join(QStringLiteral(" || '|' || ")))
                                      .arg(preid))
            .join('\n')
            .split('|');
    }
    static QStringList With(QStringList row, const QString& column, const QString& value) {
        row[kColumns.indexOf(column)] = column + '=' + value;
        return row;
    }

    Draft draft;
};

TEST_F(ChartSettingsDraftPeerTest, EachChangedSettingIsWrittenAloneToItsColumn) {
    struct Case {
        Draft::Ajuste ajuste;
        std::function<void(Draft&)> edit;
        const char* column;
        const char* stored;
    };
    const Case cases[] = {
        {Draft::TipoGrafico, [](Draft& d) { d.ElegirTipo(Draft::kLinea); }, "tipo", "lineavertical"},
        {Draft::ColorGrafico, [](Draft& d) { d.colorGrafico = QColor(0, 128, 255); }, "colorgrafico",
         "0,128,255"},
        {Draft::MostrarBorde, [](Draft& d) { d.mostrarBorde = false; }, "mostrarborde", "0"},
        {Draft::Mostrar3d, [](Draft& d) { d.mostrar3d = false; }, "mostrar3d", "0"},
        {Draft::MostrarEtiqueta, [](Draft& d) { d.mostrarEtiqueta = false; }, "mostraretiqueta", "0"},
        {Draft::ColorEtiqueta, [](Draft& d) { d.colorEtiqueta = QColor(9, 8, 7); }, "coloretiqueta", "9,8,7"},
        {Draft::AreaEtiqueta, [](Draft& d) { d.areaEtiqueta = "75"; }, "areaetiqueta", "75"},
        {Draft::MostrarValores, [](Draft& d) { d.mostrarValores = false; }, "mostrarvalores", "0"},
        {Draft::ColorValores, [](Draft& d) { d.colorValores = QColor(255, 255, 0); }, "colorvalores",
         "255,255,0"},
        {Draft::FormatoValores, [](Draft& d) { d.formatoValores = "cantidad"; }, "formatovalores",
         "cantidad"},
        {Draft::OrdenValores, [](Draft& d) { d.ordenValores = "ascendente"; }, "ordenvalores", "ascendente"},
        {Draft::MostrarEjeX, [](Draft& d) { d.mostrarEjeX = true; }, "mostrarejex", "1"},
        {Draft::CantidadEjeX, [](Draft& d) { d.cantidadEjeX = "50"; }, "cantidadejex", "50"},
        {Draft::ColorEjeX, [](Draft& d) { d.colorEjeX = QColor(1, 1, 1); }, "colorejex", "1,1,1"},
        {Draft::MostrarEjeY, [](Draft& d) { d.mostrarEjeY = true; }, "mostrarejey", "1"},
        {Draft::CantidadEjeY, [](Draft& d) { d.cantidadEjeY = "0"; }, "cantidadejey", "0"},
        {Draft::ColorEjeY, [](Draft& d) { d.colorEjeY = QColor(2, 2, 2); }, "colorejey", "2,2,2"},
        {Draft::TamanoConexion, [](Draft& d) { d.tamanoConexion = "20"; }, "tamanoconexion", "20"},
        {Draft::TipoConexion, [](Draft& d) { d.tipoConexion = "triangulo"; }, "tipoconexion", "triangulo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QStringList before = Row(10);
        const QStringList other = Row(20);
        Draft d = draft;
        c.edit(d);
        d.Marcar(c.ajuste);
        ASSERT_EQ(d.Guardar(&db, 10, false).Text(), QString());
        EXPECT_EQ(Row(10), With(before, c.column, c.stored));
        EXPECT_EQ(Row(20), other);
    }
    // Nothing changed: nothing written.
    const QStringList before = Row(10);
    ASSERT_EQ(draft.Guardar(&db, 10, false).Text(), QString());
    EXPECT_EQ(Row(10), before);
    // A marker changed while no row is selected keeps the stored one.
    Draft none = draft;
    none.tipoConexion.clear();
    none.Marcar(Draft::TipoConexion);
    ASSERT_EQ(none.Guardar(&db, 10, false).Text(), QString());
    EXPECT_EQ(Row(10), before);
}

TEST_F(ChartSettingsDraftPeerTest, AllChartsReachEveryQuestionAndTheApplyChoiceLeavesTwoColours) {
    draft.ElegirTipo(Draft::kTorta);
    draft.colorEtiqueta = QColor(200, 0, 0);
    draft.MarcarTodos();
    ASSERT_EQ(draft.Guardar(&db, 10, true).Text(), QString());
    const QString expected =
        "tipo=torta|colorgrafico=0,0,0|mostrarborde=0|mostrar3d=0|mostraretiqueta=0|coloretiqueta=0,0,0|"
        "areaetiqueta=0|mostrarvalores=0|colorvalores=0,0,0|formatovalores=cantidad|ordenvalores=original|"
        "mostrarejex=0|cantidadejex=0|colorejex=0,0,0|mostrarejey=0|cantidadejey=0|colorejey=0,0,0|"
        "tamanoconexion=0|tipoconexion=sinconexion";
    EXPECT_EQ(Row(10).join('|'), expected);
    EXPECT_EQ(Row(20).join('|'), expected);
    // The question without a chart row got a bare one: the colours not written stay empty.
    EXPECT_EQ(Row(30).join('|'), QString(expected)
                                     .replace("coloretiqueta=0,0,0", "coloretiqueta=NULL")
                                     .replace("colorvalores=0,0,0", "colorvalores=NULL"));
    EXPECT_EQ(Sqlite3Lines(path, "SELECT count(*) FROM predgrafico"), QStringList({"3"}));
    EXPECT_EQ(Draft::Destinos(&db, 10, true), QList<int>({10, 20, 30}));
    EXPECT_EQ(Draft::Destinos(&db, 20, false), QList<int>({20}));
}

TEST_F(ChartSettingsDraftPeerTest, ARefusedLimitOrAFailingStatementWritesNothing) {
    const QStringList before = Row(10);
    draft.MarcarTodos();
    draft.tamanoConexion = "21";
    EXPECT_EQ(draft.Guardar(&db, 10, true).Text(), "Error: Connector size value must be between 0 and 20.");
    EXPECT_EQ(Row(10), before);
    EXPECT_EQ(Sqlite3Lines(path, "SELECT count(*) FROM predgrafico"), QStringList({"2"}));

    // The marker of the last question fails: the rows written before it are undone too.
    draft.tamanoConexion = "3";
    RefuseOn("UPDATE", "predgrafico", "NEW.preid = 30 AND NEW.tipoconexion IS NOT OLD.tipoconexion");
    EXPECT_NE(draft.Guardar(&db, 10, true).Text(), QString());
    EXPECT_EQ(Row(10), before);
    EXPECT_EQ(Sqlite3Lines(path, "SELECT count(*) FROM predgrafico"), QStringList({"2"}));
}

// Matrix groups: 1 (rows 40 and 41, with its default chart row) and 2 (row 50 on the next page,
// created without a chart row).
class MatrixChartSettingsPeerTest : public ChartSettingsDraftPeerTest {
  protected:
    void SetUp() override {
        ChartSettingsDraftPeerTest::SetUp();
        AddQuestion(40, 1, 9);
        AddQuestion(41, 1, 9);
        AddQuestion(50, 2, 9);
        Sql("INSERT INTO predmatriznombre(matid, nombre, titulo, estilo) VALUES (1, 'M1', 'One', ''), "
            "(2, 'M2', 'Two', '')");
        Sql("INSERT INTO predmatriz(preid, matid) VALUES (40, 1), (41, 1), (50, 2)");
        Sql("INSERT INTO predgraficomatriz(matid, tipo, ordenvalores, formatovalores, colorgrafico, "
            "mostrarborde, "
            "mostrar3d, mostraretiqueta, areaetiqueta, mostrarvalores, mostrarejex, cantidadejex, colorejex, "
            "mostrarejey, cantidadejey, colorejey, tipoconexion, tamanoconexion, coloretiqueta, "
            "colorvalores) "
            "VALUES(1, 'pilahorizontal', 'original', 'porcentaje', '255,0,0', 1, 1, 1, 25, 1, 0, 5, '0,0,0', "
            "0, 5, "
            "'0,0,0', 'cuadrado', 10, '0,0,0', '0,0,0')");
        matrix = Draft::DesdeMatriz(clsDatosMatriz());
    }
    QStringList MatrixRows() {
        EXPECT_TRUE(document.Save().Written());
        return Sqlite3Lines(path,
                            "SELECT matid, tipo, colorgrafico, mostrarborde, areaetiqueta, formatovalores, "
                            "cantidadejey, colorejey, tipoconexion, coloretiqueta FROM predgraficomatriz "
                            "ORDER BY matid");
    }

    Draft matrix;
};

TEST_F(MatrixChartSettingsPeerTest, OkWritesTheMatrixRowsAndGivesAGroupWithoutOneItsDefaults) {
    EXPECT_EQ(Draft::DestinosMatriz(&db, 2, false), QList<int>({2}));
    EXPECT_EQ(Draft::DestinosMatriz(&db, 2, true), QList<int>({1, 2})) << "each group once";

    // The group without a chart row gets the defaults, then the one change.
    matrix.mostrarBorde = false;
    matrix.Marcar(Draft::MostrarBorde);
    ASSERT_EQ(matrix.Guardar(&db, 2, false).Text(), QString());
    EXPECT_EQ(MatrixRows(), QStringList({"1|pilahorizontal|255,0,0|1|25|porcentaje|5|0,0,0|cuadrado|0,0,0",
                                         "2|pilahorizontal|255,0,0|0|25|porcentaje|5|0,0,0|cuadrado|0,0,0"}));

    // The apply choice to every matrix: all but the label and value colours; never the kind, the
    // chart colour, the order or the marker, whatever the draft holds.
    matrix.areaEtiqueta = "75";
    matrix.cantidadEjeY = "50";
    matrix.colorEjeY = QColor(1, 2, 3);
    matrix.tipo = "torta";
    matrix.tipoConexion = "equis";
    matrix.colorGrafico = QColor(9, 9, 9);
    matrix.MarcarTodos();
    ASSERT_EQ(matrix.Guardar(&db, 1, true).Text(), QString());
    EXPECT_EQ(MatrixRows(), QStringList({"1|pilahorizontal|255,0,0|0|75|cantidad|50|1,2,3|cuadrado|0,0,0",
                                         "2|pilahorizontal|255,0,0|0|75|cantidad|50|1,2,3|cuadrado|0,0,0"}));
    EXPECT_EQ(Sqlite3Lines(path, "SELECT count(*) FROM predgrafico"), QStringList({"2"})) << "no question's";

    // The limits, without a connector size: 21 passes, 51 lines do not.
    matrix.tamanoConexion = "21";
    EXPECT_EQ(matrix.Comprobar(), QString());
    matrix.cantidadEjeX = "51";
    EXPECT_EQ(matrix.Guardar(&db, 1, true).Text(),
              "Error: The Lines value on X axis must be between 0 and 50.");
    // The label colour follows its switch alone.
    matrix.mostrarEtiqueta = true;
    EXPECT_TRUE(matrix.Habilitar().colorEtiqueta);
    matrix.mostrarEtiqueta = false;
    EXPECT_FALSE(matrix.Habilitar().colorEtiqueta);
    EXPECT_FALSE(matrix.Habilitar().areaEtiqueta);
}

}  // namespace
