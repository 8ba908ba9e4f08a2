// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the export formats share: the writer each format implements, the head of the sheet, the row span
// a row is written through, the one-pass byte scan that tells whether a row needs escapes, and the cell
// readings several formats make. Each format is a file of its own beside this one.

#include "model/ArmyElement.h"
#include "roster/Columns.h"
#include "roster/RowRecorder.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brevane::roster::exports {

// The morale values run from "<=4" to "14+".
constexpr int kFirstMoraleColumn = kTallyColumn;

// "Heading", "Army commander", ... "Artillery"; empty for another kind.
std::string_view kindName(int kind);

inline const std::string& cell(const RecordedRow& row, std::size_t column) {
    return row.cells[column];
}

// The column a leader's name is drawn in (1..3), or 0 when the row is no leader row.
std::size_t leaderNameColumn(const RecordedRow& row);
// The name of the row: a leader's from its name column, a unit's from the name column.
const std::string& rowName(const RecordedRow& row);

// Echelon depth of the rows after the heading, one row at a time: a leader by its name column, a unit one
// step below the leader above it (0 before the first leader).
class Echelons {
  public:
    int depthOf(const RecordedRow& row) {
        const std::size_t column = leaderNameColumn(row);
        if (!column)
            return m_leaderDepth + 1;
        m_leaderDepth = static_cast<int>(column) - 1;
        return m_leaderDepth;
    }

  private:
    int m_leaderDepth = -1;
};

// The remark without the separator the roster leaves after its last entry.
std::string_view tidyRemark(std::string_view text);

// A text from the army file never breaks a one-line layout: line breaks and TABs from position on become
// blanks.
void blankLineBreaks(std::string& out, std::size_t from);

void appendNumber(std::string& out, int value);

// What one pass over a text found: how many of its bytes are one of some characters, and whether any is
// one of some others.
struct ByteScan {
    std::size_t counted = 0;
    bool other = false;
};

template <char... Cs> struct Chars {};

// One pass over text for the Counted and the Other characters, 16 bytes at a time where the processor has
// SSE2 (every x86-64 one). The exports look at every byte they write this way: almost no text holds a
// character to escape, and a row is written fastest when that is seen at once.
template <char... Counted, char... Others>
ByteScan scanBytes(Chars<Counted...>, Chars<Others...>, std::string_view text) {
    ByteScan scan;
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kBlock = 16;
    // The last block is read as the 16 bytes before the end; these mask the bytes seen before.
    static constexpr std::array<char, 2 * kBlock> kFresh = [] {
        std::array<char, 2 * kBlock> fresh{};
        for (std::size_t k = kBlock; k < fresh.size(); ++k)
            fresh[k] = static_cast<char>(0xFF);
        return fresh;
    }();
    const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    // Each byte of `count` counts the Counted bytes of its lane, up to 255 blocks at a time.
    __m128i count = _mm_setzero_si128();
    __m128i others = _mm_setzero_si128();
    std::size_t blocksCounted = 0;
    const auto add = [&](__m128i block, __m128i fresh) {
        __m128i counted = _mm_setzero_si128();
        ((counted = _mm_or_si128(counted, _mm_cmpeq_epi8(block, _mm_set1_epi8(Counted)))), ...);
        count = _mm_sub_epi8(count, _mm_and_si128(counted, fresh));
        ((others = _mm_or_si128(others, _mm_and_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(Others)), fresh))),
         ...);
        if (++blocksCounted == 255) {
            const __m128i sums = _mm_sad_epu8(count, _mm_setzero_si128());
            scan.counted += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                            static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
            count = _mm_setzero_si128();
            blocksCounted = 0;
        }
    };
    const __m128i all = _mm_set1_epi8(static_cast<char>(0xFF));
    for (; i + kBlock <= size; i += kBlock)
        add(load(bytes + i), all);
    if (i < size && size >= kBlock) {
        add(load(bytes + size - kBlock), load(kFresh.data() + (size - i)));
        i = size;
    }
    const __m128i sums = _mm_sad_epu8(count, _mm_setzero_si128());
    scan.counted += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                    static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    scan.other = _mm_movemask_epi8(others) != 0;
