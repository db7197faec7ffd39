// The page conditions' logic without windows: the Conditions list's rows, the page condition
// editor's offers, caption, checks and writes, and the answer rule editor's menus, checks and
// writes (positions of rules, the rows of each kind of condition read back with sqlite3, the
// required questions made so only when the rule is written, an edit that fails put back).
#include <gtest/gtest.h>

#include "DesignSurvey.h"
#include "common/sql/RecordSet.h"
#include "design/CondicionPaginaDraft.h"
#include "design/ReglaRespuestaDraft.h"
#include "design/ReglasDinamicasLista.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"

namespace {

using ReglaRespuesta::Borrador;
using ReglaRespuesta::Contexto;
using ReglaRespuesta::FilaRespuesta;
using Fila = ReglasDinamicasLista::Fila;

class ConditionsTest : public ::testing::Test {
  protected:
    Database* db() { return &survey.db(); }
    QStringList Rows(const QString& sql) { return RowsOf(survey.db(), sql); }
    // The page's rules as "orden|nombre|truepagid|condicion|resid,resid".
    QStringList Rules(int pagid) {
        return Rows(
            QStringLiteral("SELECT r.orden, r.nombre, r.truepagid, r.condicion, "
                           "(SELECT group_concat(resid) FROM regdcondicion c WHERE c.regid = r.regid) "
                           "FROM regddatos r JOIN regdcondicionpagina p ON p.conid = r.conid "
                           "WHERE p.pagid = %1 ORDER BY r.orden")
                .arg(pagid));
    }
    QList<int> Answers(int preid) {
        QList<int> resids;
        Respuestas(db()).ObtenerRespuestasIDs(preid, resids);
        return resids;
    }
    FilaRespuesta Row(int preid, int resid) {
        return {preid, Preguntas(db()).ObtenerNombre(preid), resid, Respuestas(db()).ObtenerEtiqueta(resid)};
    }
    // A rule written as the answer rule editor writes it after its checks.
    OutcomeWith<int> Write(const Borrador& borrador, const Contexto& contexto, bool activar = false) {
        const ReglaRespuesta::Comprobacion comprobacion = ReglaRespuesta::Comprobar(db(), borrador, contexto);
        EXPECT_TRUE(comprobacion.error.isEmpty()) << comprobacion.error.toStdString();
        return ReglaRespuesta::Guardar(db(), borrador, contexto, comprobacion, activar);
    }
    Borrador Rule(const QString& name, int destino, QList<FilaRespuesta> filas, int all = 0) {
        return {name, std::move(filas), all, destino};
    }
    // A By Answer condition on Intro whose rules test Red, then Green and Blue.
    void IntroRules() {
        const QList<int> colours = Answers(ids.choice);
        Contexto first;
        first.pagid = ids.intro;
        first.desdePagina = true;
        first.otherwise = ids.empty;
        ASSERT_GT(Write(Rule("red", ids.grid, {Row(ids.choice, colours[0])}), first).value, 0);
        Contexto second;
        second.pagid = ids.intro;
        second.orden = 2;
        ASSERT_GT(
            Write(Rule("green or blue", ids.rank, {Row(ids.choice, colours[1]), Row(ids.choice, colours[2])}),
                  second)
                .value,
            0);
    }

    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Conditions.ovs"))};
    DesignSurvey ids = BuildDesignSurvey(survey);
};

QStringList Flat(const QList<Fila>& filas, int level = 0) {
    QStringList lines;
    for (const Fila& fila : filas) {
        lines << QString(level * 2, QLatin1Char(' ')) + fila.texto + QStringLiteral(" [") + fila.tag +
                     QStringLiteral("]") + (fila.Carpeta() ? QStringLiteral("+") : QString());
        lines << Flat(fila.hijos, level + 1);
    }
    return lines;
}

}  // namespace

