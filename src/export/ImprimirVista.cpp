/*
 * Composes an Analysis view into a stack of bands and puts that stack either on one picture or on
 * sheets. DeVista picks the composer for the kind of view on show, and the composer returns a
 * Vista whose bands hold an area and a closure that paints it. Imagen paints every band at its
 * place in the view; for paper, Paginar turns the bands into pieces and PintarHoja then paints
 * those of one sheet. The closures capture by value, so a band can be painted after the composer
 * has returned, and each must set the font it depends on, because painter state is restored
 * between bands.
 */
#include "export/ImprimirVista.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "analysis/AnalysisSectionTexts.h"
#include "analysis/DibujarTabla.h"
#include "analysis/FormatNumber.h"
#include "analysis/TablaCruzada.h"
#include "analysis/clsDatosRespuesta.h"
#include "common/platform/PlatformServices.h"
#include "document/Respuestas.h"

namespace ImprimirVista {

namespace {

constexpr int kAltoFila = 12;
// Serves both as the left edge of the open answers' text column and as the amount taken off the
// view's width to wrap that text, so measuring and painting have to use the same value.
constexpr int kMargenAbiertas = 65;

// The answer rows stand 12 points apart: their texts are set small enough not to run into each other.
void FuenteFilas(QPainter& p, bool bold) {
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(bold);
    p.setFont(font);
}

void Negrita(QPainter& p, bool on) {
    QFont font = p.font();
    font.setBold(on);
    p.setFont(font);
}

// Draws the text with its first baseline at y, broken into lines no wider than the width.
void Texto(QPainter& p, int x, int y, int width, const QString& text) {
    const QFontMetrics metrics(p.font());
    // AlignTop puts the first line's top at the box's top, so lifting the box by the ascent lands
    // the first baseline on y. The height of 1 << 20 leaves room for any number of wrapped lines.
    const QRect box(x, y - metrics.ascent(), std::max(width, 1), 1 << 20);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

int AltoTexto(const QFontMetrics& metrics, int width, const QString& text) {
    // Wraps as Texto does, so the height matches what is painted only if the font and the width
    // are the same in both places.
    return metrics
        .boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

// The largest pixel ratio a chart is drawn again at, whatever the printer.
constexpr qreal kRatioMaximo = 8;

bool Raster(const QPainter& p) {
    // A painter with no engine counts as raster, which leaves the chart as the screen drew it.
    const QPaintEngine* engine = p.paintEngine();
    return engine == nullptr || engine->type() == QPaintEngine::Raster;
}

// A chart scaled into its area: smooth, and never recompressed with losses on paper. On paper it
// is drawn again for kResolucionPapel at the size the sheet gives it, when that is sharper than
// the screen's picture.
Bloque BandaGrafico(const Grafico& chart, const QRect& area) {
    Bloque band;
    band.area = area;
    band.entero = true;
    // The size is captured apart from the band because Matriz and Cruzada move areas after
    // building them; the closure paints from the origin and needs only the extent.
    band.pintar = [chart, size = area.size()](QPainter& p, const QRect&) {
        QImage picture = chart.picture;
        const qreal logical = picture.deviceIndependentSize().width();
        if (chart.dibujar && !Raster(p) && logical > 0 && size.width() > 0 && p.device() != nullptr) {
            // The device transform includes the scale PintarHoja applied, so a chart shrunk to fit
            // its sheet asks for fewer pixels. The hypot gives the length of one horizontal point
            // in device units, even under rotation.
            const QTransform& t = p.deviceTransform();
            const qreal unitsPerPoint = std::hypot(t.m11(), t.m12());
            // Device units per point over the device's dots per inch gives inches per point; times
            // kResolucionPapel, pixels per point; times the printed width over the logical width,
            // the pixel ratio. At 72 points an inch, a 500-wide chart printed 400 wide needs 300 /
            // 72 * 400 / 500, about 3.3.
            const qreal ratio =
                unitsPerPoint * kResolucionPapel / p.device()->logicalDpiX() * size.width() / logical;
            if (ratio > picture.devicePixelRatio()) {
                // The cap applies after the comparison, and a redraw that yields no picture falls
                // back to the one shown on screen.
                const QImage sharp = chart.dibujar(std::min(ratio, kRatioMaximo));
                picture = sharp.isNull() ? picture : sharp;
            }
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::LosslessImageRendering);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture);
    };
    return band;
}

Bloque Banda(const QRect& area, std::function<void(QPainter&)> paint) {
    Bloque band;
    band.area = area;
    // Drops the visible part: these bands paint in full, and when one is cut it is PintarHoja's
    // clip that hides the rest.
    band.pintar = [paint = std::move(paint)](QPainter& p, const QRect&) { paint(p); };
    return band;
}

// The logical size of a picture (its pixels over its pixel ratio).
QSize Tamano(const QImage& picture) {
    return picture.isNull() ? QSize(0, 0) : picture.deviceIndependentSize().toSize();
}

template <class Dibujado>
Grafico Redibujado(const Dibujado& grafico) {
    // Unqualified on purpose of lookup: the argument's own namespace supplies the right Redibujar
    // for each type the template is used with.
    QImage shown = Redibujar(grafico);
    const QSize measured(grafico.width, grafico.height);
    if (shown.isNull()) {
        // The measured size survives without a picture, since Pregunta takes the width of its rows
        // from it.
        return {{}, {}, measured};
    }
    // The closure keeps a copy of the record, so the chart can be drawn again at print time
    // without the view.
    return {std::move(shown), [grafico](qreal ratio) { return Redibujar(grafico, ratio); }, measured};
}

}  // namespace

Grafico DeResultados(const ResultadosPregunta::GraficoDibujado& grafico) {
    return Redibujado(grafico);
}

Grafico DeResultados(const MatrixResults::GraficoDibujado& grafico) {
    return Redibujado(grafico);
}

Bloque Dibujo(const QImage& picture, bool entero) {
    // Built without a redraw function, so the picture prints with the pixels it has. BandaGrafico
    // marks its band as whole, hence the flag is set again afterwards; with entero false a tall
    // picture has no cuts listed and is split at the sheet's foot.
    Bloque band = BandaGrafico(Grafico(picture), QRect(QPoint(0, 0), Tamano(picture)));
    band.entero = entero;
    return band;
}

Bloque Tabla(const DibujarTabla& tabla) {
    Bloque band;
    band.area = QRect(QPoint(0, 0), tabla.Tamano());
    band.cortes = tabla.Cortes();
    // The drawer is copied into the closure, which lets DeVista build it as a local. The visible
    // part is passed on so that a cut table knows which stretch is wanted.
    band.pintar = [tabla](QPainter& p, const QRect& visible) { tabla.Pintar(p, nullptr, visible); };
    return band;
}

QList<QStringList> FilasRespuestas(const clsDatosRespuesta& datos, const QString& formatoDecimales) {
    QList<QStringList> rows;
    // The labels set the number of rows; value() reads a default of zero where a figures list is
    // shorter. Answers must stay first, because Matriz tells them from groups and open texts by
    // their index alone.
    for (qsizetype i = 0; i < datos.ArrayTag.size(); ++i) {
        rows << QStringList{datos.ArrayTag.at(i),
                            FormatNumber(datos.ArrayPorcentaje.value(i), formatoDecimales),
                            QString::number(qRound64(datos.ArrayCantidad.value(i)))};
    }
    for (qsizetype i = 0; i < datos.Grupos.size(); ++i) {
        rows << QStringList{datos.Grupos.at(i),
                            FormatNumber(datos.GruposPorcentajes.value(i), formatoDecimales),
                            QString::number(datos.GruposCantidad.value(i))};
    }
    for (qsizetype i = 0; i < datos.RespuestasAbiertas.size(); ++i) {
        rows << QStringList{datos.RespuestasAbiertas.at(i),
                            FormatNumber(datos.RespuestasAbiertasPorcentaje.value(i), formatoDecimales),
                            QStringLiteral("1")};
    }
    return rows;
}

Vista Pregunta(const Grafico& chart, const clsDatosRespuesta& datos, const QString& formatoDecimales,
               const QString& kRespuestas) {
    // Without a chart the rows keep the chart's width: a width of nothing would cut every label to
    // its first letters and put the figures off the page.
    const QSize size = chart.picture.isNull() ? QSize(chart.tamano.width(), 0) : Tamano(chart.picture);
    // The cast drops fractions: a 500 x 300 chart gives w = 400 and h = 240, hence top = 260, and
    // a width of 333 gives 266.
    const int w = static_cast<int>(size.width() - size.width() * 0.2);
    const int h = static_cast<int>(size.height() - size.height() * 0.2);
    const int top = h + 20;
    const QList<QStringList> rows = FilasRespuestas(datos, formatoDecimales);
    Vista vista;
    // Thirteen points a row against the twelve really used leaves some slack at the foot: with top
    // = 260 and 5 rows the view is 338 high while the last band ends at 333.
    vista.tamano = QSize(std::max(w, 1), top + 13 * (static_cast<int>(rows.size()) + 1));
    if (!chart.picture.isNull()) {
        vista.bloques << BandaGrafico(chart, QRect(0, 0, w, h));
    }
    // The heading's baseline at top + 12, row r's at top + 12 (r + 2): each row's band ends a
    // point below its baseline.
    Bloque heading =
        Banda(QRect(0, h, w, top + 13 - h), [w, baseline = top + 12 - h, kRespuestas](QPainter& p) {
            FuenteFilas(p, true);
            p.drawText(5, baseline, kRespuestas);
            p.drawText(w - 85, baseline, QStringLiteral("%"));
            p.drawText(w - 35, baseline, QStringLiteral("#"));
        });
    heading.conSiguiente = !rows.isEmpty();
    vista.bloques << heading;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int y = top + kAltoFila * (static_cast<int>(r) + 2);
        // The band's top is 11 points above the baseline. With top = 260, row 0 has its baseline
        // at 284 and covers 273 to 285, starting exactly where the heading's band ends, so no gap
        // opens between rows on paper.
        vista.bloques << Banda(QRect(0, y - kAltoFila + 1, w, kAltoFila), [w, row = rows.at(r)](QPainter& p) {
            FuenteFilas(p, false);
            const int baseline = kAltoFila - 1;
            Texto(p, 5, baseline, w - 55, row.at(0));
            p.drawText(w - 100, baseline, row.at(1));
            p.drawText(w - 50, baseline, row.at(2));
        });
    }
    return vista;
}

Vista Abiertas(const QString& pregunta, const QList<int>& susids, const QStringList& textos, int ancho,
               const QString& kRespuestas) {
    // Keeps at least one point of width for the text column.
    const int W = std::max(ancho, kMargenAbiertas + 1);
    // Heights are measured with the default font, which is why each band below sets QFont() before
    // painting: another font on the painter would wrap the lines differently from the heights
    // reserved here.
    const QFontMetrics metrics{QFont()};
    const int th = metrics.height();
    QList<int> altos;
    int S = 0;
    for (const QString& text : textos) {
        altos << AltoTexto(metrics, W - kMargenAbiertas, text);
        S += altos.last() + th + 2;
    }
    const int Q = AltoTexto(metrics, W - kMargenAbiertas, pregunta);
    Vista vista;
    // Two points are added per answer plus two at the end, beyond what the bands take. With th =
    // 15, a 15-point question and answers of 15 and 30 points, the view is 131 high and the bands
    // end at 50 + 30 + 45 = 125.
    vista.tamano = QSize(W, S + Q + 2 * th + 7);
    // The heading stands below the question's text however many lines it takes.
    int y = Q + 2 * th + 5;
    Bloque heading = Banda(QRect(0, 0, W, y), [W, th, Q, pregunta, kRespuestas](QPainter& p) {
        p.setFont(QFont());
        Negrita(p, true);
        Texto(p, 5, th, W, pregunta);
        const int baseline = Q + th + 5;
        p.drawText(5, baseline, QStringLiteral("#"));
        p.drawText(35, baseline, QStringLiteral("ID"));
        p.drawText(kMargenAbiertas, baseline, kRespuestas);
    });
    heading.conSiguiente = !textos.isEmpty();
    vista.bloques << heading;
    for (qsizetype j = 0; j < textos.size(); ++j) {
        // One line height more than the text, since its first baseline stands th below the band's
        // top.
        const int alto = altos.at(j) + th;
        // The respondent's id is read with value(), so a list shorter than the texts prints 0
        // rather than failing.
        vista.bloques << Banda(QRect(0, y, W, alto),
                               [W, th, number = QString::number(j), susid = QString::number(susids.value(j)),
                                text = textos.at(j)](QPainter& p) {
                                   p.setFont(QFont());
                                   Texto(p, 5, th, W - kMargenAbiertas, number);
                                   Texto(p, 35, th, W - kMargenAbiertas, susid);
                                   Texto(p, kMargenAbiertas, th, W - kMargenAbiertas, text);
                               });
        y += alto;
    }
    return vista;
}

Vista Matriz(const Grafico& matriz, const Bloque& tabla, const Grafico& chart, const clsDatosRespuesta& datos,
             const QString& formatoDecimales, const QString& kRespuestas) {
    const QSize M = Tamano(matriz.picture);
    const QSize T = tabla.area.size();
    const QSize C = Tamano(chart.picture);
    const int W = C.width() + T.width() + 10;
    // The table starts 10 below the matrix chart, the row question's chart 10 below the table, and
    // the grid 30 below that chart. A null chart measures 0 x 0, yet these gaps remain.
    const int top = M.height() + 20 + T.height() + 20 + C.height() + 10;
    const QList<QStringList> rows = FilasRespuestas(datos, formatoDecimales);
    Vista vista;
    vista.tamano = QSize(W, top + 13 * (static_cast<int>(rows.size()) + 1));
    if (!matriz.picture.isNull()) {
        vista.bloques << BandaGrafico(matriz, QRect(QPoint(0, 0), M));
    }
    if (!T.isEmpty()) {
        // Moved on a copy, as the caller's band is const; the closure paints from the band's own
        // origin and needs no change.
        Bloque table = tabla;
        table.area.moveTopLeft(QPoint(0, M.height() + 10));
        vista.bloques << table;
    }
    if (!chart.picture.isNull()) {
        vista.bloques << BandaGrafico(chart, QRect(QPoint(0, M.height() + T.height() + 20), C));
    }
    // The grid: a rule over and under the heading, one under each row, and the four columns'
    // rules, each band drawing its own stretch of them.
    const auto columnas = [W](QPainter& p, int from, int to) {
        for (const int x : {5, W - 5, W - 55, W - 105}) {
            p.drawLine(x, from, x, to);
        }
    };
    Bloque heading = Banda(QRect(0, top, W, 13), [W, columnas, kRespuestas](QPainter& p) {
        FuenteFilas(p, true);
        p.drawText(5, 12, kRespuestas);
        p.drawText(W - 85, 12, QStringLiteral("%"));
        p.drawText(W - 35, 12, QString(QChar(0x00B0)));
        p.setPen(Qt::black);
        p.drawLine(5, 0, W - 5, 0);
        p.drawLine(5, 12, W - 5, 12);
        columnas(p, 0, 12);
    });
    heading.conSiguiente = !rows.isEmpty();
    vista.bloques << heading;
    const qsizetype answers = datos.ArrayTag.size();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int y = top + kAltoFila * (static_cast<int>(r) + 2);
        vista.bloques << Banda(QRect(0, y - kAltoFila + 1, W, kAltoFila),
                               [W, columnas, row = rows.at(r), count = r < answers](QPainter& p) {
                                   FuenteFilas(p, false);
                                   const int baseline = kAltoFila - 1;
                                   Texto(p, 5, baseline, W - 55, row.at(0));
                                   p.drawText(W - 100, baseline, row.at(1));
                                   if (count) {
                                       p.drawText(W - 50, baseline, row.at(2));
                                   }
                                   p.setPen(Qt::black);
                                   // The rule lies on the band's last point and the column rules
                                   // run from its first point to there, so they join up with the
                                   // next row's when the bands are stacked.
                                   p.drawLine(5, baseline, W - 5, baseline);
                                   columnas(p, 0, baseline);
                               });
    }
    return vista;
}

