#include "design/PreguntaFechaDraft.h"

#include <QStringList>

#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "design/ModAccionesEsquema.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Resultados.h"

using namespace PreguntaFechaTextos;

namespace {

constexpr int kFecha = QuestionTypes::Numero(QuestionTypes::Tipo::Fecha);

// Every check that can refuse before anything is asked or written, in the editor's order; empty
// when all pass.
QString RechazoPrevio(const PreguntaFechaDraft& draft, const PeticionGuardarPregunta& peticion,
                      QString& titulo) {
    if (draft.compararRango) {
        const QDate desde = FechaDeTexto(draft.valor1);
        const QDate hasta = FechaDeTexto(draft.valor2);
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
    if (const QString rechazo = PasoComun::RechazoNombre(
            preguntas, draft.nombre, peticion, kErrorExisteNombreRepetidoPreguntaAbierta(), peticion.preid);
        !rechazo.isEmpty()) {
        return rechazo;
    }
    // A question without a format could not be answered; the stored attribute would be empty.
    if (draft.formato < 1) {
        return kErrorAtributoVacio();
    }
    return {};
}

// The question row itself; the question's id, or 0 with the refusal in `rechazo`.
int EscribirPregunta(Preguntas& preguntas, const PreguntaFechaDraft& draft,
                     const PeticionGuardarPregunta& peticion, QString& rechazo) {
    const int preid = PasoComun::EscribirFilaPregunta(
        preguntas, peticion, peticion.preid,
        {draft.nombre, draft.pregunta, draft.estilo, kFecha, QString::number(draft.formato), draft.requerido,
         draft.abajo ? 1 : 2, draft.mensajeValidacion});
    if (preid >= 1) {
        return preid;
    }
    if (preid == -207) {
        rechazo = kErrorNombrePregunta();
    } else if (peticion.editando) {
        rechazo = preid == -212 ? kErrorAtributoVacio() : kErrorActualizarPregunta();
    } else {
        rechazo = kErrorIngresarPregunta();
    }
    return 0;
}

}  // namespace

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
    const int id = atributo.trimmed().toInt(&ok);
    for (qsizetype fila = 0; ok && fila < formatos.size(); ++fila) {
        if (formatos.at(fila).id == id) {
            return static_cast<int>(fila);
        }
    }
    return 0;
}

QList<TipoValidacion> TiposValidacionFecha(Database* db) {
    return PasoComun::TiposValidacion(
        db, kFecha,
        {{0, kcbCampoRequerido()}, {5, kTipoValidacionFormato()}, {6, kTipoValidacionRangoFecha()}});
}

int RangoVisibleDeTipo(int codigo) {
    if (codigo < 0 || codigo == 0 || codigo == 5) {
        return 0;
    }
    return codigo == 6 ? 1 : -1;
}

QDate FechaDeTexto(const QString& texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QString TextoDeFecha(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString ComprobarPasoFecha(const PreguntaFechaDraft& draft, int paso) {
    // Blanks count as text here: only the empty name or question stops the step.
    if (paso == 2 && (draft.nombre.isEmpty() || draft.pregunta.isEmpty())) {
        return kErrorLlenarTodosCamposPreguntasAbiertas();
    }
    return {};
}

ResultadoGuardarPregunta GuardarPreguntaFecha(const PreguntaFechaDraft& draft,
                                              const PeticionGuardarPregunta& peticion) {
    using PasoComun::Rechazo;
    QString titulo = peticion.titulo;
    if (const QString rechazo = RechazoPrevio(draft, peticion, titulo); !rechazo.isEmpty()) {
        return Rechazo<ResultadoGuardarPregunta>(rechazo, titulo);
    }
    const PasoComun::DecisionResultados resultados =
        PasoComun::PreguntarResultados(peticion, !peticion.editando);
    if (resultados.cancelado) {
        return {};
    }
    Preguntas preguntas(peticion.db);
    Savepoint savepoint(peticion.db);
    if (resultados.borrar) {
        Resultados(peticion.db).Borrar();
    }
    QString rechazo;
    const int preid = EscribirPregunta(preguntas, draft, peticion, rechazo);
    if (preid < 1) {
        savepoint.Undo();
        return Rechazo<ResultadoGuardarPregunta>(rechazo, peticion.titulo);
    }
    // A question without its validation would check respondents' answers otherwise than the
    // editor showed: all of it goes back, and the user is told.
    if (!PasoComun::EscribirValidacion(
            preguntas, preid, peticion.vinculos,
            {draft.validacion, draft.validacionActiva, draft.valor1, draft.valor2})) {
        savepoint.Undo();
        return Rechazo<ResultadoGuardarPregunta>(kErrorGuardarValidacion(), peticion.titulo);
    }
    ModAccionesEsquema::ReorganizarIndicesPreguntas(peticion.db, peticion.pagid);
    savepoint.Release();
    return {preid, {}};
}

namespace PreguntaFechaTextos {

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
QString kErrorGuardarValidacion() {
    return LocalText("winWizardFecha.kErrorGuardarValidacion",
                     "Error: Unable to save the question's validation. Nothing was changed.");
}

}  // namespace PreguntaFechaTextos