TEST_F(ConditionsTest, TheListShowsEachConditionUnderItsPageInPageIdOrder) {
    EXPECT_TRUE(ReglasDinamicasLista::CargaDatosPagina(db()).isEmpty());
    IntroRules();
    Reglas reglas(db());
    // Made after Intro's, but Grid's page id is lower than Rank's: page ids decide, not survey order.
    ASSERT_GT(reglas.InsertarPorPagina(ids.rank, ids.final), 0);
    ASSERT_GT(reglas.InsertarPorRespuesta(ids.grid, ids.final), 0);
    ASSERT_EQ(Paginas(db()).FijarOrden(ids.rank, 1), 1);
    const QString g = QString::number(ids.grid), r = QString::number(ids.rank),
                  i = QString::number(ids.intro);
    QList<int> regids;
    reglas.ObtenerReglasPagina(ids.intro, regids);
    const QList<int> colours = Answers(ids.choice);
    const QString q = Preguntas(db()).ObtenerNombre(ids.choice);
    EXPECT_EQ(Flat(ReglasDinamicasLista::CargaDatosPagina(db())),
              QStringList(
                  {"Intro [pag" + i + "]+", "  Condition: red [reg" + QString::number(regids[0]) + "]+",
                   "    Go to: Grid []", "    If any of the answer options is met []",
                   "    Option: " + q + " = Red [cod" + QString::number(colours[0]) + "]",
                   "  Condition: green or blue [reg" + QString::number(regids[1]) + "]+",
                   "    Go to: Rank []", "    If any of the answer options is met []",
                   "    Option: " + q + " = Green [cod" + QString::number(colours[1]) + "]",
                   "    Option: " + q + " = Blue [cod" + QString::number(colours[2]) + "]",
                   "  Otherwise, go to: Empty [cod]", "Grid [pag" + g + "]+", "  Otherwise, go to: End [cod]",
                   "Rank [pag" + r + "]+", "  Always skip to: End [cod]"}));
    // An "and" rule says all; a stored value that is neither says any.
    ASSERT_TRUE(survey.db().Execute(
        QStringLiteral("UPDATE regddatos SET condicion = 'and' WHERE regid = %1").arg(regids[0])));
    ASSERT_TRUE(survey.db().Execute(
        QStringLiteral("UPDATE regddatos SET condicion = 'AND' WHERE regid = %1").arg(regids[1])));
    const QStringList lines = Flat(ReglasDinamicasLista::CargaDatosPagina(db()));
    EXPECT_EQ(lines[3], "    If all the answer options are met []");
    EXPECT_EQ(lines[7], "    If any of the answer options is met []");

    const ReglasDinamicasLista::DatosRegla second = ReglasDinamicasLista::LeerRegla(db(), regids[1]);
    EXPECT_EQ(second.pagid, ids.intro);
    EXPECT_EQ(second.orden, 2);
    EXPECT_EQ(second.falsepagid, ids.empty);
    EXPECT_EQ(ReglasDinamicasLista::LeerRegla(db(), 9999).pagid, 0);
}

TEST_F(ConditionsTest, ThePageEditorOffersPagesAndByAnswerOnlyWhereARuleCanTestAQuestion) {
    const int openAndDate = survey.AddPage(QStringLiteral("Texts"), QStringLiteral("Only texts"));
    survey.AddQuestion(openAndDate, QStringLiteral("Why?"), 1);
    survey.AddQuestion(openAndDate, QStringLiteral("When?"), 11);
    const struct {
        int pagid;
        bool tiene;
    } cases[] = {{ids.intro, true},    {ids.grid, true},   {ids.rank, true}, {ids.empty, false},
                 {openAndDate, false}, {ids.final, false}, {0, false},       {9999, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CondicionPagina::TienePreguntas(db(), c.pagid), c.tiene) << c.pagid;
    }

    using CondicionPagina::PaginaMenu;
    ASSERT_GT(Reglas(db()).InsertarPorPagina(ids.grid, ids.final), 0);
    EXPECT_EQ(CondicionPagina::PaginasACondicionar(db(), false),
              (QList<PaginaMenu>{
                  {"Intro", ids.intro}, {"Rank", ids.rank}, {"Empty", ids.empty}, {"Texts", openAndDate}}));
    EXPECT_EQ(CondicionPagina::PaginasACondicionar(db(), true).size(), 5);
    EXPECT_EQ(CondicionPagina::TodasLasPaginas(db()).size(), 6);
    EXPECT_TRUE(CondicionPagina::TodasLasPaginas(db()).contains(PaginaMenu{"End", ids.final}));
}

