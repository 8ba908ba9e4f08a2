// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/Dice.h"
#include "xml/Document.h"
#include "xml/Element.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::catalog {

// The years YMIN to YMAX of a period element, both included.
struct Period {
    int ymin = 0;
    int ymax = 0;
    bool covers(int year) const { return ymin <= year && year <= ymax; }
};

// Nothing when YMIN or YMAX is absent or not a whole number: such an element is no period at all.
std::optional<Period> readPeriod(xml::Element element);

// The army morale of the year as attribute text for a leader fragment's root: NORMALMORALE="n", then
// DEFENSEMORALE="..." when the period has one, its text escaped for an attribute so that it arrives in the
// army exactly as written. Every element child of /NATION/MORALE is a period; when several cover the
// year the last one decides. Empty when no usable period covers the year or the file has no such table.
void GetNationMorale(const xml::Document& nation, int year, std::string& text);

// Rolls a random leader's rating letter "A" to "H" into text: two dice, each plus the MODIFIER of the
// first usable RANDOM period that covers the year (0 when none does).
void RollRandomRating(int year, xml::Element random, std::string& text, Dice& dice);

// Records in `skipped` each period of table that cannot be used for the year: YMIN or YMAX missing or not
// a number, or valueName (MODIFIER, NORMALMORALE) missing or not a number in a period that covers it.
void checkPeriods(xml::Element table, std::string_view valueName, int year,
                  std::vector<std::string>& skipped);

} // namespace brevane::catalog
