// EncodingCatalogue: the names of the text encodings that a survey may be generated in, in the
// order of the catalogue table (endctipos, tipoencoding in the early layouts). An encoding's id in
// every document is its position here, counted from 1: the survey setting 'endid' and the server
// connections point to it by that number, so new documents and upgraded ones share this list.
#pragma once

#include <span>

namespace EncodingCatalogue {

std::span<const char* const> Names();

}  // namespace EncodingCatalogue
