// ccSeccionAnalyzer, the exports and the print: File > Export Survey opens the results export
// window (Exportar); File > Export Item and the context menus' export items write the
// comma-separated text of what the view shows (ExportarVista); File > Print composes the view (ImprimirVista:
// its charts drawn again at a printer's resolution, its tables and texts as drawing) and prints it through
// ImpresionVista. The details view hands both to its own windows, the page preview prints as the Design
// section does. Nothing here writes to the survey.
#include <QFileInfo>
#include <QPrinter>
#include <QStackedWidget>

#include "analysis/DetallesEncuesta.h"
#include "analysis/DibujarTabla.h"
#include "analysis/TablaCruzada.h"
#include "analysis/clsFiltros.h"
#include "analysis/widgets/PaginaAbiertas.h"
#include "analysis/widgets/PaginaCruzada.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "common/menu/IdiomasMenu.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/widgets/clsImpresion.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Respuestas.h"
#include "export/ExportarVista.h"
#include "export/ImprimirVista.h"
#include "export/TextoDelimitado.h"
#include "export/widgets/Exportar.h"
#include "export/widgets/ImpresionVista.h"
#include "export/widgets/winImprimir.h"
#include "preferences/AppState.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionTexts.h"

namespace {

constexpr int kPuntosPorPulgada = 72;

QString kRespuestas() {
    return LocalText("App.kRespuestas", "Answers");
}

QString FormatoDecimales() {
    return AppState::Get().FormatoDecimales;
}

// A table as a ruled table, painted as drawing on paper.
ImprimirVista::Bloque TablaImpresa(const QStringList& encabezados, const QList<QStringList>& filas) {
    DibujarTabla drawer;
    drawer.SetNombreTabla(encabezados, filas);
    return ImprimirVista::Tabla(drawer);
}

}  // namespace

// ---- Export ----

OrigenAnalisis ccSeccionAnalyzer::OrigenExportar() const {
    OrigenAnalisis origen;
    const clsFiltros& filtros = MyclsFiltros();
    for (qsizetype i = 0; i < filtros.ArrayMenuItems.size() && i < filtros.ArrayMenuItemsID.size(); ++i) {
        origen.filtros.append({filtros.ArrayMenuItems.at(i), filtros.ArrayMenuItemsID.at(i)});
    }
    origen.filtroActual = filtros.FiltroID();
    const clsListBoxIndice& lista = lbEsquema();
    for (int row = 0; row < lista.ListCount(); ++row) {
        origen.ids << lista.CellTag(row, 0).toInt();
    }
    origen.seleccionado = lista.ListIndex();
    origen.detalleMostrado = ppChart_->currentIndex() == kPaginaDetalle;
    return origen;
}

void ccSeccionAnalyzer::MenuExportarEncuesta(MenuItem item) {
    const ExportKinds::Tipo tipo = item == MenuItem::ExportarEncuestaPDF ? ExportKinds::Tipo::Pdf
                                   : item == MenuItem::ExportarEncuestaHTML
                                       ? ExportKinds::Tipo::HtmlResultados
                                       : ExportKinds::Tipo::Texto;
    ExportarResultados::Exportar(Window(), tipo, OrigenExportar());
}

void ccSeccionAnalyzer::MenuExportarItem() {
    MenuExportar();
}

