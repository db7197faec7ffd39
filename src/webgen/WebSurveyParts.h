// WebSurveyParts: the texts of the web survey's files that the other generators make (the PHP
// files from PHPEngine, the check script and the date picker from JavaScriptEngine), as the web
// survey writer asks for them, one method per file. A part that is not available gives nothing;
// the writer then reports that file by name and writes nothing for it. Tests replace parts by
// overriding them.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "webgen/JavaScriptEngine.h"

class Database;

class WebSurveyParts {
  public:
    explicit WebSurveyParts(Database* db) : DBSQLite(db) {}
    virtual ~WebSurveyParts() = default;

    // The survey script (named by the survey's script file name), the class file
    // (PHPEngine::kClassFileName) and "install.php", with the survey's line ends.
    virtual std::optional<QString> SurveyScript();
    virtual std::optional<QString> ClassFile();
    virtual std::optional<QString> InstallScript();
    // "SurveyValidations.js"; the empty text when no question requires an answer (no file).
    virtual std::optional<QString> CheckScript();
    // The date picker's files in the order they are written, "calbtn.png" first; an empty list
    // when the button picture cannot be had.
    virtual std::optional<QList<JavaScriptEngine::CalendarFile>> CalendarFiles();

  protected:
    Database* DBSQLite;
};
