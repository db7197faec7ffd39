#include "export/ResultadosPdf.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "analysis/FormatNumber.h"
#include "common/platform/PlatformServices.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "export/PdfDocumento.h"
#include "export/clsExportar.h"

namespace {

// The three table layouts, in points. The option column ends before the percentage column
// begins, so a long label wraps instead of running under the numbers.
const QList<int> kAbiertaX = {50, 100, 170};
const QList<int> kAbiertaAncho = {40, 60, 375};
const QList<int> kAbiertaAlinea = {2, 2, 0};
const QList<int> kOpcionX = {50, 430, 500};
const QList<int> kOpcionAncho = {370, 60, 60};
const QList<int> kGrupoX = {100, 430, 500};
const QList<int> kGrupoAncho = {320, 60, 60};
const QList<int> kNumeroAlinea = {0, 2, 2};

QString Respuestas_() {
    return LocalText("App.kRespuestas", "Answers");
}

}  // namespace

ResultadosPdf::ResultadosPdf(Database* db, int filtro, QString archivo, Chart chart, QString formatoDecimales)
    : db_(db),
      filtro_(filtro),
      archivo_(std::move(archivo)),
      chart_(std::move(chart)),
      formato_(std::move(formatoDecimales)) {}

ResultadosPdf::~ResultadosPdf() = default;

void ResultadosPdf::Empezar() {
    pdf_ = std::make_unique<PdfDocumento>(archivo_);
    paginas_.clear();
    preguntas_.clear();
    Paginas(db_).ObtenerPaginasID(paginas_);
    Preguntas preguntas(db_);
    for (const int pagid : paginas_) {
        QList<int> preids;
        preguntas.ObtenerPreguntaID(pagid, preids);
        total_ += static_cast<int>(preids.size());
        preguntas_.append(preids);
    }
    indice_ = 0;
    pregunta_ = 0;
}

bool ResultadosPdf::Siguiente() {
    if (indice_ >= paginas_.size()) {
        return false;
    }
    const QList<int>& preids = preguntas_.at(indice_);
    if (abiertas_.activo) {
        // A long list of typed answers goes on over several slices.
        if (!SeguirAbiertas()) {
            return true;
        }
        ++pregunta_;
        ++hechos_;
    } else {
        if (pregunta_ == 0) {
            marcadorPagina_ = pdf_->Marcador(Paginas(db_).ObtenerNombre(paginas_.at(indice_)), -1);
        }
        if (pregunta_ < preids.size()) {
            if (!Pregunta(preids.at(pregunta_), marcadorPagina_)) {
                return true;
            }
            ++pregunta_;
            ++hechos_;
        }
    }
    if (pregunta_ >= preids.size()) {
        ++indice_;
        pregunta_ = 0;
    }
    return indice_ < paginas_.size();
}

bool ResultadosPdf::SeguirAbiertas() {
    const qsizetype hasta = std::min(abiertas_.pos + kFilasPorTanda, abiertas_.textos.size());
    for (; abiertas_.pos < hasta; ++abiertas_.pos) {
        const qsizetype i = abiertas_.pos;
        abiertas_.y = pdf_->FilaTabla(
            {QString::number(i + 1), QString::number(abiertas_.susids.value(i)), abiertas_.textos.at(i)},
            kAbiertaAlinea, kAbiertaX, abiertas_.y, kAbiertaAncho, false, kTamano, kEspacio);
    }
    if (abiertas_.pos < abiertas_.textos.size()) {
        return false;
    }
    CerrarPregunta(abiertas_.texto, abiertas_.padre);
    abiertas_ = {};
    return true;
}

void ResultadosPdf::CerrarPregunta(const QString& texto, int padre) {
    // After the output: the entry points at the page on which the question ends.
    pdf_->Marcador(texto, padre);
    // What follows (the next survey page's entry too) belongs to the next page.
    pdf_->NuevaPagina();
}

