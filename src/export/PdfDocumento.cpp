#include "export/PdfDocumento.h"

#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
// Only the std::shared_ptr forms of the library are used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/InputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "export/ArchivoInforme.h"
#include "export/LienzoPdf.h"

struct PdfDocumento::Linea {
    std::shared_ptr<QTextLayout> layout;  // none for a number drawn from the digits' glyphs
    int indice = 0;
    double x = 0;       // where the layout's left edge goes (the number's first digit)
    double arriba = 0;  // the line's top, relative to the block's top
    double alto = 0;
    const Cifras* cifras = nullptr;  // the font of the number's digits
    QString digitos;
};

// The digits of one font, for the cells that hold a number alone (a row number, a respondent, a
// count; a long report has hundreds of thousands): their glyphs and advances as the layout gives
// them, so that such a cell is drawn as one run of glyphs without being laid out, the same glyphs
// at the same places. Only when the font's digits kern with none of each other.
struct PdfDocumento::Cifras {
    bool usable = false;
    QRawFont fuente;
    quint32 glifos[10] = {};
    double avances[10] = {};
    double ascenso = 0;
    double alto = 0;
};

namespace {

// Line ends of every kind become line separators: the layout breaks there and draws nothing.
QString TextoPlano(const QString& texto) {
    const auto especial = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; };
    if (std::none_of(texto.cbegin(), texto.cend(), especial)) {
        return texto;
    }
    QString plano = texto;
    plano.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    plano.replace(QLatin1Char('\r'), QChar::LineSeparator);
    plano.replace(QLatin1Char('\n'), QChar::LineSeparator);
    plano.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return plano;
}

// Characters a window's kept lines must end before its end: what shaping and the line breaker
// may look at beyond a line's last character.
constexpr qsizetype kMargen = 32;

// A short text laid out once, lines placed from the block's top. A details report draws the same
// question texts and option labels for every respondent, a results report the same headings:
// shaping and breaking them again each time was most of the work that was not writing.
struct Dispuesto {
    std::shared_ptr<QTextLayout> layout;
    std::vector<double> altos;  // of its lines, in order
};

struct ClaveDispuesto {
    QString texto;
    QString fuente;  // QFont::key()
    double ancho;
    int alineacion;
    bool operator==(const ClaveDispuesto& o) const {
        return ancho == o.ancho && alineacion == o.alineacion && texto == o.texto && fuente == o.fuente;
    }
};

size_t qHash(const ClaveDispuesto& clave, size_t seed = 0) {
    return qHashMulti(seed, clave.texto, clave.fuente, clave.ancho, clave.alineacion);
}

// The texts laid out lately, shared by every document: they all draw at 72 dots an inch, and a
// layout keeps only the resolution of the device it was made for. Two generations of a bounded
// size, so that the texts met again and again stay while the typed answers, each met once, pass
// through; what it holds does not grow with the report.
class Dispuestos {
  public:
    static Dispuestos& Todos() {
        static Dispuestos todos;
        return todos;
    }
    const Dispuesto* Buscar(const ClaveDispuesto& clave) {
        if (const auto it = nuevos_.constFind(clave); it != nuevos_.constEnd()) {
            return &it.value();
        }
        const auto it = viejos_.find(clave);
        if (it == viejos_.end()) {
            return nullptr;
        }
        Dispuesto dispuesto = std::move(it.value());
        viejos_.erase(it);
        return Guardar(clave, std::move(dispuesto));
    }
    const Dispuesto* Guardar(const ClaveDispuesto& clave, Dispuesto dispuesto) {
        if (nuevos_.size() >= kGeneracion) {
            viejos_ = std::move(nuevos_);
            nuevos_ = {};
        }
        return &nuevos_.insert(clave, std::move(dispuesto)).value();
    }

  private:
    static constexpr qsizetype kGeneracion = 512;
    QHash<ClaveDispuesto, Dispuesto> nuevos_;
    QHash<ClaveDispuesto, Dispuesto> viejos_;
};

}  // namespace

// One text of a paragraph or a table cell, laid out into lines as they are needed. Qt's layout
// looks for the end of the current word from every line start, so one unbroken word of n
// characters would cost n per line and n squared in all. A text longer than kVentana is therefore
// laid out a window of characters at a time: every line of a window but its last, which the
// window's end may have cut, is a line of the whole text (the next window starts where the last
// kept line ends), so the lines are the same and the cost grows with the text's length. Only the
// windows not yet drawn are held.
class PdfDocumento::Celda {
  public:
    Celda(const QString& texto, const Fuentes& fuente, double ancho, int alineacion, double x,
          QPaintDevice* device, const Cifras* cifras = nullptr)
        : texto_(TextoPlano(texto)),
          font_(fuente.font),
          claveFuente_(fuente.clave),
          ancho_(ancho),
          x_(x),
          device_(device),
          cifras_(cifras) {
        alineacion_ = alineacion == 2 ? Qt::AlignRight : Qt::AlignLeft;
        // Every window takes the direction the whole text would take.
        direccion_ = texto_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    }

    bool Terminada() const { return inicio_ >= texto_.size() && !vacia_; }
    // The bottom of the lines laid out so far, relative to the block's top.
    double Fondo() const { return arriba_; }
    // Whether a line waits to be drawn; lays the next window out when none does.
    bool HayLinea() {
        if (pos_ >= lineas_.size() && !Terminada()) {
            Disponer();
        }
        return pos_ < lineas_.size();
    }
    const Linea& Siguiente() const { return lineas_.at(pos_); }
    void Tomar() {
        lineas_[pos_].layout.reset();
        ++pos_;
    }
    // Lays windows out until the lines reach below the height or the text is done.
    void DisponerHasta(double alto) {
        while (!Terminada() && arriba_ <= alto) {
            Disponer();
        }
    }

  private:
    void Disponer() {
        if (pos_ >= lineas_.size()) {
            lineas_.clear();
            pos_ = 0;
        }
        const qsizetype n = texto_.size();
        vacia_ = false;
        if (Numero()) {
            inicio_ = n;
            return;
        }
        if (n <= kVentana) {
            // A short text in one layout, as it always was (an empty one gives its one empty line).
            Corto();
            return;
        }
        qsizetype ventana = kVentana;
        for (;;) {
            qsizetype fin = n - inicio_ <= ventana ? n : inicio_ + ventana;
            if (fin < n && texto_.at(fin - 1).isHighSurrogate()) {
                ++fin;
            }
            const qsizetype largo = fin - inicio_;
            const qsizetype guardadas = Ventana(texto_.mid(inicio_, largo), true, fin == n);
            if (guardadas > 0) {
                return;
            }
            // Not one whole line fitted in the window: a wider one.
            ventana *= 2;
        }
    }

