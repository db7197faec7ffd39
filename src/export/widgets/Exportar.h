// Exportar: the Analysis section's entry to Print and Export. The results kinds (text, PDF, HTML)
// open the results export window at that kind, the details the details export window; each is
// shown modally and the call returns when it has closed. The File menu's Export Survey items and
// the details view's export come here, with what the section hands the windows (origen). The
// section reaches all of it, and the export and print of the view on show, through the one
// service it is given (Servicio, an AnalysisOutputs).
#pragma once

#include "analysis/OrigenAnalisis.h"
#include "export/ExportKinds.h"

class AnalysisOutputs;
class SectionHost;

namespace ExportarResultados {

// The results export window for the kind; a details kind opens the details export window, which
// lets the user choose PDF or HTML, one file or several.
void Exportar(SectionHost& target, ExportKinds::Tipo tipo, const OrigenAnalisis& origen);
void ExportarDetalle(SectionHost& target, const OrigenAnalisis& origen);
// Export Item while the Analysis section shows respondents' details: opens the details export
// window and answers true; false (nothing done) in any other view.
bool ExportarItemDetalle(SectionHost& target, const OrigenAnalisis& origen);

// Print and Export of the Analysis section: Export Survey (Exportar at the item's kind), the
// details' export window, Export Item (ExportarVista's text of the view's record into a file the
// user names, written whole before it replaces one), Print (ImprimirVista's drawing of it through
// ImpresionVista; a print job that could not start is told) and the details print window
// (winImprimir). The program hands it to the section it makes; it lives as long as the program.
AnalysisOutputs& Servicio();

}  // namespace ExportarResultados
