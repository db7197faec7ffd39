// gFoldersFilesNames: the localisable names of the folders and files the program writes outside
// the survey document.
#pragma once

#include <QString>

namespace gFoldersFilesNames {

QString kFolderName_Resources();
QString kFileName_SurveyValidationsJS();
QString kFileName_HTMLTemplateHTML();
QString kFileName_HTMLFormsPHP();
QString kFileName_InstallPHP();
QString kFileName_CalendarJS();
QString kFileName_TempHTML();
QString kFolderName_Preferences();
QString kFileNamePreferencesInitial();
QString kFileNamePreferencesFinal();

}  // namespace gFoldersFilesNames