    // A text of digits alone that fits its width, as one run of the digits' glyphs.
    bool Numero() {
        if (cifras_ == nullptr || !cifras_->usable || texto_.isEmpty() || texto_.size() > 24) {
            return false;
        }
        double ancho = 0;
        for (const QChar c : std::as_const(texto_)) {
            if (c < u'0' || c > u'9') {
                return false;
            }
            ancho += cifras_->avances[c.unicode() - u'0'];
        }
        if (ancho > ancho_) {
            return false;
        }
        Linea linea;
        linea.x = x_ + (alineacion_ == Qt::AlignRight ? ancho_ - ancho : 0);
        linea.arriba = arriba_;
        linea.alto = cifras_->alto;
        linea.cifras = cifras_;
        linea.digitos = texto_;
        lineas_.push_back(std::move(linea));
        arriba_ += cifras_->alto;
        return true;
    }

    // A short text is laid out whole, from the block's top, the same way every time it comes.
    void Corto() {
        ClaveDispuesto clave{texto_, claveFuente_, ancho_, static_cast<int>(alineacion_)};
        Dispuestos& dispuestos = Dispuestos::Todos();
        const Dispuesto* dispuesto = dispuestos.Buscar(clave);
        if (dispuesto == nullptr) {
            Dispuesto nuevo;
            Ventana(texto_, false, true, &nuevo.layout);
            for (const Linea& linea : lineas_) {
                nuevo.altos.push_back(linea.alto);
            }
            dispuestos.Guardar(clave, std::move(nuevo));
            return;
        }
        for (size_t i = 0; i < dispuesto->altos.size(); ++i) {
            lineas_.push_back(
                {dispuesto->layout, static_cast<int>(i), x_, arriba_, dispuesto->altos[i], nullptr, {}});
            arriba_ += dispuesto->altos[i];
        }
        inicio_ = texto_.size();
    }

    // Lays the window out; keeps all its lines when it reaches the text's end, otherwise those
    // that end well before the window's end. The characters taken; 0 when no line was kept.
    qsizetype Ventana(const QString& texto, bool dirigida, bool final,
                      std::shared_ptr<QTextLayout>* hecho = nullptr) {
        auto layout = std::make_shared<QTextLayout>(texto, font_, device_);
        if (hecho != nullptr) {
            *hecho = layout;
        }
        // The glyphs shaped for the line breaks are kept for drawing: without the cache the layout
        // drops them at endLayout and shapes the text again for every line it draws.
        layout->setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(alineacion_);
        if (dirigida) {
            option.setTextDirection(direccion_);
        }
        layout->setTextOption(option);
        layout->beginLayout();
        std::vector<QTextLine> nuevas;
        double arriba = arriba_;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(ancho_);
            line.setPosition(QPointF(0, arriba));
            arriba += line.height();
            nuevas.push_back(line);
        }
        layout->endLayout();
        size_t guardar = nuevas.size();
        qsizetype tomados = texto.size();
        if (!final) {
            guardar = 0;
            const qsizetype limite = texto.size() - kMargen;
            while (guardar + 1 < nuevas.size() &&
                   nuevas[guardar].textStart() + nuevas[guardar].textLength() <= limite) {
                ++guardar;
            }
            if (guardar == 0) {
                return 0;
            }
            tomados = nuevas[guardar - 1].textStart() + nuevas[guardar - 1].textLength();
        }
        for (size_t i = 0; i < guardar; ++i) {
            lineas_.push_back({layout, nuevas[i].lineNumber(), x_, arriba_, nuevas[i].height(), nullptr, {}});
            arriba_ += nuevas[i].height();
        }
        inicio_ += tomados;
        return tomados;
    }

    QString texto_;
    QFont font_;
    QString claveFuente_;
    double ancho_;
    double x_;
    QPaintDevice* device_;
    const Cifras* cifras_;
    Qt::Alignment alineacion_;
    Qt::LayoutDirection direccion_;
    qsizetype inicio_ = 0;
    bool vacia_ = true;  // nothing laid out yet
    double arriba_ = 0;
    std::vector<Linea> lineas_;
    size_t pos_ = 0;
};

namespace {

// The PDF writer compresses every page through buffers of more than ten megabytes that it takes
// and lets go again. The C library's allocator maps so large a block afresh each time: freeing one
// raises its mapping threshold only to that block's own size, so the next block of the same size
// is mapped again, and every page paid for mapping, zeroing and unmapping them (a fifth of a long
// report's time). Fixed at the bounds its own adjustment would stop at (32 MiB to map, twice that
// kept at the heap's top), the blocks are used again from the heap. Only once a document is long:
// a run of short documents (one per respondent) spends its time elsewhere, and there the fixed
// bounds cost more in the heap's spread than they save.
constexpr int kPaginasLargo = 16;

void HeapParaPaginas() {
#if defined(__GLIBC__)
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

}  // namespace

PdfDocumento::PdfDocumento(QString destino, bool conCairo)
    : destino_(std::move(destino)), archivo_(std::make_unique<ArchivoInforme>(destino_)) {
    if (conCairo) {
        const bool abierto = archivo_->Abrir();
        if (!abierto) {
            error_ = archivo_->Error();
        }
        // The pages are still laid out (the report runs to its end) but drawn nowhere.
        lienzo_ = std::make_unique<LienzoPdf>(abierto ? archivo_.get() : nullptr);
        dispositivo_ = Dispositivo();
        return;
    }
    QIODevice* device = &archivo_->Archivo();
    if (!archivo_->Abrir()) {
        error_ = archivo_->Error();
        // The pages are still drawn (the report runs to its end) but kept nowhere.
        nulo_.setFileName(QStringLiteral("/dev/null"));
        nulo_.open(QIODevice::WriteOnly);
        device = &nulo_;
    }
    writer_ = std::make_unique<QPdfWriter>(device);
    // One unit is one point: the geometry of the reports is given in points.
    writer_->setResolution(72);
    writer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer_->setCreator(QStringLiteral("Orvenda Survey"));
    dispositivo_ = writer_.get();
}

// What the layouts measure against when no writer draws the pages: 72 dots an inch, one unit a
// point, as the writer's own resolution was.
QPaintDevice* PdfDocumento::Dispositivo() {
    static QImage dispositivo = [] {
        QImage imagen(1, 1, QImage::Format_RGB32);
        imagen.setDotsPerMeterX(2835);
        imagen.setDotsPerMeterY(2835);
        return imagen;
    }();
    return &dispositivo;
}

PdfDocumento::~PdfDocumento() {
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
}

void PdfDocumento::NuevaPagina() {
    pendiente_ = true;
}

void PdfDocumento::AsegurarPagina() {
    if (!pendiente_) {
        return;
    }
    if (lienzo_) {
        if (paginas_ > 0) {
            lienzo_->NuevaPagina();
        }
        ++paginas_;
        pendiente_ = false;
        return;
    }
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        painter_->begin(writer_.get());
        painter_->setRenderHint(QPainter::Antialiasing);
    } else {
        writer_->newPage();
    }
    ++paginas_;
    pendiente_ = false;
    if (paginas_ == kPaginasLargo) {
        HeapParaPaginas();
    }
}

