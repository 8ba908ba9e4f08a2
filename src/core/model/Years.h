// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace brevane::model {

// The years a player can pick, both included, and the year of a new army (the catalog's year at start).
inline constexpr int kFirstYear = 1792;
inline constexpr int kLastYear = 1815;
inline constexpr int kDefaultYear = 1815;

constexpr bool isPlayableYear(int year) {
    return year >= kFirstYear && year <= kLastYear;
}

} // namespace brevane::model
