#include "export/LienzoPdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "export/ArchivoInforme.h"

namespace {

// A font file's face as fontconfig names it.
struct Archivo {
    QByteArray ruta;
    int indice = 0;
    bool operator<(const Archivo& o) const { return indice != o.indice ? indice < o.indice : ruta < o.ruta; }
};

// The cairo fonts of the faces Qt lays text out with, made once a process. Qt names a glyph by its
// index in one face of one file; the same file opened by cairo gives the same glyph. Qt does not
// say which file a face came from: the files fontconfig lists under the face's family are opened
// and the one whose header and metrics tables are the face's own is taken (the header holds the
// file's checksum and dates), then any file at all. A face found in none (made from memory) has
// its glyphs drawn as outlines.
class FuentesCairo {
  public:
    // Never destroyed: the library's fonts live as long as the process.
    static FuentesCairo& Todas() {
        static FuentesCairo* todas = new FuentesCairo;
        return *todas;
    }

    // The face at the raw font's size; null when no file has it.
    cairo_scaled_font_t* De(const QRawFont& fuente) {
        if (const auto it = escaladas_.constFind(fuente); it != escaladas_.constEnd()) {
            return it.value();
        }
        cairo_scaled_font_t* escalada = nullptr;
        if (cairo_font_face_t* cara = Cara(fuente)) {
            cairo_matrix_t tamano;
            cairo_matrix_init_scale(&tamano, fuente.pixelSize(), fuente.pixelSize());
            cairo_matrix_t identidad;
            cairo_matrix_init_identity(&identidad);
            // The positions are Qt's: nothing of the glyphs is fitted to a grid.
            cairo_font_options_t* opciones = cairo_font_options_create();
            cairo_font_options_set_hint_metrics(opciones, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_hint_style(opciones, CAIRO_HINT_STYLE_NONE);
            escalada = cairo_scaled_font_create(cara, &tamano, &identidad, opciones);
            cairo_font_options_destroy(opciones);
            if (cairo_scaled_font_status(escalada) != CAIRO_STATUS_SUCCESS) {
                cairo_scaled_font_destroy(escalada);
                escalada = nullptr;
            }
        }
        // The raw font is kept as the key: its face stays alive, so no other face takes its place.
        escaladas_.insert(fuente, escalada);
        return escalada;
    }

  private:
    FuentesCairo() { FT_Init_FreeType(&ft_); }

    struct Cara_ {
        cairo_font_face_t* propia = nullptr;
        cairo_font_face_t* gruesa = nullptr;  // the same, thickened as Qt thickens it
        bool negrita = false;                 // the face is a bold one of its own
        bool fija = false;
        int peso = 400;
    };

    cairo_font_face_t* Cara(const QRawFont& fuente) {
        const std::optional<Archivo> archivo = Buscar(fuente);
        if (!archivo) {
            return nullptr;
        }
        Cara_& cara = caras_[*archivo];
        if (cara.propia == nullptr) {
            cara.propia = Nueva(*archivo, false);
            Medir(*archivo, &cara);
        }
        // Qt's own rule for a bold asked of a face that has none.
        static const bool sinGruesas = qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD");
        if (fuente.weight() < QFont::Bold || cara.negrita || cara.fija || cara.peso >= 700 ||
            fuente.pixelSize() >= 64 || sinGruesas) {
            return cara.propia;
        }
        if (cara.gruesa == nullptr) {
            cara.gruesa = Nueva(*archivo, true);
        }
        return cara.gruesa;
    }

    // A face of its own pattern: thickening one face of a file through the library's call would
    // thicken every face of that file, and no thickened face is embedded as the font's subset.
    static cairo_font_face_t* Nueva(const Archivo& archivo, bool gruesa) {
        FcPattern* patron = FcPatternCreate();
        FcPatternAddString(patron, FC_FILE, reinterpret_cast<const FcChar8*>(archivo.ruta.constData()));
        FcPatternAddInteger(patron, FC_INDEX, archivo.indice);
        if (gruesa) {
            FcPatternAddBool(patron, FC_EMBOLDEN, FcTrue);
        }
        cairo_font_face_t* cara = cairo_ft_font_face_create_for_pattern(patron);
        FcPatternDestroy(patron);
        return cara;
    }

    void Medir(const Archivo& archivo, Cara_* cara) {
        FT_Face face = nullptr;
        if (FT_New_Face(ft_, archivo.ruta.constData(), archivo.indice, &face) != 0) {
            return;
        }
        cara->negrita = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        cara->fija = FT_IS_FIXED_WIDTH(face);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // Without the table Qt thickens nothing.
        cara->peso = os2 != nullptr ? os2->usWeightClass : 700;
        FT_Done_Face(face);
    }

    static QByteArray Tabla(FT_Face face, FT_ULong tag) {
        FT_ULong largo = 0;
        if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &largo) != 0 || largo == 0) {
            return {};
        }
        QByteArray tabla(static_cast<qsizetype>(largo), '\0');
        if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(tabla.data()), &largo) != 0) {
            return {};
        }
        return tabla;
    }

    bool Es(const Archivo& archivo, const QByteArray& head, const QByteArray& hhea, const QByteArray& os2) {
        FT_Face face = nullptr;
        if (FT_New_Face(ft_, archivo.ruta.constData(), archivo.indice, &face) != 0) {
            return false;
        }
        const bool igual =
            Tabla(face, TTAG_head) == head && Tabla(face, TTAG_hhea) == hhea && Tabla(face, TTAG_OS2) == os2;
        FT_Done_Face(face);
        return igual;
    }

    std::optional<Archivo> Buscar(const QRawFont& fuente) {
        const QByteArray head = fuente.fontTable("head");
        if (head.isEmpty()) {
            return std::nullopt;
        }
        const QByteArray hhea = fuente.fontTable("hhea");
        const QByteArray os2 = fuente.fontTable("OS/2");
        const QByteArray familia = fuente.familyName().toUtf8();
        for (const bool todos : {false, true}) {
            FcPattern* patron = FcPatternCreate();
            if (!todos) {
                FcPatternAddString(patron, FC_FAMILY, reinterpret_cast<const FcChar8*>(familia.constData()));
            }
            FcObjectSet* campos = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
            FcFontSet* lista = FcFontList(nullptr, patron, campos);
            FcObjectSetDestroy(campos);
            FcPatternDestroy(patron);
            std::optional<Archivo> hallado;
            for (int i = 0; lista != nullptr && i < lista->nfont && !hallado; ++i) {
                FcChar8* ruta = nullptr;
                int indice = 0;
                if (FcPatternGetString(lista->fonts[i], FC_FILE, 0, &ruta) != FcResultMatch) {
                    continue;
                }
                FcPatternGetInteger(lista->fonts[i], FC_INDEX, 0, &indice);
                const Archivo archivo{QByteArray(reinterpret_cast<const char*>(ruta)), indice};
                if (Es(archivo, head, hhea, os2)) {
                    hallado = archivo;
                }
            }
            if (lista != nullptr) {
                FcFontSetDestroy(lista);
            }
            if (hallado) {
                return hallado;
            }
        }
        return std::nullopt;
    }

    FT_Library ft_ = nullptr;
    QHash<QRawFont, cairo_scaled_font_t*> escaladas_;
    std::map<Archivo, Cara_> caras_;
};

