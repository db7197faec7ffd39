// ModConstantesNombreArchivoDiseno: the localisable folder and file names that the design side of
// the program and the HTML template packages share (the templates folder, the template surveys'
// folder, the default package's file and the temporary exported-question file).
#pragma once

#include <QString>

namespace ModConstantesNombreArchivoDiseno {

QString kCarpetaArchivosPlantillaHTML();
QString kCarpetaArchivosPlatillasEncuestas();
QString kArchivoPlantillaHTMLDefecto();
QString kArchivoTemporalExportarPreguntaEsquema();

}  // namespace ModConstantesNombreArchivoDiseno