// Accepting a go-to popup as it opens must never send respondents back: every popup starts on the
// page that follows the conditioned one in survey order (page ids aside), or on no page at all.
TEST_F(ConditionsTest, TheGoToPopupsStartOnThePageAfterTheConditionedPage) {
    using CondicionPagina::DestinoInicial;
    // Rank before Grid in the survey, although its page id is higher.
    ASSERT_TRUE(survey.db().Execute("UPDATE pagddatos SET orden = ? WHERE pagid = ?", {2, ids.rank}));
    ASSERT_TRUE(survey.db().Execute("UPDATE pagddatos SET orden = ? WHERE pagid = ?", {3, ids.grid}));
    const QList<CondicionPagina::PaginaMenu> destinos = CondicionPagina::TodasLasPaginas(db());
    QStringList order;
    for (const auto& pagina : destinos) {
        order << pagina.nombre;
    }
    ASSERT_EQ(order, QStringList({"Intro", "Rank", "Grid", "Empty", "End"}));
    const struct {
        int pagid;
        const char* starts;
    } cases[] = {
        {ids.intro, "Rank"}, {ids.rank, "Grid"},
        {ids.grid, "Empty"}, {ids.empty, "End"},  // the final page is a target like any other
        {ids.final, ""},                          // nothing follows the last page: no choice, OK asks for one
        {9999, ""},          {0, ""},
    };
    for (const auto& c : cases) {
        const int row = DestinoInicial(destinos, c.pagid);
        EXPECT_EQ(row < 0 ? QString() : destinos.at(row).nombre, QString::fromLatin1(c.starts)) << c.pagid;
    }
    EXPECT_EQ(DestinoInicial({}, ids.intro), -1);

    // A popup left on no choice is refused by OK of either editor with its message.
    CondicionPagina::Eleccion eleccion;
    eleccion.siempreSaltar = false;
    eleccion.pagina = ids.empty;
    eleccion.contrario = -1;
    EXPECT_EQ(CondicionPagina::VerificarEleccion(eleccion).Text(),
              CondicionPagina::kErrorLlenarTodosCamposIrA());
    Contexto contexto;
    contexto.pagid = ids.intro;
    const QList<int> colours = Answers(ids.choice);
    EXPECT_EQ(ReglaRespuesta::Comprobar(db(), Rule("red", -1, {Row(ids.choice, colours[0])}), contexto).error,
              ReglaRespuesta::kErrorLlenarTodoslosCampos());
}

TEST_F(ConditionsTest, OkReadsContinueWhileTheConditionStillNeedsItsFirstRule) {
    Reglas reglas(db());
    ASSERT_GT(reglas.InsertarPorPagina(ids.grid, ids.final), 0);
    IntroRules();
    const int bare = reglas.InsertarPorRespuesta(ids.rank, ids.final);
    ASSERT_GT(bare, 0);
    const struct {
        bool editando, siempre;
        int pagid;
        bool continua;
    } cases[] = {
        {false, true, 0, false},        {false, false, 0, true},
        {true, true, ids.intro, false}, {true, false, ids.intro, false},  // the first rule tests answers
        {true, false, ids.grid, true},  // Always skip switched to By Answer: no rule yet
        {true, false, ids.rank, true},  // By Answer without rules
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CondicionPagina::AceptarContinua(db(), c.editando, c.siempre, c.pagid), c.continua)
            << c.editando << c.siempre << c.pagid;
    }
    // Only the first rule counts: one that tests nothing asks for a rule again.
    ASSERT_TRUE(
        survey.db().Execute(QStringLiteral("DELETE FROM regdcondicion WHERE regid = (SELECT regid FROM "
                                           "regddatos WHERE orden = 1 AND conid = "
                                           "(SELECT conid FROM regdcondicionpagina WHERE pagid = %1))")
                                .arg(ids.intro)));
    EXPECT_TRUE(CondicionPagina::AceptarContinua(db(), true, false, ids.intro));
}

TEST_F(ConditionsTest, ThePageEditorRefusesMissingAndSelfTargetsOfTheChosenKindOnly) {
    using CondicionPagina::Eleccion;
    const QString missing = CondicionPagina::kErrorLlenarTodosCamposIrA();
    const QString same = CondicionPagina::kErrorPaginaInicialfinalNoPuedeSerLaMisma();
    const struct {
        Eleccion eleccion;
        QString error;
    } cases[] = {
        {{false, 0, true, 1, 2, 1}, ""},  // the By Answer popup's self target does not count
        {{false, 0, true, 1, 1, 2}, same},      {{false, 0, false, 1, 1, 2}, ""},
        {{false, 0, false, 1, 2, 1}, same},     {{false, 0, true, -1, 2, 3}, missing},
        {{false, 0, true, 1, -1, 3}, missing},  {{false, 0, false, 1, 2, -1}, missing},
        {{false, 0, false, -1, 2, 3}, missing}, {{false, 0, false, 1, -1, 2}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CondicionPagina::VerificarEleccion(c.eleccion).Text(), c.error)
            << c.eleccion.siempreSaltar << c.eleccion.pagina << c.eleccion.siguiente << c.eleccion.contrario;
    }
}

