// WebSurveyParts: the texts of the web survey's files that other generators make (the PHP files,
// the check script and the date picker), as the web survey writer asks for them, one method per
// file. Each returns the file's whole text, or nothing while its generator is not available in
// this program; the writer then reports that file by name and writes nothing for it. This class
// itself has none of them: a subclass gives the texts of the generators it has.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Database;

class WebSurveyParts {
  public:
    virtual ~WebSurveyParts() = default;

    // The survey script (named by the survey's script file name), the class file
    // "ZuzidarIvedud.class.php" and "install.php", with the survey's line ends.
    virtual std::optional<QString> SurveyScript() { return std::nullopt; }
    virtual std::optional<QString> ClassFile() { return std::nullopt; }
    virtual std::optional<QString> InstallScript() { return std::nullopt; }
    // "SurveyValidations.js"; the empty text when no question requires an answer (no file).
    virtual std::optional<QString> CheckScript() { return std::nullopt; }
    // One text file of the date picker, by its name in the resources folder (CalendarFileNames).
    virtual std::optional<QString> CalendarFile(const QString& /*fileName*/) { return std::nullopt; }

    // The date picker's text files, written beside "calbtn.png" when a page holds a date
    // question: "normalcss.css", "plugins.js", "agenda.js", "ipopeng.html" (the page of the frame
    // "gToday:normal:agenda.js"), "normal.js", and the pages' own script "calendar.js"
    // (gFoldersFilesNames::kFileName_CalendarJS), which defines open_calendar.
    static QStringList CalendarFileNames();

    // The parts this program has for the survey on the connection.
    static std::unique_ptr<WebSurveyParts> ForSurvey(Database* db);
};
