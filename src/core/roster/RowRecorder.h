// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RosterMetrics.h"

#include <array>
#include <string>
#include <vector>

namespace brevane::model {
class ArmyElement;
}

namespace brevane::roster {

// What one roster row shows, column by column, as its painter drew it.
struct RecordedRow {
    int kind = 0;
    int FormFeed = 0;
    std::array<std::string, RosterMetrics::kColumns> cells{}; // empty where nothing is drawn
    std::array<bool, RosterMetrics::kColumns> bold{};         // the cell's text is in the bold font
    std::vector<int> shaded;                                  // shaded columns, ascending
    std::array<HAlign, RosterMetrics::kColumns> align{};      // how the cell's text is aligned
    // The vertical rule at each column edge 1..22 (edge 0 is edge 1): 0 none, 1 thin, 2 thick.
    std::array<unsigned char, RosterMetrics::kColumns + 1> rules{};
};

// Draws the element's row (DrawRow) on a RecordingCanvas with m's geometry and scale. m's dc, cellObserver
// and rowBottom are restored afterwards. The text exporters are built on this, so they show what the roster
// shows.
RecordedRow recordRow(const model::ArmyElement& element, RosterMetrics& m);

} // namespace brevane::roster
