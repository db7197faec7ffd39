// The respondent details in core: one respondent's picture laid out with fixed text metrics (the
// header lines the switches and the survey kind allow, a block per question, matrix rows further
// in, each line of an answer below the one before), the answer texts of every kind of answer
// under a filter, the header pictures' build and
// its restart (a drawing keeps the store it started with, a stopped build publishes nothing), the
// details list against a query written by hand (columns, cells, the stored order with dates
// compared as dates, 64 columns at most, a damaged filter), and the columns window's choices.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPainter>

#include "analysis/ColumnasDetalleDraft.h"
#include "analysis/DetalleJob.h"
#include "analysis/DetallesEncuesta.h"
#include "analysis/DibujarDetalle.h"
#include "analysis/DibujarTabla.h"
#include "analysis/EsquemaDetalle.h"
#include "common/pictures/modImagenes.h"
#include "document/Filtros.h"
#include "document/Preguntas.h"
#include "document/Resultados.h"
#include "document/ResultsFixture.h"
#include "section/ModFuncionesOVVistas.h"

namespace {

// Every character 7 pixels wide, every line 15 high, broken only where the text outgrows the
// width.
class FixedMetrics final : public ChartTextMetrics {
  public:
    int LineHeight(const ChartFont& /*font*/) const override { return 15; }
    double Width(const ChartFont& /*font*/, const QString& text) const override { return 7.0 * text.size(); }
    int WrappedHeight(const ChartFont& /*font*/, const QString& text, int wrapWidth) const override {
        int lines = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const int width = 7 * static_cast<int>(line.size());
            lines += wrapWidth > 0 ? std::max(1, (width + wrapWidth - 1) / wrapWidth) : 1;
        }
        return lines * 15;
    }
};

class RespondentDetailsTest : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
        pages = All("SELECT pagid FROM pagddatos ORDER BY orden");
        ASSERT_GE(pages.size(), 1);
        // Questions 10 to 40 on the first page, then a matrix of rows 50 and 60.
        Sql("UPDATE preddatos SET pagid = " + pages.at(0));
        AddQuestion(50, pages.at(0).toInt(), 9);
        AddQuestion(60, pages.at(0).toInt(), 9);
        Sql("INSERT INTO predmatriznombre (matid, nombre, titulo, estilo) VALUES (7, 'M', 'Rate us', '')");
        Sql("INSERT INTO predmatriz (preid, matid) VALUES (50, 7), (60, 7)");
    }

    // A store of plain header pictures, 20 pixels high each, in a colour the text never takes.
    static EncabezadosDetallePtr Store(const QList<int>& preids) {
        auto store = std::make_shared<EncabezadosDetalle>();
        for (const int preid : preids) {
            QImage heading(480, 20, QImage::Format_ARGB32_Premultiplied);
            heading.fill(QColor(0, 200, 0));
            store->ArrayPreguntas << heading;
            store->ArrayIDPreguntasPictures << QString::number(preid);
        }
        return store;
    }

    static bool DarkIn(const QImage& picture, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(picture.pixel(x, y)) < 160) {
                    return true;
                }
            }
        }
        return false;
    }

    QStringList pages;
    FixedMetrics metrics;
};

TEST_F(RespondentDetailsTest, AnswerTextsOfEveryKindUnderAFilter) {
    struct Case {
        int filid;
        int preid;
        int susid;
        QString text;
    };
    Filtros filters(&db);
    const int coffee =
        filters.Insertar(QStringLiteral("Coffee"), {3}, {QStringLiteral("=")}, {QStringLiteral("202")});
    filters.LlenarResumenRespuesta(coffee);
    const Case cases[] = {
        {0, 10, 1, "Red"},
        {0, 20, 1, "Tea\nCoffee"},
        {0, 20, 5, "Tea\nCoffee : with milk"},
        {0, 20, 3, "[Skipped]"},
        {0, 30, 1, "Hello"},
        {0, 40, 2, "05/01/08"},
        {0, 10, 6, "[Skipped]"},
        // Respondent 2 chose no coffee: outside the filter every answer is skipped.
        {coffee, 10, 2, "[Skipped]"},
        {coffee, 10, 5, "Red"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DibujarDetalle::TextoRespuesta(&db, c.filid, c.preid, c.susid), c.text)
            << c.filid << " " << c.preid << " " << c.susid;
    }
}

