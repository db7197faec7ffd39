// BotonesToolbarPrincipal: the button set of the main toolbar of the survey window (files, sections,
// flowchart, preferences, help), stored under the bar name "principal". Its caption texts (the window
// recognises a clicked button by its caption), the record of each entry id as a stored bar names it, and the
// ids of the coded default layout.
#pragma once

#include <QString>
#include <optional>

#include "controls/ToolbarButtonSet.h"

namespace BotonesToolbarPrincipal {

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
