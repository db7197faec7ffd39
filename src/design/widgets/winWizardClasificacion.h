// winWizardClasificacion: the ranking editor, a group editor (winWizardGrupo) for a group of
// ranking questions (type 10): step 1 the group's name and styled title, step 2 the items to rank
// (one member question each), step 3 the ranks 1 to the number of items with the points each rank
// carries, shown and never typed, step 4 the required value's message. It adds a group to the
// window's current page, or changes the group of the selected question (editing, filled by the
// launcher). It writes through PreguntaGrupoDraft as the matrix editor does; the items list is run
// by AnswerListController, which refuses any change of the items (buttons, Ctrl+Backspace, drops)
// in a locked survey or while a condition, a cross-tabulation or a filter uses the group.
#pragma once

#include "design/widgets/winWizardGrupo.h"

class QTreeWidget;

class winWizardClasificacion final : public winWizardGrupo {
    Q_OBJECT

  public:
    winWizardClasificacion(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento,
                           bool conRegla, bool conCruzada, bool conFiltro);

    // What the controls hold now; the scale is the ranks of the items with their points.
    GrupoDraft Draft() const override;

    // The points of the ranks, rank 1 first (filled by the launcher; resized to the items whenever
    // the Values step is entered).
    QList<int> ArregloPuntaje;

    QTreeWidget* lbRespuesta() const { return lbRespuesta_; }

  protected:
    void PasoMostrado(int paso) override;

  private:
    void CrearPaso3(QWidget* page);
    void LlenarRangos();

    QTreeWidget* lbRespuesta_ = nullptr;
};
