/*
 * Reads rows, XML and pictures out of a template package through a read-only connection. The
 * caller owns the connection that Open returns and passes it to StoredValue or Content for a key;
 * the bytes then go on to Descriptor or JpegPicture. A step that fails answers with nullptr,
 * nullopt or a null picture.
 */
#include "design/TemplatePackageFile.h"

#include <QBuffer>
#include <QImageReader>

#include "common/sql/Database.h"

namespace TemplatePackageFile {

std::unique_ptr<Database> Open(const QString& file) {
    // A package may come from anybody: the connection, like every one, is made defensive, so its
    // schema gets no say in what our queries run.
    auto package = std::make_unique<Database>();
    if (!package->Connect(file, Database::OpenMode::ReadOnly)) {
        return nullptr;
    }
    return package;
}

std::optional<QByteArray> StoredValue(Database* package, const QString& key) {
    if (package == nullptr || !package->IsConnected()) {
        return std::nullopt;
    }
    const auto rows =
        package->Select(QStringLiteral("SELECT valor FROM plantilla WHERE descripcion = ? LIMIT 1"), {key});
    if (!rows || rows->EndOfFile()) {
        return std::nullopt;
    }
    const QVariant& value = rows->Field(QStringLiteral("valor")).Value();
    // A blob goes out byte for byte, anything else as UTF-8 text. An empty value is still a value:
    // the caller gets an empty array, not nullopt.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

std::optional<QByteArray> Content(Database* package, const QString& key) {
    const std::optional<QByteArray> stored = StoredValue(package, key);
    if (!stored) {
        return std::nullopt;
    }
    return QByteArray::fromBase64(*stored);
}

std::optional<QDomDocument> Descriptor(const QByteArray& xml) {
    QDomDocument document;
    if (!document.setContent(xml)) {
        return std::nullopt;
    }
    return document;
}

QString Text(const QDomElement& element) {
    // With mixed content only the leading piece counts: "ab<b>c</b>" gives "ab". An element
    // without children gives a null string.
    return element.firstChild().nodeValue();
}

QImage JpegPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    // With both detection switches off only the JPEG handler is tried; otherwise Qt could choose
    // another image plugin from the content.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

}  // namespace TemplatePackageFile
