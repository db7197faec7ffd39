#include "design/widgets/winWizardSeleccionMultiple.h"

winWizardSeleccionMultiple::winWizardSeleccionMultiple(SectionHost& target, bool editando, bool conRegla,
                                                       bool conCruzada, bool conFiltro)
    : winWizardSeleccion(Modo::Multiple, target, editando, conRegla, conCruzada, conFiltro) {}
