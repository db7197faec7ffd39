/*
 * Generates one function per folder or file name, each asking LocalText on every call with a key
 * and an English text.
 */
#include "common/text/FolderFileNames.h"

#include "common/platform/PlatformServices.h"

namespace gFoldersFilesNames {

// The key joins the namespace and the constant, as in "gFoldersFilesNames.kFileName_InstallPHP",
// so renaming a function also changes the key its text is looked up under.
#define ORVENDA_NAME(constant, english)                             \
    QString constant() {                                            \
        return LocalText("gFoldersFilesNames." #constant, english); \
    }

ORVENDA_NAME(kFolderName_Resources, "resources")
ORVENDA_NAME(kFileName_SurveyValidationsJS, "SurveyValidations.js")
ORVENDA_NAME(kFileName_HTMLTemplateHTML, "htmltemplate.html")
ORVENDA_NAME(kFileName_HTMLFormsPHP, "htmlforms.php")
ORVENDA_NAME(kFileName_InstallPHP, "install.php")
ORVENDA_NAME(kFileName_CalendarJS, "plugins.js")
ORVENDA_NAME(kFileName_TempHTML, "zuzidarivedud_preview.html")
ORVENDA_NAME(kFolderName_Preferences, "Caldrane")
ORVENDA_NAME(kFileNamePreferencesInitial, "Orvenda Survey")
ORVENDA_NAME(kFileNamePreferencesFinal, "Preferences.xml")

#undef ORVENDA_NAME

}  // namespace gFoldersFilesNames
