// PreguntaAbiertaDraft: what the open-question editor (widgets/winWizardTexto) holds of an
// open-text question (type 1), the entry checks of its steps, its validation kinds and its Finish.
// Finish checks everything first (the name last among the checks, then the question about losing
// downloaded results), and writes the results deletion, the question, its validation and the
// renumbering of its page in one savepoint: a refusal or a failure at any point leaves the document
// as it was, and a failure is told. The window only moves data between its controls and this.
#pragma once

#include <QList>
#include <QString>

#include "common/platform/UserMessage.h"
#include "design/PasoComun.h"
#include "document/QuestionAttribute.h"

class Database;

struct PreguntaAbiertaDraft : BorradorPregunta {
    // The answer box's size as typed: lines and characters per line.
    QString lineas = QStringLiteral("1");
    QString caracteres = QStringLiteral("12");
    // The range fields are shown (kinds 1 and 2).
    bool valoresVisibles = false;

    // The stored size: lines, ";", characters per line, as typed.
    QString Atributo() const { return QuestionAttribute::WriteTextBox(lineas, caracteres); }
};

// The stored open question as its editor opens on it.
PreguntaAbiertaDraft LeerPreguntaAbierta(Database* db, int preid);

// The stop box that refuses entering a step (2 or 3) with the draft's values (Refused); no
// message when allowed.
Outcome ComprobarPasoTexto(const PreguntaAbiertaDraft& draft, int paso);
// True for a text made only of the digits 0 to 9 (not the empty text).
bool ValidarNumeros(const QString& texto);

// The validation kinds of an open question that the survey's catalogue offers, in code order:
// code and caption (0 "Value Required", 1 "Number of Characters", 2 "Numeric Range", 4 "Valid
// E-mail"); other codes are left out.
QList<TipoValidacion> TiposValidacionTexto(Database* db);

// The editor's Finish. A failed statement raises with nothing written.
OutcomeWith<int> GuardarPreguntaAbierta(const PreguntaAbiertaDraft& draft,
                                        const PeticionGuardarPregunta& peticion);

namespace PreguntaAbiertaTextos {
QString kstPreguntasAbiertas();
QString kstAgregarPreguntasAbiertas();
QString kstEditarPreguntasAbiertas();
QString kchkMostrarInicio();
QString kstNombre();
QString khtNombrePregunta();
QString kstPregunta();
QString kstLineas();
QString kstCaracteres();
QString kgbOrientacionPregunta();
QString krbOrientacionArriba();
QString krbOrientacionLado();
QString kstTipoValidacion();
QString kstMensajeValidacion();
QString kstValoresValidacion();
QString kstValorA();
QString kcbCampoRequerido();
QString kTipoValidacionRangoCaracteres();
QString kTipoValidacionRangoNumerico();
QString kTipoValidacionEmailValido();
QString kpbAtras();
QString kpbSiguiente();
QString kpbFinalizar();
QString kErrorLlenarTodosCamposPreguntasAbiertas();
QString kErrorValidarNumero();
QString kErrorValidarMinimoDeNumerosFilaColumna();
QString kErrorValoresValidacionDebenEstarLlenosPreguntasAbiertas();
QString kErrorElRangoMayorNoPuedeSerMenorAlMinimo();
QString kErrorAccionDragConPaginaFinal();
QString kErrorMinimoTexto();
QString kErrorExisteNombreRepetidoPreguntaAbierta();
QString kErrorNombrePregunta();
QString kErrorIngresarPregunta();
QString kErrorActualizarPregunta();
QString kErrorAtributoVacio();
QString kErrorGuardarValidacion();
}  // namespace PreguntaAbiertaTextos
