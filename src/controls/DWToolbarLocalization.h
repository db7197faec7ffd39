// DWToolbarLocalization: the localised texts of the toolbar's mode menu, special items and
// customise window, each with its English default.
#pragma once

#include <QString>

namespace DWToolbarLocalization {

QString lang_BigIconsAndText();
QString lang_SmallIconsAndText();
QString lang_BigIcons();
QString lang_SmallIcons();
QString lang_TextOnly();
QString lang_Customize();
QString lang_Separator();
QString lang_FixedSpace();
QString lang_DynamicSpace();
QString lang_DisplayMode();
QString lang_AvailableToolbarTitle();
QString lang_CurrentToolbarTitle();

}  // namespace DWToolbarLocalization