TEST_F(ConditionsTest, TheStoredKindAgainstTheChosenKindGivesTheRowsOfEachCase) {
    using CondicionPagina::Eleccion;
    IntroRules();
    Reglas reglas(db());
    ASSERT_GT(reglas.InsertarPorPagina(ids.grid, ids.rank), 0);
    // New, Always skip.
    ASSERT_EQ(CondicionPagina::Guardar(db(), {false, 0, true, ids.empty, ids.final, -1}).Text(), "");
    // Editing: Always skip kept with a new target; By Answer with rules keeps its rules and changes
    // its otherwise page.
    ASSERT_EQ(CondicionPagina::Guardar(db(), {true, ids.grid, true, ids.grid, ids.final, ids.rank}).Text(),
              "");
    ASSERT_EQ(CondicionPagina::Guardar(db(), {true, ids.intro, false, ids.intro, ids.grid, ids.rank}).Text(),
              "");
    ASSERT_TRUE(survey.document.Save().Written());
    const QString file = folder.file(QStringLiteral("Conditions.ovs"));
    const QString conditions = QStringLiteral(
        "SELECT pagid, ifnull(truepagid, 0), ifnull(falsepagid, 0) FROM regdcondicionpagina ORDER BY pagid;");
    const auto row = [](int pagid, int truepagid, int falsepagid) {
        return QStringLiteral("%1|%2|%3").arg(pagid).arg(truepagid).arg(falsepagid);
    };
    EXPECT_EQ(Sqlite3Lines(file, conditions),
              QStringList(
                  {row(ids.intro, 0, ids.rank), row(ids.grid, ids.final, 0), row(ids.empty, ids.final, 0)}));
    EXPECT_EQ(Rules(ids.intro).size(), 2);

    // By Answer changed to Always skip: the rules and their answers go, without a question.
    ASSERT_EQ(CondicionPagina::Guardar(db(), {true, ids.intro, true, ids.intro, ids.rank, ids.grid}).Text(),
              "");
    ASSERT_TRUE(survey.document.Save().Written());
    EXPECT_EQ(Sqlite3Lines(file, conditions),
              QStringList(
                  {row(ids.intro, ids.rank, 0), row(ids.grid, ids.final, 0), row(ids.empty, ids.final, 0)}));
    EXPECT_EQ(Sqlite3Lines(file, "SELECT count(*) FROM regddatos; SELECT count(*) FROM regdcondicion;"),
              QStringList({"0", "0"}));

    // Delete takes the page's condition whole; the page stays.
    EXPECT_EQ(CondicionPagina::Borrar(db(), ids.grid), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT pagid FROM regdcondicionpagina ORDER BY pagid")),
              QStringList({QString::number(ids.intro), QString::number(ids.empty)}));
    EXPECT_EQ(Paginas(db()).ObtenerNombre(ids.grid), "Grid");
}

TEST_F(ConditionsTest, AnAlwaysSkipThatCannotBeWrittenAgainKeepsTheOldOne) {
    Reglas reglas(db());
    ASSERT_GT(reglas.InsertarPorPagina(ids.grid, ids.rank), 0);
    // The target page is gone (another window deleted it): the insert is refused after the delete.
    EXPECT_EQ(CondicionPagina::Guardar(db(), {true, ids.grid, true, ids.grid, 9999, -1}).Text(),
              CondicionPagina::kErrorGuardandoCondicion());
    EXPECT_EQ(Rows(QStringLiteral("SELECT pagid, truepagid FROM regdcondicionpagina")),
              QStringList{QStringLiteral("%1|%2").arg(ids.grid).arg(ids.rank)});
}

