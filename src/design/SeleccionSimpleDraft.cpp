/*
 * Turns a stored choice question into a draft and a draft back into rows, for the single and the
 * multiple editor alike. LeerSeleccion and TipoPregunta are inverse mappings between a type number
 * and the draft's format, orientation and multiple flag. GuardarPreguntaSeleccion runs in a fixed
 * order: checks, the question about results, then the writes inside one savepoint, and last the
 * announcement. The helpers that write report failure by their return value and do not clean up,
 * so the savepoint there is what undoes a partial save.
 */
#include "design/SeleccionSimpleDraft.h"

#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "design/ModAccionesEsquema.h"
#include "document/DocumentChange.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"

using namespace SeleccionSimpleTextos;
using AnswerListChecks::FilaRespuesta;

namespace {

using QuestionTypes::Numero;
using QuestionTypes::Tipo;
constexpr int kRadioVertical = Numero(Tipo::SimpleColumna);
constexpr int kRadioHorizontal = Numero(Tipo::SimpleFila);
// Must stay the highest of the three numbers: FormatoDeTipo and LeerSeleccion take a type above it
// for a multiple-choice one.
constexpr int kPopup = Numero(Tipo::Menu);

// A size field read as a number: its leading digits, an empty text 0.
int NumeroDeCampo(const QString& texto) {
    qsizetype fin = 0;
    const QString limpio = texto.trimmed();
    // Stops after nine digits, because 999999999 still fits in an int. "12 lines" gives 12, while
    // "abc" and "-3" have no leading digit and give 0.
    while (fin < limpio.size() && fin < 9 && limpio.at(fin).isDigit()) {
        ++fin;
    }
    return limpio.left(fin).toInt();
}

// The checks of Finish that need no question to the user, in their order; empty when all pass.
QString RechazoPrevio(const SeleccionSimpleDraft& draft, const PeticionGuardarPregunta& peticion,
                      const TextosGuardarSeleccion& textos, QString& titulo) {
    // The order of the checks decides which message the user sees when several would fail. The
    // title is passed by reference along with the first one.
    if (const QString rechazo = PasoComun::RechazoPaginaOArchivo(peticion, textos.paginaFinal, titulo);
        !rechazo.isEmpty()) {
        return rechazo;
    }
    if (draft.respuestas.isEmpty()) {
        return textos.sinRespuestas;
    }
    Preguntas preguntas(peticion.db);
    return PasoComun::RechazoNombre(preguntas, draft.registro.nombre, peticion, textos.nombreRepetido,
                                    peticion.preid);
}

// The answers in list order. With as many rows as stored answers each keeps its id and takes the
// row's text and points; otherwise the old ones go and the rows are written anew. False when the
// table refused a row.
bool EscribirRespuestas(Database* db, int preid, const QList<int>& anteriores,
                        const QList<FilaRespuesta>& filas) {
    Respuestas respuestas(db);
    // Ids stay with positions, not with texts: if ids 7, 8, 9 hold A, B, C and the list now reads
    // B, A, C, id 7 gets the text B. This relies on anteriores being in the order in which the
    // list was filled.
    if (anteriores.size() == filas.size()) {
        for (qsizetype i = 0; i < filas.size(); ++i) {
            const int resid = anteriores.at(i);
            if (respuestas.Actualizar(resid, filas.at(i).texto) < 1 ||
                respuestas.ActualizarValorPuntos(resid, AnswerListChecks::ValorPuntos(filas.at(i).puntos)) <
                    1) {
                return false;
            }
        }
        return true;
    }
    // Reached when the counts differ. A new question has no earlier ids, so this loop does nothing
    // and the rows are simply inserted. A false return can leave some rows deleted or written,
    // which the caller has to undo.
    for (const int resid : anteriores) {
        if (respuestas.Borrar(resid) < 1) {
            return false;
        }
    }
    for (const FilaRespuesta& fila : filas) {
        const int resid = respuestas.Insertar(preid, fila.texto);
        // The points go in by a second call that needs the new id, so an insert without a valid id
        // stops here before it.
        if (resid < 1 ||
            respuestas.ActualizarValorPuntos(resid, AnswerListChecks::ValorPuntos(fila.puntos)) < 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

int SeleccionSimpleDraft::TipoPregunta() const {
    // Check boxes and the list follow radio buttons and the popup menu by three.
    const int desplazamiento = multiple ? 3 : 0;
    // The draft counts from 1: format 1 is the buttons, anything else the popup or list, for which
    // the orientation is ignored.
    if (formato != 1) {
        return kPopup + desplazamiento;
    }
    // Orientation 2 is horizontal and any other value vertical. A multiple draft with format 1 and
    // orientation 2 gives kRadioHorizontal + 3.
    return (orientacion == 2 ? kRadioHorizontal : kRadioVertical) + desplazamiento;
}

QString SeleccionSimpleDraft::Atributo() const {
    return QuestionAttribute::WriteChoice(textoExtra, lineas, caracteres);
}

void FormatoDeTipo(int tipid, int& formato, int& orientacion) {
    // Undoes the shift of three first, so that one set of comparisons serves both families. The
    // results count from 0, unlike the draft's fields, and an orientation of -1 says that the type
    // has none: kRadioHorizontal + 3 gives format 0 and orientation 1.
    const int tipo = tipid > kPopup ? tipid - 3 : tipid;
    formato = tipo == kPopup ? 1 : 0;
    orientacion = tipo == kPopup ? -1 : (tipo == kRadioHorizontal ? 1 : 0);
}

SeleccionSimpleDraft LeerSeleccion(Database* db, int preid, QList<int>* resids) {
    SeleccionSimpleDraft draft;
    // Assigns just the base part of the draft; the fields of SeleccionSimpleDraft itself are
    // filled below.
    static_cast<BorradorPregunta&>(draft) = LeerPreguntaGuardada(db, preid);
    const int tipid = draft.registro.tipid;
    draft.multiple = tipid > kPopup;
    int formato = 0;
    int orientacion = 0;
    FormatoDeTipo(tipid, formato, orientacion);
    draft.formato = formato + 1;
    // Moves to the draft's count from 1. A popup's -1 becomes 1, so a user who switches it to
    // buttons starts with the vertical layout.
    draft.orientacion = orientacion < 0 ? 1 : orientacion + 1;
    Respuestas respuestas(db);
    QList<int> ids;
    if (respuestas.Succeeded() && preid > 0) {
        respuestas.ObtenerRespuestasIDs(preid, ids);
    }
    // The answers follow the order of ids, so resids, when asked for, matches them index by index.
    // A preid of 0 leaves both empty.
    for (const int resid : std::as_const(ids)) {
        draft.respuestas.append(
            {respuestas.ObtenerEtiqueta(resid), QString::number(respuestas.ObtenerValor(resid))});
    }
    const QuestionAttribute& atributo = draft.registro.atributo;
    draft.textoExtra = atributo.HasExtraBox();
    // Without an extra box the draft keeps its own initial sizes for lines and characters.
    if (draft.textoExtra) {
        draft.lineas = atributo.LinesText();
        draft.caracteres = atributo.CharactersText();
    }
    if (resids != nullptr) {
        *resids = ids;
    }
    return draft;
}

Outcome ComprobarPasoSimple(const SeleccionSimpleDraft& draft, int paso) {
    // Step 2 needs both the name and the question text, step 4 at least one answer. Other step
    // numbers pass without a check.
    if (paso == 2 && (draft.registro.nombre.isEmpty() || draft.registro.pregunta.isEmpty())) {
        return PasoComun::Rechazo<Outcome>(kErrorLlenarTodosCamposSeleccionSimple(), QString());
    }
    if (paso == 4 && draft.respuestas.isEmpty()) {
        return PasoComun::Rechazo<Outcome>(kErrorLlenarTodosCamposSeleccionSimple(), QString());
    }
    return {};
}

QString ComprobarTamanoExtra(const SeleccionSimpleDraft& draft) {
    // Does not look at textoExtra, so the caller should ask only when the extra box is wanted. "1"
    // line with "2" characters is the smallest size that passes; an empty field reads as 0 and is
    // refused.
    if (NumeroDeCampo(draft.lineas) < 1 || NumeroDeCampo(draft.caracteres) < 2) {
        return kErrorMinimoTexto();
    }
    return {};
}

QList<TipoValidacion> TiposValidacionSimple(Database* db, int tipid) {
    return PasoComun::TiposValidacion(db, tipid, {{0, kcbCampoRequerido()}});
}

OutcomeWith<int> GuardarPreguntaSimple(const SeleccionSimpleDraft& draft,
                                       const PeticionGuardarPregunta& peticion) {
    // The draft goes on unchanged, so its multiple flag still decides the type family that is
    // written.
    return GuardarPreguntaSeleccion(draft, peticion,
                                    {kErrorAccionDragConPaginaFinal(), kErrorAlternativaRespuesta(),
                                     kErrorExisteNombreRepetidoSeleccionSimple(), kErrorGuardarPregunta()});
}

OutcomeWith<int> GuardarPreguntaSeleccion(const SeleccionSimpleDraft& draft,
                                          const PeticionGuardarPregunta& peticion,
                                          const TextosGuardarSeleccion& textos) {
    using PasoComun::Rechazo;
    // A copy, since RechazoPrevio takes the title by reference and the request is const. The
    // failure after the writes uses the request's own title.
    QString titulo = peticion.titulo;
    if (const QString rechazo = RechazoPrevio(draft, peticion, textos, titulo); !rechazo.isEmpty()) {
        return Rechazo<OutcomeWith<int>>(rechazo, titulo);
    }
    // The stored answers as they are now, in id order (the order the list was filled in).
    QList<int> anteriores;
    if (peticion.editando) {
        Respuestas(peticion.db).ObtenerRespuestasIDs(peticion.preid, anteriores);
    }
    // Compares counts, not texts: 4 stored answers and 4 rows count as the same even if reworded,
    // because EscribirRespuestas then keeps the ids. A fifth row, or a new question, makes it
    // false.
    const bool mismasRespuestas = peticion.editando && anteriores.size() == draft.respuestas.size();
    const PasoComun::DecisionResultados resultados =
        PasoComun::PreguntarResultados(peticion, !mismasRespuestas);
    // Cancelling returns before the savepoint is opened, so nothing has been written and no error
    // text is given.
    if (resultados.cancelado) {
        return {};
    }
    // Opened before the results are deleted, so that a failed write further down brings them back
    // too.
    Savepoint savepoint(peticion.db);
    if (resultados.borrar) {
        Resultados(peticion.db).Borrar();
    }
    Preguntas preguntas(peticion.db);
    QuestionRecord fila = draft.registro;
    // The type and the attribute are worked out anew from the draft's fields, because the copied
    // record may still hold those read from the document.
    fila.tipid = draft.TipoPregunta();
    fila.atributo = QuestionAttribute::Parse(draft.Atributo());
    const int preid = PasoComun::EscribirFilaPregunta(preguntas, peticion, fila);
    // A question whose answers or validation went half-written would not be what the editor
    // showed: all of it goes back, and the user is told.
    if (preid < 1 || !EscribirRespuestas(peticion.db, preid, anteriores, draft.respuestas) ||
        !PasoComun::EscribirValidacion(preguntas, preid, peticion.vinculos, PasoComun::ValidacionDe(draft))) {
        // Reached at the first step that fails: the conditions above stop there, and the answers
        // are not attempted without a valid preid, which they need as their owner.
        savepoint.Undo();
        return Rechazo<OutcomeWith<int>>(textos.fallo, peticion.titulo);
    }
    // Still inside the savepoint, so the reordering of the page's questions is kept together with
    // the question itself.
    ModAccionesEsquema::ReorganizarIndicesPreguntas(peticion.db, peticion.pagid);
    savepoint.Release();
    // Comes after the release, when the save is complete; a refused, cancelled or undone save
    // returns earlier and announces nothing.
    PasoComun::AnunciarPregunta(peticion, preid, resultados.borrar);
    return DoneWith(preid);
}

namespace SeleccionSimpleTextos {

// Same pattern as in the multiple-choice texts but with its own key prefix, so functions of the
// same name in the two namespaces have separate translations. The macro is undefined after the
// list.
#define ORVENDA_TEXTO(nombre, ingles)                                  \
    QString nombre() {                                                 \
        return LocalText("winWizardSeleccionSimple." #nombre, ingles); \
    }

ORVENDA_TEXTO(khtFormatoPregunta, "Select the question format")
ORVENDA_TEXTO(khtNombrePregunta, "Write the question name")
ORVENDA_TEXTO(khtOrientacionPregunta, "Select the answers' orientation")
ORVENDA_TEXTO(kcbCampoRequerido, "Value Required")
ORVENDA_TEXTO(kcbTextoAdicional, "Add an additional text box")
ORVENDA_TEXTO(kchkMostrarInicio, "Show this step next time")
ORVENDA_TEXTO(kColumnas, "Vertical")
ORVENDA_TEXTO(kFilas, "Horizontal")
ORVENDA_TEXTO(klbRespuestas, "Answers")
ORVENDA_TEXTO(kpbAtras, "< Back")
ORVENDA_TEXTO(kpbFinalizar, "Finish")
ORVENDA_TEXTO(kpbSiguiente, "Next >")
ORVENDA_TEXTO(kPopupMenu, "Popup Menu")
ORVENDA_TEXTO(kRadioButtons, "Radio Buttons")
ORVENDA_TEXTO(kstAgregarPreguntaSeleccionSimple, "Add Simple Choice Question")
ORVENDA_TEXTO(kstEditarPreguntaSeleccionSimple, "Edit Simple Choice Question")
ORVENDA_TEXTO(kstFormato, "Format:")
ORVENDA_TEXTO(kstNombre, "Name:")
ORVENDA_TEXTO(kstOrientacion, "Orientation:")
ORVENDA_TEXTO(kstPregunta, "Question")
ORVENDA_TEXTO(kstPreguntasSeleccionSimple, "Simple Choice Question")
ORVENDA_TEXTO(kstValidacion, "Validation:")
ORVENDA_TEXTO(kgbOrientacionPregunta, "Answers Display")
ORVENDA_TEXTO(krbOrientacionArriba, "Below the question")
ORVENDA_TEXTO(krbOrientacionLado, "Next to the question")
ORVENDA_TEXTO(kstMensajeValidacion, "Message:")
ORVENDA_TEXTO(kstTipoValidacion, "Type:")
ORVENDA_TEXTO(kDeseaBorrarDato, "Are you sure you want to delete this item?")
ORVENDA_TEXTO(kErrorAccionDragConPaginaFinal, "Error: A final page should not have questions.")
ORVENDA_TEXTO(kErrorAlternativaRespuesta, "Error: There is no answer available.")
ORVENDA_TEXTO(kErrorExisteNombreRepetidoSeleccionSimple, "Error: This question name already exists.")
ORVENDA_TEXTO(kErrorLlenarTodosCamposSeleccionSimple,
              "Error: You must assign all the values before clicking Next.")
ORVENDA_TEXTO(klbValor, "Points")
ORVENDA_TEXTO(kstLineas, "Lines:")
ORVENDA_TEXTO(kstCaracteres, "Characters per line:")
ORVENDA_TEXTO(kErrorMinimoTexto, "Error: Values are incorrect! Minimum lines: 1. Minimum characters: 2")
ORVENDA_TEXTO(kErrorGuardarPregunta, "Error: Unable to save the question. Nothing was changed.")

#undef ORVENDA_TEXTO

}  // namespace SeleccionSimpleTextos
