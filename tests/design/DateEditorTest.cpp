// The date-question editor without its window: the formats and validation kinds it offers, the
// stored format found by its id, the checks of Finish in their order, the rows it writes (read
// back with SQL), a refusal that leaves the document as it was, the results question asked last,
// a linked question that keeps its validation and a validation row that cannot be written.
#include <gtest/gtest.h>

#include "EditorSaveFixture.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/RecordSet.h"
#include "design/PreguntaFechaDraft.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"

namespace {

using namespace PreguntaFechaTextos;

// The tests hand Draft and QuestionRequest to GuardarPreguntaFecha, then read the outcome in two
// ways: Question and Validation give the rows of one question, Snapshot the state to compare
// before and after a refusal. `asked` counts the results questions put to the user and `confirm`
// is the answer they get.
class DateEditorTest : public EditorSaveFixture {
  protected:
    // The file name matters beyond the fixture: it comes back as the title of refusals checked
    // below.
    DateEditorTest() : EditorSaveFixture(QStringLiteral("Dates.ovs")) {}
    // Everything the editor may write.
    QString Snapshot() {
        // The two results tables are here because adding a question can delete results, and a
        // refusal has to leave those too. valctipos is not in the list, so a test may delete from
        // it between two snapshots and still expect them equal.
        return SnapshotOf({"preddatos", "predvalidacionatributo", "predgrafico", "ovusers", "ovanswers"});
    }
    // A required date range as the editor gives it: both bounds in use unless one is empty.
    static PreguntaFechaDraft Draft(const QString& name, int format, int kind = -1, const char* low = "",
                                    const char* high = "") {
        // A kind of -1 stands for a question that is not required: no message, no active
        // validation. Any kind from 0 up turns all three on together, so a test that needs them
        // apart changes the draft afterwards.
        PreguntaFechaDraft draft;
        draft.registro.nombre = name;
        draft.registro.pregunta = QStringLiteral("When did you arrive?");
        draft.registro.estilo = QStringLiteral("I=5;3");
        draft.formato = format;
        draft.registro.obligatorio = kind >= 0;
        draft.registro.mensajeValidacion = kind >= 0 ? QStringLiteral("A day of 2026, please") : QString();
        draft.validacion = kind;
        draft.validacionActiva = kind >= 0;
        draft.valor1 = QString::fromUtf8(low);
        draft.valor2 = QString::fromUtf8(high);
        // Only kind 6 with two bounds has an order to check. Kind 6 with "" and "2026-12-31" gives
        // false, and so does kind 5 with both dates filled in.
        draft.compararRango = kind == 6 && !draft.valor1.isEmpty() && !draft.valor2.isEmpty();
        return draft;
    }
    QStringList Question(int preid) {
        // The order of the columns is the order of the expected texts: in "11|3|1|1" they are
        // tipid, atributo (the format's id), obligatorio and orientacion.
        return Rows(QStringLiteral("select pagid, nombre, pregunta, estilo, tipid, atributo, obligatorio, "
                                   "orientacion, mensajevalidacion from preddatos where preid = %1")
                        .arg(preid));
    }
    QStringList Validation(int preid) {
        // An empty list means that the question has no validation row, which is different from a
        // row with empty bounds such as "6||".
        return Rows(
            QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                .arg(preid));
    }
};

TEST_F(DateEditorTest, TheFormatsAndKindsComeFromTheDocument) {
    const QList<FormatoFecha> formatos = FormatosFecha(&survey.db());
    QStringList captions;
    for (const FormatoFecha& formato : formatos) {
        captions << QStringLiteral("%1 %2").arg(formato.id).arg(formato.caption);
    }
    EXPECT_EQ(captions, (QStringList{"1 MM/DD/YYYY", "2 MM/DD/YY", "3 DD/MM/YYYY", "4 DD/MM/YY",
                                     "5 YYYY/MM/DD", "6 YY/MM/DD"}));
    const QList<TipoValidacion> tipos = TiposValidacionFecha(&survey.db());
    ASSERT_EQ(tipos.size(), 2);
    // One number checks both codes and their order: 5 * 100 + 6 is 506, while the same kinds
    // swapped would give 605.
    EXPECT_EQ(tipos.at(0).codigo * 100 + tipos.at(1).codigo, 506);
    EXPECT_EQ(tipos.at(0).caption + QLatin1Char('|') + tipos.at(1).caption,
              QStringLiteral("Valid Date|Date Range"));
    EXPECT_EQ(RangoVisibleDeTipo(6), 1);
    for (const int hidden : {-1, 0, 5}) {
        EXPECT_EQ(RangoVisibleDeTipo(hidden), 0) << hidden;
    }
    // The third answer, -1, is for a kind outside the two offered. It is not zero, so code that
    // takes the result as a plain true or false would treat it like the range kind.
    EXPECT_EQ(RangoVisibleDeTipo(2), -1);
}

// The stored attribute names the format by its id; the rows are found by their ids, so a document
// without some formats, or an attribute that names none, never reads past the list.
TEST_F(DateEditorTest, TheStoredFormatIsFoundByItsId) {
    // With 1 and 2 gone, the ids 3, 4, 5 and 6 stand at rows 0 to 3, so an id can no longer pass
    // for a position: "5" must give row 2. The deleted "1" falls back to row 0, as do unknown
    // numbers and text that is no number, while the blank in " 6" does no harm.
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("delete from forcfecha where forid in (1, 2)")));
    const QList<FormatoFecha> formatos = FormatosFecha(&survey.db());
    ASSERT_EQ(formatos.size(), 4);
    const struct {
        const char* atributo;
        int fila;
    } cases[] = {{"3", 0}, {"5", 2}, {" 6", 3}, {"1", 0}, {"7", 0}, {"99", 0}, {"", 0}, {"x", 0}, {"-3", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FilaDeFormato(formatos, QString::fromUtf8(c.atributo)), c.fila) << c.atributo;
    }
    // With no formats there is no row 0 to fall back to, so the caller has to be ready for -1.
    EXPECT_EQ(FilaDeFormato({}, QStringLiteral("3")), -1);
}

