// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterExport.h"

#include "Parallel.h"
#include "document/CDoc.h"
#include "model/ArmyElement.h"
#include "roster/Columns.h"
#include "roster/HeaderElement.h"
#include "roster/HtmlPrintStyle.h"
#include "roster/RecordingCanvas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brevane::roster {

namespace {

// The morale values run from "<=4" to "14+".
constexpr int kFirstMoraleColumn = kTallyColumn;

constexpr std::string_view kShadedLegend =
    "Morale values in [brackets] are from the unit's CF on (shaded on the roster).";

struct KindName {
    int kind;
    std::string_view name;
};
constexpr std::array<KindName, 7> kKindNames{{
    {model::kHeader, "Heading"},
    {model::kArmyLeader, "Army commander"},
    {model::kCorpLeader, "Corps commander"},
    {model::kDivisionLeader, "Division commander"},
    {model::kInfantry, "Infantry"},
    {model::kCavalry, "Cavalry"},
    {model::kArtillery, "Artillery"},
}};

std::string_view kindName(int kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return k.name;
    return {};
}

const std::string& cell(const RecordedRow& row, std::size_t column) {
    return row.cells[column];
}

// The column a leader's name is drawn in (1..3), or 0 when the row is no leader row.
std::size_t leaderNameColumn(const RecordedRow& row) {
    if (!model::isLeaderKind(row.kind))
        return 0;
    for (std::size_t column = kFirstLeaderColumn; column <= kDeepestLeaderColumn; ++column)
        if (!row.cells[column].empty())
            return column;
    return static_cast<std::size_t>(row.kind - model::kArmyLeader + kFirstLeaderColumn);
}

const std::string& rowName(const RecordedRow& row) {
    const std::size_t column = leaderNameColumn(row);
    return column ? row.cells[column] : row.cells[kNameColumn];
}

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
std::string_view tidyRemark(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ';'))
        text.remove_suffix(1);
    return text;
}

bool isLineBreakOrTab(char c) {
    return c == '\n' || c == '\r' || c == '\t';
}

// A text from the army file never breaks a one-line layout: line breaks and TABs from position on become
// blanks.
void blankLineBreaks(std::string& out, std::size_t from) {
    std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), isLineBreakOrTab, ' ');
}

void appendNumber(std::string& out, int value) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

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
    unsigned found = 0;
    for (; i < size; ++i) {
        const char c = bytes[i];
        scan.counted += (0U | ... | unsigned{c == Counted});
        found |= (0U | ... | unsigned{c == Others});
    }
    scan.other = scan.other || found != 0;
    return scan;
}

// True when text holds any of the characters.
template <char... Cs> bool holdsAny(std::string_view text) {
    return scanBytes(Chars<>{}, Chars<Cs...>{}, text).other;
}

// Whether a TSV row written without escapes holds a character to escape: a backslash, CR or LF, or a TAB
// beyond the `tabs` put between its fields.
bool tsvRowNeedsEscapes(std::string_view line, std::size_t tabs) {
    const ByteScan scan = scanBytes(Chars<'\t'>{}, Chars<'\\', '\r', '\n'>{}, line);
    return scan.other || scan.counted != tabs;
}

// The bytes of every cell text of the row.
std::size_t cellBytes(const RecordedRow& row) {
    std::size_t bytes = 0;
    for (const std::string& text : row.cells)
        bytes += text.size();
    return bytes;
}

// The shaded columns as bits.
std::uint32_t shadedBits(const RecordedRow& row) {
    std::uint32_t bits = 0;
    for (const int column : row.shaded)
        if (column >= 0 && column < RosterMetrics::kColumns)
            bits |= std::uint32_t{1} << column;
    return bits;
}

