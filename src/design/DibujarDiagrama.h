// DibujarDiagrama: draws a survey's flowchart, the page boxes in page order down one centre column,
// under each page that goes by its answers one small symbol per rule, then the jumps between the
// pages routed in lanes beside the column, each rule's route labelled with its conditions. The
// drawing is kept as drawing operations (RecordedPicture), never as one picture of the whole
// flowchart: a long survey is thousands of pixels tall, and a view paints only the band it shows.
// Besides the drawing, one call yields the positions of the boxes, the symbols and the captions,
// with which the flowchart window finds what a click or the mouse is over, and each caption's full
// text as its own small drawing. Text is measured through PageTextMetrics, so tests can pin it.
// It reads the open survey (pages, conditions, rules, questions and answers) and writes nothing.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

#include "design/PageTextMetrics.h"
#include "design/RecordedPicture.h"

class Database;

// One rule's caption: its whole text, unshortened, on a pale yellow ground with a black frame.
struct clsTextosCondicionesReglas {
    std::shared_ptr<const RecordedPicture> Imagen;
    int ReglaID = 0;
};

class DibujarDiagrama {
  public:
    // The positions of one drawing, at one index per page box, rule symbol and caption.
    struct Posiciones {
        QList<int> PaginaX1, PaginaY1, PaginaIDs;
        QList<int> ReglaX1, ReglaY1, ReglaIDs;
        QList<int> TextoReglaX1, TextoReglaY1, TextoReglaX2, TextoReglaY2;
    };

    explicit DibujarDiagrama(std::shared_ptr<const PageTextMetrics> metrics = PageTextMetrics::Fonts());

    void SetTamano(int tamano) { Tamano = tamano; }
    void SetBaseDatos(Database* db) { DBLite = db; }
    void SetZoomActual(int zoom) { ZoomActual = zoom; }
    void SetPaginaSeleccionada(int pagid) { PaginaSeleccionada = pagid; }
    // The width of the picture: the canvas's width at the time of drawing.
    void SetAncho(int ancho) { Ancho = ancho; }

    // Draws the flowchart of the survey into a new drawing and fills out with its positions. A
    // failing statement raises DBStructureException; out is then left as it was.
    std::shared_ptr<const RecordedPicture> Dibujar(Posiciones& out);

    const QList<clsTextosCondicionesReglas>& GetCondicionesCompletas() const { return CondicionesCompletas; }
    void GetAnchoLineas(int& izquierdo, int& derecho) const {
        izquierdo = AnchoLineaIzquierdo;
        derecho = AnchoLineaDerecho;
    }
    void GetAnchoTextoLeyenda(int& ancho) const { ancho = AnchoTextoCondicion; }
    int GetZoomActual() const { return ZoomActual; }

    // The font of the captions and of the page names (at T / 4 pixels).
    static PageFont FuenteTexto();
    // The flowchart as pixels, as a picture file holds it: whole when it has at most maxPixels,
    // otherwise scaled down evenly until it has no more.
    static QImage Imagen(const RecordedPicture& drawing, qint64 maxPixels = kMaxPixelesImagen);
    static constexpr qint64 kMaxPixelesImagen = qint64(1) << 23;

    static QString kstOrWizardRegla();
    static QString kstAndWizardRegla();

    static const QColor kRojo, kVerde, kNegro, kAzul, kFondoTexto;

  private:
    void DibujarPagina(int pagid);
    void DibujarCondicion(int pagid);
    void DibujarSaltos();
    // The side-lane route from (sx, sy) through lane x to the page at column position t, back to
    // the centre line at b; the caption, when there is one, is drawn after its first segment.
    struct Caption {
        int regid = 0;
        const QList<int>* resids = nullptr;
        bool positive = true;
        bool isOr = false;
    };
    void Ruta(int sx, int sy, int lane, int t, int b, int kind, const QColor& color, int width,
              const Caption* caption = nullptr);
    void DibujarLinea(int x1, int y1, int x2, int y2, const QColor& color, int lineWidth);
    void DibujarFlecha(int kind, const QColor& color, int y);
    void DibujarTextoCondicion(int regid, const QList<int>& resids, int x, int y, bool positive, bool isOr);
    // The symbol picture scaled to that size, made once per drawing.
    QImage Simbolo(const QString& name, int width, int height);
    // The picture's height for the drawing: the room the rows need, as the canvas counts it.
    int AltoNecesario();

    std::shared_ptr<const PageTextMetrics> Metrics;
    Database* DBLite = nullptr;
    int Tamano = 40;
    int ZoomActual = 100;
    int PaginaSeleccionada = 0;
    int Ancho = 0;
    int Alto = 0;
    int DiagramaWidth = 0;
    std::shared_ptr<RecordedPicture> p;
    Posiciones pos;
    QList<clsTextosCondicionesReglas> CondicionesCompletas;
    int AnchoLineaIzquierdo = 0;
    int AnchoLineaDerecho = 0;
    int AnchoTextoCondicion = 0;
    QHash<QString, QImage> Simbolos;
};