QPainter* PdfDocumento::Pintor() {
    AsegurarPagina();
    return painter_.get();
}

int PdfDocumento::DibujarLineas(std::vector<Celda>& celdas, int y, const QImage& icono, int xIcono) {
    // A block that does not fit starts on a new page when that gives it more room; only as much
    // of a long text is laid out as it takes to know.
    double top = y;
    bool cabe = true;
    if (!pendiente_) {
        for (Celda& celda : celdas) {
            celda.DisponerHasta(kAbajo - top);
            cabe = cabe && celda.Fondo() <= kAbajo - top;
        }
    }
    if (pendiente_ || !cabe) {
        if (!pendiente_ && top > kArriba) {
            NuevaPagina();
        }
        if (pendiente_) {
            top = kArriba;
        }
    }
    if (!icono.isNull()) {
        DibujarImagen(QPointF(xIcono, top), icono);
    }
    double corrimiento = 0;  // how much of the block went onto earlier pages
    double fondo = top;
    bool alguna = false;
    // Numbers side by side on one line (a row's number and respondent) go out as one run of
    // glyphs: the same glyphs at the same places, in one text object of the page.
    struct Tirada {
        const Cifras* cifras = nullptr;
        double base = 0;
        QList<quint32> glifos;
        QList<QPointF> posiciones;
    } tirada;
    const auto vaciar = [&] {
        if (tirada.glifos.isEmpty()) {
            return;
        }
        DibujarGlifos(tirada.cifras->fuente, tirada.glifos, tirada.posiciones, QPointF(0, tirada.base));
        tirada.glifos.clear();
        tirada.posiciones.clear();
    };
    for (;;) {
        // The next line is the highest one waiting; between equal tops, the earlier cell's.
        Celda* proxima = nullptr;
        for (Celda& celda : celdas) {
            if (celda.HayLinea() &&
                (proxima == nullptr || celda.Siguiente().arriba < proxima->Siguiente().arriba)) {
                proxima = &celda;
            }
        }
        if (proxima == nullptr) {
            break;
        }
        const Linea& l = proxima->Siguiente();
        if (top + l.arriba - corrimiento + l.alto > kAbajo && l.arriba - corrimiento > 0) {
            vaciar();
            NuevaPagina();
            corrimiento = l.arriba;
            top = kArriba;
        }
        if (l.layout) {
            vaciar();
            DibujarLinea(l.layout->lineAt(l.indice), QPointF(l.x, top - corrimiento));
        } else {
            const double base = top - corrimiento + l.arriba + l.cifras->ascenso;
            if (!tirada.glifos.isEmpty() && (base != tirada.base || l.cifras != tirada.cifras)) {
                vaciar();
            }
            tirada.cifras = l.cifras;
            tirada.base = base;
            double x = l.x;
            for (const QChar c : l.digitos) {
                const int d = c.unicode() - u'0';
                tirada.glifos.append(l.cifras->glifos[d]);
                tirada.posiciones.append(QPointF(x, 0));
                x += l.cifras->avances[d];
            }
        }
        fondo = std::max(fondo, top + l.arriba - corrimiento + l.alto);
        alguna = true;
        proxima->Tomar();
    }
    vaciar();
    if (!alguna) {
        AsegurarPagina();
    }
    return static_cast<int>(fondo);
}

const PdfDocumento::Fuentes& PdfDocumento::FuenteDe(double tamano, bool negrita) {
    // A row of a long table asks for the font of the row before: made once, the font and what
    // Qt learns of it are kept.
    for (const Fuentes& f : fuentes_) {
        if (f.tamano == tamano && f.negrita == negrita && f.familia == Fuente) {
            return f;
        }
    }
    QFont font(Fuente);
    font.setPointSizeF(tamano);
    font.setBold(negrita);
    fuentes_.push_back({Fuente, tamano, negrita, font, font.key()});
    return fuentes_.back();
}

const PdfDocumento::Cifras& PdfDocumento::CifrasDe(const QFont& font) {
    // The table rows of a document use a font or two: the last one asked for first.
    if (ultimasCifras_ != nullptr && font == ultimaFuente_) {
        return *ultimasCifras_;
    }
    ultimaFuente_ = font;
    // Every document draws at 72 dots an inch: what one learns of a font serves them all.
    static QHash<QString, std::shared_ptr<Cifras>> conocidas;
    const QString clave = font.key();
    if (const auto it = conocidas.constFind(clave); it != conocidas.constEnd()) {
        ultimasCifras_ = it.value().get();
        return *it.value();
    }
    auto cifras = std::make_shared<Cifras>();
    const auto linea = [&](const QString& texto, double* ascenso = nullptr, double* alto = nullptr) {
        QTextLayout layout(texto, font, dispositivo_);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1000);
        layout.endLayout();
        if (ascenso != nullptr) {
            *ascenso = line.ascent();
            *alto = line.height();
        }
        return line.naturalTextWidth();
    };
    cifras->fuente = QRawFont::fromFont(font);
    cifras->fuente.setPixelSize(font.pointSizeF() * dispositivo_->logicalDpiY() / 72.0);
    bool usable = cifras->fuente.isValid();
    for (int d = 0; usable && d < 10; ++d) {
        const QString cifra(QChar(u'0' + d));
        const QList<quint32> glifos = cifras->fuente.glyphIndexesForString(cifra);
        usable = glifos.size() == 1 && glifos.first() != 0;
        cifras->glifos[d] = glifos.value(0);
        cifras->avances[d] = d == 0 ? linea(cifra, &cifras->ascenso, &cifras->alto) : linea(cifra);
    }
    // Two digits side by side take exactly their two advances: no pair kerns.
    for (int a = 0; usable && a < 10; ++a) {
        for (int b = 0; usable && b < 10; ++b) {
            const double par = linea(QString(QChar(u'0' + a)) + QChar(u'0' + b));
            usable = std::abs(par - cifras->avances[a] - cifras->avances[b]) < 1e-6;
        }
    }
    cifras->usable = usable;
    conocidas.insert(clave, cifras);
    ultimasCifras_ = cifras.get();
    return *cifras;
}

int PdfDocumento::Parrafo(const QString& texto, double tamano, int x, int y, bool negrita, int sangria,
                          const QImage& icono) {
    if (!pendiente_ && y > kAbajo - kMinimoLibre) {
        NuevaPagina();
    }
    if (pendiente_) {
        y = kArriba;
    }
    const Fuentes& fuente = FuenteDe(tamano, negrita);
    std::vector<Celda> celdas;
    celdas.emplace_back(texto, fuente, kAnchoParrafo - sangria, 0, x + sangria, dispositivo_);
    return DibujarLineas(celdas, y, icono, x + 6);
}

