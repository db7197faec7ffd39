// AnalysisOutputs: Print and Export as the Analysis section reaches them, the one service by which
// it hands them what it shows: the record of the view on show (VistaAnalisis::Mostrada), or what the
// export windows take of the section (OrigenAnalisis). The export side writes, draws or prints it, asks
// the user for the file and tells what failed, in boxes of the survey window. The program gives
// the section its one implementation (export/widgets/ExportService) when it makes it, so that the
// section names nothing of the export.
#pragma once

#include "analysis/OrigenAnalisis.h"
#include "analysis/VistaAnalisis.h"
#include "common/menu/MenuItem.h"

class QPrinter;
class SectionHost;

class AnalysisOutputs {
  public:
    virtual ~AnalysisOutputs() = default;

    // File > Export Survey (the item: its text, PDF or HTML row): the results export window at that
    // kind, modal.
    virtual void ExportarEncuesta(SectionHost& window, MenuItem item, const OrigenAnalisis& origen) = 0;
    // The details export window, modal.
    virtual void ExportarDetalle(SectionHost& window, const OrigenAnalisis& origen) = 0;
    // Export Item: the comma-separated text of the view into a file the user names (nothing for a
    // view without a record).
    virtual void ExportarItem(SectionHost& window, const VistaAnalisis::Mostrada& vista) = 0;
    // Export Question Chart and Export Matrix Chart: that chart of the view drawn again as it showed
    // it, into a PNG or JPEG picture file the user names; a message where the view shows none.
    virtual void ExportarGrafico(SectionHost& window, const VistaAnalisis::Mostrada& vista,
                                 VistaAnalisis::Grafico grafico) = 0;
    // File > Print: the view composed as drawing and printed through the print dialog (nothing for a
    // view without a record).
    virtual void Imprimir(SectionHost& window, const VistaAnalisis::Mostrada& vista, QPrinter& printer) = 0;
    // File > Print in the details view: the details print window, modal.
    virtual void ImprimirDetalles(SectionHost& window, QPrinter& printer, const OrigenAnalisis& origen) = 0;
};
