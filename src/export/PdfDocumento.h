// PdfDocumento: the PDF documents of the results exports. Pages are drawn with QPdfWriter and
// QPainter into memory, text is laid out with QTextLayout (always plain text: nothing in a survey
// or an answer is read as formatting), pictures are drawn from memory. Cerrar then rewrites the
// document with libqpdf to add the outline and the document information and writes the file in
// one piece, so a failed or abandoned export never leaves a file behind.
//
// Geometry is in points on A4 pages, y measured down from the top edge. A page is only created
// when something is drawn on it: a bookmark made while no page is open points at the page the
// next content opens, and a document with no content still gets one empty page.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QBuffer;
class QPainter;
class QPdfWriter;

struct PdfMarcador {
    QString titulo;
    int padre = -1;
    int pagina = 0;  // 0-based
};

class PdfDocumento {
  public:
    static constexpr int kArriba = 50;        // where the text of a new page starts
    static constexpr int kAbajo = 800;        // text never goes below this
    static constexpr int kMinimoLibre = 100;  // less room than this: the next block opens a page
    static constexpr int kAnchoParrafo = 445;

    explicit PdfDocumento(QString destino);
    ~PdfDocumento();
    PdfDocumento(const PdfDocumento&) = delete;
    PdfDocumento& operator=(const PdfDocumento&) = delete;

    // The family of every text; sizes are given per call.
    QString Fuente = QStringLiteral("Arial");

    // The next content starts on a new page (a page that has nothing yet is kept).
    void NuevaPagina();
    // A paragraph wrapped to 445 points from x + indent, with an optional picture at (x + 6, top).
    // Breaks pages inside long text. Returns the y below the last line.
    int Parrafo(const QString& texto, double tamano, int x, int y, bool negrita, int sangria = 0,
                const QImage& icono = QImage());
    // One table row: a cell per text at its x, width and alignment (0 left, 2 right), all from the
    // same top. The row moves to a new page when it finds less than 100 points of room; a row taller
    // than a page breaks its lines over pages. Returns the lowest bottom of its cells plus espacio.
    int FilaTabla(const QStringList& textos, const QList<int>& alineaciones, const QList<int>& xs, int y,
                  const QList<int>& anchos, bool negrita, double tamano, int espacio);
    // A picture at its own size (one point per pixel), on a new page when it does not fit; returns
    // the y below it.
    int Imagen(const QImage& imagen, int x, int y);
    // An outline entry under parent (-1 top level) pointing at the page being written, or at the
    // next page when none is open. Returns its index (entries count from 0 in order of adding).
    int Marcador(const QString& titulo, int padre);
    int CantidadMarcadores() const { return static_cast<int>(marcadores_.size()); }
    // Pages written so far.
    int CantidadPaginas() const { return paginas_; }

    // Ends the drawing, adds the outline and the six document-information entries, and writes
    // the file. The empty text, or why it could not be written (nothing is left on disk then).
    QString Cerrar();
    // The finished bytes before they are written (for Cerrar and tests).
    static QByteArray AgregarEstructura(const QByteArray& pdf, const QList<PdfMarcador>& marcadores,
                                        const QString& informacion, QString& error);

    // Characters laid out at a time in a long text (see Celda in the source).
    static constexpr qsizetype kVentana = 1024;

  private:
    struct Linea;
    class Celda;
    void AsegurarPagina();
    QPainter* Pintor();
    // Draws the cells' lines from y, in the order of their tops, breaking pages between lines.
    int DibujarLineas(std::vector<Celda>& celdas, int y, const QImage& icono, int xIcono);

    QString destino_;
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    QList<PdfMarcador> marcadores_;
    int paginas_ = 0;
    bool pendiente_ = true;
};
