// ToolbarModes: the toolbar's display modes and what each implies: 0 icons and text, 1 icons,
// 2 small icons and text, 3 small icons, 4 text only, -1 collapsed; any other code is taken as 0.
// The bar heights, the icon sizes, the width of a button in each mode, the mode menu's rows and
// the order in which the modes are stepped through.
#pragma once

#include <QList>

#include "controls/SupportMenuRows.h"

namespace ToolbarModes {

// The height every item receives: 55, 36, 30, 30, 20; -1 for mode -1.
int HeightValue(int mode);
// The control is one pixel taller (its bottom border line); 0 for mode -1.
int ControlHeight(int mode);
// Buttons show their 32-pixel icons in every mode but 2 and 3.
bool UsesBigIcons(int mode);
// The size at which a button draws an icon of that size: in modes 2 and 3 an icon wider or taller
// than 16 pixels is drawn at half its width and height.
int DrawnIconWidth(int mode, int iconWidth, int iconHeight);
int DrawnIconHeight(int mode, int iconWidth, int iconHeight);

// A multi-line caption is wrapped into a column this wide (in every mode but text only).
inline constexpr int kMultilineWidth = 128;

// The width of a button's content (margins not included) from the width of its caption and of
// its icon (0 without one): 0 the wider of caption and icon plus 16; 1 icon plus 8; 2 caption
// plus drawn icon plus 11; 3 drawn icon plus 8; otherwise caption plus 8.
int ButtonContentWidth(int mode, int captionWidth, int iconWidth, int iconHeight, bool multiline);

// The next mode when the user steps through them: 0, 2, 1, 3, 4, then 0 again; others go to 0.
int NextMode(int mode);

// The mode menu: the five modes in the order 0, 2, 1, 3, 4, each row carrying its mode, a
// separator and the customise row, which carries kCustomizeRow.
inline constexpr int kCustomizeRow = -2;
QList<SupportMenuRow> ModeMenuRows();

}  // namespace ToolbarModes
