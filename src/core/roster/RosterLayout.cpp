// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterLayout.h"

#include <algorithm>
#include <climits>

namespace brevane::roster::layout {

namespace {

// Saturates instead of wrapping, so a position past the int range sticks at the nearest limit when
// 64-bit arithmetic is narrowed.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Floor division for a positive divisor.
long long floorDiv(long long a, long long b) {
    const long long q = a / b;
    // C++ division truncates toward zero, so a negative inexact quotient is one too high: -7 / 3
    // gives -2, and the floor is -3.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace

HitResult hitTest(const RosterMetrics& m, std::size_t rowCount, Point roster) {
    const long long L = m.lineHeight;
    HitResult hit;
    if (L <= 0 || roster.y < L + kTop)
        return hit; // AboveRows
    // The check above guarantees offset >= 0, so plain division already floors. With L = 16 and y
    // = 60, offset is 24, which is row 1, 8 pixels down.
    const long long offset = roster.y - kTop - L;
    const long long r = offset / L;
    if (r >= static_cast<long long>(rowCount)) {
        hit.part = HitPart::BelowRows;
        return hit;
    }
    hit.row = r;
    // The comparison is strict: at L = 16 a remainder of 8 still counts as the upper half.
    hit.lowerHalf = offset % L > L / 2;
    if (roster.x < m.columnX[0])
        hit.part = HitPart::LeftMargin;
    else
        hit.part = hit.lowerHalf ? HitPart::LowerHalf : HitPart::UpperHalf;
    return hit;
}

// Row k is drawn when its bottom B = 20 + (k+2)L satisfies B + L >= top - L and B <= bottom + L.
RowRange visibleRows(const RosterMetrics& m, std::size_t rowCount, const Rect& clip) {
    const long long L = m.lineHeight;
    const auto n = static_cast<long long>(rowCount);
    if (L <= 0 || n == 0)
        return {};
    // (k + 4)L >= top - 20  <=>  k >= ceil((top - 20) / L) - 4
    const long long lowest = -floorDiv(-(static_cast<long long>(clip.top) - kTop), L) - 4;
    // (k + 1)L <= bottom - 20  <=>  k <= floor((bottom - 20) / L) - 1
    const long long highest = floorDiv(static_cast<long long>(clip.bottom) - kTop, L) - 1;
    // With L = 16, 50 rows and a clip from 100 to 200, lowest is 1 and highest 10, giving {1, 11}.
    // A clip wholly above the rows can make end negative; the next check then turns the range
    // empty.
    RowRange range{std::clamp<long long>(lowest, 0, n), std::min<long long>(highest + 1, n)};
    if (range.end < range.first)
        range.end = range.first;
    return range;
}

ScrollSizes scrollSizes(const RosterMetrics& m, std::size_t rowCount, Size client) {
    const long long L = m.lineHeight;
    ScrollSizes sizes;
    sizes.total = {m.columnX[RosterMetrics::kColumns] + 50,
                   clampToInt((static_cast<long long>(rowCount) + 7) * L)};
    sizes.page = {client.width, clampToInt(client.height + L)};
    sizes.line = {clampToInt(20 * L), clampToInt(L)};
    return sizes;
}

ScrollSizes initialScrollSizes() {
    ScrollSizes sizes;
    sizes.total = {200, 30000};
    return sizes;
}

// Both edges are computed in 64 bits and clamped separately, so a row beyond the int range
// collapses to zero height.
Rect rowFrame(const RosterMetrics& m, long long k) {
    const long long top = rowTop(m, k);
    return {m.columnX[0], clampToInt(top), m.columnX[RosterMetrics::kColumns],
            clampToInt(top + m.lineHeight)};
}

int scrollToShowRow(const RosterMetrics& m, long long k, int scrollY, int clientHeight) {
    const long long top = rowTop(m, k);
    const long long bottom = top + m.lineHeight + 1; // the frame's bottom line is the next row's top
    long long y = scrollY;
    if (bottom > y + clientHeight)
        y = bottom - clientHeight;
    if (top < y)
        y = k == 0 ? 0 : top; // the first row comes with the heading line above it
    return clampToInt(std::max<long long>(y, 0));
}

bool rowInView(const RosterMetrics& m, long long k, int scrollY, int clientHeight) {
    return scrollToShowRow(m, k, scrollY, clientHeight) == scrollY;
}

} // namespace brevane::roster::layout
