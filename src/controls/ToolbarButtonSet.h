// ToolbarButtonSet: the shape shared by the button sets of the survey window's toolbars: a table
// of captions (the name of each caption's text, its English default) and a table of entries by id
// (kind, caption name, pictures). Each set (BotonesToolbarPrincipal and its siblings) is one such
// pair of tables; this turns them into records and caption texts.
#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <span>

#include "controls/BotonToolbarPreferencias.h"

struct ToolbarCaption {
    const char* name;   // "ktbNuevoArchivo"
    QString (*text)();  // its localised text
};

struct ToolbarButtonDefinition {
    int id;
    const char* nombre;  // the caption's name
    const char* tipo;
    QImage (*imagen32)();  // null for a menu row
    QImage (*imagen16)();
};

namespace ToolbarButtonSet {

// A new record for the id, or nullopt when the table has no entry of that number.
std::optional<BotonToolbarPreferencias> Record(std::span<const ToolbarButtonDefinition> entries, int id);
// The text of the caption of that name, or nullopt when the table has none.
std::optional<QString> CaptionText(std::span<const ToolbarCaption> captions, const QString& name);

}  // namespace ToolbarButtonSet
