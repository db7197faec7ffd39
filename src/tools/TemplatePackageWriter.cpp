#include "TemplatePackageWriter.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/sql/Database.h"

namespace TemplatePackageWriter {

namespace {

QString TextOf(const QDomElement& element) {
    return element.firstChild().nodeValue();
}

std::optional<QByteArray> ReadFile(const QString& name, const QStringList& folders, QString* error) {
    for (const QString& folder : folders) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            return file.readAll();
        }
    }
    *error = QStringLiteral("%1 is in none of %2").arg(name, folders.join(QStringLiteral(", ")));
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> PackageBytes(const QList<Row>& rows, QString* error) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("package.pht"));
    {
        Database package;
        if (!package.Connect(path, Database::OpenMode::Create) ||
            !package.Execute(QStringLiteral("CREATE TABLE plantilla(descripcion TEXT, valor TEXT)"))) {
            *error = package.ErrorMessage();
            return std::nullopt;
        }
        for (const Row& row : rows) {
            if (!package.Execute(QStringLiteral("INSERT INTO plantilla(descripcion, valor) VALUES(?, ?)"),
                                 {row.key, QString::fromLatin1(row.content.toBase64())})) {
                *error = package.ErrorMessage();
                return std::nullopt;
            }
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

QList<Row> RowsFromDescriptor(const QString& descriptorFile, const QStringList& otherFolders,
                              QString* error) {
    const QStringList folders = QStringList{QFileInfo(descriptorFile).absolutePath()} + otherFolders;
    const std::optional<QByteArray> xml = ReadFile(QFileInfo(descriptorFile).fileName(), folders, error);
    QDomDocument descriptor;
    if (!xml) {
        return {};
    }
    if (!descriptor.setContent(*xml)) {
        *error = QStringLiteral("%1 is not well-formed XML").arg(descriptorFile);
        return {};
    }
    QList<Row> rows{{QStringLiteral("templatexml"), *xml}};
    // Each fixed row is packed from the file its element names.
    const struct {
        const char* element;
        const char* key;
    } fixed[] = {{"htmlname", "templatehtml"}, {"preview", "preview"}, {"thumbnail", "thumbnail"}};
    for (const auto& row : fixed) {
        const QDomElement element =
            descriptor.elementsByTagName(QLatin1String(row.element)).at(0).toElement();
        if (element.isNull()) {
            *error = QStringLiteral("%1 has no %2 element").arg(descriptorFile, QLatin1String(row.element));
            return {};
        }
        const std::optional<QByteArray> bytes = ReadFile(TextOf(element), folders, error);
        if (!bytes) {
            return {};
        }
        rows.append({QLatin1String(row.key), *bytes});
    }
    const QDomNodeList files = descriptor.elementsByTagName(QStringLiteral("fileselect"));
    for (int i = 0; i < files.size(); ++i) {
        const QDomElement option = files.at(i).toElement();
        const std::optional<QByteArray> bytes =
            ReadFile(TextOf(option.firstChildElement(QStringLiteral("default"))), folders, error);
        if (!bytes) {
            return {};
        }
        rows.append({TextOf(option.firstChildElement(QStringLiteral("name"))), *bytes});
    }
    return rows;
}

QByteArray Base64Text(const QByteArray& package) {
    const QByteArray encoded = package.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        lines += encoded.mid(i, 76) + '\n';
    }
    return lines;
}

}  // namespace TemplatePackageWriter
