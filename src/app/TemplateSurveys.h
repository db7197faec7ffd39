// TemplateSurveys: the template surveys that the start window offers. The "Survey Templates"
// folder holds one sub-folder per category; the survey documents directly inside a category
// folder are its templates. Nothing deeper is looked at, files lying directly in the template
// folder are ignored, and hidden entries (names beginning with ".") are skipped.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace TemplateSurveys {

struct Template {
    QString shownName;  // the file name without its survey extension
    QString fileName;   // the full file name inside its category folder
};

// The category folders' names, sorted by name; empty when the folder does not exist.
QStringList Categories(const QString& templatesFolder);
// The category's survey documents, sorted by file name; empty when the category folder does not
// exist.
std::vector<Template> Templates(const QString& templatesFolder, const QString& category);
// The path of a category's template file, or the empty text when that file does not exist (it
// may have gone since the list was read).
QString TemplateFile(const QString& templatesFolder, const QString& category, const QString& fileName);

}  // namespace TemplateSurveys