// The cairo picture of an image, sharing its pixels: the image is kept with it.
cairo_surface_t* Superficie(const QImage& imagen) {
    const bool alfa = imagen.hasAlphaChannel();
    auto propia = std::make_unique<QImage>(
        imagen.convertToFormat(alfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
    cairo_surface_t* superficie = cairo_image_surface_create_for_data(
        const_cast<uchar*>(propia->constBits()), alfa ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
        propia->width(), propia->height(), static_cast<int>(propia->bytesPerLine()));
    // The surface owns the image from here on, and lets it go with its last reference.
    static cairo_user_data_key_t clave;
    cairo_surface_set_user_data(superficie, &clave, propia.release(), [](void* dato) {
        std::unique_ptr<QImage>(static_cast<QImage*>(dato)).reset();
    });
    return superficie;
}

// The small pictures a report draws again and again (a question type's icon beside every
// question) are one picture of the document: the surface writes a picture once for the same
// surface. Larger ones (the charts, each drawn once) are not kept.
class Superficies {
  public:
    static Superficies& Todas() {
        static Superficies* todas = new Superficies;
        return *todas;
    }
    cairo_surface_t* De(const QImage& imagen) {
        if (static_cast<qint64>(imagen.width()) * imagen.height() > kPequena) {
            return Superficie(imagen);
        }
        if (const auto it = guardadas_.constFind(imagen.cacheKey()); it != guardadas_.constEnd()) {
            return cairo_surface_reference(it.value());
        }
        if (guardadas_.size() >= kCuantas) {
            for (cairo_surface_t* s : std::as_const(guardadas_)) {
                cairo_surface_destroy(s);
            }
            guardadas_.clear();
        }
        cairo_surface_t* superficie = Superficie(imagen);
        guardadas_.insert(imagen.cacheKey(), cairo_surface_reference(superficie));
        return superficie;
    }

  private:
    static constexpr qint64 kPequena = 64 * 64;
    static constexpr qsizetype kCuantas = 64;
    QHash<qint64, cairo_surface_t*> guardadas_;
};

// The path as the context's current path.
void Camino(cairo_t* cr, const QPainterPath& trazo) {
    cairo_new_path(cr);
    for (int k = 0; k < trazo.elementCount(); ++k) {
        const QPainterPath::Element el = trazo.elementAt(k);
        if (el.isMoveTo()) {
            cairo_move_to(cr, el.x, el.y);
        } else if (el.isLineTo()) {
            cairo_line_to(cr, el.x, el.y);
        } else if (el.isCurveTo() && k + 2 < trazo.elementCount()) {
            const QPainterPath::Element c2 = trazo.elementAt(k + 1);
            const QPainterPath::Element fin = trazo.elementAt(k + 2);
            cairo_curve_to(cr, el.x, el.y, c2.x, c2.y, fin.x, fin.y);
            k += 2;
        }
    }
}

cairo_status_t EscribirCairo(void* closure, const unsigned char* datos, unsigned int largo) {
    static_cast<LienzoPdf*>(closure)->Recibir(reinterpret_cast<const char*>(datos), largo);
    return CAIRO_STATUS_SUCCESS;
}

// A PDF text string: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray TextoPdf(const QString& texto) {
    QByteArray hex = "<FEFF";
    for (const QChar c : texto) {
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    }
    return hex + '>';
}

// The number after the key in a dictionary's text, or -1.
long long Numero(const QByteArray& texto, const char* key) {
    const qsizetype at = texto.lastIndexOf(key);
    if (at < 0) {
        return -1;
    }
    qsizetype i = at + qstrlen(key);
    while (i < texto.size() && (texto.at(i) == ' ' || texto.at(i) == '\n' || texto.at(i) == '\r')) {
        ++i;
    }
    qsizetype fin = i;
    while (fin < texto.size() && texto.at(fin) >= '0' && texto.at(fin) <= '9') {
        ++fin;
    }
    bool ok = false;
    const long long n = texto.mid(i, fin - i).toLongLong(&ok);
    return ok ? n : -1;
}

// Blanks every entry of a list of "/name n g R" entries that an earlier one already holds.
void SinRepetidas(QByteArray* lista) {
    QList<QByteArray> vistas;
    qsizetype at = lista->indexOf('/');
    while (at >= 0) {
        const qsizetype siguiente = lista->indexOf('/', at + 1);
        const qsizetype fin = siguiente < 0 ? lista->size() : siguiente;
        const QByteArray entrada = lista->mid(at, fin - at).trimmed();
        if (vistas.contains(entrada)) {
            std::fill(lista->begin() + at, lista->begin() + fin, ' ');
        } else {
            vistas.append(entrada);
        }
        at = siguiente;
    }
}

}  // namespace

