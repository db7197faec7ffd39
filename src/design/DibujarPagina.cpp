// DibujarPagina: settings, the page, styled text, captions, measuring and the selection mask. The
// question blocks are in DibujarPaginaBloques.cpp.
#include "design/DibujarPagina.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cstdio>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/text/ColorHelpers.h"
#include "design/PagePictureCache.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"

namespace {

// Turns a survey page into one recorded picture by drawing a column of blocks and stacking them.
// Pagina first lets ValidarDatos fill in defaults and refuse an unusable setup, then adds the
// message block and hands the question records to Pregunta, which picks the drawing method by
// type. Blocks gather in arregloPic_ and are composed once their sizes are known. The working
// widths, the block list and the borrowed cache pointer are members shared during one drawing, so
// drawings on one renderer must not overlap. ColocarEstiloTexto lays out styled text, the small
// measuring methods size labels and captions, and Mascara works separately from the band last set.
bool IsLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The lines of the text drawn one line height apart from (x, y), y being the first baseline.
void DrawLines(RecordedPicture& picture, const QStringList& lines, int x, int y, int lineHeight,
               const PageFont& font, const QColor& color) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An empty line is not drawn but still takes up its height, because the offset comes from
        // i.
        if (!lines.at(i).isEmpty()) {
            picture.DrawText(lines.at(i), x, y + static_cast<int>(i) * lineHeight, font, color);
        }
    }
}

}  // namespace

// A null passed explicitly for the metrics is replaced by the font metrics too, since the methods
// here dereference metrics_ without a check.
DibujarPagina::DibujarPagina(std::shared_ptr<const PageSkin> skin,
                             std::shared_ptr<const PageTextMetrics> metrics)
    : metrics_(metrics ? std::move(metrics) : PageTextMetrics::Fonts()), widgets_(std::move(skin)) {}

// The defaults are written before any check, so they stay in the settings even when the answer is
// an error.
int DibujarPagina::ValidarDatos() {
    auto fill = [](QString& value, const char* fallback) {
        if (value.isEmpty()) {
            value = QString::fromLatin1(fallback);
        }
    };
    fill(colorPagina_, "255,255,255");
    fill(colorTextoPagina_, "0,0,0");
    fill(colorTextoPregunta_, "0,0,0");
    fill(colorTextoRequerido_, "255,0,0");
    fill(colorTextoRespuesta_, "0,0,0");
    fill(tipoFuentePagina_, "Arial");
    fill(tipoFuentePregunta_, "Arial");
    fill(tipoFuenteRespuesta_, "Arial");
    for (int* size : {&tamanoFuentePagina_, &tamanoFuentePregunta_, &tamanoFuenteRespuesta_}) {
        if (*size == 0) {
            *size = 12;
        }
    }
    // This has to come before the page lookup, which needs a live connection.
    if (db_ == nullptr || !db_->IsConnected()) {
        return kSinConexion;
    }
    Diccionario datos;
    if (Paginas(db_).ObtenerDatos(paginaPagID_, datos) < 0) {
        return kPaginaNoExiste;
    }
    if (anchoCanvas_ == 0) {
        return kSinAncho;
    }
    if (altoCanvas_ == 0) {
        return kSinAlto;
    }
    return 1;
}

