// gRutinasGlobales, web text and output encodings: how the web generators put the survey's own
// texts into generated HTML and PHP (escaping, the survey's output encoding, colours), and the
// list of output encodings that the survey document's encoding catalogue numbers. No state.
#pragma once

#include <QString>

#include "common/text/TextEncoding.h"

namespace gRutinasGlobales {

// The text ready for HTML: the characters HTML reserves escaped, the bold, italic and underline
// tags of styled texts let through (in lower case); then, with numeric mode 1, every character
// outside ASCII as a decimal reference, otherwise ConvertirBinarioIso for the output encoding at
// `encodingIndex`. Apostrophes pass unchanged (see EscapePhpSingleQuoted).
QString TextoHaciaWeb(const QString& text, int numericMode, int encodingIndex);

// The text after a pass through the output encoding, back in Unicode. With UTF-8 the characters
// U+00A0 to U+00FF come out as their named HTML entities ("&eacute;"); with any other encoding a
// character the encoding cannot hold comes out as a decimal reference ("&#937;"), so the page
// still shows it once written in that encoding.
QString ConvertirBinarioIso(const QString& text, const TextEncoding& encoding);

// The output encoding at an index of the encoding catalogue: 0 and 1 UTF-8, 2 ISO-8859-1 ... 35
// windows-1250; any other index gives UTF-8, and so do the encodings that browsers cannot read
// (EUC-TW, ISO-2022-CN, ISO-2022-KR and the Mac OS encodings but Roman and Cyrillic). Each reads
// and writes bytes as browsers do under its name, which it keeps: "ISO-8859-1" with the table of
// windows-1252, "GB2312" as GBK, "windows-1255" with the characters of browsers' own table.
TextEncoding BuscarEncoding(int index);

// A text a browser wrote in a page's encoding with the characters that the encoding lacks in
// place of the decimal references browsers write for them ("&#12316;" is "〜" again). A reference
// to a character the encoding holds was typed as it stands, and stays.
QString ReadBrowserReferences(const QString& text, const TextEncoding& encoding);

// The encoding of the web survey's pages (and of the answers posted from them): UTF-8 in numeric
// mode 1, where everything outside ASCII is a reference; the output encoding otherwise.
TextEncoding PageEncoding(int numericMode, int encodingIndex);

// "r,g,b" as stored -> "#RRGGBB"; a missing, empty or non-numeric component reads as 0.
QString SQLiteColorToWeb(const QString& storedColour);

// The text as the inside of a single-quoted PHP string literal: each "\" doubled first, then each
// "'" preceded by "\".
QString EscapePhpSingleQuoted(const QString& text);

}  // namespace gRutinasGlobales
