// SeleccionSimpleDraft: what the choice editors (widgets/winWizardSeleccionSimple and
// widgets/winWizardSeleccionMultiple) hold of a question of type 3 (radio buttons in a column), 4
// (radio buttons in a row) or 5 (popup menu), or of type 6 to 8 (check boxes in a column or a row,
// a list) with its selection range (design/SeleccionMultipleDraft.h): its
// texts, format and orientation, answer position, answers with points, extra text box and required
// flag; the entry checks of its steps and its Finish. Finish checks everything first and asks
// about losing downloaded results last; then the results deletion, the question row, its answers
// and validation and the renumbering of its page go in one savepoint, each write checked: a
// refusal or a failure leaves the document as it was. An edit that keeps the number of answers
// keeps their ids (what rules, filters and results refer to); the stored ids are read from the
// document at Finish, never from what an earlier refused Finish left behind.
#pragma once

#include <QList>
#include <QString>

#include "design/AnswerListChecks.h"
#include "design/PreguntaAbiertaDraft.h"

class Database;

// valor1 and valor2 are the selection range's bounds as chosen (empty: no bound); a single choice
// has none.
struct SeleccionSimpleDraft : BorradorPregunta {
    // Check boxes or a list (types 6 to 8) instead of radio buttons or a popup menu.
    bool multiple = false;
    // The format popup's row tag: 1 radio buttons, 2 popup menu.
    int formato = 1;
    // The orientation popup's row tag: 1 vertical, 2 horizontal.
    int orientacion = 1;
    QList<AnswerListChecks::FilaRespuesta> respuestas;
    bool textoExtra = false;
    // The extra text box's size as typed: lines and characters per line.
    QString lineas = QStringLiteral("1");
    QString caracteres = QStringLiteral("12");
    // The bound popups are shown (the selection range is chosen).
    bool valoresVisibles = false;

    // 3, 4 or 5 (6, 7 or 8 for a multiple choice) from the format and the orientation.
    int TipoPregunta() const;
    // "0" without an extra text box, else lines ";" characters as typed.
    QString Atributo() const;
};

// The format and orientation rows (0-based) that show a stored question type: type 5 is the popup
// menu with no orientation (-1).
void FormatoDeTipo(int tipid, int& formato, int& orientacion);

// The stored single or multiple choice question as its editor opens on it, with its answers'
// ids in their order (for a search hit on one); the extra box's size only when it has one.
SeleccionSimpleDraft LeerSeleccion(Database* db, int preid, QList<int>* resids = nullptr);

// The stop box that refuses entering a step with the draft's values (Refused); no message when
// allowed. Step 2:
// the name and the text must not be empty. Step 4: at least one answer; the answers' texts are the
// answer list's own check, made between this and ComprobarTamanoExtra.
Outcome ComprobarPasoSimple(const SeleccionSimpleDraft& draft, int paso);
// The extra text box's sizes, checked on entering step 4 whether the box is chosen or not.
QString ComprobarTamanoExtra(const SeleccionSimpleDraft& draft);

// The validation kinds the catalogue offers for a single-choice type: only "Value Required" (0).
QList<TipoValidacion> TiposValidacionSimple(Database* db, int tipid);

// The editor's Finish. A failed statement raises with nothing written.
OutcomeWith<int> GuardarPreguntaSimple(const SeleccionSimpleDraft& draft,
                                       const PeticionGuardarPregunta& peticion);

// The messages of the Finish that each choice editor words itself.
struct TextosGuardarSeleccion {
    QString paginaFinal;
    QString sinRespuestas;
    QString nombreRepetido;
    // A write refused after the checks passed.
    QString fallo;
};
// The Finish of both choice editors after their own checks.
OutcomeWith<int> GuardarPreguntaSeleccion(const SeleccionSimpleDraft& draft,
                                          const PeticionGuardarPregunta& peticion,
                                          const TextosGuardarSeleccion& textos);

namespace SeleccionSimpleTextos {
QString khtFormatoPregunta();
QString khtNombrePregunta();
QString khtOrientacionPregunta();
QString kcbCampoRequerido();
QString kcbTextoAdicional();
QString kchkMostrarInicio();
QString kColumnas();
QString kFilas();
QString klbRespuestas();
QString kpbAtras();
QString kpbFinalizar();
QString kpbSiguiente();
QString kPopupMenu();
QString kRadioButtons();
QString kstAgregarPreguntaSeleccionSimple();
QString kstEditarPreguntaSeleccionSimple();
QString kstFormato();
QString kstNombre();
QString kstOrientacion();
QString kstPregunta();
QString kstPreguntasSeleccionSimple();
QString kstValidacion();
QString kgbOrientacionPregunta();
QString krbOrientacionArriba();
QString krbOrientacionLado();
QString kstMensajeValidacion();
QString kstTipoValidacion();
QString kDeseaBorrarDato();
QString kErrorAccionDragConPaginaFinal();
QString kErrorAlternativaRespuesta();
QString kErrorExisteNombreRepetidoSeleccionSimple();
QString kErrorLlenarTodosCamposSeleccionSimple();
QString klbValor();
QString kstLineas();
QString kstCaracteres();
QString kErrorMinimoTexto();
// Our own: a write that failed after the checks passed.
QString kErrorGuardarPregunta();
}  // namespace SeleccionSimpleTextos
