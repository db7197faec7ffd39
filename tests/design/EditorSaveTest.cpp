// The page and open-question editors without their windows: the checks of OK and Finish in their
// order, the rows they write (read back with SQL), a refusal that leaves the document as it was,
// the results question asked last, a linked question that keeps its validation, a failed
// validation row that takes the whole question back, the step entry checks, the step captions and
// the link warnings of the editor dispatcher.
#include <gtest/gtest.h>

#include "EditorSaveFixture.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/RecordSet.h"
#include "design/ExpandedStateRecord.h"
#include "design/ModAccionesEsquema.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/OutlineIndex.h"
#include "design/PaginaDraft.h"
#include "design/PreguntaAbiertaDraft.h"
#include "design/WizardDispatch.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"

namespace {

using namespace PaginaTextos;
using namespace PreguntaAbiertaTextos;

// Saves drafts through the editors' save functions and reads the outcome back from the tables. A
// refusal is proved by equal snapshots before and after, and an accepted save that must not affect
// the next case runs inside a savepoint that is rolled back.
class EditorSaveTest : public EditorSaveFixture {
  protected:
    // Everything an editor may write.
    QString Snapshot() {
        // The respondents and answers are included because a confirmed change of the survey
        // deletes them; a refusal that had already done so would otherwise go unnoticed.
        return SnapshotOf(
            {"pagddatos", "preddatos", "predvalidacionatributo", "predgrafico", "ovusers", "ovanswers"});
    }
    PeticionGuardarPagina PageRequest(bool editing, int pagid = 0, const QString& oldName = {}) {
        return RequestFor<PeticionGuardarPagina>(editing, pagid, oldName);
    }
    // Lines, characters and validation stay at the draft's defaults. Saved as it is, such a
    // question gets the attribute "1;12", one line of twelve characters.
    static PreguntaAbiertaDraft OpenDraft(const QString& name) {
        PreguntaAbiertaDraft draft;
        draft.registro.nombre = name;
        draft.registro.pregunta = QStringLiteral("How old are you?");
        draft.registro.estilo = QStringLiteral("B=0;3");
        return draft;
    }
};

// Some cases break two rules at once, so that the message tells which check runs first. The first
// one makes a page with questions final in a read-only file, and the refusal has to be about the
// questions. Add a new check's case in the same way, with a later rule broken too, to pin its
// place in the order.
TEST_F(EditorSaveTest, APageIsRefusedInTheOrderOfItsChecks) {
    const QString before = Snapshot();
    const QString intro = Paginas(&survey.db()).ObtenerNombre(ids.intro);
    const auto page = [](const char* name, bool fin, bool url, const char* address, const char* message) {
        PaginaDraft draft;
        draft.nombre = QString::fromUtf8(name);
        draft.fin = fin;
        draft.accionIrUrl = url;
        draft.url = QString::fromUtf8(address);
        draft.mensaje = QString::fromUtf8(message);
        return draft;
    };
    const struct Case {
        const char* what;
        PaginaDraft draft;
        bool editing;
        bool writable;
        QString message;
        // The read-only refusal is titled with the program's name, the others with the file's
        // name, so a message sent with the wrong one of the two titles is caught.
        QString title;
    } cases[] = {
        {"a page with questions made final, read-only file", page("Intro", true, false, "", "Bye"), true,
         false, PaginaTextos::kErrorAccionDragConPaginaFinal(), "Design.ovs"},
        {"read-only file", page("New", false, false, "", ""), false, false,
         SurveyDocument::kErrorArchivoSoloLectura(), "Orvenda Survey"},
        {"final page going to a blank URL", page("New", true, true, "   ", "Bye"), false, true,
         kErrorAsignarUnURL(), "Design.ovs"},
        {"final page with a blank message", page("New", true, false, "", " \n "), false, true,
         kErrorAsignarMensajePaginaFinal(), "Design.ovs"},
        {"no name", page("", false, false, "", ""), false, true, kErrorNombrePaginaVacio(), "Design.ovs"},
        {"a name taken, letter case aside", page(qPrintable(intro.toUpper()), false, false, "", ""), false,
         true, kErrorExisteNombreRepetidoPagina(), "Design.ovs"},
        {"renamed to another page's name", page(qPrintable(intro), false, false, "", ""), true, true,
         kErrorExisteNombreRepetidoPagina(), "Design.ovs"},
        {"renamed to nothing", page("", false, false, "", ""), true, true, kErrorNombrePaginaVacio(),
         "Design.ovs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An edit works on the intro page and a new page has the id 0. The first case needs the
        // intro page because its draft is refused for the questions on it.
        PeticionGuardarPagina peticion =
            PageRequest(c.editing, c.editing ? ids.intro : 0, QStringLiteral("Old"));
        // The renaming cases edit the empty page instead. One of them uses the intro page's name,
        // which on the intro page itself would be its own name and no duplicate. The cases are
        // picked by the first word of `what`, so that wording is part of the test.
        if (c.editing && QString::fromUtf8(c.what).startsWith(QLatin1String("renamed"))) {
            peticion.pagid = ids.empty;
            peticion.nombreAntiguo = Paginas(&survey.db()).ObtenerNombre(ids.empty);
        }
        peticion.escribible = c.writable;
        const OutcomeWith<int> resultado = GuardarPagina(c.draft, peticion);
        EXPECT_FALSE(resultado.Written());
        // Fatal, because the checks below call first(), which needs a list that is not empty.
        ASSERT_EQ(resultado.messages.size(), 1);
        EXPECT_EQ(resultado.messages.first().text, c.message);
        EXPECT_EQ(resultado.messages.first().title, c.title);
        EXPECT_EQ(resultado.messages.first().flags, ModMensajes::kStopIcon);
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(asked, 0);
}

// The selected row of the outline reaches the save as a tag, which PosicionNuevaPagina turns into
// a position. The cases cover the forms of the tag: a page's id alone, a question with its page
// after the dash, "matriz" with a group's id, and an empty tag when nothing is selected.
TEST_F(EditorSaveTest, ANewPageGoesAfterTheSelectedElementsPage) {
    OutlineIndex index;
    ExpandedStateRecord record;
    // The index is empty until this call has been given it, and PosicionNuevaPagina reads it
    // below, so the outline has to be ordered first.
    ModAccionesEsquema::Ordenar(&survey.db(), index, record, true);
    const struct Case {
        const char* what;
        QString tag;
        int after;  // the page the new one follows; 0: last
    } cases[] = {
        {"a page", QString::number(ids.grid), ids.grid},
        {"a question", QStringLiteral("%1-%2").arg(ids.check).arg(ids.rank), ids.rank},
        {"a group", QStringLiteral("matriz%1").arg(ids.matrixId), ids.grid},
        {"no row", QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new page moves the pages behind it and takes the name "Inserted", so without the
        // rollback the next case would find six pages and that name already taken. "rollback to"
        // undoes the work but leaves the savepoint open, which is why a release follows it.
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("savepoint t")));
        PeticionGuardarPagina peticion = PageRequest(false);
        peticion.posicion = PosicionNuevaPagina(&survey.db(), index, c.tag);
        PaginaDraft draft;
        draft.nombre = QStringLiteral("Inserted");
        draft.titulo = QStringLiteral("Its title");
        draft.mensaje = QStringLiteral("Hello there");
        draft.estilo = QStringLiteral("I=0;5");
        draft.accionIrUrl = true;  // ignored: the page is not final
        draft.url = QStringLiteral(" kept ");
        const OutcomeWith<int> resultado = GuardarPagina(draft, peticion);
        ASSERT_TRUE(resultado.Written());
        EXPECT_TRUE(resultado.messages.isEmpty());
        // The last two columns show how the link of a page that is not final is treated: the
        // address is kept just as typed, blanks included, while the flag that turns it on is
        // stored as 0.
        EXPECT_EQ(
            Rows(QStringLiteral("select nombre, titulo, mensaje, estilo, fin, url, irurl from pagddatos "
                                "where pagid = %1")
                     .arg(resultado.value)),
            QStringList{"Inserted|Its title|Hello there|I=0;5|0| kept |0"});
        // The survey has five pages, so a page added last gets 6. After a page in place 2 the new
        // one would get 3, and the old third page would become the fourth. The page it follows
        // does not move, so its order can be read after the save. The list 1 to 6 then shows that
        // no place is doubled or skipped.
        const int expected = c.after == 0 ? 6 : Paginas(&survey.db()).ObtenerOrden(c.after) + 1;
        EXPECT_EQ(Paginas(&survey.db()).ObtenerOrden(resultado.value), expected);
        EXPECT_EQ(Rows(QStringLiteral("select group_concat(orden) from (select orden from pagddatos order by "
                                      "orden)")),
                  QStringList{"1,2,3,4,5,6"});
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("rollback to t; release t")));
    }
    // A group without questions gives no page to follow: the end.
    EXPECT_EQ(PosicionNuevaPagina(&survey.db(), index, QStringLiteral("matriz999")), 0);
}

