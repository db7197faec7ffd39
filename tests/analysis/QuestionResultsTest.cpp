// The results of a closed question without a window: counts and percentages under no filter and
// under stored filters against hand-written queries run by sqlite3 on the saved file, the shares
// of answer groups and open answers, joining, the value order, the answer table's rows, and each
// chart kind drawn from stored settings against the committed chart pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>

#include "ChartGoldens.h"
#include "analysis/DibujarChart.h"
#include "analysis/ResultadosPregunta.h"
#include "document/Filtros.h"
#include "document/ResultsFixture.h"

namespace {

using namespace ResultadosPregunta;

class QuestionResultsTest : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
    }
    clsDatosPregunta Pregunta(int preid) { return CargarPregunta(&db, preid); }
    clsDatosRespuesta Datos(int preid, int filid) {
        clsDatosRespuesta datos;
        LlenarDatosRespuesta(&db, Pregunta(preid), filid, datos);
        return datos;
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
    // "id|label|count|percentage" of each option, the percentage with six decimals.
    static QStringList Lines(const clsDatosRespuesta& datos) {
        QStringList lines;
        for (qsizetype i = 0; i < datos.Resid.size(); ++i) {
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(datos.Resid.at(i))
                         .arg(datos.ArrayTag.at(i))
                         .arg(datos.ArrayCantidad.at(i))
                         .arg(datos.ArrayPorcentaje.at(i), 0, 'f', 6);
        }
        return lines;
    }
};

// The reference: each option of the question counted in the filter's answers, as a share of the
// respondents with answers there (0 when there is none).
QString Reference(int preid, int filid) {
    const QString t = filid > 0 ? QStringLiteral("ovanswers_%1").arg(filid) : QStringLiteral("ovanswers");
    return QStringLiteral(
               "SELECT r.resid, r.etiqueta, (SELECT count(*) FROM %1 a WHERE a.resid = r.resid), "
               "printf('%.6f', ifnull((SELECT count(*) FROM %1 a WHERE a.resid = r.resid) * 100.0 / "
               "nullif((SELECT count(DISTINCT susid) FROM %1), 0), 0)) FROM resddatos r WHERE r.preid = %2 "
               "ORDER BY r.resid;")
        .arg(t)
        .arg(preid);
}

TEST_F(QuestionResultsTest, CountsAndPercentagesEqualTheReferenceUnderEachFilter) {
    const int red = StoreFilter(QStringLiteral("Red"), 3, QStringLiteral("101"));
    const int coffee = StoreFilter(QStringLiteral("Coffee"), 3, QStringLiteral("202"));
    const int nobody = StoreFilter(QStringLiteral("Nobody"), 4, QStringLiteral("99"));
    Save();
    for (const int filid : {0, red, coffee, nobody}) {
        for (const int preid : {10, 20}) {
            SCOPED_TRACE(QStringLiteral("question %1 filter %2").arg(preid).arg(filid).toStdString());
            const QStringList expected = Sqlite3Lines(path, Reference(preid, filid));
            ASSERT_EQ(expected.size(), 3);
            EXPECT_EQ(Lines(Datos(preid, filid)), expected);
        }
    }
    // By hand, so that the reference itself is checked: 3 of the 5 respondents chose Red; under
    // the Coffee filter both respondents took tea; a filter without respondents gives zeros.
    EXPECT_EQ(Lines(Datos(10, 0)),
              QStringList({"101|Red|3|60.000000", "102|Green|1|20.000000", "103|Blue|1|20.000000"}));
    EXPECT_EQ(Lines(Datos(20, coffee)),
              QStringList({"201|Tea|2|100.000000", "202|Coffee|2|100.000000", "203|Water|0|0.000000"}));
    EXPECT_EQ(Lines(Datos(10, nobody)),
              QStringList({"101|Red|0|0.000000", "102|Green|0|0.000000", "103|Blue|0|0.000000"}));
}

