// The whole-pixel arithmetic of the chart drawer: a real number becomes a whole one by dropping
// its fraction. Values that reach the drawer from outside (counts, percentages, sizes) can be
// anything, so the conversion is total: not-a-number gives 0 and results are kept within a range
// in which a few of them still add up without overflowing a 32-bit integer.
#pragma once

#include <QList>
#include <algorithm>
#include <cmath>

namespace ChartArithmetic {

inline constexpr int kCoordinateLimit = 1 << 29;
// Integer settings (label room, text size) are kept within this range while drawing.
inline constexpr int kSettingLimit = 1 << 20;

inline int Trunc(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(
        std::clamp(std::trunc(value), double(-kCoordinateLimit), double(kCoordinateLimit)));
}

inline int ClampSetting(int value) {
    return std::clamp(value, -kSettingLimit, kSettingLimit);
}

// The length of a value's bar when the largest value's bar is span long: v x span / largest, as
// the charts compute it, but never longer than span, also where the product overflows (a value
// near the largest a double holds).
inline double Scaled(double value, double span, double largest) {
    return std::min(value * span / largest, span);
}

// Grid lines spaced by count: the multiples of span \ count from one step up to span. None when
// the count is 0 or less, or when the span is too short for a step of at least one pixel (such a
// step would never advance).
inline QList<int> GridOffsets(int span, int count) {
    QList<int> offsets;
    const int step = count > 0 ? span / count : 0;
    for (int offset = step; step > 0 && offset <= span; offset += step) {
        offsets.append(offset);
    }
    return offsets;
}

}  // namespace ChartArithmetic
