// DibujarPagina, the question blocks: open text and date, single and multiple choice, and the grid
// of a matrix or ranking group. Each builds one block picture and appends it to the page's blocks;
// each draws its answer area only when the drawing's cache holds none for the question, and then
// stores it there.
#include "common/sql/RecordSet.h"
#include "common/text/ColorHelpers.h"
#include "design/DibujarPagina.h"
#include "design/PagePicture.h"
#include "design/PagePictureCache.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"

using QuestionTypes::Numero;
using QuestionTypes::Tipo;

namespace {

constexpr int kBelow = 1;
// TextoPregunta and the two composers, ComponerBloqueCampo and ComponerBloque, test orientacion
// against this same value and must keep agreeing: the text is wrapped to 200 pixels exactly when
// the answer is placed to its right. Widening the text in one place only would push the answer
// area off or leave a gap.
constexpr int kBeside = 2;

// The room of a grid's row labels, where its first column starts.
constexpr int kRowLabelWidth = 200;

}  // namespace

// Draws the question's wording, wrapped to 200 pixels when the answer stands beside it and to the
// canvas width less 30 otherwise, so a canvas of 700 gives 670. It is drawn on every call, even
// when the answer area comes from the cache, so a changed number or required flag shows without
// touching the cache.
std::shared_ptr<RecordedPicture> DibujarPagina::TextoPregunta(const PreguntaContenido& pregunta) const {
    // Any other position stands below the text, as most questions do.
    const int width = pregunta.registro.orientacion == kBeside ? 200 : anchoCanvas_ - 30;
    return ColocarEstiloTexto(pregunta.pregunta, width, Color(colorTextoPregunta_),
                              pregunta.registro.obligatorio, verAutoNumero_, pregunta.autonumero);
}

// One line of answer text on a picture of its own, filled with the page colour. The caller
// measures the width and chooses the baseline; AreaColumna and AreaFila pass size + 3 and size * 3
// / 4 + 3, which for size 12 is a picture 15 high with its baseline at 12.
std::shared_ptr<RecordedPicture> DibujarPagina::Etiqueta(const QString& label, int width, int height,
                                                         int baseline) const {
    auto picture = std::make_shared<RecordedPicture>(width, height, Color(colorPagina_));
    picture->DrawText(label, 1, baseline, FuenteRespuesta(tamanoFuenteRespuesta_),
                      Color(colorTextoRespuesta_));
    return picture;
}

// Stands in for the answers when there are none to draw. The width is held at 1 or more so that
// the picture is never empty, even before the page has a width.
std::shared_ptr<RecordedPicture> DibujarPagina::AreaVacia() const {
    return std::make_shared<RecordedPicture>(std::max(anchoTodo_, 1), 10, Color(colorPagina_));
}

// Null means that the question has no extra box, so the caller must test the result before
// measuring it. AreaColumna is the one that asks, so answers laid out in a row, a menu or a list
// show no box.
std::shared_ptr<RecordedPicture> DibujarPagina::CajaAdicional(const QuestionAttribute& caja) const {
    if (!caja.HasExtraBox()) {
        return nullptr;
    }
    return widgets_.CrearEditField(caja.PictureExtraLines(), caja.PictureExtraCharacters());
}

// Call this only once the area is completely drawn, because Crear freezes the picture. Without a
// cache it does nothing and the caller goes on with the picture it holds.
void DibujarPagina::Guardar(int preid, const std::shared_ptr<RecordedPicture>& area) {
    if (diccPicTemp_ == nullptr) {
        return;
    }
    DibujarPaginaStructure entry;
    entry.Crear(area, relacionPixeles_);
    // Crear does not fill Ancho, so it is set here, before the entry is moved into the cache. It
    // takes anchoDibujo_ and not anchoTodo_, which CrearPreguntaEvaluacion may widen halfway
    // through a page.
    entry.Ancho = anchoDibujo_;
    diccPicTemp_->Store(preid, std::move(entry));
}

// ---- Open text and date ----

void DibujarPagina::CrearPreguntaAbierta(const PreguntaContenido& pregunta,
                                         std::shared_ptr<const RecordedPicture> cached) {
    const auto texto = TextoPregunta(pregunta);
    if (!cached) {
        const QuestionAttribute& caja = pregunta.registro.atributo;
        // The field's size comes from the question's own attribute, in lines and characters, and
        // not from the page width. The date widget below has no such setting and takes only the
        // page colour.
        const auto box = widgets_.CrearEditField(caja.PictureLines(), caja.PictureCharacters());
        Guardar(pregunta.registro.preid, box);
        cached = box;
    }
    ComponerBloqueCampo(pregunta, texto, cached);
}