bool isShaded(std::uint32_t bits, std::size_t column) {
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

// Line breaks and TABs in what was written become blanks, as blankLineBreaks makes them.
void blankLineBreaks(std::span<char> written) {
    if (holdsAny<'\n', '\r', '\t'>(std::string_view(written.data(), written.size())))
        std::replace_if(written.begin(), written.end(), isLineBreakOrTab, ' ');
}

// What every format takes from the sheet besides its rows.
struct SheetHead {
    std::string_view title; // the page footer's
    std::string_view nation;
    int year = 0;
    double totalPoints = 0.0;
    std::array<int, RosterMetrics::kColumns + 1> columnX{};
    bool noElements = true; // no row after the heading
};

std::string title(const SheetHead& head) {
    std::string text = head.nation.empty() ? std::string("(no nation)") : std::string(head.nation);
    text += ", " + std::to_string(head.year);
    // The nation comes from the army file: a line break in it would end the title line (or the Markdown
    // heading) early and put the rest where the rows belong.
    blankLineBreaks(text, 0);
    return text;
}

std::string armyTotal(const SheetHead& head) {
    return "Army total: " + model::FormatPointsValue(head.totalPoints) + " pts";
}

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

    // Takes the sheet up at a later row, to write a part of its rows apart: the heading, the nearest leader
    // row above the part (none when there is none) and how many rows after the heading come before it.
    virtual void resume(const RecordedRow& heading, const RecordedRow* leaderAbove, std::size_t rowsBefore) {
        (void)leaderAbove;
        (void)rowsBefore;
        m_heading = heading;
    }
    // Takes in what a writer of the same format that wrote a part apart found for the whole sheet.
    virtual void absorb(const SheetWriter& part) { (void)part; }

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
    void keep(std::string& out, std::string_view after) {
        m_at = out.size();
        out += kShadedLegend;
        out += after;
        m_length = out.size() - m_at;
    }
    void see(const RecordedRow& row) {
        if (model::isUnitKind(row.kind) && !row.shaded.empty())
            m_needed = true;
    }
    void absorb(const LegendPlace& part) { m_needed = m_needed || part.m_needed; }
    // Takes the legend out again when no unit row has shaded values.
    void settle(std::string& out) const {
        if (!m_needed)
            out.erase(m_at, m_length);
    }

  private:
    std::size_t m_at = 0;
    std::size_t m_length = 0;
    bool m_needed = false;
};

// ---- tsv -------------------------------------------------------------------------------------------------

bool isTsvSpecial(char c) {
    return c == '\\' || c == '\t' || c == '\r' || c == '\n';
}

void putTsvField(RowSpan& out, std::string_view text) {
    if (!holdsAny<'\\', '\t', '\r', '\n'>(text)) {
        out.put(text);
        return;
    }
    out.putEscaped(
        text, [](std::string_view t, std::size_t i) { return isTsvSpecial(t[i]); },
        [](RowSpan& o, char c) {
            o.put('\\');
            o.put(c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : c);
        });
}

void appendTsvRow(std::string& out, const RecordedRow& row) {
    // Every character may be escaped to two; a number takes at most kMaxNumberBytes and a separator.
    const std::size_t most =
        2 * cellBytes(row) + (row.shaded.size() + 1) * (RowSpan::kMaxNumberBytes + 1) + row.cells.size() + 4;
    const std::size_t rowStart = out.size();
    RowSpan span(out, most);
    span.putNumber(row.kind);
    span.put('\t');
    span.put(row.FormFeed ? '1' : '0');
    // The texts as they are, then one look at the whole row: when it holds no character to escape but the
    // TABs put between the fields, it is done.
    for (const std::string& text : row.cells) {
        span.put('\t');
        span.put(text);
    }
    const std::span<char> written = span.writtenFrom(rowStart);
    const std::string_view line(written.data(), written.size());
    if (tsvRowNeedsEscapes(line, row.cells.size() + 1)) {
        span.rewindTo(rowStart);
        span.putNumber(row.kind);
        span.put('\t');
        span.put(row.FormFeed ? '1' : '0');
        for (const std::string& text : row.cells) {
            span.put('\t');
            putTsvField(span, text);
        }
    }
    span.put('\t');
    for (std::size_t i = 0; i < row.shaded.size(); ++i) {
        if (i)
            span.put(',');
        span.putNumber(row.shaded[i]);
    }
    span.put('\n');
}

class TsvWriter final : public SheetWriter {
  public:
    using SheetWriter::SheetWriter;
    void begin(const RecordedRow* heading) override {
        if (heading)
            appendTsvRow(m_out, *heading);
    }
    void row(const RecordedRow& row) override { appendTsvRow(m_out, row); }
};

// ---- csv -------------------------------------------------------------------------------------------------

bool looksNumeric(std::string_view text) {
    if (text.empty())
        return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digit = false;
    for (; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            digit = true;
        else if (text[i] != '.')
            return false;
    }
    return digit;
}

// A field takes at most its text with every character doubled, two quotes and the guard.
constexpr std::size_t csvFieldBytes(std::size_t textBytes) {
    return 2 * textBytes + 3;
}

// A spreadsheet takes a cell beginning with these as a formula; an army file's names must never run as
// one. Numbers such as -1 stay numbers.
bool csvGuarded(std::string_view text) {
    if (text.empty())
        return false;
    switch (text[0]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return !looksNumeric(text);
    default:
        return false;
    }
}

void putCsvField(RowSpan& out, std::string_view text) {
    const bool guarded = csvGuarded(text);
    const bool quoted = holdsAny<',', '"', '\r', '\n'>(text);
    if (quoted)
        out.put('"');
    if (guarded)
        out.put('\'');
    if (quoted)
        out.putEscaped(
            text, [](std::string_view t, std::size_t i) { return t[i] == '"'; },
            [](RowSpan& o, char) { o.put("\"\""); });
    else
        out.put(text);
    if (quoted)
        out.put('"');
}

