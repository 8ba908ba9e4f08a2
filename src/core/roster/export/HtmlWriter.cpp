// SPDX-License-Identifier: GPL-3.0-or-later
// The roster as one self-contained web page with its rules, shading and page breaks.
#include "roster/HtmlPrintStyle.h"
#include "roster/export/SheetWriter.h"

#include <array>
#include <bit>

namespace brevane::roster::exports {

namespace {

// Text for an element or a double-quoted attribute of the page. Not xml::escapeAttribute: a line break or
// TAB of an army file's text is a blank in a one-line cell here, and "'" is written as &#39;, which every
// HTML reader knows.
constexpr std::array<bool, 256> kHtmlSpecial = [] {
    std::array<bool, 256> special{};
    for (const char c : {'&', '<', '>', '"', '\'', '\t', '\r', '\n'})
        special[static_cast<unsigned char>(c)] = true;
    return special;
}();

bool isHtmlSpecial(std::string_view t, std::size_t i) {
    return kHtmlSpecial[static_cast<unsigned char>(t[i])];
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
    // A short text, as most cells are, is looked at byte by byte as it is put; a longer one first at once.
    if (text.size() < 16 || holdsAny<'&', '<', '>', '"', '\'', '\t', '\r', '\n'>(text))
        out.putEscaped(text, isHtmlSpecial, escapeHtml);
    else
        out.put(text);
}

#if defined(__SSE2__)
// The bytes of x that a page's text escapes, as bits. Pairs of them are told apart from every other byte by
// one bit: '&' and '\'' are the bytes that become '\'' with bit 0 set, '<' and '>' those that become '>' with
// bit 1 set, TAB and CR those that become CR with bit 2 set.
unsigned htmlSpecialBits(__m128i x) {
    const auto becomes = [x](char bit, char c) {
        return _mm_cmpeq_epi8(_mm_or_si128(x, _mm_set1_epi8(bit)), _mm_set1_epi8(c));
    };
    const __m128i pairs =
        _mm_or_si128(_mm_or_si128(becomes(0x01, '\''), becomes(0x02, '>')), becomes(0x04, '\r'));
    const __m128i singles =
        _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('"')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(pairs, singles)));
}
#endif

#if defined(__SSE2__)
// The bytes from `from` on of the sixteen bytes x holds (from < 16), with bits their bytes to escape (bit 0
// the byte at `from`): a copy on the stack is read, so that each run between escapes is stored as one
// block of sixteen bytes however near the text's end it lies.
void putBlockEscaped(RowSpan& out, __m128i x, unsigned bits, std::size_t from) {
    alignas(16) std::array<char, 32> block{};
    _mm_store_si128(reinterpret_cast<__m128i*>(block.data()), x);
    const char* at = block.data() + from;
    const char* const end = block.data() + 16;
    while (bits != 0) {
        const auto run = static_cast<std::size_t>(std::countr_zero(bits));
        out.putBlock<16>(at, run);
        escapeHtml(out, at[run]);
        at += run + 1;
        bits >>= run + 1;
    }
    out.putBlock<16>(at, static_cast<std::size_t>(end - at));
}
#endif

// A cell's text. Where the processor has SSE2, a short text is looked at in one load from its string's
// storage (see cellHoldsAny), and a longer one sixteen bytes at a time, the bytes after the last whole
// block in the sixteen before the end; a block without a byte to escape is stored whole. Needs
// RowSpan::kCellSlack bytes of room beyond the escaped text.
void putHtmlCell(RowSpan& out, const std::string& text) {
#if defined(__SSE2__)
    const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const char* at = text.data();
    const std::size_t size = text.size();
    if (size < 16 && text.capacity() >= 15) {
        const __m128i x = load(at);
        putBlockEscaped(out, x, htmlSpecialBits(x) & ((1U << size) - 1), 0);
        out.rewindTo(out.offset() - (16 - size));
        return;
    }
    if (size >= 16) {
        const char* const end = at + size;
        for (; end - at >= 16; at += 16) {
            const __m128i x = load(at);
            if (const unsigned bits = htmlSpecialBits(x))
                putBlockEscaped(out, x, bits, 0);
            else
                out.putBlock<16>(at, 16);
        }
        if (at != end) {
            const auto skip = static_cast<std::size_t>(16 - (end - at));
            const __m128i x = load(end - 16);
            putBlockEscaped(out, x, htmlSpecialBits(x) >> skip, skip);
        }
        return;
    }
#endif
    out.putEscaped(text, isHtmlSpecial, escapeHtml);
}

// putHtmlCell, with the common case of a short text that needs no escape in the caller's loop.
inline void putHtmlCellHere(RowSpan& out, const std::string& text) {
#if defined(__SSE2__)
    if (text.size() < 16 && text.capacity() >= 15) {
        const unsigned inText = (1U << text.size()) - 1;
        if ((htmlSpecialBits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()))) & inText) == 0) {
            out.putBlock<16>(text.data(), text.size());
            return;
        }
    }
#endif
    putHtmlCell(out, text);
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

enum class CellTag { Data, Heading };

// Where a cell's opening tag is found in kCellOpenings: by its alignment (bits 0-1), bold (bit 2), shading
// (bit 3), rule on the left (bits 4-5: none, thin, thick) and rule on the right (bit 6, the last column's
// only).
constexpr std::size_t openingIndex(HAlign align, bool bold, bool shaded, unsigned rule, bool edge) {
    return static_cast<std::size_t>(align) | static_cast<std::size_t>(bold) << 2 |
           static_cast<std::size_t>(shaded) << 3 | static_cast<std::size_t>(rule) << 4 |
           static_cast<std::size_t>(edge) << 6;
}
constexpr std::size_t kOpeningCount = 1 << 7;

