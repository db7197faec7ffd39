/*
 * Writes the results report into a PdfDocumento in small steps, so that a long survey can be
 * interrupted between them. Empezar comes first, since it creates the document and reads the page
 * and question lists; then Siguiente is called until it returns false, and Terminar closes the
 * file. The place reached is kept in indice_ and pregunta_, and while a list of typed answers is
 * unfinished, abiertas_ holds where it stopped. The y passed from call to call is the top of the
 * next block in points, so each drawing call needs the value the previous one returned.
 */
#include "export/ResultadosPdf.h"

#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "common/platform/PlatformServices.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/RespuestasAbiertasIndice.h"
#include "export/PdfDocumento.h"
#include "export/TextosExportar.h"

namespace {

// The three table layouts, in points. The option column ends before the percentage column
// begins, so a long label wraps instead of running under the numbers.
const QList<int> kAbiertaX = {50, 100, 170};
const QList<int> kAbiertaAncho = {40, 60, 375};
const QList<int> kAbiertaAlinea = {2, 2, 0};
const QList<int> kOpcionX = {50, 430, 500};
const QList<int> kOpcionAncho = {370, 60, 60};
// Group rows start 50 points further in and are 50 narrower than option rows, so both text columns
// end at 420 (100 + 320 and 50 + 370) and the numbers line up.
const QList<int> kGrupoX = {100, 430, 500};
const QList<int> kGrupoAncho = {320, 60, 60};
const QList<int> kNumeroAlinea = {0, 2, 2};
constexpr int kAnchoGrafico = 495;
constexpr int kAltoGrafico = 297;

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

// Defined here because the header only forward-declares PdfDocumento and RespuestasAbiertasIndice,
// and unique_ptr needs the complete types to delete them.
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
        // Appended even when empty, so that preguntas_ and paginas_ keep the same indexes.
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
            // pregunta_ and hechos_ stay as they are until the last slice, so a question counts as
            // done only once its whole list is written.
            return true;
        }
        ++pregunta_;
        ++hechos_;
    } else {
        // Reached once per survey page: a question still in progress goes through the other
        // branch, so the page's entry isn't added twice.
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
    // Also true at once for a page without questions, which is passed in the same call that added
    // its entry.
    if (pregunta_ >= preids.size()) {
        ++indice_;
        pregunta_ = 0;
    }
    return indice_ < paginas_.size();
}

bool ResultadosPdf::SeguirAbiertas() {
    // With 1200 answers the slices start at 0, 500 and 1000, and the last holds 200. With none,
    // the range is empty and the question ends with just its header row.
    const qsizetype hasta = std::min(abiertas_.pos + kFilasPorTanda, abiertas_.total);
    QList<int> sraids;
    QStringList textos;
    QList<int> susids;
    textos_->Leer(abiertas_.preid, abiertas_.pos, hasta - abiertas_.pos, sraids, textos, susids);
    for (qsizetype i = 0; i < textos.size(); ++i) {
        // Numbering continues across slices: the first row of the second slice is 500 + 0 + 1 =
        // 501.
        abiertas_.y = pdf_->FilaTabla(
            {QString::number(abiertas_.pos + i + 1), QString::number(susids.value(i)), textos.at(i)},
            kAbiertaAlinea, kAbiertaX, abiertas_.y, kAbiertaAncho, false, kTamano, kEspacio);
    }
    abiertas_.pos = hasta;
    if (abiertas_.pos < abiertas_.total) {
        return false;
    }
    // Clearing activo sends the next Siguiente back to starting questions.
    abiertas_ = {};
    // What follows (the next survey page's entry too) belongs to the next page.
    pdf_->NuevaPagina();
    return true;
}

