/*
 * Lays the view out for the sheet size chosen in the print dialog, turns the dialog's page range
 * into zero-based sheet indexes, and paints those sheets through one painter, so that all copies
 * form a single job.
 */
#include "export/widgets/ImpresionVista.h"

#include <QPainter>
#include <QPrinter>

#include "design/widgets/clsImpresion.h"
#include "section/widgets/PrintedFile.h"
#include "section/widgets/SurveyWindowServices.h"

namespace ImpresionVista {

int Imprimir(const ImprimirVista::Vista& vista, QPrinter& printer) {
    printer.setResolution(clsImpresion::kPuntosPorPulgada);
    if (!SurveyWindowServices::Current().PrintDialog(printer, nullptr)) {
        return 1;
    }
    PrintedFile file(printer);
    if (!file.Ready(nullptr)) {
        return 1;
    }
    const QList<ImprimirVista::Pieza> piezas =
        ImprimirVista::Paginar(vista, QSize(printer.width(), printer.height()));
    const int hojas = ImprimirVista::CantidadHojas(piezas);
    // Dialog pages count from 1 and 0 means unset: pages 2 to 9 of a 5-sheet view give first 1 and
    // last 4.
    const int first = std::max(printer.fromPage() - 1, 0);
    // No page range: every sheet.
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), hojas) - 1 : hojas - 1;
    if (first > last) {
        return 1;
    }
    QPainter page;
    if (!page.begin(&printer)) {
        return 0;
    }
    const int copies = clsImpresion::Copias(printer);
    bool started = false;
    for (int copy = 0; copy < copies; ++copy) {
        for (int hoja = first; hoja <= last; ++hoja) {
            // begin has already opened the first sheet, so a new one is needed only between
            // sheets.
            if (started) {
                printer.newPage();
            }
            started = true;
            ImprimirVista::PintarHoja(vista, piezas, hoja, page);
        }
    }
    page.end();
    file.Place(nullptr);
    return 1;
}

}  // namespace ImpresionVista
