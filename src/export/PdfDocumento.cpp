#include "export/PdfDocumento.h"

#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "analysis/ChartReplay.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "export/ArchivoInforme.h"
#include "export/LienzoPdf.h"

// A text laid out, and the glyph runs of its lines: the layout makes a line's runs anew every
// time it is asked for them, and a text the report draws again and again asks every time.
struct PdfDocumento::Texto {
    Texto(const QString& texto, const QFont& font, QPaintDevice* device) : layout(texto, font, device) {}
    QTextLayout layout;
    std::vector<std::optional<QList<QGlyphRun>>> corridas;  // by line, as they are drawn

    const QList<QGlyphRun>& Corridas(int linea) {
        if (corridas.size() <= static_cast<size_t>(linea)) {
            corridas.resize(static_cast<size_t>(layout.lineCount()));
        }
        std::optional<QList<QGlyphRun>>& suyas = corridas.at(static_cast<size_t>(linea));
        if (!suyas) {
            suyas = layout.lineAt(linea).glyphRuns();
        }
        return *suyas;
    }
};

struct PdfDocumento::Linea {
    std::shared_ptr<Texto> layout;  // none for a number drawn from the digits' glyphs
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
    std::shared_ptr<PdfDocumento::Texto> layout;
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
                      std::shared_ptr<Texto>* hecho = nullptr) {
        auto nueva = std::make_shared<Texto>(texto, font_, device_);
        QTextLayout* layout = &nueva->layout;
        if (hecho != nullptr) {
            *hecho = nueva;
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
            lineas_.push_back({nueva, nuevas[i].lineNumber(), x_, arriba_, nuevas[i].height(), nullptr, {}});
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

PdfDocumento::PdfDocumento(QString destino)
    : PdfDocumento(std::make_unique<ArchivoInforme>(destino), destino) {}

PdfDocumento::PdfDocumento(std::shared_ptr<FilePlacer::Target> target,
                           std::shared_ptr<const FolderWay::Held> carpeta, QString destino)
    : PdfDocumento(std::make_unique<ArchivoInforme>(std::move(target), std::move(carpeta), destino),
                   destino) {}

PdfDocumento::PdfDocumento(std::unique_ptr<ArchivoInforme> archivo, QString destino)
    : destino_(std::move(destino)), archivo_(std::move(archivo)) {
    const bool abierto = archivo_->Abrir();
    if (!abierto) {
        error_ = archivo_->Error();
    }
    // The pages are still laid out (the report runs to its end) but drawn nowhere.
    lienzo_ = std::make_unique<LienzoPdf>(abierto ? archivo_.get() : nullptr);
}

// What the text is laid out for: 72 dots an inch, one unit a point.
QPaintDevice* PdfDocumento::Dispositivo() {
    static QImage dispositivo = [] {
        QImage imagen(1, 1, QImage::Format_RGB32);
        imagen.setDotsPerMeterX(2835);
        imagen.setDotsPerMeterY(2835);
        return imagen;
    }();
    return &dispositivo;
}

PdfDocumento::~PdfDocumento() = default;

void PdfDocumento::NuevaPagina() {
    pendiente_ = true;
}

void PdfDocumento::AsegurarPagina() {
    if (!pendiente_) {
        return;
    }
    if (paginas_ > 0) {
        lienzo_->NuevaPagina();
    }
    ++paginas_;
    pendiente_ = false;
    // The entries made while no page was open open this one.
    for (const auto& [titulo, padre] : enEspera_) {
        AgregarMarcador(titulo, padre);
    }
    enEspera_.clear();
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
            DibujarLinea(l.layout->Corridas(l.indice), QPointF(l.x, top - corrimiento));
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
        QTextLayout layout(texto, font, Dispositivo());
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
    cifras->fuente.setPixelSize(font.pointSizeF() * Dispositivo()->logicalDpiY() / 72.0);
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
    celdas.emplace_back(texto, fuente, kAnchoParrafo - sangria, 0, x + sangria, Dispositivo());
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
                            Dispositivo(), cifras);
    }
    return DibujarLineas(celdas, y, QImage(), 0) + espacio;
}

int PdfDocumento::Imagen(const QImage& imagen, int x, int y) {
    // A picture drawn for a printer's resolution takes the place of its logical size.
    const int alto = qCeil(imagen.deviceIndependentSize().height());
    y = Lugar(y, alto);
    DibujarImagen(QPointF(x, y), imagen);
    return y + alto;
}

