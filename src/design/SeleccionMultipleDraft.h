// SeleccionMultipleDraft: the multiple-choice editor's own part of its draft (the shared
// SeleccionSimpleDraft with multiple set): the validation kinds of check boxes and lists, the
// selection range's checks and bounds, its Finish and its texts. The range bounds are the rows of
// two popups, an empty row and then 1 to the number of answers; a stored bound that no row shows
// (more than the answers) is kept as stored until the user chooses another.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "design/SeleccionSimpleDraft.h"

class Database;

// The validation kinds the catalogue offers for a multiple-choice type: "Value Required" (0) and
// "Selection Range" (3).
QList<TipoValidacion> TiposValidacionMultiple(Database* db, int tipid);

// The rows of a bound popup for so many answers: an empty row, then "1" to that number.
QStringList FilasLimite(int respuestas);
// The row that shows a stored bound: 0 for none, -1 when no row shows it.
int FilaDeLimite(const QString& limite, int respuestas);

// The range checks, then the Finish of both choice editors.
OutcomeWith<int> GuardarPreguntaMultiple(const SeleccionSimpleDraft& draft,
                                         const PeticionGuardarPregunta& peticion);

namespace SeleccionMultipleTextos {
QString khtFormatoPregunta();
QString khtNombrePregunta();
QString khtOrientacionPregunta();
QString kstNombre();
QString kstFormato();
QString kstOrientacion();
QString kstValidacion();
QString kstMensajeValidacion();
QString kstValoresValidacion();
QString kstValorA();
QString kstTipoValidacion();
QString kstCaracteres();
QString kstLineas();
QString kgbOrientacionPregunta();
QString krbOrientacionArriba();
QString krbOrientacionLado();
QString kstPreguntasSeleccionMultiple();
QString kstAgregarPreguntasSeleccionMultiple();
QString kstEditarPreguntasSeleccionMultiple();
QString kstPregunta();
QString kcbTextoAdicional();
QString kCheckBox();
QString kLista();
QString kColumnas();
QString kFilas();
QString klbRespuestas();
QString klbValor();
QString kcbCampoRequerido();
QString kTipoValidacionRangoCheckBoxes();
QString kDeseaBorrarDato();
QString kErrorLlenarTodosCamposSeleccionMultiple();
QString kErrorMinimoTexto();
QString kErrorValoresValidacionDebenEstarLlenosSeleccionMultiple();
QString kErrorElRangoMayorNoPuedeSerMenorAlMinimo();
QString kErrorAccionDragConPaginaFinal();
QString kErrorAlternativaRespuesta();
QString kErrorExisteNombreRepetidoSeleccionMultiple();
// Our own: a write that failed after the checks passed.
QString kErrorGuardarPregunta();
}  // namespace SeleccionMultipleTextos
