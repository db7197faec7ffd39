// EncodingsExportar: the encodings a delimited text can be saved in, by the ids and names of the
// document's encoding catalogue, and whether a text survives one of them.
#pragma once

#include <QString>

#include "common/text/TextEncoding.h"

namespace EncodingsExportar {

// The output encoding of an encoding catalogue id: the platform's converters, the committed
// tables for the Mac OS encodings the platform lacks, UTF-8 for an id that names none.
TextEncoding BuscarEncodingExportacion(int endid);
// The catalogue id of an encoding given by its catalogue name ("Arabic (MacArabic)") or the
// part of it in brackets ("MacArabic", "UTF-8"), letter case aside; 0 for none.
int EncodingPorNombre(const QString& name);
// True when the text comes back unchanged from the encoding.
bool Representable(const QString& text, const TextEncoding& encoding);

}  // namespace EncodingsExportar