// Whether a CSV row written without quotes holds a field that needs them: a quote, CR or LF, or a comma
// beyond the `commas` put between its fields.
bool csvRowNeedsQuotes(std::string_view line, std::size_t commas) {
    const ByteScan scan = scanBytes(Chars<','>{}, Chars<'"', '\r', '\n'>{}, line);
    return scan.other || scan.counted != commas;
}

void appendCsvField(std::string& out, std::string_view text) {
    RowSpan span(out, csvFieldBytes(text.size()));
    putCsvField(span, text);
}

class CsvWriter final : public SheetWriter {
  public:
    using SheetWriter::SheetWriter;

    void begin(const RecordedRow* heading) override {
        SheetWriter::begin(heading);
        appendCsvField(m_out, "Kind");
        for (std::size_t column = kNameColumn; column <= kRemarkColumn; ++column) {
            m_out += ',';
            appendCsvField(m_out, headingText(column));
        }
        m_out += ',';
        appendCsvField(m_out, "Shaded");
        m_out += "\r\n";
    }

    void row(const RecordedRow& row) override {
        m_shaded.clear();
        for (const int column : row.shaded) {
            if (!m_shaded.empty())
                m_shaded += ' ';
            m_shaded += headingText(static_cast<std::size_t>(column));
        }
        const std::string_view kind = kindName(row.kind);
        // The kind, the name and columns 5 to 21 are at most every cell text; then the shaded headings.
        const std::size_t most = 2 * (kind.size() + cellBytes(row) + m_shaded.size()) + kFields * 4 + 2;
        const std::size_t rowStart = m_out.size();
        RowSpan span(m_out, most);
        // The fields without quotes, then one look at the whole row: when no field needs quotes, it is done.
        writeFields<false>(span, row, kind);
        const std::span<char> written = span.writtenFrom(rowStart);
        if (csvRowNeedsQuotes(std::string_view(written.data(), written.size()), kFields - 1)) {
            span.rewindTo(rowStart);
            writeFields<true>(span, row, kind);
        }
        span.put("\r\n");
    }

  private:
    static constexpr std::size_t kFields = 1 + 1 + (kRemarkColumn - kMoraleColumn + 1) + 1;

    // The kind, the name, columns 5 to 20, the remark and the shaded headings, quoted where they need it
    // or (quoting false) never.
    template <bool quoting>
    void writeFields(RowSpan& span, const RecordedRow& row, std::string_view kind) const {
        const auto putField = [&span](std::string_view text) {
            if constexpr (quoting) {
                putCsvField(span, text);
            } else {
                if (csvGuarded(text))
                    span.put('\'');
                span.put(text);
            }
        };
        putField(kind);
        span.put(',');
        putField(rowName(row));
        for (std::size_t column = kMoraleColumn; column < kRemarkColumn; ++column) {
            span.put(',');
            putField(row.cells[column]);
        }
        span.put(',');
        putField(tidyRemark(row.cells[kRemarkColumn]));
        span.put(',');
        putField(m_shaded);
    }

    std::string m_shaded;
};

// ---- text ------------------------------------------------------------------------------------------------

class TextWriter final : public SheetWriter {
  public:
    using SheetWriter::SheetWriter;

    void begin(const RecordedRow* heading) override {
        SheetWriter::begin(heading);
        m_out += title(m_head);
        m_out += '\n';
        m_out += armyTotal(m_head);
        m_out += '\n';
        m_legend.keep(m_out, "\n");
        if (heading)
            m_legend.see(*heading);
        m_out += '\n';
        if (m_head.noElements)
            m_out += "(no elements)\n";
    }

    void row(const RecordedRow& row) override {
        m_legend.see(row);
        const std::size_t lineStart = m_out.size();
        const auto depth = static_cast<std::size_t>(std::max(m_echelons.depthOf(row), 0));
        // The indentation, the texts of the row and of the heading (the morale columns' labels) and the
        // separators and brackets, at most kTextRowMarks of them.
        const std::size_t most = 2 * depth + cellBytes(row) + cellBytes(m_heading) + kTextRowMarks;
        RowSpan span(m_out, most);
        span.fill(depth * 2, ' ');
        m_first = true;
        if (model::isLeaderKind(row.kind)) {
            part(span).put(rowName(row));
            span.put(' ');
            span.put(cell(row, kMoraleColumn));
            part(span).put(cell(row, kPointsColumn));
            span.put(" pts");
            if (!cell(row, kSmallArmsColumn).empty())
                part(span).put(cell(row, kSmallArmsColumn));
        } else {
            part(span).put(rowName(row));
            part(span).put(cell(row, kMoraleColumn));
            part(span).put(cell(row, kPointsColumn));
            span.put(" pts");
            if (!cell(row, kSmallArmsColumn).empty()) {
                part(span).put(headingText(kSmallArmsColumn));
                span.put(' ');
                span.put(cell(row, kSmallArmsColumn));
            }
            part(span);
            const std::uint32_t shaded = shadedBits(row);
            for (std::size_t column = kFirstMoraleColumn; column <= kLastMoraleColumn; ++column) {
                if (column != kFirstMoraleColumn)
                    span.put(' ');
                const bool bracket = isShaded(shaded, column);
                if (bracket)
                    span.put('[');
                span.put(headingText(column));
                span.put(':');
                span.put(cell(row, column));
                if (bracket)
                    span.put(']');
            }
        }
        const std::string_view remark = tidyRemark(cell(row, kRemarkColumn));
        if (!remark.empty())
            part(span).put(remark);
        // A text from the army file never breaks the one-line-per-row layout.
        blankLineBreaks(span.writtenFrom(lineStart));
        span.put('\n');
    }

