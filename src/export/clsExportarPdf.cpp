// The PDF kinds of the export job: the chart picture of a question and the stepping of the
// results report and the respondents' details.
#include <QColor>
#include <cmath>

#include "analysis/DibujarChart.h"
#include "common/menu/IdiomasMenu.h"
#include "common/text/ColorHelpers.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "export/DetallesPdf.h"
#include "export/ResultadosPdf.h"
#include "export/clsExportar.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

int TipoChart(const QString& tipo) {
    if (tipo == QLatin1String("barravertical")) {
        return DibujarChart::kBarraVertical;
    }
    if (tipo == QLatin1String("lineavertical")) {
        return DibujarChart::kLineaVertical;
    }
    if (tipo == QLatin1String("torta")) {
        return DibujarChart::kTorta;
    }
    return DibujarChart::kBarraHorizontal;
}

}  // namespace

QImage clsExportar::CrearChartPregunta(int preid, int width, int height) {
    using ModFuncionesGenerales::DescomponerColor;
    using ModFuncionesGenerales::ValorDiccionario;
    Diccionario datos;
    Preguntas(db_).ObtenerDatos(preid, datos);
    QList<int> resids;
    QStringList etiquetas;
    QList<double> cantidades;
    Respuestas(db_).ObtenerResumenRespuesta(preid, resids, etiquetas, cantidades, FiltroActual);
    const auto flag = [&datos](const char* key) {
        // Stored flags read as "True", flags the reader turned into booleans as "true".
        return ValorDiccionario(datos, QLatin1String(key))
                   .toString()
                   .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    };
    const auto texto = [&datos](const char* key) {
        return ValorDiccionario(datos, QLatin1String(key)).toString();
    };
    const auto numero = [&datos](const char* key) {
        return ValorDiccionario(datos, QLatin1String(key)).toInt();
    };

    double suma = 0;
    for (const double c : cantidades) {
        suma += c;
    }
    DibujarChart chart;
    const bool porcentaje = texto("formatovalores") == QLatin1String("porcentaje");
    const QColor color = DescomponerColor(texto("colorgrafico"));
    for (qsizetype i = 0; i < etiquetas.size(); ++i) {
        chart.SetBarraColor(color);
        chart.SetBarraEtiqueta(etiquetas.at(i));
        if (porcentaje) {
            const double v = cantidades.value(i) * 100.0 / suma;
            chart.SetValorFormato(AppState::Get().FormatoDecimales + QStringLiteral("\\%"));
            chart.SetBarraValor(std::isfinite(v) ? v : 0.0);
        } else {
            chart.SetValorFormato(QStringLiteral("#"));
            chart.SetBarraValor(cantidades.value(i));
        }
    }
    chart.SetDimensiones(width, height);
    chart.SetMostrarLineasEjeX(flag("mostrarejex"));
    chart.SetColorLineaEjeX(texto("colorejex"));
    chart.SetCantidadLineasX(numero("cantidadejex"));
    chart.SetMostrarLineasEjeY(flag("mostrarejey"));
    chart.SetColorLineaEjeY(texto("colorejey"));
    chart.SetCantidadLineasY(numero("cantidadejey"));
    chart.SetEtiquetaFuente(QStringLiteral("Arial"));
    chart.SetEtiquetaTamano(11);
    chart.SetMostrarEtiquetas(flag("mostraretiqueta"));
    chart.SetColorEtiquetas(texto("coloretiqueta"));
    chart.SetMostrarValores(flag("mostrarvalores"));
    chart.SetColorValores(texto("colorvalores"));
    chart.SetAnchoEtiquetas(static_cast<int>(static_cast<qint64>(width) * numero("areaetiqueta") / 100));
    Diccionario preferencias;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarPreferenciasGraficas(preferencias);
    const auto pref = [&preferencias](const char* key) {
        return DescomponerColor(ValorDiccionario(preferencias, QLatin1String(key)).toString());
    };
    chart.SetColoresChart(pref("colorinicio"), pref("colorfin"), pref("colormarco"));
    chart.SetTitulo(texto("pregunta"));
    chart.SetMostrarBordeBarras(flag("mostrarborde"));
    chart.SetMostrar3D(flag("mostrar3d"));
    return chart.Dibujar(TipoChart(texto("tipografico")));
}

Job::Step clsExportar::ExportarPDF() {
    if (!resultadosPdf_) {
        ReportProgress(0, 0, IdiomasMenu::kmnuExportar());
        resultadosPdf_ = std::make_unique<ResultadosPdf>(
            db_, FiltroActual, MyFile,
            [this](int preid, int w, int h) { return CrearChartPregunta(preid, w, h); },
            AppState::Get().FormatoDecimales);
        resultadosPdf_->Empezar();
        return Step::Again;
    }
    const bool mas = resultadosPdf_->Siguiente();
    ReportProgress(resultadosPdf_->Hechos(), resultadosPdf_->Total(), IdiomasMenu::kmnuExportar());
    if (mas) {
        return Step::Again;
    }
    const QString error = resultadosPdf_->Terminar();
    resultadosPdf_.reset();
    if (error.isEmpty()) {
        Finish(kTerminado, QString());
    } else {
        Finish(kErrorArchivo, kErrorWex06() + QStringLiteral("\n") + error);
    }
    return Step::Wait;
}

Job::Step clsExportar::ExportarPDFDetalle() {
    if (!detallesPdf_) {
        ReportProgress(0, 0, IdiomasMenu::kmnuExportar());
        detallesPdf_ = std::make_unique<DetallesPdf>(db_, FiltroActual, MyFile, tipo_ == 5, ArregloSusID,
                                                     [this](int preid, int susid, const QString& separador) {
                                                         return ArmarRespuesta(preid, susid, separador);
                                                     });
        return Step::Again;
    }
    const bool mas = detallesPdf_->SiguienteRespondente();
    ReportProgress(detallesPdf_->Hechos(), detallesPdf_->Total(), IdiomasMenu::kmnuExportar());
    if (mas) {
        return Step::Again;
    }
    const QString error = detallesPdf_->Terminar();
    if (error.isEmpty()) {
        detallesPdf_.reset();
        Finish(kTerminado, QString());
    } else {
        // A document that could not be written takes the run's earlier ones with it.
        DescartarPDF();
        Finish(kErrorArchivo, kErrorWex06() + QStringLiteral("\n") + error);
    }
    return Step::Wait;
}

void clsExportar::Abandon() {
    DescartarPDF();
}

void clsExportar::DescartarPDF() {
    resultadosPdf_.reset();
    if (detallesPdf_) {
        detallesPdf_->Descartar();
        detallesPdf_.reset();
    }
}
