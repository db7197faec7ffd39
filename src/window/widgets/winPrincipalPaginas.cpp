// winPrincipal, survey pages: rendering a page for the window, the scroll bars of a canvas that
// shows one, and printing.
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/PagePicture.h"
#include "design/PageRenderer.h"
#include "design/RecordedPicture.h"
#include "design/widgets/PagePictureView.h"
#include "design/widgets/clsImpresion.h"
#include "document/Paginas.h"
#include "preferences/PreferencesHolder.h"
#include "section/SectionTexts.h"
#include "section/widgets/PrintedFile.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/SurveyWindowServices.h"
#include "window/widgets/winPrincipal.h"

namespace {

using ModMensajes::kStopIcon;
// At 72 dots per inch one printer unit is one point, so the page sizes read from the printer
// further down are in points.
constexpr int kPrintDpi = 72;

}  // namespace

// Draws one page as an image for the screen. The stored preferences and the size asked for make
// the settings; ids and heights go straight through to the renderer.
QImage winPrincipal::DibujarPagina(int pageId, int width, int height, QList<int>& ids, QList<int>& heights,
                                   int questionId, bool useCache) {
    PageRenderSettings settings = PagePicture::ConfigurarDibujo(
        DBLite(), *ModFuncionesOV::PreferenciasVigentes(), pageId, questionId, width, height);
    // The window's own pixel ratio is taken at each call, so a page drawn after a move to a denser
    // screen gets that screen's ratio.
    settings.devicePixelRatio = devicePixelRatioF();
    // The settings only point at the window's cache; a null pointer means the page is drawn
    // without it.
    settings.cache = useCache ? &diccPictures_ : nullptr;
    return PageRenderer::Installed().Pagina(DBLite(), settings, ids, heights);
}

// The leading :: reaches the free function of the same name. Without it the member would call
// itself without end.
void winPrincipal::RecalcularScrollBars(const QWidget& canvas, const QImage& picture, QScrollBar& horizontal,
                                        QScrollBar& vertical) {
    ::RecalcularScrollBars(canvas, picture, horizontal, vertical);
}

void winPrincipal::Imprimir() {
    QPrinter* printer = SurveyWindowServices::PrinterSetUp(this, ownPrinter_);
    if (printer == nullptr) {
        return;
    }
    sections_[SeccionMostrada()]->Imprimir(*printer);
}

// The resolution is set before the page size is read, and nothing is painted until the dialog, the
// output file and the page range have all been accepted.
void winPrincipal::ImprimirPaginas(QPrinter& printer) {
    printer.setResolution(kPrintDpi);
    if (!SurveyWindowServices::Current().PrintDialog(printer, this)) {
        return;
    }
    PrintedFile file(printer);
    if (!file.Ready(this)) {
        return;
    }
    QList<int> pages;
    Paginas(DBLite()).ObtenerPaginasID(pages);
    // Printer pages count from 1 and 0 means no range was chosen. With five pages, a range of 2 to
    // 9 gives indexes 1 to 4, and no range gives 0 to 4.
    const int first = std::max(printer.fromPage() - 1, 0);
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), static_cast<int>(pages.size())) - 1
                                          : static_cast<int>(pages.size()) - 1;
    // True for a survey without pages (0 > -1) or a range starting past the end, such as page 7 of
    // five (6 > 4). Leaving here starts no print job.
    if (first > last) {
        return;
    }
    QPainter sheet;
    if (!sheet.begin(&printer)) {
        ModMensajes::MsgBox2(kErrorImpresion(), kStopIcon, Documento().NombreEncuesta(), this);
        return;
    }
    // Where the print system makes the copies itself, each sheet goes once.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    for (int index = first; index <= last; ++index) {
        QList<int> ids;
        QList<int> heights;
        // Printed pages are drawn anew and kept out of the window's cache.
        const PageRenderSettings settings =
            PagePicture::ConfigurarDibujo(DBLite(), *ModFuncionesOV::PreferenciasVigentes(), pages.at(index),
                                          0, printer.width() - 10, printer.height());
        const auto page = PageRenderer::Installed().Dibujo(DBLite(), settings, ids, heights);
        // A negative result stops the whole print: the painter is closed and Place is not reached.
        // The last argument is true only for the final page of the range.
        if (page && clsImpresion::Imprimir(*page, sheet, printer, copies, index == last) < 0) {
            ModMensajes::MsgBox2(kErrorMemoria(), kStopIcon, Documento().NombreEncuesta(), this);
            sheet.end();
            return;
        }
    }
    // The painter must end first, since that is what completes the printer's output; only then is
    // the file put in place.
    sheet.end();
    file.Place(this);
}

QString winPrincipal::kErrorMemoria() {
    return Secciones::kErrorMemoria();
}

QString winPrincipal::kErrorImpresion() {
    return Secciones::kErrorImpresion();
}
