// DelimitedField: the one writer of fields and rows of every delimited text the program writes
// (the results export, the exports of the Analysis views, the invitee export), so that a text
// never splits or shifts a row, whatever it holds, and a spreadsheet never runs a respondent's
// text as a formula.
//
// A field's text is written by these rules, in this order:
// 1. Guard. A text that begins with "=", "+", "-", "@", TAB or CR gets a leading apostrophe, the
//    common form by which spreadsheets show a cell as text, whoever wrote it: a text somebody
//    outside typed (an answer, a name, an e-mail address, an IP address) and the survey's own
//    texts alike (labels, question names, group names, matrix rows), since a survey can come from
//    a template, a pasted question or somebody else's document. A number stays a number: the
//    program's and the author's texts and the typed answers to a question that asks for a number
//    are written as they are when they are a number ("-5", "+2.5", "-1e-05", "-12.5%"); any
//    other text typed from outside is guarded even when it looks like one.
// 2. Line breaks. Where the format keeps them (a quoted comma-separated field) they stay inside
//    the quotes. Otherwise every CR LF pair, every lone CR and every lone LF becomes one VT
//    (character 11), field by field, so that a row is always one line.
// 3. Qualifier. With a qualifier (the double quote) the field stands between two of them and
//    each qualifier inside it is doubled (RFC 4180). Without one (the TAB format, which has no
//    quoting) nothing is doubled, and each field separator inside the text becomes a blank.
// Every row ends with CR LF.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace DelimitedField {

// How one kind of file writes its fields.
struct Format {
    QString separator;        // between the fields of a row
    QString qualifier;        // around every field; empty: none
    bool keepBreaks = false;  // line breaks stay inside the qualifiers (only with a qualifier)
};

// Comma-separated, every field in double quotes, line breaks kept inside the quotes.
Format Csv();
// Comma-separated, every field in double quotes, line breaks written as VT.
Format CsvOneLine();
// TAB-separated without a qualifier, line breaks written as VT.
Format Tab();

// Who wrote a field's text, which decides the guard.
enum class Origin {
    Program,      // the program or the survey's author: guarded unless it is a number
    Typed,        // typed by a respondent or an invitee, or sent by the server: guarded
    TypedNumber,  // typed as the answer to a question that asks for a number: as Program
};

// The row end of every delimited text the program writes.
inline constexpr QStringView kRowEnd = u"\r\n";
// What a line break inside an unquoted or one-line field becomes.
inline constexpr QChar kBreak = QChar(11);

// True when a text would start a formula or a command in a spreadsheet.
bool StartsFormula(QStringView text);
// True when the text is a plain decimal number: an optional sign, digits, and at most one decimal
// point or comma between digits.
bool IsPlainNumber(QStringView text);
// True when the text is a number a spreadsheet reads as one and never runs: a plain number,
// perhaps with an exponent ("e", an optional sign, digits) and then a percent sign.
bool IsNumber(QStringView text);
// The text with its guard, as rule 1 gives it.
QString Guarded(const QString& text, Origin origin);
// Every CR LF pair, lone CR and lone LF as one VT.
QString BreaksAsVT(const QString& text);

// Appends one field, rules 1 to 3, to the row being built (the separator before it is the
// caller's).
void Append(QString& row, QStringView text, const Format& format, Origin origin = Origin::Program);
// One field as the file holds it.
QString Field(const QString& text, const Format& format, Origin origin = Origin::Program);
// Fields of one origin joined by the separator, then the row end.
QString Row(const QStringList& fields, const Format& format, Origin origin = Origin::Program);

// One field of a row whose fields differ in origin.
struct Cell {
    QString text;
    Origin origin = Origin::Program;
};
// The cells joined by the separator, then the row end.
QString RowOfCells(const QList<Cell>& cells, const Format& format);

}  // namespace DelimitedField
