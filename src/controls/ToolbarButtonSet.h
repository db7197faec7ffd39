// ToolbarButtonSet: the shape shared by the button sets of the survey window's toolbars: the bar
// name it is stored under, a table of captions (the name of each caption's text and its getter),
// a table of entries by id (kind, caption name, pictures), the ids that earlier layouts used and
// that now name nothing, and the ids of the coded default layout. Each set
// (BotonesToolbarPrincipal and its siblings) holds one.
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

struct ToolbarButtonSet {
    const char* barName;
    std::span<const ToolbarCaption> captions;
    std::span<const ToolbarButtonDefinition> entries;
    // A stored bar that lists a retired id shows nothing in its place.
    std::span<const int> retiredIds;
    // The coded default layout: -1 a separator, menu rows after their button.
    std::span<const int> defaultIds;

    // A new record for the id, or nullopt when the set has no entry of that number.
    std::optional<BotonToolbarPreferencias> Record(int id) const;
    // The text of the caption of that name, or nullopt when the set has none.
    std::optional<QString> CaptionText(const QString& name) const;
};
