#include "export/widgets/Exportar.h"

#include <QFileInfo>
#include <QPrinter>

#include "analysis/AnalysisOutputs.h"
#include "analysis/AnalysisSectionTexts.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/widgets/clsImpresion.h"
#include "export/ExportarVista.h"
#include "export/ImprimirVista.h"
#include "export/widgets/ImpresionVista.h"
#include "export/widgets/winExportar.h"
#include "export/widgets/winExportarDetalle.h"
#include "export/widgets/winImprimir.h"
#include "preferences/AppState.h"
#include "section/SectionHost.h"
#include "section/SectionIds.h"
#include "section/SectionTexts.h"

namespace ExportarResultados {

void Exportar(SectionHost& target, ExportKinds::Tipo tipo, const OrigenAnalisis& origen) {
    if (ExportKinds::EsDetalle(tipo)) {
        ExportarDetalle(target, origen);
        return;
    }
    winExportar window(target, tipo, origen);
    window.exec();
}

void ExportarDetalle(SectionHost& target, const OrigenAnalisis& origen) {
    winExportarDetalle window(target, origen);
    window.exec();
}

bool ExportarItemDetalle(SectionHost& target, const OrigenAnalisis& origen) {
    if (target.SeccionMostrada() != Secciones::kAnalisis || !origen.detalleMostrado) {
        return false;
    }
    ExportarDetalle(target, origen);
    return true;
}

namespace {

QString FormatoDecimales() {
    return AppState::Get().FormatoDecimales;
}

class Salidas final : public AnalysisOutputs {
  public:
    void ExportarEncuesta(SectionHost& window, MenuItem item, const OrigenAnalisis& origen) override {
        const ExportKinds::Tipo tipo = item == MenuItem::ExportarEncuestaPDF ? ExportKinds::Tipo::Pdf
                                       : item == MenuItem::ExportarEncuestaHTML
                                           ? ExportKinds::Tipo::HtmlResultados
                                           : ExportKinds::Tipo::Texto;
        Exportar(window, tipo, origen);
    }

    void ExportarDetalle(SectionHost& window, const OrigenAnalisis& origen) override {
        ExportarResultados::ExportarDetalle(window, origen);
    }

    void ExportarItem(SectionHost& window, const VistaAnalisis::Mostrada& vista) override {
        using Seccion = AnalysisSectionTexts;
        const ExportarVista::Textos textos = {Seccion::KRespuestasExport(),    Seccion::kPorcentajeExport(),
                                              Seccion::KCantidadExport(),      Seccion::kIndicacionGrupo(),
                                              Seccion::kIndicacionRespuesta(), Seccion::kSusID()};
        const std::optional<ExportarVista::Archivo> archivo =
            ExportarVista::DeVista(vista, window.DBLite(), FormatoDecimales(), textos);
        if (!archivo) {
            return;
        }
        const QString proposed = ExportarVista::NombrePropuesto(archivo->nombre, window.NombreEncuesta());
        const QString path = Platform::FileDialogs().SaveFileName(
            archivo->titulo, proposed, QStringLiteral("Comma-Separated Text Files (*.csv)"));
        if (path.isEmpty()) {
            return;
        }
        // Written whole into a temporary file beside the target, which replaces it (a link there too)
        // only when complete.
        if (const QString failure = WriteWholeExportTold(path, ExportarVista::Codificar(archivo->texto),
                                                         QFileInfo(path).fileName(), QString());
            !failure.isEmpty()) {
            ModMensajes::MsgBox2(failure, ModMensajes::kStopIcon, window.NombreEncuesta(), &window.Ventana());
        }
    }

    void Imprimir(SectionHost& window, const VistaAnalisis::Mostrada& vista, QPrinter& printer) override {
        if (std::holds_alternative<std::monostate>(vista.registro)) {
            return;
        }
        // The page width in points, the resolution the print is made at.
        printer.setResolution(clsImpresion::kPuntosPorPulgada);
        const std::optional<ImprimirVista::Vista> composed =
            ImprimirVista::DeVista(vista, window.DBLite(), printer.width() - 10, FormatoDecimales());
        if (!composed) {
            return;
        }
        if (ImpresionVista::Imprimir(*composed, printer) == 0) {
            ModMensajes::MsgBox2(Secciones::kErrorImpresion(), ModMensajes::kStopIcon,
                                 window.NombreEncuesta(), &window.Ventana());
        }
    }

    void ImprimirDetalles(SectionHost& window, QPrinter& printer, const OrigenAnalisis& origen) override {
        winImprimir::Abrir(window, printer, origen);
    }
};

}  // namespace

AnalysisOutputs& Servicio() {
    static Salidas salidas;
    return salidas;
}

}  // namespace ExportarResultados
