// ImpresionVista: an Analysis view on paper. The view (ImprimirVista) goes on the sheets as drawing,
// band by band, on the terms clsImpresion prints pictures on: the printer set to 72 dots per inch
// before the job opens, so one point of the view's layout prints as one point, and no headers,
// footers or margins of its own.
#pragma once

#include "export/ImprimirVista.h"

class QPrinter;

namespace ImpresionVista {

// The print dialog on the printer (set to 72 dots per inch first), then the sheets of the view
// that its page range selects (all without one), painted as drawing: texts as texts, charts at
// the resolution they were drawn at and never split from their legend. The copies are collated.
// 1 when done or when the dialog was cancelled, 0 when the print job could not be started.
int Imprimir(const ImprimirVista::Vista& vista, QPrinter& printer);

}  // namespace ImpresionVista
