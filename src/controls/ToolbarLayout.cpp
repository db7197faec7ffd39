/*
 * Computes item positions from widths alone. ResolveWidths comes first, because the other
 * functions need a number for every item; LastVisibleItem then sets the limit that ItemX and
 * ItemAtX share.
 */
#include "controls/ToolbarLayout.h"

#include <algorithm>

namespace ToolbarLayout {

QList<int> ResolveWidths(const QList<std::optional<int>>& widths, int barWidth) {
    QList<int> result;
    result.reserve(widths.size());
    int before = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (widths.at(i)) {
            result.append(*widths.at(i));
        } else {
            int spaces = 1;
            int after = 0;
            for (qsizetype j = i + 1; j < widths.size(); ++j) {
                if (widths.at(j)) {
                    after += *widths.at(j);
                } else {
                    ++spaces;
                }
            }
            // With a bar of 101 and widths 30, space, 20, space, 10, the first space gets 41 / 2 =
            // 20 and the second the remaining 21.
            result.append(std::max(0, barWidth - before - after) / spaces);
        }
        before += result.last();
    }
    return result;
}

int LastVisibleItem(const QList<int>& widths, int barWidth) {
    int sum = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        sum += widths.at(i);
        // An item that ends exactly at the bar's width still fits; a first item that is too wide
        // gives -1.
        if (sum > barWidth) {
            return static_cast<int>(i) - 1;
        }
    }
    return static_cast<int>(widths.size()) - 1;
}

int ItemX(const QList<int>& widths, int barWidth, int index) {
    const int last =
        std::min({LastVisibleItem(widths, barWidth), static_cast<int>(widths.size()) - 1, index - 1});
    int x = 0;
    for (int i = 0; i <= last; ++i) {
        x += widths.at(i);
    }
    return x;
}

int ItemAtX(const QList<int>& widths, int barWidth, int offsetFromSides, int x) {
    const int last = std::min(LastVisibleItem(widths, barWidth), static_cast<int>(widths.size()) - 1);
    int sum = 0;
    for (int i = 0; i <= last; ++i) {
        sum += widths.at(i);
        // The right edge counts as part of the item on its left.
        if (x <= sum + offsetFromSides) {
            return i;
        }
    }
    return -1;
}

}  // namespace ToolbarLayout