TEST_F(ConditionsTest, TheRowsOfferTheirPagesTestableQuestionsAndTheAnswersNotYetTaken) {
    using ReglaRespuesta::Opcion;
    EXPECT_EQ(ReglaRespuesta::PreguntasElegibles(db(), ids.intro),
              (QList<Opcion>{{Preguntas(db()).ObtenerNombre(ids.choice), ids.choice}}));
    const QList<Opcion> grid = ReglaRespuesta::PreguntasElegibles(db(), ids.grid);
    ASSERT_EQ(grid.size(), 3);  // the matrix's three rows; the date question is not offered
    EXPECT_EQ(grid.first().id, ids.matrixFirst);
    EXPECT_EQ(ReglaRespuesta::PreguntasElegibles(db(), ids.rank).size(), 3);
    EXPECT_TRUE(ReglaRespuesta::PreguntasElegibles(db(), ids.empty).isEmpty());

    const QList<int> colours = Answers(ids.choice);
    const QList<FilaRespuesta> filas = {Row(ids.choice, colours[0]), Row(ids.choice, 0),
                                        Row(ids.choice, colours[2])};
    // Each row keeps its own answer and misses those of the other rows.
    EXPECT_EQ(ReglaRespuesta::RespuestasUsadas(filas, 0), (QList<int>{colours[2]}));
    EXPECT_EQ(ReglaRespuesta::RespuestasUsadas(filas, 1), (QList<int>{colours[0], colours[2]}));
    EXPECT_EQ(ReglaRespuesta::RespuestasUsadas(filas, -1), (QList<int>{colours[0], colours[2]}));
    EXPECT_EQ(
        ReglaRespuesta::RespuestasDisponibles(db(), ids.choice, ReglaRespuesta::RespuestasUsadas(filas, 1)),
        (QList<Opcion>{{"Green", colours[1]}}));
    EXPECT_TRUE(ReglaRespuesta::RespuestasDisponibles(db(), ids.choice, colours).isEmpty());
    EXPECT_TRUE(ReglaRespuesta::RespuestasDisponibles(db(), 9999, {}).isEmpty());
}

TEST_F(ConditionsTest, TheRuleEditorsChecksRefuseInTheirOrder) {
    using ReglaRespuesta::Comprobar;
    const QList<int> colours = Answers(ids.choice);
    Contexto contexto;
    contexto.pagid = ids.intro;
    contexto.otherwise = ids.rank;
    const FilaRespuesta red = Row(ids.choice, colours[0]);
    FilaRespuesta unanswered = Row(ids.choice, 0);
    unanswered.respuesta.clear();
    FilaRespuesta changed = red;  // its question chosen again: the old answer id stays, its text goes
    changed.respuesta.clear();
    const FilaRespuesta nothing{0, {}, 0, {}};
    const QString incomplete = ReglaRespuesta::kVerifiqueEnLaListaLasRespuestasCompletas();
    const QString fill = ReglaRespuesta::kErrorLlenarTodoslosCampos();
    const QString same = ReglaRespuesta::kErrorPaginaInicialfinalNoPuedeSerLaMisma();
    const struct {
        Borrador borrador;
        QString error;
    } cases[] = {
        {{"", {red, unanswered}, 0, -1}, incomplete},  // before any other check
        {{"", {red}, 0, ids.grid}, fill},
        {{"r", {}, 0, ids.grid}, fill},
        {{"r", {red}, 0, -1}, fill},
        {{"r", {red, changed}, 0, ids.grid}, fill},
        {{"r", {red, nothing}, 0, ids.grid}, fill},
        {{"r", {red}, 0, ids.intro}, same},
        {{"   ", {red}, 0, ids.grid}, ""},  // a name of blanks passes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Comprobar(db(), c.borrador, contexto).error, c.error) << c.borrador.nombre.toStdString();
    }
    const ReglaRespuesta::Comprobacion passed = Comprobar(db(), {"r", {red}, 1, ids.rank}, contexto);
    EXPECT_EQ(passed.condicion, "and");
    EXPECT_EQ(passed.resids, QList<int>{colours[0]});
    EXPECT_EQ(passed.noRequeridas, QList<int>{ids.choice});
    EXPECT_TRUE(passed.destinoEsOtherwise);
    contexto.otherwise = 0;
    EXPECT_FALSE(Comprobar(db(), {"r", {red}, 1, ids.rank}, contexto).destinoEsOtherwise);
    EXPECT_EQ(Comprobar(db(), {"r", {red}, 0, ids.rank}, contexto).condicion, "or");
    // Nothing is written by the checks.
    EXPECT_FALSE(Preguntas(db()).EsObligatorio(ids.choice));
}

