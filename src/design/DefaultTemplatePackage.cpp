#include "design/DefaultTemplatePackage.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "common/platform/FilePlacer.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/text/DesignFileNames.h"
#include "design/DefaultTemplateTexts.h"

namespace DefaultTemplatePackage {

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

QString VerificarExistenciaTemplatesHTML(bool* refused) {
    const QString folder = Platform::Paths().UserHtmlTemplatesFolder();
    const QString fileName = ModConstantesNombreArchivoDiseno::kArchivoPlantillaHTMLDefecto();
    const QString file = QDir(folder).filePath(fileName);
    // Asked for by every command that reads templates: a package already there is read where it
    // stands, and only a missing one makes the way be judged again.
    if (QFileInfo(file).isFile()) {
        return {};
    }
    // Judged before anything is made on the way, as the writer judges it.
    if (QString refusal = FilePlacer::FolderRefusal(folder); !refusal.isEmpty()) {
        if (refused != nullptr) {
            *refused = true;
        }
        return refusal;
    }
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        return QStringLiteral("cannot create the folder %1").arg(folder);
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

QString kImposibleAbrirArchivoTemplate() {
    return LocalText("App.kImposibleAbrirArchivoTemplate", "Error: Unable to create the HTML template file.");
}

}  // namespace DefaultTemplatePackage
