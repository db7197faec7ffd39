// PreguntaFechaDraft: what the date-question editor (widgets/winWizardFecha) holds of a date
// question (type 11), its date formats and validation kinds as the document offers them, the
// entry check of its steps and its Finish. Finish checks everything first (the range, the final
// page, the read-only file, the name, the format), asks about losing downloaded results last, and
// writes the results deletion, the question, its validation and the renumbering of its page in one
// savepoint: a refusal or a failure at any point leaves the document as it was, and a failure is
// told. The window only moves data between its controls and this.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "design/PreguntaAbiertaDraft.h"

class Database;

// valor1 and valor2 are the bounds as SQL date text ("2026-12-18"); empty for a bound that is not
// used.
struct PreguntaFechaDraft : BorradorPregunta {
    // The chosen date format's id (the selected row's tag); 0 when none is chosen.
    int formato = 0;
    // Both date controls are shown and enabled: only then are the bounds compared.
    bool compararRango = false;
};

// One date format the editor offers: its id in the document's catalogue and its caption.
struct FormatoFecha {
    int id = 0;
    QString caption;
};
// The formats with ids 1 to 6 that the document's catalogue holds, in id order.
QList<FormatoFecha> FormatosFecha(Database* db);
// The row of the stored format: the one whose id the attribute names, else the first (-1 for an
// empty list). An attribute naming no format never reaches past the list.
int FilaDeFormato(const QList<FormatoFecha>& formatos, const QString& atributo);

// The validation kinds of a date question that the survey's catalogue offers, in code order:
// 0 "Value Required", 5 "Valid Date", 6 "Date Range"; other codes are left out.
QList<TipoValidacion> TiposValidacionFecha(Database* db);
// Whether a kind shows the two bounds: 1 shown (kind 6), 0 hidden (no kind, 0 and 5), -1 for any
// other kind, which leaves them as they are.
int RangoVisibleDeTipo(int codigo);

// A stored bound read back: the date of an SQL date text; invalid for the empty text or any text
// that is not one.
QDate FechaDeTexto(const QString& texto);
QString TextoDeFecha(const QDate& fecha);

// The stored date question as its editor opens on it: formato the id its attribute names (0 for
// none).
PreguntaFechaDraft LeerPreguntaFecha(Database* db, int preid);

// The stop box that refuses entering a step with the draft's values (Refused); no message when
// allowed.
Outcome ComprobarPasoFecha(const PreguntaFechaDraft& draft, int paso);

// The editor's Finish. A failed statement raises with nothing written.
OutcomeWith<int> GuardarPreguntaFecha(const PreguntaFechaDraft& draft,
                                      const PeticionGuardarPregunta& peticion);

namespace PreguntaFechaTextos {
QString khtNombrePregunta();
QString kchkMostrarInicio();
QString kpbAtras();
QString kpbSiguiente();
QString kpbFinalizar();
QString kstPreguntaFecha();
QString kstAgregarPreguntaFecha();
QString kstEditarPreguntaFecha();
QString kstNombre();
QString kstPregunta();
QString kstFormato();
QString kgbOrientacionPregunta();
QString krbOrientacionArriba();
QString krbOrientacionLado();
QString kstTipoValidacion();
QString kstMensajeValidacion();
QString kstValoresValidacion();
QString kstValorA();
QString kUsarFecha();
QString kcbCampoRequerido();
QString kTipoValidacionFormato();
QString kTipoValidacionRangoFecha();
QString kErrorLlenarTodosCamposPreguntasAbiertas();
QString kErrorElRangoMayorNoPuedeSerMenorAlMinimo();
QString kErrorAccionDragConPaginaFinal();
QString kErrorNombrePregunta();
QString kErrorIngresarPregunta();
QString kErrorActualizarPregunta();
QString kErrorAtributoVacio();
QString kErrorExisteNombreRepetidoPreguntaAbierta();
QString kErrorGuardarValidacion();
}  // namespace PreguntaFechaTextos