    void end() override { m_legend.settle(m_out); }

    void resume(const RecordedRow& heading, const RecordedRow* leaderAbove, std::size_t rowsBefore) override {
        SheetWriter::resume(heading, leaderAbove, rowsBefore);
        if (leaderAbove)
            m_echelons.depthOf(*leaderAbove);
    }
    void absorb(const SheetWriter& part) override {
        m_legend.absorb(static_cast<const TextWriter&>(part).m_legend);
    }

  private:
    // Separators (" | " before at most six parts), " pts", the blanks, colons and brackets of the eleven
    // morale values and the line end.
    static constexpr std::size_t kTextRowMarks = 6 * 3 + 4 + 2 + 11 * 4 + 1;

    // Starts the next part of the line, after " | " unless it is the first.
    RowSpan& part(RowSpan& span) {
        if (!m_first)
            span.put(" | ");
        m_first = false;
        return span;
    }

    Echelons m_echelons;
    LegendPlace m_legend;
    bool m_first = true;
};

// ---- markdown ---------------------------------------------------------------------------------------------

bool isMarkdownSpecial(std::string_view t, std::size_t i) {
    switch (t[i]) {
    case '\\':
    case '|':
    case '*':
    case '_':
    case '`':
    case '[':
    case ']':
    case '&':
        return true;
    case '<': {
        // Only where it could start a tag.
        const char next = i + 1 < t.size() ? t[i + 1] : '\0';
        return std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?';
    }
    default:
        return false;
    }
}

// Whether a '<' in the line could start a tag, as isMarkdownSpecial tells it. After the last character of a
// text the line goes on with a blank, a star or a bracket, none of which could.
bool startsTag(std::string_view line) {
    for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1))
        if (isMarkdownSpecial(line, at))
            return true;
    return false;
}

void escapeMarkdown(RowSpan& out, char c) {
    out.put('\\');
    out.put(c);
}

void putMarkdownText(RowSpan& out, std::string_view text) {
    if (!holdsAny<'\\', '|', '*', '_', '`', '[', ']', '&', '<'>(text))
        out.put(text);
    else
        out.putEscaped(text, isMarkdownSpecial, escapeMarkdown);
}

void appendMarkdownText(std::string& out, std::string_view text) {
    RowSpan span(out, 2 * text.size());
    putMarkdownText(span, text);
}

// LoA and >14 are blank in every row: they are filled in at the table, not shown here.
constexpr std::array<std::size_t, 16> kMarkdownColumns{
    kNameColumn, kMoraleColumn, kPointsColumn, kSmallArmsColumn, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
    19,          kRemarkColumn,
};
static_assert(kMarkdownColumns[4] == kFirstMoraleColumn && kMarkdownColumns[14] == kLastMoraleColumn);

class MarkdownWriter final : public SheetWriter {
  public:
    using SheetWriter::SheetWriter;

    void begin(const RecordedRow* heading) override {
        SheetWriter::begin(heading);
        m_out += "## ";
        appendMarkdownText(m_out, title(m_head));
        m_out += "\n\n";
        m_out += armyTotal(m_head);
        m_out += "\n\n";
        if (m_head.noElements) {
            m_out += "(no elements)\n";
            return;
        }
        m_legend.keep(m_out, "\n\n");
        if (heading)
            m_legend.see(*heading);

        m_out += "|";
        for (const std::size_t column : kMarkdownColumns) {
            m_out += ' ';
            appendMarkdownText(m_out, headingText(column));
            m_out += " |";
        }
        m_out += "\n|";
        for (const std::size_t column : kMarkdownColumns) {
            if (column == kPointsColumn)
                m_out += " --: |";
            else if (column == kMoraleColumn || (column >= kFirstMoraleColumn && column <= kLastMoraleColumn))
                m_out += " :-: |";
            else
                m_out += " :-- |";
        }
        m_out += "\n";
    }

