// PasoComun: what the Finish of every question editor (open, date, choice, matrix and ranking)
// does alike, whatever the question: the common part of its request, the refusals each makes in the
// same order (a new element on a final page, a file that cannot be written, a name another element
// uses), the validation kinds it offers, the validation rows written as the editor shows them, and
// the question about losing downloaded results, asked last. Each draft keeps its own checks and
// its own words; these take the words as arguments.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "common/platform/ModMensajes.h"
#include "common/platform/Outcome.h"
#include "design/WizardDispatch.h"
#include "document/QuestionRecord.h"

class Database;
class Preguntas;

// What the draft of every editor of one question (open, date, single or multiple choice) holds of
// it besides its own settings: its stored row as the editor shows it (the name, the text without
// its number and its style, the answer position 1 below the question or 2 next to it, the required
// flag and the validation message), and the validation kind with its range. The save takes the
// row whole, with the page, the type and the settings text the editor gives it.
struct BorradorPregunta {
    // A new question's answers stand below it.
    BorradorPregunta() { registro.orientacion = 1; }

    QuestionRecord registro;
    // The chosen validation kind's code; -1 when no kind is chosen.
    int validacion = -1;
    // The kind popup is enabled (the question is required and not linked).
    bool validacionActiva = false;
    // The range's bounds, as the editor says.
    QString valor1;
    QString valor2;
};

// What a question editor's Finish needs to know besides its draft.
struct PeticionGuardarElemento {
    Database* db = nullptr;
    bool editando = false;
    // The page written to (adding) or holding the element.
    int pagid = 0;
    // The page is a final page (refused when adding).
    bool paginaFinal = false;
    QString nombreAntiguo;
    // A linked element keeps what a condition, a cross-tabulation or a filter relies on.
    ModFuncionesOV::Vinculos vinculos;
    bool escribible = true;
    // Message titles: the survey file's name, and the program's for the read-only refusal.
    QString titulo;
    QString tituloPrograma;
    // The user's chart preferences for a new question.
    int tipoGrafico = 0;
    QString colorGrafico;
    // A write in a survey with downloaded results: the two questions; false writes nothing.
    std::function<bool()> confirmarResultados;
};

// The request of a one-question editor's Finish.
struct PeticionGuardarPregunta : PeticionGuardarElemento {
    // The question edited (editing only).
    int preid = 0;
};

// A validation kind an editor offers: its code and caption.
struct TipoValidacion {
    int codigo = 0;
    QString caption;
};

// The first stored validation row of a question; code -1 when there is none.
struct ValidacionGuardada {
    int codigo = -1;
    QString valor1;
    QString valor2;
};
ValidacionGuardada LeerValidacion(Database* db, int preid);

// A stored question read back the way its editor's Finish wrote it: its row (the answer position
// read as below or next to it) with its first validation row, from which each kind's read takes
// its own options.
BorradorPregunta LeerPreguntaGuardada(Database* db, int preid);

// The validation an editor shows: the chosen kind (-1 none), whether its popup is enabled (the
// question is required and not linked) and the range's bounds.
struct ValidacionElegida {
    int codigo = -1;
    bool activa = false;
    QString valor1;
    QString valor2;
};

namespace PasoComun {

// A refusal: one message titled so.
template <class Resultado>
Resultado Rechazo(const QString& texto, const QString& titulo, int flags = ModMensajes::kStopIcon) {
    Resultado resultado;
    resultado.state = Outcome::State::Refused;
    resultado.messages.append({texto, titulo, flags});
    return resultado;
}

// The first two refusals of every Finish: adding to a final page (the editor's words), then a file
// that may not be written (the program's message, titled with the program's name: `titulo` is set
// to it). Empty when neither refuses.
QString RechazoPaginaOArchivo(const PeticionGuardarElemento& peticion, const QString& errorPaginaFinal,
                              QString& titulo);

// The name check. Editing: a name changed (letter case ignored) to one another element uses (the
// edited question preid, or the group matid, left out) is refused with the program's message.
// Adding: a name any element uses is refused with the editor's words. Empty when allowed.
QString RechazoNombre(Preguntas& preguntas, const QString& nombre, const PeticionGuardarElemento& peticion,
                      const QString& repetidoAlAgregar, int preid, int matid = 0);

// The kinds the survey's catalogue offers for a question type that are among the editor's known
// ones, in the catalogue's order, with the editor's captions.
QList<TipoValidacion> TiposValidacion(Database* db, int tipid, const QList<TipoValidacion>& conocidos);

// The validation a one-question draft chose.
inline ValidacionElegida ValidacionDe(const BorradorPregunta& draft) {
    return {draft.validacion, draft.validacionActiva, draft.valor1, draft.valor2};
}
// The question's validation rows as the editor shows them: the stored ones replaced (or only
// added to, for a new member of a group) by the chosen kind when its popup is enabled. A linked
// question keeps its rows. False when a row could not be removed or written.
bool EscribirValidacion(Preguntas& preguntas, int preid, const ModFuncionesOV::Vinculos& vinculos,
                        const ValidacionElegida& validacion, bool reemplazar = true);

// The row updated (editing the request's question) or inserted on the request's page with the
// user's chart preferences, the row's id and page taken from the request: the question's id, or
// the table's refusal (0 or a negative code).
int EscribirFilaPregunta(Preguntas& preguntas, const PeticionGuardarPregunta& peticion, QuestionRecord fila);

// The writes of a question whose Finish passed its checks and writes only the question and its
// validation (an open or a date question): the question about downloaded results (adding only),
// then in one savepoint the results deletion, the question row, its validation rows and the
// renumbering of its page. A refusal of the question table is worded by `rechazoDeTabla` (its
// code and whether editing; empty: nothing is said) and undoes everything; so does a validation row
// that could not be written, told with `errorValidacion`.
OutcomeWith<int> EscribirPreguntaYValidacion(const PeticionGuardarPregunta& peticion,
                                             const QuestionRecord& fila, const ValidacionElegida& validacion,
                                             const std::function<QString(int, bool)>& rechazoDeTabla,
                                             const QString& errorValidacion);

// What becomes of the downloaded results: asked last, once nothing else can refuse, and only for
// a write that makes them meaningless (afectaResultados) in a survey that holds some.
struct DecisionResultados {
    // The user said No: nothing is written.
    bool cancelado = false;
    // The results are deleted in the Finish's savepoint, before its writes.
    bool borrar = false;
};
DecisionResultados PreguntarResultados(const PeticionGuardarElemento& peticion, bool afectaResultados);

// After a question's writes were kept: the document hears that the question was added or changed,
// and that the results went when they did.
void AnunciarPregunta(const PeticionGuardarElemento& peticion, int preid, bool resultadosBorrados);

}  // namespace PasoComun
