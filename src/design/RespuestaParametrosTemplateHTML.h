// RespuestaParametrosTemplateHTML: the HTML template package a survey chose and the survey's value
// of each of its options, for the page template of the web survey and the page preview. The
// package is chosen once, when the object is made: the templates folders are searched for the
// name in the survey's "template" row (any letter case). Values are read from the survey at every
// question. A file option without a usable file of the survey's own gets the package's default
// file, written into a folder private to this run of the program. Owns the reader of the chosen
// package; the survey's connection is the caller's.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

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

    // The opener that the survey readers use: the survey's package, or nullptr without one.
    static std::unique_ptr<SurveyTemplateValues> Abrir(Database* db, UserMessages* messages);
    // The folder, private to this run, into which default files are written.
    static QString DefaultFilesFolder();

  private:
    // The stored value of the option, or nullopt when the survey stores no such option.
    std::optional<QString> StoredValue(const QString& name) const;
    // Writes one default file of the package; empty when the name is not a plain file name or the
    // file could not be written.
    QString RetornoArchivo(const QString& fileName, const QVariant& value, const QString& type) const;

    Database* DBLite;
    std::unique_ptr<clsHTMLTemplatesXML> MyHTMLTemplateXML;
    UserMessages messages_;
};