#endif
    // A short text, as most cells are, byte by byte through a table: bit 0 Counted, bit 1 Other.
    static constexpr std::array<unsigned char, 256> kClass = [] {
        std::array<unsigned char, 256> table{};
        ((table[static_cast<unsigned char>(Counted)] |= 1), ...);
        ((table[static_cast<unsigned char>(Others)] |= 2), ...);
        return table;
    }();
    unsigned found = 0;
    for (; i < size; ++i) {
        const unsigned bits = kClass[static_cast<unsigned char>(bytes[i])];
        scan.counted += bits & 1U;
        found |= bits;
    }
    scan.other = scan.other || (found & 2U) != 0;
    return scan;
}

// True when text holds any of the characters.
template <char... Cs> bool holdsAny(std::string_view text) {
    return scanBytes(Chars<>{}, Chars<Cs...>{}, text).other;
}

// Whether a cell's text holds any of the characters. A std::string's text lies in storage of at least 16
// bytes (its capacity is 15 or more, and its terminating zero follows it), so a short text, as most cells
// are, is looked at in one load of 16 bytes with the bytes after its end masked off.
template <char... Cs> bool cellHoldsAny(const std::string& text) {
#if defined(__SSE2__)
    if (text.size() < 16 && text.capacity() >= 15) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(x, _mm_set1_epi8(Cs)))), ...);
        const unsigned inText = (1U << text.size()) - 1;
        return (static_cast<unsigned>(_mm_movemask_epi8(hits)) & inText) != 0;
    }
#endif
    return holdsAny<Cs...>(text);
}

// The bytes of every cell text of the row.
std::size_t cellBytes(const RecordedRow& row);

// The shaded columns as bits.
std::uint32_t shadedBits(const RecordedRow& row);

inline bool isShaded(std::uint32_t bits, std::size_t column) {
    return (bits >> column) & 1U;
}

// One row written straight into the end of out: room for at most `most` bytes is made at once, the bytes
// are put through a pointer without a length check each, and the room not used is given back at the end.
// Each format bounds its row from the texts' sizes, counting every character as escaped.
class RowSpan {
  public:
    RowSpan(std::string& out, std::size_t most)
        : m_out(out) {
        const std::size_t start = out.size();
        out.resize(start + most);
        m_at = out.data() + start;
    }
    ~RowSpan() { m_out.resize(static_cast<std::size_t>(m_at - m_out.data())); }
    RowSpan(const RowSpan&) = delete;
    RowSpan& operator=(const RowSpan&) = delete;

    void put(char c) { *m_at++ = c; }
    void put(std::string_view text) {
        if (!text.empty())
            std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    // A cell's text. A short one is copied in one block of 16 bytes from its string's storage (see
    // cellHoldsAny), which needs kCellSlack bytes of room beyond those the span was made for.
    void putCell(const std::string& text);
    static constexpr std::size_t kCellSlack = 16;
    // The first `size` (at most kBlock) of the kBlock bytes at from, copied as one block: needs room for
    // kBlock bytes.
    template <std::size_t kBlock> void putBlock(const char* from, std::size_t size) {
        std::memcpy(m_at, from, kBlock);
        m_at += size;
    }
    void putNumber(int value) { m_at = std::to_chars(m_at, m_at + kMaxNumberBytes, value).ptr; }
    void fill(std::size_t count, char c) {
        std::memset(m_at, c, count);
        m_at += count;
    }
    // Takes back the last byte written.
    void unput() { --m_at; }
    // Takes back what was written from offset `from` of out (at or after the span's start) on.
    void rewindTo(std::size_t from) { m_at = m_out.data() + from; }
    // What was written from offset `from` of out (an offset at or after the span's start) on.
    std::span<char> writtenFrom(std::size_t from) {
        char* const first = m_out.data() + from;
        return {first, static_cast<std::size_t>(m_at - first)};
    }
    std::size_t offset() const { return static_cast<std::size_t>(m_at - m_out.data()); }

    // Puts text with every character at which special(text, i) holds written by escape(*this, c), and the
    // runs between them in one piece.
    template <typename Special, typename Escape>
    void putEscaped(std::string_view text, Special special, Escape escape) {
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!special(text, i))
                continue;
            put(text.substr(run, i - run));
            escape(*this, text[i]);
            run = i + 1;
        }
        put(text.substr(run));
    }

    static constexpr std::size_t kMaxNumberBytes = 11; // "-2147483648"

  private:
    std::string& m_out;
    char* m_at;
};