// The end of the cell before and the opening tag of a cell, `</td><td class="l b s t2 e">` at most (28
// bytes), in storage of a whole block of 32 bytes, so that it is copied in one piece of fixed size.
struct CellOpening {
    static constexpr std::size_t kBlock = 32;
    static constexpr std::size_t kCloseBytes = 5; // "</td>", "</th>"
    std::array<char, kCloseBytes + kBlock> bytes{};
    std::size_t size = 0;
};

template <CellTag tag>
constexpr std::array<CellOpening, kOpeningCount> kCellOpenings = [] {
    std::array<CellOpening, kOpeningCount> openings{};
    for (const HAlign align : {HAlign::Left, HAlign::Center, HAlign::Right})
        for (const bool bold : {false, true})
            for (const bool shaded : {false, true})
                for (unsigned rule = 0; rule < 3; ++rule)
                    for (const bool edge : {false, true}) {
                        CellOpening& opening = openings[openingIndex(align, bold, shaded, rule, edge)];
                        const auto add = [&](std::string_view text) {
                            for (const char c : text)
                                opening.bytes[opening.size++] = c;
                        };
                        add(tag == CellTag::Heading ? "</th><th class=\"" : "</td><td class=\"");
                        add(align == HAlign::Center ? "c" : align == HAlign::Right ? "r" : "l");
                        if (bold)
                            add(" b");
                        if (shaded)
                            add(" s");
                        if (rule)
                            add(rule > 1 ? " t2" : " t1");
                        if (edge)
                            add(" e");
                        add("\">");
                    }
    return openings;
}();

// The opening of one cell of the row, the end of the cell before it included.
template <CellTag tag>
const CellOpening& cellOpening(const RecordedRow& row, std::uint32_t shaded, std::size_t column, bool edge) {
    const unsigned rule = row.rules[column];
    return kCellOpenings<tag>[openingIndex(row.align[column], row.bold[column] && !row.cells[column].empty(),
                                           isShaded(shaded, column), rule > 1 ? 2U : rule, edge)];
}

// One row of cells for roster columns 1..21 (column 0 has no width), as <td> cells or as <th> ones. Each
// cell's tags come whole from kCellOpenings, the end of the cell before with them; the first cell (with no
// cell before it to end) and the last (the only one with a rule on its right) are put apart from the loop.
template <CellTag tag> void appendHtmlRow(std::string& out, const RecordedRow& row) {
    // Every text escaped, and per cell its tags and the most classes: `<td class="l b s t2 e">`, `</td>`;
    // the last opening is copied as a whole block.
    const std::size_t most = kMaxHtmlEscapeBytes * cellBytes(row) + kColumnCount * (2 * 2 + 24) + 16 +
                             RowSpan::kCellSlack + CellOpening::kBlock;
    RowSpan span(out, most);
    span.put("<tr>");
    const std::uint32_t shaded = shadedBits(row);
    constexpr std::size_t kFirst = 1;
    constexpr auto kLast = static_cast<std::size_t>(kColumnCount) - 1;
    const auto putText = [&](std::size_t column) {
        if (const std::string& text = row.cells[column]; !text.empty())
            putHtmlCellHere(span, text);
    };
    const CellOpening& first = cellOpening<tag>(row, shaded, kFirst, false);
    span.putBlock<CellOpening::kBlock>(first.bytes.data() + CellOpening::kCloseBytes,
                                       first.size - CellOpening::kCloseBytes);
    putText(kFirst);
    for (std::size_t column = kFirst + 1; column < kLast; ++column) {
        const CellOpening& opening = cellOpening<tag>(row, shaded, column, false);
        span.putBlock<CellOpening::kBlock>(opening.bytes.data(), opening.size);
        putText(column);
    }
    const CellOpening& last = cellOpening<tag>(row, shaded, kLast, row.rules[kRightEdge] != 0);
    span.putBlock<CellOpening::kBlock>(last.bytes.data(), last.size);
    putText(kLast);
    span.put(tag == CellTag::Heading ? "</th></tr>\n" : "</td></tr>\n");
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
        appendHtmlRow<CellTag::Data>(m_out, row);
    }

    void end() override { m_out += "</tbody>\n</table>\n</body>\n</html>\n"; }

  private:
    // Every table after the first starts a page; all have the same columns and heading line, written once.
    void openTable(bool newPage) {
        m_out += newPage ? "<table class=\"roster page\"" : "<table class=\"roster\"";
        if (m_tableHead.empty()) {
            const auto& columnX = m_head.columnX;
            m_tableHead += " style=\"width:";
            appendNumber(m_tableHead, columnX[kRightEdge] - columnX[1]);
            m_tableHead += "px\">\n<colgroup>";
            for (std::size_t column = 1; column < static_cast<std::size_t>(kColumnCount); ++column) {
                m_tableHead += "<col style=\"width:";
                appendNumber(m_tableHead, columnX[column + 1] - columnX[column]);
                m_tableHead += "px\"/>";
            }
            m_tableHead += "</colgroup>\n<thead>";
            appendHtmlRow<CellTag::Heading>(m_tableHead, m_heading);
            m_tableHead += "</thead>\n<tbody>\n";
        }
        m_out += m_tableHead;
    }

    std::string m_tableHead; // what follows "<table class=...": its width, columns and heading line
    std::size_t m_rows = 0;
};

} // namespace

std::unique_ptr<SheetWriter> makeHtmlWriter(std::string& out, const SheetHead& head) {
    return std::make_unique<HtmlWriter>(out, head);
}

} // namespace brevane::roster::exports
