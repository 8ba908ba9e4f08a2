// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace brevane::model {

// One step of the ten-step morale scale, from 0 (untrained militia) to 9 (old guard).
struct MoraleClass {
    std::string_view name;        // shown in the roster and stored in the army form's MORALE
    std::string_view dialogEntry; // the properties dialogs' list text
    // Values a nation file's data element may carry for this class; unused entries are empty.
    std::array<std::string_view, 3> catalogValues;
    int CF;
    // Morale percentages for the morale columns 4 ("<=4") to 14 ("14+").
    std::array<int, 11> moraleValues;
};

inline constexpr int kMoraleClassCount = 10;
inline constexpr int kFirstMoraleColumn = 4;
inline constexpr int kLastMoraleColumn = 14;

// Cavalry and artillery data elements also spell the lowest class with a blank.
inline constexpr std::string_view kSpacedUntrainedMilitia = "Unt. Mil.";

inline constexpr std::array<MoraleClass, kMoraleClassCount> kMoraleClasses{{
    {"Unt. Militia", "Untr. Militia", {"Unt.Mil.", "", ""}, 6, {42, 34, 28, 24, 19, 15, 12, 10, 8, 6, 4}},
    {"Militia", "Militia", {"Militia", "", ""}, 8, {45, 38, 34, 28, 24, 19, 15, 12, 10, 8, 6}},
    {"Landwehr", "Landwehr", {"LWr", "Landwehr", ""}, 10, {48, 42, 38, 34, 28, 24, 19, 15, 12, 10, 8}},
    {"Conscript", "Conscript", {"Con", "Conscript", ""}, 12, {52, 48, 42, 38, 34, 28, 24, 19, 15, 12, 10}},
    {"Veteran", "Veteran", {"Vet", "Veteran", ""}, 14, {57, 52, 48, 42, 38, 34, 28, 24, 19, 15, 12}},
    {"Crack", "Crack", {"Crack", "", ""}, 15, {60, 57, 52, 48, 42, 38, 34, 28, 24, 19, 15}},
    {"Elite", "Elite", {"Elite", "", ""}, 16, {63, 59, 54, 50, 44, 40, 36, 31, 26, 21, 17}},
    {"Grenadier", "Grenadier", {"Gdr", "Grenadier", ""}, 17, {65, 60, 57, 52, 48, 42, 38, 34, 29, 25, 21}},
    {"Guard", "Guard", {"Guard", "", ""}, 18, {75, 70, 65, 63, 60, 57, 54, 48, 40, 34, 29}},
    {"Old Guard",
     "Old Guard",
     {"OldGuard", "Old Gd", "Old Guard"},
     20,
     {85, 75, 70, 65, 63, 60, 57, 54, 48, 40, 34}},
}};

inline constexpr bool isMoraleClass(int index) {
    return index >= 0 && index < kMoraleClassCount;
}

// The class whose roster name equals the text exactly, or -1.
int MoraleClassFromName(std::string_view name);
// The first class (in table order) whose catalog values contain the text exactly, or -1. With
// acceptSpacedMilitia "Unt. Mil." counts for class 0 as well.
int MoraleClassFromCatalog(std::string_view value, bool acceptSpacedMilitia);

} // namespace brevane::model