void DibujarPagina::CrearPreguntaFecha(const PreguntaContenido& pregunta,
                                       std::shared_ptr<const RecordedPicture> cached) {
    const auto texto = TextoPregunta(pregunta);
    if (!cached) {
        const auto widget = widgets_.CrearEditFieldCalendario(Color(colorPagina_));
        Guardar(pregunta.registro.preid, widget);
        cached = widget;
    }
    ComponerBloqueCampo(pregunta, texto, cached);
}

// Joins the text and an input field into one block, for the open and date questions. With a text
// of 300 x 40 above a widget of 200 x 25 the block is 310 wide and 65 high before any validation:
// the widget covers rows 35 to 59, which leaves 5 rows under it for the closing line.
void DibujarPagina::ComponerBloqueCampo(const PreguntaContenido& pregunta,
                                        const std::shared_ptr<RecordedPicture>& texto,
                                        const std::shared_ptr<const RecordedPicture>& widget) {
    int width = 0;
    int height = 0;
    QPoint place;
    if (pregunta.registro.orientacion == kBeside) {
        width = texto->Width() + widget->Width();
        // A widget at least as tall as the text gets 5 rows more, to stay clear of the closing
        // line: with a text of 40, a widget of 40 makes 45 and one of 25 leaves 40.
        height = widget->Height() < texto->Height() ? texto->Height() : widget->Height() + 5;
        place = QPoint(texto->Width(), 0);
    } else {
        // The widget stands over the last 5 pixel rows of the text, which hold no ink.
        width = std::max(texto->Width(), widget->Width());
        height = texto->Height() + widget->Height();
        place = QPoint(0, texto->Height() - 5);
    }
    // The validation can be wider than both the text and the widget, so its width has to count
    // before the picture is made; its height is added in the same step.
    width = std::max(width, CalculoAnchoValidacion(pregunta));
    auto block = std::make_shared<RecordedPicture>(width + 10, height + CalculoAltoValidacion(pregunta),
                                                   Color(colorPagina_));
    block->DrawPicture(texto, 0, 0);
    block->DrawPicture(widget, place.x(), place.y());
    ColocarValidacion(*block, block->Height(), pregunta);
    // Drawn last and on the bottom pixel row, so that nothing placed earlier covers the line that
    // closes the block.
    block->DrawPicture(widgets_.CrearLinea(anchoTodo_, Color(colorPagina_)), 1, block->Height() - 1);
    Agregar(block);
}

// ---- Single and multiple choice ----

void DibujarPagina::CrearPreguntaSeleccionSimple(const PreguntaContenido& pregunta,
                                                 std::shared_ptr<const RecordedPicture> cached) {
    const auto texto = TextoPregunta(pregunta);
    if (!cached) {
        std::shared_ptr<RecordedPicture> area;
        // This test must come first: AreaPopUp is given the first label and AreaColumna reads the
        // last picture, and neither exists in an empty list.
        if (pregunta.etiquetas.isEmpty()) {
            area = AreaVacia();
        } else if (pregunta.registro.tipid == Numero(Tipo::Menu)) {
            area = AreaPopUp(pregunta.etiquetas.first());
        } else {
            const auto radio = widgets_.CrearRadioButton();
            // Every type other than the menu and the row falls to the column layout, so a type
            // added later is drawn as a column until it gets a branch here.
            area = pregunta.registro.tipid == Numero(Tipo::SimpleFila)
                       ? AreaFila(radio, pregunta.etiquetas)
                       : AreaColumna(radio, pregunta.etiquetas, pregunta.registro.atributo);
        }
        Guardar(pregunta.registro.preid, area);
        cached = area;
    }
    ComponerBloque(pregunta, texto, cached);
}

