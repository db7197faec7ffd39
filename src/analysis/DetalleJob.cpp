/*
 * Draws a header picture for each question of the survey, a small step at a time, and hands over
 * the whole set at the end. RunSlice first reads the page ids, then alternates between loading one
 * page's question ids and drawing those questions one by one. The position is kept in members
 * between slices, along with the matrix group drawn last, which EncabezadoPregunta uses to decide
 * whether a group title is due.
 */
#include "analysis/DetalleJob.h"

#include <QPainter>

#include "analysis/DibujarDetalle.h"
#include "analysis/FontTextMetrics.h"
#include "common/pictures/modImagenes.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"

namespace {

const QString kSalto = QStringLiteral("\n");

QImage NuevaImagen(int height) {
    // A height of at least 1 is forced because a QImage of height 0 is null and cannot be painted
    // on. The fill is needed since a new QImage starts with uninitialised pixels.
    QImage picture(DetalleJob::kAncho, std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// The icon of a single question's kind; none for a kind without one.
const QImage* Icono(int type) {
    using QuestionTypes::Tipo;
    // The result points at a shared picture in modImagenes, so the caller must not delete it.
    switch (QuestionTypes::TipoDe(type)) {
        case Tipo::Abierta:
            return &modImagenes::pEsqTexto;
        case Tipo::SimpleColumna:
        case Tipo::SimpleFila:
            return &modImagenes::pEsqRadio;
        case Tipo::Menu:
            return &modImagenes::pEsqPopUp;
        case Tipo::MultipleColumna:
        case Tipo::MultipleFila:
            return &modImagenes::pEsqCheck;
        case Tipo::Lista:
            return &modImagenes::pEsqLista;
        case Tipo::Fecha:
            return &modImagenes::pEsqFecha;
        default:
            return nullptr;
    }
}

}  // namespace

DetalleJob::DetalleJob(std::function<Database*()> db, std::function<void(EncabezadosDetallePtr)> publish,
                       QObject* parent)
    : Job(parent),
      db_(std::move(db)),
      publish_(std::move(publish)),
      building_(std::make_shared<EncabezadosDetalle>()) {}

// Measures the text first, since the picture's height must be known before it is created, then
// paints icon and text. currentBlock is read and updated: it carries the last matrix group from
// one call to the next, so questions must be passed in display order.
QImage DetalleJob::EncabezadoPregunta(Preguntas& questions, int preid, int& currentBlock,
                                      const ChartTextMetrics& metrics) {
    const ChartFont bold = DibujarDetalle::Fuente(true);
    const int type = questions.ObtenerTipID(preid);
    const QString text = ModFuncionesGenerales::SuperTrim(questions.ObtenerPregunta(preid, true));
    const int th = metrics.LineHeight(bold);
    // The leading line break counts as a line of its own. With a line height of 15, a text that
    // wraps to two lines measures 45, and the picture is 53 high.
    const int sh = metrics.WrappedHeight(bold, kSalto + text, 437);
    if (!QuestionTypes::EsGrupo(type)) {
        QImage picture = NuevaImagen(sh + 8);
        if (const QImage* icon = Icono(type)) {
            QPainter painter(&picture);
            painter.setPen(Qt::black);
            painter.drawImage(QPoint(10, th + 6), *icon);
            DibujarDetalle::Texto(painter, bold, kSalto + text, icon->width() + 20, th + 5,
                                  417 - icon->width());
        }
        return picture;
    }
    const QImage& block = type == QuestionTypes::Numero(QuestionTypes::Tipo::FilaMatriz)
                              ? modImagenes::pEsqMatriz
                              : modImagenes::pEsqClasificacion;
    const QImage& row = modImagenes::pEsqRadio;
    const int bw = block.width();
    const int rw = row.width();
    const int matid = questions.ObtenerMatrizID(preid);
    // Only the first row of a group gets the title. For three rows of group 7 following group 4,
    // the first call draws title and row and stores 7, and the other two draw the row alone.
    if (matid != currentBlock) {
        currentBlock = matid;
        DatosGrupo data;
        QList<int> rows;
        questions.ObtenerDatosMatriz(matid, data, rows);
        const QString title = ModFuncionesGenerales::SuperTrim(data.Titulo);
        const int tt = metrics.WrappedHeight(bold, kSalto + title, 447);
        const int tq = metrics.WrappedHeight(bold, kSalto + text, 433);
        // The title block takes the top tt pixels and the row starts below it. With a line height
        // of 15 and one line each, tt and tq are both 30: the picture is 60 high and the row icon
        // sits at y = 39.
        QImage picture = NuevaImagen(tt + tq);
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.drawImage(QPoint(10, th + 2), block);
        DibujarDetalle::Texto(painter, bold, kSalto + title, bw + 20, th, 447);
        painter.drawImage(QPoint(bw + 10, tt + 9), row);
        DibujarDetalle::Texto(painter, bold, text, rw + bw + 20, tt + th + 8, 433);
        return picture;
    }
    const int sr = metrics.WrappedHeight(bold, text, 437);
    QImage picture = NuevaImagen(sr + 13);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawImage(QPoint(bw + 10, 6), row);
    DibujarDetalle::Texto(painter, bold, text, rw + bw + 20, th + 5, 433);
    return picture;
}

Job::Step DetalleJob::RunSlice() {
    if (CancelRequested()) {
        return Step::Again;
    }
    // The database is asked for again in each slice instead of being kept, as it may be gone by
    // then. Without one the job finishes with 0 and publishes nothing.
    Database* db = db_ ? db_() : nullptr;
    if (db == nullptr) {
        Finish(0, QString());
        return Step::Wait;
    }
    // A flag is used because an empty page list could not tell "not read yet" from "no pages".
    if (!pagesRead_) {
        pagesRead_ = true;
        Paginas(db).ObtenerPaginasID(pages_);
        return Step::Again;
    }
    // One question per slice: a long survey keeps the window answering while it is drawn.
    if (nextQuestion_ < questions_.size()) {
        static const FontTextMetrics metrics;
        Preguntas questions(db);
        const int preid = questions_.at(nextQuestion_++);
        QImage picture = EncabezadoPregunta(questions, preid, currentBlock_, metrics);
        // Both lists grow together, so the same index gives a picture and its question id.
        building_->ArrayPreguntas << picture;
        building_->ArrayIDPreguntasPictures << QString::number(preid);
        return Step::Again;
    }
    // Reached only when the current page's questions are used up. A page without questions just
    // costs one slice.
    if (nextPage_ < pages_.size()) {
        questions_.clear();
        nextQuestion_ = 0;
        Preguntas(db).ObtenerPreguntaID(pages_.at(nextPage_++), questions_);
        return Step::Again;
    }
    // Published only once complete, so the receiver gets no half-filled set. The move leaves
    // building_ empty, so nothing may be added after this point.
    if (publish_) {
        publish_(std::move(building_));
    }
    Finish(1, QString());
    return Step::Wait;
}