// The blocks are drawn before the page picture exists, because its width is that of the widest
// block and its height their sum. A null cache with useCache set acts like no cache in Pregunta's
// lookup.
std::shared_ptr<RecordedPicture> DibujarPagina::Pagina(QList<int>& ids, QList<int>& heights,
                                                       PagePictureCache* cache, bool useCache) {
    if (ValidarDatos() <= 0) {
        return nullptr;
    }
    ids.clear();
    heights.clear();
    // Without the cache a drawing stores nothing: no later drawing could reuse it.
    diccPicTemp_ = useCache ? cache : nullptr;
    const PageContentReader reader(db_);
    const PaginaContenido pagina = reader.Pagina(paginaPagID_);
    // The working width starts from the canvas again, so nothing carries over from an earlier
    // drawing.
    anchoTodo_ = anchoCanvas_;
    arregloPic_.clear();
    QList<int> idImagen;
    BloqueMensaje(pagina);
    idImagen << 0;
    // The page's rows in one statement and their numbers in one walk of the survey.
    const QList<QuestionRecord> registros = reader.Registros(paginaPagID_);
    const QHash<int, int> numeros = reader.Numeros(paginaPagID_);
    // The loop has no increment of its own, since one block may stand for several records: a group
    // of four starting at index 2 continues at 6.
    for (qsizetype i = 0; i < registros.size();) {
        // The block count before the question serves both to undo a failed drawing and to tell
        // whether a block was added.
        const std::size_t blocks = arregloPic_.size();
        int step = 1;
        const int preid = registros.at(i).preid;
        try {
            step = Pregunta(reader.Pregunta(registros.at(i), numeros.value(preid), verValidacion_), reader);
        } catch (const RuntimeException& failure) {
            // A question that cannot be drawn (a damaged validation or answer row) leaves only
            // itself out of the page.
            std::fprintf(stderr, "question %d not drawn: %s\n", preid, qPrintable(failure.Message()));
            // Blocks added before the failure are dropped. step is still 1 here, so the walk goes
            // on with the very next record.
            arregloPic_.resize(blocks);
        }
        // A question that drew no block lists no id, so that ids, heights and blocks stay aligned.
        if (arregloPic_.size() > blocks) {
            // One id is added however many blocks arrived, so a call of Pregunta must add no more
            // than one block.
            idImagen << preid;
        }
        i += step;
    }
    int width = 0;
    int height = 0;
    for (const auto& block : arregloPic_) {
        heights << block->Height();
        width = std::max(width, block->Width());
        height += block->Height();
    }
    ids = idImagen;
    auto page = std::make_shared<RecordedPicture>(width, height, Color(colorPagina_));
    // Heights of 60, 120 and 90 put the blocks at 0, 60 and 180 on a page 270 high.
    int top = 0;
    for (const auto& block : arregloPic_) {
        page->DrawPicture(block, 10, top);
        top += block->Height();
    }
    arregloPic_.clear();
    // The cache belongs to the caller, so the pointer is not kept beyond the drawing.
    diccPicTemp_ = nullptr;
    return page;
}

// The question is taken by value because the answer labels are filled in here, and only for the
// types that show them. A type without a branch adds no block and counts as one record.
int DibujarPagina::Pregunta(PreguntaContenido pregunta, const PageContentReader& reader) {
    const int preid = pregunta.registro.preid;
    std::shared_ptr<const RecordedPicture> cached;
    // The width is noted before the block is drawn, as cached areas are matched against the width
    // at the question's start.
    anchoDibujo_ = anchoTodo_;
    if (diccPicTemp_ != nullptr) {
        const DibujarPaginaStructure* entry = diccPicTemp_->Find(preid);
        // An area drawn for another screen would show blurred or too sharp, one drawn for another
        // page width would keep the page as wide as the window was: drawn anew.
        if (entry != nullptr && qFuzzyCompare(entry->Ratio, relacionPixeles_) &&
            entry->Ancho == anchoDibujo_) {
            // Sharing ownership keeps the area alive while the block is drawn, even if its cache
            // entry is replaced meanwhile.
            cached = entry->MyP;
        }
    }
    const int tipid = pregunta.registro.tipid;
    if (tipid == QuestionTypes::Numero(QuestionTypes::Tipo::Abierta)) {
        CrearPreguntaAbierta(pregunta, cached);
    } else if (QuestionTypes::EsSeleccionSimple(tipid)) {
        pregunta.etiquetas = reader.Etiquetas(preid);
        CrearPreguntaSeleccionSimple(pregunta, cached);
    } else if (QuestionTypes::EsSeleccionMultiple(tipid)) {
        pregunta.etiquetas = reader.Etiquetas(preid);
        CrearPreguntaSeleccionMultiple(pregunta, cached);
    } else if (QuestionTypes::EsGrupo(tipid)) {
        pregunta.etiquetas = reader.Etiquetas(preid);
        // At least 1 is returned because Pagina advances by this number; a 0 would keep it on the
        // same record for ever.
        return std::max(1, CrearPreguntaEvaluacion(pregunta, cached));
    } else if (QuestionTypes::EsFecha(tipid)) {
        CrearPreguntaFecha(pregunta, cached);
    }
    return 1;
}