int PdfDocumento::FilaTabla(const QStringList& textos, const QList<int>& alineaciones, const QList<int>& xs,
                            int y, const QList<int>& anchos, bool negrita, double tamano, int espacio) {
    if (!pendiente_ && y > kAbajo - kMinimoLibre) {
        NuevaPagina();
    }
    if (pendiente_) {
        y = kArriba;
    }
    const Fuentes& fuente = FuenteDe(tamano, negrita);
    const Cifras* cifras = &CifrasDe(fuente.font);
    std::vector<Celda> celdas;
    celdas.reserve(static_cast<size_t>(textos.size()));
    for (qsizetype i = 0; i < textos.size(); ++i) {
        celdas.emplace_back(textos.at(i), fuente, anchos.value(i), alineaciones.value(i), xs.value(i),
                            dispositivo_, cifras);
    }
    return DibujarLineas(celdas, y, QImage(), 0) + espacio;
}

int PdfDocumento::Imagen(const QImage& imagen, int x, int y) {
    // A picture drawn for a printer's resolution takes the place of its logical size.
    const int alto = qCeil(imagen.deviceIndependentSize().height());
    if (!pendiente_ && y > kArriba && y + alto > kAbajo) {
        NuevaPagina();
    }
    if (pendiente_) {
        y = kArriba;
    }
    DibujarImagen(QPointF(x, y), imagen);
    return y + alto;
}

void PdfDocumento::DibujarLinea(const QTextLine& linea, const QPointF& origen) {
    AsegurarPagina();
    if (!lienzo_) {
        linea.draw(Pintor(), origen);
        return;
    }
    for (const QGlyphRun& run : linea.glyphRuns()) {
        lienzo_->Glifos(run, origen);
    }
}

void PdfDocumento::DibujarGlifos(const QRawFont& fuente, const QList<quint32>& glifos,
                                 const QList<QPointF>& posiciones, const QPointF& origen) {
    AsegurarPagina();
    if (lienzo_) {
        lienzo_->Glifos(fuente, glifos.constData(), posiciones.constData(), glifos.size(), origen);
        return;
    }
    QGlyphRun run;
    run.setRawFont(fuente);
    run.setGlyphIndexes(glifos);
    run.setPositions(posiciones);
    Pintor()->drawGlyphRun(origen, run);
}

void PdfDocumento::DibujarImagen(const QPointF& donde, const QImage& imagen) {
    AsegurarPagina();
    if (lienzo_) {
        lienzo_->Imagen(imagen, donde);
        return;
    }
    // Kept as drawn: a chart's flat colours and thin lines come out of JPEG with its speckles.
    Pintor()->setRenderHint(QPainter::LosslessImageRendering);
    Pintor()->drawImage(donde, imagen);
}

int PdfDocumento::Marcador(const QString& titulo, int padre) {
    // With no page open the entry belongs to the page that the next content opens.
    const int pagina = pendiente_ ? paginas_ : paginas_ - 1;
    marcadores_.append({titulo, padre, pagina});
    return static_cast<int>(marcadores_.size()) - 1;
}

Outcome PdfDocumento::Cerrar() {
    return Cerrar(nullptr);
}

Outcome PdfDocumento::Cerrar(std::unique_ptr<ArchivoInforme>* espera) {
    if (paginas_ == 0) {
        pendiente_ = true;
        AsegurarPagina();
    }
    if (painter_) {
        painter_->end();
    }
    if (!error_.isEmpty()) {
        return WithMessage(Outcome::State::Failed, error_, ModMensajes::kStopIcon);
    }
    QString error;
    if (lienzo_) {
        std::vector<int> ids;
        ids.reserve(static_cast<size_t>(marcadores_.size()));
        for (qsizetype i = 0; i < marcadores_.size(); ++i) {
            const PdfMarcador& m = marcadores_.at(i);
            const int padre = m.padre >= 0 && m.padre < i ? ids[static_cast<size_t>(m.padre)] : 0;
            ids.push_back(lienzo_->Marcador(m.titulo, padre, std::clamp(m.pagina, 0, paginas_ - 1) + 1));
        }
        error = lienzo_->Terminar(QStringLiteral("Orvenda Survey"));
        if (error.isEmpty() && !archivo_->Revisar()) {
            error = archivo_->Error();
        }
    } else {
        // The PDF writer checks none of its writes: a full disk is found here, not as a damaged file.
        error = archivo_->Revisar()
                    ? AgregarEstructura(archivo_->Archivo(), marcadores_, QStringLiteral("Orvenda Survey"))
                    : archivo_->Error();
    }
    if (!error.isEmpty()) {
        archivo_->Revisar();
    } else if (espera != nullptr) {
        if (archivo_->Cerrar()) {
            *espera = std::move(archivo_);
            return Done();
        }
        error = archivo_->Error();
    } else if (!archivo_->Colocar()) {
        error = archivo_->Error();
    }
    if (!error.isEmpty()) {
        const StorageFault::Tipo fallo = archivo_->Fallo();
        archivo_->Descartar();
        if (fallo != StorageFault::Tipo::Ninguno) {
            throw FileWriteException(StorageFault::TextoArchivo(fallo, QFileInfo(destino_).fileName()));
        }
        return WithMessage(Outcome::State::Failed, error, ModMensajes::kStopIcon);
    }
    return Done();
}

namespace {

// A text string of the document: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray TextoPdf(const QString& texto) {
    QByteArray hex = "<FEFF";
    for (const QChar c : texto) {
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    }
    return hex + '>';
}

QByteArray Referencia(int numero) {
    return QByteArray::number(numero) + " 0 R";
}

QByteArray Referencia(const QPDFObjGen& og) {
    return QByteArray::number(og.getObj()) + ' ' + QByteArray::number(og.getGen()) + " R";
}

// Where the file's last cross-reference section starts, read from its end.
qint64 UltimaReferencia(QFile& pdf) {
    const qint64 largo = pdf.size();
    pdf.seek(std::max<qint64>(0, largo - 1024));
    const QByteArray cola = pdf.read(1024);
    const qsizetype at = cola.lastIndexOf("startxref");
    if (at < 0) {
        return -1;
    }
    bool ok = false;
    const qint64 offset = cola.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    return ok ? offset : -1;
}

}  // namespace