    void row(const RecordedRow& row) override {
        m_legend.see(row);
        const bool leader = model::isLeaderKind(row.kind);
        const auto depth = static_cast<std::size_t>(std::max(m_echelons.depthOf(row), 0));
        // The indentation, every text escaped, and per column the blanks, the bar and the bold marks or
        // the brackets.
        const std::size_t most = 6 * depth + 2 * cellBytes(row) + kMarkdownColumns.size() * 8 + 2;
        const std::size_t rowStart = m_out.size();
        RowSpan span(m_out, most);
        // The texts as they are, then one look at the whole row: when it holds no character to escape, no
        // line break and no TAB, and no bar, ampersand, star or bracket but those of the table, it is done.
        const std::size_t marks = writeCells<false>(span, row, leader, depth);
        const std::span<char> written = span.writtenFrom(rowStart);
        const std::string_view line(written.data(), written.size());
        const ByteScan scan =
            scanBytes(Chars<'|', '&', '*', '[', ']'>{}, Chars<'\\', '_', '`', '\n', '\r', '\t'>{}, line);
        if (scan.other || scan.counted != marks || startsTag(line)) {
            span.rewindTo(rowStart);
            writeCells<true>(span, row, leader, depth);
        }
        span.put('\n');
    }

    void end() override {
        if (!m_head.noElements)
            m_legend.settle(m_out);
    }

    void resume(const RecordedRow& heading, const RecordedRow* leaderAbove, std::size_t rowsBefore) override {
        SheetWriter::resume(heading, leaderAbove, rowsBefore);
        if (leaderAbove)
            m_echelons.depthOf(*leaderAbove);
    }
    void absorb(const SheetWriter& part) override {
        m_legend.absorb(static_cast<const MarkdownWriter&>(part).m_legend);
    }

  private:
    // The row's cells after the first bar. escaping: the texts escaped and their line breaks and TABs
    // blanked; otherwise put as they are. Gives the bars, ampersands, stars and brackets it put of its own.
    template <bool escaping>
    std::size_t writeCells(RowSpan& span, const RecordedRow& row, bool leader, std::size_t depth) const {
        std::size_t marks = 1;
        span.put('|');
        const std::uint32_t shaded = shadedBits(row);
        const auto text = [&span](std::string_view value) {
            if constexpr (escaping)
                putMarkdownText(span, value);
            else
                span.put(value);
        };
        // The value, in bold on a leader's row.
        const auto strong = [&](std::string_view value) {
            const bool bold = leader && !value.empty();
            if (bold) {
                span.put("**");
                marks += 4;
            }
            text(value);
            if (bold)
                span.put("**");
        };
        for (const std::size_t column : kMarkdownColumns) {
            span.put(' ');
            const std::size_t textStart = span.offset();
            if (column == kNameColumn) {
                for (std::size_t d = 0; d < depth; ++d)
                    span.put("&emsp;");
                marks += depth;
                strong(rowName(row));
            } else if (column == kRemarkColumn) {
                text(tidyRemark(cell(row, column)));
            } else if (column >= kFirstMoraleColumn && column <= kLastMoraleColumn) {
                const std::string& value = cell(row, column);
                if (isShaded(shaded, column) && !value.empty()) {
                    span.put('[');
                    span.put(value);
                    span.put(']');
                    marks += 2;
                } else {
                    span.put(value);
                }
            } else {
                strong(cell(row, column));
            }
            const std::span<char> written = span.writtenFrom(textStart);
            // A line break would end the table row; a TAB would read as indentation.
            if constexpr (escaping)
                blankLineBreaks(written);
            if (written.empty())
                span.unput(); // an empty cell is " |"
            span.put(" |");
            ++marks;
        }
        return marks;
    }

    Echelons m_echelons;
    LegendPlace m_legend;
};

// ---- html -----------------------------------------------------------------------------------------------

// Text for an element or a double-quoted attribute of the page. Not xml::escapeAttribute: a line break or
// TAB of an army file's text is a blank in a one-line cell here, and "'" is written as &#39;, which every
// HTML reader knows.
bool isHtmlSpecial(std::string_view t, std::size_t i) {
    switch (t[i]) {
    case '&':
    case '<':
    case '>':
    case '"':
    case '\'':
    case '\t':
    case '\r':
    case '\n':
        return true;
    default:
        return false;
    }
}

void escapeHtml(RowSpan& out, char c) {
    switch (c) {
    case '&':
        out.put("&amp;");
        break;
    case '<':
        out.put("&lt;");
        break;
    case '>':
        out.put("&gt;");
        break;
    case '"':
        out.put("&quot;");
        break;
    case '\'':
        out.put("&#39;");
        break;
    default:
        out.put(' ');
    }
}

// An escape is at most six bytes ("&quot;").
constexpr std::size_t kMaxHtmlEscapeBytes = 6;