bool ResultadosPdf::Pregunta(int preid, int padrePagina) {
    Preguntas preguntas(db_);
    Respuestas respuestas(db_);
    const QString texto = preguntas.ObtenerPregunta(preid, true);
    const int tipo = preguntas.ObtenerTipID(preid);
    pdf_->NuevaPagina();
    int y = pdf_->Parrafo(texto, kTamano, 50, PdfDocumento::kArriba, true) + kEspacio;
    int padre = padrePagina;
    if (tipo == 1 || tipo == 11) {
        y = pdf_->FilaTabla({QStringLiteral("#"), clsExportar::kIDUsuario(), Respuestas_()}, kAbiertaAlinea,
                            kAbiertaX, y, kAbiertaAncho, true, kTamano, kEspacio);
        QList<int> ids;
        abiertas_ = {};
        respuestas.ObtenerRespuestasAbiertas(preid, ids, abiertas_.textos, abiertas_.susids, -1, -1, filtro_,
                                             false);
        abiertas_.activo = true;
        abiertas_.y = y;
        abiertas_.texto = texto;
        abiertas_.padre = padre;
        return SeguirAbiertas();
    } else if (tipo >= 3 && tipo <= 10) {
        if (tipo == 9 || tipo == 10) {
            const int matid = preguntas.ObtenerMatrizID(preid);
            if (matid != ultimaMatriz_) {
                ultimaMatriz_ = matid;
                marcadorMatriz_ = pdf_->Marcador(preguntas.ObtenerNombreMatriz(matid, true), padrePagina);
            }
            padre = marcadorMatriz_;
        }
        const QImage chart = chart_(preid, 495, 297);
        y = pdf_->Imagen(chart, 50, y) + 2 * kEspacio;

        QList<int> resids;
        QStringList etiquetas;
        QList<double> cantidades;
        respuestas.ObtenerResumenRespuesta(preid, resids, etiquetas, cantidades, filtro_);
        double total = 0;
        for (const double c : cantidades) {
            total += c;
        }
        const auto porcentaje = [this, total](double cantidad) {
            const double v = cantidad * 100.0 / total;
            return FormatNumber(std::isfinite(v) ? v : 0.0, formato_);
        };
        y = pdf_->FilaTabla({Respuestas_(), QStringLiteral("%"), QStringLiteral("#")}, kNumeroAlinea,
                            kOpcionX, y, kOpcionAncho, true, kTamano, kEspacio);
        for (qsizetype i = 0; i < etiquetas.size(); ++i) {
            const double c = cantidades.value(i);
            y = pdf_->FilaTabla({etiquetas.at(i), porcentaje(c), QString::number(c)}, kNumeroAlinea, kOpcionX,
                                y, kOpcionAncho, false, kTamano, kEspacio);
        }

        QList<int> otrosIds;
        QStringList otrosTextos;
        QList<int> otrosSus;
        respuestas.ObtenerRespuestasAbiertas(preid, otrosIds, otrosTextos, otrosSus, -1, -1, filtro_, true);
        QList<int> gruids;
        QStringList grupos;
        QList<double> miembros;
        respuestas.ObtenerGrupo(preid, gruids, grupos, miembros, filtro_);
        for (qsizetype g = 0; g < gruids.size(); ++g) {
            const double c = miembros.value(g);
            y = pdf_->FilaTabla({grupos.value(g), porcentaje(c), QString::number(c)}, kNumeroAlinea, kGrupoX,
                                y, kGrupoAncho, false, kTamano, kEspacio);
            QList<int> ids;
            QStringList textos;
            respuestas.ObtenerRespuestasAbiertasGrupo(gruids.at(g), ids, textos, filtro_);
            for (const int id : ids) {
                const qsizetype at = otrosIds.indexOf(id);
                if (at >= 0) {
                    otrosIds.removeAt(at);
                    otrosTextos.removeAt(at);
                }
            }
        }
        for (const QString& otro : otrosTextos) {
            y = pdf_->FilaTabla({otro, porcentaje(1), QStringLiteral("1")}, kNumeroAlinea, kGrupoX, y,
                                kGrupoAncho, false, kTamano, kEspacio);
        }
    }
    CerrarPregunta(texto, padre);
    return true;
}

QString ResultadosPdf::Terminar() {
    const QString error = pdf_->Cerrar();
    pdf_.reset();
    return error;
}
