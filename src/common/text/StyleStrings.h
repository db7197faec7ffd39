// ModFuncionesGenerales, style strings: the bold, italic and underlined stretches of a page,
// question or matrix text, stored beside the plain text as entries "B=start;length" ("I=", "U=")
// joined by ":". Starts and lengths count characters (code points) of the plain text, each line
// end one character; Qt counts UTF-16 units, and the conversion between the two happens here.
//
// The QTextDocument is the styled text: the editors' text areas show one, and the page renderer
// builds one from a plain text. Set the plain text first, then apply the style string. A plain
// text with two-character line ends (CR LF) becomes one paragraph break in a QTextDocument, so such
// a text shifts; the editors write single line feeds. The text-area form of StyleEditField is in
// common/widgets/WidgetHelpers.h.
#pragma once

#include <QString>

class QTextDocument;

namespace ModFuncionesGenerales {

// One entry per style of each run (a maximal stretch of characters sharing one character format),
// in text order, B before I before U; the empty text for a text without such styles.
QString EstiloToTextoEstilo(const QTextDocument& document);
// Adds the styles of the string to the document's characters; nothing is switched off. Entries of
// another kind, malformed entries and negative values are skipped; ranges are clipped to the text.
void StyleEditField(QTextDocument* document, const QString& style);
// The plain text with each styled run wrapped in <strong>, <em> and <u> (in that nesting). The text
// is neither escaped nor converted.
QString TextoEstiloToHTML(const QString& text, const QString& style);

}  // namespace ModFuncionesGenerales
