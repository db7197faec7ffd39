// DibujarPagina: the survey page renderer. It draws one page of a survey document as a respondent
// will see it, as a column of blocks: block 0 holds the page's message, every further block one
// question (its styled text with number and required mark, its answer widgets assembled from the
// skin pieces, its validation captions and a dotted separator) or one whole matrix or ranking
// group as a grid. Besides the picture it reports each block's question id and height, from which
// a view of the page finds the question under a point (BloqueEnAltura), and it builds the
// selection mask laid over a block (Mascara).
//
// The layout is the fixed pixel arithmetic of a 72 dpi page, fonts sized in pixels; text is
// measured through PageTextMetrics. The picture is a RecordedPicture, so it becomes pixels at any
// ratio for a screen and goes to a printer as drawing. Answer areas are reused from, and stored
// into, the survey window's PagePictureCache when a drawing asks for it.
//
// Use: make one renderer per page drawing, set it up, call Pagina once:
//     DibujarPagina renderer(skin);
//     renderer.SetConexion(db); renderer.SetIDPagina(pagid); renderer.SetDimensiones(w, h); ...
//     QList<int> ids, heights;
//     auto page = renderer.Pagina(ids, heights, &windowCache, true);
//     CalculoPaginaStructure::DepurarDiccPic();
// The renderer reads the document through the table classes and runs on the main thread.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

#include "design/PageContent.h"
#include "design/PageTextMetrics.h"
#include "design/PageWidgets.h"
#include "design/RecordedPicture.h"

class Database;
class PagePictureCache;

class DibujarPagina {
  public:
    explicit DibujarPagina(std::shared_ptr<const PageSkin> skin,
                           std::shared_ptr<const PageTextMetrics> metrics = PageTextMetrics::Fonts());

    // What ValidarDatos answers when the page cannot be drawn.
    static constexpr int kSinConexion = -1;     // no database connection
    static constexpr int kPaginaNoExiste = -2;  // the page is not one of the document's
    static constexpr int kSinAncho = -3;        // the width is 0
    static constexpr int kSinAlto = -4;         // the height is 0

    // ---- Settings: each stores its value; ValidarDatos fills the ones left unset ----
    // The font of every styled text (page message, question texts, group titles) and its size.
    void SetTipoFuentePagina(const QString& family) { tipoFuentePagina_ = family; }
    void SetTamanoFuentePagina(int size) { tamanoFuentePagina_ = size; }
    // The font of the grid rows' question texts.
    void SetTipoFuentePregunta(const QString& family) { tipoFuentePregunta_ = family; }
    void SetTamanoFuentePregunta(int size) { tamanoFuentePregunta_ = size; }
    // The font of the answer labels and the widgets' captions.
    void SetTipoFuenteRespuesta(const QString& family) { tipoFuenteRespuesta_ = family; }
    void SetTamanoFuenteRespuesta(int size) { tamanoFuenteRespuesta_ = size; }
    // Colour texts "r,g,b": the page background, the message, question and answer texts; the
    // required colour is kept for callers (the required mark takes its text's colour).
    void SetColorPagina(const QString& color) { colorPagina_ = color; }
    void SetColorTextoPagina(const QString& color) { colorTextoPagina_ = color; }
    void SetColorTextoPregunta(const QString& color) { colorTextoPregunta_ = color; }
    void SetColorTextoRequerido(const QString& color) { colorTextoRequerido_ = color; }
    void SetColorTextoRespuesta(const QString& color) { colorTextoRespuesta_ = color; }
    void SetIDPagina(int pagid) { paginaPagID_ = pagid; }
    // The size the page is laid out for.
    void SetDimensiones(int width, int height) {
        anchoCanvas_ = width;
        altoCanvas_ = height;
    }
    // The selected question, kept for callers.
    void SetIDPregunta(int preid) { idPreguntaSeleccionada_ = preid; }
    void SetConexion(Database* db) { db_ = db; }
    // The validation captions under required questions; the questions' display numbers.
    void SetVerValidacion(bool shown) { verValidacion_ = shown; }
    void SetVerAutoNumero(bool shown) { verAutoNumero_ = shown; }
    // The pixel ratio at which the answer areas stored in a cache keep their pixels (the ratio of
    // the screen the page is shown on).
    void SetRelacionPixeles(qreal ratio) { relacionPixeles_ = ratio; }

