// The single-byte Mac OS encodings that the platform's converters lack, as committed tables (the
// data files under common/data say where each comes from).
#pragma once

#include "common/text/TextEncoding.h"

namespace MacEncodingTables {

extern const SingleByteTable kArabic;
extern const SingleByteTable kHebrew;
extern const SingleByteTable kThai;

}  // namespace MacEncodingTables
