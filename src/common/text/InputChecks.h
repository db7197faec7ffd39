// ModFuncionesGenerales, input checks and text helpers: the key filters of number fields and of
// the four-digit cells of editable lists, the e-mail address, plain identifier and single file-name
// checks, the cleaning of line ends, file-name stems and ampersands, and the lines of text that a
// drop on a list brings. Nothing here keeps state. The widget forms (selecting a search hit,
// turning a key event into a key) live in common/widgets/WidgetHelpers.h.
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// What the four-digit filter needs to know of an editable list: the text of a cell (the editor's
// text while the cell is being edited) and whether the cell's editor has a selection.
class EditableCellList {
  public:
    virtual ~EditableCellList() = default;
    virtual QString CellText(int row, int column) const = 0;
    virtual bool CellEditorHasSelection() const = 0;
};

namespace ModFuncionesGenerales {

// The key filters take the pressed key as a one-character text whose code is the key's code:
// digits 48-57, backspace 8, tab 9, left arrow 28, right arrow 29, forward delete 127. They return
// true when the key is refused (the handler then consumes the event).

// Digits and the editing keys pass; anything else is refused with the system beep.
bool ValidarSoloNumeros(const QString& key);
// As ValidarSoloNumeros, and a digit is also refused, silently, when the cell already holds exactly
// four characters and nothing is selected in its editor.
bool ValidarSoloCuatroNumerosLista(const EditableCellList& list, int row, int column, const QString& key);

// True when the text holds an e-mail address (the pattern is searched, not anchored). A text with a
// blank or any other character below 32 never passes: a line end in an address would reach the
// headers of the mail that the web survey sends.
bool ValidarTextoEmail(const QString& text);

// True when the text can stand as a name in SQL and PHP without quoting: an ASCII letter, then
// ASCII letters, digits or "_", at most 32 characters in all. Table prefixes of the web survey's
// server tables must pass before they are written or handed to a generator.
bool IsPlainIdentifier(const QString& text);

// True when a file or folder name that came from a document, a package or the network can be used
// as one entry inside a folder the program chose: not empty, no "/" or "\", not starting with "."
// (so neither "." nor ".." nor a hidden name), no control character (NUL included), at most 255
// bytes in UTF-8.
bool IsSingleFileNameComponent(const QString& name);
// True when the name can be the web survey's script file: one file name component ending in
// ".php" with something before it, and nothing that would change the survey's address in a page
// or a link (no blanks and none of " # % < > ? ` ^ { | }).
bool IsScriptFileName(const QString& name);
// True when a web server could run the file as a program, whatever else its name says: one of its
// extensions, in any letter case and not only the last ("logo.php.png"), is one that web servers
// are set up to run (PHP's among them).
bool RunsOnWebServer(const QString& name);

// The text without line feeds and carriage returns at its start and end; blanks and tabs stay.
QString SuperTrim(const QString& text);
// A file-name stem from a survey, question or item name: without \ / : * ? " < > |, without the
// survey extension ".ovs" (any letter case) and without any ".".
QString ConvertirNombreArchivo(const QString& text);
// For popup menu items and captions, where a single "&" would not show as itself.
QString ColocarAmpersand(const QString& text);
QString QuitarAmpersand(const QString& text);

// The lines that a drop on an answer or question list brings: the lines of each dropped local file
// (read in the system's text encoding; an empty file gives one empty line; a file that cannot be
// read is skipped), all replaced by the dropped text split at every line feed when the drop carries
// text. A text that only names the dropped files (file managers add one) is not taken as text.
QStringList DropEnLista(const QMimeData* data);

}  // namespace ModFuncionesGenerales
