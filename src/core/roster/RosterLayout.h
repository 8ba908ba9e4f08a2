// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RosterCanvas.h"
#include "roster/RosterMetrics.h"

#include <cstddef>

namespace brevane::roster {

// A position in roster coordinates (device pixels from the top left of the whole roster) or in window
// coordinates (the roster point minus the scroll position).
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Where a roster point lies: on or above the heading line, below the last row, in the upper or lower half
// of a row, or in the margin left of a row's frame.
enum class HitPart { AboveRows = 0, BelowRows = 1, UpperHalf = 2, LowerHalf = 3, LeftMargin = 4 };

struct HitResult {
    long long row = -1; // 0-based index of the row hit; -1 for AboveRows and BelowRows
    HitPart part = HitPart::AboveRows;
    // In the lower half of the row (also for LeftMargin, which the drop placement reads by half).
    bool lowerHalf = false;
};

// Rows by index, first included, end excluded.
struct RowRange {
    long long first = 0;
    long long end = 0;
    bool empty() const { return end <= first; }
    bool operator==(const RowRange&) const = default;
};

// The scroll sizes of the roster: the whole extent, one page step and one line step.
struct ScrollSizes {
    Size total;
    Size page;
    Size line;
    bool operator==(const ScrollSizes&) const = default;
};

// The roster's geometry. The heading line occupies y = 20 .. 20 + L, the row with index k
// y = 20 + (k+1)L .. 20 + (k+2)L; every row is one line high, so every position is arithmetic.
namespace layout {

inline constexpr int kTop = RosterMetrics::kLeftMargin; // the heading line's top edge

// Top edge of row k; k = -1 is the heading line.
constexpr long long rowTop(const RosterMetrics& m, long long k) {
    return kTop + (k + 1) * static_cast<long long>(m.lineHeight);
}

// What a roster point hits in an army of rowCount rows.
HitResult hitTest(const RosterMetrics& m, std::size_t rowCount, Point roster);

// The rows a paint of the clip rectangle (roster coordinates) draws: every row whose line lies within
// one line of it.
RowRange visibleRows(const RosterMetrics& m, std::size_t rowCount, const Rect& clip);

// The sizes of a view whose client area is `client`: the whole roster with seven lines to spare, a page of
// the client's width and its height plus one line, a line of twenty lines across and one line down.
ScrollSizes scrollSizes(const RosterMetrics& m, std::size_t rowCount, Size client);

// The sizes a view has before its fonts are measured.
ScrollSizes initialScrollSizes();

// The frame of row k from the first column's left edge to the roster's right edge, in roster coordinates
// (clamped to int).
Rect rowFrame(const RosterMetrics& m, long long k);

// The vertical scroll position that shows row k whole, its frame's lines included, in a client of the
// height given, moving as little as possible from scrollY: unchanged when the row is in view, else with
// the row at the bottom edge (coming from above) or at the top edge (coming from below, and in a client
// lower than a line); the first row comes back with the heading line.
int scrollToShowRow(const RosterMetrics& m, long long k, int scrollY, int clientHeight);
// Whether row k is shown whole at that scroll position.
bool rowInView(const RosterMetrics& m, long long k, int scrollY, int clientHeight);

} // namespace layout

} // namespace brevane::roster