// The surface pays for every drawing call again when it writes the page, most of all for a text
// broken up by pictures (each picture ends a text object, which then starts over). A page's text
// is therefore held until the page ends and handed over after its pictures, in as few calls as
// there are changes of font: the pictures lie under the text they never overlap, and the glyphs
// keep their order and places.
struct LienzoPdf::Estado {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    const cairo_scaled_font_t* ultimaFuente = nullptr;  // the one the context holds
    struct Tramo {
        cairo_scaled_font_t* fuente;
        size_t cantidad;
    };
    std::vector<cairo_glyph_t> glifos;  // the page's text, waiting
    std::vector<Tramo> tramos;

    void Vaciar() {
        if (tramos.empty()) {
            return;
        }
        // The page's text is black whatever a drawing chose last.
        cairo_set_source_rgb(cr, 0, 0, 0);
        size_t desde = 0;
        for (const Tramo& tramo : tramos) {
            if (tramo.fuente != ultimaFuente) {
                cairo_set_scaled_font(cr, tramo.fuente);
                ultimaFuente = tramo.fuente;
            }
            cairo_show_glyphs(cr, glifos.data() + desde, static_cast<int>(tramo.cantidad));
            desde += tramo.cantidad;
        }
        glifos.clear();
        tramos.clear();
    }
};

