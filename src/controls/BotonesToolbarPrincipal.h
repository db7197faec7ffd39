// BotonesToolbarPrincipal: the button set of the main toolbar of the survey window (files, sections,
// flowchart, preferences, help), stored under the bar name "principal". Its caption texts (the window
// recognises a clicked button by its caption), the record of each entry id as a stored bar names it, and the
// ids of the coded default layout.
#pragma once

#include <QString>
#include <optional>

#include "controls/ToolbarButtonSet.h"

namespace BotonesToolbarPrincipal {

// The entry ids of the set, as stored bars name them; the window's commands follow them.
enum Boton : int {
    kNuevo = 1,
    kAbrir = 2,
    kGuardar = 3,
    kGuardarComo = 4,
    kImprimir = 5,
    // The three section buttons, in section order (design, analysis, invitations).
    kDisenoBoton = 6,
    kResultadosBoton = 7,
    kInvitacionesBoton = 8,
    kDiagrama = 9,
    kPreferencias = 10,
    kAyuda = 11,
};

QString ktbAbrirArchivo();
QString ktbAyuda();
QString ktbDiagrama();
QString ktbDiseno();
QString ktbGuardarArchivo();
QString ktbGuardarComoArchivo();
QString ktbImprimir();
QString ktbInvitaciones();
QString ktbNuevoArchivo();
QString ktbPreferencias();
QString ktbResultados();

// A new record for the id, or nullopt when the set has no entry of that number.
std::optional<BotonToolbarPreferencias> ObtenerDatosBotonPrincipal(int id);
// The whole set: its captions, entries, retired ids and default layout.
const ToolbarButtonSet& Set();

}  // namespace BotonesToolbarPrincipal