// A page may be saved under its own name in another letter case, although names are compared
// without regard to case: the match found is the page itself. The draft also sets no message,
// which a final page may do when it goes to a URL, whereas without the URL a blank message is
// refused.
TEST_F(EditorSaveTest, AnEditedPageKeepsItsPlaceAndItsOwnName) {
    PaginaDraft draft;
    draft.nombre = Paginas(&survey.db()).ObtenerNombre(ids.empty).toUpper();
    draft.fin = true;
    draft.accionIrUrl = true;
    draft.url = QStringLiteral("https://example.org/thanks");
    // Read before the save, so that the comparison below shows that an edit leaves the page where
    // it was.
    const int orden = Paginas(&survey.db()).ObtenerOrden(ids.empty);
    const OutcomeWith<int> resultado =
        GuardarPagina(draft, PageRequest(true, ids.empty, Paginas(&survey.db()).ObtenerNombre(ids.empty)));
    ASSERT_TRUE(resultado.Written());
    EXPECT_EQ(resultado.value, ids.empty);
    EXPECT_EQ(
        Rows(QStringLiteral("select nombre, fin, url, irurl, orden from pagddatos where pagid = %1")
                 .arg(ids.empty)),
        QStringList{QStringLiteral("%1|1|https://example.org/thanks|1|%2").arg(draft.nombre).arg(orden)});
}