LienzoPdf::LienzoPdf(ArchivoInforme* archivo) : archivo_(archivo), e_(std::make_unique<Estado>()) {
    if (archivo_ == nullptr) {
        return;
    }
    e_->surface = cairo_pdf_surface_create_for_stream(EscribirCairo, this, kAncho, kAlto);
    e_->cr = cairo_create(e_->surface);
}

LienzoPdf::~LienzoPdf() {
    if (e_->cr != nullptr) {
        cairo_destroy(e_->cr);
    }
    if (e_->surface != nullptr) {
        // A document dropped unfinished writes nothing more; the surface still finishes it.
        fallo_ = true;
        cairo_surface_destroy(e_->surface);
    }
}

// The surface names a picture in a page's resources once for every time the page draws it; a
// dictionary with a key twice is a fault readers forgive and checkers report. The list is held
// until it ends and every repeated entry is written as blanks of its length, so that no offset
// the surface counted moves.
//
// A write that fails is noted and the surface is told it succeeded, and so are all after it: the
// surface goes on to the document's end for nothing. Told of the failure, it reads memory it never
// had while it finishes a document with an outline.
void LienzoPdf::Recibir(const char* datos, qsizetype largo) {
    // Where a text starts in the rest of the write, or -1. Most of what goes by is compressed
    // streams, in which the text's first character is rare: it is looked for alone first.
    const auto buscar = [](const QByteArrayView& resto, const char* texto, size_t largoTexto) -> qsizetype {
        const char* at = resto.data();
        const char* const fin = resto.data() + resto.size();
        while (static_cast<size_t>(fin - at) >= largoTexto) {
            at = static_cast<const char*>(
                std::memchr(at, texto[0], static_cast<size_t>(fin - at) - largoTexto + 1));
            if (at == nullptr) {
                return -1;
            }
            if (std::memcmp(at, texto, largoTexto) == 0) {
                return at - resto.data();
            }
            ++at;
        }
        return -1;
    };
    static constexpr char kLista[] = "/XObject <<";
    qsizetype pos = 0;
    while (pos < largo && !fallo_) {
        const QByteArrayView resto(datos + pos, largo - pos);
        if (!enLista_) {
            const qsizetype at = buscar(resto, kLista, sizeof kLista - 1);
            const qsizetype hasta = at < 0 ? resto.size() : at + static_cast<qsizetype>(sizeof kLista - 1);
            Pasar(resto.data(), hasta);
            pos += hasta;
            enLista_ = at >= 0;
            continue;
        }
        const qsizetype fin = buscar(resto, ">>", 2);
        lista_.append(resto.data(), fin < 0 ? resto.size() : fin);
        pos += fin < 0 ? resto.size() : fin;
        if (fin >= 0 || lista_.size() > 64 * 1024) {
            SinRepetidas(&lista_);
            Pasar(lista_.constData(), lista_.size());
            lista_.clear();
            enLista_ = false;
        }
    }
}

