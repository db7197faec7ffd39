#include "export/widgets/Exportar.h"

#include <QStackedWidget>

#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "export/widgets/winExportar.h"
#include "export/widgets/winExportarDetalle.h"
#include "window/DocumentWindowRules.h"
#include "window/widgets/winPrincipal.h"

namespace ExportarResultados {

void Exportar(winPrincipal& target, ExportKinds::Tipo tipo) {
    if (ExportKinds::EsDetalle(tipo)) {
        ExportarDetalle(target);
        return;
    }
    winExportar window(target, tipo);
    window.exec();
}

void ExportarDetalle(winPrincipal& target) {
    winExportarDetalle window(target);
    window.exec();
}

bool ExportarItemDetalle(winPrincipal& target) {
    if (target.SeccionMostrada() != DocumentWindowRules::kAnalisis) {
        return false;
    }
    auto* analisis = dynamic_cast<ccSeccionAnalyzer*>(target.Seccion(DocumentWindowRules::kAnalisis));
    const auto* pagina =
        analisis != nullptr ? analisis->findChild<QStackedWidget*>(QStringLiteral("ppChart")) : nullptr;
    if (pagina == nullptr || pagina->currentIndex() != ccSeccionAnalyzer::kPaginaDetalle) {
        return false;
    }
    ExportarDetalle(target);
    return true;
}

}  // namespace ExportarResultados
