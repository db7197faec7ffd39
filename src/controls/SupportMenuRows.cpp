/*
 * Builds rows from a default one, so a separator has empty text, no value and no check mark.
 */
#include "controls/SupportMenuRows.h"

namespace SupportMenuRows {

SupportMenuRow Row(const QString& text, const QVariant& value, bool checked) {
    SupportMenuRow row;
    row.text = text;
    row.checked = checked;
    row.value = value;
    return row;
}

SupportMenuRow Separator() {
    SupportMenuRow row;
    row.separator = true;
    return row;
}

}  // namespace SupportMenuRows
