// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace brevane::model {
class ArmyElement;
class UnitElement;
class LeaderElement;
} // namespace brevane::model

namespace brevane::roster {

class RosterMetrics;

// The roster's row painters. Each draws one line ending at m.rowBottom and returns its height; the view,
// printing and the text exporters all draw through them, so screen, paper and exports share one layout.

// The row of any element by its kind: the heading line for the heading row (kind 1), the unit row for a
// unit, the leader row for a leader. Any other element draws nothing and still takes its one line.
int DrawRow(RosterMetrics& m, const model::ArmyElement& element);
int DrawHeadingRow(RosterMetrics& m);
int DrawUnitRow(RosterMetrics& m, const model::UnitElement& unit);
int DrawLeaderRow(RosterMetrics& m, const model::LeaderElement& leader);

} // namespace brevane::roster
