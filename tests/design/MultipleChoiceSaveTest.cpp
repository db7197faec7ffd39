// The multiple-choice editor without its window: the selection range's checks before the shared
// ones, the type codes and the range stored as chosen, the bound popups' rows, and a stored bound
// beyond the answers.
#include <gtest/gtest.h>

#include "EditorSaveFixture.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/RecordSet.h"
#include "design/SeleccionMultipleDraft.h"
#include "document/SurveyDocument.h"

namespace {

using namespace SeleccionMultipleTextos;

// Saves drafts through GuardarPreguntaMultiple and compares the rows it writes, with no editor
// involved. Draft supplies a question that is valid apart from the two bounds under test; a test
// then changes the format, orientation or validation and chooses the target page through the
// request.
class MultipleChoiceSaveTest : public EditorSaveFixture {
  protected:
    // Three answers and an active validation 3 with visible bounds, so that the range check
    // applies to whatever lowest and highest hold. An empty string stands for a bound left blank.
    static SeleccionSimpleDraft Draft(const QString& name, const char* lowest, const char* highest) {
        SeleccionSimpleDraft draft;
        draft.registro.nombre = name;
        draft.registro.pregunta = QStringLiteral("Which ones?");
        draft.respuestas = {{"Tea", "1"}, {"Coffee", "2"}, {"Juice", ""}};
        draft.registro.obligatorio = true;
        draft.validacion = 3;
        draft.validacionActiva = true;
        draft.valoresVisibles = true;
        draft.valor1 = QString::fromUtf8(lowest);
        draft.valor2 = QString::fromUtf8(highest);
        return draft;
    }
};

TEST_F(MultipleChoiceSaveTest, TheRangeIsCheckedFirstAndStoredAsChosen) {
    // A range is refused when both bounds are blank or the lowest exceeds the highest. Equal
    // bounds pass, and so does a single blank one, which is stored empty. Format and orientation
    // count from 1 here: 1 and 1 give type 6, 1 and 2 give 7, and format 2 gives 8.
    const struct Case {
        const char* lowest;
        const char* highest;
        int formato, orientacion;
        QString refusal;
        QString stored;  // tipid|valid|valor1|valor2
    } cases[] = {
        {"", "", 1, 1, kErrorValoresValidacionDebenEstarLlenosSeleccionMultiple(), ""},
        {"3", "2", 1, 1, kErrorElRangoMayorNoPuedeSerMenorAlMinimo(), ""},
        {"2", "2", 1, 1, "", "6|3|2|2"},
        {"1", "", 1, 2, "", "7|3|1|"},
        {"", "3", 2, 1, "", "8|3||3"},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lowest) + " to " + c.highest);
        // The counter gives each case its own name, so no two saved questions share one.
        SeleccionSimpleDraft draft = Draft(QStringLiteral("Drinks %1").arg(++made), c.lowest, c.highest);
        draft.formato = c.formato;
        draft.orientacion = c.orientacion;
        PeticionGuardarPregunta peticion = QuestionRequest(false, ids.final);
        // The range checks come before the final page's.
        peticion.paginaFinal = true;
        OutcomeWith<int> resultado = GuardarPreguntaMultiple(draft, peticion);
        ASSERT_EQ(resultado.messages.size(), 1);
        // Exactly one message comes back even when the range and the page are both wrong. A bad
        // range hides the final page's refusal, and a good one lets it through, which shows the
        // order of the checks.
        EXPECT_EQ(resultado.messages.first().text,
                  c.refusal.isEmpty() ? kErrorAccionDragConPaginaFinal() : c.refusal);
        if (c.refusal.isEmpty()) {
            // The same draft is now sent to an ordinary page, where nothing is left to refuse it.
            resultado = GuardarPreguntaMultiple(draft, QuestionRequest(false, ids.intro));
            ASSERT_TRUE(resultado.Written());
            EXPECT_EQ(Rows(QStringLiteral("select p.tipid, v.valid, v.valor1, v.valor2 from preddatos p join "
                                          "predvalidacionatributo v on v.preid = p.preid where p.preid = %1")
                               .arg(resultado.value)),
                      QStringList{c.stored});
            EXPECT_EQ(
                Rows(QStringLiteral("select etiqueta, valor from resddatos where preid = %1 order by resid")
                         .arg(resultado.value)),
                (QStringList{"Tea|1", "Coffee|2", "Juice|0"}));
        }
    }
    // "Value Required": no range check, both bounds stored empty.
    SeleccionSimpleDraft required = Draft(QStringLiteral("Required"), "", "");
    // The bounds are as blank as in the first refused case, but with validation 0 and the bounds
    // hidden the draft is accepted.
    required.validacion = 0;
    required.valoresVisibles = false;
    const OutcomeWith<int> resultado = GuardarPreguntaMultiple(required, QuestionRequest(false, ids.intro));
    ASSERT_TRUE(resultado.Written());
    EXPECT_EQ(Rows(QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                       .arg(resultado.value)),
              QStringList{"0||"});
}

TEST_F(MultipleChoiceSaveTest, TheBoundRowsAndABoundBeyondTheAnswers) {
    EXPECT_EQ(FilasLimite(3), (QStringList{"", "1", "2", "3"}));
    // The blank row takes index 0, so a bound from 1 to the number of answers is its own index. A
    // bound past the end, or one that is not a number, gives -1.
    EXPECT_EQ(FilaDeLimite("", 3), 0);
    EXPECT_EQ(FilaDeLimite("2", 3), 2);
    EXPECT_EQ(FilaDeLimite("5", 3), -1) << "no row rather than one that does not exist";
    EXPECT_EQ(FilaDeLimite("x", 3), -1);
    int formato = 0;
    int orientacion = 0;
    // Turning a type back into popup rows counts from 0, one less than the draft does: type 7,
    // saved from 1 and 2, comes back as 0 and 1. Type 8 is the list, which has no orientation,
    // hence -1.
    FormatoDeTipo(7, formato, orientacion);
    EXPECT_EQ(QStringLiteral("%1 %2").arg(formato).arg(orientacion), QStringLiteral("0 1"));
    FormatoDeTipo(8, formato, orientacion);
    EXPECT_EQ(QStringLiteral("%1 %2").arg(formato).arg(orientacion), QStringLiteral("1 -1"));
}

}  // namespace
