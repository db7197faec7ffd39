// ExportarOpciones: what the export windows make of the user's choices, without a window: the
// proposed file name, the delimiter's separators, the heading column, where the encoding popup
// puts its group separators and which encoding it starts with, and whether a chosen target can
// be written (and if not, why not).
#pragma once

#include <QString>

#include "export/ExportKinds.h"
#include "export/OpcionesExportar.h"

namespace ExportarOpciones {

// The survey file's name, "_" and the filter's own name when one is chosen (never its menu form
// with doubled ampersands), as a file-name stem, followed by the extension (".csv").
QString NombrePropuesto(const QString& surveyFileName, const QString& filterName, const QString& extension);

struct Separadores {
    QString texto;  // the qualifier
    QString campo;  // the field separator
};
// Delimited text: the comma row (tag 0) gives the double quote and ","; the TAB row (tag 1) no
// qualifier and TAB. Other kinds have none.
Separadores PorDelimitador(ExportKinds::Tipo tipo, int delimitadorTag);
// Delimited text: the question's text for the question-text heading, else its name; other kinds
// name no question.
CampoPregunta CampoDelEncabezado(ExportKinds::Tipo tipo, bool porTexto);
// The catalogue positions after which the encoding popup shows a separator.
bool SeparadorDespues(int position);
// The catalogue id of "Unicode (UTF-8)", the encoding the text export starts with.
inline constexpr int kEncodingUtf8 = 1;

// What stands in the way of writing an export's target, in the order it is looked at.
enum class Destino {
    Escribible,         // a new file in a folder that takes new files, or a file that can be replaced
    CarpetaNoExiste,    // the folder the file would go in does not exist
    Abierto,            // the file is a survey open in a window of the program
    EsCarpeta,          // the name is a folder's
    CarpetaSinPermiso,  // the folder takes no new file (the write goes through a temporary file)
    SoloLectura,        // the file exists and may not be replaced
};
Destino ComprobarDestino(const QString& path);
// The message that tells the user why the target cannot be written.
QString MensajeDestino(Destino destino, const QString& path);
// ComprobarDestino says Escribible.
bool SePuedeEscribir(const QString& path);

}  // namespace ExportarOpciones
