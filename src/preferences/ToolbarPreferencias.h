// ToolbarPreferencias: one stored toolbar layout as the preferences keep it. Plain data: the ids
// are given and interpreted by the toolbar alone (positive: a button of that bar's own set, -1 a
// separator, -2 a fixed space, -3 a flexible space).
#pragma once

#include <QList>
#include <QString>

struct ToolbarPreferencias {
    QString Nombre;
    // The bar's items in display order.
    QList<int> BotonesID;
    // Display mode 0 to 4: icons and text, icons, small icons and text, small icons, text only.
    int Modo = 0;
    // The whole bar is hidden.
    bool Oculto = false;
    // Hidden flag of each entry of BotonesID, at the same index; always as long as BotonesID.
    QList<bool> OcultoBotones;
    // Layout version of the button set the record was made for.
    int Version = 0;

    bool operator==(const ToolbarPreferencias&) const = default;
};
