// DibujarDiagrama: the layout of the page boxes and rule symbols, and the drawing's entry point.
#include "design/DibujarDiagrama.h"

#include <QHash>
#include <QPainter>
#include <cmath>
#include <limits>

#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "document/Paginas.h"

using ModExecutesQuerysSQLite::SQLSelectPro;

const QColor DibujarDiagrama::kRojo(255, 0, 0);
const QColor DibujarDiagrama::kVerde(0, 100, 0);
const QColor DibujarDiagrama::kNegro(0, 0, 0);
const QColor DibujarDiagrama::kAzul(0, 0, 255);
const QColor DibujarDiagrama::kFondoTexto(255, 255, 204);

namespace {}  // namespace

// The cache goes by name alone, so within one drawing a symbol must be asked for at one size; a
// second size would get the first one's picture. Dibujar empties the cache, which lets Tamano
// change between drawings. An empty image is kept as well, so a missing picture is looked up once.
QImage DibujarDiagrama::Simbolo(const QString& name, int width, int height) {
    const auto found = Simbolos.constFind(name);
    if (found != Simbolos.constEnd()) {
        return found.value();
    }
    // A missing picture leaves the box bare.
    const QImage symbol = Pictures::ByName(name);
    QImage scaled;
    if (!symbol.isNull() && width > 0 && height > 0) {
        scaled = symbol.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    Simbolos.insert(name, scaled);
    return scaled;
}

DibujarDiagrama::DibujarDiagrama(std::shared_ptr<const PageTextMetrics> metrics)
    : Metrics(std::move(metrics)) {
    // A null pointer passed on purpose also ends up with the real fonts, so the drawing methods
    // use Metrics without checking it.
    if (!Metrics) {
        Metrics = PageTextMetrics::Fonts();
    }
}

PageFont DibujarDiagrama::FuenteTexto() {
    return PageFont{};
}

QString DibujarDiagrama::kstOrWizardRegla() {
    return LocalText("DibujarDiagrama.kstOrWizardRegla", "Or");
}

QString DibujarDiagrama::kstAndWizardRegla() {
    return LocalText("DibujarDiagrama.kstAndWizardRegla", "And");
}

// The outer joins give one row for a page without rules and one per rule otherwise, and each row
// is granted 2 * Tamano + 15. With Tamano 40 and three rows that is 240 + 45, plus 40 for the
// margin above the first box: 325. A page without rules uses its 95 in full (box 40, gap 15, empty
// step 40); one with rules needs less.
int DibujarDiagrama::AltoNecesario() {
    const QString query = QStringLiteral(
        "SELECT Count(pagddatos.pagid) as cuenta FROM pagddatos LEFT OUTER JOIN regdcondicionpagina ON "
        "regdcondicionpagina.pagid = pagddatos.pagid LEFT OUTER JOIN regddatos ON regddatos.conid = "
        "regdcondicionpagina.conid ORDER BY pagddatos.orden asc, regddatos.orden asc");
    const std::unique_ptr<RecordSet> rows = SQLSelectPro(DBLite, query, QStringLiteral("c17q2"), 0);
    const qint64 n =
        rows->EndOfFile() ? 0 : std::max<qint64>(rows->Field(QStringLiteral("cuenta")).Int64Value(), 0);
    // Drawing operations hold no pixels; the height is only kept within what a coordinate holds.
    const qint64 height = n * Tamano * 2 + n * 15 + Tamano;
    return int(std::min<qint64>(height, std::numeric_limits<int>::max() / 2));
}

// Alto is the running y: DibujarPagina and DibujarCondicion draw at it and move it down, so they
// must alternate in page order. A new picture is made on each call, so drawings handed out earlier
// stay as they were.
std::shared_ptr<const RecordedPicture> DibujarDiagrama::Dibujar(Posiciones& out) {
    Paginas paginas(DBLite);
    QList<int> ids;
    pos = {};
    CondicionesCompletas.clear();
    Simbolos.clear();
    Alto = Tamano;
    AnchoLineaIzquierdo = 0;
    AnchoLineaDerecho = 0;
    DiagramaWidth = std::max(Ancho, 0);
    paginas.ObtenerPaginasID(ids);
    p = std::make_shared<RecordedPicture>(DiagramaWidth, AltoNecesario(), Qt::white);
    for (const int pagid : ids) {
        DibujarPagina(pagid);
        DibujarCondicion(pagid);
    }
    // Comes after the loop because a jump may lead to a page further down, whose position is in
    // pos only once all boxes are placed.
    DibujarSaltos();
    // Copied last, so that an exception on the way leaves the caller's positions untouched.
    out = pos;
    return p;
}

void DibujarDiagrama::DibujarPagina(int pagid) {
    Paginas paginas(DBLite);
    const int t = Tamano;
    // The name, wrapped inside its area and cut at its edges, covers only the symbol's letters.
    // Its lines are broken at the width they have right of their margin, measured in the font
    // they are drawn in, so that no line runs past the area's edge and loses its last letters.
    const int ancho = 2 * t - 10;
    const int margen = 5;
    auto nombre = std::make_shared<RecordedPicture>(ancho, t - 5, Qt::transparent);
    PageFont font = FuenteTexto();
    font.size = std::max(t / 4, 1);
    const int h = Metrics->LineHeight(font);
    const int anchoLinea = std::max(ancho - margen, 1);
    QStringList lines = Metrics->Lines(font, paginas.ObtenerNombre(pagid), anchoLinea);
    // Only the lines whose baseline lies inside the area are drawn, at least one; a name cut
    // short ends in an ellipsis on its last line, which still fits the width.
    const qsizetype caben = std::max(t - 5, h) / std::max(h, 1);
    // With an area 35 high, a line height of 12 gives 35 / 12 = 2 lines, with baselines at 12 and
    // 24. A line height of 50, taller than the area, gives 50 / 50 = 1, so the name never vanishes
    // altogether.
    if (lines.size() > caben) {
        lines = lines.mid(0, caben);
        QString& ultima = lines.last();
        const QString puntos(QChar(0x2026));
        // Letters go one at a time until the rest fits together with the ellipsis; if not even one
        // does, the loop ends on the empty text and the ellipsis stands alone. Trimming afterwards
        // only shortens the line.
        while (!ultima.isEmpty() && Metrics->Width(font, ultima + puntos) > anchoLinea) {
            ultima.chop(1);
        }
        ultima = ultima.trimmed() + puntos;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        nombre->DrawText(lines.at(i), margen, h * int(i + 1), font, kNegro);
    }
    QString name = QStringLiteral("diapagina");
    if (paginas.EsFinal(pagid)) {
        name = paginas.EsURL(pagid) ? QStringLiteral("diapaginafinalweb") : QStringLiteral("diapaginafinal");
    }
    auto box = std::make_shared<RecordedPicture>(2 * t, t, Qt::transparent);
    box->DrawImage(Simbolo(name, 2 * t, t), 0, 0, name);
    box->DrawPicture(nombre, 1, 1);
    // Centred in the picture: a width of 600 and Tamano 40 give x = 260. In a picture narrower
    // than the box x turns negative and the box is cut on both sides.
    const int x = (DiagramaWidth - 2 * t) / 2;
    p->DrawPicture(box, x, Alto);
    pos.PaginaX1 << x;
    pos.PaginaY1 << Alto;
    pos.PaginaIDs << pagid;
    Alto += t;
}

// Draws one symbol per rule row, in rule order. With Tamano 40 and a box ending at y 80, two rules
// stand at 95 and 130 and the next page's box at 165.
void DibujarDiagrama::DibujarCondicion(int pagid) {
    const QString query =
        QStringLiteral(
            "SELECT pagddatos.pagid as pagid, pagddatos.nombre as nombre, pagddatos.fin as fin, "
            "pagddatos.orden "
            "as ordenpagina, regdcondicionpagina.truepagid as truepagina, regdcondicionpagina.falsepagid as "
            "falsepagina, regddatos.regid as reglaid, regddatos.orden as ordenregla, regddatos.truepagid as "
            "trueregla FROM pagddatos LEFT OUTER JOIN regdcondicionpagina ON regdcondicionpagina.pagid = "
            "pagddatos.pagid LEFT OUTER JOIN regddatos ON regddatos.conid = regdcondicionpagina.conid WHERE "
            "pagddatos.pagid = ") +
        QString::number(pagid) + QStringLiteral(" ORDER BY pagddatos.orden asc, regddatos.orden asc");
    const std::unique_ptr<RecordSet> rows = SQLSelectPro(DBLite, query, QStringLiteral("c17q1"), 0);
    if (rows->EndOfFile()) {
        return;
    }
    Alto += 15;
    const int s = Tamano / 2;
    const QImage symbol = Simbolo(QStringLiteral("diacondicion"), s, s);
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        // Such a row gets no symbol and no entry in pos, only an empty step of Tamano before what
        // follows.
        if (rows->Field(QStringLiteral("falsepagina")).IntegerValue() == 0) {
            Alto += Tamano;
            continue;
        }
        const int x = (DiagramaWidth - s) / 2;
        p->DrawImage(symbol, x, Alto, QStringLiteral("diacondicion"));
        pos.ReglaX1 << x;
        pos.ReglaY1 << Alto;
        pos.ReglaIDs << rows->Field(QStringLiteral("reglaid")).IntegerValue();
        Alto += s + 15;
    }
}

// Both sides shrink by the square root of the excess: 1024 by 32768 is four times the default
// limit, so the scale is 0.5 and the image 512 by 16384. A drawing without width or height gives a
// null image, as does a failed allocation.
QImage DibujarDiagrama::Imagen(const RecordedPicture& drawing, qint64 maxPixels) {
    const qint64 pixels = qint64(drawing.Width()) * drawing.Height();
    if (pixels <= 0) {
        return {};
    }
    const double scale = pixels <= maxPixels ? 1.0 : std::sqrt(double(maxPixels) / double(pixels));
    const int width = std::max(1, int(drawing.Width() * scale));
    const int height = std::max(1, int(drawing.Height() * scale));
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    // A new QImage holds undefined pixels, so the ground is painted before the drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Taken from the rounded sizes and not from scale, so the drawing reaches the image's right
    // and bottom edges exactly.
    painter.scale(double(width) / drawing.Width(), double(height) / drawing.Height());
    drawing.Paint(painter);
    return image;
}