void putHtmlText(RowSpan& out, std::string_view text) {
    if (!holdsAny<'&', '<', '>', '"', '\'', '\t', '\r', '\n'>(text))
        out.put(text);
    else
        out.putEscaped(text, isHtmlSpecial, escapeHtml);
}

void appendHtmlText(std::string& out, std::string_view text) {
    RowSpan span(out, kMaxHtmlEscapeBytes * text.size());
    putHtmlText(span, text);
}

std::string htmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendHtmlText(out, text);
    return out;
}

// The page's style: the roster's fixed columns, one line a row, text that runs on over the next columns as
// it does on screen, the shading and the two rule weights; every table after the first starts a page, and
// the heading line repeats on every printed page.
constexpr std::string_view kHtmlStyle =
    "body{font-family:Arial,\"Liberation Sans\",Helvetica,sans-serif;font-size:12px;margin:16px;color:#000;"
    "background:#fff}\n"
    "h1{font-size:16px;margin:0 0 4px}\n"
    "p{margin:0 0 10px}\n"
    "table.roster{border-collapse:collapse;table-layout:fixed;margin:0 0 12px}\n"
    "table.page{break-before:page;page-break-before:always}\n"
    "thead{display:table-header-group}\n"
    "tr{break-inside:avoid;page-break-inside:avoid}\n"
    "td,th{padding:0 "
    "3px;white-space:nowrap;overflow:visible;box-sizing:border-box;font-weight:normal;border-top:1px solid "
    "#000;"
    "border-bottom:1px solid #000;line-height:1.25}\n"
    ".l{text-align:left}.c{text-align:center}.r{text-align:right}\n"
    ".b{font-weight:bold}.s{background:#e0e0e0;-webkit-print-color-adjust:exact;print-color-adjust:exact}\n"
    ".t1{border-left:1px solid #000}.t2{border-left:2px solid #000}.e{border-right:1px solid #000}\n";

std::string_view alignClass(HAlign align) {
    switch (align) {
    case HAlign::Center:
        return "c";
    case HAlign::Right:
        return "r";
    case HAlign::Left:
        break;
    }
    return "l";
}

// One row of cells for roster columns 1..21 (column 0 has no width).
void appendHtmlRow(std::string& out, const RecordedRow& row, std::string_view cellTag) {
    // Every text escaped, and per cell its tags and the most classes: `<td class="l b s t2 e">`, `</td>`.
    const std::size_t most =
        kMaxHtmlEscapeBytes * cellBytes(row) + kColumnCount * (2 * cellTag.size() + 24) + 16;
    RowSpan span(out, most);
    span.put("<tr>");
    const std::uint32_t shaded = shadedBits(row);
    for (std::size_t column = 1; column < static_cast<std::size_t>(kColumnCount); ++column) {
        span.put('<');
        span.put(cellTag);
        span.put(" class=\"");
        span.put(alignClass(row.align[column]));
        if (row.bold[column] && !row.cells[column].empty())
            span.put(" b");
        if (isShaded(shaded, column))
            span.put(" s");
        if (row.rules[column])
            span.put(row.rules[column] > 1 ? " t2" : " t1");
        if (column + 1 == static_cast<std::size_t>(kColumnCount) && row.rules[kRightEdge])
            span.put(" e");
        span.put("\">");
        putHtmlText(span, row.cells[column]);
        span.put("</");
        span.put(cellTag);
        span.put('>');
    }
    span.put("</tr>\n");
}

class HtmlWriter final : public SheetWriter {
  public:
    using SheetWriter::SheetWriter;

    void begin(const RecordedRow* heading) override {
        SheetWriter::begin(heading);
        const std::string text = htmlText(title(m_head));
        m_out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
        m_out += text;
        m_out += "</title>\n<style>\n";
        m_out += kHtmlStyle;
        appendHtmlPrintStyle(
            m_out, {std::string(m_head.title), std::string(m_head.nation), m_head.year, m_head.totalPoints},
            m_head.columnX);
        m_out += "</style>\n</head>\n<body>\n<h1>";
        m_out += text;
        m_out += "</h1>\n<p>";
        appendHtmlText(m_out, armyTotal(m_head));
        m_out += "</p>\n";
        openTable(false);
    }

    void row(const RecordedRow& row) override {
        // A page break on the first row would leave the heading alone on the first page.
        if (row.FormFeed && m_rows > 0) {
            m_out += "</tbody>\n</table>\n";
            openTable(true);
        }
        ++m_rows;
        appendHtmlRow(m_out, row, "td");
    }

    void end() override { m_out += "</tbody>\n</table>\n</body>\n</html>\n"; }

    void resume(const RecordedRow& heading, const RecordedRow* leaderAbove, std::size_t rowsBefore) override {
        SheetWriter::resume(heading, leaderAbove, rowsBefore);
        m_rows = rowsBefore;
    }

