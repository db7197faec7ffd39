// The question types' names against the catalogue a new survey stores, and the families the
// program tells apart, for every stored number and for the numbers around them.
#include "document/QuestionFixtures.h"
#include "document/QuestionTypes.h"

namespace {

using QuestionTypes::Tipo;

TEST_F(QuestionTable, EveryTypeNamesItsRowOfTheCatalogue) {
    const struct {
        Tipo tipo;
        const char* catalogo;
    } tipos[] = {{Tipo::Abierta, "TEXTO SIMPLE"},
                 {Tipo::SimpleColumna, "RADIO COLUMNA"},
                 {Tipo::SimpleFila, "RADIO FILA"},
                 {Tipo::Menu, "POPUP MENU"},
                 {Tipo::MultipleColumna, "CHECK BOX COLUMNA"},
                 {Tipo::MultipleFila, "CHECK BOX FILA"},
                 {Tipo::Lista, "LISTA"},
                 {Tipo::FilaMatriz, "EVALUACION"},
                 {Tipo::FilaClasificacion, "CLASIFICACION"},
                 {Tipo::Fecha, "FECHA"}};
    for (const auto& t : tipos) {
        EXPECT_EQ(One(QStringLiteral("SELECT tipopregunta FROM prectipos WHERE tipid = %1")
                          .arg(QuestionTypes::Numero(t.tipo))),
                  QString::fromLatin1(t.catalogo));
    }
    // The text area is the reader's name for a long open question: never stored, no row.
    EXPECT_EQ(One(QStringLiteral("SELECT count(*) FROM prectipos WHERE tipid = %1")
                      .arg(QuestionTypes::Numero(Tipo::AreaTexto))),
              "0");
    EXPECT_EQ(One("SELECT count(*) FROM prectipos"), QString::number(std::size(tipos)));
}

TEST(QuestionTypes, FamiliesCoverTheirNumbersAndNoOthers) {
    // Each number from 0 to 12 (and a table's negative code): single choice, multiple choice,
    // choice, group, date, open text, typed answer, boxes in a column or row, one answer of the
    // question's, an answer list, closed, stored.
    const struct {
        int tipid;
        bool simple, multiple, seleccion, grupo, fecha, abierta, escrita, casillas, unica, lista, cerrada,
            guardado;
    } casos[] = {
        {-201, false, false, false, false, false, false, false, false, false, false, true, false},
        {0, false, false, false, false, false, false, false, false, false, false, true, false},
        {1, false, false, false, false, false, true, true, false, false, false, false, true},
        {2, false, false, false, false, false, true, true, false, false, false, true, false},
        {3, true, false, true, false, false, false, false, true, true, true, true, true},
        {4, true, false, true, false, false, false, false, true, true, true, true, true},
        {5, true, false, true, false, false, false, false, false, true, true, true, true},
        {6, false, true, true, false, false, false, false, true, false, true, true, true},
        {7, false, true, true, false, false, false, false, true, false, true, true, true},
        {8, false, true, true, false, false, false, false, false, false, true, true, true},
        {9, false, false, false, true, false, false, false, false, true, true, true, true},
        {10, false, false, false, true, false, false, false, false, true, true, true, true},
        {11, false, false, false, false, true, false, true, false, false, false, false, true},
        {12, false, false, false, false, false, false, false, false, false, false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipid);
        EXPECT_EQ(QuestionTypes::EsSeleccionSimple(c.tipid), c.simple);
        EXPECT_EQ(QuestionTypes::EsSeleccionMultiple(c.tipid), c.multiple);
        EXPECT_EQ(QuestionTypes::EsSeleccion(c.tipid), c.seleccion);
        EXPECT_EQ(QuestionTypes::EsGrupo(c.tipid), c.grupo);
        EXPECT_EQ(QuestionTypes::EsFecha(c.tipid), c.fecha);
        EXPECT_EQ(QuestionTypes::EsTextoAbierto(c.tipid), c.abierta);
        EXPECT_EQ(QuestionTypes::EsRespuestaEscrita(c.tipid), c.escrita);
        EXPECT_EQ(QuestionTypes::EsSeleccionEnCasillas(c.tipid), c.casillas);
        EXPECT_EQ(QuestionTypes::EsRespuestaUnica(c.tipid), c.unica);
        EXPECT_EQ(QuestionTypes::TieneListaRespuestas(c.tipid), c.lista);
        EXPECT_EQ(QuestionTypes::EsCerrada(c.tipid), c.cerrada);
        EXPECT_EQ(QuestionTypes::EsTipoGuardado(c.tipid), c.guardado);
        EXPECT_EQ(QuestionTypes::Numero(QuestionTypes::TipoDe(c.tipid)), c.tipid);
    }
}

}  // namespace
