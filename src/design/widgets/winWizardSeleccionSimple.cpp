/*
 * Pins the shared choice editor to its Simple mode and hands on the other arguments unchanged,
 * adding no behaviour itself.
 */
#include "design/widgets/winWizardSeleccionSimple.h"

winWizardSeleccionSimple::winWizardSeleccionSimple(SectionHost& target,
                                                   const ModFuncionesOV::ElementoEditado& elemento,
                                                   bool conRegla, bool conCruzada, bool conFiltro)
    : winWizardSeleccion(Modo::Simple, target, elemento, conRegla, conCruzada, conFiltro) {}