TEST_F(DateEditorTest, FinishWritesTheQuestionWithItsFormatAndRange) {
    const struct {
        const char* what;
        int kind;
        const char* low;
        const char* high;
        QString validation;
    } cases[] = {
        {"both bounds", 6, "2026-01-01", "2026-12-31", "6|2026-01-01|2026-12-31"},
        {"no lower bound", 6, "", "2026-12-31", "6||2026-12-31"},
        {"no upper bound", 6, "2026-01-01", "", "6|2026-01-01|"},
        {"the same day", 6, "2026-05-05", "2026-05-05", "6|2026-05-05|2026-05-05"},
        {"a valid date keeps the dates shown", 5, "2026-01-01", "2026-02-01", "5|2026-01-01|2026-02-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds the same name to the same page. Without going back to this savepoint the
        // second case would be refused for a repeated name, and the page's order would grow past
        // 3.
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("savepoint t")));
        const OutcomeWith<int> added = GuardarPreguntaFecha(
            Draft(QStringLiteral("Arrival"), 3, c.kind, c.low, c.high), QuestionRequest(false, ids.intro));
        ASSERT_TRUE(added.Written());
        EXPECT_TRUE(added.messages.isEmpty());
        EXPECT_EQ(
            Question(added.value),
            QStringList{QStringLiteral("%1|Arrival|When did you arrive?|I=5;3|11|3|1|1|A day of 2026, please")
                            .arg(ids.intro)});
        // A bound left out is stored as empty text in its own column, so a lone upper bound stays
        // in valor2 and does not move to valor1.
        EXPECT_EQ(Validation(added.value), QStringList{c.validation});
        EXPECT_EQ(Count(QStringLiteral("select count(*) from predgrafico where preid = %1").arg(added.value)),
                  1);
        // The new question takes the next place after the two already on the page. The inner
        // select sorts first, so a gap or a repeated number would show in the joined text.
        EXPECT_EQ(
            Rows(QStringLiteral("select group_concat(orden) from (select orden from preddatos where pagid = "
                                "%1 order by orden)")
                     .arg(ids.intro)),
            QStringList{"1,2,3"});
        // In SQLite, rolling back to a savepoint undoes the changes but leaves the savepoint open;
        // the release closes it before the next case opens its own.
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("rollback to t; release t")));
    }
}

