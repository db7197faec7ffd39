// ModuloFuncionesToolbar and the button sets, the toolbar half: building a DWToolbar from a bar's
// stored configuration or its set's default layout (CargarBotones of each set), and storing a
// bar's items back into the preferences when the user changed them (ActualizarControlesToolbar).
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

}  // namespace ModuloFuncionesToolbar

// Each set fills an empty bar from the stored configuration of its bar name, or with its coded
// default layout when nothing usable is stored; CargarBotonesPorDefecto adds the default layout
// after whatever the bar holds.
namespace BotonesToolbarPrincipal {
void CargarBotones(DWToolbar& bar, const clsPreferencias& preferences);
void CargarBotonesPorDefecto(DWToolbar& bar);
}  // namespace BotonesToolbarPrincipal

namespace BotonesToolbarDiseno {
void CargarBotones(DWToolbar& bar, const clsPreferencias& preferences);
void CargarBotonesPorDefecto(DWToolbar& bar);
}  // namespace BotonesToolbarDiseno

namespace BotonesToolbarInvitaciones {
void CargarBotones(DWToolbar& bar, const clsPreferencias& preferences);
void CargarBotonesPorDefecto(DWToolbar& bar);
}  // namespace BotonesToolbarInvitaciones

namespace BotonesToolbarAnalisis {
void CargarBotones(DWToolbar& bar, const clsPreferencias& preferences);
void CargarBotonesPorDefecto(DWToolbar& bar);
}  // namespace BotonesToolbarAnalisis
