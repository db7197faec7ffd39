/*
 * Puts the caption in front of the version text that AppInfo gives, with a stage word or the long
 * form where the build calls for it.
 */
#include "app/VersionLabels.h"

#include "common/platform/PlatformServices.h"

namespace VersionLabels {

// Version 2.1.0 with stage code 1 and number 3 ends in "2.1.0 Alpha 3"; a code other than 0, 1 or
// 2 adds nothing.
QString StartWindow(const QString& caption, const AppInfo& info) {
    QString text = caption + QLatin1Char(' ') + info.VersionText();
    // The stage words are the program's own texts, spelling included.
    switch (info.StageCode()) {
        case 0:
            text += QStringLiteral(" Developement ") + QString::number(info.NonReleaseVersion());
            break;
        case 1:
            text += QStringLiteral(" Alpha ") + QString::number(info.NonReleaseVersion());
            break;
        case 2:
            text += QStringLiteral(" Beta ") + QString::number(info.NonReleaseVersion());
            break;
        default:
            break;
    }
    return text;
}

QString About(const QString& caption, const AppInfo& info) {
    const QString longVersion = info.LongVersion();
    // Alpha and beta builds without "fc" in the long text show only the short version here, unlike
    // in the start window.
    const bool finalCandidate = longVersion.contains(QLatin1String("fc"), Qt::CaseInsensitive);
    return caption + QLatin1Char(' ') + (finalCandidate ? longVersion : info.VersionText());
}

}  // namespace VersionLabels
