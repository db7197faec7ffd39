// winWizardSeleccionMultiple: the multiple-choice editor (types 6 to 8), the choice editor
// winWizardSeleccion in its multiple-choice mode: check boxes in a column or a row, or a list,
// and the validation kind ("Value Required" or a selection range with its lowest and highest
// number of checked answers); a linked question keeps its validation as stored.
#pragma once

#include "design/widgets/winWizardSeleccion.h"

class winWizardSeleccionMultiple final : public winWizardSeleccion {
    Q_OBJECT

  public:
    winWizardSeleccionMultiple(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento,
                               bool conRegla, bool conCruzada, bool conFiltro);
};
