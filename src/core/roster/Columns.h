// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace brevane::roster {

// The roster's columns. A row is one line of 22 columns; column i spans columnX[i] .. columnX[i+1] of the
// metrics, and edge 22 is the roster's right edge. The painters, the metrics and the exporters all name
// columns through these.
inline constexpr int kColumnCount = 22;
inline constexpr int kRightEdge = kColumnCount;

inline constexpr int kFirstLeaderColumn = 1;   // an army commander's name; corps and division one step on
inline constexpr int kDeepestLeaderColumn = 3; // a division commander's name
inline constexpr int kNameColumn = 4;          // "Unitname"
inline constexpr int kMoraleColumn = 5;        // "Morale"; a leader's rating
inline constexpr int kPointsColumn = 6;        // "Pts"; a leader's command total
inline constexpr int kLoaColumn = 7;           // "LoA", blank in every row
inline constexpr int kSmallArmsColumn = 8;     // "Small Arms"; a leader's values run on from here
inline constexpr int kTallyColumn = 9;         // "<=4", with the tally strip at its start
inline constexpr int kThickRuleColumn = 10;    // its left rule is the thick one
inline constexpr int kLastMoraleColumn = 19;   // "14+"
inline constexpr int kOverColumn = 20;         // ">14", blank in every row
inline constexpr int kRemarkColumn = 21;       // "Remark"

// Morale column x (4 "<=4" .. 14 "14+") is roster column x + 5.
inline constexpr int kFirstMoraleValue = 4;
inline constexpr int kLastMoraleValue = 14;
constexpr int moraleValueColumn(int x) {
    return x + 5;
}
static_assert(moraleValueColumn(kFirstMoraleValue) == kTallyColumn);
static_assert(moraleValueColumn(kLastMoraleValue) == kLastMoraleColumn);

// Alignment codes of the text operations: 0 takes the column's default.
enum Alignment : int { kDefault = 0, kLeft = 1, kCentred = 2, kRight = 3 };

// The default alignment of each column 0..22. The right edge (22) is no real column; it counts as left.
inline constexpr std::array<Alignment, kColumnCount + 1> kDefaultAlignment{
    kLeft,    kLeft,    kLeft,    kLeft,    kLeft,    // 0..4: margin, leader steps, name
    kCentred, kRight,   kLeft,    kCentred,           // 5..8: morale, points, LoA, small arms
    kCentred, kCentred, kCentred, kCentred, kCentred, // 9..13: "<=4" .. "8"
    kCentred, kCentred, kCentred, kCentred, kCentred, // 14..18: "9" .. "13"
    kLeft,    kLeft,    kRight,   kLeft,              // 19..22: "14+", ">14", remark, right edge
};

} // namespace brevane::roster