TEST_F(RespondentDetailsTest, PictureFollowsTheHeaderLinesAndBlocks) {
    struct Case {
        const char* settings;  // "cuestionario,invitacion"
        bool all;              // every switch on
        int lines;
    };
    const Case cases[] = {{"False,False", false, 0},
                          {"False,False", true, 3},
                          {"True,False", true, 4},
                          {"False,True", true, 6},
                          {"True,True", true, 7}};
    const QList<int> preids = {10, 20, 50, 60};
    for (const Case& c : cases) {
        const QStringList settings = QString::fromLatin1(c.settings).split(',');
        Sql("UPDATE encdatributo SET valor = '" + settings.at(0) + "' WHERE descripcion = 'cuestionario'");
        Sql("UPDATE encdatributo SET valor = '" + settings.at(1) + "' WHERE descripcion = 'invitacion'");
        DibujarDetalle drawer(&db, 0, Store(preids), &metrics);
        drawer.SetUsuarioID(5);
        for (auto setter :
             {&DibujarDetalle::SetColocarID, &DibujarDetalle::SetColocarIP, &DibujarDetalle::SetColocarFecha,
              &DibujarDetalle::SetColocarPuntos, &DibujarDetalle::SetColocarNombre,
              &DibujarDetalle::SetColocarEmail, &DibujarDetalle::SetColocarExtra}) {
            (drawer.*setter)(c.all);
        }
        const QImage picture = drawer.Detalle();
        const int header = 20 * (c.lines + 1) + 10;
        // Respondent 5: "Red", "Tea\nCoffee : with milk" (two lines), and two skipped matrix rows.
        const int answers = (15 + 2) + (30 + 2) + (15 + 2) + (15 + 2);
        ASSERT_EQ(picture.size(), QSize(470, header + 4 * 20 + answers)) << c.settings << c.all;
        // The first header picture starts right below the header lines.
        EXPECT_EQ(picture.pixelColor(0, header), QColor(0, 200, 0)) << c.settings << c.all;
        EXPECT_NE(picture.pixelColor(0, header - 1), QColor(0, 200, 0));
        // The title in grey bold at the top.
        EXPECT_TRUE(DarkIn(picture, QRect(10, 4, 120, 18)));
        // The header lines stand where they were counted, and nothing below them.
        EXPECT_EQ(DarkIn(picture, QRect(10, 26, 200, header - 30)), c.lines > 0) << c.settings << c.all;
        // A single question's answer at x 33, a matrix row's at 47.
        const int firstAnswer = header + 20;
        EXPECT_FALSE(DarkIn(picture, QRect(0, firstAnswer, 33, 15)));
        EXPECT_TRUE(DarkIn(picture, QRect(33, firstAnswer, 60, 15)));
        const int matrixAnswer = header + 20 + 17 + 20 + 32 + 20;
        EXPECT_FALSE(DarkIn(picture, QRect(0, matrixAnswer, 47, 15)));
        EXPECT_TRUE(DarkIn(picture, QRect(47, matrixAnswer, 60, 15)));
    }
}

// A two-line answer shows its second line under its first, not over it.
TEST_F(RespondentDetailsTest, EachLineOfAnAnswerStandsBelowTheOneBefore) {
    DibujarDetalle drawer(&db, 0, Store({10, 20}), &metrics);
    drawer.SetUsuarioID(5);
    const QImage picture = drawer.Detalle();
    // No header lines: the header is 30 high; then question 10 (heading 20, answer 15 + 2) and
    // question 20's heading, above its answer "Tea\nCoffee : with milk" of two lines of 15.
    const int answer = 30 + 20 + 17 + 20;
    ASSERT_EQ(picture.height(), answer + 32);
    EXPECT_TRUE(DarkIn(picture, QRect(33, answer + 2, 120, 13))) << "the first line";
    EXPECT_TRUE(DarkIn(picture, QRect(33, answer + 19, 120, 12))) << "the second line, below the first";
    // "Coffee : with milk" is longer than "Tea": only the second line reaches that far.
    EXPECT_FALSE(DarkIn(picture, QRect(33 + 40, answer + 2, 80, 13)));
    EXPECT_TRUE(DarkIn(picture, QRect(33 + 40, answer + 19, 80, 12)));
}