namespace {

// The document's pages in order. The writer lists every page in the root of the page tree; such
// a list is read as it stands, without reading the pages themselves. Any other tree is walked.
std::vector<QPDFObjGen> Paginas(QPDF& doc) {
    std::vector<QPDFObjGen> pages;
    QPDFObjectHandle arbol = doc.getRoot().getKey("/Pages");
    QPDFObjectHandle hijos = arbol.getKey("/Kids");
    QPDFObjectHandle cuenta = arbol.getKey("/Count");
    if (hijos.isArray() && cuenta.isInteger() && cuenta.getIntValue() == hijos.getArrayNItems()) {
        for (int i = 0; i < hijos.getArrayNItems(); ++i) {
            QPDFObjectHandle hijo = hijos.getArrayItem(i);
            if (!hijo.isIndirect()) {
                pages.clear();
                break;
            }
            pages.push_back(hijo.getObjGen());
        }
        if (!pages.empty()) {
            return pages;
        }
    }
    for (const QPDFPageObjectHelper& page : QPDFPageDocumentHelper(doc).getAllPages()) {
        pages.push_back(page.getObjectHandle().getObjGen());
    }
    return pages;
}

}  // namespace

namespace {

// The outline as a tree of objects numbered after the writer's own: the outline's root (the entry
// numbered n stands for it), one object per entry, then the document information.
struct Esquema {
    const QList<PdfMarcador>& marcadores;
    int base = 0;
    qsizetype n = 0;
    std::vector<std::vector<qsizetype>> hijos;  // per entry and the root, in order
    std::vector<int> visibles;                  // per entry and the root: its descendants
    std::vector<qsizetype> anteriores;          // per entry: its elder sibling, or -1
    std::vector<qsizetype> siguientes;          // per entry: its younger sibling, or -1

    int Raiz() const { return base; }
    int Item(qsizetype i) const { return base + 1 + static_cast<int>(i); }
    int Info() const { return base + 1 + static_cast<int>(n); }
    int Numero(qsizetype i) const { return i == n ? Raiz() : Item(i); }
    // An entry whose parent is not an earlier entry hangs from the root.
    qsizetype PadreDe(qsizetype i) const {
        const int padre = marcadores.at(i).padre;
        return (padre >= 0 && padre < i) ? static_cast<qsizetype>(padre) : n;
    }
    // The links of a node to its first and last child and its count of open descendants.
    QByteArray Enlaces(qsizetype i) const {
        QByteArray out;
        const std::vector<qsizetype>& lista = hijos[static_cast<size_t>(i)];
        if (!lista.empty()) {
            out +=
                " /First " + Referencia(Numero(lista.front())) + " /Last " + Referencia(Numero(lista.back()));
        }
        out += " /Count " + QByteArray::number(visibles[static_cast<size_t>(i)]);
        return out;
    }
};

Esquema ArmarEsquema(const QList<PdfMarcador>& marcadores, int base) {
    Esquema e{marcadores, base, marcadores.size(), {}, {}, {}, {}};
    const qsizetype n = e.n;
    e.hijos.resize(static_cast<size_t>(n) + 1);
    for (qsizetype i = 0; i < n; ++i) {
        e.hijos[static_cast<size_t>(e.PadreDe(i))].push_back(i);
    }
    // Every entry shows open: a node counts all its descendants.
    // (A parent comes before its children, so counting from the last entry back, and the
    // outline's root last, finds every child counted.)
    e.visibles.assign(static_cast<size_t>(n) + 1, 0);
    const auto contar = [&e](qsizetype i) {
        for (const qsizetype hijo : e.hijos[static_cast<size_t>(i)]) {
            e.visibles[static_cast<size_t>(i)] += 1 + e.visibles[static_cast<size_t>(hijo)];
        }
    };
    for (qsizetype i = n - 1; i >= 0; --i) {
        contar(i);
    }
    contar(n);
    e.anteriores.assign(static_cast<size_t>(n), -1);
    e.siguientes.assign(static_cast<size_t>(n), -1);
    for (const std::vector<qsizetype>& lista : e.hijos) {
        for (size_t k = 0; k < lista.size(); ++k) {
            e.anteriores[static_cast<size_t>(lista[k])] = k > 0 ? lista[k - 1] : -1;
            e.siguientes[static_cast<size_t>(lista[k])] = k + 1 < lista.size() ? lista[k + 1] : -1;
        }
    }
    return e;
}

// The incremental update as it is appended to the file: written a megabyte at a time, so that an
// outline of many entries never stands whole in memory, with every object's offset kept for the
// cross-reference section.
class Apendice {
  public:
    explicit Apendice(QFile& pdf) : pdf_(pdf), posicion_(pdf.size()) { pdf_.seek(pdf_.size()); }

    // Where the next byte goes.
    qint64 Posicion() const { return posicion_ + bloque_.size(); }
    const std::vector<std::pair<int, qint64>>& Posiciones() const { return posiciones_; }

    void Objeto(int num, int gen, const QByteArray& cuerpo) {
        posiciones_.emplace_back(num, Posicion());
        Agregar(QByteArray::number(num) + ' ' + QByteArray::number(gen) + " obj\n" + cuerpo + "\nendobj\n");
    }
    void Agregar(const QByteArray& texto) {
        bloque_ += texto;
        if (bloque_.size() > (1 << 20)) {
            if (pdf_.write(bloque_) != bloque_.size()) {
                throw std::runtime_error(pdf_.errorString().toStdString());
            }
            posicion_ += bloque_.size();
            bloque_.clear();
        }
    }
    // Writes what is left; false when the file could not take it.
    bool Terminar() { return pdf_.write(bloque_) == bloque_.size() && pdf_.flush(); }

