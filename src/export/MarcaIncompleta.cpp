#include "export/MarcaIncompleta.h"

#include <QDir>
#include <QFile>

#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"

MarcaIncompleta::MarcaIncompleta(std::shared_ptr<FilePlacer::Target> target,
                                 std::shared_ptr<const FolderWay::Held> carpeta)
    : target_(std::move(target)),
      carpeta_(std::move(carpeta)),
      path_(QDir(carpeta_->Path()).filePath(Nombre())) {}

QString MarcaIncompleta::Nombre() {
    // A file name, not a text: never looked up in the user's language.
    return QStringLiteral("INCOMPLETE EXPORT.txt");
}

bool MarcaIncompleta::Cortada() const {
    return OwnFile::At(carpeta_->Fd(), QFile::encodeName(Nombre())) == OwnFile::Kind::Own;
}

QString MarcaIncompleta::Poner(StorageFault::Tipo* fallo) {
    const QString texto = LocalText(
        "ArchivoInforme.kTextoMarcaIncompleta",
        "The export that writes the files of this folder stopped while it was putting them in place: "
        "some files are missing, and some may be left from an earlier export. Export again into this "
        "folder; this file goes once an export has placed all of its files.\n");
    StagedExport::Options options;
    options.anyButAFolder = true;
    StagedExport marca(target_, carpeta_, Nombre(), options);
    puesto_ = marca.Open() && marca.Write(texto.toUtf8()) && marca.Place();
    *fallo = marca.Fallo();
    if (puesto_) {
        puesta_ = marca.Placed();
        return {};
    }
    // Another user's entry, or a folder, at the name: nothing of the user's is at stake there,
    // and the files of the set are placed all the same.
    if (marca.Refused()) {
        return {};
    }
    return marca.ErrorString() + QStringLiteral(": ") + path_;
}

void MarcaIncompleta::Quitar() {
    if (puesto_) {
        OwnFile::RemoveIfStill(carpeta_->Fd(), QFile::encodeName(Nombre()), puesta_);
        puesto_ = false;
    }
}