void DibujarPagina::CrearPreguntaSeleccionMultiple(PreguntaContenido pregunta,
                                                   std::shared_ptr<const RecordedPicture> cached) {
    const auto texto = TextoPregunta(pregunta);
    if (!cached) {
        std::shared_ptr<RecordedPicture> area;
        if (pregunta.etiquetas.isEmpty()) {
            area = AreaVacia();
        } else if (pregunta.registro.tipid == Numero(Tipo::Lista)) {
            // The list shows four answers at most: six labels give the first four, three give all
            // three. Its width is measured over these alone, so a long fifth label does not widen
            // it.
            area = AreaLista(pregunta.etiquetas.mid(0, 4));
        } else {
            const auto check = widgets_.CrearCheckBox();
            area = pregunta.registro.tipid == Numero(Tipo::MultipleFila)
                       ? AreaFila(check, pregunta.etiquetas)
                       : AreaColumna(check, pregunta.etiquetas, pregunta.registro.atributo);
        }
        Guardar(pregunta.registro.preid, area);
        cached = area;
    }
    ComponerBloque(pregunta, texto, cached);
}

// Stacks the answers, one mark and one label to a row, and puts the extra box after the last
// label. It measures all labels before it makes the picture, because the width depends on the
// longest. The list must not be empty.
std::shared_ptr<RecordedPicture> DibujarPagina::AreaColumna(const std::shared_ptr<RecordedPicture>& mark,
                                                            const QStringList& labels,
                                                            const QuestionAttribute& atributo) const {
    const int size = tamanoFuenteRespuesta_;
    const int n = static_cast<int>(labels.size());
    const int markHeight = mark->Height();
    const int rowHeight = size < markHeight ? markHeight : size;
    // The 10 taken off here returns with the size + 20 added when the picture is made. For three
    // answers of size 12 and a mark 16 high this is 2 * 26 - 10 = 42, then 74 in all; the last row
    // starts at 44 and its label ends at 59.
    int height = (n - 1) * (rowHeight + 10) - 10;
    int width = anchoTodo_;
    QList<std::shared_ptr<RecordedPicture>> pictures;
    for (const QString& label : labels) {
        const int labelWidth =
            static_cast<int>(metrics_->Width(FuenteRespuesta(size), label)) + EspaciadoAdicional(size);
        pictures << Etiqueta(label, labelWidth, size + 3, size * 3 / 4 + 3);
        width = std::max(width, mark->Width() + 6 + labelWidth);
    }
    const int lastWidth = pictures.last()->Width();
    const auto box = CajaAdicional(atributo);
    if (box) {
        width = std::max(width, lastWidth + box->Width());
        height += box->Height() - 20;
    }
    auto area = std::make_shared<RecordedPicture>(width, height + size + 20, Color(colorPagina_));
    // Rows stand a text line and 10 pixels apart, whatever the mark's height.
    for (int i = 0; i < n; ++i) {
        area->DrawPicture(mark, 1, i * (size + 10));
        area->DrawPicture(pictures.at(i), mark->Width() + 5, i * (size + 10));
    }
    if (box) {
        // The box starts 5 pixels above the last row, so with three answers of size 12 its top is
        // at 39. A single answer stands at 0, where the same step would put the box above the
        // picture's edge.
        area->DrawPicture(box, mark->Width() + 5 + lastWidth + 5, n >= 2 ? (n - 1) * (size + 10) - 5 : 0);
    }
    return area;
}

// Sets the answers side by side in two passes, the first to find the total width and the second to
// draw. Both must add the same amounts for an answer: mark, 5, text and 20. With a mark of 16 and
// texts of 30 and 50 the width is 71 + 91 = 162, and the second mark stands at x = 72.
std::shared_ptr<RecordedPicture> DibujarPagina::AreaFila(const std::shared_ptr<RecordedPicture>& mark,
                                                         const QStringList& labels) const {
    const int size = tamanoFuenteRespuesta_;
    const int rowHeight = size < mark->Height() ? mark->Height() : size;
    QList<int> textWidths;
    int width = 0;
    for (const QString& label : labels) {
        textWidths << static_cast<int>(metrics_->Width(FuenteRespuesta(size), label));
        width += mark->Width() + 5 + textWidths.last() + 20;
    }
    auto area =
        std::make_shared<RecordedPicture>(std::max(anchoTodo_, width), rowHeight + 10, Color(colorPagina_));
    // One line, never wrapped: the area grows to hold it.
    int x = 1;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        area->DrawPicture(mark, x, 1);
        x += mark->Width() + 5;
        // The label's picture is wider than the measured text by the additional spacing, which x
        // does not count; that extra reaches into the 20 pixel gap before the next mark.
        area->DrawPicture(
            Etiqueta(labels.at(i), textWidths.at(i) + EspaciadoAdicional(size), size + 3, size * 3 / 4 + 3),
            x, 1);
        x += textWidths.at(i) + 20;
    }
    return area;
}

