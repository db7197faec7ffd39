// winWizardEvaluacion: the matrix editor, a group editor (winWizardGrupo) for a group of matrix
// questions (type 9): step 1 the group's name and styled title, step 2 the grid's rows (one member
// question each), step 3 the answer scale that every row shares, with points when the survey
// scores its answers, step 4 the required value and its message. It adds a group to the window's
// current page, or changes the group of the selected question (editing, filled by the launcher).
// Its checks and its Finish are PreguntaGrupoDraft's; the two lists are run by
// AnswerListController, which refuses any change of their entries in a locked survey or while a
// condition, a cross-tabulation or a filter uses the group.
#pragma once

#include "design/widgets/winWizardGrupo.h"

class winWizardEvaluacion final : public winWizardGrupo {
    Q_OBJECT

  public:
    winWizardEvaluacion(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                        bool conCruzada, bool conFiltro);

    GrupoDraft Draft() const override;

    ConstantsListbox* lbRespuesta() const { return lbRespuesta_; }
    AnswerListController* Escala() const { return escala_; }
    bool PorPuntos() const;

  protected:
    AnswerListController* ListaDelPaso(int paso) const override;

  private:
    void CrearPaso3(QWidget* page);

    ConstantsListbox* lbRespuesta_ = nullptr;
    AnswerListController* escala_ = nullptr;
};
