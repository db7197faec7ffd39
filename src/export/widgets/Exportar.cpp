#include "export/widgets/Exportar.h"

#include "export/widgets/winExportar.h"
#include "export/widgets/winExportarDetalle.h"
#include "section/SectionHost.h"
#include "section/SectionIds.h"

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

}  // namespace ExportarResultados
