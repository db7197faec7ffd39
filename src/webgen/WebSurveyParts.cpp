#include "webgen/WebSurveyParts.h"

#include "common/FolderFileNames.h"

QStringList WebSurveyParts::CalendarFileNames() {
    return {QStringLiteral("normalcss.css"), QStringLiteral("plugins.js"),
            QStringLiteral("agenda.js"),     QStringLiteral("ipopeng.html"),
            QStringLiteral("normal.js"),     gFoldersFilesNames::kFileName_CalendarJS()};
}

std::unique_ptr<WebSurveyParts> WebSurveyParts::ForSurvey(Database* /*db*/) {
    return std::make_unique<WebSurveyParts>();
}
