// Secciones, their texts: the caption of each section (its button on the main toolbar and its own
// status text), the status line a section asks for, the messages of printing from a section and
// the note that a locked survey refuses a change, below the window so that a section and the
// helpers it prints with name them without the window.
#pragma once

#include <QString>

namespace Secciones {

// "Design", "Analysis" or "Invitations"; empty for another number.
QString TextoSeccion(int section);

// The status line for a text: a text stands as given; the empty text is the shown section's own
// text, in the Analysis section followed by ": " and the current filter's name while a filter is
// in force (id above 0).
QString TextoEstado(const QString& text, int shown, int filterId = 0, const QString& filterName = {});

QString kErrorMemoria();
QString kErrorImpresion();
// A change of the survey's structure refused while the survey is locked.
QString kErrorBaseDatosLocked();

}  // namespace Secciones
