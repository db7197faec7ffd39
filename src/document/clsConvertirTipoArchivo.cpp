#include "document/clsConvertirTipoArchivo.h"

#include "common/Database.h"
#include "common/ModMensajes.h"
#include "common/PlatformServices.h"
#include "document/SurveyFiles.h"

clsConvertirTipoArchivo::clsConvertirTipoArchivo() = default;
clsConvertirTipoArchivo::~clsConvertirTipoArchivo() = default;

QString clsConvertirTipoArchivo::kArchivoVersionViejaModificarVersionNueva() {
    return LocalText("clsConvertirTipoArchivo.kArchivoVersionViejaModificarVersionNueva",
                     "Error: You are trying to open a file of the previous version of Orvenda Survey. Please "
                     "use the converter to open it with this version.");
}

int clsConvertirTipoArchivo::TransformarArchivo(const QString& file) {
    if (file.isEmpty()) {
        return -1;
    }
    DBInicial = std::make_unique<Database>();
    // Read-only: a write-protected survey is still a survey, opened for reading only later.
    const auto probe = SurveyFiles::ConnectAndProbe(*DBInicial, file, Database::OpenMode::ReadOnly);
    if (probe != SurveyFiles::ProbeResult::Failed) {
        return 1;
    }
    ModMensajes::MsgBox2(kArchivoVersionViejaModificarVersionNueva(), 16, QStringLiteral("Orvenda Survey"));
    return -1;
}
