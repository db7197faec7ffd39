#include "webgen/SurveyTemplateValues.h"

#include <QFileInfo>
#include <QUrl>

#include "common/platform/PlatformServices.h"
#include "common/text/FolderFileNames.h"
#include "common/text/InputChecks.h"

namespace {

SurveyTemplateValues::Opener& TheOpener() {
    static SurveyTemplateValues::Opener opener;
    return opener;
}

QString kNombreNoValido() {
    return LocalText("CrearScript.kNombreNoValido", "the template's file name cannot stand in the folder.");
}

QString kProgramaEnServidor() {
    return LocalText("CrearScript.kProgramaEnServidor",
                     "a web server would run the template's file as a program.");
}

}  // namespace

QString SurveyTemplateValues::FileSelectName(const QString& name) const {
    return QFileInfo(FileSelectPath(name)).fileName();
}

QString SurveyTemplateValues::FileNameRefusal(const QString& fileName) {
    if (ModFuncionesGenerales::RunsOnWebServer(fileName)) {
        return kProgramaEnServidor();
    }
    // Nor a name that a Windows server cannot keep as it stands: an NTFS stream (":") or a name
    // ending in a blank or a point.
    if (!ModFuncionesGenerales::IsSingleFileNameComponent(fileName) || fileName.contains(QLatin1Char(':')) ||
        fileName.endsWith(QLatin1Char(' ')) || fileName.endsWith(QLatin1Char('.'))) {
        return kNombreNoValido();
    }
    return {};
}

QString SurveyTemplateValues::PublishedReference(const QString& fileName) {
    return gFoldersFilesNames::kFolderName_Resources() + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

std::unique_ptr<SurveyTemplateValues> SurveyTemplateValues::Open(Database* db, UserMessages* messages) {
    return TheOpener() ? TheOpener()(db, messages) : nullptr;
}

void SurveyTemplateValues::SetOpener(Opener opener) {
    TheOpener() = std::move(opener);
}