  private:
    void openTable(bool newPage) {
        const auto& columnX = m_head.columnX;
        m_out += newPage ? "<table class=\"roster page\"" : "<table class=\"roster\"";
        m_out += " style=\"width:";
        appendNumber(m_out, columnX[kRightEdge] - columnX[1]);
        m_out += "px\">\n<colgroup>";
        for (std::size_t column = 1; column < static_cast<std::size_t>(kColumnCount); ++column) {
            m_out += "<col style=\"width:";
            appendNumber(m_out, columnX[column + 1] - columnX[column]);
            m_out += "px\"/>";
        }
        m_out += "</colgroup>\n<thead>";
        appendHtmlRow(m_out, m_heading, "th");
        m_out += "</thead>\n<tbody>\n";
    }

    std::size_t m_rows = 0;
};

std::unique_ptr<SheetWriter> makeWriter(ExportFormat format, std::string& out, const SheetHead& head) {
    switch (format) {
    case ExportFormat::Csv:
        return std::make_unique<CsvWriter>(out, head);
    case ExportFormat::Text:
        return std::make_unique<TextWriter>(out, head);
    case ExportFormat::Markdown:
        return std::make_unique<MarkdownWriter>(out, head);
    case ExportFormat::Html:
        return std::make_unique<HtmlWriter>(out, head);
    case ExportFormat::Tsv:
        break;
    }
    return std::make_unique<TsvWriter>(out, head);
}

constexpr std::size_t kReservedBytes = 8192; // a page's head and style
constexpr std::size_t kMaxExportThreads = 8;
constexpr std::size_t kRowsPerThread = 2048; // a thread for every so many rows, up to kMaxExportThreads
constexpr std::size_t kPartsPerThread = 4;
constexpr std::size_t kMinRowsPerPart = 2048;

std::size_t reservedRowBytes(ExportFormat format) {
    return format == ExportFormat::Html ? 1024 : 192;
}

SheetHead headOf(const RosterSheet& sheet) {
    SheetHead head;
    head.title = sheet.title;
    head.nation = sheet.nation;
    head.year = sheet.year;
    head.totalPoints = sheet.totalPoints;
    head.columnX = sheet.columnX;
    head.noElements = sheet.rows.size() <= 1;
    return head;
}

std::string writeSheet(const RosterSheet& sheet, ExportFormat format) {
    const SheetHead head = headOf(sheet);
    std::string out;
    const std::unique_ptr<SheetWriter> writer = makeWriter(format, out, head);
    writer->begin(sheet.rows.empty() ? nullptr : &sheet.rows.front());
    for (std::size_t i = 1; i < sheet.rows.size(); ++i)
        writer->row(sheet.rows[i]);
    writer->end();
    return out;
}

// The layout every export is drawn with: only the texts are kept, so any device will do.
struct ExportMetrics {
    explicit ExportMetrics(unsigned short scale) {
        m.SetupFonts(nullptr, FontSettings{});
        m.scale = scale;
    }

    RecordingCanvas screen;
    RosterMetrics m{screen};
};

} // namespace

bool parseExportFormat(std::string_view name, ExportFormat& format) {
    constexpr std::array<std::pair<std::string_view, ExportFormat>, 5> kFormats{{
        {"tsv", ExportFormat::Tsv},
        {"csv", ExportFormat::Csv},
        {"text", ExportFormat::Text},
        {"markdown", ExportFormat::Markdown},
        {"html", ExportFormat::Html},
    }};
    for (const auto& [formatName, value] : kFormats)
        if (formatName == name) {
            format = value;
            return true;
        }
    return false;
}

RosterSheet recordRoster(std::span<const model::ArmyElement* const> elements, unsigned short scale,
                         std::string nation, int year) {
    ExportMetrics metrics(scale);
    RosterMetrics& m = metrics.m;
    RowRecorder recorder(m);

    RosterSheet sheet;
    sheet.nation = std::move(nation);
    sheet.year = year;
    sheet.columnX = m.columnX;
    sheet.lineHeight = m.lineHeight;
    sheet.rows.reserve(elements.size() + 1);
    sheet.rows.push_back(recorder.record(HeaderElement{}));
    for (const model::ArmyElement* element : elements) {
        if (!element)
            continue;
        sheet.totalPoints += element->GetPoints();
        sheet.rows.push_back(recorder.record(*element));
    }
    return sheet;
}

RosterSheet recordRoster(const document::CDoc& doc, unsigned short scale) {
    std::vector<const model::ArmyElement*> elements;
    elements.reserve(doc.elementCount());
    for (const model::ArmyElement& element : doc.elements())
        elements.push_back(&element);
    RosterSheet sheet = recordRoster(elements, scale, doc.nation(), doc.year());
    sheet.title = PageFooter::titleOf(doc);
    return sheet;
}

std::string toTsv(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Tsv);
}

std::string toCsv(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Csv);
}