int PdfDocumento::Lugar(int y, int alto) {
    if (!pendiente_ && y > kArriba && y + alto > kAbajo) {
        NuevaPagina();
    }
    return pendiente_ ? kArriba : y;
}

namespace {

// A chart's drawing handed to the page as it comes.
class LienzoGrafico final : public ChartSurface {
  public:
    explicit LienzoGrafico(LienzoPdf& lienzo) : lienzo_(lienzo) {}
    void Fill(const QPainterPath& path, const QColor& color) override { lienzo_.Rellenar(path, color); }
    void Stroke(const QPainterPath& path, const QPen& pen) override { lienzo_.Trazar(path, pen); }
    void Glyphs(const QGlyphRun& run, const QPointF& origin, const QColor& color) override {
        lienzo_.GlifosDibujo(run, origin, color);
    }
    void PushClip(const QRectF& rect) override { lienzo_.Recortar(rect); }
    void PopClip() override { lienzo_.FinRecorte(); }

  private:
    LienzoPdf& lienzo_;
};

}  // namespace

int PdfDocumento::Dibujo(const ChartDisplayList& dibujo, int x, int y, int alto) {
    y = Lugar(y, alto);
    AsegurarPagina();
    LienzoGrafico lienzo(*lienzo_);
    ChartReplay::Draw(dibujo, lienzo, QPointF(x, y));
    return y + alto;
}

void PdfDocumento::DibujarLinea(const QList<QGlyphRun>& corridas, const QPointF& origen) {
    AsegurarPagina();
    for (const QGlyphRun& run : corridas) {
        lienzo_->Glifos(run, origen);
    }
}

void PdfDocumento::DibujarGlifos(const QRawFont& fuente, const QList<quint32>& glifos,
                                 const QList<QPointF>& posiciones, const QPointF& origen) {
    AsegurarPagina();
    lienzo_->Glifos(fuente, glifos.constData(), posiciones.constData(), glifos.size(), origen);
}

void PdfDocumento::DibujarImagen(const QPointF& donde, const QImage& imagen) {
    AsegurarPagina();
    lienzo_->Imagen(imagen, donde);
}

int PdfDocumento::Marcador(const QString& titulo, int padre) {
    // With no page open the entry belongs to the page that the next content opens.
    if (pendiente_) {
        enEspera_.emplace_back(titulo, padre);
    } else {
        AgregarMarcador(titulo, padre);
    }
    return cantidadMarcadores_++;
}

void PdfDocumento::AgregarMarcador(const QString& titulo, int padre) {
    // An entry whose parent is not an earlier entry stands at the top level.
    const int suyo = padre >= 0 && static_cast<size_t>(padre) < idsMarcadores_.size()
                         ? idsMarcadores_[static_cast<size_t>(padre)]
                         : 0;
    idsMarcadores_.push_back(lienzo_->Marcador(titulo, suyo, paginas_));
}

Outcome PdfDocumento::Cerrar() {
    return Cerrar(nullptr);
}

void PdfDocumento::DecirFalloDeDisco(StorageFault::Tipo fallo) const {
    if (fallo != StorageFault::Tipo::Ninguno) {
        throw FileWriteException(StorageFault::TextoArchivo(fallo, QFileInfo(destino_).fileName()));
    }
}

Outcome PdfDocumento::Cerrar(std::unique_ptr<ArchivoInforme>* espera) {
    if (paginas_ == 0) {
        pendiente_ = true;
        AsegurarPagina();
    }
    // Entries made after the last content open the last page.
    for (const auto& [titulo, padre] : enEspera_) {
        AgregarMarcador(titulo, padre);
    }
    enEspera_.clear();
    if (!error_.isEmpty()) {
        // A file that could not even be made (a disk out of room, or out of free files with
        // bytes to spare) is told as one that filled the disk while it was written.
        DecirFalloDeDisco(archivo_->Fallo());
        return WithMessage(Outcome::State::Failed, error_, ModMensajes::kStopIcon);
    }
    QString error = lienzo_->Terminar(QStringLiteral("Orvenda Survey"));
    if (error.isEmpty() && !archivo_->Revisar()) {
        error = archivo_->Error();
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
        DecirFalloDeDisco(fallo);
        return WithMessage(Outcome::State::Failed, error, ModMensajes::kStopIcon);
    }
    return Done();
}
