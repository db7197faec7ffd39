// ModuloFuncionesToolbar, the toolbar half: building a DWToolbar from a bar's stored configuration
// or its button set's default layout (CargarBotones), and storing a bar's items back into the
// preferences when the user changed them (ActualizarControlesToolbar).
// What is stored and what the sets hold is in controls/ModuloFuncionesToolbar.h and the
// controls/BotonesToolbar*.h files.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "controls/ModuloFuncionesToolbar.h"

class DWToolbar;
class clsPreferencias;

namespace ModuloFuncionesToolbar {

// Adds the items the entries describe to the bar, each tagged with its id; hidden entries wait
// among the bar's hidden items.
void AgregarEntradas(DWToolbar& bar, const QList<ToolbarEntry>& entries);

// Sets an empty bar up from the stored configuration of its name; false (the bar left without
// items) when nothing usable is stored, and the caller builds the default layout. Raises
// ZuzidarIvedudException "CTB1" for a name other than the four bar names.
bool CargarControlesToolbar(const QString& barName, DWToolbar& bar, const clsPreferencias& preferences);

// Stores the bar's items, mode and hidden state under its name, then asks every other window to
// reload that bar (the application's ModificarToolbar, given the bar's name).
void ActualizarControlesToolbar(const QString& barName, DWToolbar& bar, clsPreferencias& preferences,
                                const std::function<void(const QString& barName)>& reloadOtherWindows = {});

// A bar's button set at work (CargarBotones of each set, by its bar name): fills an empty bar from
// the stored configuration of that name, or with the set's coded default layout when nothing
// usable is stored.
void CargarBotones(const QString& barName, DWToolbar& bar, const clsPreferencias& preferences);
// Adds the set's coded default layout after whatever the bar holds, with the layout's settings
// (the main bar: icons and text, Ctrl-drag reordering; a section bar: small icons and text, no
// skin of its own).
void CargarBotonesPorDefecto(const QString& barName, DWToolbar& bar);

}  // namespace ModuloFuncionesToolbar