TEST_F(ConditionsTest, RulesKeepPositionsOneToNThroughInsertEditAndDelete) {
    const QList<int> colours = Answers(ids.choice);
    // The first rule of a new By Answer condition writes the condition row, then the rule at 1.
    Contexto first;
    first.pagid = ids.intro;
    first.desdePagina = true;
    first.otherwise = ids.empty;
    const int a = Write(Rule("a", ids.grid, {Row(ids.choice, colours[0])}), first).value;
    ASSERT_GT(a, 0);
    EXPECT_EQ(Rows(QStringLiteral(
                       "SELECT ifnull(truepagid, 0), falsepagid FROM regdcondicionpagina WHERE pagid = %1")
                       .arg(ids.intro)),
              QStringList{QStringLiteral("0|%1").arg(ids.empty)});
    // Added after the rule at k: at k + 1, the later ones one place down.
    Contexto after;
    after.pagid = ids.intro;
    after.orden = 2;
    ASSERT_GT(Write(Rule("c", ids.rank, {Row(ids.choice, colours[2])}), after).value, 0);
    ASSERT_GT(Write(Rule("b", ids.empty, {Row(ids.choice, colours[1])}), after).value, 0);
    const QString r = QString::number(colours[0]), g = QString::number(colours[1]),
                  b = QString::number(colours[2]);
    const QString grid = QString::number(ids.grid), rank = QString::number(ids.rank),
                  empty = QString::number(ids.empty);
    EXPECT_EQ(Rules(ids.intro), QStringList({"1|a|" + grid + "|or|" + r, "2|b|" + empty + "|or|" + g,
                                             "3|c|" + rank + "|or|" + b}));
    // From the page editor on a page with rules (position 0): the last rule's place.
    Contexto fromPage;
    fromPage.pagid = ids.intro;
    fromPage.desdePagina = true;
    fromPage.editandoCondicion = true;
    fromPage.otherwise = ids.empty;
    ASSERT_GT(Write(Rule("d", ids.rank, {Row(ids.choice, colours[0])}), fromPage).value, 0);
    EXPECT_EQ(Rules(ids.intro).mid(2), QStringList({"3|d|" + rank + "|or|" + r, "4|c|" + rank + "|or|" + b}));

    // Edited: the same place under a new id, the others where they were.
    QList<int> regids;
    Reglas(db()).ObtenerReglasPagina(ids.intro, regids);
    Contexto edit;
    edit.editando = true;
    edit.pagid = ids.intro;
    edit.regid = regids[1];
    const int edited =
        Write(Rule("b2", ids.grid, {Row(ids.choice, colours[1]), Row(ids.choice, colours[2])}, 1), edit)
            .value;
    EXPECT_GT(edited, 0);
    EXPECT_NE(edited, regids[1]);
    EXPECT_EQ(Rules(ids.intro),
              QStringList({"1|a|" + grid + "|or|" + r, "2|b2|" + grid + "|and|" + g + "," + b,
                           "3|d|" + rank + "|or|" + r, "4|c|" + rank + "|or|" + b}));

    // Deleted: the gap closes.
    EXPECT_FALSE(ReglaRespuesta::EsUnicaRegla(db(), ids.intro));
    EXPECT_EQ(ReglaRespuesta::Borrar(db(), edited), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT r.orden, r.nombre FROM regddatos r ORDER BY r.orden")),
              QStringList({"1|a", "2|d", "3|c"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM regdcondicion WHERE regid = %1").arg(edited)),
              QStringList{"0"});
    Reglas(db()).ObtenerReglasPagina(ids.intro, regids);
    ReglaRespuesta::Borrar(db(), regids[0]);
    ReglaRespuesta::Borrar(db(), regids[1]);
    EXPECT_TRUE(ReglaRespuesta::EsUnicaRegla(db(), ids.intro));
}

TEST_F(ConditionsTest, ActivateMakesTheTestedQuestionsRequiredAndKeepsTheirOtherValidations) {
    // A check-box question with a count range, a matrix row and the single choice, none required.
    QList<int> kinds;
    Preguntas preguntas(db());
    ASSERT_EQ(preguntas.ObtenerTiposValidacion(6, kinds), 1);
    const int range = kinds.last();
    ASSERT_NE(range, 0);
    ASSERT_EQ(preguntas.InsertarValidacion(ids.check, range, QStringLiteral("1"), QStringLiteral("2")), 1);
    const QList<int> checks = Answers(ids.check);
    Contexto contexto;
    contexto.pagid = ids.rank;
    contexto.desdePagina = true;
    contexto.otherwise = ids.empty;
    const Borrador rule = Rule(
        "two", ids.final, {Row(ids.check, checks[1]), Row(ids.rankingFirst, Answers(ids.rankingFirst)[0])});
    const ReglaRespuesta::Comprobacion comprobacion = ReglaRespuesta::Comprobar(db(), rule, contexto);
    EXPECT_EQ(comprobacion.noRequeridas, (QList<int>{ids.check, ids.rankingFirst}));
    ASSERT_GT(ReglaRespuesta::Guardar(db(), rule, contexto, comprobacion, true).value, 0);

    QList<int> ranking;
    preguntas.ObtenerPreguntaIDMatriz(ids.rankingId, ranking);
    ASSERT_EQ(ranking.size(), 2);
    EXPECT_EQ(Rows(QStringLiteral(
                       "SELECT preid, obligatorio FROM preddatos WHERE preid IN (%1, %2, %3) ORDER BY preid")
                       .arg(ids.check)
                       .arg(ranking[0])
                       .arg(ranking[1])),
              QStringList({QStringLiteral("%1|1").arg(ids.check), QStringLiteral("%1|1").arg(ranking[0]),
                           QStringLiteral("%1|1").arg(ranking[1])}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT valid, valor1, valor2 FROM predvalidacionatributo WHERE preid = %1 "
                                  "ORDER BY valid")
                       .arg(ids.check)),
              QStringList({"0||", QStringLiteral("%1|1|2").arg(range)}));
    // Made required again by a later rule: no second required row.
    EXPECT_EQ(ReglaRespuesta::ActivarRequeridas(db(), {ids.check}).code, 1);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT count(*) FROM predvalidacionatributo WHERE preid = %1 AND valid = 0")
                 .arg(ids.check)),
        QStringList{"1"});
    // The other matrix group's rows stay as they were.
    EXPECT_FALSE(preguntas.EsObligatorio(ids.matrixFirst));
}

