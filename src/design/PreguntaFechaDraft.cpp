/*
 * Turns a stored date question into an editable draft and writes the draft back. LeerPreguntaFecha
 * fills the draft, ComprobarPasoFecha can hold the user at a step, and GuardarPreguntaFecha saves.
 * Saving runs the early refusals first, then stamps the type and the format on a copy of the
 * record and hands it to the writer shared with other editors, together with the function that
 * words the table's refusals. Nothing is kept between calls: the draft, the request and the
 * database pointer carry all the state.
 */
#include "design/PreguntaFechaDraft.h"

#include <QStringList>

#include "common/platform/PlatformServices.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"

using namespace PreguntaFechaTextos;

namespace {

// Used both to look up the validation kinds and to stamp the saved row, so the two cannot disagree
// about the type.
constexpr int kFecha = QuestionTypes::Numero(QuestionTypes::Tipo::Fecha);

// Every check that can refuse before anything is asked or written, in the editor's order; empty
// when all pass.
QString RechazoPrevio(const PreguntaFechaDraft& draft, const PeticionGuardarPregunta& peticion,
                      QString& titulo) {
    if (draft.compararRango) {
        const QDate desde = FechaDeTexto(draft.valor1);
        const QDate hasta = FechaDeTexto(draft.valor2);
        // Both texts must parse before they are compared; an empty or malformed bound skips this
        // check. Equal bounds pass: 2026-12-18 to 2026-12-18 is a one-day range, while 2026-12-18
        // to 2026-12-17 is refused.
        if (desde.isValid() && hasta.isValid() && hasta < desde) {
            return kErrorElRangoMayorNoPuedeSerMenorAlMinimo();
        }
    }
    if (const QString rechazo =
            PasoComun::RechazoPaginaOArchivo(peticion, kErrorAccionDragConPaginaFinal(), titulo);
        !rechazo.isEmpty()) {
        return rechazo;
    }
    Preguntas preguntas(peticion.db);
    if (const QString rechazo =
            PasoComun::RechazoNombre(preguntas, draft.registro.nombre, peticion,
                                     kErrorExisteNombreRepetidoPreguntaAbierta(), peticion.preid);
        !rechazo.isEmpty()) {
        return rechazo;
    }
    // A question without a format could not be answered; the stored attribute would be empty.
    if (draft.formato < 1) {
        // This also catches the 0 that LeerPreguntaFecha leaves when the stored attribute names no
        // format: such a question opens, but cannot be saved until a format is chosen.
        return kErrorAtributoVacio();
    }
    return {};
}

// The words of the question table's refusals: its own for a missing name and (editing) an empty
// format, else that the question could not be added or changed.
QString RechazoDeTabla(int codigo, bool editando) {
    if (codigo == Preguntas::kNombreVacio) {
        return kErrorNombrePregunta();
    }
    if (editando) {
        // When adding, the empty-attribute code has no words of its own and ends in the general
        // text below.
        return codigo == Preguntas::kAtributoVacio ? kErrorAtributoVacio() : kErrorActualizarPregunta();
    }
    return kErrorIngresarPregunta();
}

}  // namespace

// The order of the ids becomes the order of the rows. FilaDeFormato returns an index into this
// same list, so the rows on screen must be filled from it unsorted.
QList<FormatoFecha> FormatosFecha(Database* db) {
    Preguntas preguntas(db);
    QList<int> ids;
    preguntas.ObtenerFormatoID(ids);
    QList<FormatoFecha> formatos;
    for (const int id : std::as_const(ids)) {
        formatos.append({id, preguntas.ObtenerFormatoFecha(id)});
    }
    return formatos;
}

int FilaDeFormato(const QList<FormatoFecha>& formatos, const QString& atributo) {
    if (formatos.isEmpty()) {
        return -1;
    }
    bool ok = false;
    const int id = QuestionAttribute::Parse(atributo).WholeDateFormatId(&ok);
    // A failed parse makes ok false and skips the search, so id is not compared. With ids 1, 2 and
    // 4, an attribute naming 4 gives row 2, and one naming 3 falls through to row 0.
    for (qsizetype fila = 0; ok && fila < formatos.size(); ++fila) {
        if (formatos.at(fila).id == id) {
            return static_cast<int>(fila);
        }
    }
    return 0;
}

