// DibujarDiagrama: the jumps between the pages, routed in lanes beside the centre column, and the
// rule captions beside the rule routes.
#include <QHash>
#include <QPainter>
#include <cmath>

#include "common/text/ColorHelpers.h"
#include "design/DibujarDiagrama.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"

namespace {

// Draws how control passes from page to page: DibujarSaltos walks the page column once, sorts each
// page into one of a few cases and draws straight strokes or a Ruta to a target page. Jumps
// without rules and the left exits of rules run in lanes on the left, the other rule routes on the
// right. AnchoLineaIzquierdo and AnchoLineaDerecho hold how far the lanes have spread and grow
// after a route, so the order of pages and rules decides which lane a route gets. The positions in
// pos must be filled beforehand, because targets and rule symbols are looked up there. Ruta builds
// a route from DibujarLinea and DibujarFlecha and, for rules, has DibujarTextoCondicion write the
// condition beside the lane.
int Trunc(double value) {
    return int(std::trunc(value));
}

// A value that does not convert to an integer comes out as 0, which DibujarSaltos takes as no
// direct target.
int Entero(const Diccionario& datos, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toInt();
}

}  // namespace

// The lane offsets are read and widened here but not reset, so their values on entry decide where
// the first lanes stand.
void DibujarDiagrama::DibujarSaltos() {
    Paginas paginas(DBLite);
    Reglas reglas(DBLite);
    const double t = Tamano;
    const qsizetype count = pos.PaginaIDs.size();
    const auto centro = [&](qsizetype i) { return pos.PaginaX1.at(i) + Tamano; };
    for (qsizetype i = 0; i < count; ++i) {
        const int pagid = pos.PaginaIDs.at(i);
        const int y = pos.PaginaY1.at(i);
        const int c = centro(i);
        int width = 1;
        if (pagid == PaginaSeleccionada) {
            // The selected page's exits are thickened in step with the symbol size: 2 pixels up to
            // size 20, 3 up to 40, 5 above.
            width = Tamano <= 20 ? 2 : (Tamano <= 40 ? 3 : 5);
        }
        if (paginas.EsFinal(pagid)) {
            continue;
        }
        // The last page has none below it: nothing compares equal to it.
        const int next = i + 1 < count ? pos.PaginaIDs.at(i + 1) : 0;
        Diccionario condicion;
        // A negative answer means there is no condition to follow, so the page simply runs on
        // downwards.
        if (reglas.ObtenerDatosCondicionPagina(pagid, condicion) < 0) {
            DibujarLinea(c, y + Tamano, c, y + 2 * Tamano + 15, kRojo, width);
            continue;
        }
        const int truepagid = Entero(condicion, "truepagid");
        const int falsepagid = Entero(condicion, "falsepagid");
        if (truepagid != 0) {
            if (truepagid == next) {
                DibujarLinea(c, y + Tamano, c, y + 2 * Tamano + 15, kRojo, width);
                continue;
            }
            const qsizetype target = pos.PaginaIDs.indexOf(truepagid);
            if (target < 0) {
                continue;  // a target page the column does not hold has nowhere to go
            }
            // The jump leaves the stem halfway down the gap below the page: with t = 40 that is y
            // + 40 + 27.5, cut to y + 67.
            const int m = Trunc(y + t + (t + 15) / 2);
            DibujarLinea(c, y + Tamano, c, m, kVerde, width);
            // With t = 40 and no lane used yet, the lane lies at c - 100. The return x passed to
            // Ruta adds the same distances back and so ends at c again, which is why it must be
            // computed before AnchoLineaIzquierdo grows.
            const int lane = Trunc(c - 2 * t - AnchoLineaIzquierdo - t / 2);
            Ruta(c, m, lane, int(target), Trunc(lane + 2 * t + AnchoLineaIzquierdo + t / 2), 1, kVerde,
                 width);
            // The next left lane moves out by a quarter of the size, 10 pixels at t = 40, so that
            // the two verticals do not coincide.
            AnchoLineaIzquierdo = Trunc(AnchoLineaIzquierdo + (t / 8) * 2);
            continue;
        }
        DibujarLinea(c, y + Tamano, c, y + Tamano + 15, kNegro, width);
        QList<int> regids;
        reglas.ObtenerReglasPagina(pagid, regids);
        // n is the index of the last rule, which alone may take the false exit. With no rules it
        // is -1 and the loop does not run.
        const qsizetype n = regids.size() - 1;
        const qsizetype r = pos.PaginaIDs.indexOf(falsepagid);
        for (qsizetype j = 0; j <= n; ++j) {
            Diccionario regla;
            QList<int> resids;
            reglas.ObtenerDatosReglas(regids.at(j), regla, resids);
            const bool isOr = ModFuncionesGenerales::ValorDiccionario(regla, QStringLiteral("condicion"))
                                  .toString()
                                  .compare(QLatin1String("or"), Qt::CaseInsensitive) == 0;
            const int reglaTarget = Entero(regla, "truepagid");
            const qsizetype q = pos.PaginaIDs.indexOf(reglaTarget);
            // Symbols are found by rule id, and the index s then serves ReglaX1 and ReglaY1 alike,
            // so those lists must stay parallel.
            const qsizetype s = pos.ReglaIDs.indexOf(regids.at(j));
            if (s < 0) {
                continue;  // a rule without its symbol has no place to start from
            }
            // The kind says which exits the rule needs. "3true" sends the true page to the right
            // and lets the flow drop down. On the last rule, "3false" is used when the true page
            // is the next one: the drop leads there and the false page goes right. "4true" is used
            // when neither page is next, so true goes right and false goes left.
            QString kind = QStringLiteral("3true");
            if (j == n) {
                if (reglaTarget != next && falsepagid != next) {
                    kind = QStringLiteral("4true");
                } else if (reglaTarget == next) {
                    kind = QStringLiteral("3false");
                }
            }
            const int rx = pos.ReglaX1.at(s);
            const int ry = pos.ReglaY1.at(s);
            const int mx = Trunc(rx + t / 4);
            const int my = Trunc(ry + t / 4);
            const int bottom = Trunc(ry + t / 2);
            const int rc = Trunc(rx + t / 2);
            const int lane = rc + 2 * Tamano + AnchoLineaDerecho;
            // This undoes the lane's distances and lands on mx, the middle of the rule symbol.
            // With rx = 100, t = 40 and no offset, rc is 120, lane 200 and back 110.
            const int back = Trunc(lane - 2 * t - AnchoLineaDerecho - t / 4);
            const QColor color = kind == QLatin1String("4true") ? kNegro : kAzul;
            if (kind != QLatin1String("4true")) {
                DibujarLinea(mx, bottom, mx, bottom + 15, color, width);
            }
            const bool negated = kind == QLatin1String("3false");
            const Caption caption{regids.at(j), &resids, !negated, isOr};
            const qsizetype to = negated ? r : q;
            if (to >= 0) {
                Ruta(rc, my, lane, int(to), back, 0, color, width, &caption);
                // A false route widens the right side by an eighth of the size, a true one by a
                // quarter: 5 against 10 pixels at t = 40.
                AnchoLineaDerecho = Trunc(AnchoLineaDerecho + (negated ? t / 8 : (t / 8) * 2));
            }
            // The false exit is drawn independently of the true one, so it appears even when the
            // true page is not in the column.
            if (kind == QLatin1String("4true") && r >= 0) {
                const int left = Trunc(rx - 2 * t - AnchoLineaIzquierdo - t / 4);
                Ruta(rx, my, left, int(r), Trunc(left + 2 * t + AnchoLineaIzquierdo + t / 2), 1, color,
                     width);
                AnchoLineaIzquierdo = Trunc(AnchoLineaIzquierdo + (t / 8) * 2);
            }
        }
    }
}

