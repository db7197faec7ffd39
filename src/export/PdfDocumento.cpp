#include "export/PdfDocumento.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <memory>
// Only the std::shared_ptr forms of the library are used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "common/platform/SafeFileWriter.h"

struct PdfDocumento::Linea {
    std::shared_ptr<QTextLayout> layout;
    int indice = 0;
    double x = 0;       // where the layout's left edge goes
    double arriba = 0;  // the line's top, relative to the block's top
    double alto = 0;
};

namespace {

// Line ends of every kind become line separators: the layout breaks there and draws nothing.
QString TextoPlano(const QString& texto) {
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
    Celda(const QString& texto, const QFont& font, double ancho, int alineacion, double x,
          QPaintDevice* device)
        : texto_(TextoPlano(texto)), font_(font), ancho_(ancho), x_(x), device_(device) {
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
        if (n <= kVentana) {
            // A short text in one layout, as it always was (an empty one gives its one empty line).
            Ventana(texto_, false, true);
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

    // Lays the window out; keeps all its lines when it reaches the text's end, otherwise those
    // that end well before the window's end. The characters taken; 0 when no line was kept.
    qsizetype Ventana(const QString& texto, bool dirigida, bool final) {
        auto layout = std::make_shared<QTextLayout>(texto, font_, device_);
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
            lineas_.push_back({layout, nuevas[i].lineNumber(), x_, arriba_, nuevas[i].height()});
            arriba_ += nuevas[i].height();
        }
        inicio_ += tomados;
        return tomados;
    }

    QString texto_;
    QFont font_;
    double ancho_;
    double x_;
    QPaintDevice* device_;
    Qt::Alignment alineacion_;
    Qt::LayoutDirection direccion_;
    qsizetype inicio_ = 0;
    bool vacia_ = true;  // nothing laid out yet
    double arriba_ = 0;
    std::vector<Linea> lineas_;
    size_t pos_ = 0;
};

PdfDocumento::PdfDocumento(QString destino) : destino_(std::move(destino)) {
    buffer_ = std::make_unique<QBuffer>(&bytes_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    // One unit is one point: the geometry of the reports is given in points.
    writer_->setResolution(72);
    writer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer_->setCreator(QStringLiteral("Orvenda Survey"));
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
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        painter_->begin(writer_.get());
        painter_->setRenderHint(QPainter::Antialiasing);
    } else {
        writer_->newPage();
    }
    ++paginas_;
    pendiente_ = false;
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
        Pintor()->drawImage(QPointF(xIcono, top), icono);
    }
    double corrimiento = 0;  // how much of the block went onto earlier pages
    double fondo = top;
    bool alguna = false;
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
            NuevaPagina();
            corrimiento = l.arriba;
            top = kArriba;
        }
        QPainter* p = Pintor();
        const QTextLine line = l.layout->lineAt(l.indice);
        line.draw(p, QPointF(l.x, top - corrimiento));
        fondo = std::max(fondo, top + l.arriba - corrimiento + l.alto);
        alguna = true;
        proxima->Tomar();
    }
    if (!alguna) {
        AsegurarPagina();
    }
    return static_cast<int>(fondo);
}

int PdfDocumento::Parrafo(const QString& texto, double tamano, int x, int y, bool negrita, int sangria,
                          const QImage& icono) {
    if (!pendiente_ && y > kAbajo - kMinimoLibre) {
        NuevaPagina();
    }
    if (pendiente_) {
        y = kArriba;
    }
    QFont font(Fuente);
    font.setPointSizeF(tamano);
    font.setBold(negrita);
    std::vector<Celda> celdas;
    celdas.emplace_back(texto, font, kAnchoParrafo - sangria, 0, x + sangria, writer_.get());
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
    QFont font(Fuente);
    font.setPointSizeF(tamano);
    font.setBold(negrita);
    std::vector<Celda> celdas;
    celdas.reserve(static_cast<size_t>(textos.size()));
    for (qsizetype i = 0; i < textos.size(); ++i) {
        celdas.emplace_back(textos.at(i), font, anchos.value(i), alineaciones.value(i), xs.value(i),
                            writer_.get());
    }
    return DibujarLineas(celdas, y, QImage(), 0) + espacio;
}

int PdfDocumento::Imagen(const QImage& imagen, int x, int y) {
    if (!pendiente_ && y > kArriba && y + imagen.height() > kAbajo) {
        NuevaPagina();
    }
    if (pendiente_) {
        y = kArriba;
    }
    Pintor()->drawImage(QPointF(x, y), imagen);
    return y + imagen.height();
}

