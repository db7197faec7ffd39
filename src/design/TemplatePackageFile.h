// TemplatePackageFile: what reading an HTML template package file takes, shared by the package
// reader and the package search: opening the file read-only as untrusted SQLite, a row of table
// plantilla as stored and decoded, the descriptor XML and the JPEG pictures. Nothing here writes.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class Database;

namespace TemplatePackageFile {

// The package opened read-only, with the defences for files from other people; nullptr when it
// does not open. Whether it is a database shows at the first query.
std::unique_ptr<Database> Open(const QString& file);
// valor of the first plantilla row whose descripcion is the key (bound, compared exactly), as
// stored; nullopt when the query fails (not a database, no such table or column) or finds no row.
std::optional<QByteArray> StoredValue(Database* package, const QString& key);
// The same, Base64-decoded (line breaks and other characters outside the alphabet are skipped).
std::optional<QByteArray> Content(Database* package, const QString& key);
// The descriptor parsed; nullopt when it is not well-formed XML.
std::optional<QDomDocument> Descriptor(const QByteArray& xml);
// The text of an element: the value of its first child node.
QString Text(const QDomElement& element);
// The picture when the bytes are a JPEG; a null picture for anything else.
QImage JpegPicture(const QByteArray& bytes);

}  // namespace TemplatePackageFile
