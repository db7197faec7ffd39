/*
 * Finds and loads the package when the object is made, then answers option questions from two
 * caches that fill on first use. StoredValue looks an option up in the survey's rows; FileOfOption
 * takes its result and falls back on the package's file options and RetornoArchivo, which writes
 * the default file to disk. The caches and the record of written files are mutable, so const
 * getters change them, and no lock guards them. A null MyHTMLTemplateXML means that no package was
 * loaded, and the methods that read the package test for it first.
 */
#include "design/RespuestaParametrosTemplateHTML.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "design/BusquedaTemplatesXML.h"
#include "design/DefaultTemplatePackage.h"
#include "design/clsHTMLTemplatesXML.h"
#include "document/Encuestas.h"

namespace {

// Encodes in memory through a buffer over the byte array. An encoding that fails gives an empty
// array, which RetornoArchivo takes as "no file" instead of writing a broken picture.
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
    // Tested after the default package check, so that check runs even without a connection. The
    // object then stays without a package or a message.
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
    // Leaving here or further down adds no message: the caller sees the lack of a package through
    // TienePaquete alone.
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
    // The reader becomes the member only once its file has loaded, so a non-null MyHTMLTemplateXML
    // stands for a package that can be read.
    if (reader->CargarXML(packages->File(chosen)) == 1) {
        MyHTMLTemplateXML = std::move(reader);
    }
}

// Defined here, where clsHTMLTemplatesXML is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete the reader.
RespuestaParametrosTemplateHTML::~RespuestaParametrosTemplateHTML() = default;

QString RespuestaParametrosTemplateHTML::ObtenerArchivoHTMLTemplate() const {
    return MyHTMLTemplateXML ? MyHTMLTemplateXML->ObtenerHTML() : QString();
}

const RespuestaParametrosTemplateHTML::StoredRows& RespuestaParametrosTemplateHTML::SurveyRows() const {
    // A failed read is kept too, with read false, so the survey is not asked again by this object.
    // Nothing resets storedRows_ later, which keeps the returned reference valid as long as the
    // object lives.
    if (!storedRows_) {
        StoredRows stored;
        stored.read = DBLite != nullptr && Encuestas(DBLite).ObtenerParametrosHTMLTemplate(&stored.rows) == 1;
        for (auto it = stored.rows.constBegin(); it != stored.rows.constEnd(); ++it) {
            const QString name = it.key().toCaseFolded();
            // The first key met wins: if "Logo" is iterated before "LOGO", both fold to "logo" and
            // the index keeps "Logo". Overwriting would give the last one instead.
            if (!stored.keyByName.contains(name)) {
                stored.keyByName.insert(name, it.key());
            }
        }
        storedRows_ = std::move(stored);
    }
    return *storedRows_;
}

// Tells a missing row (nullopt) from a row with empty text (an empty string). The text and colour
// getters flatten both to empty, but FileOfOption treats them differently.
std::optional<QString> RespuestaParametrosTemplateHTML::StoredValue(const QString& name) const {
    const StoredRows& stored = SurveyRows();
    if (!stored.read) {
        return std::nullopt;
    }
    // The exact name first, else any letter case (ModFuncionesGenerales::ValorDiccionario).
    auto row = stored.rows.constFind(name);
    if (row == stored.rows.constEnd()) {
        const auto key = stored.keyByName.constFind(name.toCaseFolded());
        if (key == stored.keyByName.constEnd()) {
            return std::nullopt;
        }
        // This lookup finds its row, since keyByName holds only keys taken from these same rows
        // and neither changes after SurveyRows has filled them.
        row = stored.rows.constFind(*key);
    }
    return row->toString();
}

const RespuestaParametrosTemplateHTML::FileOptions& RespuestaParametrosTemplateHTML::PackageFileOptions()
    const {
    if (!fileOptions_) {
        FileOptions options;
        if (MyHTMLTemplateXML) {
            QStringList tags, captions;
            QList<bool> privates;
            MyHTMLTemplateXML->ObtenerDatosFileSelect(options.names, tags, captions, options.defaultFileNames,
                                                      options.values, privates, options.types);
        }
        // The position i is the link between names, defaultFileNames, values and types, so byName
        // stores an index and not a value. A name repeated in the descriptor keeps its first
        // index.
        for (qsizetype i = 0; i < options.names.size(); ++i) {
            const QString name = options.names.at(i).toCaseFolded();
            if (!options.byName.contains(name)) {
                options.byName.insert(name, i);
            }
        }
        fileOptions_ = std::move(options);
    }
    return *fileOptions_;
}

QString RespuestaParametrosTemplateHTML::ObtenerParametrosTextField(const QString& name) const {
    return StoredValue(name).value_or(QString());
}

QString RespuestaParametrosTemplateHTML::ObtenerParametrosColorPicker(const QString& name) const {
    return StoredValue(name).value_or(QString());
}

QString RespuestaParametrosTemplateHTML::ObtenerParametrosFileSelect(const QString& name) const {
    return FileOfOption(name, true);
}

QString RespuestaParametrosTemplateHTML::FileSelectName(const QString& name) const {
    return FileOfOption(name, false);
}