// ovstool reads the same counts from outside a window, as the table shows them (two decimals by
// default).
TEST_F(QuestionResultsTest, OvstoolPrintsTheCountsAsTheTableShowsThem) {
    const int coffee = StoreFilter(QStringLiteral("Coffee"), 3, QStringLiteral("202"));
    Sql("UPDATE preddatos SET pregunta = 'Colour?' WHERE preid = 10");
    Sql("UPDATE preddatos SET pregunta = 'Drink?' WHERE preid = 20");
    Save();
    const ProgramRun all = RunProgram(OvstoolPath(), {"results", path});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.split('\n', Qt::SkipEmptyParts),
              QStringList({"question 10: Colour?", "101\t3\t60.00\tRed", "102\t1\t20.00\tGreen",
                           "103\t1\t20.00\tBlue", "question 20: Drink?", "201\t3\t60.00\tTea",
                           "202\t2\t40.00\tCoffee", "203\t1\t20.00\tWater"}));
    const ProgramRun filtered =
        RunProgram(OvstoolPath(), {"results", path, "--filter", QString::number(coffee)});
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err.toStdString();
    EXPECT_EQ(filtered.out.split('\n', Qt::SkipEmptyParts).mid(0, 4),
              QStringList({"question 10: Colour?", "101\t2\t100.00\tRed", "102\t0\t0.00\tGreen",
                           "103\t0\t0.00\tBlue"}));
    EXPECT_NE(RunProgram(OvstoolPath(), {"results", path, "--filter", "x"}).exitCode, 0);
}

TEST_F(QuestionResultsTest, AFilterWhoseTablesAreGoneHasNoResultsAndNoAnswers) {
    const int red = StoreFilter(QStringLiteral("Red"), 3, QStringLiteral("101"));
    EXPECT_TRUE(HayResultados(&db, red));
    Sql(QStringLiteral("DROP TABLE ovanswers_%1").arg(red));
    EXPECT_FALSE(HayResultados(&db, red));
    EXPECT_TRUE(Datos(10, red).ArrayTag.isEmpty());
    EXPECT_TRUE(HayResultados(&db, 0));
}

// Question 20 gets an extra text box on its last option (Water), and four typed answers.
class OpenAnswersTest : public QuestionResultsTest {
  protected:
    void SetUp() override {
        QuestionResultsTest::SetUp();
        Sql("UPDATE preddatos SET atributo = '1' WHERE preid = 20");
        Sql("INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (20, 2, 'tea please'), (21, 7, "
            "'sparkling'), (22, 14, 'Tea please'), (23, 11, '')");
    }
    QStringList Groups(const clsDatosRespuesta& datos) {
        QStringList lines;
        for (qsizetype j = 0; j < datos.Grupos.size(); ++j) {
            lines << QStringLiteral("%1:%2:%3")
                         .arg(datos.Grupos.at(j))
                         .arg(datos.GruposCantidad.at(j))
                         .arg(datos.GruposPorcentajes.at(j));
        }
        for (qsizetype i = 0; i < datos.RespuestasAbiertas.size(); ++i) {
            lines << QStringLiteral("%1=%2")
                         .arg(datos.RespuestasAbiertas.at(i))
                         .arg(datos.RespuestasAbiertasPorcentaje.at(i));
        }
        return lines;
    }
};

TEST_F(OpenAnswersTest, GroupsAndOpenAnswersShareTheLastOptionsPercentage) {
    // Water has 1 of 5 respondents (20 %), shared by the four non-empty open answers.
    EXPECT_EQ(Groups(Datos(20, 0)),
              QStringList({"sparkling=5", "Tea please=5", "tea please=5", "with milk=5"}));

    // Two answers ticked ask for a name; the group takes them and their share.
    EXPECT_TRUE(PideNombre({}, {20, 22}));
    EXPECT_EQ(Agrupar(&db, {}, {20, 22}, QStringLiteral("   ")), 0);
    EXPECT_EQ(One("SELECT count(*) FROM gruddatos"), "0");
    const int tea = Agrupar(&db, {}, {20, 22}, QStringLiteral("Tea"));
    ASSERT_GT(tea, 0);
    EXPECT_EQ(Groups(Datos(20, 0)), QStringList({"Tea:2:10", "sparkling=5", "with milk=5"}));

    // One group and an answer: the answer joins it, no name asked.
    EXPECT_FALSE(PideNombre({tea}, {21}));
    EXPECT_EQ(Agrupar(&db, {tea}, {21}, QString()), tea);
    EXPECT_EQ(Groups(Datos(20, 0)), QStringList({"Tea:3:15", "with milk=5"}));

    // Two groups and an answer: a new group with every member; the old ones are gone.
    const int milk = Agrupar(&db, {}, {8, 23}, QStringLiteral("Milk"));
    const int all = Agrupar(&db, {tea, milk}, {}, QStringLiteral("All"));
    EXPECT_EQ(All("SELECT agruparcomo FROM gruddatos"), QStringList({"All"}));
    EXPECT_EQ(One(QStringLiteral("SELECT count(*) FROM grudrespuestas WHERE gruid = %1").arg(all)), "5");
}