// A block owns its top row but not the row below it: with heights 60 and 120, y = 59 gives 0, y =
// 60 gives 1 and y = 180 gives -1. A block of height 0 is never found.
int DibujarPagina::BloqueEnAltura(const QList<int>& heights, int y) {
    int top = 0;
    for (qsizetype k = 0; k < heights.size(); ++k) {
        if (y >= top && y < top + heights.at(k)) {
            return static_cast<int>(k);
        }
        top += heights.at(k);
    }
    return -1;
}

// A block is added even for an empty message, because Pagina lists the id 0 for it without
// looking.
void DibujarPagina::BloqueMensaje(const PaginaContenido& pagina) {
    const auto texto =
        ColocarEstiloTexto(pagina.mensaje, anchoCanvas_ - 10, Color(colorTextoPagina_), false, false, {});
    auto block = std::make_shared<RecordedPicture>(texto->Width(), texto->Height() + 10, Color(colorPagina_));
    block->DrawPicture(texto, 1, 1);
    Agregar(block);
}

void DibujarPagina::Agregar(const std::shared_ptr<RecordedPicture>& block) {
    arregloPic_.push_back(block);
}

// The text is cut into its style runs, the height is measured on the whole, and the runs are then
// placed one after another with x and y as a pen. Wrapping is decided run by run: a run stays on
// the current line only if it fits there entirely.
std::shared_ptr<RecordedPicture> DibujarPagina::ColocarEstiloTexto(const StyledText& styled, int width,
                                                                   const QColor& color, bool required,
                                                                   bool numbered,
                                                                   const QString& autonumero) const {
    width = std::max(width, 1);
    struct Run {
        QString text;
        ModFuncionesGenerales::StyledRun style;
    };
    QList<Run> runs;
    for (const auto& run : styled.runs) {
        runs.append({styled.text.mid(run.start, run.length), run});
    }
    QString text = styled.text;
    if (required) {
        const QString mark = QStringLiteral(" *");
        // The mark goes into text for the height measurement and into the runs for drawing;
        // leaving out either would make the two disagree.
        text += mark;
        // A mark joined to a bold, italic or underlined run would take on its style, so it then
        // becomes a plain run of its own. The same happens when there are no runs.
        const bool plainEnd = !runs.isEmpty() && !runs.last().style.bold && !runs.last().style.italic &&
                              !runs.last().style.underline;
        if (plainEnd) {
            runs.last().text += mark;
        } else {
            runs.append({mark, {}});
        }
    }
    const QString prefix = numbered ? autonumero + QStringLiteral(") ") : QString();
    // Every layout decision is measured on the whole text set in bold.
    const PageFont measuring = FuentePagina(true);
    const int lineHeight = metrics_->LineHeight(measuring);
    const int height = lineHeight + metrics_->TextHeight(measuring, prefix + text, width);
    auto picture = std::make_shared<RecordedPicture>(width, height, Color(colorPagina_));
    int x = 1;
    if (numbered) {
        DrawLines(*picture, metrics_->Lines(measuring, prefix, width), 1, lineHeight, lineHeight, measuring,
                  color);
        // The first run starts right behind the number: a prefix 20 pixels wide leaves x at 21.
        x = 1 + static_cast<int>(metrics_->Width(measuring, prefix));
    }
    int y = lineHeight;
    for (const Run& run : runs) {
        PageFont font = FuentePagina(run.style.bold);
        font.italic = run.style.italic;
        font.underline = run.style.underline;
        // A run that does not fit beside what stands on the line, or that begins or ends a line
        // itself, starts a new one.
        const bool ownLine =
            !run.text.isEmpty() && (IsLineEnd(run.text.front()) || IsLineEnd(run.text.back()));
        // At width 300, a run of 80 pixels at x = 250 would reach 330 and moves down a line. The x
        // > 1 test keeps an overlong run from leaving a blank line when it already stands at the
        // start.
        if ((x > 1 && x + metrics_->Width(measuring, run.text) > width) || ownLine) {
            x = 1;
            y += lineHeight;
        }
        const QStringList lines = metrics_->Lines(font, run.text, width);
        DrawLines(*picture, lines, x, y, lineHeight, font, color);
        // The next run goes on after the last line drawn, below the lines this run filled.
        x += static_cast<int>(metrics_->Width(font, lines.last()));
        y += lineHeight * static_cast<int>(lines.size() - 1);
    }
    return picture;
}