  private:
    QFile& pdf_;
    qint64 posicion_;
    QByteArray bloque_ = "\n";
    std::vector<std::pair<int, qint64>> posiciones_;
};

// The outline's root and its entries, each pointing at its page.
void EscribirEsquema(Apendice& apendice, const Esquema& e, const std::vector<QPDFObjGen>& pages) {
    apendice.Objeto(e.Raiz(), 0, "<< /Type /Outlines" + e.Enlaces(e.n) + " >>");
    for (qsizetype i = 0; i < e.n; ++i) {
        const PdfMarcador& m = e.marcadores.at(i);
        const size_t pagina =
            static_cast<size_t>(std::clamp(m.pagina, 0, static_cast<int>(pages.size()) - 1));
        QByteArray cuerpo =
            "<< /Title " + TextoPdf(m.titulo) + " /Parent " + Referencia(e.Numero(e.PadreDe(i)));
        if (e.anteriores[static_cast<size_t>(i)] >= 0) {
            cuerpo += " /Prev " + Referencia(e.Item(e.anteriores[static_cast<size_t>(i)]));
        }
        if (e.siguientes[static_cast<size_t>(i)] >= 0) {
            cuerpo += " /Next " + Referencia(e.Item(e.siguientes[static_cast<size_t>(i)]));
        }
        if (!e.hijos[static_cast<size_t>(i)].empty()) {
            cuerpo += e.Enlaces(i);
        }
        cuerpo += " /Dest [" + Referencia(pages[pagina]) + " /XYZ null null null] >>";
        apendice.Objeto(e.Item(i), 0, cuerpo);
    }
}

// The six document-information entries, all of the one text.
QByteArray Informacion(const QString& informacion) {
    QByteArray datos = "<<";
    for (const char* key : {"/Title", "/Author", "/Subject", "/Keywords", "/Creator", "/Producer"}) {
        datos += ' ' + QByteArray(key) + ' ' + TextoPdf(informacion);
    }
    return datos + " >>";
}

// The catalogue as it was, with the outline shown when there is one.
QByteArray Catalogo(const std::map<std::string, std::string>& entradas, const Esquema& e) {
    QByteArray catalogo = "<<";
    for (const auto& [key, valor] : entradas) {
        if (key != "/Outlines" && key != "/PageMode") {
            catalogo += ' ' + QByteArray::fromStdString(key) + ' ' + QByteArray::fromStdString(valor);
        }
    }
    catalogo += " /Outlines " + Referencia(e.Raiz());
    if (e.n > 0) {
        catalogo += " /PageMode /UseOutlines";
    }
    return catalogo + " >>";
}

// The cross-reference section of the update (the catalogue, written last, then the new objects)
// and the trailer that links it to the file's earlier section.
void EscribirReferencias(Apendice& apendice, const Esquema& e, const QPDFObjGen& raizDocumento,
                         qint64 anterior) {
    const std::vector<std::pair<int, qint64>>& posiciones = apendice.Posiciones();
    const qint64 xref = apendice.Posicion();
    const auto entrada = [](qint64 offset, int gen) {
        return QByteArray::number(offset).rightJustified(10, '0') + ' ' +
               QByteArray::number(gen).rightJustified(5, '0') + " n \n";
    };
    apendice.Agregar("xref\n" + QByteArray::number(raizDocumento.getObj()) + " 1\n" +
                     entrada(posiciones.back().second, raizDocumento.getGen()));
    apendice.Agregar(QByteArray::number(e.base) + ' ' +
                     QByteArray::number(static_cast<qsizetype>(posiciones.size()) - 1) + '\n');
    for (size_t k = 0; k + 1 < posiciones.size(); ++k) {
        apendice.Agregar(entrada(posiciones[k].second, 0));
    }
    apendice.Agregar("trailer\n<< /Size " + QByteArray::number(e.Info() + 1) + " /Root " +
                     Referencia(raizDocumento) + " /Info " + Referencia(e.Info()) + " /Prev " +
                     QByteArray::number(anterior) + " >>\nstartxref\n" + QByteArray::number(xref) +
                     "\n%%EOF\n");
}

}  // namespace

namespace {

// The written document as the library reads it, through a window of the file kept in memory: its
// own file reader went back to the system for every line of the cross-reference table, which has
// some five entries a page, and that was most of the time of appending the outline to a long
// report. Offsets and end-of-line rules are those of the library's own sources.
class LecturaPdf : public InputSource {
  public:
    // Read through a file of its own, as the library's reader did: the document's file goes on
    // being written at its own place.
    explicit LecturaPdf(const QString& archivo)
        : file_(archivo), nombre_(QFile::encodeName(archivo).toStdString()) {
        if (!file_.open(QIODevice::ReadOnly)) {
            throw std::runtime_error(nombre_ + ": " + file_.errorString().toStdString());
        }
        largo_ = file_.size();
    }

    std::string const& getName() const override { return nombre_; }
    qpdf_offset_t tell() override { return pos_; }
    void rewind() override { pos_ = 0; }
    void unreadCh(char) override {
        if (pos_ > 0) {
            --pos_;
        }
    }
    void seek(qpdf_offset_t offset, int whence) override {
        qpdf_offset_t nueva = offset;
        if (whence == SEEK_END) {
            nueva = largo_ + offset;
        } else if (whence == SEEK_CUR) {
            nueva = pos_ + offset;
        }
        if (nueva < 0) {
            throw std::runtime_error(nombre_ + ": seek before the start of the file");
        }
        pos_ = nueva;
    }
    size_t read(char* buffer, size_t length) override {
        last_offset = std::min(pos_, largo_);
        size_t hecho = 0;
        while (hecho < length && pos_ < largo_) {
            const char* datos = Ventana();
            const size_t n = std::min(length - hecho, static_cast<size_t>(finVentana_ - pos_));
            std::memcpy(buffer + hecho, datos, n);
            hecho += n;
            pos_ += static_cast<qpdf_offset_t>(n);
        }
        return hecho;
    }
    qpdf_offset_t findAndSkipNextEOL() override {
        const auto fin = [](char c) { return c == '\r' || c == '\n'; };
        while (pos_ < largo_ && !fin(*Ventana())) {
            ++pos_;
        }
        if (pos_ >= largo_) {
            last_offset = largo_;
            pos_ = largo_;
            return largo_;
        }
        const qpdf_offset_t resultado = pos_;
        while (pos_ < largo_ && fin(*Ventana())) {
            ++pos_;
        }
        return resultado;
    }

  private:
    static constexpr qint64 kVentana = 64 * 1024;
    // The byte at pos_ (which is inside the file) and those after it in the window.
    const char* Ventana() {
        if (pos_ < inicioVentana_ || pos_ >= finVentana_) {
            if (!file_.seek(pos_)) {
                throw std::runtime_error(file_.errorString().toStdString());
            }
            ventana_.resize(kVentana);
            const qint64 leidos = file_.read(ventana_.data(), kVentana);
            if (leidos <= 0) {
                throw std::runtime_error(file_.errorString().toStdString());
            }
            inicioVentana_ = pos_;
            finVentana_ = std::min(pos_ + leidos, largo_);
        }
        return ventana_.constData() + (pos_ - inicioVentana_);
    }

    QFile file_;
    std::string nombre_;
    qpdf_offset_t largo_ = 0;
    qpdf_offset_t pos_ = 0;
    QByteArray ventana_;
    qpdf_offset_t inicioVentana_ = 0;
    qpdf_offset_t finVentana_ = 0;
};

}  // namespace