TEST_F(OpenAnswersTest, AFilterWithoutOpenAnswersGivesSharesOfZero) {
    // The blank typed answer of respondent 3 in a group: under a filter of respondent 3 alone the
    // group has a member but no open answer divides the share.
    ASSERT_GT(Agrupar(&db, {}, {23, 21}, QStringLiteral("Blank")), 0);
    const int three = StoreFilter(QStringLiteral("Three"), 4, QStringLiteral("3"));
    const clsDatosRespuesta datos = Datos(20, three);
    EXPECT_EQ(Groups(datos), QStringList({"Blank:1:0"}));
    const int nobody = StoreFilter(QStringLiteral("Nobody"), 4, QStringLiteral("99"));
    EXPECT_EQ(Groups(Datos(20, nobody)), QStringList());
}

TEST_F(OpenAnswersTest, TheTableHasAFolderRowAndTheSkippedRowsLast) {
    const clsDatosPregunta pregunta = Pregunta(20);
    const clsDatosRespuesta datos = Datos(20, 0);
    QStringList rows;
    // Skipped answers not shown: the option with the greatest id is the folder row.
    for (const Fila& fila : LlenarLista(pregunta, datos, QStringLiteral("#.0"), false, 4)) {
        rows << QStringLiteral("%1 %2|%3|%4|%5")
                    .arg(fila.tipo)
                    .arg(fila.texto, fila.porcentaje, fila.cantidad, fila.id);
    }
    EXPECT_EQ(rows, QStringList({"0 Tea|60.0|3|201", "0 Coffee|40.0|2|202", "1 Water|20.0|1|203"}));
    // Shown: a blank row and the skipped row come last; check boxes (type 6) never count them.
    clsDatosPregunta radio = pregunta;
    radio.registro.tipid = 3;
    rows.clear();
    for (const Fila& fila : LlenarLista(radio, datos, QStringLiteral("#"), true, 4)) {
        rows << QStringLiteral("%1 %2|%3").arg(fila.tipo).arg(fila.texto, fila.cantidad);
    }
    EXPECT_EQ(rows, QStringList({"0 Tea|3", "0 Coffee|2", "1 Water|1", "2 |", "3 |[4]"}));
    clsDatosPregunta checks = pregunta;
    checks.registro.tipid = 6;
    EXPECT_EQ(LlenarLista(checks, datos, QStringLiteral("#"), true, 4).size(), 3);
    EXPECT_EQ(LlenarLista(radio, datos, QStringLiteral("#"), true, 0).size(), 3);
    EXPECT_TRUE(LlenarLista(radio, {}, QStringLiteral("#"), true, 4).isEmpty());
    const QList<FilaHija> hijas = FilasCarpeta(datos, QStringLiteral("#"));
    ASSERT_EQ(hijas.size(), 4);
    EXPECT_EQ(hijas.first().texto, "sparkling");
    EXPECT_EQ(hijas.first().sraid, 21);
    EXPECT_EQ(hijas.first().cantidad, "1");
}

// ---- Value order ----

clsDatosRespuesta Answers(const QStringList& labels, const QList<int>& ids, const QList<double>& counts) {
    clsDatosRespuesta datos;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        datos.LlenarDatos(ids.at(i), QString(), QColor::fromHsv(static_cast<int>(i) * 40, 200, 200),
                          labels.at(i), counts.at(i) * 10, static_cast<int>(counts.at(i)));
    }
    return datos;
}

TEST(ValueOrderTest, EqualValuesKeepTheirOrderAndLabelsAndIdsFollowTheirValues) {
    struct Case {
        const char* orden;
        const char* formato;
        QStringList labels;
        QList<int> ids;
        QList<double> counts;
        QStringList expectedLabels;
        QList<int> expectedIds;
    };
    const Case cases[] = {
        {"descendente", "cantidad", {"A", "B", "C"}, {1, 2, 3}, {5, 2, 5}, {"A", "C", "B"}, {1, 3, 2}},
        {"ascendente", "cantidad", {"A", "B", "C"}, {1, 2, 3}, {5, 2, 5}, {"B", "A", "C"}, {2, 1, 3}},
        {"descendente",
         "porcentaje",
         {"x", "y", "z"},
         {10, 11, 14},
         {1, 3, 2},
         {"y", "z", "x"},
         {11, 14, 10}},
        {"original", "porcentaje", {"x", "y", "z"}, {10, 11, 14}, {1, 3, 2}, {"x", "y", "z"}, {10, 11, 14}},
        {"", "cantidad", {"x", "y", "z"}, {10, 11, 14}, {1, 3, 2}, {"x", "z", "y"}, {10, 14, 11}},
        {"descendente", "cantidad", {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orden) + " " + c.formato + " " + c.labels.join(',').toStdString());
        clsDatosRespuesta datos = Answers(c.labels, c.ids, c.counts);
        const QList<QColor> colours = datos.ArrayColor;
        OrdenarValores(QString::fromLatin1(c.orden), QString::fromLatin1(c.formato), datos);
        EXPECT_EQ(datos.ArrayTag, c.expectedLabels);
        EXPECT_EQ(datos.Resid, c.expectedIds);
        EXPECT_EQ(datos.ArrayColor, colours);
        for (qsizetype i = 0; i < datos.ArrayTag.size(); ++i) {
            const qsizetype original = c.labels.indexOf(datos.ArrayTag.at(i));
            EXPECT_EQ(datos.ArrayCantidad.at(i), c.counts.at(original));
            EXPECT_EQ(datos.ArrayPorcentaje.at(i), c.counts.at(original) * 10);
        }
    }
}

