// SupportMenuRows: the rows of the toolbar's pop-up menus (its display modes, its items that do not
// fit, a button's own menu). A row carries what it stands for, which is handed back when the row
// is chosen: a chosen row is never found again from its text, which may hold anything (a filter's
// name with ";", ":" or a leading "+").
#pragma once

#include <QString>
#include <QVariant>

struct SupportMenuRow {
    QString text;
    bool separator = false;
    bool checked = false;
    // What the row stands for (a display mode, an entry id, a filter's id).
    QVariant value;
    bool operator==(const SupportMenuRow&) const = default;
};

namespace SupportMenuRows {

SupportMenuRow Row(const QString& text, const QVariant& value, bool checked = false);
SupportMenuRow Separator();

}  // namespace SupportMenuRows
