// The single-byte encodings of web pages as browsers read and write them, as committed tables (the
// data files under common/text/data say where each comes from). Browsers read a page by its
// label's encoding in their own tables: a page labelled ISO-8859-1 is windows-1252 to them,
// ISO-8859-9 windows-1254, and their windows-1255 and x-mac-cyrillic hold characters that the
// platform's converters of those names lack. The program reads the web survey's bytes with these
// tables, and the web generator writes them into the survey's class file, so the two sides never
// read a byte differently.
#pragma once

#include <QStringView>

#include "common/text/TextEncoding.h"

namespace BrowserEncodingTables {

// The table browsers read a page of this label with (any letter case); nullptr for a label that
// is no single-byte encoding of theirs among the program's output encodings.
const SingleByteTable* ForLabel(QStringView label);

}  // namespace BrowserEncodingTables
