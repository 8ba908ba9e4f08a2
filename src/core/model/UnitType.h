// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace brevane::model {

// One entry of a unit kind's type list (army-form KIND): its letter, the dialog's list name and its points.
// The list order is the dialog's order.
struct UnitType {
    char letter;
    std::string_view name;
    int points;
};

// The points of the type with that letter; 0 for a letter not in the list.
constexpr int UnitTypePoints(std::span<const UnitType> types, char letter) {
    for (const UnitType& t : types)
        if (t.letter == letter)
            return t.points;
    return 0;
}

} // namespace brevane::model
