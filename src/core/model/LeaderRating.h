// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace brevane::model {

// One of the eight leader ratings, 'A' (best) to 'H'. The activation roll is not held here: it is
// 74 minus the letter's code, which gives 9 for A down to 2 for H.
struct LeaderRating {
    char letter;
    std::string_view name;       // as the roster row shows it
    std::string_view dialogName; // the Leader Properties list text (H is capitalised there)
    int points;
    int commandRadius; // rule inches; an army commander adds 10
    int actionPointsArmyCorps;
    int actionPointsDivision;
    std::string_view moraleNote; // shown right after the command radius
};

inline constexpr std::array<LeaderRating, 8> kLeaderRatings{{
    {'A', "Superior", "Superior", 20, 32, 18, 13, ""},
    {'B', "Exceptional", "Exceptional", 18, 28, 14, 11, ""},
    {'C', "Inspirational", "Inspirational", 16, 24, 11, 9, ""},
    {'D', "Gallant", "Gallant", 14, 18, 9, 7, ""},
    {'E', "Career", "Career", 12, 15, 7, 5, ""},
    {'F', "Despicable", "Despicable", 10, 12, 5, 4, ""},
    {'G', "Apathetic", "Apathetic", 8, 12, 4, 3, "(+10 to morale)"},
    {'H', "unreliable", "Unreliable", 6, 8, 3, 2, "(+15 to morale)"},
}};

inline constexpr int kArmyCommanderExtraRadius = 10;

// The table entry of a rating letter, or nullptr outside 'A'..'H'.
constexpr const LeaderRating* FindLeaderRating(char letter) {
    if (letter < 'A' || letter > 'H')
        return nullptr;
    return &kLeaderRatings[static_cast<std::size_t>(letter - 'A')];
}

} // namespace brevane::model
