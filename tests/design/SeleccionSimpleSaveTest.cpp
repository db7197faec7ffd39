// The single-choice editor without its window: the refusals of Finish in their order, the type
// codes, answers, points and validation it writes (read back with SQL), answer ids kept by an edit
// that keeps their number, the results question asked last, a refused Finish followed by an
// accepted one, a linked question's validation, a refused answer row that takes the whole question
// back, and the step checks.
#include <gtest/gtest.h>

#include "EditorSaveFixture.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/RecordSet.h"
#include "design/SeleccionSimpleDraft.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"

namespace {

using namespace SeleccionSimpleTextos;
using AnswerListChecks::FilaRespuesta;

// Hands drafts straight to GuardarPreguntaSimple and compares what it returns with the rows that
// SQL reads back, so no window takes part. The fixture supplies the survey, the ids of its
// questions and pages, and the results question, whose answer is set through confirm and whose
// uses are counted in asked. Both carry over from one call to the next within a test, so the order
// of the calls matters. Refused saves are checked by comparing a snapshot of the tables taken
// before with one taken after. The last test calls the step and size checks on a draft alone.
class SeleccionSimpleSaveTest : public EditorSaveFixture {
  protected:
    // Covers the answers, validations and results as well as the question row, so that comparing
    // two snapshots also catches a Finish that wrote only some of its tables.
    QString Snapshot() {
        return SnapshotOf(
            {"preddatos", "resddatos", "predvalidacionatributo", "predgrafico", "ovusers", "ovanswers"});
    }
    // The smallest draft that the tests then bend to their case. The style "B=0;5" covers the
    // first five characters of the text, "Which". The answers are taken by value and moved in, so
    // a caller can pass a braced list or a copy of a shared one.
    static SeleccionSimpleDraft Draft(const QString& name, QList<FilaRespuesta> answers) {
        SeleccionSimpleDraft draft;
        draft.registro.nombre = name;
        draft.registro.pregunta = QStringLiteral("Which colour?");
        draft.registro.estilo = QStringLiteral("B=0;5");
        draft.respuestas = std::move(answers);
        draft.validacion = 0;
        return draft;
    }
    // Gives one "resid|etiqueta|valor" string per answer. The order by resid matters: the tests
    // compare by position, and take the id as the part before the first bar.
    QStringList Answers(int preid) {
        return Rows(
            QStringLiteral("select resid, etiqueta, valor from resddatos where preid = %1 order by resid")
                .arg(preid));
    }
};

// Most cases break several rules at once, and the expected message shows which check comes first:
// final page, then read-only, then no answers, then the name. An empty name gets the same message
// as a taken one, while an edit renamed to another question's name has a message of its own.
TEST_F(SeleccionSimpleSaveTest, FinishIsRefusedInTheOrderOfItsChecks) {
    // Without stored results the results question would not come up at all, and the check that
    // asked is still 0 after the loop would prove nothing. The edit case would also change the
    // number of answers, from three to one.
    AddResults(ids.choice);
    const QString before = Snapshot();
    const QString taken = Preguntas(&survey.db()).ObtenerNombre(ids.open);
    const QList<FilaRespuesta> some{{"Yes", "1"}};
    const struct Case {
        const char* what;
        SeleccionSimpleDraft draft;
        bool editing;
        int pagid;
        bool writable;
        QString message;
        QString title;
    } cases[] = {
        {"a final page, read-only, no answers", Draft("New", {}), false, ids.final, false,
         kErrorAccionDragConPaginaFinal(), "Design.ovs"},
        {"read-only, no answers", Draft("New", {}), false, ids.intro, false,
         SurveyDocument::kErrorArchivoSoloLectura(), "Orvenda Survey"},
        {"no answers, a name taken", Draft(taken, {}), false, ids.intro, true, kErrorAlternativaRespuesta(),
         "Design.ovs"},
        {"a name taken, letter case aside", Draft(taken.toUpper(), some), false, ids.intro, true,
         kErrorExisteNombreRepetidoSeleccionSimple(), "Design.ovs"},
        {"no name", Draft("", some), false, ids.intro, true, kErrorExisteNombreRepetidoSeleccionSimple(),
         "Design.ovs"},
        {"renamed to another question's name", Draft(taken, some), true, ids.intro, true,
         ModFuncionesOV::kErrorExisteNombreRepetidoPregunta(), "Design.ovs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeticionGuardarPregunta peticion = ChartedQuestionRequest(
            c.editing, c.pagid, c.editing ? ids.choice : 0, QStringLiteral("Pick one"));
        // The request carries both facts as flags, so the read-only case needs no read-only file.
        // They are set after the helper has built the request, so that the values of the case are
        // the ones that count.
        peticion.paginaFinal = c.pagid == ids.final;
        peticion.escribible = c.writable;
        const OutcomeWith<int> resultado = GuardarPreguntaSimple(c.draft, peticion);
        EXPECT_FALSE(resultado.Written());
        // Exactly one message means that the first failing check ends the Finish. ASSERT is used
        // because the next lines read first(), which needs a list that is not empty.
        ASSERT_EQ(resultado.messages.size(), 1);
        EXPECT_EQ(resultado.messages.first().text, c.message);
        EXPECT_EQ(resultado.messages.first().title, c.title);
        EXPECT_EQ(resultado.messages.first().flags, ModMensajes::kStopIcon);
    }
    EXPECT_EQ(asked, 0) << "the results question comes after every check";
    // From here the results question is answered with No. The draft below passes every check, so
    // the question is reached even for a new question, because the survey has results. A No is not
    // an error: nothing is written and no message comes back.
    confirm = false;
    const OutcomeWith<int> no =
        GuardarPreguntaSimple(Draft("Fresh", some), ChartedQuestionRequest(false, ids.intro));
    EXPECT_FALSE(no.Written());
    EXPECT_TRUE(no.messages.isEmpty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Snapshot(), before);
}

// Format 1 gives type 3 with orientation 1 and type 4 with orientation 2; format 2 gives type 5.
// The second column holds "lines;characters", here "3;40", or 0 when the extra text is off,
// although the third case fills in both sizes too.
TEST_F(SeleccionSimpleSaveTest, ANewQuestionTakesItsTypeFromFormatAndOrientation) {
    const struct Case {
        int formato, orientacion;
        bool abajo, extra, requerido;
        QString row;
        QStringList validations;
    } cases[] = {
        {1, 1, true, true, true, "3|3;40|1|1|Pick a colour", {"0||"}},
        {1, 2, false, true, false, "4|3;40|0|2|Pick a colour", {}},
        {2, 2, true, false, true, "5|0|1|1|Pick a colour", {"0||"}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        // The counter makes each name new, since a repeated one would be refused. The points cover
        // three inputs: "5" stays 5, an empty text is stored as 0, and "0012" is read as the
        // number 12.
        SeleccionSimpleDraft draft =
            Draft(QStringLiteral("Colour %1").arg(++made), {{"Red", "5"}, {"Green", ""}, {"Blue", "0012"}});
        draft.formato = c.formato;
        draft.orientacion = c.orientacion;
        // This is the column orientacion, 1 or 2, and is separate from draft.orientacion above,
        // which only shows up in the type code. The second case has 2 in both, the third has 2 in
        // the draft but 1 in the column.
        draft.registro.orientacion = c.abajo ? 1 : 2;
        draft.textoExtra = c.extra;
        draft.lineas = QStringLiteral("3");
        draft.caracteres = QStringLiteral("40");
        draft.registro.obligatorio = c.requerido;
        // The validation row "0||" is written only when this is on, while the message text is
        // stored in the question row either way, as the second case shows.
        draft.validacionActiva = c.requerido;
        draft.registro.mensajeValidacion = QStringLiteral("Pick a colour");
        const OutcomeWith<int> resultado =
            GuardarPreguntaSimple(draft, ChartedQuestionRequest(false, ids.intro));
        ASSERT_TRUE(resultado.Written());
        const int preid = resultado.value;
        EXPECT_EQ(
            Rows(QStringLiteral("select tipid, atributo, obligatorio, orientacion, mensajevalidacion from "
                                "preddatos where preid = %1")
                     .arg(preid)),
            QStringList{c.row});
        EXPECT_EQ(Rows(QStringLiteral("select etiqueta, valor from resddatos where preid = %1 order by resid")
                           .arg(preid)),
                  (QStringList{"Red|5", "Green|0", "Blue|12"}));
        EXPECT_EQ(
            Rows(QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                     .arg(preid)),
            c.validations);
        // Each question goes after the ones already there: made is 1, 2 and 3, so the expected
        // orders are 3, 4 and 5.
        EXPECT_EQ(Rows(QStringLiteral("select orden from preddatos where preid = %1").arg(preid)),
                  QStringList{QString::number(2 + made)});
    }
    EXPECT_EQ(asked, 0);
}

TEST_F(SeleccionSimpleSaveTest, AnEditKeepsTheAnswerIdsWhileTheirNumberStays) {
    const QStringList before = Answers(ids.choice);
    ASSERT_EQ(before.size(), 3);
    const auto id = [&before](int i) { return before.at(i).section(QLatin1Char('|'), 0, 0); };
    // One stored result makes a needless deletion visible: it must survive the first edit and be
    // gone after the last one.
    AddResults(ids.choice);
    // Reordered and renamed rows give their texts and points to the ids of their positions.
    SeleccionSimpleDraft draft =
        Draft(QStringLiteral("Pick one"), {{"Blue", "3"}, {"Red", "1"}, {"Lime", "2"}});
    // Three answers meet three stored rows, so the rows are updated in place. Position decides,
    // not the label: "Blue" with 3 points lands on the id that held the first answer.
    OutcomeWith<int> resultado = GuardarPreguntaSimple(
        draft, ChartedQuestionRequest(true, ids.intro, ids.choice, QStringLiteral("Pick one")));
    ASSERT_TRUE(resultado.Written());
    EXPECT_EQ(Answers(ids.choice), (QStringList{id(0) + "|Blue|3", id(1) + "|Red|1", id(2) + "|Lime|2"}));
    EXPECT_EQ(asked, 0) << "the same number of answers keeps the results";
    EXPECT_EQ(Rows("select count(*) from ovanswers"), QStringList{"1"});

    // One answer more: the results question; No changes nothing at all, the question row included.
    const QString kept = Snapshot();
    confirm = false;
    draft.registro.nombre = QStringLiteral("Renamed");
    // A fourth answer changes the number from three to four, which is what brings up the results
    // question. The new name set with it shows whether the question row is written before the user
    // has answered.
    draft.respuestas.append(FilaRespuesta{"Pink", "4"});
    resultado = GuardarPreguntaSimple(
        draft, ChartedQuestionRequest(true, ids.intro, ids.choice, QStringLiteral("Pick one")));
    EXPECT_FALSE(resultado.Written());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Snapshot(), kept);

    // Yes: the results go and every answer is written anew, in list order.
    confirm = true;
    resultado = GuardarPreguntaSimple(
        draft, ChartedQuestionRequest(true, ids.intro, ids.choice, QStringLiteral("Pick one")));
    ASSERT_TRUE(resultado.Written());
    EXPECT_EQ(Rows(QStringLiteral("select etiqueta, valor from resddatos where preid = %1 order by resid")
                       .arg(ids.choice)),
              (QStringList{"Blue|3", "Red|1", "Lime|2", "Pink|4"}));
    // Even the three answers that were there before get other ids, because all rows are replaced
    // once the number differs.
    for (const QString& row : Answers(ids.choice)) {
        const QString resid = row.section(QLatin1Char('|'), 0, 0);
        EXPECT_TRUE(resid != id(0) && resid != id(1) && resid != id(2)) << "new ids, " << resid.toStdString();
    }
    EXPECT_EQ(Rows("select count(*) from ovanswers"), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select nombre from preddatos where preid = %1").arg(ids.choice)),
              QStringList{"Renamed"});
}

// The same draft is finished twice with only its name changed between, so answers left over from
// the refused attempt would show up as extra rows beside A, B and C.
TEST_F(SeleccionSimpleSaveTest, ARefusedFinishThenAnAcceptedOneLeavesExactlyTheListsAnswers) {
    const QString taken = Preguntas(&survey.db()).ObtenerNombre(ids.open);
    SeleccionSimpleDraft draft = Draft(taken, {{"A", ""}, {"B", ""}, {"C", ""}});
    EXPECT_FALSE(GuardarPreguntaSimple(draft, ChartedQuestionRequest(false, ids.intro)).Written());
    draft.registro.nombre = QStringLiteral("Letters");
    const OutcomeWith<int> resultado = GuardarPreguntaSimple(draft, ChartedQuestionRequest(false, ids.intro));
    ASSERT_TRUE(resultado.Written());
    EXPECT_EQ(Rows(QStringLiteral("select etiqueta from resddatos where preid = %1 order by resid")
                       .arg(resultado.value)),
              (QStringList{"A", "B", "C"}));

    // The same on an edit: a refused Finish, then one with as many answers keeps their ids.
    const QStringList before = Answers(ids.choice);
    // Three answers again, as many as are stored, so the accepted edit has to update rows in
    // place. All labels differ from the old ones, and only the ids are compared.
    draft = Draft(taken, {{"X", "1"}, {"Y", "2"}, {"Z", "3"}});
    EXPECT_FALSE(GuardarPreguntaSimple(
                     draft, ChartedQuestionRequest(true, ids.intro, ids.choice, QStringLiteral("Pick one")))
                     .Written());
    draft.registro.nombre = QStringLiteral("Pick one");
    ASSERT_TRUE(GuardarPreguntaSimple(
                    draft, ChartedQuestionRequest(true, ids.intro, ids.choice, QStringLiteral("Pick one")))
                    .Written());
    QStringList ids3;
    for (const QString& row : Answers(ids.choice)) {
        ids3 << row.section(QLatin1Char('|'), 0, 0);
    }
    QStringList idsBefore;
    for (const QString& row : before) {
        idsBefore << row.section(QLatin1Char('|'), 0, 0);
    }
    EXPECT_EQ(ids3, idsBefore);
}

TEST_F(SeleccionSimpleSaveTest, ALinkedQuestionKeepsItsValidationAndARefusedRowTakesAllBack) {
    // Puts the validation row in directly, so that there is something for the edit to keep. The
    // draft below is not marked as required.
    ASSERT_EQ(Preguntas(&survey.db()).InsertarValidacion(ids.choice, 0, {}, {}), 1);
    SeleccionSimpleDraft draft = Draft(QStringLiteral("Pick one"), {{"R", "1"}, {"G", "2"}, {"B", "3"}});
    draft.registro.obligatorio = false;
    PeticionGuardarPregunta peticion =
        ChartedQuestionRequest(true, ids.intro, ids.choice, QStringLiteral("Pick one"));
    // Marks the question as used by a filter. The edit is still written, but the validation row
    // must come through it.
    peticion.vinculos.filtro = true;
    ASSERT_TRUE(GuardarPreguntaSimple(draft, peticion).Written());
    EXPECT_EQ(
        Rows(QStringLiteral("select count(*) from predvalidacionatributo where preid = %1").arg(ids.choice)),
        QStringList{"1"});

    // An answer the table refuses (an empty label): nothing of the Finish stays, and the user is told.
    const QString before = Snapshot();
    // The first answer is valid and only the second is refused, so the question row and "One" have
    // to be undone too for the snapshots to match.
    draft = Draft(QStringLiteral("Broken"), {{"One", ""}, {"", ""}});
    const OutcomeWith<int> resultado = GuardarPreguntaSimple(draft, ChartedQuestionRequest(false, ids.intro));
    EXPECT_FALSE(resultado.Written());
    ASSERT_EQ(resultado.messages.size(), 1);
    EXPECT_EQ(resultado.messages.first().text, kErrorGuardarPregunta());
    EXPECT_EQ(Snapshot(), before);
}

// An empty result text means that the step is allowed. Step 2 is refused for an empty question
// text, step 4 for an empty answer list. Step 4 then passes with one answer although the question
// text is still empty, and points may be left blank.
TEST_F(SeleccionSimpleSaveTest, TheStepChecks) {
    SeleccionSimpleDraft draft = Draft(QStringLiteral(" "), {});
    EXPECT_EQ(ComprobarPasoSimple(draft, 2).Text(), QString()) << "a blank name passes";
    draft.registro.pregunta.clear();
    EXPECT_EQ(ComprobarPasoSimple(draft, 2).Text(), kErrorLlenarTodosCamposSeleccionSimple());
    EXPECT_EQ(ComprobarPasoSimple(draft, 4).Text(), kErrorLlenarTodosCamposSeleccionSimple());
    draft.respuestas = {{"A", ""}};
    EXPECT_EQ(ComprobarPasoSimple(draft, 4).Text(), QString());
    // The extra text box needs at least 1 line and 2 characters: "1" with "2" passes, while "0"
    // lines, "1" character or an empty field is refused.
    const struct {
        const char* lineas;
        const char* caracteres;
        bool ok;
    } sizes[] = {
        {"1", "2", true}, {"0", "12", false}, {"1", "1", false}, {"", "12", false}, {"1", "", false}};
    for (const auto& s : sizes) {
        draft.lineas = QString::fromUtf8(s.lineas);
        draft.caracteres = QString::fromUtf8(s.caracteres);
        EXPECT_EQ(ComprobarTamanoExtra(draft).isEmpty(), s.ok) << s.lineas << ";" << s.caracteres;
    }
    int formato = 0;
    int orientacion = 0;
    // The results are positions counted from 0, unlike the draft's codes that start at 1: type 4
    // comes from format 1 and orientation 2 when saved, and gives 0 and 1 here. Type 5 has no
    // orientation, hence -1.
    FormatoDeTipo(4, formato, orientacion);
    EXPECT_EQ(QStringLiteral("%1 %2").arg(formato).arg(orientacion), QStringLiteral("0 1"));
    FormatoDeTipo(5, formato, orientacion);
    EXPECT_EQ(QStringLiteral("%1 %2").arg(formato).arg(orientacion), QStringLiteral("1 -1"));
}

}  // namespace
