// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"

#include <span>
#include <string>

namespace brevane::document {

// The text of an army file as it is saved: the root element BV_ARMY with NATION and YEAR and one child
// per row, as XML without declaration or added whitespace.
struct ArmyFileText {
    bool written = false;
    std::string text;
    std::string reason; // why not: a row that cannot be written, or a value that no XML file can hold
};

// The rows of a large army are written in parts, on up to `threads` threads at once; the text is the same
// bytes whatever their number, and so is the reason: the first row, in order, that cannot be written;
// else the first element (the army itself first) with a value that an XML file cannot hold.
ArmyFileText armyFileText(std::span<const model::ArmyElement* const> rows, const std::string& nation,
                          int year, unsigned threads);

} // namespace brevane::document