TEST_F(ConditionsTest, AFailedEditPutsTheOldRuleAndTheQuestionsBack) {
    IntroRules();
    const QString before = Rules(ids.intro).join(';');
    QList<int> regids;
    Reglas(db()).ObtenerReglasPagina(ids.intro, regids);
    // The go-to page is gone meanwhile: the new rule cannot be written after the old one went.
    Contexto edit;
    edit.editando = true;
    edit.pagid = ids.intro;
    edit.regid = regids[0];
    const QList<int> colours = Answers(ids.choice);
    const Borrador broken = Rule("red", 9999, {Row(ids.choice, colours[0])});
    const ReglaRespuesta::Comprobacion comprobacion = ReglaRespuesta::Comprobar(db(), broken, edit);
    ASSERT_TRUE(comprobacion.error.isEmpty());
    const OutcomeWith<int> failed = ReglaRespuesta::Guardar(db(), broken, edit, comprobacion, true);
    EXPECT_EQ(failed.value, 0);
    EXPECT_EQ(failed.Text(), ReglaRespuesta::kErrorGuardandoRegla());
    EXPECT_EQ(Rules(ids.intro).join(';'), before);
    Reglas(db()).ObtenerReglasPagina(ids.intro, regids);
    EXPECT_EQ(regids.first(), edit.regid);
    // The required flag asked for went back with the rule.
    EXPECT_FALSE(Preguntas(db()).EsObligatorio(ids.choice));
    // A refused check writes nothing, whatever the user answered.
    EXPECT_EQ(ReglaRespuesta::Guardar(db(), Rule("", ids.grid, {}), edit,
                                      ReglaRespuesta::Comprobar(db(), Rule("", ids.grid, {}), edit), true)
                  .Text(),
              ReglaRespuesta::kErrorLlenarTodoslosCampos());
    EXPECT_EQ(Rules(ids.intro).join(';'), before);
}
