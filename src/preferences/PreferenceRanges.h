// PreferenceRanges: the range of every number the preferences keep, as the window that sets it
// offers it: the Preferences window's rows (decimal places, chart type, font size), the toolbar's
// display modes, the least size and place that the survey window keeps and the most that a desktop
// holds. The windows build their choices from these, and the reader of the preferences file brings
// every number it reads into them: a file written by hand or damaged never hands the program a
// number that no window would (2147483647 decimal places would make a number format of two
// thousand million zeros).
#pragma once

#include <algorithm>
#include <cmath>

struct PreferenceRange {
    int lowest;
    int highest;

    constexpr int Clamp(int value) const { return std::clamp(value, lowest, highest); }
    // A number read as text, however large or small; NaN has no place in any range.
    int Clamp(double value) const {
        return std::isnan(value)
                   ? lowest
                   : static_cast<int>(std::clamp(std::trunc(value), double(lowest), double(highest)));
    }
    constexpr int Count() const { return highest - lowest + 1; }
};

namespace PreferenceRanges {

// The Preferences window's rows.
inline constexpr PreferenceRange kEspaciosDecimales{0, 5};
inline constexpr PreferenceRange kTipoGrafico{0, 3};  // Bar, Column, Line, Pie
inline constexpr PreferenceRange kTamanoFuente{-2, 7};
// The display modes of a toolbar.
inline constexpr PreferenceRange kModoToolbar{0, 4};
// The survey window out of its maximised state: never smaller than it can be used, never further
// up or left than its title bar can be reached; no window is larger or further away than a desktop.
inline constexpr int kMostPixels = 16384;
inline constexpr PreferenceRange kIzquierdaPrincipal{4, kMostPixels};
inline constexpr PreferenceRange kTopePrincipal{50, kMostPixels};
inline constexpr PreferenceRange kAnchoPrincipal{700, kMostPixels};
inline constexpr PreferenceRange kAltoPrincipal{600, kMostPixels};
// The flowchart window, which keeps its place only.
inline constexpr PreferenceRange kPosicionVentana{-kMostPixels, kMostPixels};
inline constexpr PreferenceRange kTamanoVentana{0, kMostPixels};
// The default chart colours: one per swatch of the Chart page.
inline constexpr int kColoresPaleta = 18;

}  // namespace PreferenceRanges