namespace {

// What the update needs of the written document: its pages in order, its catalogue's number and
// entries (each value as the document's text has it, in the order of their keys) and the size
// of its cross-reference table.
struct Escrito {
    std::vector<QPDFObjGen> paginas;
    QPDFObjGen raiz;
    std::map<std::string, std::string> catalogo;
    long long tamano = 0;
};

// Through the library: any document it reads.
bool LeerConBiblioteca(const QString& archivo, Escrito* escrito) {
    QPDF doc;
    doc.setSuppressWarnings(true);
    doc.setAttemptRecovery(false);
    doc.processInputSource(std::make_shared<LecturaPdf>(archivo));
    escrito->paginas = Paginas(doc);
    QPDFObjectHandle trailer = doc.getTrailer();
    QPDFObjectHandle root = doc.getRoot();
    if (escrito->paginas.empty() || !trailer.getKey("/Size").isInteger() || !root.isIndirect()) {
        return false;
    }
    escrito->tamano = trailer.getKey("/Size").getIntValue();
    escrito->raiz = root.getObjGen();
    for (const std::string& key : root.getKeys()) {
        escrito->catalogo[key] = root.getKey(key).unparse();
    }
    return true;
}

// The few objects of a document as the PDF writer lays them out: one cross-reference table with
// one subsection, a trailer of /Size, /Root and /Info, a catalogue and a page tree of plain
// entries. The library builds a map of every object of the file before it answers anything,
// some hundred bytes for each of five objects a page: a long report's last step took memory in
// proportion to its pages. This reads only the trailer, two entries of the table and the two
// objects. Anything it does not expect makes it give up (false), and the library reads it.
class LecturaPropia {
  public:
    explicit LecturaPropia(const QString& archivo) : fuente_(archivo) {}

    bool Leer(qint64 referencias, Escrito* escrito) {
        // The trailer, from its keyword to the table's offset that follows it.
        const std::string cola = Trozo(std::max<qint64>(0, Largo() - 1024), 1024);
        const size_t desde = cola.rfind("trailer");
        const size_t hasta = cola.rfind("startxref");
        if (desde == std::string::npos || hasta == std::string::npos || hasta < desde) {
            return false;
        }
        const std::vector<std::string> trailer = Fichas(cola.substr(desde + 7, hasta - desde - 7));
        std::map<std::string, std::vector<std::string>> entradas;
        if (trailer.empty() || trailer.back() != ">>" || !Diccionario(trailer, &entradas)) {
            return false;
        }
        for (const auto& [key, valor] : entradas) {
            if (key != "/Size" && key != "/Root" && key != "/Info") {
                return false;  // an update, a cipher, an identifier: not the writer's plain form
            }
        }
        QPDFObjGen raiz;
        if (!Entero(entradas["/Size"], &escrito->tamano) || !Ref(entradas["/Root"], &raiz)) {
            return false;
        }
        // The table: "xref", then "0 size", then twenty bytes an entry.
        const std::string cabeza = Trozo(referencias, 64);
        const std::string esperada = "xref\n0 " + std::to_string(escrito->tamano);
        if (cabeza.compare(0, esperada.size(), esperada) != 0) {
            return false;
        }
        qint64 primera = static_cast<qint64>(esperada.size());
        while (primera < static_cast<qint64>(cabeza.size()) &&
               (cabeza[primera] == ' ' || cabeza[primera] == '\r')) {
            ++primera;
        }
        if (primera >= static_cast<qint64>(cabeza.size()) || cabeza[primera] != '\n') {
            return false;
        }
        tabla_ = referencias + primera + 1;
        tamano_ = escrito->tamano;
        std::map<std::string, std::vector<std::string>> catalogo;
        if (!Objeto(raiz, &catalogo) || catalogo["/Type"] != std::vector<std::string>{"/Catalog"}) {
            return false;
        }
        for (const auto& [key, valor] : catalogo) {
            // A name, a number or a reference: written as the library writes them.
            if (valor.size() != 1 && !(valor.size() == 3 && valor[2] == "R")) {
                return false;
            }
            std::string texto;
            for (const std::string& ficha : valor) {
                texto += (texto.empty() ? "" : " ") + ficha;
            }
            escrito->catalogo[key] = texto;
        }
        QPDFObjGen arbol;
        std::map<std::string, std::vector<std::string>> paginas;
        long long cuenta = 0;
        if (!Ref(catalogo["/Pages"], &arbol) || !Objeto(arbol, &paginas, &escrito->paginas) ||
            paginas["/Type"] != std::vector<std::string>{"/Pages"} || !Entero(paginas["/Count"], &cuenta)) {
            return false;
        }
        escrito->raiz = raiz;
        return cuenta == static_cast<long long>(escrito->paginas.size()) && !escrito->paginas.empty();
    }

  private:
    qint64 Largo() {
        fuente_.seek(0, SEEK_END);
        return fuente_.tell();
    }
    std::string Trozo(qint64 desde, qint64 largo) {
        std::string texto(static_cast<size_t>(largo), '\0');
        fuente_.seek(desde, SEEK_SET);
        texto.resize(fuente_.read(texto.data(), texto.size()));
        return texto;
    }

    // The tokens of a text: names, numbers and keywords, with "[", "]", "<<" and ">>" apart.
    // A string, a hexadecimal string or a comment gives nothing: never met in these objects.
    static std::vector<std::string> Fichas(const std::string& texto) {
        std::vector<std::string> fichas;
        const auto blanco = [](char c) {
            return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
        };
        const auto limite = [&](char c) { return blanco(c) || std::strchr("[]<>()/{}%", c) != nullptr; };
        size_t i = 0;
        while (i < texto.size()) {
            const char c = texto[i];
            if (blanco(c)) {
                ++i;
            } else if (c == '[' || c == ']') {
                fichas.emplace_back(1, c);
                ++i;
            } else if ((c == '<' || c == '>') && i + 1 < texto.size() && texto[i + 1] == c) {
                fichas.emplace_back(2, c);
                i += 2;
            } else if (c == '(' || c == ')' || c == '<' || c == '>' || c == '{' || c == '}' || c == '%') {
                return {};
            } else {
                size_t j = i + 1;
                while (j < texto.size() && !limite(texto[j])) {
                    ++j;
                }
                fichas.push_back(texto.substr(i, j - i));
                if (fichas.back().find('#') != std::string::npos) {
                    return {};  // an escaped name: the library's own spelling is not known here
                }
                i = j;
            }
        }
        return fichas;
    }

    // A dictionary from its "<<" on, each key's value as its tokens; false for a nested one.
    static bool Diccionario(const std::vector<std::string>& fichas,
                            std::map<std::string, std::vector<std::string>>* entradas) {
        if (fichas.empty() || fichas.front() != "<<") {
            return false;
        }
        size_t i = 1;
        while (i < fichas.size() && fichas[i] != ">>") {
            const std::string& key = fichas[i];
            if (key.size() < 2 || key[0] != '/' || entradas->count(key) > 0) {
                return false;
            }
            std::vector<std::string> valor;
            ++i;
            if (i < fichas.size() && fichas[i] == "[") {
                while (i < fichas.size() && fichas[i] != "]") {
                    if (fichas[i] == "<<" || (fichas[i] == "[" && !valor.empty())) {
                        return false;
                    }
                    valor.push_back(fichas[i++]);
                }
                if (i >= fichas.size()) {
                    return false;
                }
                valor.push_back(fichas[i++]);
            } else if (i + 2 < fichas.size() && fichas[i + 2] == "R") {
                valor.assign(fichas.begin() + static_cast<std::ptrdiff_t>(i),
                             fichas.begin() + static_cast<std::ptrdiff_t>(i + 3));
                i += 3;
            } else if (i < fichas.size() && fichas[i] != ">>" && fichas[i] != "<<" && fichas[i] != "]") {
                valor.push_back(fichas[i++]);
            } else {
                return false;
            }
            (*entradas)[key] = std::move(valor);
        }
        return i < fichas.size();
    }

