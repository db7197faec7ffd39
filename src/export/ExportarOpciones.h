// ExportarOpciones: what the export windows make of the user's choices, without a window: the
// proposed file name, the delimiter's separators, the heading column, where the encoding popup
// puts its group separators, and whether a chosen target can be written.
#pragma once

#include <QString>

namespace ExportarOpciones {

// The survey file's name, "_" and the filter's own name when one is chosen (never its menu form
// with doubled ampersands), as a file-name stem, followed by the extension (".csv").
QString NombrePropuesto(const QString& surveyFileName, const QString& filterName, const QString& extension);

struct Separadores {
    QString texto;  // the qualifier
    QString campo;  // the field separator
};
// Kind 1 (text): the comma row (tag 0) gives the double quote and ","; the TAB row (tag 1) no
// qualifier and TAB. Other kinds have none.
Separadores PorDelimitador(int tipo, int delimitadorTag);
// Kind 1: "preguntasinnumero" for the question-text heading, "nombre" for the name; else empty.
QString CampoPregunta(int tipo, bool porTexto);
// The catalogue positions after which the encoding popup shows a separator.
bool SeparadorDespues(int position);
// A file that does not exist yet in a folder that takes new files, or a file that can be
// replaced (its folder takes the temporary file the write goes through).
bool SePuedeEscribir(const QString& path);

}  // namespace ExportarOpciones
