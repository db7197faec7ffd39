/*
 * Opens an HTML template package and answers questions about it from two sources: its XML
 * descriptor, parsed once at load and kept, and its stored rows, read through the open connection
 * on demand. CargarXML has to come first, since it sets both. The option readers empty their lists
 * and share one walk, ReadOptions, which for file options asks DefaultFileRows which rows to
 * fetch. Pictures and page HTML are fetched only when the descriptor has the matching element.
 * Without a descriptor the option readers answer -1 and the type lookup an empty text, while the
 * other readers throw.
 */
#include "design/clsHTMLTemplatesXML.h"

#include <QFileInfo>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "design/TemplatePackageFile.h"

namespace {

// Ignores letter case, so a child written Name counts as name and a private attribute of "true"
// counts as "True".
bool SameText(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares Database,
// and the unique_ptr member needs the complete type to delete it.
clsHTMLTemplatesXML::clsHTMLTemplatesXML() = default;
clsHTMLTemplatesXML::~clsHTMLTemplatesXML() = default;

// The checks run from cheap to costly. The first two refusals return before any member but motivo_
// is touched, so a package loaded earlier stays in use after them.
int clsHTMLTemplatesXML::CargarXML(const QString& file) {
    motivo_.clear();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        return kSinArchivo;
    }
    // Only the file name is tested, not its folder, and the text may stand anywhere in it:
    // "Demo.PHT" and "demo.pht.bak" both pass.
    if (!QFileInfo(file).fileName().contains(QLatin1String(".pht"), Qt::CaseInsensitive)) {
        return kNoEsPaquete;
    }
    BaseDatos = TemplatePackageFile::Open(file, &motivo_);
    if (!BaseDatos) {
        return kNoLegible;
    }
    const std::optional<QByteArray> xml =
        TemplatePackageFile::Content(BaseDatos.get(), QStringLiteral("templatexml"));
    // Content takes no place for a reason, unlike Open and Descriptor, so the reason is set here.
    if (!xml) {
        motivo_ = kErrorSinDescriptor();
        return kNoLegible;
    }
    // Drops the previous package's descriptor before the new one is parsed. The optional then
    // holds an empty document, so after a failed parse the option readers answer 1 with empty
    // lists, not -1.
    DocumentoXML = QDomDocument();
    const std::optional<QDomDocument> descriptor = TemplatePackageFile::Descriptor(*xml, &motivo_);
    if (!descriptor) {
        return kNoLegible;
    }
    DocumentoXML = *descriptor;
    return 1;
}

int clsHTMLTemplatesXML::ObtenerDatosTextField(QStringList& names, QStringList& tags, QStringList& defaults,
                                               QList<bool>& privates) const {
    names.clear();
    tags.clear();
    defaults.clear();
    privates.clear();
    if (!DocumentoXML) {
        return -1;
    }
    // The null arguments are lists a text field does not ask for; a caption child is then passed
    // over.
    ReadOptions(QStringLiteral("textfield"), &names, &tags, nullptr, &defaults, nullptr, nullptr, &privates,
                nullptr);
    return 1;
}

int clsHTMLTemplatesXML::ObtenerDatosColorPicker(QStringList& names, QStringList& tags, QStringList& captions,
                                                 QStringList& defaults, QList<bool>& privates) const {
    names.clear();
    tags.clear();
    captions.clear();
    defaults.clear();
    privates.clear();
    if (!DocumentoXML) {
        return -1;
    }
    ReadOptions(QStringLiteral("colorpicker"), &names, &tags, &captions, &defaults, nullptr, nullptr,
                &privates, nullptr);
    return 1;
}

int clsHTMLTemplatesXML::ObtenerDatosFileSelect(QStringList& names, QStringList& tags, QStringList& captions,
                                                QVariantList& values, QList<bool>& privates,
                                                QStringList& types) const {
    // Takes the default file names that this shorter form does not hand out.
    QStringList defaultFileNames;
    return ObtenerDatosFileSelect(names, tags, captions, defaultFileNames, values, privates, types);
}

int clsHTMLTemplatesXML::ObtenerDatosFileSelect(QStringList& names, QStringList& tags, QStringList& captions,
                                                QStringList& defaultFileNames, QVariantList& values,
                                                QList<bool>& privates, QStringList& types) const {
    names.clear();
    tags.clear();
    captions.clear();
    defaultFileNames.clear();
    values.clear();
    privates.clear();
    types.clear();
    if (!DocumentoXML) {
        return -1;
    }
    ReadOptions(QStringLiteral("fileselect"), &names, &tags, &captions, nullptr, &defaultFileNames, &values,
                &privates, &types);
    return 1;
}

// The private and type entries come from attributes, one per option; the others come from child
// elements, one per child found. The lists therefore stay parallel only when an option has one
// child of each kind asked for. Only captions may be null on its own: a file option needs
// defaultFileNames, values and types, and any other kind needs defaults.
void clsHTMLTemplatesXML::ReadOptions(const QString& kind, QStringList* names, QStringList* tags,
                                      QStringList* captions, QStringList* defaults,
                                      QStringList* defaultFileNames, QVariantList* values,
                                      QList<bool>* privates, QStringList* types) const {
    const bool files = kind == QLatin1String("fileselect");
    // A file option's default file is the row named after the option's name read last, which may
    // be that of an earlier option when a descriptor leaves its name out. The rows are read in one
    // pass first: a query per option would scan the package once per option.
    QString currentName;
    // Unlike the child names below, the kind must match in exact letter case.
    const QDomNodeList options = DocumentoXML->elementsByTagName(kind);
    const QHash<QString, QByteArray> stored =
        files ? TemplatePackageFile::StoredValues(BaseDatos.get(), DefaultFileRows(options))
              : QHash<QString, QByteArray>();
    for (int i = 0; i < options.size(); ++i) {
        const QDomElement option = options.at(i).toElement();
        privates->append(SameText(option.attribute(QStringLiteral("private")), "True"));
        const QString type = option.attribute(QStringLiteral("type"));
        if (files) {
            types->append(type);
        }
        for (QDomElement child = option.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString element = child.tagName();
            const QString text = TemplatePackageFile::Text(child);
            if (SameText(element, "name")) {
                names->append(text);
                // Outlives the option on purpose, and a default child uses whatever name was read
                // before it, so DefaultFileRows must track names in the same way or the lookup
                // below would miss its row.
                currentName = text;
            } else if (SameText(element, "tag")) {
                tags->append(text);
            } else if (SameText(element, "caption") && captions != nullptr) {
                captions->append(text);
            } else if (SameText(element, "default")) {
                if (!files) {
                    defaults->append(text);
                    continue;
                }
                defaultFileNames->append(text);
                // A missing row still gives an entry, so the lists stay in step.
                const QByteArray bytes = QByteArray::fromBase64(stored.value(currentName));
                if (SameText(type, "image")) {
                    values->append(TemplatePackageFile::JpegPicture(bytes));
                } else {
                    values->append(bytes);
                }
            }
        }
    }
}

// Repeats the name tracking of ReadOptions without touching the lists. With a first option named
// "logo" and a second without a name, both having a default, "logo" is collected twice and kept
// once.
QStringList clsHTMLTemplatesXML::DefaultFileRows(const QDomNodeList& options) {
    QStringList keys;
    QString currentName;
    for (int i = 0; i < options.size(); ++i) {
        for (QDomElement child = options.at(i).firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (SameText(child.tagName(), "name")) {
                currentName = TemplatePackageFile::Text(child);
            } else if (SameText(child.tagName(), "default")) {
                keys << currentName;
            }
        }
    }
    keys.removeDuplicates();
    return keys;
}

// The reason CargarXML gives when the package opens but yields no content for its "templatexml"
// row.
QString clsHTMLTemplatesXML::kErrorSinDescriptor() {
    return LocalText("clsHTMLTemplatesXML.kErrorSinDescriptor",
                     "This file is not an HTML template package: it has no readable description.");
}

// The common guard of the readers that throw; the operation name ends the message, so it tells
// which reader was called too early. The reference is to the member itself and shows the next
// load's descriptor once CargarXML replaces it.
const QDomDocument& clsHTMLTemplatesXML::LoadedDescriptor(const char* operation) const {
    if (!DocumentoXML) {
        throw NilObjectException(QStringLiteral("DocumentoXML Is Nil @ clsHTMLTemplatesXML.") +
                                 QLatin1String(operation));
    }
    return *DocumentoXML;
}

QImage clsHTMLTemplatesXML::Picture(const QString& name, const char* operation) const {
    // The descriptor decides whether the picture exists: without the element, a row of that name
    // is not even read.
    if (LoadedDescriptor(operation).elementsByTagName(name).isEmpty()) {
        return {};
    }
    const std::optional<QByteArray> bytes = TemplatePackageFile::Content(BaseDatos.get(), name);
    return bytes ? TemplatePackageFile::JpegPicture(*bytes) : QImage();
}

QImage clsHTMLTemplatesXML::ObtenerPreview() const {
    return Picture(QStringLiteral("preview"), "ObtenerPreview");
}

QImage clsHTMLTemplatesXML::ObtenerThumbnail() const {
    return Picture(QStringLiteral("thumbnail"), "ObtenerThumbnail");
}

QString clsHTMLTemplatesXML::ObtenerHTML() const {
    // The element that announces the page and the row that holds it have different names:
    // "htmlname" is only tested for presence, and its text is not used.
    if (LoadedDescriptor("ObtenerHTML").elementsByTagName(QStringLiteral("htmlname")).isEmpty()) {
        return {};
    }
    const std::optional<QByteArray> bytes =
        TemplatePackageFile::Content(BaseDatos.get(), QStringLiteral("templatehtml"));
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

QString clsHTMLTemplatesXML::ObtenerNombreTemplate() const {
    const QDomNodeList names =
        LoadedDescriptor("ObtenerNombreTemplate").elementsByTagName(QStringLiteral("nametemplate"));
    return names.isEmpty() ? QString() : TemplatePackageFile::Text(names.at(0).toElement());
}

QString clsHTMLTemplatesXML::ObtenerDescripcionTemplate() const {
    // Has its own check instead of LoadedDescriptor because the exception type and the message
    // differ.
    if (!DocumentoXML) {
        throw RuntimeException(QStringLiteral(
            "Fatal Error: DocumentoXML Is Nil @ clsHTMLTemplatesXML.ObtenerDescripcionTemplate"));
    }
    const QDomNodeList texts = DocumentoXML->elementsByTagName(QStringLiteral("descriptiontemplate"));
    return texts.isEmpty() ? QString() : TemplatePackageFile::Text(texts.at(0).toElement());
}

// Searches the name elements of the whole descriptor and answers the tag of the parent of the
// first match, so the earlier of two options with the same name wins. For a colorpicker whose name
// is "Fondo", asking for "fondo" gives "colorpicker".
QString clsHTMLTemplatesXML::ObtenerTipoDato(const QString& name) const {
    if (!DocumentoXML) {
        return {};
    }
    const QDomNodeList names = DocumentoXML->elementsByTagName(QStringLiteral("name"));
    for (int i = 0; i < names.size(); ++i) {
        if (TemplatePackageFile::Text(names.at(i).toElement()).compare(name, Qt::CaseInsensitive) == 0) {
            return names.at(i).parentNode().nodeName();
        }
    }
    return {};
}
