// The survey outline as the core builds it (rows, tags, icons, the order indexes and the
// expanded-state record) and the display data of a selection, on a survey of pages, questions, a
// matrix and a ranking group, an empty page and a final page.
#include <gtest/gtest.h>

#include "DesignSurvey.h"
#include "analysis/clsDatosMatriz.h"
#include "analysis/clsDatosRespuesta.h"
#include "design/DatosSeleccion.h"
#include "design/ExpandedStateRecord.h"
#include "design/ModAccionesEsquema.h"
#include "design/OutlineIndex.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"

// GoogleTest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace below. A failed comparison then shows a line as depth and tag, such as "1:37-12".
void PrintTo(const OutlineLine& line, std::ostream* out) {
    *out << line.depth << ":" << line.tag.toStdString();
}

namespace {

using Icono = OutlineRow::Icono;

// A question row's tag is its id, a dash and its page's id, so question 37 on page 12 is "37-12".
// A group's tag is "matriz" and its id, and a page's is the bare id.
QString Q(int preid, int pagid) {
    return QStringLiteral("%1-%2").arg(preid).arg(pagid);
}
QString M(int matid) {
    return QStringLiteral("matriz%1").arg(matid);
}
QString P(int pagid) {
    return QString::number(pagid);
}

// Searches depth first, a row before its children, and gives null when the tag is absent, as it is
// for rows below a closed folder. The pointer leads into the caller's list and must not outlive
// it.
const OutlineRow* Find(const QList<OutlineRow>& rows, const QString& tag) {
    for (const OutlineRow& row : rows) {
        if (row.tag == tag) {
            return &row;
        }
        if (const OutlineRow* found = Find(row.children, tag)) {
            return found;
        }
    }
    return nullptr;
}

// Members are built in the order written and destroyed in reverse: the folder must exist before
// the survey file in it, and the survey before BuildDesignSurvey fills it. The function inside
// datos captures this and asks for the connection when it is called.
class OutlineTest : public ::testing::Test {
  protected:
    // Successive builds in one test share the index and the record, so what the user opened or
    // closed before one build affects the next. With expandAll false the record decides which
    // folders are open.
    QList<OutlineRow> Build(bool expandAll) {
        return ModAccionesEsquema::Ordenar(&survey.db(), index, record, expandAll);
    }

    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Design.ovs"))};
    DesignSurvey ids = BuildDesignSurvey(survey);
    OutlineIndex index;
    ExpandedStateRecord record;
    DatosSeleccion datos{[this] { return &survey.db(); }};
};

TEST_F(OutlineTest, EveryPageWithItsQuestionsAndGroupsInOrder) {
    const QList<OutlineRow> rows = Build(true);
    // Depth 0 is a page, 1 a question or a group on it, and 2 a question inside a group.
    const QList<OutlineLine> expected{
        {0, P(ids.intro)},
        {1, Q(ids.open, ids.intro)},
        {1, Q(ids.choice, ids.intro)},
        {0, P(ids.grid)},
        {1, M(ids.matrixId)},
        {2, Q(ids.matrixFirst, ids.grid)},
        {2, Q(ids.matrixFirst + 1, ids.grid)},
        {2, Q(ids.matrixFirst + 2, ids.grid)},
        {1, Q(ids.date, ids.grid)},
        {0, P(ids.rank)},
        {1, Q(ids.check, ids.rank)},
        {1, M(ids.rankingId)},
        {2, Q(ids.rankingFirst, ids.rank)},
        {2, Q(ids.rankingFirst + 1, ids.rank)},
        {0, P(ids.empty)},
        {0, P(ids.final)},
    };
    EXPECT_EQ(Aplanar(rows), expected);

    // Kinds and pictures: a page without questions and the final page are plain rows.
    const struct {
        QString tag;
        Icono icono;
        bool folder;
        QString text;
    } cases[] = {
        {P(ids.intro), Icono::Pagina, true, "Intro"},
        {P(ids.empty), Icono::Pagina, false, "Empty"},
        {P(ids.final), Icono::PaginaFinal, false, "End"},
        {Q(ids.open, ids.intro), Icono::Texto, false, "Q1"},
        {Q(ids.choice, ids.intro), Icono::Radio, false, "Q2"},
        {M(ids.matrixId), Icono::Matriz, true,
         Preguntas(&survey.db()).ObtenerNombreMatriz(ids.matrixId, false)},
        {Q(ids.matrixFirst + 1, ids.grid), Icono::Radio, false, "Q5"},
        {Q(ids.date, ids.grid), Icono::Fecha, false, Preguntas(&survey.db()).ObtenerNombre(ids.date)},
        {Q(ids.check, ids.rank), Icono::Check, false, Preguntas(&survey.db()).ObtenerNombre(ids.check)},
        {M(ids.rankingId), Icono::Clasificacion, true,
         Preguntas(&survey.db()).ObtenerNombreMatriz(ids.rankingId, false)},
    };
    for (const auto& c : cases) {
        const OutlineRow* row = Find(rows, c.tag);
        // Stops the test on a missing row, since the lines below read through the pointer.
        ASSERT_NE(row, nullptr) << c.tag.toStdString();
        EXPECT_EQ(row->icono, c.icono) << c.tag.toStdString();
        EXPECT_EQ(row->folder, c.folder) << c.tag.toStdString();
        EXPECT_EQ(row->text, c.text) << c.tag.toStdString();
    }

    // The indexes know every row built, without a query.
    EXPECT_EQ(index.IndicePagina.size(), 5);
    EXPECT_EQ(index.GetOrdenPagina(P(ids.rank)), 3);
    EXPECT_EQ(index.GetIDPregunta(Q(ids.date, ids.grid)), ids.date);
    EXPECT_EQ(index.GetIDPaginaPregunta(Q(ids.date, ids.grid)), ids.grid);
    // The order counts questions, not rows of the outline: the three matrix rows take 1 to 3 and
    // the date question 4, while the group's own row takes no number.
    EXPECT_EQ(index.GetOrdenPregunta(Q(ids.date, ids.grid)), 4);
    // The question exists, but on another page; a tag matches only with both ids right.
    EXPECT_EQ(index.GetIDPregunta(Q(ids.date, ids.intro)), -1);
}

TEST_F(OutlineTest, FoldersOpenedOrClosedByTheUserStaySoAcrossARebuild) {
    Build(true);
    record.SetExpandDiccionario(P(ids.grid), false);
    record.SetExpandDiccionario(M(ids.rankingId), false);
    QList<OutlineRow> rows = Build(false);
    EXPECT_FALSE(Find(rows, P(ids.grid))->expanded);
    // A closed page comes back without its rows rather than with hidden ones, which is why the
    // index does not know them either.
    EXPECT_TRUE(Find(rows, P(ids.grid))->children.isEmpty());
    EXPECT_TRUE(Find(rows, P(ids.intro))->expanded);
    EXPECT_FALSE(Find(rows, M(ids.rankingId))->expanded);
    // Rows of a closed folder are not in the question index until it opens.
    EXPECT_EQ(index.GetIDPregunta(Q(ids.date, ids.grid)), -1);
    EXPECT_EQ(index.GetIDPregunta(Q(ids.rankingFirst, ids.rank)), -1);

    // The user opens the page: its rows come, and stay open at the next rebuild.
    const QList<OutlineRow> below = ModAccionesEsquema::ExpandirPagina(&survey.db(), ids.grid, index, record);
    // Two entries at the top level, the matrix group and the date question; the group's three rows
    // are its children and are not counted.
    EXPECT_EQ(below.size(), 2);
    EXPECT_EQ(index.GetIDPregunta(Q(ids.date, ids.grid)), ids.date);
    rows = Build(false);
    // Nothing called SetExpandDiccionario for this page since it was closed: ExpandirPagina itself
    // noted in the record that it is open.
    EXPECT_TRUE(Find(rows, P(ids.grid))->expanded);
    EXPECT_FALSE(Find(rows, M(ids.rankingId))->expanded);

    // Expand All opens the group the user closed too; Collapse All closes every remembered row.
    record.SetExpandirTodos(true);
    // The list is a temporary that lives until the end of this statement, so the pointer from Find
    // is still good when expanded is read.
    EXPECT_TRUE(Find(Build(false), M(ids.rankingId))->expanded);
    record.SetExpandirTodos(false);
    rows = Build(false);
    // Looks at the pages alone; groups lie below closed pages and are not in this result.
    for (const OutlineRow& page : rows) {
        EXPECT_FALSE(page.expanded) << page.tag.toStdString();
    }
}

TEST_F(OutlineTest, AGroupWhoseQuestionsDoNotStandTogetherShowsOnceAndHidesNothing) {
    // A damaged order: the date question stands between the group's rows.
    Preguntas preguntas(&survey.db());
    // The first matrix row keeps order 1, the date question takes 2, and the other two rows move
    // to 3 and 4, so the numbers stay without gaps while the group is split.
    ASSERT_EQ(preguntas.FijarOrden(ids.date, ids.grid, 2), 1);
    ASSERT_EQ(preguntas.FijarOrden(ids.matrixFirst + 1, ids.grid, 3), 1);
    ASSERT_EQ(preguntas.FijarOrden(ids.matrixFirst + 2, ids.grid, 4), 1);
    const QList<OutlineRow> below = ModAccionesEsquema::ExpandirPagina(&survey.db(), ids.grid, index, record);
    // Depths start at 0 here because ExpandirPagina returns the rows below the page. The group
    // stands where its first row does and gathers the later ones, so the date question follows all
    // three although its order is 2.
    const QList<OutlineLine> expected{
        {0, M(ids.matrixId)},
        {1, Q(ids.matrixFirst, ids.grid)},
        {1, Q(ids.matrixFirst + 1, ids.grid)},
        {1, Q(ids.matrixFirst + 2, ids.grid)},
        {0, Q(ids.date, ids.grid)},
    };
    EXPECT_EQ(Aplanar(below), expected);
}

TEST(OutlineIndexTest, TagsAndEntriesReadAsTheListReadsThem) {
    EXPECT_EQ(OutlineIndex::GetIDMatriz("matriz12"), 12);
    EXPECT_EQ(OutlineIndex::GetIDMatriz("12"), -1);
    EXPECT_EQ(OutlineIndex::GetIDMatriz("37-12"), -1);

    OutlineIndex index;
    index.SetOrdenPagina("12", 2);
    // Setting a page again replaces its entry instead of adding one. The entry is the page id and
    // its order joined by a dash, here "12-5".
    index.SetOrdenPagina("12", 5);
    EXPECT_EQ(index.IndicePagina, QStringList{"12-5"});
    EXPECT_EQ(index.GetOrdenPagina("12"), 5);
    EXPECT_EQ(index.GetOrdenPagina(QString::number(12)), 5);
    EXPECT_EQ(index.GetOrdenPagina("13"), -1);

    EXPECT_EQ(index.GetIDPregunta("37-12"), -1);
    index.SetOrdenPregunta("37-12", 2);
    EXPECT_EQ(index.GetIDPregunta("37-12"), 37);
    EXPECT_EQ(index.GetIDPaginaPregunta("37-12"), 12);
    EXPECT_EQ(index.GetOrdenPregunta("37-12"), 2);
    // A question shown under another page is registered there only.
    index.SetOrdenPregunta("37-14", 3);
    // The entry reads question, page, order. The question id alone decides what is replaced, so
    // the earlier one for page 12 is gone and "37-12" finds nothing below.
    EXPECT_EQ(index.IndicePregunta, QStringList{"37-14-3"});
    EXPECT_EQ(index.GetIDPaginaPregunta("37-12"), -1);
    // A page tag, a group tag and an empty one lack the question and page pair, and give -1 rather
    // than a number read from part of the text.
    for (const char* other : {"12", "matriz4", ""}) {
        EXPECT_EQ(index.GetIDPregunta(other), -1) << other;
        EXPECT_EQ(index.GetOrdenPregunta(other), -1) << other;
    }

    ExpandedStateRecord record;
    // An unknown row counts as open, and asking about it is enough for the record to remember it.
    EXPECT_TRUE(record.GetExpandDiccionario("7"));
    record.SetExpandirTodos(false);
    EXPECT_FALSE(record.GetExpandDiccionario("7"));
    // Closing all reached "7", which had been asked about, but not "8", which is new to the record
    // and so takes the open default.
    EXPECT_TRUE(record.GetExpandDiccionario("8"));
}

TEST_F(OutlineTest, DisplayDataOfAPageAQuestionAndAGroup) {
    clsDatosPagina& pagina = datos.MyclsDatosPagina;
    pagina.LlenarDatos(ids.grid);
    EXPECT_EQ(pagina.PagID, ids.grid);
    EXPECT_EQ(pagina.Nombre, "Grid");
    EXPECT_EQ(pagina.Mensaje, "Rate these");
    EXPECT_EQ(pagina.Orden, 2);
    EXPECT_FALSE(pagina.Fin);
    pagina.LlenarDatos(ids.final);
    EXPECT_TRUE(pagina.Fin);
    // A page that is gone empties the record.
    pagina.LlenarDatos(9999);
    // The id goes back to 0 and does not keep the 9999 asked for, unlike the question and the
    // group further down, which keep the requested id and empty the rest.
    EXPECT_EQ(pagina.PagID, 0);
    EXPECT_TRUE(pagina.Nombre.isEmpty());
    EXPECT_FALSE(pagina.Fin);

    const clsDatosPregunta& pregunta = datos.MyclsDatosPregunta;
    // The reference shows what the latest CargarPregunta loaded, so the question is loaded again
    // after each change of the numbering.
    for (const bool numbered : {true, false}) {
        survey.SetNumbering(numbered);
        datos.CargarPregunta(ids.choice);
        EXPECT_EQ(pregunta.registro.pregunta, "Pick one");
        // registro.pregunta holds the text without a number, and Pregunta the one for display:
        // with AutoNumero 2 it would be "2) Pick one".
        EXPECT_EQ(pregunta.Pregunta, numbered ? QString::number(pregunta.AutoNumero) + ") Pick one"
                                              : QStringLiteral("Pick one"));
        EXPECT_EQ(pregunta.registro.tipid, 3);
        EXPECT_EQ(pregunta.Matid, 0);
        EXPECT_EQ(pregunta.ColorGrafico, QColor(10, 20, 30));
        // A matrix row carries no number of its own.
        datos.CargarPregunta(ids.matrixFirst);
        EXPECT_EQ(pregunta.Pregunta, "Kitchen");
        EXPECT_EQ(pregunta.Matid, ids.matrixId);
    }
    datos.CargarPregunta(9999);
    EXPECT_EQ(pregunta.registro.preid, 9999);
    EXPECT_EQ(pregunta.registro.tipid, 0);
    EXPECT_EQ(pregunta.Matid, 0) << "nothing is kept from the question before";
    EXPECT_TRUE(pregunta.TipoGrafico.isEmpty());

    clsDatosMatriz matriz;
    survey.SetNumbering(true);
    // The answer counts as the last download left them: none yet.
    Respuestas(&survey.db()).LlenarResumenRespuesta();
    matriz.LlenarDatos(&survey.db(), ids.matrixId, 0);
    // The lists run in parallel: position 0 is the first matrix row in ArrayPreID, "Kitchen" in
    // ArrayPreguntas and its counts in ArrayCantidad.
    EXPECT_EQ(matriz.ArrayPreID, (QList<int>{ids.matrixFirst, ids.matrixFirst + 1, ids.matrixFirst + 2}));
    EXPECT_EQ(matriz.ArrayPreguntas, (QStringList{"Kitchen", "Hall", "Bath"}));
    EXPECT_EQ(matriz.ArrayEtiqueta, (QStringList{"Low", "Mid", "High"}));
    // Fatal on purpose, as at(2) below is out of range on a shorter list.
    ASSERT_EQ(matriz.ArrayCantidad.size(), 3);
    EXPECT_EQ(matriz.ArrayPorcentaje.at(2), (QList<double>{0, 0, 0})) << "no answers: 0, not NaN";
    EXPECT_EQ(matriz.TituloSinNumero, "Rate the rooms");
    EXPECT_EQ(matriz.Titulo, QString::number(matriz.AutoNumero) + ") Rate the rooms");
    survey.SetNumbering(false);
    matriz.LlenarDatos(&survey.db(), ids.matrixId, 0);
    EXPECT_EQ(matriz.Titulo, "Rate the rooms");
    // The same object is filled again, so the empty lists and title show that nothing of the
    // earlier group remains.
    matriz.LlenarDatos(&survey.db(), 9999, 0);
    EXPECT_EQ(matriz.MatID, 9999);
    EXPECT_TRUE(matriz.ArrayPreID.isEmpty());
    EXPECT_TRUE(matriz.Titulo.isEmpty());
}

TEST_F(OutlineTest, SelectingARowLoadsItsElementAndPage) {
    // Fills the index, which CargarElemento needs to recognise question tags; a question that is
    // not in it is not loaded, as shown further down.
    Build(true);
    // A question: its page and the question; no group.
    EXPECT_EQ(ModAccionesEsquema::CargarElemento(datos, index, Q(ids.choice, ids.intro)), ids.intro);
    // CargarElemento returns the page to show and changes datos on the way. The checks in this
    // test build on each other, since datos keeps what the calls before have loaded.
    EXPECT_EQ(datos.MyclsDatosPregunta.registro.preid, ids.choice);
    EXPECT_EQ(datos.MatID, 0);

    // A page row changes the page alone.
    EXPECT_EQ(ModAccionesEsquema::CargarElemento(datos, index, P(ids.rank)), ids.rank);
    EXPECT_EQ(datos.MyclsDatosPregunta.registro.preid, ids.choice);

    // A matrix group: the group, the page of its first question and that question.
    EXPECT_EQ(ModAccionesEsquema::CargarElemento(datos, index, M(ids.matrixId)), ids.grid);
    EXPECT_EQ(datos.MatID, ids.matrixId);
    EXPECT_EQ(datos.MyclsDatosPregunta.registro.preid, ids.matrixFirst);

    // A ranking row inside its group: the row and its group.
    EXPECT_EQ(ModAccionesEsquema::CargarElemento(datos, index, M(ids.rankingId)), ids.rank);
    EXPECT_EQ(datos.MyclsDatosPregunta.registro.preid, ids.rankingFirst);
    ModAccionesEsquema::CargarElemento(datos, index, Q(ids.rankingFirst + 1, ids.rank));
    EXPECT_EQ(datos.MyclsDatosPregunta.registro.preid, ids.rankingFirst + 1);
    EXPECT_EQ(datos.MatID, ids.rankingId);

    // Tags that name nothing (a row deleted meanwhile, a damaged document) give no page.
    for (const QString& tag : {P(9999), M(9999), Q(9999, 9999), QString()}) {
        // 0 stands for no page. These calls also leave the question loaded before them in place,
        // which the check after the next one relies on.
        EXPECT_EQ(ModAccionesEsquema::CargarElemento(datos, index, tag), 0) << tag.toStdString();
    }
    // A question row the outline does not know shows its page; its id is never taken for a page's.
    EXPECT_EQ(ModAccionesEsquema::CargarElemento(datos, index, Q(ids.intro, ids.grid)), ids.grid);
    EXPECT_EQ(datos.MyclsDatosPregunta.registro.preid, ids.rankingFirst + 1)
        << "the question is left as it was";

    // The picture's block of a row: the header, the question, or a group's first question.
    EXPECT_EQ(ModAccionesEsquema::BloqueDeFila(&survey.db(), index, P(ids.grid)), 0);
    EXPECT_EQ(ModAccionesEsquema::BloqueDeFila(&survey.db(), index, Q(ids.date, ids.grid)), ids.date);
    EXPECT_EQ(ModAccionesEsquema::BloqueDeFila(&survey.db(), index, M(ids.matrixId)), ids.matrixFirst);
    // A matrix is one block in the picture, so its third row leads to the same block as the
    // group's own row.
    EXPECT_EQ(ModAccionesEsquema::BloqueDeFila(&survey.db(), index, Q(ids.matrixFirst + 2, ids.grid)),
              ids.matrixFirst);
}

TEST(DisplayDataTest, ColourTextsAndAnswerLists) {
    clsDatosEncuesta encuesta;
    // The contrary colour is 255 minus each part: 12, 34, 56 gives 243, 221, 199. A missing part
    // counts as 0, and 300 is kept as it is, not cut to 255.
    const struct {
        QString text;
        bool contrary;
        int red, green, blue;
    } cases[] = {
        {"12,34,56", false, 12, 34, 56}, {"12,34,56", true, 243, 221, 199},
        {"0,0,0", true, 255, 255, 255},  {"", false, 0, 0, 0},
        {"300,5", false, 300, 5, 0},
    };
    // One object serves all the cases, so each call must set all three parts: the empty text
    // follows a white result and still has to give 0, 0, 0.
    for (const auto& c : cases) {
        if (c.contrary) {
            encuesta.DescomponerColorContrario(c.text);
        } else {
            encuesta.DescomponerColor(c.text);
        }
        EXPECT_EQ(encuesta.Red, c.red) << c.text.toStdString();
        EXPECT_EQ(encuesta.Green, c.green) << c.text.toStdString();
        EXPECT_EQ(encuesta.Blue, c.blue) << c.text.toStdString();
    }

    clsDatosRespuesta respuestas;
    // Without this entry an omitted clearing would go unnoticed; with it, ArrayTag would end up
    // with four entries.
    respuestas.ArrayTag << "left over";
    respuestas.BorrarDatos();
    for (int i = 0; i < 3; ++i) {
        // Each call adds one entry to each of the six lists counted below, which keeps them
        // parallel. The count of -2 is stored unchanged.
        respuestas.LlenarDatos(i, {}, Qt::red, QStringLiteral("A%1").arg(i), 150.0, -2);
    }
    for (const qsizetype size :
         {respuestas.Resid.size(), respuestas.ArrayCaption.size(), respuestas.ArrayColor.size(),
          respuestas.ArrayTag.size(), respuestas.ArrayPorcentaje.size(), respuestas.ArrayCantidad.size()}) {
        EXPECT_EQ(size, 3);
    }
    EXPECT_EQ(respuestas.ArrayTag, (QStringList{"A0", "A1", "A2"})) << "emptied first";
    EXPECT_TRUE(respuestas.ArrayValores.isEmpty());
    EXPECT_EQ(respuestas.ArrayCantidad.at(0), -2.0);
}

}  // namespace
