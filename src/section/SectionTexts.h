// Secciones, their texts: the caption of each section (its button on the main toolbar and its own
// status text) and the messages of printing from a section, below the window so that a section
// and the helpers it prints with name them without the window.
#pragma once

#include <QString>

namespace Secciones {

// "Design", "Analysis" or "Invitations"; empty for another number.
QString TextoSeccion(int section);

QString kErrorMemoria();
QString kErrorImpresion();

}  // namespace Secciones
