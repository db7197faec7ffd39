// ccSeccionAnalyzer, the exports and the print: each command hands the section's AnalysisOutputs
// what it takes: File > Export Survey the results export window, what the export windows take of
// the section (OrigenExportar); File > Export Item and the context menus' export items the record of
// the view on show, whose comma-separated text it writes; File > Print that record, which it
// composes as drawing and prints. The details view hands both to its own windows, the page preview
// prints as the Design section does. Nothing here writes to the survey.
#include <QPrinter>
#include <QStackedWidget>

#include "analysis/AnalysisOutputs.h"
#include "analysis/DetallesEncuesta.h"
#include "analysis/clsFiltros.h"
#include "analysis/widgets/PaginaAbiertas.h"
#include "analysis/widgets/PaginaCruzada.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/widgets/clsImpresion.h"
#include "design/widgets/clsListBoxIndice.h"
#include "section/ModFuncionesOVVistas.h"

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
    salidas_.ExportarEncuesta(Window(), item, OrigenExportar());
}

void ccSeccionAnalyzer::MenuExportarItem() {
    MenuExportar();
}

VistaAnalisis::Mostrada ccSeccionAnalyzer::VistaMostrada() const {
    VistaAnalisis::Mostrada vista;
    switch (ppChart_->currentIndex()) {
        case kPaginaPregunta:
            vista.registro = &paginaPregunta_->Vista();
            break;
        case kPaginaAbiertas:
            vista.registro = &paginaAbiertas_->Vista();
            break;
        case kPaginaMatriz:
            vista.registro = &paginaMatriz_->Vista();
            break;
        case kPaginaCruzada: {
            vista.registro = &paginaCruzada_->Vista();
            const int row = lbEsquema_->ListIndex();
            vista.nombreCruzada = row >= 0 ? lbEsquema_->Cell(row, 0) : QString();
            break;
        }
        default:
            break;
    }
    return vista;
}

void ccSeccionAnalyzer::MenuExportar() {
    switch (ppChart_->currentIndex()) {
        case kPaginaDetalle:
            salidas_.ExportarDetalle(Window(), OrigenExportar());
            return;
        case kPaginaCruzada:
            // The cross-tabulation on show is the one its name is proposed for: selected again when
            // nothing is.
            if (lbEsquema_->ListIndex() < 0 && UltimoIndiceCruce >= 0 &&
                UltimoIndiceCruce < lbEsquema_->ListCount()) {
                Seleccionar(UltimoIndiceCruce);
            }
            break;
        default:
            break;
    }
    // On the matrix page the row question's answers when its table built the menu last.
    const VistaAnalisis::Mostrada vista = VistaMostrada();
    salidas_.ExportarItem(Window(),
                          AbrirCmLbDatosPreguntaMatriz ? VistaAnalisis::ConSuPregunta(vista) : vista);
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
    switch (ppChart_->currentIndex()) {
        case kPaginaVistaPrevia:
            Window().ImprimirPaginas(printer);
            return;
        case kPaginaDetalle:
            salidas_.ImprimirDetalles(Window(), printer, OrigenExportar());
            return;
        case kPaginaSinCruzadas:
            ModMensajes::MsgBox2(kErrorImprimirCross(), ModMensajes::kStopIcon, Platform::ProductName(),
                                 &Window().Ventana());
            return;
        default:
            // The matrix page prints the whole group, its row question's chart and answers with it.
            salidas_.Imprimir(Window(), VistaMostrada(), printer);
            return;
    }
}