// `asked` counts how often the save called the confirmation. It stays 0 through the two name
// refusals, becomes 1 with the no and 2 with the yes, and is still 2 after the last save, because
// the yes has by then deleted the results that would be asked about.
TEST_F(EditorSaveTest, ResultsAreAskedAboutAfterEveryOtherCheck) {
    AddResults(ids.open);
    const QString before = Snapshot();
    PaginaDraft taken;
    taken.nombre = Paginas(&survey.db()).ObtenerNombre(ids.intro);
    // A name refusal comes before the question: the results stay.
    EXPECT_FALSE(GuardarPagina(taken, PageRequest(false)).Written());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(GuardarPreguntaAbierta(OpenDraft(Preguntas(&survey.db()).ObtenerNombre(ids.choice)),
                                        ChartedQuestionRequest(false, ids.empty))
                     .Written());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Snapshot(), before);
    // No to the question: nothing written, nothing said.
    confirm = false;
    // The same draft is saved twice. The second save can succeed because the refused one left no
    // page called "Fresh" behind to clash with it.
    PaginaDraft fresh;
    fresh.nombre = QStringLiteral("Fresh");
    OutcomeWith<int> no = GuardarPagina(fresh, PageRequest(false));
    EXPECT_FALSE(no.Written());
    EXPECT_TRUE(no.messages.isEmpty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Snapshot(), before);
    // Yes: the results go with the new page written.
    confirm = true;
    EXPECT_TRUE(GuardarPagina(fresh, PageRequest(false)).Written());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovusers")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovanswers")), 0);
    // Without results nothing is asked.
    EXPECT_TRUE(
        GuardarPreguntaAbierta(OpenDraft(QStringLiteral("Age")), ChartedQuestionRequest(false, ids.empty))
            .Written());
    EXPECT_EQ(asked, 2);
}

