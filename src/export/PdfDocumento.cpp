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

}  // namespace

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

int PdfDocumento::DibujarLineas(QList<Linea>& lineas, int y, const QImage& icono, int xIcono) {
    std::stable_sort(lineas.begin(), lineas.end(),
                     [](const Linea& a, const Linea& b) { return a.arriba < b.arriba; });
    // A block that does not fit starts on a new page when that gives it more room.
    double alto = 0;
    for (const Linea& l : lineas) {
        alto = std::max(alto, l.arriba + l.alto);
    }
    double top = y;
    if (pendiente_ || top + alto > kAbajo) {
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
    for (const Linea& l : lineas) {
        if (top + l.arriba - corrimiento + l.alto > kAbajo && l.arriba - corrimiento > 0) {
            NuevaPagina();
            corrimiento = l.arriba;
            top = kArriba;
        }
        QPainter* p = Pintor();
        const QTextLine line = l.layout->lineAt(l.indice);
        line.draw(p, QPointF(l.x, top - corrimiento));
        fondo = std::max(fondo, top + l.arriba - corrimiento + l.alto);
    }
    if (lineas.isEmpty()) {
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
    auto layout = std::make_shared<QTextLayout>(TextoPlano(texto), font, writer_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    double arriba = 0;
    QList<Linea> lineas;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(kAnchoParrafo - sangria);
        line.setPosition(QPointF(0, arriba));
        lineas.append({layout, line.lineNumber(), static_cast<double>(x + sangria), arriba, line.height()});
        arriba += line.height();
    }
    layout->endLayout();
    return DibujarLineas(lineas, y, icono, x + 6);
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
    QList<Linea> lineas;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        auto layout = std::make_shared<QTextLayout>(TextoPlano(textos.at(i)), font, writer_.get());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(alineaciones.value(i) == 2 ? Qt::AlignRight : Qt::AlignLeft);
        layout->setTextOption(option);
        layout->beginLayout();
        double arriba = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(anchos.value(i));
            line.setPosition(QPointF(0, arriba));
            lineas.append(
                {layout, line.lineNumber(), static_cast<double>(xs.value(i)), arriba, line.height()});
            arriba += line.height();
        }
        layout->endLayout();
    }
    return DibujarLineas(lineas, y, QImage(), 0) + espacio;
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