    QString TipoFuentePagina() const { return tipoFuentePagina_; }
    QString TipoFuentePregunta() const { return tipoFuentePregunta_; }
    QString TipoFuenteRespuesta() const { return tipoFuenteRespuesta_; }
    int TamanoFuentePagina() const { return tamanoFuentePagina_; }
    int TamanoFuentePregunta() const { return tamanoFuentePregunta_; }
    int TamanoFuenteRespuesta() const { return tamanoFuenteRespuesta_; }
    QString ColorPagina() const { return colorPagina_; }
    QString ColorTextoPagina() const { return colorTextoPagina_; }
    QString ColorTextoPregunta() const { return colorTextoPregunta_; }
    QString ColorTextoRequerido() const { return colorTextoRequerido_; }
    QString ColorTextoRespuesta() const { return colorTextoRespuesta_; }
    int IDPreguntaSeleccionada() const { return idPreguntaSeleccionada_; }

    // ---- Drawing ----
    // Fills the unset settings (fonts "Arial", sizes 12 for 0, background "255,255,255", text
    // colours "0,0,0", required "255,0,0"), then: 1 ready, -1 no connection, -2 no such page,
    // -3 width 0, -4 height 0 (the first failing check decides).
    int ValidarDatos();
    // The page, or null when ValidarDatos gives 0 or less (ids and heights then keep what they
    // held). ids and heights get one entry per block from the top: 0 for the message block, then
    // the question id (a group: the id of the question that starts it); heights per block. Block k
    // stands at x 10 from the sum of the heights before it. A question that cannot be read or drawn
    // is left out (told on the error stream) and the page goes on. With useCache, each question's answer
    // area is taken from the cache when it holds the question (drawn for the same pixel ratio and
    // page width) and stored into it when drawn anew; without, the cache is neither read nor
    // changed. The page is as wide as its widest block.
    std::shared_ptr<RecordedPicture> Pagina(QList<int>& ids, QList<int>& heights, PagePictureCache* cache,
                                            bool useCache);
    // The index of the block that holds the row y of a page whose block heights are these; -1 above
    // or below them.
    static int BloqueEnAltura(const QList<int>& heights, int y);

    // ---- Selection mask ----
    void SetDimensionesMascara(int width, int height, int bandTop, int bandHeight) {
        anchoCanvas_ = width;
        altoCanvas_ = height;
        yInicioMascara_ = bandTop;
        altoMascara_ = bandHeight;
    }
    // The band across the mask size from the band top, the band's height high (what of it lies
    // within the size), tinted with the highlight colour at half strength, to be painted at the
    // band's top over the page; null when no row of it lies within the size. The rest of the page
    // stays as it is, so no picture of the whole page is made for it (megabytes for a long page,
    // made again at each click on a block). top and bottom get the band's top and the
    // row below it.
    QImage Mascara(int& top, int& bottom, const QColor& highlight = DefaultHighlight()) const;
    // The platform's selection colour (a plain blue without a GUI application).
    static QColor DefaultHighlight();

    // ---- Pieces of a block, as the blocks use them ----
    // A formatted text as a picture width wide (at least 1): wrapped at the width in the page
    // font, its style runs in their styles, " *" after it when required, and, when numbered, the
    // question's number and ") " before it in bold. Its height is one bold line more than the
    // whole text set in bold.
    std::shared_ptr<RecordedPicture> ColocarEstiloTexto(const StyledText& text, int width,
                                                        const QColor& color, bool required, bool numbered,
                                                        const QString& autonumero) const;
    // The caption band of a question: its lines x 20 pixels; the width of all its lines side by
    // side at 10 pixels in the default font.
    static int CalculoAltoValidacion(const PreguntaContenido& pregunta);
    int CalculoAnchoValidacion(const PreguntaContenido& pregunta) const;
    // Writes the caption in grey at x 10, its first baseline 10 pixels below the top of the band
    // that ends at bottom.
    void ColocarValidacion(RecordedPicture& picture, int bottom, const PreguntaContenido& pregunta) const;
    // The width of a label at 12 pixels in the answer font, and the widest of labels (0 for none).
    int CalcularAncho(const QString& text) const;
    int MayorAncho(const QStringList& labels) const;
    // A tenth of the size, fraction dropped: the room added to a label's width.
    static int EspaciadoAdicional(int size) { return static_cast<int>(size * 0.1); }

    const PageWidgets& Widgets() const { return widgets_; }
    const PageTextMetrics& Metrics() const { return *metrics_; }