void LienzoPdf::Pasar(const char* datos, qsizetype largo) {
    if (largo == 0 || fallo_) {
        return;
    }
    if (!archivo_->Escribir(datos, largo)) {
        fallo_ = true;
        return;
    }
    escritos_ += largo;
    // The dictionaries and the trailer the update needs come as the surface finishes the document;
    // the pages before go by unread.
    if (!terminando_) {
        return;
    }
    // A dictionary is written a few hundred bytes at a time; a long write is a stream's data (a
    // font's, a page's) or a text. The markers are looked for across the end of the write before.
    char junto[32 + 512];
    QByteArrayView visto;
    if (largo <= 512) {
        const QByteArrayView antes = QByteArrayView(cola_).last(std::min<qsizetype>(32, cola_.size()));
        if (!antes.isEmpty()) {
            std::memcpy(junto, antes.data(), static_cast<size_t>(antes.size()));
        }
        std::memcpy(junto + antes.size(), datos, static_cast<size_t>(largo));
        visto = QByteArrayView(junto, antes.size() + largo);
        static constexpr char kObjeto[] = "obj\n<< /";
        if (memmem(junto, static_cast<size_t>(visto.size()), kObjeto, sizeof kObjeto - 1) == nullptr) {
            visto = {};
        }
    }
    for (Captura* captura : {&info_, &catalogo_, &esquema_}) {
        const qsizetype at = visto.isEmpty() ? -1 : visto.lastIndexOf(QByteArrayView(captura->marca));
        if (at >= 0) {
            captura->texto = visto.sliced(at + 4).toByteArray();  // from "<<"
            captura->abierta = true;
        } else if (captura->abierta) {
            captura->texto.append(datos, largo);
        }
        if (captura->abierta) {
            const qsizetype fin = captura->texto.indexOf("endobj");
            if (fin >= 0) {
                captura->texto.truncate(fin);
                captura->abierta = false;
            } else if (captura->texto.size() > 64 * 1024) {
                captura->texto.clear();
                captura->abierta = false;
            }
        }
    }
    // Only the end is ever read: of a long write (a font's data) its last part is kept.
    constexpr qsizetype kCola = 2 * 1024;
    if (largo >= kCola) {
        cola_.clear();
        cola_.append(datos + largo - kCola, kCola);
    } else {
        cola_.append(datos, largo);
        if (cola_.size() > 4 * kCola) {
            cola_.remove(0, cola_.size() - kCola);
        }
    }
}

void LienzoPdf::Glifos(const QGlyphRun& run, const QPointF& origen) {
    const QList<quint32> glifos = run.glyphIndexes();
    const QList<QPointF> posiciones = run.positions();
    Glifos(run.rawFont(), glifos.constData(), posiciones.constData(),
           std::min(glifos.size(), posiciones.size()), origen);
}

