/*
 * Maps a menu item's name to the settings window it opens, by an exact, case-sensitive comparison.
 */
#include "design/widgets/DesignSettingsCommands.h"

#include "design/widgets/winParametrosBaseDatosDiseno.h"
#include "design/widgets/winParametrosPHP.h"
#include "design/widgets/winTiposTemplates.h"
#include "window/widgets/winPrincipal.h"

namespace DesignSettingsCommands {

// True says only that the name was recognised, not what the user did in the window; false leaves
// the item for the caller to handle.
bool Ejecutar(winPrincipal& window, const QString& item) {
    if (item == QLatin1String("DisenoEncuestaHTMLParametros")) {
        winTiposTemplates::Abrir(window);
    } else if (item == QLatin1String("DisenoEncuestaPHPParametros")) {
        winParametrosPHP::Abrir(window);
    } else if (item == QLatin1String("DisenoEncuestaBaseDatosparametros")) {
        winParametrosBaseDatosDiseno::MenuAbrirParametrosBaseDatos(window, {}, {});
    } else {
        return false;
    }
    return true;
}

}  // namespace DesignSettingsCommands
