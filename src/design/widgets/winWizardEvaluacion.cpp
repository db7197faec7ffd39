/*
 * Builds a group editor whose third step is an editable answer list. CrearPaso3 sets up the list
 * and its AnswerListController, escala_, which is from then on the source for the scale:
 * PorPuntos, the entry check of step 3 and Draft all ask it. Draft joins its rows to the name,
 * title, member rows and validation that winWizardGrupo reads.
 */
#include "design/widgets/winWizardEvaluacion.h"

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "controls/widgets/ConstantsListbox.h"
#include "design/AnswerListChecks.h"
#include "design/widgets/AnswerListController.h"

using namespace EvaluacionTextos;

winWizardEvaluacion::winWizardEvaluacion(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento,
                                         bool conRegla, bool conCruzada, bool conFiltro)
    : winWizardGrupo(QuestionTypes::Tipo::FilaMatriz, "winWizardEvaluacion", target, elemento, conRegla,
                     conCruzada, conFiltro) {
    CrearPaso3(AgregarPaso());
    AgregarPasoValidacionGrupo();
    // What a condition, a cross-tabulation or a filter relies on stays as stored.
    if (Vinculada()) {
        Validacion().BloquearRequerido();
    }
    Abrir({Pictures::EvaluationorMatrixQuestion32nsmb(),
           Introduccion(modImagenes::pWizEvaluacion, &Pictures::wizevaluacioningmac),
           kstAgregarPreguntasEvaluacion(), kstEditarPreguntasEvaluacion(), kstPreguntasEvaluacion(),
           QStringLiteral("winwizardevaluacion")});
}

void winWizardEvaluacion::CrearPaso3(QWidget* page) {
    lbRespuesta_ = CrearLista(page, "lbRespuesta");
    RespuestasEn(lbRespuesta_);
    AnswerListController::Contexto contexto = ContextoLista(klbRespuestas(), kDeseaBorrarDato());
    contexto.columnaPuntos = true;
    // Whether the survey scores its answers must be known before the controller is built, because
    // the whole Contexto is handed over at construction.
    contexto.porPuntos = AnswerListChecks::EncuestaPorPuntos(DBLite());
    contexto.encabezadoPuntos = klbValor();
    escala_ = new AnswerListController(lbRespuesta_, contexto);
}

bool winWizardEvaluacion::PorPuntos() const {
    return escala_->PorPuntos();
}

AnswerListController* winWizardEvaluacion::ListaDelPaso(int paso) const {
    // Through this override, entering step 4 makes ComprobarEntrada check the scale's texts, as
    // entering step 3 checks the member rows.
    return paso == 3 ? escala_ : winWizardGrupo::ListaDelPaso(paso);
}

GrupoDraft winWizardEvaluacion::Draft() const {
    GrupoDraft draft = DraftDeGrupo();
    for (const AnswerListChecks::FilaRespuesta& fila : escala_->Filas()) {
        draft.escala.append({fila.texto, fila.puntos});
    }
    return draft;
}