std::string toText(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Text);
}

std::string toMarkdown(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Markdown);
}

std::string toHtml(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Html);
}

std::string exportRoster(const RosterSheet& sheet, ExportFormat format) {
    return writeSheet(sheet, format);
}

void exportRoster(const document::CDoc& doc, unsigned short scale, ExportFormat format, std::string& out) {
    std::vector<const model::ArmyElement*> elements;
    elements.reserve(doc.elementCount());
    for (const model::ArmyElement& element : doc.elements())
        elements.push_back(&element);

    ExportMetrics metrics(scale);
    const std::string title = PageFooter::titleOf(doc);
    SheetHead head;
    head.title = title;
    head.nation = doc.nation();
    head.year = doc.year();
    head.columnX = metrics.m.columnX;
    head.noElements = elements.empty();
    // The total heads the text formats, so it is summed before the first row is written; in list order,
    // as recordRoster sums it.
    const auto sumPoints = [&] {
        for (const model::ArmyElement* element : elements)
            head.totalPoints += element->GetPoints();
    };

    // Room for a typical row of the format, so that the output is seldom moved as it grows; pages never
    // written take no memory.
    out.reserve(out.size() + kReservedBytes + (elements.size() + 1) * reservedRowBytes(format));
    // Only the web page shows the rules.
    const bool rules = format == ExportFormat::Html;
    RowRecorder recorder(metrics.m, rules);
    const RecordedRow heading = recorder.record(HeaderElement{});

    // A large army is drawn and written in parts at once: threads take the parts in turn, each with its own
    // metrics and recorder and each part with its own writer and buffer, and the parts are joined in order:
    // every row's text depends only on its element, the heading, the nearest leader above it and its
    // position. There are several parts a thread, so that a thread that gets less of the machine holds up
    // no more than a small part; this thread joins each finished part as soon as those before it are in.
    const std::size_t threads =
        std::min<std::size_t>({kMaxExportThreads, usableProcessors(), elements.size() / kRowsPerThread});
    if (threads <= 1) {
        sumPoints();
        const std::unique_ptr<SheetWriter> writer = makeWriter(format, out, head);
        writer->begin(&heading);
        for (const model::ArmyElement* element : elements)
            writer->row(recorder.record(*element));
        writer->end();
        return;
    }
    const std::size_t parts =
        std::max(threads, std::min(threads * kPartsPerThread, elements.size() / kMinRowsPerPart));
    // The parts have rows only, which never show the total: they take the head without it, and this thread
    // sums the total while the others write.
    const SheetHead partHead = head;
    std::unique_ptr<SheetWriter> writer;
    std::vector<std::string> texts(parts);
    std::vector<std::unique_ptr<SheetWriter>> partWriters(parts);
    std::vector<std::atomic<bool>> written(parts);
    std::atomic<std::size_t> nextPart{0};
    std::size_t joined = 0;
    const auto join = [&](bool wait) {
        for (; joined < parts; ++joined) {
            if (!written[joined].load(std::memory_order_acquire)) {
                if (!wait)
                    return;
                written[joined].wait(false, std::memory_order_acquire);
            }
            out += texts[joined];
            std::string().swap(texts[joined]);
            writer->absorb(*partWriters[joined]);
        }
    };
    // joining: this thread's, which joins what is ready after each part it wrote.
    const auto writeParts = [&](bool joining) {
        ExportMetrics partMetrics(scale);
        RowRecorder partRecorder(partMetrics.m, rules);
        for (std::size_t part = nextPart++; part < parts; part = nextPart++) {
            const std::size_t first = elements.size() * part / parts;
            const std::size_t last = elements.size() * (part + 1) / parts;
            std::string& text = texts[part];
            text.reserve((last - first) * reservedRowBytes(format));
            std::unique_ptr<SheetWriter> partWriter = makeWriter(format, text, partHead);
            std::size_t above = first;
            while (above > 0 && !model::isLeaderKind(elements[above - 1]->kind))
                --above;
            partWriter->resume(heading, above > 0 ? &partRecorder.record(*elements[above - 1]) : nullptr,
                               first);
            for (std::size_t i = first; i < last; ++i)
                partWriter->row(partRecorder.record(*elements[i]));
            partWriters[part] = std::move(partWriter);
            written[part].store(true, std::memory_order_release);
            written[part].notify_one();
            if (joining)
                join(false);
        }
    };
    // This thread sums, begins the output and joins; the others only write. A thread that comes late (or
    // runs here because no thread could start) finds every part taken.
    runParts(threads, [&](std::size_t thread) {
        if (thread > 0) {
            writeParts(false);
            return;
        }
        sumPoints();
        writer = makeWriter(format, out, head);
        writer->begin(&heading);
        writeParts(true);
        join(true);
    });
    writer->end();
}

} // namespace brevane::roster
