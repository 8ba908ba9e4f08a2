// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <climits>
#include <string_view>

namespace brevane::model {

// One ground scale (FigureScale): how rule inches become table distances, the unit shown after a
// converted distance and the text of the Options dialog's Scale box. The list order is the index that
// the settings store and every document carries.
struct GroundScale {
    double factor;
    std::string_view unit;        // the inch sign or "cm"
    std::string_view optionsText; // as the Options dialog lists it (UTF-8; '½' is U+00BD)
};

inline constexpr std::array<GroundScale, 5> kGroundScales{{
    {1.0, "\"", "1''=1\" (25mm figures)"},
    {1.5, "cm", "1\"=1.5cm (15mm figures)"},
    {0.5, "\"", "1\"=\u00BD'' (15mm figures)"},
    {1.27, "cm", "1\"=\u00BD'' in cm (15mm figures)"},
    {1.0, "cm", "1\"=1cm (15mm figures)"},
}};

inline constexpr int kGroundScaleCount = static_cast<int>(kGroundScales.size());

constexpr bool isGroundScale(int scale) {
    return scale >= 0 && scale < kGroundScaleCount;
}

// A distance in rule inches at the ground scale. A factor of 1, and an index outside the list, leave it
// unchanged; otherwise d * factor + 0.50001 is truncated toward zero (halves round up for the
// non-negative rule distances), kept within int.
constexpr int ScaleDistance(int scale, int distance) {
    if (!isGroundScale(scale) || kGroundScales[static_cast<std::size_t>(scale)].factor == 1.0)
        return distance;
    const double value = distance * kGroundScales[static_cast<std::size_t>(scale)].factor + 0.50001;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The unit text for the scale; empty outside the list.
constexpr std::string_view DistanceUnit(int scale) {
    return isGroundScale(scale) ? kGroundScales[static_cast<std::size_t>(scale)].unit : std::string_view();
}

} // namespace brevane::model
