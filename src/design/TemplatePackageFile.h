// TemplatePackageFile: what reading an HTML template package file takes, shared by the package
// reader and the package search: opening the file read-only as untrusted SQLite, a row of table
// plantilla as stored and decoded, the descriptor XML and the JPEG pictures. Nothing here writes.
//
// A package may come from anybody, so every read is bounded: the file opens only when plantilla
// is a plain table and the package carries no trigger, each query runs under a budget of steps
// (a query that never ends is cut short and fails), no value may be larger than a package's
// pictures can be, and a descriptor larger or deeper than a template's can be is refused before
// it is parsed (the XML parser's time grows with the square of the depth).
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Database;

namespace TemplatePackageFile {

// A descriptor of a few hundred options fits many times over; the default one is a few KB.
constexpr qsizetype kMostDescriptorBytes = 1024 * 1024;
// Root, option, option's child: a descriptor needs three levels.
constexpr int kDeepestDescriptor = 32;

// The package opened read-only, with the defences for files from other people; nullptr, with the
// reason in *refusal, when it does not open or is no package (plantilla missing, a view, a
// virtual table or one with computed columns; a trigger; a query beyond its budget).
std::unique_ptr<Database> Open(const QString& file, QString* refusal = nullptr);
// valor of the first plantilla row whose descripcion is the key (bound, compared exactly), as
// stored; nullopt when the query fails (not a database, no such table or column) or finds no row.
std::optional<QByteArray> StoredValue(Database* package, const QString& key);
// The same, Base64-decoded (line breaks and other characters outside the alphabet are skipped).
std::optional<QByteArray> Content(Database* package, const QString& key);
// The stored values of the first rows of all the keys, in one pass over the table: the time grows
// with the number of keys, not with its square. Keys without a row are absent.
QHash<QString, QByteArray> StoredValues(Database* package, const QStringList& keys);
// The descriptor parsed; nullopt, with the reason in *refusal, when it is larger or deeper than a
// descriptor can be, or not well-formed XML.
std::optional<QDomDocument> Descriptor(const QByteArray& xml, QString* refusal = nullptr);
// The text of an element: the value of its first child node.
QString Text(const QDomElement& element);
// The picture when the bytes are a JPEG; a null picture for anything else.
QImage JpegPicture(const QByteArray& bytes);

QString kErrorNoEsPaquete();
QString kErrorDescriptorGrande();
QString kErrorDescriptorProfundo();
QString kErrorDescriptorMalFormado();

}  // namespace TemplatePackageFile