TEST_F(DateEditorTest, EditingKeepsTheQuestionsIdAndRewritesItsValidation) {
    // Saved first with a range, so that the edit below has a validation row to remove.
    const OutcomeWith<int> added =
        GuardarPreguntaFecha(Draft(QStringLiteral("Arrival"), 1, 6, "2026-01-01", "2026-12-31"),
                             QuestionRequest(false, ids.empty));
    ASSERT_TRUE(added.Written());
    const int preid = added.value;
    // Renamed in another letter case, another format, next to the question, not required.
    PreguntaFechaDraft edited = Draft(QStringLiteral("ARRIVAL"), 5);
    edited.registro.orientacion = 2;
    // The request carries the question's id and its present name. The new name differs only in
    // letter case, and the check for repeated names ignores case, so it must not take the question
    // itself for a duplicate.
    const OutcomeWith<int> changed =
        GuardarPreguntaFecha(edited, QuestionRequest(true, ids.empty, preid, QStringLiteral("Arrival")));
    ASSERT_TRUE(changed.Written());
    EXPECT_EQ(changed.value, preid);
    EXPECT_EQ(Question(preid),
              QStringList{QStringLiteral("%1|ARRIVAL|When did you arrive?|I=5;3|11|5|0|2|").arg(ids.empty)});
    EXPECT_TRUE(Validation(preid).isEmpty());
    // One is the question just edited, the other was in the survey before; a third would mean that
    // the edit had inserted a row.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from preddatos where tipid = 11")), 2);

    // Required again with a range of one bound.
    const OutcomeWith<int> again =
        GuardarPreguntaFecha(Draft(QStringLiteral("ARRIVAL"), 5, 6, "", "2027-06-30"),
                             QuestionRequest(true, ids.empty, preid, "ARRIVAL"));
    ASSERT_TRUE(again.Written());
    // The previous edit had removed the row, so this save has to create it again, not just update
    // it.
    EXPECT_EQ(Validation(preid), QStringList{"6||2027-06-30"});
}