// ---- Charts ----

TEST(QuestionChartTest, EachStoredKindIsDrawnAsItsCommittedPicture) {
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    // The question and answers of the committed pictures, with the settings they were drawn with.
    const QStringList answers = {"Very satisfied", "Satisfied", "Neither satisfied nor dissatisfied",
                                 "Dissatisfied", "Very dissatisfied"};
    const QList<double> counts = {42, 77, 31, 12, 5};
    const QList<QColor> palette = {QColor(121, 188, 255), QColor(255, 255, 136), QColor(255, 170, 170),
                                   QColor(140, 255, 140), QColor(203, 151, 255)};
    const ColoresFondo fondo{QColor(255, 255, 255), QColor(214, 228, 244), QColor(70, 100, 150)};
    const struct {
        const char* tipo;
        const char* file;
    } kinds[] = {{"barrahorizontal", "bars.png"},
                 {"0", "bars.png"},
                 {"barravertical", "columns.png"},
                 {"lineavertical", "line.png"},
                 {"torta", "pie.png"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.tipo);
        clsDatosPregunta pregunta;
        pregunta.Pregunta = QStringLiteral("How satisfied are you with our service?");
        pregunta.TipoGrafico = QString::fromLatin1(kind.tipo);
        pregunta.FormatoValores = QStringLiteral("cantidad");
        pregunta.MostrarEjeX = true;
        pregunta.ColorEjeX = pregunta.ColorEjeY = QColor(210, 210, 210);
        pregunta.CantidadEjeX = pregunta.CantidadEjeY = 5;
        pregunta.MostrarEjeY = CodigoTipoGrafico(pregunta.TipoGrafico) != DibujarChart::kBarraHorizontal;
        pregunta.MostrarEtiqueta = pregunta.MostrarValores = pregunta.MostrarBorde = true;
        pregunta.Mostrar3D = CodigoTipoGrafico(pregunta.TipoGrafico) != DibujarChart::kBarraHorizontal;
        pregunta.AreaEtiqueta = 25;
        pregunta.TipoConexion = QStringLiteral("circulo");
        pregunta.TamanoConexion = 10;
        clsDatosRespuesta datos;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            datos.LlenarDatos(static_cast<int>(i + 1), QString(), palette.at(i), answers.at(i), counts.at(i),
                              static_cast<int>(counts.at(i)));
        }
        const QImage drawn =
            generateChart(pregunta.TipoGrafico, 480, 300, pregunta, datos, QStringLiteral("#"), fondo);
        EXPECT_EQ(datos.ArrayValores, counts);
        const QImage expected(QDir(ChartGoldenFolder()).filePath(QString::fromLatin1(kind.file)));
        ASSERT_EQ(drawn.size(), expected.size());
        // Probes on a grid over the whole picture: all but a few text edges agree.
        int differing = 0;
        int probes = 0;
        for (int y = 2; y < drawn.height(); y += 7) {
            for (int x = 2; x < drawn.width(); x += 7) {
                const QRgb p = drawn.pixel(x, y);
                const QRgb q = expected.pixel(x, y);
                ++probes;
                if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))}) > 24) {
                    ++differing;
                }
            }
        }
        EXPECT_LE(differing, probes / 100) << kind.file;
    }
    // The stacked bars are a matrix's, an unknown kind none: no question picture.
    clsDatosPregunta pregunta;
    clsDatosRespuesta datos;
    EXPECT_TRUE(
        generateChart(QStringLiteral("pilahorizontal"), 480, 300, pregunta, datos, "#", fondo).isNull());
    EXPECT_TRUE(generateChart(QStringLiteral("spiral"), 480, 300, pregunta, datos, "#", fondo).isNull());
    EXPECT_EQ(CodigoConexion(QStringLiteral("triangulo")), 4);
    EXPECT_EQ(CodigoConexion(QStringLiteral("star")), 0);
}

}  // namespace