  private:
    // Reads the question and draws its block by its type (none for a type no block knows); how
    // many questions of the page's list the block stands for.
    int Pregunta(PreguntaContenido pregunta, const PageContentReader& reader);
    // The blocks: each appends its picture and height to the block lists.
    void BloqueMensaje(const PaginaContenido& pagina);
    void CrearPreguntaAbierta(const PreguntaContenido& pregunta,
                              std::shared_ptr<const RecordedPicture> cached);
    void CrearPreguntaFecha(const PreguntaContenido& pregunta, std::shared_ptr<const RecordedPicture> cached);
    void CrearPreguntaSeleccionSimple(const PreguntaContenido& pregunta,
                                      std::shared_ptr<const RecordedPicture> cached);
    void CrearPreguntaSeleccionMultiple(PreguntaContenido pregunta,
                                        std::shared_ptr<const RecordedPicture> cached);
    // How many questions of the page the block stands for: the group's members; 1 for a member
    // whose group cannot be read, drawn with its own text and an empty answer area.
    int CrearPreguntaEvaluacion(const PreguntaContenido& pregunta,
                                std::shared_ptr<const RecordedPicture> cached);

    // Parts the blocks share.
    std::shared_ptr<RecordedPicture> TextoPregunta(const PreguntaContenido& pregunta) const;
    std::shared_ptr<RecordedPicture> Etiqueta(const QString& label, int width, int height,
                                              int baseline) const;
    // An answer area of a question without answer labels: empty, as wide as the page so far.
    std::shared_ptr<RecordedPicture> AreaVacia() const;
    // The answer areas: marks with their labels one under another (an extra text box after the
    // last one when the attribute asks for it) or side by side on one line; a popup menu showing
    // the first label; a list box of the labels.
    std::shared_ptr<RecordedPicture> AreaColumna(const std::shared_ptr<RecordedPicture>& mark,
                                                 const QStringList& labels,
                                                 const QuestionAttribute& atributo) const;
    std::shared_ptr<RecordedPicture> AreaFila(const std::shared_ptr<RecordedPicture>& mark,
                                              const QStringList& labels) const;
    std::shared_ptr<RecordedPicture> AreaPopUp(const QString& first);
    std::shared_ptr<RecordedPicture> AreaLista(const QStringList& labels) const;
    // The grid of a group: column labels over one row per member text, a radio button per cell.
    std::shared_ptr<RecordedPicture> Rejilla(const std::shared_ptr<RecordedPicture>& radio,
                                             const QStringList& labels, const QStringList& rows) const;
    std::shared_ptr<RecordedPicture> CajaAdicional(const QuestionAttribute& atributo) const;
    // Question text above or beside the answer area, captions and separator: the block of the
    // choice questions.
    void ComponerBloque(const PreguntaContenido& pregunta, const std::shared_ptr<RecordedPicture>& texto,
                        const std::shared_ptr<const RecordedPicture>& area);
    // Question text with its widget below or beside it, on the page colour: the block of open and
    // date questions.
    void ComponerBloqueCampo(const PreguntaContenido& pregunta, const std::shared_ptr<RecordedPicture>& texto,
                             const std::shared_ptr<const RecordedPicture>& widget);
    // Stores a newly drawn answer area in the drawing's dictionary.
    void Guardar(int preid, const std::shared_ptr<RecordedPicture>& area);
    void Agregar(const std::shared_ptr<RecordedPicture>& block);

    QColor Color(const QString& text) const;
    PageFont FuentePagina(bool bold) const;
    PageFont FuenteRespuesta(int size) const;
    PageFont FuentePregunta() const;
    PageFont FuenteValidacion() const;

    std::shared_ptr<const PageTextMetrics> metrics_;
    PageWidgets widgets_;

    QString tipoFuentePagina_;
    QString tipoFuentePregunta_;
    QString tipoFuenteRespuesta_;
    int tamanoFuentePagina_ = 0;
    int tamanoFuentePregunta_ = 0;
    int tamanoFuenteRespuesta_ = 0;
    QString colorPagina_;
    QString colorTextoPagina_;
    QString colorTextoPregunta_;
    QString colorTextoRequerido_;
    QString colorTextoRespuesta_;
    int paginaPagID_ = 0;
    int anchoCanvas_ = 0;
    int altoCanvas_ = 0;
    int idPreguntaSeleccionada_ = 0;
    Database* db_ = nullptr;
    bool verValidacion_ = false;
    bool verAutoNumero_ = false;
    qreal relacionPixeles_ = 1.0;
    int yInicioMascara_ = 0;
    int altoMascara_ = 0;

    // One drawing's state: the working width, the dictionary it reads and fills, the blocks.
    int anchoTodo_ = 0;
    // The working width when the question being drawn began.
    int anchoDibujo_ = 0;
    PagePictureCache* diccPicTemp_ = nullptr;
    std::vector<std::shared_ptr<RecordedPicture>> arregloPic_;
};