QString RespuestaParametrosTemplateHTML::FileOfOption(const QString& name, bool writeOut) const {
    const std::optional<QString> stored = StoredValue(name);
    // An option the survey has no row for gets no file, not even the package's default; a row with
    // empty text goes on to the default below.
    if (!stored) {
        return {};
    }
    const QFileInfo chosen(*stored);
    // A relative path is not used, because it would be resolved against the program's working
    // directory. It leads to the default file, as does a path whose file is gone.
    if (!stored->isEmpty() && chosen.isAbsolute() && chosen.isFile()) {
        return writeOut ? *stored : chosen.fileName();
    }
    if (!MyHTMLTemplateXML) {
        return {};
    }
    const FileOptions& options = PackageFileOptions();
    const QString folded = name.toCaseFolded();
    const auto found = options.byName.constFind(folded);
    if (found == options.byName.constEnd()) {
        return {};
    }
    const qsizetype i = *found;
    // value(i) gives an empty item when a list is shorter than names, where at(i) would be out of
    // range. With writeOut false nothing touches the disk.
    return writeOut ? RetornoArchivo(folded, options.defaultFileNames.value(i), options.values.value(i),
                                     options.types.value(i))
                    : options.defaultFileNames.value(i);
}

namespace {

// The private folder of the default files, the program's own: walked once while the program runs
// (on the GUI thread), whichever package writes into it.
std::shared_ptr<FilePlacer::Target> FilesFolder(const QString& folder) {
    static QString opened;
    static std::shared_ptr<FilePlacer::Target> held;
    // Opens again when there is no target yet, when the last one is no longer held, or when the
    // folder differs. Callers share ownership, so replacing held does not pull the target from
    // under a running write.
    if (!held || !held->IsHeld() || opened != folder) {
        held = FilePlacer::Target::Open(folder, true);
        opened = folder;
    }
    return held;
}

}  // namespace

QString RespuestaParametrosTemplateHTML::RetornoArchivo(const QString& option, const QString& fileName,
                                                        const QVariant& value, const QString& type) const {
    // The name comes from the package: it may only name a file inside the private folder.
    if (!ModFuncionesGenerales::IsSingleFileNameComponent(fileName)) {
        return {};
    }
    const QString folder = DefaultFilesFolder();
    if (folder.isEmpty()) {
        return {};
    }
    const std::shared_ptr<FilePlacer::Target> filesFolder = FilesFolder(folder);
    if (!filesFolder->IsHeld()) {
        return {};
    }
    const QString target = QDir(folder).filePath(fileName);
    // Two options may name one default file: it holds the option's own bytes only while no other
    // option's were written over them.
    if (const auto written = writtenFor_.constFind(target);
        written != writtenFor_.constEnd() && *written == option && QFileInfo(target).isFile()) {
        return target;
    }
    // The record goes before the write, so a failure further down leaves no claim on the file and
    // the next call tries again. If options "a" and "b" both name x.jpg, "a" writes it, "b" finds
    // the record "a" and writes its own bytes, and a new request for "a" writes once more.
    writtenFor_.remove(target);
    QByteArray bytes;
    if (type.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0) {
        const QImage picture = value.value<QImage>();
        bytes = picture.isNull() ? QByteArray() : JpegBytes(picture);
        if (bytes.isEmpty()) {
            return {};
        }
    } else {
        // Unlike a picture, other content is not tested for emptiness: an empty value goes on to
        // be written as an empty file.
        bytes = value.toByteArray();
    }
    StagedExport written(filesFolder, filesFolder->SharedFolder(), fileName);
    // The steps run in this order and stop at the first that fails; the path is recorded and
    // returned only after Place has succeeded.
    if (!written.Open() || !written.Write(bytes) || !written.Place()) {
        return {};
    }
    writtenFor_.insert(target, option);
    return target;
}

void RespuestaParametrosTemplateHTML::ObtenerTodosLosParametros(QStringList& names,
                                                                QStringList& kinds) const {
    names.clear();
    kinds.clear();
    if (!MyHTMLTemplateXML) {
        return;
    }
    QStringList optionNames, tags, captions, defaults;
    QList<bool> privates;
    // Copies whatever optionNames holds at the moment of the call, so each fill must come before
    // its append. One kind is added per name, which keeps the two lists equally long: 2 text, 1
    // file and 3 colour options give 6 names and 6 kinds.
    const auto append = [&](const char* kind) {
        names << optionNames;
        for (qsizetype i = 0; i < optionNames.size(); ++i) {
            kinds << QLatin1String(kind);
        }
    };
    MyHTMLTemplateXML->ObtenerDatosTextField(optionNames, tags, defaults, privates);
    append("textfield");
    // Taken from the cache, so listing the options and asking for their files later share one
    // reading of the descriptor's file options.
    optionNames = PackageFileOptions().names;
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
    // Handed over before the package test, so that the caller learns the reason even when it gets
    // nullptr.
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
    // Without a temporary folder the result must stay empty: joining the name to an empty path
    // would give a folder relative to the working directory. RetornoArchivo stops on the empty
    // text.
    return temp.isEmpty() ? QString() : QDir(temp).filePath(QStringLiteral("template files"));
}