inline void RowSpan::putCell(const std::string& text) {
#if defined(__SSE2__)
    if (text.size() < 16 && text.capacity() >= 15) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data())));
        m_at += text.size();
        return;
    }
#endif
    put(text);
}

// Line breaks and TABs in what was written become blanks, as blankLineBreaks makes them.
void blankLineBreaks(std::span<char> written);

// What every format takes from the sheet besides its rows.
struct SheetHead {
    std::string_view title; // the page footer's
    std::string_view nation;
    int year = 0;
    double totalPoints = 0.0;
    std::array<int, RosterMetrics::kColumns + 1> columnX{};
    bool noElements = true; // no row after the heading
};

// "NATION, YEAR" ("(no nation)" without one), on one line.
std::string title(const SheetHead& head);
// "Army total: POINTS pts".
std::string armyTotal(const SheetHead& head);

// One export format, written row by row: begin() with the heading row (none for a sheet without rows),
// row() for every row after it, end() once.
class SheetWriter {
  public:
    SheetWriter(std::string& out, const SheetHead& head)
        : m_out(out)
        , m_head(head) {}
    virtual ~SheetWriter() = default;
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    virtual void begin(const RecordedRow* heading) {
        if (heading)
            m_heading = *heading;
    }
    virtual void row(const RecordedRow& row) = 0;
    virtual void end() {}
    // Whether what was written so far stays as it is, so that it may be handed out before the end.
    virtual bool settled() const { return true; }

  protected:
    const std::string& headingText(std::size_t column) const { return m_heading.cells[column]; }

    std::string& m_out;
    const SheetHead& m_head;
    RecordedRow m_heading; // empty when the sheet has no heading row
};

// The legend of the shaded values goes above the rows, but whether a unit has shaded values shows only
// once its row is drawn: the legend is put in at its place and taken out at the end when no row needs it.
class LegendPlace {
  public:
    // Puts the legend in, followed by `after`: most armies have shaded values, and taking the legend out
    // again at the end moves all of the rows, as putting it in there would.
    void keep(std::string& out, std::string_view after);
    void see(const RecordedRow& row) {
        if (model::isUnitKind(row.kind) && !row.shaded.empty())
            m_needed = true;
    }
    // Takes the legend out again when no unit row has shaded values.
    void settle(std::string& out) const;
    // Whether a row needs the legend: it stays, and nothing written is moved any more.
    bool needed() const { return m_needed; }

  private:
    std::size_t m_at = 0;
    std::size_t m_length = 0;
    bool m_needed = false;
};

// The writers of the formats, each in a file of its own.
std::unique_ptr<SheetWriter> makeTsvWriter(std::string& out, const SheetHead& head);
std::unique_ptr<SheetWriter> makeCsvWriter(std::string& out, const SheetHead& head);
std::unique_ptr<SheetWriter> makeTextWriter(std::string& out, const SheetHead& head);
std::unique_ptr<SheetWriter> makeMarkdownWriter(std::string& out, const SheetHead& head);
std::unique_ptr<SheetWriter> makeHtmlWriter(std::string& out, const SheetHead& head);

} // namespace brevane::roster::exports