Vista Cruzada(const Bloque& tabla, const QString& filas, const QString& columnas) {
    const QSize T = tabla.area.size();
    Vista vista;
    vista.tamano = QSize(std::max(T.width(), 1), T.height() + 40);
    Bloque captions = Banda(QRect(0, 0, T.width(), 40), [filas, columnas](QPainter& p) {
        p.drawText(1, 12, filas);
        p.drawText(1, 30, columnas);
    });
    // Ties the captions to the table only when there is one; a table too tall for any sheet does
    // not count towards the room they need.
    captions.conSiguiente = !T.isEmpty();
    vista.bloques << captions;
    if (!T.isEmpty()) {
        Bloque table = tabla;
        table.area.moveTopLeft(QPoint(0, 40));
        vista.bloques << table;
    }
    return vista;
}

QImage Imagen(const Vista& vista) {
    // At least one pixel each way, because a painter cannot open on a null image.
    QImage picture(std::max(vista.tamano.width(), 1), std::max(vista.tamano.height(), 1),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (const Bloque& band : vista.bloques) {
        p.save();
        p.translate(band.area.topLeft());
        band.pintar(p, QRect(QPoint(0, 0), band.area.size()));
        p.restore();
    }
    return picture;
}

QList<Pieza> Paginar(const Vista& vista, const QSize& hoja) {
    QList<Pieza> piezas;
    if (hoja.isEmpty()) {
        return piezas;
    }
    const double H = hoja.height();
    const auto escala = [&hoja, H](const Bloque& band) {
        // Bands are shrunk but never enlarged. On a 500 x 700 sheet, a 1000 x 1600 band gets 0.5
        // for its width; if it must stay whole, 800 is still too high and the scale becomes 700 /
        // 1600 = 0.4375.
        double k = band.area.width() > hoja.width() ? double(hoja.width()) / band.area.width() : 1.0;
        if (band.entero && band.area.height() * k > H) {
            k = H / band.area.height();
        }
        return k;
    };
    int sheet = 0;
    double y = 0;    // what the sheet holds, from its top
    int bottom = 0;  // the foot of the last band placed, in the view
    const auto nextSheet = [&] {
        ++sheet;
        y = 0;
    };
    for (qsizetype i = 0; i < vista.bloques.size(); ++i) {
        const Bloque& band = vista.bloques.at(i);
        if (band.area.height() <= 0) {
            // Skipped before bottom is updated, so an empty band does not affect the spacing of
            // the next one.
            continue;
        }
        const double k = escala(band);
        // The blank space between two bands of the view is kept on paper, unscaled, but dropped at
        // the top of a sheet. Overlapping areas count as no gap.
        const double gap = y > 0 ? std::max(0, band.area.top() - bottom) : 0;
        double needed = band.area.height() * k;
        if (band.conSiguiente && i + 1 < vista.bloques.size()) {
            const Bloque& next = vista.bloques.at(i + 1);
            const double after = next.area.height() * escala(next);
            // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A following
            // band taller than a sheet adds nothing: no sheet could hold it together with this
            // one.
            needed += after <= H ? std::max(0, next.area.top() - band.area.bottom() - 1) + after : 0.0;
        }
        bottom = band.area.bottom() + 1;
        // A band that fits on a sheet goes on the next one when it does not fit here; one taller
        // than a sheet starts here and is cut.
        const bool tall = !band.entero && band.area.height() * k > H;
        // The tiny tolerance absorbs rounding in the sums of scaled heights, so a band that fills
        // the sheet exactly is not pushed to the next.
        if (!tall && y > 0 && y + gap + std::min(needed, H) > H + 1e-9) {
            nextSheet();
        } else {
            y += gap;
        }
        if (band.entero || band.area.height() * k <= H - y + 1e-9) {
            piezas << Pieza{sheet, i, QRect(QPoint(0, 0), band.area.size()), QPointF(band.area.left() * k, y),
                            k};
            y += band.area.height() * k;
            continue;
        }
        // Taller than a sheet: cut at the last cut that fits, else at the sheet's foot.
        int from = 0;
        while (from < band.area.height()) {
            // What is left of the sheet, in the band's own units: 600 points left at a scale of
            // 0.5 hold 1200. It goes negative when the gap has passed the foot, and then no cut
            // fits and the band moves on.
            const int room = static_cast<int>(std::floor((H - y) / k + 1e-9));
            if (band.area.height() - from <= room) {
                piezas << Pieza{sheet, i, QRect(0, from, band.area.width(), band.area.height() - from),
                                QPointF(band.area.left() * k, y), k};
                y += (band.area.height() - from) * k;
                break;
            }
            int cut = from;
            // The cuts ascend, so the last one accepted is the furthest that fits. For a 1000-high
            // band at scale 1 with cuts every 90 and a room of 600, the first piece ends at 540
            // and the remaining 460 go on the next sheet.
            for (const int c : band.cortes) {
                if (c > from && c <= from + room) {
                    cut = c;
                }
            }
            if (cut == from) {
                // With something already on the sheet, a fresh one may offer enough room to reach
                // a cut. Only on an empty sheet is the band split at the foot, by at least one
                // point so that the loop advances.
                if (y > 0) {
                    nextSheet();
                    continue;
                }
                cut = from + std::max(room, 1);
            }
            piezas << Pieza{sheet, i, QRect(0, from, band.area.width(), cut - from),
                            QPointF(band.area.left() * k, y), k};
            from = cut;
            nextSheet();
        }
    }
    return piezas;
}

int CantidadHojas(const QList<Pieza>& piezas) {
    // Sheet numbers only grow in Paginar, so the last piece has the highest; a reordered list
    // would give a wrong count.
    return piezas.isEmpty() ? 0 : piezas.last().hoja + 1;
}

void PintarHoja(const Vista& vista, const QList<Pieza>& piezas, int hoja, QPainter& painter) {
    for (const Pieza& piece : piezas) {
        if (piece.hoja != hoja) {
            continue;
        }
        const Bloque& band = vista.bloques.at(piece.bloque);
        painter.save();
        // Together these map a band point q to origen + escala * (q - parte.topLeft()). For a part
        // starting at 540, the band's row 540 lands on origen. The pieces index into
        // vista.bloques, so the view must be the one they were paginated from.
        painter.translate(piece.origen);
        painter.scale(piece.escala, piece.escala);
        painter.translate(-piece.parte.topLeft());
        // A part of a band shows that part alone; a whole band paints as in the view's picture.
        if (piece.parte.size() != band.area.size()) {
            // Set after the transforms, so the rectangle is in band coordinates; it narrows a clip
            // already on the painter instead of replacing it.
            painter.setClipRect(piece.parte, Qt::IntersectClip);
        }
        band.pintar(painter, piece.parte);
        painter.restore();
    }
}

std::optional<Vista> DeVista(const VistaAnalisis::Mostrada& vista, Database* db, int ancho,
                             const QString& formatoDecimales) {
    const QString kRespuestas = LocalText("App.kRespuestas", "Answers");
    // A table as a ruled table, painted as drawing on paper.
    const auto tabla = [](const QStringList& encabezados, const QList<QStringList>& filas) {
        DibujarTabla drawer;
        drawer.SetNombreTabla(encabezados, filas);
        return Tabla(drawer);
    };
    // Only the open answers read from db; the other kinds are composed from what the record holds.
    return VistaAnalisis::Visitar(
        vista, [](std::monostate) -> std::optional<Vista> { return std::nullopt; },
        [&](const VistaAnalisis::Pregunta* pregunta) -> std::optional<Vista> {
            return Pregunta(DeResultados(*pregunta), pregunta->datos, formatoDecimales, kRespuestas);
        },
        [&](const VistaAnalisis::Abiertas* abiertas) -> std::optional<Vista> {
            // Filled by the call along with the other two lists, but not used for printing.
            QList<int> sraids;
            QStringList textos;
            QList<int> susids;
            ::Respuestas(db).ObtenerRespuestasAbiertas(abiertas->pregunta.registro.preid, sraids, textos,
                                                       susids, -1, -1, abiertas->filtro, false);
            return Abiertas(abiertas->pregunta.Pregunta, susids, textos, ancho, kRespuestas);
        },
        [&](const VistaAnalisis::Matriz* grupo) -> std::optional<Vista> {
            return Matriz(DeResultados(grupo->grupo),
                          tabla(grupo->encabezados, VistaAnalisis::FilasMostradas(*grupo)),
                          DeResultados(grupo->fila), grupo->fila.datos, formatoDecimales, kRespuestas);
        },
        [&](const VistaAnalisis::Cruzada* cruzada) -> std::optional<Vista> {
            const TablaCruzada::Tabla& cruce = cruzada->tabla;
            return Cruzada(
                tabla(TablaCruzada::Encabezados(cruce), TablaCruzada::Celdas(cruce, cruzada->formato)),
                AnalysisSectionTexts::kFilas() + QLatin1Char(' ') + cruce.filas,
                AnalysisSectionTexts::kColumnas() + QLatin1Char(' ') + cruce.columnas);
        });
}

}  // namespace ImprimirVista
