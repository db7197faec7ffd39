/*
 * Lays out and paints a ruled table from the content given to SetNombreTabla. Column widths are
 * measured from the texts, while rows follow a fixed step of 26 pixels; size, cuts, rules and cell
 * positions are all computed from these two. Nothing measured is stored, so Tamano and Pintar
 * agree only when they are given the same metrics.
 */
#include "analysis/DibujarTabla.h"

#include <QPainter>

#include "analysis/DibujarDetalle.h"
#include "analysis/FontTextMetrics.h"

void DibujarTabla::SetNombreTabla(const QStringList& headings, const QList<QStringList>& rows) {
    headings_ = headings;
    rows_ = rows;
}

// The fraction is dropped: a text size of 11 would give 13.
int DibujarTabla::AltoEncabezado() {
    const int size = ChartFont::kDefaultSize;
    return static_cast<int>(size + size / 4.0);
}

QList<int> DibujarTabla::LineasHorizontales(int rows) {
    // The rule under the heading and under every row but the last, whose place the frame takes.
    QList<int> lines;
    for (int row = 0; row < rows; ++row) {
        // 26 is the row's 16 pixels plus the 10 below it. With a heading height of 13, three rows
        // give rules at 18, 44 and 70, and the table is 96 high.
        lines << AltoEncabezado() + 5 + 26 * row;
    }
    return lines;
}

QList<int> DibujarTabla::LineasVerticales(const QList<int>& widths) {
    // In the middle of the gap between two columns; none after the last.
    QList<int> lines;
    int right = 0;
    // Widths 50, 30 and 40 give rules at 60 and 100. Texts start 5 pixels in, so the first
    // column's text ends at 55 and the second's starts at 65.
    for (qsizetype column = 0; column + 1 < widths.size(); ++column) {
        right += widths.at(column) + 10;
        lines << right;
    }
    return lines;
}

namespace {

const ChartTextMetrics& Medida(const ChartTextMetrics* metrics) {
    static const FontTextMetrics real;
    return metrics != nullptr ? *metrics : real;
}

}  // namespace

QList<int> DibujarTabla::Anchos(const ChartTextMetrics& measure) const {
    const ChartFont bold = DibujarDetalle::Fuente(true);
    const ChartFont plain = DibujarDetalle::Fuente(false);
    QList<int> widths;
    for (qsizetype column = 0; column < headings_.size(); ++column) {
        int widest = static_cast<int>(measure.Width(bold, headings_.at(column)));
        for (const QStringList& row : rows_) {
            // value() gives an empty text where a row is shorter than the headings. Cells beyond
            // the last heading are neither measured nor drawn.
            widest = std::max(widest, static_cast<int>(measure.Width(plain, row.value(column))));
        }
        widths << widest;
    }
    return widths;
}

QSize DibujarTabla::Tamano(const ChartTextMetrics* metrics) const {
    int width = 0;
    for (const int widest : Anchos(Medida(metrics))) {
        width += widest + 10;
    }
    // Without headings the width would be 0, and Dibujar could not paint on the resulting null
    // picture.
    return {std::max(width, 1), AltoEncabezado() + 5 + 26 * static_cast<int>(rows_.size())};
}

QList<int> DibujarTabla::Cortes() const {
    QList<int> cuts;
    for (const int y : LineasHorizontales(static_cast<int>(rows_.size()))) {
        // One pixel below the rule, so the rule stays with the part above the cut.
        cuts << y + 1;
    }
    return cuts;
}

QImage DibujarTabla::Dibujar(const ChartTextMetrics* metrics) const {
    const QSize size = Tamano(metrics);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Pintar(painter, metrics);
    return picture;
}

void DibujarTabla::Pintar(QPainter& painter, const ChartTextMetrics* metrics, const QRect& visible) const {
    const ChartTextMetrics& measure = Medida(metrics);
    const ChartFont bold = DibujarDetalle::Fuente(true);
    const ChartFont plain = DibujarDetalle::Fuente(false);
    const int rows = static_cast<int>(rows_.size());
    const int h = AltoEncabezado();
    const QList<int> widths = Anchos(measure);
    const QSize size = Tamano(metrics);
    const QRect shown = visible.isEmpty() ? QRect(QPoint(0, 0), size) : visible;
    painter.save();
    painter.setPen(Qt::black);
    int left = 5;
    for (qsizetype column = 0; column < headings_.size(); ++column) {
        painter.save();
        // Intersecting keeps a clip the caller has set; replacing it would let texts show outside
        // the caller's area.
        painter.setClipRect(QRect(left, 0, widths.at(column), size.height()), Qt::IntersectClip);
        if (shown.top() < h + 5) {
            DibujarDetalle::Texto(painter, bold, headings_.at(column), left, h - h / 10, 0);
        }
        for (int row = 0; row < rows; ++row) {
            const int top = h + 10 + 26 * row;
            // Skips rows outside the shown band, with some pixels to spare below the text. With h
            // = 13, row 0 has top 23 and is left out once shown begins at 49 or lower, or ends
            // above 18.
            if (top + 26 <= shown.top() || top - 5 > shown.bottom()) {
                continue;
            }
            DibujarDetalle::Texto(painter, plain, rows_.at(row).value(column), left,
                                  top + kAltoFila - kAltoFila / 8, 0);
        }
        // Lifts this column's clip; otherwise the next column's would be intersected with it and
        // come out empty.
        painter.restore();
        left += widths.at(column) + 10;
    }
    // A one-pixel outline covers one pixel more than the given width and height, hence the - 1 to
    // keep the right and bottom edges inside.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    for (const int y : LineasHorizontales(rows)) {
        painter.drawLine(0, y, size.width(), y);
    }
    for (const int x : LineasVerticales(widths)) {
        painter.drawLine(x, 0, x, size.height());
    }
    painter.restore();
}
