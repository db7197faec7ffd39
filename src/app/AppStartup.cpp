#include "app/AppStartup.h"

#include <QDir>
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

bool VerificarTemplatesHTMLAlIniciar(QString* reason, QString* notice) {
    bool refused = false;
    *reason = DefaultTemplatePackage::VerificarExistenciaTemplatesHTML(&refused);
    if (refused) {
        // The package is the program's own default, made again at whichever start finds the
        // folder fit for it: nothing is lost by starting without it.
        *notice = kAvisoCarpetaTemplatesRechazada().arg(
            QDir::toNativeSeparators(Platform::Paths().UserHtmlTemplatesFolder()), *reason);
        return true;
    }
    return reason->isEmpty();
}

QString kAvisoCarpetaTemplatesRechazada() {
    return LocalText("App.kAvisoCarpetaTemplatesRechazada",
                     "Orvenda Survey keeps its default HTML template in the folder \"%1\", and does not "
                     "write it there: %2. Orvenda Survey starts without it: a new survey gets no HTML "
                     "template, and the templates that come with Orvenda Survey can still be chosen. "
                     "Once nobody but you (or the system's administrator) may change that folder and "
                     "every folder above it (chmod go-w on a folder of yours), Orvenda Survey makes the "
                     "default template again at its next start.");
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
