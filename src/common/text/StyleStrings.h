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

#include <QList>
#include <QString>

class QTextDocument;

namespace ModFuncionesGenerales {

// A stretch of a text in one style, in UTF-16 positions of that text.
struct StyledRun {
    qsizetype start = 0;
    qsizetype length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One entry per style of each run (a maximal stretch of characters sharing one character format),
// in text order, B before I before U; the empty text for a text without such styles.
QString EstiloToTextoEstilo(const QTextDocument& document);
// Adds the styles of the string to the document's characters; nothing is switched off. Entries of
// another kind, malformed entries and negative values are skipped; ranges are clipped to the text.
void StyleEditField(QTextDocument* document, const QString& style);
// The text cut into its longest stretches of one style under the style string, in text order,
// covering the whole text (none for the empty text). Entries are read and clipped as
// StyleEditField reads them, so a malformed string never fails.
QList<StyledRun> EstiloRuns(const QString& text, const QString& style);
// The plain text with each styled run wrapped in <strong>, <em> and <u> (in that nesting). The text
// is neither escaped nor converted.
QString TextoEstiloToHTML(const QString& text, const QString& style);

}  // namespace ModFuncionesGenerales
