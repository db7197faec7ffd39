/*
 * Builds a group editor whose third step is derived, not entered: the item rows of step 2 and the
 * points in ArregloPuntaje go through EscalaDeRangos, once to fill the read-only list and again to
 * make the draft's scale. The list is display only, and Draft never reads it back. The constructor
 * adds step 3 before the Validation step, because PasoMostrado knows the ranks' page by that
 * number.
 */
#include "design/widgets/winWizardClasificacion.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/widgets/AnswerListController.h"

using namespace ClasificacionTextos;

winWizardClasificacion::winWizardClasificacion(SectionHost& target,
                                               const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                                               bool conCruzada, bool conFiltro)
    : winWizardGrupo(QuestionTypes::Tipo::FilaClasificacion, "winWizardClasificacion", target, elemento,
                     conRegla, conCruzada, conFiltro) {
    CrearPaso3(AgregarPaso());
    AgregarPasoValidacionGrupo();
    FijarRequerido();
    if (Vinculada()) {
        Validacion().StaticText8->setEnabled(false);
    }
    // A ranking is answered whole: a new group is required from the start.
    chkRequerido()->setChecked(true);
    // Comes last, when the steps exist; as this constructor is running, virtual calls made from
    // here reach this class's overrides.
    Abrir({Pictures::RankingQuestion32nsmb(),
           Introduccion(modImagenes::pWizClasificacion, &Pictures::wizclasificacioningmac),
           kstAgregarPreguntasClasificacion(), kstEditarPreguntasClasificacion(), kstPreguntasClasificacion(),
           QStringLiteral("winwizardclasificacion")});
}

void winWizardClasificacion::CrearPaso3(QWidget* page) {
    // The ranks follow from the items: shown, never typed, dragged or deleted.
    lbRespuesta_ = new QTreeWidget(page);
    lbRespuesta_->setObjectName(QStringLiteral("lbRespuesta"));
    lbRespuesta_->setGeometry(20, 8, 311, 209);
    lbRespuesta_->setColumnCount(2);
    lbRespuesta_->setHeaderLabels({klbRespuestas(), klbValor()});
    lbRespuesta_->setRootIsDecorated(false);
    lbRespuesta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbRespuesta_->setDragDropMode(QAbstractItemView::NoDragDrop);
    lbRespuesta_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbRespuesta_->header()->setSectionsClickable(false);
    lbRespuesta_->setColumnHidden(1, true);
    RespuestasEn(lbRespuesta_);
}

void winWizardClasificacion::LlenarRangos() {
    // Rebuilt from nothing on each entry to step 3: going back to add a fourth item to three gives
    // four ranks, not seven. clear() deletes the old rows, and the tree owns the new ones.
    lbRespuesta_->clear();
    for (const EntradaEscala& rango : EscalaDeRangos(Filas()->Respuestas(), ArregloPuntaje)) {
        new QTreeWidgetItem(lbRespuesta_, {rango.etiqueta, rango.puntos});
    }
}

GrupoDraft winWizardClasificacion::Draft() const {
    GrupoDraft draft = DraftDeGrupo();
    // A const method works on a copy, so the fitting of the points to the item count leaves
    // ArregloPuntaje itself unchanged.
    QList<int> puntaje = ArregloPuntaje;
    draft.escala = EscalaDeRangos(draft.filas.size(), puntaje);
    return draft;
}

void winWizardClasificacion::PasoMostrado(int paso) {
    winWizardGrupo::PasoMostrado(paso);
    if (paso == 3) {
        LlenarRangos();
    }
}
