#include "design/widgets/winWizardSeleccionSimple.h"

winWizardSeleccionSimple::winWizardSeleccionSimple(SectionHost& target, bool editando, bool conRegla,
                                                   bool conCruzada, bool conFiltro)
    : winWizardSeleccion(Modo::Simple, target, editando, conRegla, conCruzada, conFiltro) {}
