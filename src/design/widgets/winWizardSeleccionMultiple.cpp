/*
 * Passes every argument on to the shared choice editor with its mode fixed to Multiple, and
 * overrides none of its methods.
 */
#include "design/widgets/winWizardSeleccionMultiple.h"

winWizardSeleccionMultiple::winWizardSeleccionMultiple(SectionHost& target,
                                                       const ModFuncionesOV::ElementoEditado& elemento,
                                                       bool conRegla, bool conCruzada, bool conFiltro)
    : winWizardSeleccion(Modo::Multiple, target, elemento, conRegla, conCruzada, conFiltro) {}