// As with the pages, several cases break later rules as well, which fixes the order: the values of
// the range, then the final page, then the read-only file, then the least size. The first case
// breaks all of these at once, with no bounds, 0 lines and 1 character on a final page of a
// read-only file, and must be refused for the missing bounds.
TEST_F(EditorSaveTest, AnOpenQuestionIsRefusedInTheOrderOfItsChecks) {
    const QString before = Snapshot();
    // A kind of -1 stands for no validation and leaves the question optional and the check
    // inactive. The kinds 1 and 2 are the ones given visible bounds here, so the range checks have
    // something to look at.
    const auto draft = [](int kind, const char* low, const char* high, const char* lines, const char* chars) {
        PreguntaAbiertaDraft d = OpenDraft(QStringLiteral("Age"));
        d.registro.obligatorio = kind >= 0;
        d.validacion = kind;
        d.validacionActiva = kind >= 0;
        d.valoresVisibles = kind == 1 || kind == 2;
        d.valor1 = QString::fromUtf8(low);
        d.valor2 = QString::fromUtf8(high);
        d.lineas = QString::fromUtf8(lines);
        d.caracteres = QString::fromUtf8(chars);
        return d;
    };
    const struct Case {
        const char* what;
        PreguntaAbiertaDraft draft;
        int pagid;
        bool writable;
        QString message;
        QString title;
    } cases[] = {
        {"a range without values, on a final page of a read-only file", draft(2, "", "", "0", "1"), ids.final,
         false, kErrorValoresValidacionDebenEstarLlenosPreguntasAbiertas(), "Design.ovs"},
        {"a range upside down", draft(1, "10", "5", "1", "12"), ids.final, false,
         kErrorElRangoMayorNoPuedeSerMenorAlMinimo(), "Design.ovs"},
        {"a final page", draft(0, "", "", "1", "12"), ids.final, false,
         PreguntaAbiertaTextos::kErrorAccionDragConPaginaFinal(), "Design.ovs"},
        {"a read-only file", draft(-1, "", "", "0", "12"), ids.empty, false,
         SurveyDocument::kErrorArchivoSoloLectura(), "Orvenda Survey"},
        {"no line", draft(-1, "", "", "0", "12"), ids.empty, true, kErrorMinimoTexto(), "Design.ovs"},
        {"one character", draft(-1, "", "", "1", "1"), ids.empty, true, kErrorMinimoTexto(), "Design.ovs"},
        {"a name taken by a group",
         [] {
             PreguntaAbiertaDraft d = OpenDraft(QString());
             return d;
         }(),
         ids.empty, true, kErrorExisteNombreRepetidoPreguntaAbierta(), "Design.ovs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeticionGuardarPregunta peticion = ChartedQuestionRequest(false, c.pagid);
        // The request carries this flag beside the page's id, so the test sets it from the id to
        // keep the two in agreement.
        peticion.paginaFinal = c.pagid == ids.final;
        peticion.escribible = c.writable;
        PreguntaAbiertaDraft d = c.draft;
        // An empty name is a mark and not the input under test: the group's name has to be looked
        // up in the survey, so it is filled in here. It is put in lower case because a name that
        // differs in case alone must still clash with the group's.
        if (d.registro.nombre.isEmpty()) {
            d.registro.nombre = Preguntas(&survey.db()).ObtenerNombreMatriz(ids.matrixId, false).toLower();
        }
        const OutcomeWith<int> resultado = GuardarPreguntaAbierta(d, peticion);
        EXPECT_FALSE(resultado.Written());
        ASSERT_EQ(resultado.messages.size(), 1);
        EXPECT_EQ(resultado.messages.first().text, c.message);
        EXPECT_EQ(resultado.messages.first().title, c.title);
        EXPECT_EQ(Snapshot(), before);
    }
    // The edge values pass: one line of two characters, equal bounds, one bound alone.
    for (const auto& d :
         {draft(2, "5", "5", "1", "2"), draft(1, "3", "", "1", "2"), draft(4, "", "", "1", "2")}) {
        // The three drafts are all named "Age", so each one has to be taken back before the next
        // is saved, or the second would be refused as a duplicate. The bounds 5 and 5 pass where
        // 10 and 5 did not, and kind 4 passes with no bounds, since none are shown for it.
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("savepoint t")));
        const OutcomeWith<int> resultado =
            GuardarPreguntaAbierta(d, ChartedQuestionRequest(false, ids.empty));
        EXPECT_TRUE(resultado.Written()) << d.valor1.toStdString() << "-" << d.valor2.toStdString();
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("rollback to t; release t")));
    }
}

