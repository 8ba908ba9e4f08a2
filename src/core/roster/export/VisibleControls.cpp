// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/export/VisibleControls.h"

#include "OneLine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brevane::roster::exports {

namespace {

// Every invisible control begins with a byte from 0x80 up; most cells are ASCII and short, and are looked
// at in one load as cellHoldsAny() looks at them.
bool holdsHighByte(const std::string& text) {
#if defined(__SSE2__)
    if (text.size() < 16 && text.capacity() >= 15) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
        return (static_cast<unsigned>(_mm_movemask_epi8(x)) & ((1U << text.size()) - 1)) != 0;
    }
#endif
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; text.size() - i >= sizeof high; i += sizeof high) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + i, sizeof bytes);
        high |= bytes;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080ULL) != 0;
}

bool holdsControl(const std::string& text) {
    return holdsHighByte(text) && holdsInvisibleControl(text);
}

} // namespace

const RecordedRow& visibleControls(const RecordedRow& row, ExportFormat format, RecordedRow& scratch) {
    if (format == ExportFormat::Html || std::none_of(row.cells.begin(), row.cells.end(), holdsControl))
        return row;
    scratch = row;
    for (std::string& cell : scratch.cells)
        if (holdsInvisibleControl(cell))
            cell = escapeInvisibleControls(cell);
    return scratch;
}

} // namespace brevane::roster::exports
