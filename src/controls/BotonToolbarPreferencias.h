// BotonToolbarPreferencias: one entry of a toolbar's button set as the set hands it out: its kind
// ("Button", "StickyButton", "ButtonWithMenu", "ButtonMenuItem"; the stored-bar loader also makes
// "Separator", "FixedSpace" and "DynamicSpace" records), the name of its caption's text (for a
// fixed space its width), its two pictures (image and mask side by side; none for a menu row) and
// whether it is taken off the bar.
#pragma once

#include <QImage>
#include <QString>

struct BotonToolbarPreferencias {
    QString Tipo;
    QString Nombre;
    QImage Imagen32;
    bool Oculto = false;
    QImage Imagen16;
};
