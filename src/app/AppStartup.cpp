#include "app/AppStartup.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "design/DefaultTemplateTexts.h"
#include "common/platform/ModFuncionesOV.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/text/DesignFileNames.h"
#include "common/text/FileHandler.h"

namespace AppStartup {

namespace {

// The package file that the Base64 text holds; nullopt with the reason when it holds none.
std::optional<QByteArray> DecodedPackage(const QByteArray& base64, QString* reason) {
    QByteArray text = base64;
    text.replace('\r', QByteArray()).replace('\n', QByteArray()).replace(' ', QByteArray());
    if (text.isEmpty()) {
        *reason = QStringLiteral("the default template text is missing or empty");
        return std::nullopt;
    }
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !decoded.decoded.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        *reason = QStringLiteral("the default template text is not a Base64 package file");
        return std::nullopt;
    }
    return decoded.decoded;
}

}  // namespace

void CargaFramework() {
    const QString store = Platform::Paths().FrameworkFile();
    if (!QFileInfo(store).isFile()) {
        ModFuncionesOV::RaiseErr(QStringLiteral("Fatal Error: Orvenda Survey framework not found."));
    }
    FileHandler::ReloadDictionary(store);
}

QString VerificarExistenciaTemplatesHTML() {
    const QString folder = Platform::Paths().UserHtmlTemplatesFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        return QStringLiteral("cannot create the folder %1").arg(folder);
    }
    const QString fileName = ModConstantesNombreArchivoDiseno::kArchivoPlantillaHTMLDefecto();
    const QString file = QDir(folder).filePath(fileName);
    if (QFileInfo::exists(file)) {
        return {};
    }
    const bool english = fileName.compare(QLatin1String("Default.pht"), Qt::CaseInsensitive) == 0;
    QString reason;
    const std::optional<QByteArray> package = DecodedPackage(
        english ? DefaultTemplateTexts::DefaultEng() : DefaultTemplateTexts::DefaultEsp(), &reason);
    if (!package) {
        return reason;
    }
    const QString failure = WriteWholeFile(file, *package);
    return failure.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(file, failure);
}

bool VerificarTemplatesHTMLAlIniciar(QString* reason) {
    *reason = VerificarExistenciaTemplatesHTML();
    if (reason->isEmpty()) {
        return true;
    }
    ModMensajes::MsgBox2(kImposibleAbrirArchivoTemplate(), ModMensajes::kStopIcon, Platform::ProductName());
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
    Platform::MessageBoxes().Show(alert);
    return false;
}

QString kImposibleAbrirArchivoTemplate() {
    return LocalText("App.kImposibleAbrirArchivoTemplate", "Error: Unable to create the HTML template file.");
}

}  // namespace AppStartup
