/*
 * Loads, checks and saves the draft of an open question, and supplies its editor's texts.
 * LeerPreguntaAbierta fills the draft, ComprobarPasoTexto checks it as the steps are entered, and
 * GuardarPreguntaAbierta runs its own checks before PasoComun writes the question. Sizes and range
 * limits stay text in the draft and are turned into numbers for comparison. The checks behind
 * Finish return a refusal's text, or an empty one to pass, and the first refusal ends the save.
 */
#include "design/PreguntaAbiertaDraft.h"

#include <QStringList>

#include "common/platform/PlatformServices.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"

using namespace PreguntaAbiertaTextos;

namespace {

constexpr int kAbierta = QuestionTypes::Numero(QuestionTypes::Tipo::Abierta);

// The leading number of a text, as the size and range fields are read: "12" 12, "" 0.
double Numero(const QString& texto) {
    qsizetype fin = 0;
    const QString limpio = texto.trimmed();
    // Reading stops at the first character that is not a digit, so "12px" gives 12 and a text
    // without leading digits gives 0.
    while (fin < limpio.size() && limpio.at(fin).isDigit()) {
        ++fin;
    }
    // A double can hold numbers too long for an int, so long entries can still be compared.
    return limpio.left(fin).toDouble();
}

// Checks 2 to 6 of Finish, in their order; empty when all pass.
QString RechazoPrevio(const PreguntaAbiertaDraft& draft, const PeticionGuardarPregunta& peticion,
                      QString& titulo) {
    const bool conRango = draft.validacion == 1 || draft.validacion == 2;
    // One filled limit is enough for kinds 1 and 2; only a pair of empty limits is refused.
    if (conRango && draft.valor1.isEmpty() && draft.valor2.isEmpty()) {
        return kErrorValoresValidacionDebenEstarLlenosPreguntasAbiertas();
    }
    // The order is compared only while the range fields are shown and both are filled: "10" to "5"
    // is refused, "5" to "5" passes.
    if (draft.valoresVisibles && !draft.valor1.isEmpty() && !draft.valor2.isEmpty() &&
        Numero(draft.valor2) < Numero(draft.valor1)) {
        return kErrorElRangoMayorNoPuedeSerMenorAlMinimo();
    }
    if (const QString rechazo =
            PasoComun::RechazoPaginaOArchivo(peticion, kErrorAccionDragConPaginaFinal(), titulo);
        !rechazo.isEmpty()) {
        return rechazo;
    }
    // The same minimums as on entering step 3, with another message. An empty size reads as 0 and
    // is refused here.
    if (Numero(draft.lineas) < 1 || Numero(draft.caracteres) < 2) {
        return kErrorMinimoTexto();
    }
    return {};
}

// The words of the question table's refusals that the editor tells; any other leaves the editor
// open with nothing said.
QString RechazoDeTabla(int codigo, bool editando) {
    // A failed insert is told only while adding, and a failed update or an empty attribute only
    // while editing. The empty text returned otherwise is what leaves the editor silent.
    switch (codigo) {
        case Preguntas::kNombreVacio:
            return kErrorNombrePregunta();
        case Preguntas::kNoInsertada:
            return editando ? QString() : kErrorIngresarPregunta();
        case Preguntas::kNoActualizada:
            return editando ? kErrorActualizarPregunta() : QString();
        case Preguntas::kAtributoVacio:
            return editando ? kErrorAtributoVacio() : QString();
        default:
            return {};
    }
}

}  // namespace

