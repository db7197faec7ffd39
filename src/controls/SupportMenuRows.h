// SupportMenuRows: the row string from which the toolbar's pop-up menus are built. The string is
// trimmed and split at every ";": a piece "-" is a separator, a piece that starts with "+" a
// checked row shown without the "+", any other piece (the empty one too) a plain row. There is no
// escape, so a row text cannot hold ";".
#pragma once

#include <QList>
#include <QString>

struct SupportMenuRow {
    QString text;
    bool separator = false;
    bool checked = false;
    bool operator==(const SupportMenuRow&) const = default;
};

namespace SupportMenuRows {

QList<SupportMenuRow> Parse(const QString& rows);
// One row as a menu adds it: checked when asked or when the text starts with "+" (then dropped).
SupportMenuRow Row(const QString& text, bool checked);

}  // namespace SupportMenuRows