int ResultadosPdf::FilasDeTabla(const ResultadosPregunta::Tabla& tabla, int y) {
    using Fila = ResultadosPregunta::Fila;
    for (const Fila& fila : tabla.filas) {
        switch (fila.tipo) {
            case Fila::SkippedVacia:
                break;
            case Fila::Skipped:
                // The empty percentage cell keeps the count in its own column.
                y = pdf_->FilaTabla({QLatin1Char('[') + TextosExportar::kSkipped() + QLatin1Char(']'),
                                     QString(), fila.cantidad},
                                    kNumeroAlinea, kOpcionX, y, kOpcionAncho, false, kTamano, kEspacio);
                break;
            case Fila::Respuesta:
            case Fila::Carpeta:
                y = pdf_->FilaTabla({fila.texto, fila.porcentaje, fila.cantidad}, kNumeroAlinea, kOpcionX, y,
                                    kOpcionAncho, false, kTamano, kEspacio);
                if (fila.tipo == Fila::Carpeta) {
                    // Under the option with the text box, as the view's folder row holds them.
                    for (const ResultadosPregunta::FilaHija& hija : tabla.hijas) {
                        y = pdf_->FilaTabla({hija.texto, hija.porcentaje, hija.cantidad}, kNumeroAlinea,
                                            kGrupoX, y, kGrupoAncho, false, kTamano, kEspacio);
                    }
                }
                break;
        }
    }
    return y;
}

bool ResultadosPdf::Pregunta(int preid, int padrePagina) {
    Preguntas preguntas(db_);
    const QString texto = preguntas.ObtenerPregunta(preid, true);
    const int tipo = preguntas.ObtenerTipID(preid);
    // Every question starts a page of its own, and its entry points at that page.
    pdf_->NuevaPagina();
    int padre = padrePagina;
    if (QuestionTypes::EsGrupo(tipo)) {
        const int matid = preguntas.ObtenerMatrizID(preid);
        // Rows of one matrix that follow each other share a single outline entry, made with the
        // first row and pointing at that row's page.
        if (matid != ultimaMatriz_) {
            ultimaMatriz_ = matid;
            marcadorMatriz_ = pdf_->Marcador(preguntas.ObtenerNombreMatriz(matid, true), padrePagina);
        }
        padre = marcadorMatriz_;
    }
    // Added before anything is drawn: no page is open yet, so the entry waits for the one Parrafo
    // opens.
    pdf_->Marcador(texto, padre);
    int y = pdf_->Parrafo(texto, kTamano, 50, PdfDocumento::kArriba, true) + kEspacio;
    if (!QuestionTypes::EsCerrada(tipo)) {
        y = pdf_->FilaTabla({QStringLiteral("#"), TextosExportar::kIDUsuario(), Respuestas_()},
                            kAbiertaAlinea, kAbiertaX, y, kAbiertaAncho, true, kTamano, kEspacio);
        // Created at the first open question and kept for the later ones and their slices.
        if (!textos_) {
            textos_ = std::make_unique<RespuestasAbiertasIndice>(db_, filtro_);
        }
        abiertas_ = {};
        abiertas_.activo = true;
        abiertas_.preid = preid;
        abiertas_.total = textos_->Cantidad(preid);
        abiertas_.y = y;
        return SeguirAbiertas();
    }
    // A closed question without an answer list gets only its text.
    if (QuestionTypes::TieneListaRespuestas(tipo)) {
        if (!contexto_) {
            contexto_ = ResultadosPregunta::LeerContexto(db_, filtro_,
                                                         ResultadosPregunta::MostrarSkippedPreferencia());
        }
        ResultadosPregunta::Tabla tabla =
            ResultadosPregunta::TablaDePregunta(db_, preid, *contexto_, formato_);
        const Grafico chart = chart_(tabla, kAnchoGrafico, kAltoGrafico);
        if (chart.dibujo.Operations().empty()) {
            y = pdf_->Imagen(chart.imagen, 50, y) + 2 * kEspacio;
        } else {
            // The height of the chart's pixels as a picture at a printer's resolution, whole points.
            const int alto = qCeil(std::ceil(kAltoGrafico * kPixelesPorPunto) / kPixelesPorPunto);
            // Here 297 points make 618.75 pixels, rounded up to 619; that is 297.12 points, so
            // alto is 298.
            y = pdf_->Dibujo(chart.dibujo, 50, y, alto) + 2 * kEspacio;
        }
        y = pdf_->FilaTabla({Respuestas_(), QStringLiteral("%"), QStringLiteral("#")}, kNumeroAlinea,
                            kOpcionX, y, kOpcionAncho, true, kTamano, kEspacio);
        FilasDeTabla(tabla, y);
    }
    // What follows (the next survey page's entry too) belongs to the next page.
    pdf_->NuevaPagina();
    return true;
}

Outcome ResultadosPdf::Terminar() {
    Outcome cerrado = pdf_->Cerrar();
    // The document is released whether or not closing succeeded; the outcome was taken beforehand.
    pdf_.reset();
    return cerrado;
}
