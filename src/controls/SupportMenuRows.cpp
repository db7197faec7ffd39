#include "controls/SupportMenuRows.h"

#include <QStringList>

namespace SupportMenuRows {

SupportMenuRow Row(const QString& text, bool checked) {
    SupportMenuRow row;
    const bool marked = text.startsWith(QLatin1Char('+'));
    row.text = marked ? text.mid(1) : text;
    row.checked = checked || marked;
    return row;
}

QList<SupportMenuRow> Parse(const QString& rows) {
    QList<SupportMenuRow> result;
    for (const QString& piece : rows.trimmed().split(QLatin1Char(';'))) {
        if (piece == QLatin1String("-")) {
            SupportMenuRow separator;
            separator.text = piece;
            separator.separator = true;
            result.append(separator);
        } else {
            result.append(Row(piece, false));
        }
    }
    return result;
}

}  // namespace SupportMenuRows