// One question is added, then edited, then refused a new name. Each stage starts from the row the
// one before it left, so the stages cannot be reordered.
TEST_F(EditorSaveTest, FinishWritesTheQuestionItsValidationAndTheOrders) {
    PreguntaAbiertaDraft draft = OpenDraft(QStringLiteral("Age"));
    draft.lineas = QStringLiteral("3");
    draft.caracteres = QStringLiteral("40");
    draft.registro.orientacion = 2;
    draft.registro.obligatorio = true;
    draft.registro.mensajeValidacion = QStringLiteral("Between 18 and 99, please");
    draft.validacion = 2;
    draft.validacionActiva = true;
    draft.valoresVisibles = true;
    draft.valor1 = QStringLiteral("18");
    draft.valor2 = QStringLiteral("99");
    const OutcomeWith<int> added = GuardarPreguntaAbierta(draft, ChartedQuestionRequest(false, ids.intro));
    ASSERT_TRUE(added.Written());
    const int preid = added.value;
    // After the style the expected row reads: type 1, attribute "3;40" from the 3 lines and 40
    // characters, required 1, order 3 as the third question of its page, orientation 2, and the
    // message.
    EXPECT_EQ(
        Rows(QStringLiteral("select pagid, nombre, pregunta, estilo, tipid, atributo, obligatorio, orden, "
                            "orientacion, mensajevalidacion from preddatos where preid = %1")
                 .arg(preid)),
        QStringList{QStringLiteral("%1|Age|How old are you?|B=0;3|1|3;40|1|3|2|Between 18 and 99, please")
                        .arg(ids.intro)});
    EXPECT_EQ(Rows(QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                       .arg(preid)),
              QStringList{"2|18|99"});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from predgrafico where preid = %1").arg(preid)), 1);

    // Edited: not required any more, so no validation row; the name kept in another case.
    PreguntaAbiertaDraft edited = OpenDraft(QStringLiteral("AGE"));
    // The old name goes with the request, and the new one differs from it in case alone, which is
    // no clash with the question itself.
    const OutcomeWith<int> changed =
        GuardarPreguntaAbierta(edited, ChartedQuestionRequest(true, ids.intro, preid, QStringLiteral("Age")));
    ASSERT_TRUE(changed.Written());
    // The edit writes the draft as a whole: lines, characters and orientation become 1, 12 and 1
    // because this draft left them at their defaults. The order is not part of that and stays 3.
    EXPECT_EQ(
        Rows(QStringLiteral("select nombre, atributo, obligatorio, orden, orientacion from preddatos where "
                            "preid = %1")
                 .arg(preid)),
        QStringList{"AGE|1;12|0|3|1"});
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from predvalidacionatributo where preid = %1").arg(preid)), 0);

    // Renamed to a name another question bears: refused, nothing changed.
    const QString before = Snapshot();
    const OutcomeWith<int> clash =
        GuardarPreguntaAbierta(OpenDraft(Preguntas(&survey.db()).ObtenerNombre(ids.choice)),
                               ChartedQuestionRequest(true, ids.intro, preid, QStringLiteral("AGE")));
    EXPECT_FALSE(clash.Written());
    // value(0) gives an empty message when the list is empty, so a refusal without a message fails
    // here as a mismatch instead of reading past the list.
    EXPECT_EQ(clash.messages.value(0).text, ModFuncionesOV::kErrorExisteNombreRepetidoPregunta());
    EXPECT_EQ(Snapshot(), before);
}

