// TemplateOptions: the rows of the template options editor ("Options"), apart from the window: one
// row per parameter of the chosen package that is not private, with the value it shows, and the
// copying of the edited rows back into the chooser's value list. A file value is referred to by its
// absolute path, never read or copied; a stored file that cannot be found here shows as the
// package's own file but keeps its stored value until the user chooses another file.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

class TemplateChooser;

namespace TemplateOptions {

struct Row {
    // The parameter's index in the chooser's lists.
    int index = 0;
    // "textfield", "fileselect" or "colorpicker".
    QString kind;
    QString tag;
    // Text rows: the text.
    QString text;
    // File rows: the existing file's absolute path, or empty for the package's own file.
    QString file;
    // File rows: the user chose a file in this opening.
    bool fileChosen = false;
    // Colour rows.
    QColor color;
};

// The rows of the chooser's present lists, private parameters left out.
QList<Row> Rows(const TemplateChooser& chooser);
// Writes every row's value into the chooser's value list; a file row the user left alone keeps
// the value it had.
void Apply(const QList<Row>& rows, TemplateChooser& chooser);

// The absolute path of an existing file that the stored value names (an absolute path or a file
// URL); empty for anything else.
QString ResolveFile(const QVariant& value);
// A colour text "r,g,b" read as the editor reads it: a missing piece counts 0, and a text without
// commas gives blue alone.
QColor ColorFromText(const QString& text);
// "r,g,b" in decimal.
QString ColorText(const QColor& color);

QString kOpcionesTemplates();
QString kstTemplate();
QString klbDescripcion();
QString klbValor();
QString kArchivoPorDefecto();

}  // namespace TemplateOptions