TEST_F(DateEditorTest, FinishIsRefusedInTheOrderOfItsChecks) {
    const QString before = Snapshot();
    const QString taken = Preguntas(&survey.db()).ObtenerNombre(ids.choice);
    // The cases run from many faults to few. The first has a reversed range, a final page, a
    // read-only file, a taken name and no format, and only the range is reported. Later cases drop
    // the fault reported before them, which shows the order: range, final page, read-only, name,
    // format. A repeated name has one message when adding and another when editing.
    const struct Case {
        const char* what;
        PreguntaFechaDraft draft;
        bool editing;
        int pagid;
        bool writable;
        QString message;
        QString title;
    } cases[] = {
        {"a range upside down, on a final page of a read-only file",
         Draft(taken, 0, 6, "2026-05-02", "2026-05-01"), false, ids.final, false,
         kErrorElRangoMayorNoPuedeSerMenorAlMinimo(), "Dates.ovs"},
        {"a final page of a read-only file", Draft(taken, 0, 6, "2026-05-01", "2026-05-02"), false, ids.final,
         false, kErrorAccionDragConPaginaFinal(), "Dates.ovs"},
        {"a read-only file", Draft(taken, 0), false, ids.empty, false,
         SurveyDocument::kErrorArchivoSoloLectura(), "Orvenda Survey"},
        {"a name taken, letter case aside", Draft(taken.toUpper(), 0), false, ids.empty, true,
         kErrorExisteNombreRepetidoPreguntaAbierta(), "Dates.ovs"},
        {"renamed to a name taken", Draft(taken, 2), true, ids.grid, true,
         ModFuncionesOV::kErrorExisteNombreRepetidoPregunta(), "Dates.ovs"},
        {"no format", Draft(QStringLiteral("Arrival"), 0), false, ids.empty, true, kErrorAtributoVacio(),
         "Dates.ovs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeticionGuardarPregunta peticion = QuestionRequest(c.editing, c.pagid, c.editing ? ids.date : 0,
                                                           Preguntas(&survey.db()).ObtenerNombre(ids.date));
        // The save learns of a final page and of a read-only file from these two fields of the
        // request, so the test can set up both without changing the file's permissions.
        peticion.paginaFinal = c.pagid == ids.final;
        peticion.escribible = c.writable;
        const OutcomeWith<int> resultado = GuardarPreguntaFecha(c.draft, peticion);
        EXPECT_FALSE(resultado.Written());
        ASSERT_EQ(resultado.messages.size(), 1);
        EXPECT_EQ(resultado.messages.first().text, c.message);
        EXPECT_EQ(resultado.messages.first().title, c.title);
        EXPECT_EQ(resultado.messages.first().flags, ModMensajes::kStopIcon);
        // One snapshot serves all the cases because none of them may write; a leak in one would
        // also fail those after it.
        EXPECT_EQ(Snapshot(), before);
    }
    // A range with a bound left out, or shown but not compared, is never upside down.
    PreguntaFechaDraft unused = Draft(QStringLiteral("Arrival"), 1, 6, "2026-05-02", "2026-05-01");
    // The bounds are still reversed, 2 May before 1 May; clearing this flag alone lets the save
    // through.
    unused.compararRango = false;
    EXPECT_TRUE(GuardarPreguntaFecha(unused, QuestionRequest(false, ids.empty)).Written());
    // Even the save that succeeded asked nothing, as this survey holds no results.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(kErrorAccionDragConPaginaFinal(),
              QStringLiteral("Error: A final page should not  have questions."));
}

TEST_F(DateEditorTest, ResultsAreAskedAboutLastAndANoWritesNothing) {
    // One user with one answer is enough for a save that adds a question to ask about the results.
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("insert into ovusers (susid) values (1);"
                                                   "insert into ovanswers values (1, 1, %1, 0)")
                                        .arg(ids.open)));
    const QString before = Snapshot();
    const QString taken = Preguntas(&survey.db()).ObtenerNombre(ids.open);
    // Every refusal comes before the question: the results stay.
    EXPECT_FALSE(GuardarPreguntaFecha(Draft(taken, 1), QuestionRequest(false, ids.empty)).Written());
    EXPECT_FALSE(GuardarPreguntaFecha(Draft(QStringLiteral("Arrival"), 0), QuestionRequest(false, ids.empty))
                     .Written());
    // Asking earlier would let a user agree to lose the results for a save that is then refused
    // for its name or format.
    EXPECT_EQ(asked, 0);
    confirm = false;
    const OutcomeWith<int> no =
        GuardarPreguntaFecha(Draft(QStringLiteral("Arrival"), 1), QuestionRequest(false, ids.empty));
    EXPECT_FALSE(no.Written());
    // A No is no error: nothing is written and there is no message either. A caller must look at
    // Written(), since an empty message list does not mean success.
    EXPECT_TRUE(no.messages.isEmpty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Snapshot(), before);
    // Editing asks nothing: the structure of the answers stays.
    confirm = true;
    EXPECT_TRUE(GuardarPreguntaFecha(Draft(Preguntas(&survey.db()).ObtenerNombre(ids.date), 2),
                                     QuestionRequest(true, ids.grid, ids.date,
                                                     Preguntas(&survey.db()).ObtenerNombre(ids.date)))
                    .Written());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(GuardarPreguntaFecha(Draft(QStringLiteral("Arrival"), 1), QuestionRequest(false, ids.empty))
                    .Written());
    EXPECT_EQ(asked, 2);
    // The Yes removes the users as well as their answers, in the same save that adds the question.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovusers")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovanswers")), 0);
}

