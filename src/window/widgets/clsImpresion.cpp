/*
 * Prints a page picture by cutting it into pieces, one to a sheet, and drawing each piece as many
 * times as there are copies before the next.
 */
#include "window/widgets/clsImpresion.h"

#include <QPainter>
#include <QPrinter>

#include "design/PagePicture.h"

int clsImpresion::Imprimir(const QImage& picture, QPainter& page, QPrinter& printer, int copies, bool last) {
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
        // A new QImage has undefined pixels, and a piece smaller than the sheet leaves part of it
        // uncovered.
        piece.fill(Qt::white);
        {
            QPainter copy(&piece);
            copy.drawImage(QPoint(0, 0), picture, pieces.at(i));
        }
        for (int copy = 1; copy <= copies; ++copy) {
            page.drawImage(QPoint(0, 0), piece);
            // No page break follows the job's final sheet: 2 pieces in 2 copies with last set make
            // 4 sheets and 3 breaks.
            const bool lastSheet = last && i == pieces.size() - 1 && copy == copies;
            if (!lastSheet) {
                printer.newPage();
            }
        }
    }
    return 1;
}
