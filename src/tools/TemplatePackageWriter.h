// TemplatePackageWriter: builds HTML template package files (".pht") at build time, for the
// packages the program ships and for test fixtures. A package is an SQLite database whose table
// plantilla holds one row per key with its content in Base64. The program itself only reads
// packages.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace TemplatePackageWriter {

struct Row {
    QString key;
    QByteArray content;  // written Base64-encoded
};

// The bytes of a package file holding the rows in the given order; nullopt with the error.
std::optional<QByteArray> PackageBytes(const QList<Row>& rows, QString* error);

// The rows of the package that a descriptor file describes: the descriptor itself, the page HTML
// named by its htmlname element, the pictures named by its preview and thumbnail elements and
// the default file of each file option, each file looked up in the descriptor's folder and then
// in the other folders given. Empty with the error when a file is missing or the descriptor is
// not well-formed.
QList<Row> RowsFromDescriptor(const QString& descriptorFile, const QStringList& otherFolders, QString* error);

// The text form of a package file: Base64 in lines of 76 characters, each ended by LF.
QByteArray Base64Text(const QByteArray& package);

}  // namespace TemplatePackageWriter