void LienzoPdf::Glifos(const QRawFont& fuente, const quint32* glifos, const QPointF* posiciones,
                       qsizetype cantidad, const QPointF& origen) {
    if (e_->cr == nullptr || cantidad == 0) {
        return;
    }
    cairo_scaled_font_t* escalada = FuentesCairo::Todas().De(fuente);
    if (escalada == nullptr) {
        Trazos(fuente, glifos, posiciones, cantidad, origen, Qt::black);
        return;
    }
    for (qsizetype i = 0; i < cantidad; ++i) {
        e_->glifos.push_back({glifos[i], origen.x() + posiciones[i].x(), origen.y() + posiciones[i].y()});
    }
    if (!e_->tramos.empty() && e_->tramos.back().fuente == escalada) {
        e_->tramos.back().cantidad += static_cast<size_t>(cantidad);
    } else {
        e_->tramos.push_back({escalada, static_cast<size_t>(cantidad)});
    }
}

void LienzoPdf::Trazos(const QRawFont& fuente, const quint32* glifos, const QPointF* posiciones,
                       qsizetype cantidad, const QPointF& origen, const QColor& color) {
    // Drawn in its place among the glyphs before and after it.
    e_->Vaciar();
    QPainterPath todos;
    for (qsizetype i = 0; i < cantidad; ++i) {
        todos.addPath(fuente.pathForGlyph(glifos[i]).translated(origen + posiciones[i]));
    }
    todos.setFillRule(Qt::WindingFill);
    Rellenar(todos, color);
}

