// PdfDocumento: the PDF documents of the results exports. Text is laid out with QTextLayout
// (always plain text: nothing in a survey or an answer is read as formatting) and drawn, with the
// pictures from memory and the charts' drawings, through libcairo's PDF surface (LienzoPdf)
// straight into a temporary file beside the target, which Cerrar renames into place once the
// surface has written the outline and the document information: a failed or abandoned export
// never leaves a file behind.
//
// Geometry is in points on A4 pages, y measured down from the top edge. A page is only created
// when something is drawn on it: a bookmark made while no page is open points at the page the
// next content opens, and a document with no content still gets one empty page.
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "common/platform/FilePlacer.h"
#include "common/platform/Outcome.h"
#include "common/platform/StorageFault.h"

class ArchivoInforme;
class ChartDisplayList;
class LienzoPdf;
class QGlyphRun;
class QPaintDevice;
class QRawFont;

class PdfDocumento {
  public:
    static constexpr int kArriba = 50;        // where the text of a new page starts
    static constexpr int kAbajo = 800;        // text never goes below this
    static constexpr int kMinimoLibre = 100;  // less room than this: the next block opens a page
    static constexpr int kAnchoParrafo = 445;

    explicit PdfDocumento(QString destino);
    // A document of a run (a respondent's of a set) into the folder held `carpeta` of the run's
    // target, as ArchivoInforme takes them.
    PdfDocumento(std::shared_ptr<FilePlacer::Target> target, std::shared_ptr<const FolderWay::Held> carpeta,
                 QString destino);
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
    // A chart's drawing (its display list) as shapes and glyphs, its top-left corner at (x, y) and
    // alto points high, placed as a picture of that height is; returns the y below it.
    int Dibujo(const ChartDisplayList& dibujo, int x, int y, int alto);
    // An outline entry under parent (-1 top level) pointing at the page being written, or at the
    // next page when none is open. Returns its index (entries count from 0 in order of adding).
    int Marcador(const QString& titulo, int padre);
    int CantidadMarcadores() const { return cantidadMarcadores_; }
    // Pages written so far.
    int CantidadPaginas() const { return paginas_; }

    // Ends the drawing, adds the outline and the six document-information entries, and puts
    // the file in place: Done, or the failure saying why it could not be written (nothing is
    // left on disk then).
    Outcome Cerrar();
    // The same, with the finished file left waiting in its temporary place (*archivo), for a run
    // of many files that puts them all in place at its end.
    Outcome Cerrar(std::unique_ptr<ArchivoInforme>* archivo);
    // Characters laid out at a time in a long text (see Celda in the source).
    static constexpr qsizetype kVentana = 1024;

    // A text laid out with the glyph runs of its lines (in the source); the texts laid out lately
    // are shared by every document.
    struct Texto;

  private:
    PdfDocumento(std::unique_ptr<ArchivoInforme> archivo, QString destino);
    // Raises the words of a full disk or an I/O error (FileWriteException) for the file; nothing
    // for any other failure.
    void DecirFalloDeDisco(StorageFault::Tipo fallo) const;
    struct Linea;
    struct Cifras;
    class Celda;
    const Cifras& CifrasDe(const QFont& font);
    struct Fuentes;
    const Fuentes& FuenteDe(double tamano, bool negrita);
    void AsegurarPagina();
    // Where a block alto points high that would start at y goes: on a new page when it does not
    // fit below y.
    int Lugar(int y, int alto);
    void AgregarMarcador(const QString& titulo, int padre);
    void DibujarLinea(const QList<QGlyphRun>& corridas, const QPointF& origen);
    void DibujarGlifos(const QRawFont& fuente, const QList<quint32>& glifos, const QList<QPointF>& posiciones,
                       const QPointF& origen);
    static QPaintDevice* Dispositivo();
    void DibujarImagen(const QPointF& donde, const QImage& imagen);
    // Draws the cells' lines from y, in the order of their tops, breaking pages between lines.
    int DibujarLineas(std::vector<Celda>& celdas, int y, const QImage& icono, int xIcono);

    QString destino_;
    std::unique_ptr<ArchivoInforme> archivo_;
    QString error_;
    std::unique_ptr<LienzoPdf> lienzo_;
    std::vector<int> idsMarcadores_;                 // each entry's number in the surface
    std::vector<std::pair<QString, int>> enEspera_;  // entries waiting for the next page
    int cantidadMarcadores_ = 0;
    struct Fuentes {
        QString familia;
        double tamano;
        bool negrita;
        QFont font;
        QString clave;  // font.key(), which is slow to make
    };
    std::deque<Fuentes> fuentes_;  // a deque: the fonts handed out stay where they are
    QFont ultimaFuente_;
    const Cifras* ultimasCifras_ = nullptr;
    int paginas_ = 0;
    bool pendiente_ = true;
};
