#include "document/clsConvertirTipoArchivo.h"

#include <QFile>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "document/SurveyFiles.h"
#include "document/clsEstructura.h"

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
    // A database of this format that cannot be read is damaged, not of an earlier version: no
    // converter helps it.
    QFile header(file);
    const bool damaged =
        header.open(QIODevice::ReadOnly) && header.read(16) == QByteArrayLiteral("SQLite format 3\0");
    messages_.append(
        {damaged ? clsEstructura::kErrorArchivoCorrupto() : kArchivoVersionViejaModificarVersionNueva(),
         Platform::ProductName(), ModMensajes::kStopIcon});
    return -1;
}
