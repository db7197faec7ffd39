// VersionLabels: the version texts that the start window and the About window show, built from
// the build's version settings and the caption that each window looks up ("Version: " in English).
#pragma once

#include <QString>

class AppInfo;

namespace VersionLabels {

// The caption, one blank and major.minor.fix; a development, alpha or beta build adds
// " Developement ", " Alpha " or " Beta " and its number within the stage.
QString StartWindow(const QString& caption, const AppInfo& info);
// The caption, one blank and the long version text when it holds "fc" (any letter case),
// otherwise major.minor.fix.
QString About(const QString& caption, const AppInfo& info);

}  // namespace VersionLabels
