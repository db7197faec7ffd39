/*
 * Reads the template folders from disk at each call and keeps nothing in between. A name from
 * Categories goes into Templates, and the fileName of a Template goes with its category into
 * TemplateFile, which looks at the disk again.
 */
#include "app/TemplateSurveys.h"

#include <QDir>
#include <QFileInfo>

#include "common/platform/FileTypes.h"

namespace TemplateSurveys {

namespace {

// Sorted as a file manager lists them; hidden entries are left out.
QFileInfoList Entries(const QString& folder, QDir::Filters kind) {
    const QDir dir(folder);
    if (!dir.exists()) {
        return {};
    }
    return dir.entryInfoList(kind | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

}  // namespace

QStringList Categories(const QString& templatesFolder) {
    QStringList names;
    for (const QFileInfo& entry : Entries(templatesFolder, QDir::Dirs)) {
        names << entry.fileName();
    }
    return names;
}

std::vector<Template> Templates(const QString& templatesFolder, const QString& category) {
    std::vector<Template> templates;
    // An empty category would make the path the template folder itself, and the files lying loose
    // there would be listed as templates.
    if (category.isEmpty()) {
        return templates;
    }
    for (const QFileInfo& entry : Entries(QDir(templatesFolder).filePath(category), QDir::Files)) {
        if (FileTypes::Ovs().Matches(entry.fileName())) {
            templates.push_back({FileTypes::Ovs().WithoutExtensions(entry.fileName()), entry.fileName()});
        }
    }
    return templates;
}

QString TemplateFile(const QString& templatesFolder, const QString& category, const QString& fileName) {
    if (category.isEmpty() || fileName.isEmpty()) {
        return {};
    }
    const QString path = QDir(QDir(templatesFolder).filePath(category)).filePath(fileName);
    // isFile also turns down a folder that carries the name of a template.
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace TemplateSurveys
