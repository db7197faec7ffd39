// DesignSettingsCommands: the Design menu's web survey settings commands, carried out by the Design
// section: HTML Template (winTiposTemplates), PHP Settings (winParametrosPHP) and Database Settings
// (winParametrosBaseDatosDiseno), each window opened modally for the survey window.
#pragma once

#include <QString>

class winPrincipal;

namespace DesignSettingsCommands {

// Runs the item's command; false when the item is none of these.
bool Ejecutar(winPrincipal& window, const QString& item);

}  // namespace DesignSettingsCommands
