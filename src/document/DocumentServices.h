// DocumentServices: what the survey document file needs of parts of the program that live
// elsewhere (the preferences, the HTML template installer, the open document windows). Each is a
// small interface with a default that works without those parts; the program installs the real
// ones at start and tests install fakes.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>

class Database;

// The five preference values a new empty survey takes its page look from; the default reads the
// program's preferences.
class NewSurveyPreferences {
  public:
    virtual ~NewSurveyPreferences() = default;
    // The font families offered for web pages and the default family of survey texts.
    virtual void ConsultarFuentesFamilias(QStringList& families, QString& defaultFamily) const;
    // The default font size, an HTML relative size such as "+0".
    virtual void ConsultarFuenteTamano(QString& size) const;
    virtual void ConsultarColoresPagina(QColor& color) const;
    virtual void ConsultarColoresPregunta(QColor& color) const;
    virtual void ConsultarColoresRespuesta(QColor& color) const;
};

// Fills htmdtemplate of a new document with the default HTML template package's rows.
class DefaultTemplateInstaller {
  public:
    virtual ~DefaultTemplateInstaller() = default;
    // Returns the installer's status (1 when the rows are in place). The default writes nothing
    // and returns 1, so that documents built without the template packages (in tests of the
    // document alone) are still complete surveys; the program installs the packages' installer.
    virtual int InsertarTemplateHTMLDefecto(Database* db);
};

// The open document windows: the survey files they show, and a new window for a survey file
// that has passed the opening checks.
class OpenDocumentWindows {
  public:
    virtual ~OpenDocumentWindows() = default;
    // Absolute paths of the windows' survey files, in window order. The default has no windows.
    virtual QStringList AbsolutePaths() const;
    // Shows the file in a new document window (read-only unless writable); false when the window
    // could not open it, after its own message. The default has no windows to show and says false.
    virtual bool OpenWindow(const QString& file, bool writable);
};

namespace DocumentServices {

const NewSurveyPreferences& Preferences();
DefaultTemplateInstaller& TemplateInstaller();
OpenDocumentWindows& OpenWindows();

void SetPreferences(std::shared_ptr<NewSurveyPreferences> preferences);
void SetTemplateInstaller(std::shared_ptr<DefaultTemplateInstaller> installer);
void SetOpenWindows(std::shared_ptr<OpenDocumentWindows> windows);
// Puts every service back to its default.
void ResetAll();

}  // namespace DocumentServices