std::shared_ptr<RecordedPicture> DibujarPagina::AreaPopUp(const QString& first) {
    // The popup shows its first answer; the others neither widen it nor appear.
    const auto popup =
        widgets_.CrearPopUp(CalcularAncho(first), first, tipoFuenteRespuesta_, Color(colorPagina_));
    if (anchoTodo_ >= popup->Width()) {
        anchoTodo_ = std::max(anchoTodo_, 1);
    }
    auto area =
        std::make_shared<RecordedPicture>(std::max(anchoTodo_, popup->Width()), 30, Color(colorPagina_));
    area->DrawPicture(popup, 1, 1);
    return area;
}

std::shared_ptr<RecordedPicture> DibujarPagina::AreaLista(const QStringList& labels) const {
    const auto list = widgets_.CrearLista(MayorAncho(labels), labels, tipoFuenteRespuesta_);
    auto area = std::make_shared<RecordedPicture>(std::max(anchoTodo_, list->Width()), list->Height() + 10,
                                                  Color(colorPagina_));
    area->DrawPicture(list, 1, 1);
    return area;
}

// Joins the text and an answer area for the choice questions, and for a matrix member without a
// group. Unlike ComponerBloqueCampo it neither lifts the area over the text nor adds a margin,
// since an area already brings its own spare rows. The area is drawn after the text and wins where
// the two touch.
void DibujarPagina::ComponerBloque(const PreguntaContenido& pregunta,
                                   const std::shared_ptr<RecordedPicture>& texto,
                                   const std::shared_ptr<const RecordedPicture>& area) {
    int width = 0;
    int height = 0;
    QPoint place;
    if (pregunta.registro.orientacion == kBeside) {
        width = texto->Width() + area->Width();
        height = std::max(texto->Height(), area->Height());
        place = QPoint(texto->Width(), 1);
    } else {
        width = std::max(texto->Width(), area->Width());
        height = texto->Height() + area->Height();
        place = QPoint(1, texto->Height());
    }
    width = std::max(width, CalculoAnchoValidacion(pregunta));
    auto block = std::make_shared<RecordedPicture>(width, height + CalculoAltoValidacion(pregunta),
                                                   Color(colorPagina_));
    block->DrawPicture(texto, 1, 1);
    block->DrawPicture(area, place.x(), place.y());
    ColocarValidacion(*block, block->Height(), pregunta);
    block->DrawPicture(widgets_.CrearLinea(anchoTodo_, Color(colorPagina_)), 1, block->Height() - 1);
    Agregar(block);
}

// ---- Matrix and ranking groups ----

int DibujarPagina::CrearPreguntaEvaluacion(const PreguntaContenido& pregunta,
                                           std::shared_ptr<const RecordedPicture> cached) {
    const auto radio = widgets_.CrearRadioButton();
    Preguntas preguntas(db_);
    QList<int> miembros;
    if (preguntas.ObtenerPreguntaIDMatriz(pregunta.matid, miembros) < 1) {
        // A member whose group is gone still shows on the page, with its own text and no grid.
        ComponerBloque(pregunta, TextoPregunta(pregunta), AreaVacia());
        return 1;
    }
    DatosGrupo datos;
    QList<int> filas;
    preguntas.ObtenerDatosMatriz(pregunta.matid, datos, filas);
    const StyledText titulo = StyledText::Stored(datos.TituloSinNumero, datos.Estilo);
    // The wording and style are the group's, but the required flag and the number are those of the
    // question passed in.
    const auto tituloPic =
        ColocarEstiloTexto(titulo, anchoCanvas_ - 30, Color(colorTextoPregunta_),
                           pregunta.registro.obligatorio, verAutoNumero_, pregunta.autonumero);
    const int count = static_cast<int>(filas.size());
    if (!cached) {
        QStringList textos;
        for (int j = 0; j < count; ++j) {
            // The count comes from filas and the ids from miembros, so the two are matched by
            // position; value() gives id 0 instead of reading past the end when miembros is
            // shorter.
            textos << preguntas.ObtenerPregunta(miembros.value(j), false);
        }
        const auto grid = Rejilla(radio, pregunta.etiquetas, textos);
        Guardar(pregunta.registro.preid, grid);
        cached = grid;
    }
    // This widens the page itself and not just the block. With a working width of 600 and a grid
    // of 750, the areas drawn after it on the page are made at least 750 wide; those already drawn
    // keep their width.
    anchoTodo_ = std::max({anchoTodo_, cached->Width(), CalculoAnchoValidacion(pregunta), 1});
    auto block = std::make_shared<RecordedPicture>(
        anchoTodo_, tituloPic->Height() + cached->Height() + CalculoAltoValidacion(pregunta),
        Color(colorPagina_));
    block->DrawPicture(tituloPic, 0, 0);
    // The 5 pixels above the grid are not counted: its last rows (page colour under the last
    // radio buttons) fall into the caption band.
    block->DrawPicture(cached, 0, tituloPic->Height() + 5);
    ColocarValidacion(*block, block->Height(), pregunta);
    block->DrawPicture(widgets_.CrearLinea(anchoTodo_, Color(colorPagina_)), 1, block->Height() - 1);
    Agregar(block);
    return count;
}