// Here t is the index of the target page, not the symbol size, and must be valid because it is
// used unchecked. The path goes sideways to the lane, along it to 15 pixels above the target, back
// to b and down into the page. Targets above the start work too, since DibujarLinea accepts its
// ends in either order.
void DibujarDiagrama::Ruta(int sx, int sy, int lane, int t, int b, int kind, const QColor& color, int width,
                           const Caption* caption) {
    const int ty = pos.PaginaY1.at(t);
    DibujarLinea(sx, sy, lane, sy, color, width);
    if (caption != nullptr) {
        DibujarTextoCondicion(caption->regid, *caption->resids, lane + 5, sy, caption->positive,
                              caption->isOr);
    }
    DibujarLinea(lane, sy, lane, ty - 15, color, width);
    DibujarLinea(lane, ty - 15, b, ty - 15, color, width);
    DibujarFlecha(kind, color, ty - 15);
    DibujarLinea(b, ty - 15, b, ty, color, width);
}

// Strokes are filled rectangles, and the four cases put the smaller coordinate first so that no
// extent is negative. The thickness is centred on the line: width 5 at x = 100 covers 97 to 101. A
// slanted line draws nothing.
void DibujarDiagrama::DibujarLinea(int x1, int y1, int x2, int y2, const QColor& color, int lineWidth) {
    const double half = lineWidth / 2.0;
    if (x1 == x2 && y2 <= y1) {
        p->FillRect(Trunc(x1 - half), y2, lineWidth, y1 - y2, color);
    } else if (x1 == x2) {
        p->FillRect(Trunc(x1 - half), y1, lineWidth, y2 - y1, color);
    } else if (y1 == y2 && x2 <= x1) {
        p->FillRect(x2, Trunc(y1 - half), x1 - x2, lineWidth, color);
    } else if (y1 == y2) {
        p->FillRect(x1, Trunc(y1 - half), x2 - x1, lineWidth, color);
    }
}

