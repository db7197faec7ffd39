// cEncuesta: the survey's look: the chosen template's page with its parameters filled, single
// template values, and the fonts, sizes and colours of the document.
#include "webgen/cEncuesta.h"

#include <QFileInfo>

#include "common/text/FolderFileNames.h"
#include "common/text/WebText.h"
#include "document/Encuestas.h"
#include "webgen/SurveyTemplateValues.h"

namespace {

const QString kAtributos = QStringLiteral("htmdatributos");

// What a placeholder of the parameter becomes in the page.
QString Replacement(const SurveyTemplateValues& values, const SurveyTemplateValues::Parameter& parameter) {
    if (parameter.kind == QLatin1String("textfield")) {
        return values.TextFieldValue(parameter.name);
    }
    if (parameter.kind == QLatin1String("fileselect")) {
        // No file to publish (a value the survey never set, a file since removed): the reference
        // stays empty rather than pointing into the resources folder at nothing.
        const QFileInfo file(values.FileSelectPath(parameter.name));
        if (file.fileName().isEmpty() || !file.isFile()) {
            return {};
        }
        return gFoldersFilesNames::kFolderName_Resources() + QLatin1Char('/') + file.fileName();
    }
    if (parameter.kind == QLatin1String("colorpicker")) {
        return gRutinasGlobales::SQLiteColorToWeb(values.ColorPickerValue(parameter.name));
    }
    return {};
}

}  // namespace

QString cEncuesta::PlantillaHTML() {
    const std::unique_ptr<SurveyTemplateValues> values = SurveyTemplateValues::Open(DBSQLite);
    if (!values) {
        return {};
    }
    QString text = values->PageHtml();
    for (const SurveyTemplateValues::Parameter& parameter : values->Parameters()) {
        const QString tag = QStringLiteral("%%") + parameter.name + QStringLiteral("%%");
        text.replace(tag, Replacement(*values, parameter), Qt::CaseInsensitive);
    }
    return text;
}

QString cEncuesta::ValorDesdeHTMLTemplate(const QString& nombre) {
    Diccionario valores;
    Encuestas(DBSQLite).ObtenerParametrosHTMLTemplate(&valores);
    if (const auto exact = valores.constFind(nombre); exact != valores.constEnd()) {
        return exact->toString();
    }
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        if (it.key().compare(nombre, Qt::CaseInsensitive) == 0) {
            return it->toString();
        }
    }
    return {};
}

QString cEncuesta::Estilo(const char* clave, const char* failure) {
    return Ajuste(kAtributos, clave, failure).StringValue();
}

QString cEncuesta::Tamano(const char* clave, const char* failure) {
    const QString size = Estilo(clave, failure);
    if (size.startsWith(QLatin1Char('+')) || size.startsWith(QLatin1Char('-'))) {
        return size;
    }
    return QLatin1Char('+') + size;
}

QString cEncuesta::MatrizColorFilaImpar() {
    return Estilo("fondoevaluacioncolor1", "FondoEvaluacionColor1");
}
QString cEncuesta::MatrizColorFilaPar() {
    return Estilo("fondoevaluacioncolor2", "FondoEvaluacionColor2");
}
QString cEncuesta::PreguntasFuente() {
    return Estilo("preguntafuente", "PreguntasFuente");
}
QString cEncuesta::PreguntasTamano() {
    return Tamano("preguntatamano", "PreguntasTamano");
}
QString cEncuesta::PreguntasColor() {
    return Estilo("preguntacolor", "PreguntasColor");
}
QString cEncuesta::RespuestasFuente() {
    return Estilo("respuestafuente", "RespuestasFuente");
}
QString cEncuesta::RespuestasTamano() {
    return Tamano("respuestatamano", "RespuestasTamano");
}
QString cEncuesta::RespuestasColor() {
    return Estilo("respuestacolor", "RespuestasColor");
}
QString cEncuesta::PaginasFuente() {
    return Estilo("paginafuente", "PaginasFuente");
}
QString cEncuesta::PaginasTamano() {
    return Tamano("paginatamano", "PaginasTamano");
}
QString cEncuesta::PaginasColor() {
    return Estilo("paginacolor", "PaginasColor");
}