// The draft has its validation switched off, which in the test above removed the row. With one
// link set in the request, the save has to change the text and still leave the row with kind 2 and
// the bounds 1 and 9 as it was.
TEST_F(EditorSaveTest, ALinkedQuestionKeepsItsValidationRows) {
    survey.AddValidation(ids.open, 2, QStringLiteral("1"), QStringLiteral("9"));
    PeticionGuardarPregunta peticion =
        ChartedQuestionRequest(true, ids.intro, ids.open, Preguntas(&survey.db()).ObtenerNombre(ids.open));
    peticion.vinculos.filtro = true;
    PreguntaAbiertaDraft draft = OpenDraft(Preguntas(&survey.db()).ObtenerNombre(ids.open));
    draft.registro.pregunta = QStringLiteral("A new text");
    draft.validacion = 0;
    draft.validacionActiva = false;
    ASSERT_TRUE(GuardarPreguntaAbierta(draft, peticion).Written());
    EXPECT_EQ(Rows(QStringLiteral("select pregunta from preddatos where preid = %1").arg(ids.open)),
              QStringList{"A new text"});
    EXPECT_EQ(Rows(QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                       .arg(ids.open)),
              QStringList{"2|1|9"});
}

// The question is written before its validation, so a failure at the second step has to undo the
// first. The respondent is added to show that the deletion of the results is undone together with
// it.
TEST_F(EditorSaveTest, AValidationThatCannotBeWrittenTakesTheQuestionBack) {
    AddResults(ids.open);
    const QString before = Snapshot();
    // The catalogue offers a kind that the validation table does not know.
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("delete from valctipos where valid = 2")));
    PreguntaAbiertaDraft draft = OpenDraft(QStringLiteral("Age"));
    draft.registro.obligatorio = true;
    draft.validacion = 2;
    draft.validacionActiva = true;
    draft.valoresVisibles = true;
    draft.valor1 = QStringLiteral("1");
    const OutcomeWith<int> resultado =
        GuardarPreguntaAbierta(draft, ChartedQuestionRequest(false, ids.empty));
    EXPECT_FALSE(resultado.Written());
    EXPECT_EQ(resultado.messages.value(0).text, kErrorGuardarValidacion());
    // The confirmation was asked and answered with yes, so the failure came after the point where
    // the results may be deleted.
    EXPECT_EQ(asked, 1);
    // Neither the question nor the results deletion stays.
    EXPECT_EQ(Snapshot(), before);
}

// An empty text in the outcome means that the step may be entered. Entering step 2 needs a name
// and a question text, and a single blank counts as filled in. Entering step 3 looks at the
// numbers: "1a" and an empty field are not numbers, 0 lines or 1 character are too few, and 1 line
// of 2 characters is the least that passes. The step 3 cases leave the name and text empty, which
// is not held against them there.
TEST_F(EditorSaveTest, StepsAreEnteredOnlyWithTheirValues) {
    const auto draft = [](const char* name, const char* text, const char* lines, const char* chars) {
        PreguntaAbiertaDraft d;
        d.registro.nombre = QString::fromUtf8(name);
        d.registro.pregunta = QString::fromUtf8(text);
        d.lineas = QString::fromUtf8(lines);
        d.caracteres = QString::fromUtf8(chars);
        return d;
    };
    const struct Case {
        PreguntaAbiertaDraft draft;
        int step;
        QString message;
    } cases[] = {
        {draft("", "Text", "1", "12"), 2, kErrorLlenarTodosCamposPreguntasAbiertas()},
        {draft("Name", "", "1", "12"), 2, kErrorLlenarTodosCamposPreguntasAbiertas()},
        {draft(" ", " ", "1", "12"), 2, {}},
        {draft("", "", "", "12"), 3, kErrorValidarNumero()},
        {draft("", "", "1", "1a"), 3, kErrorValidarNumero()},
        {draft("", "", "0", "12"), 3, kErrorValidarMinimoDeNumerosFilaColumna()},
        {draft("", "", "1", "1"), 3, kErrorValidarMinimoDeNumerosFilaColumna()},
        {draft("", "", "1", "2"), 3, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComprobarPasoTexto(c.draft, c.step).Text(), c.message)
            << c.draft.registro.nombre.toStdString() << "/" << c.draft.lineas.toStdString() << "/"
            << c.draft.caracteres.toStdString();
    }
    for (const auto& [atributo, tamano] : {std::pair{"5;60", 5060}, std::pair{"4", 4012}}) {
        // Both sizes are packed into one number to compare them at once: "5;60" gives 5 * 1000 +
        // 60 = 5060. "4" has no second part, so the characters fall back to 12 and the result is
        // 4012.
        const QuestionAttribute leido = QuestionAttribute::Parse(QString::fromLatin1(atributo));
        EXPECT_EQ(leido.EditorLines() * 1000 + leido.EditorCharacters(), tamano) << atributo;
    }
}

