#include "export/ExportarOpciones.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "common/platform/PlatformServices.h"
#include "common/text/InputChecks.h"
#include "document/SurveyFiles.h"

namespace ExportarOpciones {

QString NombrePropuesto(const QString& surveyFileName, const QString& filterName, const QString& extension) {
    QString base = surveyFileName;
    if (!filterName.isEmpty()) {
        base += QLatin1Char('_') + filterName;
    }
    return ModFuncionesGenerales::ConvertirNombreArchivo(base) + extension;
}

Separadores PorDelimitador(ExportKinds::Tipo tipo, int delimitadorTag) {
    if (tipo != ExportKinds::Tipo::Texto) {
        return {};
    }
    if (delimitadorTag == 1) {
        return {QString(), QStringLiteral("\t")};
    }
    return {QStringLiteral("\""), QStringLiteral(",")};
}

CampoPregunta CampoDelEncabezado(ExportKinds::Tipo tipo, bool porTexto) {
    if (tipo != ExportKinds::Tipo::Texto) {
        return CampoPregunta::Ninguno;
    }
    return porTexto ? CampoPregunta::TextoPregunta : CampoPregunta::Nombre;
}

bool SeparadorDespues(int position) {
    static constexpr std::array kPositions = {0, 3, 6, 10, 12, 15, 18, 21, 22, 25, 27, 28, 31};
    return std::find(kPositions.begin(), kPositions.end(), position) != kPositions.end();
}

Destino ComprobarDestino(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) {
        return Destino::CarpetaNoExiste;
    }
    if (SurveyFiles::IsOpenInWindow(file.absoluteFilePath())) {
        return Destino::Abierto;
    }
    if (file.isDir()) {
        return Destino::EsCarpeta;
    }
    if (!folder.isWritable()) {
        return Destino::CarpetaSinPermiso;
    }
    if (file.exists() && (!file.isFile() || !file.isWritable())) {
        return Destino::SoloLectura;
    }
    return Destino::Escribible;
}

QString MensajeDestino(Destino destino, const QString& path) {
    const QFileInfo file(path);
    switch (destino) {
        case Destino::Escribible:
            return {};
        case Destino::CarpetaNoExiste:
            return LocalText("ExportarOpciones.kErrorCarpetaNoExiste",
                             "Error: The folder '%1' does not exist.")
                .arg(QDir::toNativeSeparators(file.absolutePath()));
        case Destino::Abierto:
            return LocalText("App.kErrorArchivoAbierto", "Error: This file is already open.") +
                   QLatin1Char('\'') + file.fileName() + QLatin1Char('\'');
        case Destino::EsCarpeta:
            return LocalText("ExportarOpciones.kErrorEsCarpeta", "Error: '%1' is a folder, not a file.")
                .arg(file.fileName());
        case Destino::CarpetaSinPermiso:
            return LocalText("ExportarOpciones.kErrorCarpetaSinPermiso",
                             "Error: You have no permission to write in the folder '%1'.")
                .arg(QDir::toNativeSeparators(file.absolutePath()));
        case Destino::SoloLectura:
            return LocalText("ExportarOpciones.kErrorSoloLectura",
                             "Error: The file '%1' is read-only and cannot be replaced.")
                .arg(file.fileName());
    }
    return {};
}

bool SePuedeEscribir(const QString& path) {
    return ComprobarDestino(path) == Destino::Escribible;
}

}  // namespace ExportarOpciones
