#include "export/ExportarOpciones.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "common/text/InputChecks.h"

namespace ExportarOpciones {

QString NombrePropuesto(const QString& surveyFileName, const QString& filterName, const QString& extension) {
    QString base = surveyFileName;
    if (!filterName.isEmpty()) {
        base += QLatin1Char('_') + filterName;
    }
    return ModFuncionesGenerales::ConvertirNombreArchivo(base) + extension;
}

Separadores PorDelimitador(int tipo, int delimitadorTag) {
    if (tipo != 1) {
        return {};
    }
    if (delimitadorTag == 1) {
        return {QString(), QStringLiteral("\t")};
    }
    return {QStringLiteral("\""), QStringLiteral(",")};
}

QString CampoPregunta(int tipo, bool porTexto) {
    if (tipo != 1) {
        return {};
    }
    return porTexto ? QStringLiteral("preguntasinnumero") : QStringLiteral("nombre");
}

bool SeparadorDespues(int position) {
    static constexpr std::array kPositions = {0, 3, 6, 10, 12, 15, 18, 21, 22, 25, 27, 28, 31};
    return std::find(kPositions.begin(), kPositions.end(), position) != kPositions.end();
}

bool SePuedeEscribir(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        return false;
    }
    return !file.exists() || (file.isFile() && file.isWritable());
}

}  // namespace ExportarOpciones