bool ValidarNumeros(const QString& texto) {
    // Without this test the empty text would pass, since the loop would find no wrong character.
    if (texto.isEmpty()) {
        return false;
    }
    for (const QChar c : texto) {
        // Comparing with '0' and '9' refuses digits of other scripts, which QChar::isDigit would
        // accept.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

PreguntaAbiertaDraft LeerPreguntaAbierta(Database* db, int preid) {
    PreguntaAbiertaDraft draft;
    // The cast assigns only the base part of the draft. The fields that PreguntaAbiertaDraft adds
    // keep their defaults until set: the two sizes just below, while valoresVisibles stays false
    // here.
    static_cast<BorradorPregunta&>(draft) = LeerPreguntaGuardada(db, preid);
    const QuestionAttribute& atributo = draft.registro.atributo;
    // The sizes go back to text because the draft holds them as typed: 3 lines of 40 characters
    // become "3" and "40".
    draft.lineas = QString::number(atributo.EditorLines());
    draft.caracteres = QString::number(atributo.EditorCharacters());
    return draft;
}

Outcome ComprobarPasoTexto(const PreguntaAbiertaDraft& draft, int paso) {
    // paso is the step about to be entered, so the name and the question must be filled before
    // step 2 opens.
    if (paso == 2 && (draft.registro.nombre.isEmpty() || draft.registro.pregunta.isEmpty())) {
        return PasoComun::Rechazo<Outcome>(kErrorLlenarTodosCamposPreguntasAbiertas(), QString());
    }
    if (paso == 3) {
        // The digits are tested before the minimums because Numero would read "12x" as 12. An
        // empty field is thus told as not numeric, while "1" character per line gets the message
        // about minimums.
        if (!ValidarNumeros(draft.lineas) || !ValidarNumeros(draft.caracteres)) {
            return PasoComun::Rechazo<Outcome>(kErrorValidarNumero(), QString());
        }
        if (Numero(draft.caracteres) < 2 || Numero(draft.lineas) < 1) {
            return PasoComun::Rechazo<Outcome>(kErrorValidarMinimoDeNumerosFilaColumna(), QString());
        }
    }
    // A default Outcome means the step may be entered, and so does any step other than 2 or 3.
    return {};
}

QList<TipoValidacion> TiposValidacionTexto(Database* db) {
    // Codes 1 and 2 are the kinds for which RechazoPrevio demands limits, so the two places must
    // keep the same numbers.
    return PasoComun::TiposValidacion(db, kAbierta,
                                      {{0, kcbCampoRequerido()},
                                       {1, kTipoValidacionRangoCaracteres()},
                                       {2, kTipoValidacionRangoNumerico()},
                                       {4, kTipoValidacionEmailValido()}});
}

OutcomeWith<int> GuardarPreguntaAbierta(const PreguntaAbiertaDraft& draft,
                                        const PeticionGuardarPregunta& peticion) {
    using PasoComun::Rechazo;
    // A working copy, because RechazoPrevio takes the title by reference and peticion is const.
    // The refusal of the name below uses the title as requested.
    QString titulo = peticion.titulo;
    if (const QString rechazo = RechazoPrevio(draft, peticion, titulo); !rechazo.isEmpty()) {
        return Rechazo<OutcomeWith<int>>(rechazo, titulo);
    }
    Preguntas preguntas(peticion.db);
    if (const QString rechazo =
            PasoComun::RechazoNombre(preguntas, draft.registro.nombre, peticion,
                                     kErrorExisteNombreRepetidoPreguntaAbierta(), peticion.preid);
        !rechazo.isEmpty()) {
        return Rechazo<OutcomeWith<int>>(rechazo, peticion.titulo);
    }
    // Working on a copy leaves the draft untouched if the save is refused. The type and the
    // attribute are always set here, whatever the draft's record held.
    QuestionRecord fila = draft.registro;
    fila.tipid = kAbierta;
    // Typed sizes reach the record only at this point: "3" and "40" are joined as "3;40" and
    // parsed. Until then registro.atributo may still hold the size that was loaded.
    fila.atributo = QuestionAttribute::Parse(draft.Atributo());
    // RechazoDeTabla is handed over as a function, so the shared writer can turn the question
    // table's codes into this editor's words.
    return PasoComun::EscribirPreguntaYValidacion(peticion, fila, PasoComun::ValidacionDe(draft),
                                                  &RechazoDeTabla, kErrorGuardarValidacion());
}

namespace PreguntaAbiertaTextos {

// Here and below, the text is looked up at each call, not once at program start; the key repeats
// the function's name after "winWizardTexto.".
QString kstPreguntasAbiertas() {
    return LocalText("winWizardTexto.kstPreguntasAbiertas", "Open Question");
}
QString kstAgregarPreguntasAbiertas() {
    return LocalText("winWizardTexto.kstAgregarPreguntasAbiertas", "Add Open Question");
}
QString kstEditarPreguntasAbiertas() {
    return LocalText("winWizardTexto.kstEditarPreguntasAbiertas", "Edit Open Question");
}
QString kchkMostrarInicio() {
    return LocalText("winWizardTexto.kchkMostrarInicio", "Show this step next time");
}
QString kstNombre() {
    return LocalText("winWizardTexto.kstNombre", "Name:");
}
QString khtNombrePregunta() {
    return LocalText("winWizardTexto.khtNombrePregunta", "Write the question name");
}
QString kstPregunta() {
    return LocalText("winWizardTexto.kstPregunta", "Question");
}
QString kstLineas() {
    return LocalText("winWizardTexto.kstLineas", "Lines:");
}
QString kstCaracteres() {
    return LocalText("winWizardTexto.kstCaracteres", "Characters per line:");
}
QString kgbOrientacionPregunta() {
    return LocalText("winWizardTexto.kgbOrientacionPregunta", "Answer Display");
}
QString krbOrientacionArriba() {
    return LocalText("winWizardTexto.krbOrientacionArriba", "Below the question");
}
QString krbOrientacionLado() {
    return LocalText("winWizardTexto.krbOrientacionLado", "Next to the question");
}
QString kstTipoValidacion() {
    return LocalText("winWizardTexto.kstTipoValidacion", "Type:");
}
QString kstMensajeValidacion() {
    return LocalText("winWizardTexto.kstMensajeValidacion", "Message:");
}
QString kstValoresValidacion() {
    return LocalText("winWizardTexto.kstValoresValidacion", "Values:");
}
QString kstValorA() {
    return LocalText("winWizardTexto.kstValorA", "to");
}
// Also the caption of validation kind 0 in TiposValidacionTexto.
QString kcbCampoRequerido() {
    return LocalText("winWizardTexto.kcbCampoRequerido", "Value Required");
}
QString kTipoValidacionRangoCaracteres() {
    return LocalText("winWizardTexto.kTipoValidacionRangoCaracteres", "Number of Characters");
}
QString kTipoValidacionRangoNumerico() {
    return LocalText("winWizardTexto.kTipoValidacionRangoNumerico", "Numeric Range");
}
QString kTipoValidacionEmailValido() {
    return LocalText("winWizardTexto.kTipoValidacionEmailValido", "Valid E-mail");
}
QString kpbAtras() {
    return LocalText("winWizardTexto.kpbAtras", "< Back");
}
QString kpbSiguiente() {
    return LocalText("winWizardTexto.kpbSiguiente", "Next >");
}
QString kpbFinalizar() {
    return LocalText("winWizardTexto.kpbFinalizar", "Finish");
}
QString kErrorLlenarTodosCamposPreguntasAbiertas() {
    return LocalText("winWizardTexto.kErrorLlenarTodosCamposPreguntasAbiertas",
                     "Error: You must assign all the values before clicking Next.");
}
QString kErrorValidarNumero() {
    return LocalText("winWizardTexto.kErrorValidarNumero", "Error: One or more characters are not numeric.");
}
// Told on entering step 3; kErrorMinimoTexto tells the same limits at Finish, so a changed minimum
// touches both texts and both checks.
QString kErrorValidarMinimoDeNumerosFilaColumna() {
    return LocalText(
        "winWizardTexto.kErrorValidarMinimoDeNumerosFilaColumna",
        "Error: The lowest value for the Lines field is 1 and 2 for the Characters per line field.");
}
QString kErrorValoresValidacionDebenEstarLlenosPreguntasAbiertas() {
    return LocalText("winWizardTexto.kErrorValoresValidacionDebenEstarLlenosPreguntasAbiertas",
                     "Error: Values must be filled.");
}
QString kErrorElRangoMayorNoPuedeSerMenorAlMinimo() {
    return LocalText("winWizardTexto.kErrorElRangoMayorNoPuedeSerMenorAlMinimo",
                     "Error: The highest range value cannot be smaller than the lowest value.");
}
QString kErrorAccionDragConPaginaFinal() {
    return LocalText("winWizardTexto.kErrorAccionDragConPaginaFinal",
                     "Error: A final page should not  have questions.");
}
QString kErrorMinimoTexto() {
    return LocalText("winWizardTexto.kErrorMinimoTexto",
                     "Error: Values are incorrect! Minimum lines: 1. Minimum characters: 2");
}
QString kErrorExisteNombreRepetidoPreguntaAbierta() {
    return LocalText("winWizardTexto.kErrorExisteNombreRepetidoPreguntaAbierta",
                     "Error: This question name already exists.");
}
QString kErrorNombrePregunta() {
    return LocalText("winWizardTexto.kErrorNombrePregunta", "Error: The question must have a name.");
}
// RechazoDeTabla returns this only while adding; kErrorActualizarPregunta is its counterpart while
// editing.
QString kErrorIngresarPregunta() {
    return LocalText("winWizardTexto.kErrorIngresarPregunta", "Error: Unable to add the question.");
}
QString kErrorActualizarPregunta() {
    return LocalText("winWizardTexto.kErrorActualizarPregunta", "Error: Unable to update the question.");
}
QString kErrorAtributoVacio() {
    return LocalText("winWizardTexto.kErrorAtributoVacio", "Error: The question metrics cannot be empty.");
}
// The promise that nothing was changed holds only as long as the question and its validation are
// written in one savepoint and undone together.
QString kErrorGuardarValidacion() {
    return LocalText("winWizardTexto.kErrorGuardarValidacion",
                     "Error: Unable to save the question's validation. Nothing was changed.");
}

}  // namespace PreguntaAbiertaTextos
