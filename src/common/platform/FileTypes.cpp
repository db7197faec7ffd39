/*
 * Turns short lists of file extensions into file-dialog filters and file-name tests, and reads an
 * extension back out of a filter. A type keeps its extensions as one string split at ";" on each
 * use, so filter, match and removal all work from the same list. The shared types are built on the
 * first call of their accessor and live until the program ends.
 */
#include "common/platform/FileTypes.h"

FileType::FileType(QString name, QString extensions)
    : name_(std::move(name)), extensions_(std::move(extensions)) {}

QStringList FileType::List() const {
    // Empty parts must go: every file name ends with the empty string, so one left in would make
    // Matches accept anything.
    return extensions_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString FileType::Filter() const {
    QStringList patterns;
    for (const QString& extension : List()) {
        // ".*" stands for any file, with or without an extension.
        patterns << (extension == QLatin1String(".*") ? QStringLiteral("*") : QLatin1Char('*') + extension);
    }
    // Both values go in with one arg call, so a "%2" inside the name stays as it is.
    return QStringLiteral("%1 (%2)").arg(name_, patterns.join(QLatin1Char(' ')));
}

bool FileType::Matches(const QString& fileName) const {
    for (const QString& extension : List()) {
        if (extension == QLatin1String(".*") || fileName.endsWith(extension, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QString FileType::WithoutExtensions(const QString& fileName) const {
    QString name = fileName;
    for (const QString& extension : List()) {
        // The extension is removed as plain text wherever it stands, not just at the end:
        // "a.ovs.b.ovs" gives "a.b".
        name.remove(extension, Qt::CaseInsensitive);
    }
    return name;
}

namespace FileTypes {

// The names and extensions stay the same in every language.
const FileType& Ovs() {
    static const FileType type(QStringLiteral("Orvenda Survey Files"), QStringLiteral(".ovs"));
    return type;
}
const FileType& Ove() {
    static const FileType type(QStringLiteral("Exported Questions Files"), QStringLiteral(".ove"));
    return type;
}
const FileType& Txt() {
    static const FileType type(QStringLiteral("Tab-Separated Text Files"), QStringLiteral(".txt"));
    return type;
}
const FileType& Csv() {
    static const FileType type(QStringLiteral("Comma-Separated Text Files"), QStringLiteral(".csv"));
    return type;
}
const FileType& Pdf() {
    static const FileType type(QStringLiteral("PDF Files"), QStringLiteral(".pdf"));
    return type;
}
const FileType& Html() {
    static const FileType type(QStringLiteral("HTML Files"), QStringLiteral(".html"));
    return type;
}
const FileType& TxtCsv() {
    static const FileType type(QStringLiteral("Text Files"), QStringLiteral(".txt;.csv"));
    return type;
}
const FileType& All_Files() {
    static const FileType type(QStringLiteral("All Files"), QStringLiteral(".*"));
    return type;
}
const FileType& ImageFiles() {
    static const FileType type(QStringLiteral("Image Files"), QStringLiteral(".gif;.jpg;.jpeg;.png"));
    return type;
}

QString Join(const FileType& first, const FileType& second) {
    // Qt's file dialogs take ";;" as the break between filters.
    return first.Filter() + QStringLiteral(";;") + second.Filter();
}

// A joined filter answers for its last type: "A (*.ovs);;B (*.ove)" gives "ove".
QString FirstExtension(const QString& filter) {
    // The patterns stand between the last pair of brackets; a filter without them is its patterns.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    // For "PNG (*.png *.PNG)" the brackets stand at 4 and 16, so 11 characters from 5 are taken.
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    const QString first = patterns.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    // "*", "*." and "*.*" name no extension and give an empty string; "*.tar.gz" gives "tar.gz".
    if (!first.startsWith(QLatin1String("*.")) || first.size() < 3 ||
        first.mid(2).contains(QLatin1Char('*'))) {
        return {};
    }
    return first.mid(2);
}

}  // namespace FileTypes
