#include "design/RespuestaParametrosTemplateHTML.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "design/BusquedaTemplatesXML.h"
#include "design/DefaultTemplatePackage.h"
#include "design/clsHTMLTemplatesXML.h"
#include "document/Encuestas.h"

namespace {

QByteArray JpegBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    return writer.write(picture) ? bytes : QByteArray();
}

}  // namespace

RespuestaParametrosTemplateHTML::RespuestaParametrosTemplateHTML(Database* db) : DBLite(db) {
    // A failure shows in the folder test below; the start-up check is where it is reported.
    DefaultTemplatePackage::VerificarExistenciaTemplatesHTML();
    if (DBLite == nullptr) {
        return;
    }
    if (!QFileInfo(Platform::Paths().UserHtmlTemplatesFolder()).isDir()) {
        messages_.append({DefaultTemplatePackage::kImposibleAbrirArchivoTemplate(), Platform::ProductName(),
                          ModMensajes::kStopIcon});
        return;
    }
    const std::optional<TemplatePackageFiles> packages =
        BusquedaTemplatesXML().BusquedaXML(BusquedaTemplatesXML::TemplateFolders());
    if (!packages) {
        return;
    }
    Diccionario rows;
    Encuestas(DBLite).ObtenerParametrosHTMLTemplate(&rows);
    const QString chosen =
        ModFuncionesGenerales::ValorDiccionario(rows, QStringLiteral("template")).toString();
    if (!packages->Contains(chosen)) {
        return;
    }
    auto reader = std::make_unique<clsHTMLTemplatesXML>();
    if (reader->CargarXML(packages->File(chosen)) == 1) {
        MyHTMLTemplateXML = std::move(reader);
    }
}

RespuestaParametrosTemplateHTML::~RespuestaParametrosTemplateHTML() = default;

QString RespuestaParametrosTemplateHTML::ObtenerArchivoHTMLTemplate() const {
    return MyHTMLTemplateXML ? MyHTMLTemplateXML->ObtenerHTML() : QString();
}

std::optional<QString> RespuestaParametrosTemplateHTML::StoredValue(const QString& name) const {
    Diccionario rows;
    if (DBLite == nullptr || Encuestas(DBLite).ObtenerParametrosHTMLTemplate(&rows) != 1) {
        return std::nullopt;
    }
    const QVariant value = ModFuncionesGenerales::ValorDiccionario(rows, name);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

QString RespuestaParametrosTemplateHTML::ObtenerParametrosTextField(const QString& name) const {
    return StoredValue(name).value_or(QString());
}

QString RespuestaParametrosTemplateHTML::ObtenerParametrosColorPicker(const QString& name) const {
    return StoredValue(name).value_or(QString());
}

QString RespuestaParametrosTemplateHTML::ObtenerParametrosFileSelect(const QString& name) const {
    const std::optional<QString> stored = StoredValue(name);
    if (!stored) {
        return {};
    }
    const QFileInfo chosen(*stored);
    if (!stored->isEmpty() && chosen.isAbsolute() && chosen.isFile()) {
        return *stored;
    }
    if (!MyHTMLTemplateXML) {
        return {};
    }
    QStringList names, tags, captions, defaultFileNames, types;
    QVariantList values;
    QList<bool> privates;
    MyHTMLTemplateXML->ObtenerDatosFileSelect(names, tags, captions, defaultFileNames, values, privates,
                                              types);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return RetornoArchivo(defaultFileNames.value(i), values.value(i), types.value(i));
        }
    }
    return {};
}

QString RespuestaParametrosTemplateHTML::RetornoArchivo(const QString& fileName, const QVariant& value,
                                                        const QString& type) const {
    // The name comes from the package: it may only name a file inside the private folder.
    if (!ModFuncionesGenerales::IsSingleFileNameComponent(fileName)) {
        return {};
    }
    const QString folder = DefaultFilesFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    const QString target = QDir(folder).filePath(fileName);
    QByteArray bytes;
    if (type.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0) {
        const QImage picture = value.value<QImage>();
        bytes = picture.isNull() ? QByteArray() : JpegBytes(picture);
        if (bytes.isEmpty()) {
            return {};
        }
    } else {
        bytes = value.toByteArray();
    }
    return WriteWholeFile(target, bytes).isEmpty() ? target : QString();
}

void RespuestaParametrosTemplateHTML::ObtenerTodosLosParametros(QStringList& names,
                                                                QStringList& kinds) const {
    names.clear();
    kinds.clear();
    if (!MyHTMLTemplateXML) {
        return;
    }
    QStringList optionNames, tags, captions, defaults, types;
    QVariantList values;
    QList<bool> privates;
    const auto append = [&](const char* kind) {
        names << optionNames;
        for (qsizetype i = 0; i < optionNames.size(); ++i) {
            kinds << QLatin1String(kind);
        }
    };
    MyHTMLTemplateXML->ObtenerDatosTextField(optionNames, tags, defaults, privates);
    append("textfield");
    MyHTMLTemplateXML->ObtenerDatosFileSelect(optionNames, tags, captions, values, privates, types);
    append("fileselect");
    MyHTMLTemplateXML->ObtenerDatosColorPicker(optionNames, tags, captions, defaults, privates);
    append("colorpicker");
}

QList<SurveyTemplateValues::Parameter> RespuestaParametrosTemplateHTML::Parameters() const {
    QStringList names, kinds;
    ObtenerTodosLosParametros(names, kinds);
    QList<Parameter> parameters;
    for (qsizetype i = 0; i < names.size(); ++i) {
        parameters.append({names.at(i), kinds.at(i)});
    }
    return parameters;
}

std::unique_ptr<SurveyTemplateValues> RespuestaParametrosTemplateHTML::Abrir(Database* db,
                                                                             UserMessages* messages) {
    auto values = std::make_unique<RespuestaParametrosTemplateHTML>(db);
    if (messages != nullptr) {
        messages->append(values->Messages());
    }
    if (!values->TienePaquete()) {
        return nullptr;
    }
    return values;
}

QString RespuestaParametrosTemplateHTML::DefaultFilesFolder() {
    const QString temp = Platform::Paths().TempFolder();
    return temp.isEmpty() ? QString() : QDir(temp).filePath(QStringLiteral("template files"));
}
