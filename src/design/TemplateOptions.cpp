/*
 * Turns the chooser's parallel lists into rows for the options editor and writes the edited rows
 * back. Rows resolves each visible value by its kind, the editor changes the copies, and Apply
 * finds each target again through the row's index. The chooser must keep the same package loaded
 * between the two calls, or the indexes would point at other parameters.
 */
#include "design/TemplateOptions.h"

#include <QFileInfo>
#include <QUrl>

#include "common/platform/PlatformServices.h"
#include "design/TemplateChooser.h"

namespace TemplateOptions {

namespace {

// The whole number at the start of the text, 0 when it does not begin with one.
int LeadingNumber(const QString& text) {
    // Nine digits at most, so the largest result, 999999999, still fits an int. A sign or a
    // leading space ends the number at once: "-5" gives 0.
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isDigit() && end < 9) {
        ++end;
    }
    return text.left(end).toInt();
}

}  // namespace

QString ResolveFile(const QVariant& value) {
    // A value of another type gives an empty path instead of being converted to text.
    if (value.typeId() != QMetaType::QString) {
        return {};
    }
    QString text = value.toString();
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        text = QUrl(text).toLocalFile();
    }
    const QFileInfo file(text);
    // Relative paths are refused, since they would depend on the program's current folder, and so
    // are folders.
    if (text.isEmpty() || !file.isAbsolute() || !file.isFile()) {
        return {};
    }
    return file.absoluteFilePath();
}

// The text "255,128,0" gives those three parts, and "300,20,7" is limited to 255,20,7. A text
// without commas sets blue alone: "40" gives 0,0,40.
QColor ColorFromText(const QString& text) {
    const qsizetype p1 = text.indexOf(QLatin1Char(','));
    const qsizetype p2 = p1 < 0 ? -1 : text.indexOf(QLatin1Char(','), p1 + 1);
    const int red = p1 < 0 ? 0 : LeadingNumber(text);
    const int green = p2 < 0 ? 0 : LeadingNumber(text.mid(p1 + 1));
    const int blue = LeadingNumber(p2 < 0 ? text : text.mid(p2 + 1));
    return QColor(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
}

QString ColorText(const QColor& color) {
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QList<Row> Rows(const TemplateChooser& chooser) {
    QList<Row> rows;
    for (qsizetype i = 0; i < chooser.ArregloTipo.size(); ++i) {
        // Private parameters get no row, so row positions and list indexes can differ. If the
        // second of three is private, the last one is row 1 with index 2.
        if (chooser.ArregloPrivados.value(i)) {
            continue;
        }
        Row row;
        row.index = static_cast<int>(i);
        row.kind = chooser.ArregloTipo.at(i);
        row.tag = chooser.ArregloTags.value(i);
        const QVariant value = chooser.ArregloValores.value(i);
        if (row.kind == QLatin1String("fileselect")) {
            row.file = ResolveFile(value);
        } else if (row.kind == QLatin1String("colorpicker")) {
            row.color = ColorFromText(value.toString());
        } else {
            row.text = value.toString();
        }
        rows << row;
    }
    return rows;
}

void Apply(const QList<Row>& rows, TemplateChooser& chooser) {
    for (const Row& row : rows) {
        // Rows that no longer fit the lists are skipped.
        if (row.index < 0 || row.index >= chooser.ArregloValores.size()) {
            continue;
        }
        QVariant& value = chooser.ArregloValores[row.index];
        if (row.kind == QLatin1String("fileselect")) {
            // A stored file that is not found here stays as stored unless another one was chosen.
            if (row.fileChosen) {
                value = row.file;
            }
        } else if (row.kind == QLatin1String("colorpicker")) {
            // Written even if the user left the colour alone, so a stored "300,20,7" becomes
            // "255,20,7".
            value = ColorText(row.color);
        } else {
            value = row.text;
        }
    }
}

QString kOpcionesTemplates() {
    return LocalText("winOpcionesTemplate.kOpcionesTemplates", "Options");
}
QString kstTemplate() {
    return LocalText("winOpcionesTemplate.kstTemplate", "Template:");
}
QString klbDescripcion() {
    return LocalText("winOpcionesTemplate.klbDescripcion", "Description");
}
QString klbValor() {
    return LocalText("winOpcionesTemplate.klbValor", "Value");
}
QString kArchivoPorDefecto() {
    return LocalText("winOpcionesTemplate.kArchivoPorDefecto", "Default File");
}

}  // namespace TemplateOptions
