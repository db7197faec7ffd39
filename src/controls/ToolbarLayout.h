// ToolbarLayout: where the items of a toolbar stand. Items lie side by side from x = the offset
// from the sides, each as wide as its width in the bar's mode; those past the bar's width (the
// control's width less the offset at both ends) do not fit and are listed in the overflow menu.
// Dynamic spaces share the width that the other items leave. Nothing here keeps state.
#pragma once

#include <QList>
#include <optional>

namespace ToolbarLayout {

// The widths of the items with every dynamic space (nullopt) given its share of the free width:
// the free width after the items before it and the other items after it, divided by the number of
// dynamic spaces from it on, fraction dropped; never below 0. What a division leaves over goes to
// the spaces further right.
QList<int> ResolveWidths(const QList<std::optional<int>>& widths, int barWidth);

// The index of the last item that fits, the last index when all fit, -1 without items.
int LastVisibleItem(const QList<int>& widths, int barWidth);
// The left edge of an item from the offset: the widths of the fitting items before it.
int ItemX(const QList<int>& widths, int barWidth, int index);
// The fitting item at the control's x, or -1; an x left of the offset finds the first item.
int ItemAtX(const QList<int>& widths, int barWidth, int offsetFromSides, int x);

}  // namespace ToolbarLayout
