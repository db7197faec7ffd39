// FileTypes: the program's named file types, each a display name and its extensions, from which
// every file dialog takes its filter and by which the template list recognises survey files. The
// set is fixed for the whole run and every accessor returns the same shared object.
#pragma once

#include <QString>
#include <QStringList>

class FileType {
  public:
    FileType(QString name, QString extensions);

    // The display name, such as "Orvenda Survey Files".
    const QString& Name() const { return name_; }
    // The extensions with their points joined by ";", such as ".txt;.csv".
    const QString& Extensions() const { return extensions_; }
    // The file-dialog filter: "Orvenda Survey Files (*.ovs)".
    QString Filter() const;
    // True when the file name ends in one of the extensions (letter case ignored).
    bool Matches(const QString& fileName) const;
    // The file name with every occurrence of each extension removed: "a.ovs.ovs" gives "a".
    QString WithoutExtensions(const QString& fileName) const;

  private:
    QStringList List() const;

    QString name_;
    QString extensions_;
};

namespace FileTypes {

const FileType& Ovs();
const FileType& Ove();
const FileType& Txt();
const FileType& Csv();
const FileType& Pdf();
const FileType& Html();
const FileType& TxtCsv();
const FileType& All_Files();
const FileType& ImageFiles();

// One filter offering both types: the first type's filter, then the second's.
QString Join(const FileType& first, const FileType& second);

// The extension, without its point, of a dialog filter's first pattern: "png" for
// "PNG (*.png *.PNG)"; empty for a pattern that names none ("*").
QString FirstExtension(const QString& filter);

}  // namespace FileTypes
