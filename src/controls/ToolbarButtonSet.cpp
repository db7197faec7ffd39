#include "controls/ToolbarButtonSet.h"

namespace ToolbarButtonSet {

std::optional<BotonToolbarPreferencias> Record(std::span<const ToolbarButtonDefinition> entries, int id) {
    for (const ToolbarButtonDefinition& entry : entries) {
        if (entry.id != id) {
            continue;
        }
        BotonToolbarPreferencias record;
        record.Tipo = QString::fromLatin1(entry.tipo);
        record.Nombre = QString::fromLatin1(entry.nombre);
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

std::optional<QString> CaptionText(std::span<const ToolbarCaption> captions, const QString& name) {
    for (const ToolbarCaption& caption : captions) {
        if (name == QLatin1String(caption.name)) {
            return caption.text();
        }
    }
    return std::nullopt;
}

}  // namespace ToolbarButtonSet