void LienzoPdf::Color(const QColor& color) {
    const QColor rgb = color.toRgb();
    cairo_set_source_rgba(e_->cr, rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

void LienzoPdf::Rellenar(const QPainterPath& trazo, const QColor& color) {
    if (e_->cr == nullptr || trazo.isEmpty()) {
        return;
    }
    Color(color);
    Camino(e_->cr, trazo);
    cairo_set_fill_rule(
        e_->cr, trazo.fillRule() == Qt::WindingFill ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(e_->cr);
}

void LienzoPdf::Trazar(const QPainterPath& trazo, const QPen& pluma) {
    if (e_->cr == nullptr || trazo.isEmpty()) {
        return;
    }
    Color(pluma.color());
    Camino(e_->cr, trazo);
    cairo_set_line_width(e_->cr, pluma.widthF());
    cairo_set_line_cap(e_->cr, pluma.capStyle() == Qt::SquareCap  ? CAIRO_LINE_CAP_SQUARE
                               : pluma.capStyle() == Qt::RoundCap ? CAIRO_LINE_CAP_ROUND
                                                                  : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(e_->cr, pluma.joinStyle() == Qt::RoundJoin   ? CAIRO_LINE_JOIN_ROUND
                                : pluma.joinStyle() == Qt::BevelJoin ? CAIRO_LINE_JOIN_BEVEL
                                                                     : CAIRO_LINE_JOIN_MITER);
    // Both measure the limit in line widths; past it the surface bevels the corner.
    cairo_set_miter_limit(e_->cr, pluma.miterLimit());
    cairo_stroke(e_->cr);
}

void LienzoPdf::GlifosDibujo(const QGlyphRun& run, const QPointF& origen, const QColor& color) {
    const QList<quint32> indices = run.glyphIndexes();
    const QList<QPointF> posiciones = run.positions();
    const qsizetype cantidad = std::min(indices.size(), posiciones.size());
    if (e_->cr == nullptr || cantidad == 0) {
        return;
    }
    cairo_scaled_font_t* escalada = FuentesCairo::Todas().De(run.rawFont());
    if (escalada == nullptr) {
        Trazos(run.rawFont(), indices.constData(), posiciones.constData(), cantidad, origen, color);
        return;
    }
    std::vector<cairo_glyph_t> glifos;
    glifos.reserve(static_cast<size_t>(cantidad));
    for (qsizetype i = 0; i < cantidad; ++i) {
        glifos.push_back({indices[i], origen.x() + posiciones[i].x(), origen.y() + posiciones[i].y()});
    }
    if (escalada != e_->ultimaFuente) {
        cairo_set_scaled_font(e_->cr, escalada);
        e_->ultimaFuente = escalada;
    }
    Color(color);
    // A drawing's words stand for nothing of their own: the words taken from the page (copied,
    // searched, read aloud) stay the report's, as they were when its charts were pictures, and no
    // label comes between the lines of its text. The glyphs go as one cluster of no characters.
    const cairo_text_cluster_t grupo = {0, static_cast<int>(cantidad)};
    cairo_show_text_glyphs(e_->cr, "", 0, glifos.data(), static_cast<int>(cantidad), &grupo, 1,
                           cairo_text_cluster_flags_t(0));
}

void LienzoPdf::Recortar(const QRectF& area) {
    if (e_->cr == nullptr) {
        return;
    }
    // The page's waiting text goes out first: drawn later, inside the clip, it would be cut off.
    e_->Vaciar();
    cairo_save(e_->cr);
    cairo_new_path(e_->cr);
    cairo_rectangle(e_->cr, area.x(), area.y(), area.width(), area.height());
    cairo_clip(e_->cr);
}

void LienzoPdf::FinRecorte() {
    if (e_->cr != nullptr) {
        cairo_restore(e_->cr);
        // The font the context holds came back with it.
        e_->ultimaFuente = cairo_get_scaled_font(e_->cr);
    }
}

void LienzoPdf::Imagen(const QImage& imagen, const QPointF& donde) {
    if (e_->cr == nullptr || imagen.isNull()) {
        return;
    }
    cairo_surface_t* superficie = Superficies::Todas().De(imagen);
    const double escala = 1.0 / imagen.devicePixelRatio();
    cairo_save(e_->cr);
    cairo_translate(e_->cr, donde.x(), donde.y());
    cairo_scale(e_->cr, escala, escala);
    cairo_set_source_surface(e_->cr, superficie, 0, 0);
    // Left for the reader to scale without smoothing, as the program's documents always were.
    cairo_pattern_set_filter(cairo_get_source(e_->cr), CAIRO_FILTER_FAST);
    cairo_paint(e_->cr);
    cairo_restore(e_->cr);
    cairo_surface_destroy(superficie);
}

void LienzoPdf::NuevaPagina() {
    if (e_->cr != nullptr) {
        e_->Vaciar();
        cairo_show_page(e_->cr);
    }
}

int LienzoPdf::Marcador(const QString& titulo, int padre, int pagina) {
    if (e_->surface == nullptr) {
        return 0;
    }
    const QByteArray destino = "page=" + QByteArray::number(pagina);
    return cairo_pdf_surface_add_outline(e_->surface, padre, titulo.toUtf8().constData(), destino.constData(),
                                         CAIRO_PDF_OUTLINE_FLAG_OPEN);
}

QString LienzoPdf::Terminar(const QString& informacion) {
    if (e_->surface == nullptr) {
        return {};
    }
    const QByteArray texto = informacion.toUtf8();
    for (const cairo_pdf_metadata_t entrada :
         {CAIRO_PDF_METADATA_TITLE, CAIRO_PDF_METADATA_AUTHOR, CAIRO_PDF_METADATA_SUBJECT,
          CAIRO_PDF_METADATA_KEYWORDS, CAIRO_PDF_METADATA_CREATOR}) {
        cairo_pdf_surface_set_metadata(e_->surface, entrada, texto.constData());
    }
    // The page being drawn goes out even when nothing is on it; the surface then drops the blank
    // one it opened.
    e_->Vaciar();
    cairo_show_page(e_->cr);
    cairo_destroy(e_->cr);
    e_->cr = nullptr;
    terminando_ = true;
    cairo_surface_finish(e_->surface);
    if (enLista_) {
        Pasar(lista_.constData(), lista_.size());
        enLista_ = false;
    }
    const cairo_status_t estado = cairo_surface_status(e_->surface);
    cairo_surface_destroy(e_->surface);
    e_->surface = nullptr;
    if (fallo_ || estado != CAIRO_STATUS_SUCCESS) {
        return fallo_ || archivo_->Fallo() != StorageFault::Tipo::Ninguno
                   ? archivo_->Error()
                   : QString::fromUtf8(cairo_status_to_string(estado));
    }
    const QByteArray actualizacion = Actualizacion(informacion);
    if (!actualizacion.isEmpty() && !archivo_->Escribir(actualizacion.constData(), actualizacion.size())) {
        return archivo_->Error();
    }
    return {};
}

// The surface names itself as the document's producer, leaves the outline's panel closed and
// gives the outline's root a negative count of its open entries, which no count may be: a small
// update appended after its end gives every entry of the document information the program's
// name, opens the panel on the outline and counts its entries, as the program's documents always
// did. The surface's own bytes stay as they are; a layout other than the one expected gets no
// update.
QByteArray LienzoPdf::Actualizacion(const QString& informacion) const {
    const qsizetype trailer = cola_.lastIndexOf("trailer");
    const qsizetype inicio = cola_.lastIndexOf("startxref");
    if (trailer < 0 || inicio < trailer || info_.texto.isEmpty() || catalogo_.texto.isEmpty() ||
        info_.abierta || catalogo_.abierta) {
        return {};
    }
    const QByteArray cola = cola_.mid(trailer);
    const long long tamano = Numero(cola, "/Size");
    const long long raiz = Numero(cola, "/Root");
    const long long info = Numero(cola, "/Info");
    const long long anterior = Numero(cola, "startxref");
    if (tamano <= 0 || raiz <= 0 || info <= 0 || anterior <= 0) {
        return {};
    }
    QByteArray datos = "<<";
    for (const char* key : {"/Title", "/Author", "/Subject", "/Keywords", "/Creator", "/Producer"}) {
        datos += ' ' + QByteArray(key) + ' ' + TextoPdf(informacion);
    }
    // The date the surface gave the document stays.
    const qsizetype fecha = info_.texto.indexOf("/CreationDate");
    if (fecha >= 0) {
        const qsizetype fin = info_.texto.indexOf(')', fecha);
        if (fin > fecha) {
            datos += ' ' + info_.texto.mid(fecha, fin + 1 - fecha);
        }
    }
    datos += " >>";
    QByteArray catalogo = catalogo_.texto.trimmed();
    if (catalogo.contains("/Outlines") && !catalogo.contains("/PageMode") && catalogo.endsWith(">>")) {
        catalogo.insert(catalogo.size() - 2, "   /PageMode /UseOutlines\n");
    }
    struct Objeto {
        long long numero;
        QByteArray cuerpo;
        qint64 posicion = 0;
    };
    std::vector<Objeto> objetos = {{info, datos}, {raiz, catalogo}};
    const long long esquema = Numero(catalogo, "/Outlines");
    if (esquema > 0 && esquema_.texto.contains("/Count -") && !esquema_.abierta) {
        objetos.push_back({esquema, QByteArray(esquema_.texto.trimmed()).replace("/Count -", "/Count ")});
    }
    std::sort(objetos.begin(), objetos.end(),
              [](const Objeto& a, const Objeto& b) { return a.numero < b.numero; });
    QByteArray update;
    for (Objeto& objeto : objetos) {
        objeto.posicion = escritos_ + update.size();
        update += QByteArray::number(objeto.numero) + " 0 obj\n" + objeto.cuerpo + "\nendobj\n";
    }
    const qint64 referencias = escritos_ + update.size();
    update += "xref\n";
    for (const Objeto& objeto : objetos) {
        update += QByteArray::number(objeto.numero) + " 1\n" +
                  QByteArray::number(objeto.posicion).rightJustified(10, '0') + " 00000 n \n";
    }
    update += "trailer\n<< /Size " + QByteArray::number(tamano) + " /Root " + QByteArray::number(raiz) +
              " 0 R /Info " + QByteArray::number(info) + " 0 R /Prev " + QByteArray::number(anterior) +
              " >>\nstartxref\n" + QByteArray::number(referencias) + "\n%%EOF\n";
    return update;
}
