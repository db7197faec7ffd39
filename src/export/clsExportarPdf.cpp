// The PDF kinds of the export job: the chart picture of a question and the stepping of the
// results report (its charts as drawings) and the respondents' details.
#include <QFileInfo>

#include "common/menu/IdiomasMenu.h"
#include "common/platform/StagedExport.h"
#include "export/DetallesPdf.h"
#include "export/GraficoExportar.h"
#include "export/InformeHtml.h"
#include "export/ResultadosPdf.h"
#include "export/clsExportar.h"

QImage clsExportar::CrearChartPregunta(int preid, int width, int height) {
    return GraficoExportar::DePregunta(db_, opciones_.filtroActual, preid, width, height, Formato());
}

Job::Step clsExportar::ExportarPDF() {
    if (!resultadosPdf_) {
        ReportProgress(0, 0, IdiomasMenu::kmnuExportar());
        resultadosPdf_ = std::make_unique<ResultadosPdf>(
            db_, opciones_.filtroActual, opciones_.myFile,
            [this](ResultadosPregunta::Tabla& tabla, int w, int h) {
                return ResultadosPdf::Grafico{GraficoExportar::DibujoDeTabla(tabla, w, h, Formato()), {}};
            },
            Formato());
        resultadosPdf_->Empezar();
        return Step::Again;
    }
    const bool mas = resultadosPdf_->Siguiente();
    ReportProgress(resultadosPdf_->Hechos(), resultadosPdf_->Total(), IdiomasMenu::kmnuExportar());
    if (mas) {
        return Step::Again;
    }
    const Outcome escrito = resultadosPdf_->Terminar();
    resultadosPdf_.reset();
    if (escrito.Written()) {
        Finish(kTerminado, QString());
    } else {
        Finish(kErrorArchivo, kErrorWex06() + QStringLiteral("\n") + escrito.Text());
    }
    return Step::Wait;
}

Job::Step clsExportar::ExportarPDFDetalle() {
    if (!detallesPdf_) {
        detallesPdf_ = std::make_unique<DetallesPdf>(db_, opciones_.filtroActual, opciones_.myFile,
                                                     !ExportKinds::VariosArchivos(tipo_),
                                                     opciones_.arregloSusID, Lector());
        // As the HTML details do: a link would take the files wherever it points, over the files
        // standing there, and another user's folder could take them from the author.
        if (const QString carpeta = detallesPdf_->Rechazo(); !carpeta.isEmpty()) {
            detallesPdf_.reset();
            Finish(kErrorArchivo, kErrorWex06() + QStringLiteral("\n") + carpeta);
            return Step::Wait;
        }
        ReportProgress(0, 0, IdiomasMenu::kmnuExportar());
        return Step::Again;
    }
    const bool mas = detallesPdf_->SiguienteRespondente();
    ReportProgress(detallesPdf_->Hechos(), detallesPdf_->Total(), IdiomasMenu::kmnuExportar());
    if (mas) {
        return Step::Again;
    }
    const Outcome escrito = detallesPdf_->Terminar();
    if (escrito.Written()) {
        detallesPdf_.reset();
        Finish(kTerminado, QString());
    } else {
        // A document that could not be written takes the run's earlier ones with it.
        DescartarPDF();
        Finish(kErrorArchivo, kErrorWex06() + QStringLiteral("\n") + escrito.Text());
    }
    return Step::Wait;
}

void clsExportar::Abandon() {
    html_.reset();
    utf8_.reset();
    codificado_.reset();
    DescartarPDF();
}

void clsExportar::DescartarPDF() {
    resultadosPdf_.reset();
    if (detallesPdf_) {
        detallesPdf_->Descartar();
        detallesPdf_.reset();
    }
}
