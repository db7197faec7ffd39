#include "app/AppStartup.h"

#include <QFileInfo>

#include "common/FileHandler.h"
#include "common/ModFuncionesOV.h"
#include "common/PlatformServices.h"

namespace AppStartup {

void CargaFramework() {
    const QString store = Platform::Paths().FrameworkFile();
    if (!QFileInfo(store).isFile()) {
        ModFuncionesOV::RaiseErr(QStringLiteral("Fatal Error: Orvenda Survey framework not found."));
    }
    FileHandler::ReloadDictionary(store);
}

}  // namespace AppStartup