    static bool Entero(const std::vector<std::string>& valor, long long* n) {
        if (valor.size() != 1 || valor[0].empty() ||
            !std::all_of(valor[0].begin(), valor[0].end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            valor[0].size() > 15) {
            return false;
        }
        *n = std::stoll(valor[0]);
        return true;
    }
    static bool Ref(const std::vector<std::string>& valor, QPDFObjGen* ref) {
        long long num = 0;
        long long gen = 0;
        if (valor.size() != 3 || valor[2] != "R" || !Entero({valor[0]}, &num) || !Entero({valor[1]}, &gen) ||
            num < 1 || gen > 65535 || num > INT_MAX) {
            return false;
        }
        *ref = QPDFObjGen(static_cast<int>(num), static_cast<int>(gen));
        return true;
    }

    // An object of the table by its number: its dictionary, read from "n g obj" to "endobj".
    // With hijos, the page tree's "/Kids" array of references is read into it apart from the
    // other entries: a token a string for each of three a page would take more than the library.
    bool Objeto(const QPDFObjGen& og, std::map<std::string, std::vector<std::string>>* entradas,
                std::vector<QPDFObjGen>* hijos = nullptr) {
        if (og.getObj() >= tamano_) {
            return false;
        }
        const std::string entrada = Trozo(tabla_ + 20 * static_cast<qint64>(og.getObj()), 20);
        if (entrada.size() != 20 || entrada[10] != ' ' || entrada[16] != ' ' || entrada[17] != 'n') {
            return false;
        }
        long long offset = 0;
        long long gen = 0;
        if (!Entero({entrada.substr(0, 10)}, &offset) || !Entero({entrada.substr(11, 5)}, &gen) ||
            gen != og.getGen()) {
            return false;
        }
        const std::string cabeza = std::to_string(og.getObj()) + ' ' + std::to_string(og.getGen()) + " obj";
        std::string texto;
        size_t fin = std::string::npos;
        for (qint64 desde = offset; fin == std::string::npos; desde += kTrozo) {
            const std::string parte = Trozo(desde, kTrozo);
            if (parte.empty()) {
                return false;
            }
            const size_t buscar = texto.size() > 6 ? texto.size() - 6 : 0;
            texto += parte;
            fin = texto.find("endobj", buscar);
        }
        if (texto.compare(0, cabeza.size(), cabeza) != 0) {
            return false;
        }
        texto.erase(fin);
        texto.erase(0, cabeza.size());
        if (hijos != nullptr && !Hijos(&texto, hijos)) {
            return false;
        }
        std::vector<std::string> fichas = Fichas(texto);
        return !fichas.empty() && fichas.back() == ">>" && Diccionario(fichas, entradas);
    }

    // Takes "/Kids [ n g R ... ]" out of the text, its references in order into hijos.
    static bool Hijos(std::string* texto, std::vector<QPDFObjGen>* hijos) {
        const size_t clave = texto->find("/Kids");
        if (clave == std::string::npos || texto->find("/Kids", clave + 1) != std::string::npos) {
            return false;
        }
        const size_t abre = texto->find_first_not_of(" \r\n\t", clave + 5);
        const size_t cierra = texto->find(']', clave);
        if (abre == std::string::npos || (*texto)[abre] != '[' || cierra == std::string::npos) {
            return false;
        }
        long long campos[2] = {0, 0};
        int enCampo = 0;  // numbers read of the reference being read
        size_t i = abre + 1;
        while (i < cierra) {
            const char c = (*texto)[i];
            if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
                ++i;
            } else if (c >= '0' && c <= '9' && enCampo < 2) {
                long long n = 0;
                size_t digitos = 0;
                while (i < cierra && (*texto)[i] >= '0' && (*texto)[i] <= '9' && digitos < 15) {
                    n = n * 10 + ((*texto)[i++] - '0');
                    ++digitos;
                }
                campos[enCampo++] = n;
            } else if (c == 'R' && enCampo == 2 && campos[0] >= 1 && campos[0] <= INT_MAX &&
                       campos[1] <= 65535) {
                hijos->emplace_back(static_cast<int>(campos[0]), static_cast<int>(campos[1]));
                enCampo = 0;
                ++i;
            } else {
                return false;
            }
            if (i < cierra && enCampo > 0 && (*texto)[i - 1] >= '0' && (*texto)[i - 1] <= '9' &&
                (*texto)[i] != ' ' && (*texto)[i] != '\r' && (*texto)[i] != '\n' && (*texto)[i] != '\t') {
                return false;  // a number that runs into something else
            }
        }
        if (enCampo != 0) {
            return false;
        }
        texto->erase(clave, cierra + 1 - clave);
        return true;
    }

    static constexpr qint64 kTrozo = 64 * 1024;
    LecturaPdf fuente_;
    qint64 tabla_ = 0;
    long long tamano_ = 0;
};

}  // namespace

QString PdfDocumento::AgregarEstructura(QFile& pdf, const QList<PdfMarcador>& marcadores,
                                        const QString& informacion) {
    if (!pdf.flush()) {
        return pdf.errorString();
    }
    try {
        const qint64 anterior = UltimaReferencia(pdf);
        // The writer's own layout is read by hand; any other through the library.
        Escrito escrito;
        bool leido = anterior >= 0 && LecturaPropia(pdf.fileName()).Leer(anterior, &escrito);
        if (!leido && anterior >= 0) {
            escrito = Escrito();
            leido = LeerConBiblioteca(pdf.fileName(), &escrito);
        }
        if (!leido) {
            return QStringLiteral("The document has no pages.");
        }
        // The catalogue keeps its number and gets the outline.
        const Esquema esquema = ArmarEsquema(marcadores, static_cast<int>(escrito.tamano));
        Apendice apendice(pdf);
        EscribirEsquema(apendice, esquema, escrito.paginas);
        apendice.Objeto(esquema.Info(), 0, Informacion(informacion));
        const QPDFObjGen raizDocumento = escrito.raiz;
        apendice.Objeto(raizDocumento.getObj(), raizDocumento.getGen(), Catalogo(escrito.catalogo, esquema));
        EscribirReferencias(apendice, esquema, raizDocumento, anterior);
        if (!apendice.Terminar()) {
            return pdf.errorString();
        }
        return {};
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
