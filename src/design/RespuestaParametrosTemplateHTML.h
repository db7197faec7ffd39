// RespuestaParametrosTemplateHTML: the HTML template package a survey chose and the survey's value
// of each of its options, for the page template of the web survey and the page preview. The
// package is chosen once, when the object is made: the templates folders are searched for the
// name in the survey's "template" row (any letter case). An object serves one operation (a web
// survey written, a preview): the survey's values and the package's file options are read once,
// at the first question that needs them, so that a template of many options costs time in step
// with their number. A file option without a usable file of the survey's own gets the package's
// default file, written into a folder private to this run of the program (once, while it stays
// there). Owns the reader of the chosen package; the survey's connection is the caller's.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "common/text/ColorHelpers.h"
#include "webgen/SurveyTemplateValues.h"

class Database;
class clsHTMLTemplatesXML;

class RespuestaParametrosTemplateHTML final : public SurveyTemplateValues {
  public:
    // Makes sure the default package exists first. When the user's templates folder is missing
    // after that, keeps "Error: Unable to create the HTML template file." in Messages() and loads
    // nothing.
    explicit RespuestaParametrosTemplateHTML(Database* db);
    ~RespuestaParametrosTemplateHTML() override;

    bool TienePaquete() const { return MyHTMLTemplateXML != nullptr; }
    // What making the object had to tell the user; the caller shows it.
    const UserMessages& Messages() const { return messages_; }

    // The chosen package's page HTML; empty without a package.
    QString ObtenerArchivoHTMLTemplate() const;
    // The file to use for the file option: the survey's file when its stored absolute path names
    // an existing file, else the package's default file written out; empty when there is none.
    QString ObtenerParametrosFileSelect(const QString& name) const;
    // The survey's stored text or colour "r,g,b" for the option; empty when none is stored.
    QString ObtenerParametrosTextField(const QString& name) const;
    QString ObtenerParametrosColorPicker(const QString& name) const;
    // Every option of the package with its kind: text options, then file options, then colour
    // options, each in the descriptor's order; both empty without a package.
    void ObtenerTodosLosParametros(QStringList& names, QStringList& kinds) const;

    // What the survey readers ask of a template.
    QString PageHtml() const override { return ObtenerArchivoHTMLTemplate(); }
    QList<Parameter> Parameters() const override;
    QString TextFieldValue(const QString& name) const override { return ObtenerParametrosTextField(name); }
    QString ColorPickerValue(const QString& name) const override {
        return ObtenerParametrosColorPicker(name);
    }
    QString FileSelectPath(const QString& name) const override { return ObtenerParametrosFileSelect(name); }
    QString FileSelectName(const QString& name) const override;

    // The opener that the survey readers use: the survey's package, or nullptr without one.
    static std::unique_ptr<SurveyTemplateValues> Abrir(Database* db, UserMessages* messages);
    // The folder, private to this run, into which default files are written.
    static QString DefaultFilesFolder();

  private:
    // The package's file options in the descriptor's order, with the first of each name by its
    // case-folded name.
    struct FileOptions {
        QStringList names;
        QStringList defaultFileNames;
        QVariantList values;
        QStringList types;
        QHash<QString, qsizetype> byName;
    };
    // The survey's template rows, and the first key of each case-folded name in the order the
    // rows are iterated (as a search of the rows without regard to letter case finds it).
    struct StoredRows {
        bool read = false;
        Diccionario rows;
        QHash<QString, QString> keyByName;
    };

    // The file for the file option (the survey's own, else the package's default, written out),
    // or with writeOut false only the name it has or would have.
    QString FileOfOption(const QString& name, bool writeOut) const;
    // The stored value of the option, or nullopt when the survey stores no such option.
    std::optional<QString> StoredValue(const QString& name) const;
    const FileOptions& PackageFileOptions() const;
    const StoredRows& SurveyRows() const;
    // Writes one default file of the package, the option's (by case-folded name); empty when the
    // name is not a plain file name or the file could not be written. A file this object wrote
    // for the same option and that is still there is not written again.
    QString RetornoArchivo(const QString& option, const QString& fileName, const QVariant& value,
                           const QString& type) const;

    Database* DBLite;
    std::unique_ptr<clsHTMLTemplatesXML> MyHTMLTemplateXML;
    UserMessages messages_;
    mutable std::optional<FileOptions> fileOptions_;
    mutable std::optional<StoredRows> storedRows_;
    // The default files written, by path: the option whose file each holds now.
    mutable QHash<QString, QString> writtenFor_;
};