// Builds the grid in three steps: it measures the columns, draws the header with the answer
// labels, then makes one picture for each row and stacks them. The starts and widths found in the
// first step place both the labels and the radio buttons, which keeps the columns aligned.
std::shared_ptr<RecordedPicture> DibujarPagina::Rejilla(const std::shared_ptr<RecordedPicture>& radio,
                                                        const QStringList& labels,
                                                        const QStringList& rows) const {
    const int size = tamanoFuenteRespuesta_;
    const int labelHeight = static_cast<int>((size + 3) + size / 4.0);
    QList<int> widths;
    QList<int> starts;
    int columns = 0;
    for (const QString& label : labels) {
        widths << static_cast<int>(metrics_->Width(FuenteRespuesta(size), label) + EspaciadoAdicional(size));
        // The start is taken before columns grows, so it is the left edge of this column. Labels
        // 40 and 60 wide start at 200 and 260 and bring columns to 140.
        starts << kRowLabelWidth + columns;
        columns += widths.last() + 20;
    }
    // The last label ends 10 pixels before kRowLabelWidth + columns, so the part of the header
    // that may reach past the grid's edge is blank.
    auto header = std::make_shared<RecordedPicture>(250 + columns, labelHeight, Color(colorPagina_));
    for (qsizetype k = 0; k < labels.size(); ++k) {
        header->DrawPicture(Etiqueta(labels.at(k), widths.at(k), labelHeight, labelHeight * 3 / 4),
                            starts.at(k) + 10, 0);
    }
    const int rowWidth = std::max(kRowLabelWidth + columns, anchoTodo_);
    const PageFont font = FuentePregunta();
    const int lineHeight = metrics_->LineHeight(font);
    QList<std::shared_ptr<RecordedPicture>> pictures;
    for (const QString& text : rows) {
        const QStringList lines = metrics_->Lines(font, text, kRowLabelWidth);
        // The label is one line taller than its wrapped text because the first baseline stands a
        // full line down; two lines of 15 make 45, with baselines at 15 and 30, and the spare line
        // holds the descenders.
        auto rowLabel = std::make_shared<RecordedPicture>(
            kRowLabelWidth, lineHeight + static_cast<int>(lines.size()) * lineHeight, Color(colorPagina_));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // An empty line is not drawn but still takes its height, so blank lines in the
            // question's text are kept.
            if (!lines.at(i).isEmpty()) {
                rowLabel->DrawText(lines.at(i), 1, lineHeight * static_cast<int>(i + 1), font,
                                   Color(colorTextoPregunta_));
            }
        }
        const int rowHeight =
            radio->Height() < rowLabel->Height() ? rowLabel->Height() : radio->Height() + 10;
        auto row = std::make_shared<RecordedPicture>(rowWidth, rowHeight, Color(colorPagina_));
        row->DrawPicture(rowLabel, 1, 1);
        for (qsizetype k = 0; k < labels.size(); ++k) {
            // Puts the button near the middle of its label: for a label of 40 in the column at 200
            // the label covers 210 to 250 and the button starts at 225.
            row->DrawPicture(radio, starts.at(k) + (widths.at(k) + 10) / 2, 5);
        }
        pictures << row;
    }
    // A group whose members are all gone shows its column labels over no row.
    int height = labelHeight;
    for (const auto& row : pictures) {
        height += row->Height();
    }
    auto grid = std::make_shared<RecordedPicture>(pictures.isEmpty() ? rowWidth : pictures.first()->Width(),
                                                  height, Color(colorPagina_));
    grid->DrawPicture(header, 0, 0);
    int top = labelHeight;
    for (const auto& row : pictures) {
        grid->DrawPicture(row, 0, top);
        top += row->Height();
    }
    return grid;
}
