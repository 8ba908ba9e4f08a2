// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"

#include <span>
#include <string>
#include <utility>

namespace brevane::document {

// The text of an army file as it is saved: the root element BV_ARMY with NATION, YEAR and then the
// optional root attributes given (name, value) in their order, and one child per row, as XML without
// declaration or added whitespace.
struct ArmyFileText {
    bool written = false;
    std::string text;
    std::string reason; // why not: a row that cannot be written, or a value that no XML file can hold
};

// The reason names the first row, in order, that cannot be written; else the first element (the army
// itself first) with a value that an XML file cannot hold. The bytes are appended straight from the
// elements, escaped as a parsed tree of them prints, on the calling thread: building the text is a small
// part of a save beside its write and syncs.
ArmyFileText armyFileText(std::span<const model::ArmyElement* const> rows, const std::string& nation,
                          int year,
                          std::span<const std::pair<std::string, std::string>> optionalAttributes = {});

// Appends one row as the file holds it, "<TAG" and its attributes "/>". False for a row without an army
// form or with a value that no XML file can hold; what was appended is then of no use.
bool appendArmyRow(const model::ArmyElement& row, std::string& text);

} // namespace brevane::document
