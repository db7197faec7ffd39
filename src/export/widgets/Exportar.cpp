#include "export/widgets/Exportar.h"

#include <QStackedWidget>

#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "export/widgets/winExportar.h"
#include "export/widgets/winExportarDetalle.h"
#include "section/SectionHost.h"
#include "section/SectionIds.h"

namespace ExportarResultados {

void Exportar(SectionHost& target, ExportKinds::Tipo tipo) {
    if (ExportKinds::EsDetalle(tipo)) {
        ExportarDetalle(target);
        return;
    }
    winExportar window(target, tipo);
    window.exec();
}

void ExportarDetalle(SectionHost& target) {
    winExportarDetalle window(target);
    window.exec();
}

bool ExportarItemDetalle(SectionHost& target) {
    if (target.SeccionMostrada() != Secciones::kAnalisis) {
        return false;
    }
    auto* analisis = SeccionDe<ccSeccionAnalyzer>(target);
    const auto* pagina =
        analisis != nullptr ? analisis->findChild<QStackedWidget*>(QStringLiteral("ppChart")) : nullptr;
    if (pagina == nullptr || pagina->currentIndex() != ccSeccionAnalyzer::kPaginaDetalle) {
        return false;
    }
    ExportarDetalle(target);
    return true;
}

}  // namespace ExportarResultados
