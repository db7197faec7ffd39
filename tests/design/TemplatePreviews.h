// The template packages made from resources/templates as respondents see them: each package's
// page filled as a new survey fills it, with a sample page form, opened in headless Chromium.
// Renders the committed preview and thumbnail of each package (the render-template-previews
// target), and serves the tests that check them and the page's layout.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "document/SurveyDocument.h"
#include "support/TestSupport.h"

struct TemplateSource {
    QString descriptor;  // the descriptor file
    QString sample;      // the sample page (its title and its body, the page form)
    QString preview;     // the committed preview and thumbnail named by the descriptor
    QString thumbnail;
};

namespace TemplatePreviews {

// Every package the program ships or re-creates, from the templates folder of the sources.
QList<TemplateSource> Sources(const QString& templatesFolder);
// Where the files that several packages share are looked up.
QStringList SharedFolders(const QString& templatesFolder);
std::optional<QByteArray> BuildPackage(const TemplateSource& source, const QString& templatesFolder,
                                       QString* error);

// The header picture from its drawing.
QImage HeaderPicture(const QString& svgFile);

// The preview (800 x 600) and the thumbnail (160 x 120) of a 1024 x 768 screenshot.
QImage Preview(const QImage& screenshot);
QImage Thumbnail(const QImage& screenshot);
bool WriteJpeg(const QImage& picture, const QString& file, QString* error);

struct PageShot {
    bool ok = false;
    QString log;
    int scrollWidth = 0;  // of the document: wider than clientWidth means horizontal scrolling
    int clientWidth = 0;
};
// Opens the page in a window of that size and saves a screenshot as PNG (the whole page when
// asked, else the window).
PageShot Shoot(const QString& pageFile, int width, int height, bool fullPage, const QString& pngFile);

}  // namespace TemplatePreviews

// A private user folder in which the package is the default template, and a new survey that took
// it, open as a document window holds it: the program's services point there for the object's
// lifetime and are put back afterwards.
class SampleSurvey {
  public:
    explicit SampleSurvey(const QByteArray& package);
    ~SampleSurvey();
    SampleSurvey(const SampleSurvey&) = delete;
    SampleSurvey& operator=(const SampleSurvey&) = delete;

    bool Ok() const { return error_.isEmpty(); }
    QString Error() const { return error_; }
    // The survey's connection (its template rows written when the survey was made).
    Database& Db() { return document_.Connection(); }
    // Writes folder/index.html, the survey's page template with the sample's title and page
    // form, and the template's files into folder/resources; the page's file, or empty.
    QString WritePage(const QString& sampleFile, const QString& folder, QString* error);

  private:
    TempFolder work_;
    SurveyDocument document_;
    QString error_;
};