TEST_F(RespondentDetailsTest, NoRespondentNoStoreAndAnEmptyStore) {
    DibujarDetalle none(&db, 0, Store({10}), &metrics);
    none.SetUsuarioID(0);
    EXPECT_TRUE(none.Detalle().isNull());
    // Before the first build has ended: the title and the header lines alone.
    DibujarDetalle early(&db, 0, std::make_shared<EncabezadosDetalle>(), &metrics);
    early.SetUsuarioID(1);
    early.SetColocarID(true);
    EXPECT_EQ(early.Detalle().size(), QSize(470, 50));
}

TEST_F(RespondentDetailsTest, HeaderBuildPublishesWholeStoresOnly) {
    modImagenes::CrearEsquema();
    EncabezadosDetallePtr published;
    int publications = 0;
    DetalleJob build([this] { return &db; },
                     [&](EncabezadosDetallePtr store) {
                         published = std::move(store);
                         ++publications;
                     });
    const Outcome result = Job::RunToEnd(build);
    EXPECT_EQ(result.code, 1);
    ASSERT_EQ(publications, 1);
    EXPECT_EQ(published->ArrayIDPreguntasPictures, QStringList({"10", "20", "30", "40", "50", "60"}));
    for (const QImage& heading : published->ArrayPreguntas) {
        EXPECT_EQ(heading.width(), 480);
    }
    // The block's first row carries the block's title, the next one does not.
    EXPECT_GT(published->ArrayPreguntas.at(4).height(), published->ArrayPreguntas.at(5).height());

    // Restarted while it runs: the first build publishes nothing, the second a whole store; a
    // drawer made before keeps the store it was given.
    DetallesEncuesta details([this] { return &db; }, [] { return 0; });
    int ended = 0;
    QObject::connect(&details, &DetallesEncuesta::EncabezadosPublicados, [&ended] { ++ended; });
    ModFuncionesOV::OrganizarPreguntasDetalle(details);
    const auto before = details.Encabezados();
    auto drawer = details.NuevoDibujoDetalle();
    ModFuncionesOV::OrganizarPreguntasDetalle(details);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(details.Encabezados(), before);
    for (int turn = 0; turn < 200 && ended == 0; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(details.Encabezados()->ArrayPreguntas.size(), 6);
    EXPECT_EQ(details.MyDetalleJob(), nullptr);
    drawer->SetUsuarioID(1);
    EXPECT_EQ(drawer->Detalle().height(), 30) << "the drawer made before the build keeps the empty store";

    // Stopped half-way: the store stays the last whole one.
    ModFuncionesOV::OrganizarPreguntasDetalle(details);
    QCoreApplication::processEvents();
    details.Reiniciar();
    for (int turn = 0; turn < 50; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(details.Encabezados()->ArrayPreguntas.isEmpty());
    modImagenes::Liberar();
}

TEST_F(RespondentDetailsTest, ListEqualsAQueryWrittenByHand) {
    Sql("UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'");
    Resultados(&db).ActualizarColumnasDetalle({-1, -2, -3, -5, 20, 40});
    Filtros filters(&db);
    const int tea =
        filters.Insertar(QStringLiteral("Tea"), {3}, {QStringLiteral("=")}, {QStringLiteral("201")});
    filters.LlenarResumenRespuesta(tea);
    const auto rows = [](const EsquemaDetalle::Tabla& table) {
        QStringList lines;
        for (qsizetype row = 0; row < table.susids.size(); ++row) {
            lines << QString::number(table.susids.at(row)) + '|' + table.celdas.at(row).join('|');
        }
        return lines;
    };
    // The reference: per respondent of the filter the same fields, the first answer row of each
    // question by option id, in respondent order.
    const QString reference = QStringLiteral(
        "SELECT t.susid, t.susid, ifnull((SELECT ipaddress FROM ovusers u WHERE u.susid = t.susid), ''), "
        "ifnull((SELECT username FROM ovinvitations i WHERE i.susid = t.susid ORDER BY rowid DESC LIMIT 1), "
        "''), "
        "ifnull((SELECT sum(r.valor) FROM ovanswers_%1 a, resddatos r WHERE a.resid = r.resid AND a.susid = "
        "t.susid), 0), "
        "ifnull((SELECT CASE WHEN a.resid > 0 THEN (SELECT etiqueta FROM resddatos r WHERE r.resid = "
        "a.resid) "
        "ELSE (SELECT extraanswer FROM ovextras e WHERE e.sreid = a.sreid ORDER BY sraid LIMIT 1) END FROM "
        "ovanswers a WHERE a.susid = t.susid AND a.preid = 20 ORDER BY a.resid LIMIT 1), ''), "
        "ifnull((SELECT CASE WHEN a.resid > 0 THEN (SELECT etiqueta FROM resddatos r WHERE r.resid = "
        "a.resid) "
        "ELSE (SELECT extraanswer FROM ovextras e WHERE e.sreid = a.sreid ORDER BY sraid LIMIT 1) END FROM "
        "ovanswers a WHERE a.susid = t.susid AND a.preid = 40 ORDER BY a.resid LIMIT 1), '') "
        "FROM (SELECT DISTINCT susid FROM ovanswers_%1) t ORDER BY t.susid");
    EsquemaDetalle::Tabla table = EsquemaDetalle::Llenar(&db, tea);
    EXPECT_EQ(table.encabezados, QStringList({"User ID", "IP Address", "Name", "Points", "Q20", "Q40"}));
    EXPECT_EQ(table.etiquetas, QStringList({"", "", "", "", "", "2,2"}));
    EXPECT_EQ(rows(table), All(reference.arg(tea)));
    EXPECT_EQ(table.columnaOrden, 0);
    // Every cell as one cell alone reads it.
    for (qsizetype row = 0; row < table.susids.size(); ++row) {
        for (qsizetype column = 0; column < table.columnas.size(); ++column) {
            EXPECT_EQ(table.celdas.at(row).at(column),
                      EsquemaDetalle::BuscarDatoDetalleUsuario(&db, table.susids.at(row),
                                                               table.columnas.at(column), tea));
        }
    }

    // The stored order: the date question descending, as dates (2024 before 2008), the skipped
    // last; ties by respondent id.
    Resultados(&db).ActualizarOrdenColumnasDetalle(40, false);
    table = EsquemaDetalle::Llenar(&db, 0);
    EXPECT_EQ(table.susids, QList<int>({1, 4, 2, 3, 5}));
    EXPECT_EQ(table.columnaOrden, 5);
    EXPECT_FALSE(table.ascendente);
    Resultados(&db).ActualizarOrdenColumnasDetalle(-5, true);
    EXPECT_EQ(EsquemaDetalle::Llenar(&db, 0).susids, QList<int>({3, 2, 4, 1, 5}));
}

TEST_F(RespondentDetailsTest, ListLimitsAndDamagedFilters) {
    QList<int> many;
    for (int id = 0; id < 70; ++id) {
        many << (id % 2 == 0 ? -1 : 10);
    }
    many[69] = 20;
    Resultados(&db).ActualizarColumnasDetalle(many);
    EsquemaDetalle::Tabla table = EsquemaDetalle::Llenar(&db, 0);
    EXPECT_EQ(table.columnas, many.mid(0, 64));
    EXPECT_EQ(table.celdas.value(0).size(), 64);
    // A filter whose answers table is missing: headings, no respondents.
    Filtros filters(&db);
    const int lost =
        filters.Insertar(QStringLiteral("Lost"), {4}, {QStringLiteral("=")}, {QStringLiteral("1")});
    filters.LlenarResumenRespuesta(lost);
    Sql(QStringLiteral("DROP TABLE IF EXISTS ovanswers_%1").arg(lost));
    table = EsquemaDetalle::Llenar(&db, lost);
    EXPECT_EQ(table.encabezados.size(), 64);
    EXPECT_TRUE(table.susids.isEmpty());
}

TEST_F(RespondentDetailsTest, ColumnsWindowChoices) {
    // Name was stored while the survey was by invitation; it no longer is.
    Resultados(&db).ActualizarColumnasDetalle({-3, 20, -1});
    ColumnasDetalleDraft draft = ColumnasDetalleDraft::Leer(&db);
    QStringList rows;
    for (const auto& row : draft.filas) {
        rows << row.texto + (row.tickable ? (row.ticked ? " [x]" : " [ ]") : "") +
                    (row.negrita ? " (b)" : "");
    }
    const QString page = One("SELECT nombre FROM pagddatos ORDER BY orden LIMIT 1");
    EXPECT_EQ(rows.mid(0, 8), QStringList({"User ID [x]", "IP Address [ ]", "Points", "Name", "E-mail",
                                           "Extra Data", page + " (b)", "Q10 [ ]"}));
    // The row that cannot be ticked no longer counts: its column goes with the next OK, and the
    // columns are stored in list order with the first as the sort column.
    EXPECT_EQ(draft.Ticked(), QList<int>({-1, 20}));
    ASSERT_TRUE(draft.Guardar(&db).Written());
    EXPECT_EQ(All("SELECT detid || ' ' || ordenado FROM detdcolumnas ORDER BY rowid"),
              QStringList({"-1 asc", "20 "}));
    // Nothing ticked: nothing written.
    for (auto& row : draft.filas) {
        row.ticked = false;
    }
    EXPECT_FALSE(draft.OkEnabled());
    EXPECT_FALSE(draft.Guardar(&db).Written());
    EXPECT_EQ(One("SELECT count(*) FROM detdcolumnas"), "2");
    // In a quiz by invitation every fixed row can be ticked.
    Sql("UPDATE encdatributo SET valor = 'True' WHERE descripcion IN ('cuestionario', 'invitacion')");
    draft = ColumnasDetalleDraft::Leer(&db);
    for (int row = 0; row < 6; ++row) {
        EXPECT_TRUE(draft.filas.at(row).tickable) << row;
    }
}

}  // namespace

namespace {

TEST(DibujarTablaTest, RuledTableOfHeadingsAndCells) {
    struct Case {
        QStringList headings;
        QList<QStringList> rows;
        QList<int> widths;  // 7 pixels a character, the widest text of each column
    };
    const Case cases[] = {
        {{"Answer", "%"}, {{"Red", "50"}, {"A long label", "5"}}, {84, 14}},
        {{"Only"}, {}, {28}},
        {{"A", "Wide heading"}, {{"x"}}, {7, 84}},
    };
    FixedMetrics metrics;
    for (const Case& c : cases) {
        DibujarTabla table;
        table.SetNombreTabla(c.headings, c.rows);
        const QImage picture = table.Dibujar(&metrics);
        int width = 0;
        for (const int column : c.widths) {
            width += column + 10;
        }
        const int h = DibujarTabla::AltoEncabezado();
        ASSERT_EQ(picture.size(), QSize(width, h + 5 + 26 * static_cast<int>(c.rows.size())));
        // The frame, a rule under the heading and each row but the last, one between columns.
        EXPECT_EQ(picture.pixelColor(0, picture.height() / 2), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() / 2), QColor(Qt::black));
        const QList<int> rules = DibujarTabla::LineasHorizontales(static_cast<int>(c.rows.size()));
        EXPECT_EQ(rules.size(), c.rows.size());
        for (const int y : rules) {
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, y), QColor(Qt::black)) << y;
        }
        const QList<int> columns = DibujarTabla::LineasVerticales(c.widths);
        EXPECT_EQ(columns.size(), c.widths.size() - 1);
        for (const int x : columns) {
            EXPECT_EQ(picture.pixelColor(x, picture.height() - 2), QColor(Qt::black)) << x;
        }
        // Between two rules, white away from the texts.
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(picture.pixelColor(picture.width() - 3, h + 8), QColor(Qt::white));
        }
    }
}

}  // namespace
