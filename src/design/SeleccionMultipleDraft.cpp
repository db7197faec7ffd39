/*
 * Adds the selection range to the editing of choice questions and leaves the writing to
 * GuardarPreguntaSeleccion. FilasLimite and FilaDeLimite are two sides of one rule, that the row
 * number equals the bound, and must change together. GuardarPreguntaMultiple checks the bounds
 * first, then passes on a copy of the draft marked as multiple, together with this editor's own
 * error texts. The functions keep no state between calls.
 */
#include "design/SeleccionMultipleDraft.h"

#include "common/platform/PlatformServices.h"

using namespace SeleccionMultipleTextos;

namespace {

// A bound as a number; empty or not a number counts as none (-1).
int Limite(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    // Text such as "2a", or a number too large for an int, also ends as -1, while spaces around a
    // number are ignored.
    return ok ? valor : -1;
}

}  // namespace

QList<TipoValidacion> TiposValidacionMultiple(Database* db, int tipid) {
    return PasoComun::TiposValidacion(db, tipid,
                                      {{0, kcbCampoRequerido()}, {3, kTipoValidacionRangoCheckBoxes()}});
}

QStringList FilasLimite(int respuestas) {
    // The empty row at index 0 stands for "no bound" and shifts the numbers so that bound n sits
    // in row n: 3 answers give "", "1", "2", "3". With no answers only the empty row is left.
    QStringList filas{QString()};
    for (int i = 1; i <= respuestas; ++i) {
        filas << QString::number(i);
    }
    return filas;
}

int FilaDeLimite(const QString& limite, int respuestas) {
    if (limite.trimmed().isEmpty()) {
        return 0;
    }
    const int valor = Limite(limite);
    // The bound is its own row number. With 3 answers, "2" gives 2, while "5", "0" and "abc" give
    // -1; the -1 that Limite returns for bad text fails the same range test.
    return valor >= 1 && valor <= respuestas ? valor : -1;
}

OutcomeWith<int> GuardarPreguntaMultiple(const SeleccionSimpleDraft& draft,
                                         const PeticionGuardarPregunta& peticion) {
    const auto rechazo = [&peticion](const QString& texto) {
        return PasoComun::Rechazo<OutcomeWith<int>>(texto, peticion.titulo);
    };
    // One bound is enough, for a range open at one end; the refusal needs both to be empty.
    if (draft.validacion == 3 && draft.valor1.isEmpty() && draft.valor2.isEmpty()) {
        return rechazo(kErrorValoresValidacionDebenEstarLlenosSeleccionMultiple());
    }
    // Compared as numbers, since as text "10" would sort before "9". Equal bounds pass. A second
    // bound that is not a number counts as -1 and is refused after a valid first one. The
    // comparison is skipped while valoresVisibles is false or one bound is empty.
    if (draft.valoresVisibles && !draft.valor1.isEmpty() && !draft.valor2.isEmpty() &&
        Limite(draft.valor2) < Limite(draft.valor1)) {
        return rechazo(kErrorElRangoMayorNoPuedeSerMenorAlMinimo());
    }
    // The caller's draft is const, so the flag is set on a copy. It makes TipoPregunta give the
    // check box or list type even if the caller left multiple unset.
    SeleccionSimpleDraft multiple = draft;
    multiple.multiple = true;
    // The four texts go by position: final page, no answers, repeated name, failed write. Swapping
    // two would compile and show the wrong message.
    return GuardarPreguntaSeleccion(multiple, peticion,
                                    {kErrorAccionDragConPaginaFinal(), kErrorAlternativaRespuesta(),
                                     kErrorExisteNombreRepetidoSeleccionMultiple(), kErrorGuardarPregunta()});
}

namespace SeleccionMultipleTextos {

// Defines a function whose text key is built from its own name: kstNombre looks up
// "winWizardSeleccionMultiple.kstNombre" and passes the English text along. Renaming a function
// therefore changes its key as well.
#define ORVENDA_TEXTO(nombre, ingles)                                    \
    QString nombre() {                                                   \
        return LocalText("winWizardSeleccionMultiple." #nombre, ingles); \
    }

// The names must match the declarations in the header, or callers fail to link.
ORVENDA_TEXTO(khtFormatoPregunta, "Select the question format")
ORVENDA_TEXTO(khtNombrePregunta, "Write the question name")
ORVENDA_TEXTO(khtOrientacionPregunta, "Select the answers' orientation")
ORVENDA_TEXTO(kstNombre, "Name:")
ORVENDA_TEXTO(kstFormato, "Format:")
ORVENDA_TEXTO(kstOrientacion, "Orientation:")
ORVENDA_TEXTO(kstValidacion, "Validation:")
ORVENDA_TEXTO(kstMensajeValidacion, "Message:")
ORVENDA_TEXTO(kstValoresValidacion, "Values:")
ORVENDA_TEXTO(kstValorA, "to")
ORVENDA_TEXTO(kstTipoValidacion, "Type:")
ORVENDA_TEXTO(kstCaracteres, "Characters per line:")
ORVENDA_TEXTO(kstLineas, "Lines:")
ORVENDA_TEXTO(kgbOrientacionPregunta, "Answers Display")
ORVENDA_TEXTO(krbOrientacionArriba, "Below the question")
ORVENDA_TEXTO(krbOrientacionLado, "Next to the question")
ORVENDA_TEXTO(kstPreguntasSeleccionMultiple, "Multiple Choice Question")
ORVENDA_TEXTO(kstAgregarPreguntasSeleccionMultiple, "Add Multiple Choice Question")
ORVENDA_TEXTO(kstEditarPreguntasSeleccionMultiple, "Edit Multiple Choice Question")
ORVENDA_TEXTO(kstPregunta, "Question")
ORVENDA_TEXTO(kcbTextoAdicional, "Add an additional text box")
ORVENDA_TEXTO(kCheckBox, "Checkboxes")
ORVENDA_TEXTO(kLista, "List")
ORVENDA_TEXTO(kColumnas, "Vertical")
ORVENDA_TEXTO(kFilas, "Horizontal")
ORVENDA_TEXTO(klbRespuestas, "Answers")
ORVENDA_TEXTO(klbValor, "Points")
ORVENDA_TEXTO(kcbCampoRequerido, "Value Required")
ORVENDA_TEXTO(kTipoValidacionRangoCheckBoxes, "Selection Range")
ORVENDA_TEXTO(kDeseaBorrarDato, "Are you sure you want to delete this item?")
ORVENDA_TEXTO(kErrorLlenarTodosCamposSeleccionMultiple,
              "Error: You must assign all the values before clicking Next.")
ORVENDA_TEXTO(kErrorMinimoTexto, "Error: Values are incorrect! Minimum lines: 1. Minimum characters: 2")
ORVENDA_TEXTO(kErrorValoresValidacionDebenEstarLlenosSeleccionMultiple, "Error: Values must be filled.")
ORVENDA_TEXTO(kErrorElRangoMayorNoPuedeSerMenorAlMinimo,
              "Error: The highest range value cannot be smaller than the lowest value.")
ORVENDA_TEXTO(kErrorAccionDragConPaginaFinal, "Error: A final page should not have questions.")
ORVENDA_TEXTO(kErrorAlternativaRespuesta, "Error: There is no answer available.")
ORVENDA_TEXTO(kErrorExisteNombreRepetidoSeleccionMultiple, "Error: This question name already exists.")
ORVENDA_TEXTO(kErrorGuardarPregunta, "Error: Unable to save the question. Nothing was changed.")

#undef ORVENDA_TEXTO

}  // namespace SeleccionMultipleTextos
