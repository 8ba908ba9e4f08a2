// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace brevane::model {
class UnitElement;
class LeaderElement;
} // namespace brevane::model

namespace brevane::roster {

class RosterMetrics;

// The roster's row painters. Each draws one line ending at m.rowBottom and returns its height; the
// elements' Draw operations call them, so screen, paper and the text exporters share one layout.
int DrawHeadingRow(RosterMetrics& m);
int DrawUnitRow(RosterMetrics& m, const model::UnitElement& unit);
int DrawLeaderRow(RosterMetrics& m, const model::LeaderElement& leader);

} // namespace brevane::roster