void ccSeccionAnalyzer::MenuExportar() {
    int view = ppChart_->currentIndex();
    if (view == kPaginaMatriz && AbrirCmLbDatosPreguntaMatriz) {
        view = kPaginaPregunta;
    }
    const ExportarVista::Textos textos = {KRespuestasExport(), kPorcentajeExport(),    KCantidadExport(),
                                          kIndicacionGrupo(),  kIndicacionRespuesta(), kSusID()};
    QString nombre;
    QString titulo;
    QString text;
    switch (view) {
        case kPaginaPregunta: {
            // The question the view on show shows: on the matrix page its selected row question.
            const bool fila = ppChart_->currentIndex() == kPaginaMatriz;
            titulo = IdiomasMenu::kmnuExportarPregunta();
            nombre = (fila ? paginaMatriz_->Pregunta() : paginaPregunta_->Pregunta()).registro.nombre;
            text =
                ExportarVista::Respuestas(fila ? paginaMatriz_->Respuestas() : paginaPregunta_->Respuestas(),
                                          FormatoDecimales(), textos);
            break;
        }
        case kPaginaAbiertas: {
            const clsDatosPregunta& pregunta = paginaAbiertas_->Pregunta();
            titulo = IdiomasMenu::kmnuExportarAbiertas();
            nombre = pregunta.registro.nombre;
            text = ExportarVista::Abiertas(
                paginaAbiertas_->Pagina(), textos,
                TextoDelimitado::PideNumero(Window().DBLite(), pregunta.registro.preid));
            break;
        }
        case kPaginaMatriz:
            titulo = IdiomasMenu::kmnuExportarEvaluacion();
            nombre = paginaMatriz_->Matriz().Nombre;
            text = ExportarVista::Matriz(paginaMatriz_->Matriz(), FormatoDecimales());
            break;
        case kPaginaCruzada: {
            titulo = IdiomasMenu::kmnuExportarCruzadas();
            if (lbEsquema_->ListIndex() < 0 && UltimoIndiceCruce >= 0 &&
                UltimoIndiceCruce < lbEsquema_->ListCount()) {
                Seleccionar(UltimoIndiceCruce);
            }
            const int row = lbEsquema_->ListIndex();
            nombre = row >= 0 ? lbEsquema_->Cell(row, 0) : QString();
            const TablaCruzada::Tabla& tabla = paginaCruzada_->TablaMostrada();
            text = ExportarVista::Cruzada(TablaCruzada::Encabezados(tabla),
                                          TablaCruzada::Celdas(tabla, paginaCruzada_->FormatoMostrado()));
            break;
        }
        case kPaginaDetalle:
            ExportarResultados::ExportarDetalle(Window(), OrigenExportar());
            return;
        default:
            return;
    }
    const QString proposed = ExportarVista::NombrePropuesto(nombre, Window().NombreEncuesta());
    if (titulo.endsWith(QLatin1String("..."))) {
        titulo.chop(3);
    }
    QString path = Platform::FileDialogs().SaveFileName(titulo, proposed,
                                                        QStringLiteral("Comma-Separated Text Files (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    // Written whole into a temporary file beside the target, which replaces it (a link there too)
    // only when complete.
    if (const QString failure =
            WriteWholeExportTold(path, ExportarVista::Codificar(text), QFileInfo(path).fileName(), QString());
        !failure.isEmpty()) {
        ModMensajes::MsgBox2(failure, ModMensajes::kStopIcon, Window().NombreEncuesta(), &Window().Ventana());
    }
}

// ---- Print ----

void ccSeccionAnalyzer::Imprimir(QPrinter& printer) {
    MenuImprimir(printer);
}

int ccSeccionAnalyzer::ImprimirDetalles(QPrinter& printer) {
    QList<int> usuarios;
    for (int row = 0; row < lbEsquema_->ListCount(); ++row) {
        usuarios << lbEsquema_->CellTag(row, 0).toInt();
    }
    // Each respondent's details start on a sheet of their own; the header lines stay as a new
    // drawer has them.
    return clsImpresion().Imprimir(
        static_cast<int>(usuarios.size()),
        [this, &usuarios](int row) -> std::optional<QImage> {
            const std::unique_ptr<ModFuncionesOV::DibujoDetalle> drawer = detalles_->NuevoDibujoDetalle();
            if (!drawer) {
                return std::nullopt;
            }
            drawer->SetUsuarioID(usuarios.at(row));
            return drawer->Detalle();
        },
        printer);
}

void ccSeccionAnalyzer::MenuImprimir(QPrinter& printer) {
    // The question chart of the view on show: the question page's, or on the matrix page that of the
    // row question selected there.
    const bool enMatriz = ppChart_->currentIndex() == kPaginaMatriz;
    const clsDatosRespuesta& respuestas =
        enMatriz ? paginaMatriz_->Respuestas() : paginaPregunta_->Respuestas();
    ImprimirVista::Vista vista;
    switch (ppChart_->currentIndex()) {
        case kPaginaPregunta:
            vista = ImprimirVista::Pregunta(ImprimirVista::DeResultados(paginaPregunta_->Grafico()),
                                            respuestas, FormatoDecimales(), kRespuestas());
            break;
        case kPaginaAbiertas: {
            QList<int> sraids;
            QStringList textos;
            QList<int> susids;
            Respuestas(Window().DBLite())
                .ObtenerRespuestasAbiertas(paginaAbiertas_->Pregunta().registro.preid, sraids, textos, susids,
                                           -1, -1, FiltroActual(), false);
            // The page width in points, the resolution the print is made at.
            printer.setResolution(kPuntosPorPulgada);
            vista = ImprimirVista::Abiertas(paginaAbiertas_->Pregunta().Pregunta, susids, textos,
                                            printer.width() - 10, kRespuestas());
            break;
        }
        case kPaginaVistaPrevia:
            Window().ImprimirPaginas(printer);
            return;
        case kPaginaMatriz:
            vista = ImprimirVista::Matriz(
                ImprimirVista::DeResultados(paginaMatriz_->GraficoMatriz()),
                TablaImpresa(paginaMatriz_->EncabezadosTabla(), paginaMatriz_->FilasTabla()),
                ImprimirVista::DeResultados(paginaMatriz_->GraficoPregunta()), respuestas, FormatoDecimales(),
                kRespuestas());
            break;
        case kPaginaCruzada: {
            const TablaCruzada::Tabla& tabla = paginaCruzada_->TablaMostrada();
            vista = ImprimirVista::Cruzada(
                TablaImpresa(TablaCruzada::Encabezados(tabla),
                             TablaCruzada::Celdas(tabla, paginaCruzada_->FormatoMostrado())),
                kFilas() + QLatin1Char(' ') + tabla.filas, kColumnas() + QLatin1Char(' ') + tabla.columnas);
            break;
        }
        case kPaginaDetalle:
            winImprimir::Abrir(Window(), printer, OrigenExportar());
            return;
        case kPaginaSinCruzadas:
            ModMensajes::MsgBox2(kErrorImprimirCross(), ModMensajes::kStopIcon, Platform::ProductName(),
                                 &Window().Ventana());
            return;
        default:
            return;
    }
    if (ImpresionVista::Imprimir(vista, printer) == 0) {
        ModMensajes::MsgBox2(Secciones::kErrorImpresion(), ModMensajes::kStopIcon, Window().NombreEncuesta(),
                             &Window().Ventana());
    }
}
