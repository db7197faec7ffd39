/*
 * Opens the export windows and carries out what the analysis section asks for: exporting the
 * survey, saving the shown view as CSV or its chart as a picture, and printing. Salidas implements
 * the AnalysisOutputs interface and Servicio hands out its single instance. It holds no state, so
 * each call brings its own window, view and origin. The file and print paths share one pattern:
 * compose the content, stop quietly if there is none or the user cancels, and show a message box
 * on failure.
 */
#include "export/widgets/Exportar.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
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

// Details kinds go to their own window, which is not told the kind. Both windows live on the
// stack, so exec must return before they are destroyed.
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

// True means that the details window was opened, not that anything was exported; false means the
// analysis section or its detail was not showing and nothing happened.
bool ExportarItemDetalle(SectionHost& target, const OrigenAnalisis& origen) {
    if (target.SeccionMostrada() != Secciones::kAnalisis || !origen.detalleMostrado) {
        return false;
    }
    ExportarDetalle(target, origen);
    return true;
}

namespace {

// Read from the application's state at each use, so a changed pattern applies from the next export
// or print.
QString FormatoDecimales() {
    return AppState::Get().FormatoDecimales;
}

class Salidas final : public AnalysisOutputs {
  public:
    void ExportarEncuesta(SectionHost& window, MenuItem item, const OrigenAnalisis& origen) override {
        // PDF and HTML are matched by name and every other item becomes delimited text, so a new
        // menu item needs its own branch here.
        const ExportKinds::Tipo tipo = item == MenuItem::ExportarEncuestaPDF ? ExportKinds::Tipo::Pdf
                                       : item == MenuItem::ExportarEncuestaHTML
                                           ? ExportKinds::Tipo::HtmlResultados
                                           : ExportKinds::Tipo::Texto;
        Exportar(window, tipo, origen);
    }

    void ExportarDetalle(SectionHost& window, const OrigenAnalisis& origen) override {
        // The qualification is essential: this method hides the namespace function of the same
        // name, and an unqualified call would call itself without end.
        ExportarResultados::ExportarDetalle(window, origen);
    }

    void ExportarItem(SectionHost& window, const VistaAnalisis::Mostrada& vista) override {
        using Seccion = AnalysisSectionTexts;
        const ExportarVista::Textos textos = {Seccion::KRespuestasExport(),    Seccion::kPorcentajeExport(),
                                              Seccion::KCantidadExport(),      Seccion::kIndicacionGrupo(),
                                              Seccion::kIndicacionRespuesta(), Seccion::kSusID()};
        // An empty result means the view has nothing to export, so the method returns before any
        // file dialog appears.
        const std::optional<ExportarVista::Archivo> archivo =
            ExportarVista::DeVista(vista, window.DBLite(), FormatoDecimales(), textos);
        if (!archivo) {
            return;
        }
        const QString proposed = ExportarVista::NombrePropuesto(archivo->nombre, window.NombreEncuesta());
        const QString path = Platform::FileDialogs().SaveFileName(
            archivo->titulo, proposed, QStringLiteral("Comma-Separated Text Files (*.csv)"));
        // An empty path means the dialog was cancelled, which is not an error and gets no message.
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

    void ExportarGrafico(SectionHost& window, const VistaAnalisis::Mostrada& vista,
                         VistaAnalisis::Grafico grafico) override {
        using Seccion = AnalysisSectionTexts;
        // The picture is drawn before a path is asked for, so a view without a chart is reported
        // at once.
        const QImage picture = VistaAnalisis::Dibujado(vista, grafico);
        if (picture.isNull()) {
            ModMensajes::MsgBox2(Seccion::kErrorNoHayPicture(), ModMensajes::kStopIcon,
                                 Platform::ProductName(), &window.Ventana());
            return;
        }
        QString path =
            Platform::FileDialogs().SaveFileName(Seccion::kExportarChart(), QStringLiteral("Chart.png"),
                                                 QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg)"));
        if (path.isEmpty()) {
            return;
        }
        // The format follows the typed suffix, not the filter picked in the dialog. "Chart.JPG" is
        // lowered to "jpg" and gives JPEG; anything but jpg or jpeg gives PNG.
        const QString suffix = QFileInfo(path).suffix().toLower();
        const QByteArray format =
            suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "JPEG" : "PNG";
        // A bare name such as "Chart" becomes "Chart.png", matching the PNG format chosen above
        // for an empty suffix.
        if (suffix.isEmpty()) {
            path += QStringLiteral(".png");
        }
        // The picture is encoded in memory first, so an encoder failure is known before the target
        // file is touched. Either stage leaves its reason in failure, and an empty text means both
        // succeeded.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        const QString failure = writer.write(picture)
                                    ? WriteWholeExportTold(path, bytes, QFileInfo(path).fileName(), QString())
                                    : writer.errorString();
        if (!failure.isEmpty()) {
            ModMensajes::MsgBox2(failure, ModMensajes::kStopIcon, Platform::ProductName(), &window.Ventana());
        }
    }

    void Imprimir(SectionHost& window, const VistaAnalisis::Mostrada& vista, QPrinter& printer) override {
        // The page width in points, the resolution the print is made at.
        printer.setResolution(clsImpresion::kPuntosPorPulgada);
        // The resolution has to be set before this line, because width() counts in device units
        // and would otherwise give a layout width in another scale. The layout gets 10 units less
        // than that width.
        const std::optional<ImprimirVista::Vista> composed =
            ImprimirVista::DeVista(vista, window.DBLite(), printer.width() - 10, FormatoDecimales());
        if (!composed) {
            return;
        }
        // A result of 0 is the failure case and is the only one that shows a message.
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

// The instance is created on the first call and lives until the program ends; callers get a
// reference and must not delete it.
AnalysisOutputs& Servicio() {
    static Salidas salidas;
    return salidas;
}

}  // namespace ExportarResultados