TEST_F(DateEditorTest, ALinkedQuestionKeepsItsValidationRows) {
    survey.AddValidation(ids.date, 6, QStringLiteral("2020-01-01"), QString());
    PeticionGuardarPregunta peticion =
        QuestionRequest(true, ids.grid, ids.date, Preguntas(&survey.db()).ObtenerNombre(ids.date));
    // This link is what protects the row. An edit without it, also with its validation inactive,
    // removes the row, as the test of editing shows.
    peticion.vinculos.regla = true;
    // Kind 5 differs from the stored 6 on purpose: if the save wrote the draft's validation after
    // all, the row would start with 5.
    PreguntaFechaDraft draft = Draft(Preguntas(&survey.db()).ObtenerNombre(ids.date), 4, 5);
    draft.validacionActiva = false;
    ASSERT_TRUE(GuardarPreguntaFecha(draft, peticion).Written());
    EXPECT_EQ(Validation(ids.date), QStringList{"6|2020-01-01|"});
    // Only the validation is held back; the text and the new format, 4, are written as usual.
    EXPECT_EQ(Rows(QStringLiteral("select pregunta, atributo from preddatos where preid = %1").arg(ids.date)),
              QStringList{"When did you arrive?|4"});
}

TEST_F(DateEditorTest, AValidationThatCannotBeWrittenTakesTheQuestionBack) {
    // With a user present the save has results to delete as well, so the failure comes when there
    // is more than the question's row to undo.
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("insert into ovusers (susid) values (1)")));
    const QString before = Snapshot();
    // The catalogue offers a kind that the validation table does not know.
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("delete from valctipos where valid = 6")));
    const OutcomeWith<int> added =
        GuardarPreguntaFecha(Draft(QStringLiteral("Arrival"), 1, 6, "2026-01-01", "2026-12-31"),
                             QuestionRequest(false, ids.empty));
    EXPECT_FALSE(added.Written());
    // value(0) gives an empty message when the list is empty, so a missing message fails the
    // comparison and does not stop the program.
    EXPECT_EQ(added.messages.value(0).text, kErrorGuardarValidacion());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Snapshot(), before) << "neither the question nor the results deletion stays";
    // Editing: the question's row goes back to what it was.
    const OutcomeWith<int> edited = GuardarPreguntaFecha(
        Draft(QStringLiteral("Renamed"), 2, 6, "2026-01-01", ""),
        QuestionRequest(true, ids.grid, ids.date, Preguntas(&survey.db()).ObtenerNombre(ids.date)));
    EXPECT_FALSE(edited.Written());
    // The snapshot also covers the validation table, so the edit may not leave the question
    // without the validation rows it had.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DateEditorTest, StepTwoNeedsANameAndAText) {
    const auto draft = [](const char* name, const char* text) {
        PreguntaFechaDraft d;
        d.registro.nombre = QString::fromUtf8(name);
        d.registro.pregunta = QString::fromUtf8(text);
        return d;
    };
    EXPECT_EQ(ComprobarPasoFecha(draft("", "Text"), 2).Text(), kErrorLlenarTodosCamposPreguntasAbiertas());
    EXPECT_EQ(ComprobarPasoFecha(draft("Name", ""), 2).Text(), kErrorLlenarTodosCamposPreguntasAbiertas());
    EXPECT_EQ(ComprobarPasoFecha(draft(" ", " "), 2).Text(), QString()) << "blanks count as text";
    // The same empty fields pass at step 3, because the check belongs to step 2 alone.
    EXPECT_EQ(ComprobarPasoFecha(draft("", ""), 3).Text(), QString());
    // 2026 is not a leap year. The text has the right form but names no day, so the result is the
    // null date and not 1 March.
    EXPECT_EQ(FechaDeTexto(QStringLiteral("2026-02-29")), QDate()) << "no such day";
    EXPECT_EQ(TextoDeFecha(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
    // A null date becomes empty text, the same form in which the drafts above carry a bound that
    // is not used.
    EXPECT_EQ(TextoDeFecha(QDate()), QString());
}

}  // namespace
