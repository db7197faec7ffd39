// Exportar: the Analysis section's entry to the export windows. Kinds 1 (text), 2 (PDF) and 3
// (HTML) open the results export window, kind 4 the details export window; each is shown modally
// and the call returns when it has closed. The File menu's Export Survey items and the details
// view's export come here.
#pragma once

class winPrincipal;

namespace ExportarResultados {

void Exportar(winPrincipal& target, int tipo);
// Export Item while the Analysis section shows respondents' details: opens the details export
// window and answers true; false (nothing done) in any other view.
bool ExportarItemDetalle(winPrincipal& target);

}  // namespace ExportarResultados