int PdfDocumento::Marcador(const QString& titulo, int padre) {
    // With no page open the entry belongs to the page that the next content opens.
    const int pagina = pendiente_ ? paginas_ : paginas_ - 1;
    marcadores_.append({titulo, padre, pagina});
    return static_cast<int>(marcadores_.size()) - 1;
}

QString PdfDocumento::Cerrar() {
    if (paginas_ == 0) {
        pendiente_ = true;
        AsegurarPagina();
    }
    painter_->end();
    buffer_->close();
    QString error;
    const QByteArray final = AgregarEstructura(bytes_, marcadores_, QStringLiteral("Orvenda Survey"), error);
    bytes_.clear();
    if (!error.isEmpty()) {
        return error;
    }
    return WriteWholeFile(destino_, final);
}

QByteArray PdfDocumento::AgregarEstructura(const QByteArray& pdf, const QList<PdfMarcador>& marcadores,
                                           const QString& informacion, QString& error) {
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processMemoryFile("export", pdf.constData(), static_cast<size_t>(pdf.size()));
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();
        if (pages.empty()) {
            error = QStringLiteral("The document has no pages.");
            return {};
        }
        // Outline entries, linked to their parents and siblings; every entry shows open.
        const qsizetype n = marcadores.size();
        std::vector<QPDFObjectHandle> items;
        items.reserve(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i) {
            items.push_back(doc.makeIndirectObject(QPDFObjectHandle::newDictionary()));
        }
        QPDFObjectHandle outlines = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        std::vector<std::vector<qsizetype>> hijos(static_cast<size_t>(n) + 1);
        const auto padreDe = [&](qsizetype i) {
            const int padre = marcadores.at(i).padre;
            return (padre >= 0 && padre < i) ? static_cast<qsizetype>(padre) : n;
        };
        for (qsizetype i = 0; i < n; ++i) {
            hijos[static_cast<size_t>(padreDe(i))].push_back(i);
        }
        const auto nodo = [&](qsizetype i) { return i == n ? outlines : items[static_cast<size_t>(i)]; };
        for (qsizetype i = 0; i < n; ++i) {
            const PdfMarcador& m = marcadores.at(i);
            const size_t pagina =
                static_cast<size_t>(std::clamp(m.pagina, 0, static_cast<int>(pages.size()) - 1));
            QPDFObjectHandle item = items[static_cast<size_t>(i)];
            item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(m.titulo.toStdString()));
            item.replaceKey("/Parent", nodo(padreDe(i)));
            QPDFObjectHandle dest = QPDFObjectHandle::newArray();
            dest.appendItem(pages[pagina].getObjectHandle());
            dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
            dest.appendItem(QPDFObjectHandle::newNull());
            dest.appendItem(QPDFObjectHandle::newNull());
            dest.appendItem(QPDFObjectHandle::newNull());
            item.replaceKey("/Dest", dest);
        }
        std::function<int(qsizetype)> enlazar = [&](qsizetype padre) -> int {
            const std::vector<qsizetype>& lista = hijos[static_cast<size_t>(padre)];
            int visibles = 0;
            for (size_t k = 0; k < lista.size(); ++k) {
                QPDFObjectHandle item = nodo(lista[k]);
                if (k > 0) {
                    item.replaceKey("/Prev", nodo(lista[k - 1]));
                }
                if (k + 1 < lista.size()) {
                    item.replaceKey("/Next", nodo(lista[k + 1]));
                }
                visibles += 1 + enlazar(lista[k]);
            }
            if (!lista.empty()) {
                QPDFObjectHandle self = nodo(padre);
                self.replaceKey("/First", nodo(lista.front()));
                self.replaceKey("/Last", nodo(lista.back()));
                self.replaceKey("/Count", QPDFObjectHandle::newInteger(visibles));
            }
            return visibles;
        };
        const int total = enlazar(n);
        if (total == 0) {
            outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(0));
        }
        QPDFObjectHandle root = doc.getRoot();
        root.replaceKey("/Outlines", outlines);
        if (total > 0) {
            root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        }
        QPDFObjectHandle info = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        for (const char* key : {"/Title", "/Author", "/Subject", "/Keywords", "/Creator", "/Producer"}) {
            info.replaceKey(key, QPDFObjectHandle::newUnicodeString(informacion.toStdString()));
        }
        doc.getTrailer().replaceKey("/Info", info);
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
        std::shared_ptr<Buffer> salida = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(salida->getBuffer()),
                          static_cast<qsizetype>(salida->getSize()));
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
        return {};
    }
}