TEST_F(EditorSaveTest, StepCaptionsAgreeEverywhere) {
    using namespace ModIdiomasPasosWizard;
    EXPECT_EQ(TituloPaso(2, 3, kWizType()), QStringLiteral("Step 2 of 3 - Type"));
    EXPECT_EQ(TituloPaso(4, 4, kWizValidation()), QStringLiteral("Step 4 of 4 - Validation"));
    // A step beyond the count has no caption, so a wizard of three steps gets an empty string for
    // a fourth.
    EXPECT_EQ(TituloPaso(4, 3, kWizValidation()), QString());
    EXPECT_EQ(EntradaPagina(), QStringLiteral("Edit Page..."));
    const QStringList open = PasosDeTipo(1);
    // The names of the steps are also the source of the menu entries: the third one, "Validation",
    // becomes "Validation..." through EntradaPaso. A type without steps, such as 2, gives an empty
    // list, so callers must not take first() or at() from it unchecked.
    EXPECT_EQ(open, (QStringList{"Question", "Type", "Validation"}));
    EXPECT_EQ(EntradaPaso(open.at(2)), QStringLiteral("Validation..."));
    EXPECT_EQ(PasosDeTipo(9).first(), QStringLiteral("Title"));
    EXPECT_TRUE(PasosDeTipo(2).isEmpty());
    EXPECT_TRUE(EsEntradaEditar(QStringLiteral("Questions...")));
    EXPECT_FALSE(EsEntradaEditar(QStringLiteral("Edit")));
}

// The links are reported in the order condition, cross-tabulation, filter, which is also the order
// of the three flags in the initializers. Three flags give three messages, and with the middle one
// off there are two.
TEST_F(EditorSaveTest, TheDispatcherWarnsOncePerLinkInItsOrder) {
    using namespace ModFuncionesOV;
    // The open question has no answers: the condition test answers -608, not linked.
    Vinculos vinculos = VinculosDePregunta(&survey.db(), ids.open, 1, 0);
    EXPECT_FALSE(vinculos.Alguno());
    const Vinculos todos{true, true, true};
    const UserMessages avisos = AvisosVinculos(todos, QStringLiteral("Design.ovs"));
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_EQ(avisos.at(0).text,
              QStringLiteral("Question linked to a condition, only the text can be modified."));
    EXPECT_EQ(
        avisos.at(1).text,
        QStringLiteral("Question linked to a cross-tabulation question, only the text can be modified."));
    EXPECT_EQ(avisos.at(2).text,
              QStringLiteral("Question linked to a filter, only the text can be modified."));
    EXPECT_EQ(avisos.at(2).flags, ModMensajes::kCautionIcon);
    EXPECT_EQ(AvisosVinculos({true, false, true}, {}).size(), 2);
    using Editor = EditorElegido::Editor;
    // The first argument 0 selects the page editor; with 5 the second argument, the type, decides.
    // Types 5 and 4 differ in what they preset, format 1 and orientation 1, and type 2 has no
    // editor, in line with its empty list of steps.
    EXPECT_EQ(EditorDeElemento(0, 1).editor, Editor::Pagina);
    EXPECT_EQ(EditorDeElemento(5, 1).editor, Editor::Texto);
    EXPECT_EQ(EditorDeElemento(5, 5).formato, 1);
    EXPECT_EQ(EditorDeElemento(5, 4).orientacion, 1);
    EXPECT_EQ(EditorDeElemento(5, 2).editor, Editor::Ninguno);
}

}  // namespace
