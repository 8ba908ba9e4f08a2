// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/CDoc.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brevane::document {

// Something in an army that a player or an umpire would question, though the army loads and shows:
// the row it concerns (1 for the first element, as the roster counts them below its heading) and one
// line that says what is odd about it.
struct ArmyFinding {
    std::size_t row = 0;
    std::string text;
};

// Looks at the army's command structure and at the values a row reads as unset, and returns every
// finding in roster order. What is looked for:
// - units before the first commander, which are in no command;
// - commanders with nothing under them (the next row is a commander of the same or a higher echelon,
//   or there is none);
// - a division commander above its corps commander (in no corps, while a corps commander follows
//   under the same army commander), and likewise a corps commander above its army commander;
// - a unit without a recognised morale class ("???"), a cavalry or artillery unit without a known type,
//   a commander without a rating A to H or without morale values.
std::vector<ArmyFinding> checkArmy(const CDoc& doc);

// An army above its points limit, as a finding of row 0 (the army as a whole); nothing without a limit
// or within it.
std::optional<ArmyFinding> checkPointsLimit(const CDoc& doc);

} // namespace brevane::document
