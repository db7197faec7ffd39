// clsImpresion: puts a picture on paper in an open print job. A picture larger than the sheet is
// cut into sheet-sized pieces (left to right, then top to bottom, PagePicture::PiezasImpresion), so
// nothing is cut off. No headers, footers or margins of its own. The printer is set to 72 dots per
// inch before the job opens, so one picture pixel prints as one point. (An Analysis view goes on
// paper through ImpresionVista, in export/widgets/, on the same terms.)
#pragma once

#include <QImage>
#include <QList>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;
class RecordedPicture;

class clsImpresion {
  public:
    // The print dialog on the printer (set to 72 dots per inch first), then the pictures that its
    // page range selects, picture n standing for page n, each as many times as the copies asked
    // (collated: all sheets of a picture, then all of them again). 1 when done or when the dialog
    // was cancelled (nothing printed), -1 when memory ran out, 0 when the print job could not be
    // started.
    int Imprimir(const QList<QImage>& pictures, QPrinter& printer);
    // The same for cantidad pictures drawn on demand: dibujo(n) gives picture n, asked for only for
    // the pictures that the page range selects, once for all its copies, each after the one before
    // is on its sheets. No picture (nullopt) ends the job before anything is printed: 1.
    int Imprimir(int cantidad, const std::function<std::optional<QImage>(int)>& dibujo, QPrinter& printer);

    // Prints the picture's pieces on the job's painter, each piece copies times in a row, starting
    // a new sheet after each except after the last one when last is set. 1 when done (nothing
    // printed for an empty picture or no copies), -1 when memory ran out.
    static int Imprimir(const QImage& picture, QPainter& page, QPrinter& printer, int copies, bool last);
    // The same for a drawing, cut into the same pieces and painted on the sheets as drawing, so
    // that its texts stay texts. 1 when done.
    static int Imprimir(const RecordedPicture& drawing, QPainter& page, QPrinter& printer, int copies,
                        bool last);

    // The resolution a job is printed at: one point of the picture on one point of paper.
    static constexpr int kPuntosPorPulgada = 72;
    // How many times each sheet goes to the printer: once where the print system makes the copies
    // itself, else the copies asked for.
    static int Copias(const QPrinter& printer);

  private:
    // Prints the sheets one after another, a new sheet between two. Results as for Imprimir.
    static int ImprimirHojas(const QList<QImage>& sheets, QPrinter& printer);
};
