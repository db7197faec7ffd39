/*
 * Generates one function per name, each asking LocalText on every call with a key and an English
 * text.
 */
#include "common/text/DesignFileNames.h"

#include "common/platform/PlatformServices.h"

namespace ModConstantesNombreArchivoDiseno {

// Renaming a constant also changes its lookup key, since #constant is pasted into it.
#define ORVENDA_NAME(constant, english)                                           \
    QString constant() {                                                          \
        return LocalText("ModConstantesNombreArchivoDiseno." #constant, english); \
    }

ORVENDA_NAME(kCarpetaArchivosPlantillaHTML, "HTML Templates")
ORVENDA_NAME(kCarpetaArchivosPlatillasEncuestas, "Survey Templates")
ORVENDA_NAME(kArchivoPlantillaHTMLDefecto, "Default.pht")
ORVENDA_NAME(kArchivoTemporalExportarPreguntaEsquema, "temp.ove")

#undef ORVENDA_NAME

}  // namespace ModConstantesNombreArchivoDiseno
