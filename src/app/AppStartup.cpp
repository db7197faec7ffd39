#include "app/AppStartup.h"

#include <QFileInfo>

#include "common/platform/ModFuncionesOV.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/text/FileHandler.h"
#include "design/DefaultTemplatePackage.h"

namespace AppStartup {

void CargaFramework() {
    const QString store = Platform::Paths().FrameworkFile();
    if (!QFileInfo(store).isFile()) {
        ModFuncionesOV::RaiseErr(QStringLiteral("Fatal Error: Orvenda Survey framework not found."));
    }
    FileHandler::ReloadDictionary(store);
}

bool VerificarTemplatesHTMLAlIniciar(QString* reason) {
    *reason = DefaultTemplatePackage::VerificarExistenciaTemplatesHTML();
    return reason->isEmpty();
}

std::vector<MessageBoxRequest> AvisosTemplatesHTML() {
    MessageBoxRequest alert;
    alert.icon = MessageBoxRequest::Icon::Stop;
    alert.title = Platform::ProductName();
    alert.text =
        LocalText("App.kErrorInstalacion", "ERROR: Orvenda Survey is not correctly installed") +
        QStringLiteral("\n\n") +
        LocalText("App.kErrorInstalacionExplicacion",
                  "The Orvenda Survey folder must be installed inside the Application directory in your "
                  "Mac in order to perform correctly.");
    alert.action = {LocalText("App.kpbSalir", "Quit"), true, true};
    return {ModMensajes::BuildRequest(DefaultTemplatePackage::kImposibleAbrirArchivoTemplate(),
                                      ModMensajes::kStopIcon, Platform::ProductName()),
            alert};
}

}  // namespace AppStartup
