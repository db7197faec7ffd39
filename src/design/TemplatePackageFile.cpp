#include "design/TemplatePackageFile.h"

#include <sqlite3.h>

#include <QBuffer>
#include <QImageReader>

#include "common/Database.h"

namespace TemplatePackageFile {

std::unique_ptr<Database> Open(const QString& file) {
    auto package = std::make_unique<Database>();
    if (!package->Connect(file, Database::OpenMode::ReadOnly)) {
        return nullptr;
    }
    // A package may come from anybody: its schema gets no say in what our queries run.
    sqlite3_db_config(package->Handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    package->Execute(QStringLiteral("PRAGMA trusted_schema=OFF"));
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
    return element.firstChild().nodeValue();
}

QImage JpegPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

}  // namespace TemplatePackageFile
