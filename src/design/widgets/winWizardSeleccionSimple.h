// winWizardSeleccionSimple: the single-choice editor (types 3 to 5), the choice editor
// winWizardSeleccion in its single-choice mode: radio buttons in a column or a row, or a popup
// menu, and the required flag; a linked question keeps its required flag as stored.
#pragma once

#include "design/widgets/winWizardSeleccion.h"

class winWizardSeleccionSimple final : public winWizardSeleccion {
    Q_OBJECT

  public:
    winWizardSeleccionSimple(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento,
                             bool conRegla, bool conCruzada, bool conFiltro);
};