void DibujarDiagrama::DibujarFlecha(int kind, const QColor& color, int y) {
    // The image is s + 1 pixels square because the strokes run from 0 to s inclusive. Size 40
    // gives s = 6 and a 7 by 7 head.
    const int s = Trunc(Tamano / 8.0 + 1);
    // The same few heads recur on every jump: made once per colour and kind.
    static thread_local QHash<QString, QImage> heads;
    const QString key = QStringLiteral("%1|%2|%3").arg(kind).arg(s).arg(color.rgb());
    QImage head = heads.value(key);
    if (head.isNull()) {
        head = QImage(s + 1, s + 1, QImage::Format_ARGB32_Premultiplied);
        head.fill(Qt::transparent);
        QPainter painter(&head);
        painter.setPen(QPen(color, 1));
        // Kind 1 points right, for routes coming from the left; the other kind points left.
        if (kind == 1) {
            painter.drawLine(0, 0, s, s / 2);
            painter.drawLine(0, s, s, s / 2);
        } else {
            painter.drawLine(s, 0, 0, s / 2);
            painter.drawLine(0, s / 2, s, s);
        }
        painter.end();
        heads.insert(key, head);
    }
    const double half = DiagramaWidth / 2.0;
    // The head is set against the middle of the diagram, not the route's b, with its tip touching
    // the centre from the side the route arrives on.
    const int x = kind == 1 ? Trunc(half - s) : Trunc(half);
    // Both cases put the tip, at row s / 2 of the image, on y. For y = 100, s = 6 gives top 97 and
    // tip row 3; s = 5 gives 98.5, cut to 98, and tip row 2.
    const int top = s % 2 == 0 ? Trunc(y - s / 2.0) : Trunc(y - s / 2.0 + 1);
    p->DrawImage(head, x, top, QStringLiteral("flecha"));
}

// The condition is produced twice: complete, as a framed picture kept in CondicionesCompletas, and
// shortened to two lines in the diagram itself.
void DibujarDiagrama::DibujarTextoCondicion(int regid, const QList<int>& resids, int x, int y, bool positive,
                                            bool isOr) {
    Respuestas respuestas(DBLite);
    Preguntas preguntas(DBLite);
    const QString op = positive ? QStringLiteral(" = ") : QStringLiteral(" <> ");
    const QString connector = isOr ? kstOrWizardRegla() : kstAndWizardRegla();
    QString text;
    for (qsizetype i = 0; i < resids.size(); ++i) {
        const int resid = resids.at(i);
        text += preguntas.ObtenerNombre(respuestas.ObtenerPreID(resid)) + op + QLatin1Char('(') +
                respuestas.ObtenerEtiqueta(resid) + QLatin1Char(')');
        if (i + 1 < resids.size()) {
            text += QLatin1Char(' ') + connector + QLatin1Char(' ') + QLatin1Char('\n');
        }
    }
    const PageFont font = FuenteTexto();
    const int h = Metrics->LineHeight(font);
    const int w = DiagramaWidth - x;
    AnchoTextoCondicion = std::max(w, 0);
    // Lanes that reached the picture's right edge leave the caption no room.
    if (w < 1) {
        return;
    }
    const QStringList full = Metrics->Lines(font, text, w);
    auto imagen = std::make_shared<RecordedPicture>(w, h * int(full.size()) + 2, kFondoTexto);
    imagen->FillRect(0, 0, w, 1, kNegro);
    imagen->FillRect(0, imagen->Height() - 1, w, 1, kNegro);
    imagen->FillRect(0, 0, 1, imagen->Height(), kNegro);
    imagen->FillRect(w - 1, 0, 1, imagen->Height(), kNegro);
    for (qsizetype i = 0; i < full.size(); ++i) {
        imagen->DrawText(full.at(i), 0, h * int(i + 1), font, kNegro);
    }
    // This entry and the TextoRegla coordinates below are added in the same call, past the width
    // check, so equal indexes mean the same caption as long as the lists are emptied together.
    CondicionesCompletas.append({imagen, regid});
    // The full picture is finished by now, so text can be cut down freely from here on.
    QStringList shown = full;
    // Each pass drops the earlier "..." and three more characters; it ends at a bare "...".
    while (shown.size() > 2 && text.size() > 3) {
        text = text.left(std::max<qsizetype>(text.size() - 6, 0)) + QStringLiteral("...");
        shown = Metrics->Lines(font, text, w);
    }
    const int lines = int(std::min<qsizetype>(shown.size(), 2));
    pos.TextoReglaX1 << x;
    pos.TextoReglaY1 << y;
    pos.TextoReglaX2 << DiagramaWidth;
    pos.TextoReglaY2 << y + h * lines;
    for (int i = 0; i < lines; ++i) {
        p->DrawText(shown.at(i), x, y + h * (i + 1), font, kNegro);
    }
}
