// The comma-separated text of the Analysis views and their print pictures, without a window: the
// four layouts cell by cell (quotes doubled, the list's line-break marks taken out, the grand
// total left out), the proposed file names, the sizes of the composed pictures, a missing chart
// included, how a view's bands go on sheets, and what each kind of a view's record says it shows.
#include <gtest/gtest.h>
#include <QFontMetrics>

#include "analysis/clsDatosMatriz.h"
#include "analysis/clsDatosRespuesta.h"
#include "export/ExportarVista.h"
#include "export/ImprimirVista.h"

namespace {

const ExportarVista::Textos kTextos = {"\"Answers\"", "\"Percentage\"", "\"Quantity\"", "[G]",
                                       "[A]",         "User ID"};

clsDatosRespuesta Respuestas() {
    clsDatosRespuesta datos;
    datos.ArrayTag = {"Red", "Say \"hi\", then go"};
    datos.ArrayPorcentaje = {62.5, 37.5};
    datos.ArrayCantidad = {5, 3};
    datos.Grupos = {"Tea, hot"};
    datos.GruposPorcentajes = {25};
    datos.GruposCantidad = {2};
    datos.RespuestasAbiertas = {"line one\r\nline two"};
    datos.RespuestasAbiertasPorcentaje = {12.5};
    return datos;
}

TEST(ViewExportTest, TheAnswerTableWritesItsAnswersGroupsAndOpenTextsQuoted) {
    EXPECT_EQ(ExportarVista::Respuestas(Respuestas(), "#.00", kTextos),
              "\"Answers\",\"Percentage\",\"Quantity\"\r\n"
              "\"Red\",\"62.50%\",\"5\"\r\n"
              "\"Say \"\"hi\"\", then go\",\"37.50%\",\"3\"\r\n"
              "\"[G]Tea, hot\",\"25.00%\",\"2\"\r\n"
              "\"[A]line one\r\nline two\",\"12.50%\",\"1\"\r\n");
    // Nothing to show: the heading alone; no decimals: the pattern "#".
    EXPECT_EQ(ExportarVista::Respuestas({}, "#", kTextos), "\"Answers\",\"Percentage\",\"Quantity\"\r\n");
    clsDatosRespuesta one;
    one.ArrayTag = {"Red"};
    one.ArrayPorcentaje = {62.5};
    one.ArrayCantidad = {5};
    EXPECT_EQ(ExportarVista::Respuestas(one, "#", kTextos).section("\r\n", 1, 1), "\"Red\",\"63%\",\"5\"");
    // A translated heading without its own quotes is the same field.
    ExportarVista::Textos plain = kTextos;
    plain.respuestas = "Antworten";
    EXPECT_TRUE(ExportarVista::Respuestas({}, "#", plain).startsWith("\"Antworten\",\"Percentage\""));
}

TEST(ViewExportTest, TheOpenAnswersLoseTheListsMarksOnly) {
    const QList<QStringList> rows = {{"1", "17", "first...\r\nsecond"},
                                     {"2", "18", "a...\rb...\nc... and \"so\" on"}};
    EXPECT_EQ(ExportarVista::Abiertas(rows, kTextos),
              "\"#\",\"User ID\",\"Answers\"\r\n"
              "\"1\",\"17\",\"first\r\nsecond\"\r\n"
              "\"2\",\"18\",\"a\rb\nc... and \"\"so\"\" on\"\r\n");
}

// The typed answers of both layouts that list them: guarded against spreadsheet formulas; the
// numbers of a question that asks for a number are not; the author's labels are guarded alike.
TEST(ViewExportTest, TypedAnswersAreWrittenAsTextForASpreadsheet) {
    const struct {
        const char* typed;
        bool numeric;
        const char* field;
    } cases[] = {
        {"=1+1", false, "\"'=1+1\""},        {"-5", false, "\"'-5\""},   {"-5", true, "\"-5\""},
        {"-5 or so", true, "\"'-5 or so\""}, {"@me", false, "\"'@me\""}, {"fine", false, "\"fine\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString text = ExportarVista::Abiertas({{"1", "9", c.typed}}, kTextos, c.numeric);
        EXPECT_EQ(text.section("\r\n", 1, 1), QStringLiteral("\"1\",\"9\",") + c.field);
    }
    clsDatosRespuesta datos;
    datos.ArrayTag = {"-1 or less"};
    datos.ArrayPorcentaje = {50};
    datos.ArrayCantidad = {1};
    datos.RespuestasAbiertas = {"=cmd"};
    datos.RespuestasAbiertasPorcentaje = {50};
    ExportarVista::Textos unmarked = kTextos;
    unmarked.respuesta.clear();
    EXPECT_EQ(ExportarVista::Respuestas(datos, "#", unmarked).section("\r\n", 1),
              "\"'-1 or less\",\"50%\",\"1\"\r\n\"'=cmd\",\"50%\",\"1\"\r\n");
}

TEST(ViewExportTest, TheMatrixWritesPercentagesOrCountsByItsFormat) {
    clsDatosMatriz matriz;
    matriz.ArrayEtiqueta = {"Good", "Poor"};
    matriz.ArrayPreguntas = {"Food", "Service"};
    matriz.ArrayCantidad = {{3, 1}, {0, 4}};
    matriz.ArrayPorcentaje = {{75, 25}, {0, 100}};
    struct Case {
        const char* formato;
        QString expected;
    };
    const Case cases[] = {
        {"porcentaje",
         "\"\",\"Good\",\"Poor\"\r\n\"Food\",\"75.0%\",\"25.0%\"\r\n\"Service\",\"0.0%\",\"100.0%\"\r\n"},
        {"cantidad", "\"\",\"Good\",\"Poor\"\r\n\"Food\",\"3\",\"1\"\r\n\"Service\",\"0\",\"4\"\r\n"},
        {"", "\"\",\"Good\",\"Poor\"\r\n\"Food\",\"3\",\"1\"\r\n\"Service\",\"0\",\"4\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formato);
        matriz.FormatoValores = c.formato;
        EXPECT_EQ(ExportarVista::Matriz(matriz, "#.0"), c.expected);
    }
    matriz.ArrayEtiqueta.clear();
    EXPECT_EQ(ExportarVista::Matriz(matriz, "#.0"), "\"\"\r\n\"Food\"\r\n\"Service\"\r\n");
}

TEST(ViewExportTest, TheCrossTabulationLeavesOutTheGrandTotal) {
    const QStringList headings = {" ", "Red", "Total"};
    EXPECT_EQ(ExportarVista::Cruzada(headings, {{"Tea", "50.0% (1)", "1"}, {"", "Total", "1"}}),
              "\" \",\"Red\",\"Total\"\r\n\"Tea\",\"50.0% (1)\",\"1\"\r\n");
    EXPECT_EQ(ExportarVista::Cruzada(headings, {{"", "Total", "1"}}), "\" \",\"Red\",\"Total\"\r\n");
}

TEST(ViewExportTest, TheProposedNameIsNeverAHiddenFile) {
    struct Case {
        const char* nombre;
        const char* encuesta;
        const char* expected;
    };
    const Case cases[] = {
        {"Q1: why/how?", "Survey.ovs", "Q1 whyhow.csv"},
        {"v1.2", "Survey.ovs", "v12.csv"},
        {"", "Survey 1.2.ovs", "Survey 12.csv"},
        {"...", "Staff.ovs", "Staff.csv"},
        {"?/.", ".ovs", "Export.csv"},
        {"Café ½", "S.ovs", "Café ½.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ExportarVista::NombrePropuesto(QString::fromUtf8(c.nombre), QString::fromUtf8(c.encuesta)),
                  QString::fromUtf8(c.expected));
    }
}

QImage Solid(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

TEST(ViewExportTest, ThePrintPicturesFollowTheArithmetic) {
    const clsDatosRespuesta datos = Respuestas();  // 2 answers, 1 group, 1 open text
    const QImage chart = Solid(400, 250, Qt::blue);
    // The chart at four fifths, then 13 pixels per row and the heading.
    const int top = 200 + 20;
    QImage question = ImprimirVista::Imagen(ImprimirVista::Pregunta(chart, datos, "#.0", "Answers"));
    EXPECT_EQ(question.size(), QSize(320, top + 13 * 5));
    EXPECT_EQ(question.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(ImprimirVista::Pregunta(chart, {}, "#.0", "Answers").tamano.height(), top + 13);
    // A chart never drawn takes no room; the table still prints.
    const QImage missing = ImprimirVista::Imagen(ImprimirVista::Pregunta({}, datos, "#.0", "Answers"));
    EXPECT_EQ(missing.height(), 20 + 13 * 5);
    // A question the view measured a chart for but drew none (its kind names no chart): its rows as
    // wide as the chart would have printed, at the top.
    const ImprimirVista::Grafico undrawn({}, {}, QSize(400, 250));
    EXPECT_EQ(ImprimirVista::Pregunta(undrawn, datos, "#.0", "Answers").tamano, QSize(320, 20 + 13 * 5));
    EXPECT_EQ(ImprimirVista::FilasRespuestas(datos, "#.0"),
              QList<QStringList>({{"Red", "62.5", "5"},
                                  {"Say \"hi\", then go", "37.5", "3"},
                                  {"Tea, hot", "25.0", "2"},
                                  {"line one\r\nline two", "12.5", "1"}}));

    // The matrix: as wide as the row question's chart and the table side by side, plus 10.
    const QImage M = Solid(500, 200, Qt::red);
    const QImage T = Solid(300, 60, Qt::green);
    const QImage C = Solid(250, 150, Qt::blue);
    const QImage matrix = ImprimirVista::Imagen(
        ImprimirVista::Matriz(M, ImprimirVista::Dibujo(T, false), C, datos, "#.0", "Answers"));
    const int matrixTop = 200 + 20 + 60 + 20 + 150 + 10;
    EXPECT_EQ(matrix.size(), QSize(250 + 300 + 10, matrixTop + 13 * 5));
    EXPECT_EQ(matrix.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(matrix.pixelColor(1, 211), QColor(Qt::green));
    EXPECT_EQ(matrix.pixelColor(1, 281), QColor(Qt::blue));
    EXPECT_EQ(ImprimirVista::Matriz(M, ImprimirVista::Dibujo(T, false), {}, datos, "#.0", "Answers")
                  .tamano.height(),
              matrixTop - 150 + 13 * 5);

    // The cross-tabulation: 40 pixels above the table for the two captions.
    const QImage cross = ImprimirVista::Imagen(
        ImprimirVista::Cruzada(ImprimirVista::Dibujo(T, false), "Rows: Tea & coffee", "Columns: Colour"));
    EXPECT_EQ(cross.size(), QSize(300, 100));
    EXPECT_EQ(cross.pixelColor(5, 45), QColor(Qt::green));

    // The open answers: with none, the question and the heading only.
    const int th = QFontMetrics(QFont()).height();
    const QImage none = ImprimirVista::Imagen(ImprimirVista::Abiertas("Why?", {}, {}, 600, "Answers"));
    EXPECT_EQ(none.size(), QSize(600, th + 2 * th + 7));
    const QImage three =
        ImprimirVista::Imagen(ImprimirVista::Abiertas("Why?", {7, 8, 9}, {"a", "b", "c"}, 600, "Answers"));
    EXPECT_EQ(three.height(), none.height() + 3 * (th + th + 2));
}

// Which question and which group each kind of record shows, and what Export Item takes of it once
// the matrix page's row-question table built the menu last: only the matrix page gives its row
// question; every other record stays itself (its open answers, its cross-tabulation).
TEST(ViewExportTest, EachRecordSaysWhichQuestionAndGroupItShows) {
    using namespace VistaAnalisis;
    Pregunta pregunta;
    pregunta.pregunta.registro.preid = 10;
    Abiertas abiertas;
    abiertas.pregunta.registro.preid = 30;
    Matriz matriz;
    matriz.grupo.matriz.MatID = 7;
    matriz.fila.pregunta.registro.preid = 61;
    const Cruzada cruzada;
    using Registro = decltype(Mostrada::registro);
    struct Case {
        const char* name;
        Registro registro;
        const Pregunta* question;
        const Matriz* group;
        Registro exported;
    };
    const Case cases[] = {
        {"none", {}, nullptr, nullptr, {}},
        {"question", &pregunta, &pregunta, nullptr, &pregunta},
        {"open answers", &abiertas, nullptr, nullptr, &abiertas},
        {"matrix", &matriz, &matriz.fila, &matriz, &matriz.fila},
        {"cross-tabulation", &cruzada, nullptr, nullptr, &cruzada},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mostrada vista{c.registro, "Colour by drink"};
        EXPECT_EQ(PreguntaMostrada(vista), c.question);
        EXPECT_EQ(MatrizMostrada(vista), c.group);
        const Mostrada exported = ConSuPregunta(vista);
        EXPECT_TRUE(exported.registro == c.exported);
        EXPECT_EQ(exported.nombreCruzada, "Colour by drink");
    }
}

// The bands go on sheets in order: a band wider than the sheet is scaled to its width, a chart
// (kept whole) taller than the sheet to its height, a band that does not fit in what is left
// starts the next sheet with the spacing dropped, a heading goes with its first row, and only a
// band taller than a sheet is cut: at its last cut that fits, else at the sheet's foot.
TEST(ViewExportTest, TheBandsGoOnSheetsWholeOrCutBetweenRows) {
    struct Band {
        QRect area;
        bool entero = false;
        QList<int> cortes = {};
        bool conSiguiente = false;
    };
    struct Case {
        const char* name;
        QList<Band> bands;
        QStringList pieces;  // "sheet:part top-part bottom@y*scale" of each piece in order
    };
    const Case cases[] = {
        {"a wide chart scaled to the width",
         {{QRect(0, 0, 1000, 400), true}, {QRect(0, 410, 300, 12)}},
         {"0:0-400@0*0.5", "0:0-12@210*1"}},
        {"a chart that does not fit goes on the next sheet",
         {{QRect(0, 0, 300, 600)}, {QRect(0, 610, 400, 200), true}},
         {"0:0-600@0*1", "1:0-200@0*1"}},
        {"a chart taller than a sheet scaled to its height",
         {{QRect(0, 0, 400, 1400), true}},
         {"0:0-1400@0*0.5"}},
        {"a tall table cut at its last rule that fits",
         {{QRect(0, 0, 300, 450)},
          {QRect(0, 450, 300, 1000), false, {100, 200, 300, 400, 500, 600, 700, 800, 900}}},
         {"0:0-450@0*1", "0:0-200@450*1", "1:200-900@0*1", "2:900-1000@0*1"}},
        {"a heading goes with its first row",
         {{QRect(0, 0, 300, 680)}, {QRect(0, 680, 300, 13), false, {}, true}, {QRect(0, 693, 300, 12)}},
         {"0:0-680@0*1", "1:0-13@0*1", "1:0-12@13*1"}},
        {"a tall band without cuts cut at the sheet's foot",
         {{QRect(0, 0, 300, 1500)}},
         {"0:0-700@0*1", "1:700-1400@0*1", "2:1400-1500@0*1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImprimirVista::Vista vista;
        for (const Band& band : c.bands) {
            ImprimirVista::Bloque bloque;
            bloque.area = band.area;
            bloque.entero = band.entero;
            bloque.cortes = band.cortes;
            bloque.conSiguiente = band.conSiguiente;
            bloque.pintar = [](QPainter&, const QRect&) {};
            vista.bloques << bloque;
        }
        const QList<ImprimirVista::Pieza> piezas = ImprimirVista::Paginar(vista, QSize(500, 700));
        QStringList pieces;
        for (const ImprimirVista::Pieza& piece : piezas) {
            pieces << QStringLiteral("%1:%2-%3@%4*%5")
                          .arg(piece.hoja)
                          .arg(piece.parte.top())
                          .arg(piece.parte.bottom() + 1)
                          .arg(piece.origen.y())
                          .arg(piece.escala);
        }
        EXPECT_EQ(pieces, QStringList(c.pieces));
        EXPECT_EQ(ImprimirVista::CantidadHojas(piezas),
                  pieces.isEmpty() ? 0 : pieces.last().section(':', 0, 0).toInt() + 1);
    }
}

}  // namespace