QList<TipoValidacion> TiposValidacionFecha(Database* db) {
    // The codes listed here are the ones RangoVisibleDeTipo knows; a kind added here needs a case
    // there too, or choosing it leaves the bounds as they were.
    return PasoComun::TiposValidacion(
        db, kFecha,
        {{0, kcbCampoRequerido()}, {5, kTipoValidacionFormato()}, {6, kTipoValidacionRangoFecha()}});
}

int RangoVisibleDeTipo(int codigo) {
    // As an argument, a negative code means no kind and gives 0. The result -1 is something else:
    // code 3, for example, returns it.
    if (codigo < 0 || codigo == 0 || codigo == 5) {
        return 0;
    }
    return codigo == 6 ? 1 : -1;
}

QDate FechaDeTexto(const QString& texto) {
    // The pattern is the one TextoDeFecha writes, so the two must change together. Spaces around
    // the text are dropped, and an impossible day such as 2026-02-30 gives an invalid date.
    return QDate::fromString(texto.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QString TextoDeFecha(const QDate& fecha) {
    // An invalid date becomes empty text, which FechaDeTexto reads back as invalid, so an unused
    // bound survives the round trip.
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

PreguntaFechaDraft LeerPreguntaFecha(Database* db, int preid) {
    PreguntaFechaDraft draft;
    // Assigns the base part only. The fields of the derived type keep their defaults: formato is
    // worked out below, and compararRango stays false until the caller sets it.
    static_cast<BorradorPregunta&>(draft) = LeerPreguntaGuardada(db, preid);
    bool ok = false;
    const int id = draft.registro.atributo.WholeDateFormatId(&ok);
    draft.formato = ok ? id : 0;
    return draft;
}

Outcome ComprobarPasoFecha(const PreguntaFechaDraft& draft, int paso) {
    // Blanks count as text here: only the empty name or question stops the step.
    if (paso == 2 && (draft.registro.nombre.isEmpty() || draft.registro.pregunta.isEmpty())) {
        // Step 2 is the only one that can be refused; other step numbers fall through to the
        // default Outcome.
        return PasoComun::Rechazo<Outcome>(kErrorLlenarTodosCamposPreguntasAbiertas(), QString());
    }
    return {};
}

OutcomeWith<int> GuardarPreguntaFecha(const PreguntaFechaDraft& draft,
                                      const PeticionGuardarPregunta& peticion) {
    // A copy, because the request is const and the early checks receive the title by reference.
    // The refusal must be built with this variable.
    QString titulo = peticion.titulo;
    if (const QString rechazo = RechazoPrevio(draft, peticion, titulo); !rechazo.isEmpty()) {
        return PasoComun::Rechazo<OutcomeWith<int>>(rechazo, titulo);
    }
    // Working on a copy leaves the caller's draft unchanged after a refusal. The type and
    // attribute it held are overwritten below: the chosen format is taken from formato, not from
    // registro.atributo.
    QuestionRecord fila = draft.registro;
    fila.tipid = kFecha;
    fila.atributo = QuestionAttribute::Parse(QuestionAttribute::WriteDateFormat(draft.formato));
    return PasoComun::EscribirPreguntaYValidacion(peticion, fila, PasoComun::ValidacionDe(draft),
                                                  &RechazoDeTabla, kErrorGuardarValidacion());
}

namespace PreguntaFechaTextos {

// Each function here asks LocalText for a key made of the window's prefix and the function's own
// name, with the English words beside it. Renaming a key changes what is looked up.
QString khtNombrePregunta() {
    return LocalText("winWizardFecha.khtNombrePregunta", "Write the question name");
}
QString kchkMostrarInicio() {
    return LocalText("winWizardFecha.kchkMostrarInicio", "Show this step next time");
}
QString kpbAtras() {
    return LocalText("winWizardFecha.kpbAtras", "< Back");
}
QString kpbSiguiente() {
    return LocalText("winWizardFecha.kpbSiguiente", "Next >");
}
QString kpbFinalizar() {
    return LocalText("winWizardFecha.kpbFinalizar", "Finish");
}
QString kstPreguntaFecha() {
    return LocalText("winWizardFecha.kstPreguntaFecha", "Date Question");
}
QString kstAgregarPreguntaFecha() {
    return LocalText("winWizardFecha.kstAgregarPreguntaFecha", "Add Date Question");
}
QString kstEditarPreguntaFecha() {
    return LocalText("winWizardFecha.kstEditarPreguntaFecha", "Edit Date Question");
}
QString kstNombre() {
    return LocalText("winWizardFecha.kstNombre", "Name:");
}
QString kstPregunta() {
    return LocalText("winWizardFecha.kstPregunta", "Question");
}
QString kstFormato() {
    return LocalText("winWizardFecha.kstFormato", "Format:");
}
QString kgbOrientacionPregunta() {
    return LocalText("winWizardFecha.kgbOrientacionPregunta", "Answer Display");
}
QString krbOrientacionArriba() {
    return LocalText("winWizardFecha.krbOrientacionArriba", "Below the question");
}
QString krbOrientacionLado() {
    return LocalText("winWizardFecha.krbOrientacionLado", "Next to the question");
}
QString kstTipoValidacion() {
    return LocalText("winWizardFecha.kstTipoValidacion", "Type:");
}
QString kstMensajeValidacion() {
    return LocalText("winWizardFecha.kstMensajeValidacion", "Message:");
}
QString kstValoresValidacion() {
    return LocalText("winWizardFecha.kstValoresValidacion", "Values:");
}
QString kstValorA() {
    return LocalText("winWizardFecha.kstValorA", "to");
}
QString kUsarFecha() {
    return LocalText("winWizardFecha.kUsarFecha", "Available");
}
// Doubles as the caption of validation kind 0 in TiposValidacionFecha.
QString kcbCampoRequerido() {
    return LocalText("winWizardFecha.kcbCampoRequerido", "Value Required");
}
QString kTipoValidacionFormato() {
    return LocalText("winWizardFecha.kTipoValidacionFormato", "Valid Date");
}
QString kTipoValidacionRangoFecha() {
    return LocalText("winWizardFecha.kTipoValidacionRangoFecha", "Date Range");
}
QString kErrorLlenarTodosCamposPreguntasAbiertas() {
    return LocalText("winWizardFecha.kErrorLlenarTodosCamposPreguntasAbiertas",
                     "Error: You must assign all the values before clicking Next.");
}
QString kErrorElRangoMayorNoPuedeSerMenorAlMinimo() {
    return LocalText("winWizardFecha.kErrorElRangoMayorNoPuedeSerMenorAlMinimo",
                     "Error: The highest range value cannot be smaller than the lowest value.");
}
QString kErrorAccionDragConPaginaFinal() {
    return LocalText("winWizardFecha.kErrorAccionDragConPaginaFinal",
                     "Error: A final page should not  have questions.");
}
QString kErrorNombrePregunta() {
    return LocalText("winWizardFecha.kErrorNombrePregunta", "Error: The question must have a name.");
}
QString kErrorIngresarPregunta() {
    return LocalText("winWizardFecha.kErrorIngresarPregunta", "Error: Unable to add the question.");
}
QString kErrorActualizarPregunta() {
    return LocalText("winWizardFecha.kErrorActualizarPregunta", "Error: Unable to update the question.");
}
QString kErrorAtributoVacio() {
    return LocalText("winWizardFecha.kErrorAtributoVacio", "Error: The question metrics cannot be empty.");
}
QString kErrorExisteNombreRepetidoPreguntaAbierta() {
    return LocalText("winWizardFecha.kErrorExisteNombreRepetidoPreguntaAbierta",
                     "Error: This question name already exists.");
}
// Passed to the shared writer as the text for a validation that cannot be written, apart from the
// table refusals worded by RechazoDeTabla.
QString kErrorGuardarValidacion() {
    return LocalText("winWizardFecha.kErrorGuardarValidacion",
                     "Error: Unable to save the question's validation. Nothing was changed.");
}

}  // namespace PreguntaFechaTextos
