/*
 * Prints pictures in two ways. The static Imprimir functions draw on a painter whose job the
 * caller has already opened, and leave its end to the caller. The member ones run a whole job:
 * dialog, page range, cutting every selected picture into sheets in memory, and only then opening
 * the printer in ImprimirHojas. Because of that order, a missing picture or a lack of memory ends
 * the work with no sheet printed.
 */
#include "design/widgets/clsImpresion.h"

#include <QPainter>
#include <QPrinter>

#include "design/PagePicture.h"
#include "design/RecordedPicture.h"
#include "section/widgets/PrintedFile.h"
#include "section/widgets/SurveyWindowServices.h"

namespace {

// The sheets of the picture, each a page-sized white picture with its piece at the top left;
// false when memory ran out.
bool Cortar(const QImage& picture, const QSize& sheet, QList<QImage>& sheets) {
    for (const QRect& piece : PagePicture::PiezasImpresion(picture.size(), sheet)) {
        QImage page(sheet, QImage::Format_RGB32);
        // A QImage is null when its pixels could not be allocated. Sheets appended before that
        // stay in the list.
        if (page.isNull()) {
            return false;
        }
        page.fill(Qt::white);
        QPainter copy(&page);
        copy.drawImage(QPoint(0, 0), picture, piece);
        // Ended before the append so that the list can share the finished pixels; QImage makes a
        // full copy of an image that is still being painted.
        copy.end();
        sheets << page;
    }
    return true;
}

}  // namespace

// With 3 copies asked, this gives 1 if the print system repeats the job itself and 3 if the loops
// must do it. Doing both would print 9.
int clsImpresion::Copias(const QPrinter& printer) {
    return printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
}

int clsImpresion::Imprimir(const QImage& picture, QPainter& page, QPrinter& printer, int copies, bool last) {
    // Measured in device pixels at the printer's current resolution, so that must be set before
    // the caller opens the job.
    const QSize sheet(printer.width(), printer.height());
    const QList<QRect> pieces = PagePicture::PiezasImpresion(picture.size(), sheet);
    if (copies < 1) {
        return 1;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QImage piece(sheet, QImage::Format_RGB32);
        if (piece.isNull()) {
            return -1;
        }
        piece.fill(Qt::white);
        {
            QPainter copy(&piece);
            copy.drawImage(QPoint(0, 0), picture, pieces.at(i));
        }
        for (int copy = 1; copy <= copies; ++copy) {
            page.drawImage(QPoint(0, 0), piece);
            // Two pieces in two copies come out as A A B B, with a new sheet after the first
            // three. The fourth gets one only when last is false, leaving a fresh sheet for the
            // next picture.
            const bool lastSheet = last && i == pieces.size() - 1 && copy == copies;
            if (!lastSheet) {
                printer.newPage();
            }
        }
    }
    return 1;
}

int clsImpresion::Imprimir(const RecordedPicture& drawing, QPainter& page, QPrinter& printer, int copies,
                           bool last) {
    const QSize sheet(printer.width(), printer.height());
    const QList<QRect> pieces = PagePicture::PiezasImpresion(drawing.Size(), sheet);
    if (copies < 1) {
        return 1;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        for (int copy = 1; copy <= copies; ++copy) {
            page.save();
            // The clip is set before the shift, so it stays on the sheet and hides the
            // neighbouring pieces. A piece starting at x 600 is then moved 600 to the left, and
            // restore drops both settings before the next sheet.
            page.setClipRect(QRect(QPoint(0, 0), sheet));
            page.translate(-pieces.at(i).topLeft());
            page.setRenderHint(QPainter::SmoothPixmapTransform);
            drawing.Paint(page);
            page.restore();
            const bool lastSheet = last && i == pieces.size() - 1 && copy == copies;
            if (!lastSheet) {
                printer.newPage();
            }
        }
    }
    return 1;
}

int clsImpresion::Imprimir(const QList<QImage>& pictures, QPrinter& printer) {
    return Imprimir(
        static_cast<int>(pictures.size()),
        [&pictures](int index) { return std::optional<QImage>(pictures.at(index)); }, printer);
}

int clsImpresion::Imprimir(int cantidad, const std::function<std::optional<QImage>(int)>& dibujo,
                           QPrinter& printer) {
    printer.setResolution(kPuntosPorPulgada);
    if (!SurveyWindowServices::Current().PrintDialog(printer, nullptr)) {
        return 1;
    }
    PrintedFile file(printer);
    if (!file.Ready(nullptr)) {
        return 1;
    }
    // The dialog counts pages from 1, with 0 for no range. Pages 2 to 3 become indexes 1 to 2.
    const int first = std::max(printer.fromPage() - 1, 0);
    // No page range: every picture.
    const int last = printer.toPage() > 0 ? printer.toPage() - 1 : cantidad - 1;
    if (first >= cantidad) {
        return 1;
    }
    const QSize sheet(printer.width(), printer.height());
    const int copies = Copias(printer);
    QList<QImage> sheets;
    // The first selected picture is taken even if last lies before it; a range reaching past the
    // end stops at cantidad.
    for (int index = first; index < cantidad && (index == first || index <= last); ++index) {
        const std::optional<QImage> picture = dibujo(index);
        if (!picture) {
            return 1;
        }
        // Cutting the whole picture once per copy collates the sheets: A B A B for two pieces. All
        // of them stay in memory until printed.
        for (int copy = 0; copy < copies; ++copy) {
            if (!Cortar(*picture, sheet, sheets)) {
                return -1;
            }
        }
    }
    const int printed = ImprimirHojas(sheets, printer);
    // A file that could not be placed has told the user why.
    if (printed == 1 && !sheets.isEmpty()) {
        file.Place(nullptr);
    }
    return printed;
}

int clsImpresion::ImprimirHojas(const QList<QImage>& sheets, QPrinter& printer) {
    if (sheets.isEmpty()) {
        return 1;
    }
    QPainter page;
    // An empty list has returned already, since opening the job would put out a blank sheet.
    if (!page.begin(&printer)) {
        return 0;
    }
    // A sheet of text and charts is no photograph: kept exact rather than compressed with losses.
    page.setRenderHint(QPainter::LosslessImageRendering);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // The open job already stands on its first sheet, so a new one is needed only before the
        // later ones and no blank sheet trails.
        if (i > 0) {
            printer.newPage();
        }
        page.drawImage(QPoint(0, 0), sheets.at(i));
    }
    // Finishes the job before the caller goes on to place the file.
    page.end();
    return 1;
}
