/*
 * Answers lookups by searching the set's tables from the front, so the first match wins and a
 * repeated id or name would hide the later entry.
 */
#include "controls/ToolbarButtonSet.h"

std::optional<BotonToolbarPreferencias> ToolbarButtonSet::Record(int id) const {
    for (const ToolbarButtonDefinition& entry : entries) {
        if (entry.id != id) {
            continue;
        }
        BotonToolbarPreferencias record;
        record.Tipo = QString::fromLatin1(entry.tipo);
        record.Nombre = QString::fromLatin1(entry.nombre);
        // A null getter, as for a menu row, leaves the record's picture at its default.
        if (entry.imagen32 != nullptr) {
            record.Imagen32 = entry.imagen32();
        }
        if (entry.imagen16 != nullptr) {
            record.Imagen16 = entry.imagen16();
        }
        return record;
    }
    return std::nullopt;
}

std::optional<QString> ToolbarButtonSet::CaptionText(const QString& name) const {
    for (const ToolbarCaption& caption : captions) {
        if (name == QLatin1String(caption.name)) {
            return caption.text();
        }
    }
    return std::nullopt;
}
