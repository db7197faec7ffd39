// Exportar: the Analysis section's entry to the export windows. The results kinds (text, PDF,
// HTML) open the results export window at that kind, the details the details export window; each
// is shown modally and the call returns when it has closed. The File menu's Export Survey items
// and the details view's export come here, with what the section hands the windows (origen).
#pragma once

#include "export/ExportKinds.h"
#include "export/OrigenAnalisis.h"

class SectionHost;

namespace ExportarResultados {

// The results export window for the kind; a details kind opens the details export window, which
// lets the user choose PDF or HTML, one file or several.
void Exportar(SectionHost& target, ExportKinds::Tipo tipo, const OrigenAnalisis& origen);
void ExportarDetalle(SectionHost& target, const OrigenAnalisis& origen);
// Export Item while the Analysis section shows respondents' details: opens the details export
// window and answers true; false (nothing done) in any other view.
bool ExportarItemDetalle(SectionHost& target, const OrigenAnalisis& origen);

}  // namespace ExportarResultados
