// clsImpresion: puts a picture on paper in an open print job. Everything the program prints is
// first drawn into a picture by its own view; a picture larger than the sheet is cut into
// sheet-sized pieces (left to right, then top to bottom, PagePicture::PiezasImpresion), so nothing
// is cut off. No headers, footers or margins of its own. The printer is set to 72 dots per inch
// before the job opens, so one picture pixel prints as one point.
#pragma once

#include <QImage>

class QPainter;
class QPrinter;
class RecordedPicture;

class clsImpresion {
  public:
    // Prints the picture's pieces on the job's painter, each piece copies times in a row, starting
    // a new sheet after each except after the last one when last is set. 1 when done (nothing
    // printed for an empty picture or no copies), -1 when memory ran out.
    static int Imprimir(const QImage& picture, QPainter& page, QPrinter& printer, int copies, bool last);
    // The same for a drawing, cut into the same pieces and painted on the sheets as drawing, so
    // that its texts stay texts. 1 when done.
    static int Imprimir(const RecordedPicture& drawing, QPainter& page, QPrinter& printer, int copies,
                        bool last);
};
