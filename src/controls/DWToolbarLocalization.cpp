/*
 * Generates one text function per toolbar label, each asking LocalText for its own key on every
 * call.
 */
#include "controls/DWToolbarLocalization.h"

#include "common/platform/PlatformServices.h"

// The function's name becomes the second half of the key, as in
// "DWToolbarLocalization.lang_Separator", so renaming a function also changes the key its
// translation is found under. The English text is passed along as the default.
#define ORVENDA_TOOLBAR_TEXT(name, english)                        \
    QString name() {                                               \
        return LocalText("DWToolbarLocalization." #name, english); \
    }

namespace DWToolbarLocalization {

ORVENDA_TOOLBAR_TEXT(lang_BigIconsAndText, "Icons and text")
ORVENDA_TOOLBAR_TEXT(lang_SmallIconsAndText, "Small icons and text")
ORVENDA_TOOLBAR_TEXT(lang_BigIcons, "Icons")
ORVENDA_TOOLBAR_TEXT(lang_SmallIcons, "Small icons")
ORVENDA_TOOLBAR_TEXT(lang_TextOnly, "Text only")
ORVENDA_TOOLBAR_TEXT(lang_Customize, "Customize...")
ORVENDA_TOOLBAR_TEXT(lang_Separator, "Separator")
ORVENDA_TOOLBAR_TEXT(lang_FixedSpace, "Fixed Space")
ORVENDA_TOOLBAR_TEXT(lang_DynamicSpace, "Dynamic Space")
ORVENDA_TOOLBAR_TEXT(lang_DisplayMode, "Display Mode:")
ORVENDA_TOOLBAR_TEXT(lang_AvailableToolbarTitle, "Available Toolbar Buttons:")
ORVENDA_TOOLBAR_TEXT(lang_CurrentToolbarTitle, "Current Toolbar Buttons:")

}  // namespace DWToolbarLocalization
