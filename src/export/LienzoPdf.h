// LienzoPdf: the pages of one PDF document as libcairo's PDF surface writes them into a file of a
// report. Text comes laid out (Qt's glyph runs: glyph indexes of a face and their positions) and
// goes to the surface as the same glyphs of the same font file, which the surface embeds as a
// subset; pictures go as images. Every byte the surface writes goes through the report's file;
// after the first write the file could not take, nothing more is written and the document is
// reported as not written, so a full disk is never taken for a finished document.
//
// Drawings (a chart) go as the surface's own shapes, strokes and glyphs, in the order they come.
//
// Geometry is in points on A4 pages, y measured down from the top edge, as the surface has it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

class ArchivoInforme;
class QGlyphRun;
class QImage;
class QPainterPath;
class QPen;
class QRawFont;

class LienzoPdf {
  public:
    static constexpr double kAncho = 595;
    static constexpr double kAlto = 842;

    // Into the open file; with none, everything is drawn for nothing.
    explicit LienzoPdf(ArchivoInforme* archivo);
    ~LienzoPdf();
    LienzoPdf(const LienzoPdf&) = delete;
    LienzoPdf& operator=(const LienzoPdf&) = delete;

    // The run's glyphs, each at origen plus its position (its baseline's start).
    void Glifos(const QGlyphRun& run, const QPointF& origen);
    void Glifos(const QRawFont& fuente, const quint32* glifos, const QPointF* posiciones, qsizetype cantidad,
                const QPointF& origen);
    // A picture at its device-independent size, its top-left corner at donde.
    void Imagen(const QImage& imagen, const QPointF& donde);
    // A drawing's parts, drawn at once over what the page has so far: the path filled by its own
    // fill rule, the path stroked with the pen, the run's glyphs as a drawing's words (not read
    // as the page's text), and a clip to a rectangle until the matching FinRecorte.
    void Rellenar(const QPainterPath& trazo, const QColor& color);
    void Trazar(const QPainterPath& trazo, const QPen& pluma);
    void GlifosDibujo(const QGlyphRun& run, const QPointF& origen, const QColor& color);
    void Recortar(const QRectF& area);
    void FinRecorte();
    // Ends the page being drawn; what comes next goes on a new one.
    void NuevaPagina();
    // An outline entry under padre (0 for the top level, else what an earlier call returned)
    // opening the page numbered from 1.
    int Marcador(const QString& titulo, int padre, int pagina);

    // Writes what is left (the current page even when blank, the fonts, the outline) and the
    // document information, every entry of it `informacion`. The empty text, or why the document
    // could not be written.
    QString Terminar(const QString& informacion);

    // Each write of the surface.
    void Recibir(const char* datos, qsizetype largo);

  private:
    struct Estado;
    void Pasar(const char* datos, qsizetype largo);
    QByteArray Actualizacion(const QString& informacion) const;
    void Trazos(const QRawFont& fuente, const quint32* glifos, const QPointF* posiciones, qsizetype cantidad,
                const QPointF& origen, const QColor& color);
    void Color(const QColor& color);

    ArchivoInforme* archivo_;
    std::unique_ptr<Estado> e_;
    bool fallo_ = false;  // a write fell short, or the document was dropped
    bool terminando_ = false;
    // A page's list of pictures held until it ends (see Recibir).
    bool enLista_ = false;
    QByteArray lista_;
    qint64 escritos_ = 0;
    // What the surface wrote last as it finished (its trailer at the end), and the document
    // information's, the catalogue's and the outline's dictionaries as they went by.
    QByteArray cola_;
    struct Captura {
        const char* marca;
        QByteArray texto;
        bool abierta = false;
    };
    Captura info_{"obj\n<< /Producer", {}};
    Captura catalogo_{"obj\n<< /Type /Catalog", {}};
    Captura esquema_{"obj\n<< /Type /Outlines", {}};
};