int DibujarPagina::CalculoAltoValidacion(const PreguntaContenido& pregunta) {
    return pregunta.validacionLineas * 20;
}

int DibujarPagina::CalculoAnchoValidacion(const PreguntaContenido& pregunta) const {
    if (pregunta.validacion.isEmpty()) {
        return 0;
    }
    double width = 0;
    for (const QString& line : metrics_->Lines(FuenteValidacion(), pregunta.validacion, 0)) {
        // The widths are added up, not compared, and the fraction is dropped only from the total:
        // 40.6 and 30.6 give 71.
        width += metrics_->Width(FuenteValidacion(), line);
    }
    return static_cast<int>(width);
}

void DibujarPagina::ColocarValidacion(RecordedPicture& picture, int bottom,
                                      const PreguntaContenido& pregunta) const {
    if (pregunta.validacion.isEmpty()) {
        return;
    }
    const PageFont font = FuenteValidacion();
    // With bottom at 200 and two caption lines the band is 40 high, so the first baseline lies at
    // 170. The lines then follow at the font's own line height, not at the band's 20 pixels.
    DrawLines(picture, metrics_->Lines(font, pregunta.validacion, 0), 10,
              bottom - CalculoAltoValidacion(pregunta) + 10, metrics_->LineHeight(font), font,
              QColor(128, 128, 128));
}

// The size is fixed at 12, whatever answer size is set. The fraction is dropped, so 57.9 counts as
// 57.
int DibujarPagina::CalcularAncho(const QString& text) const {
    return static_cast<int>(metrics_->Width(FuenteRespuesta(12), text));
}

int DibujarPagina::MayorAncho(const QStringList& labels) const {
    int widest = 0;
    for (const QString& label : labels) {
        widest = std::max(widest, CalcularAncho(label));
    }
    return widest;
}

// The band is cut to the canvas, but top and bottom are reported uncut: a band at 550, 100 high,
// on a canvas of 600 gives bottom 650 and an image of 50 rows. The canvas size is the same pair of
// members the page layout uses, so setting the mask size changes that too.
QImage DibujarPagina::Mascara(int& top, int& bottom, const QColor& highlight) const {
    top = yInicioMascara_;
    bottom = yInicioMascara_ + altoMascara_;
    const int first = std::max(0, top);
    const int last = std::min(altoCanvas_, bottom);
    if (anchoCanvas_ <= 0 || last <= first) {
        return {};
    }
    QImage band(anchoCanvas_, last - first, QImage::Format_ARGB32_Premultiplied);
    // QImage comes out null when its memory cannot be allocated, and the caller then gets the same
    // null image as for a band outside the canvas.
    if (band.isNull()) {
        return {};
    }
    QColor tint = highlight;
    tint.setAlpha(127);
    band.fill(tint);
    return band;
}

QColor DibujarPagina::DefaultHighlight() {
    // The palette needs a GUI application. The cast gives null both for a console application and
    // when no application object exists, and the fixed blue is used then.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return QGuiApplication::palette().color(QPalette::Highlight);
    }
    return QColor(48, 140, 198);
}

QColor DibujarPagina::Color(const QString& text) const {
    return ModFuncionesGenerales::DescomponerColor(text);
}

// Only the weight is chosen here; ColocarEstiloTexto adds italic and underline per run on its own
// copy.
PageFont DibujarPagina::FuentePagina(bool bold) const {
    PageFont font;
    font.family = tipoFuentePagina_;
    font.size = tamanoFuentePagina_;
    font.bold = bold;
    return font;
}

PageFont DibujarPagina::FuenteRespuesta(int size) const {
    PageFont font;
    font.family = tipoFuenteRespuesta_;
    font.size = size;
    return font;
}

PageFont DibujarPagina::FuentePregunta() const {
    PageFont font;
    font.family = tipoFuentePregunta_;
    font.size = tamanoFuentePregunta_;
    return font;
}

// The family stays at PageFont's default, so the page, question and answer font settings do not
// affect captions.
PageFont DibujarPagina::FuenteValidacion() const {
    PageFont font;
    font.size = 10;
    return font;
}
