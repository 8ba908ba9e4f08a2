// SPDX-License-Identifier: GPL-3.0-or-later
// The roster as one self-contained web page with its rules, shading and page breaks.
#include "roster/HtmlPrintStyle.h"
#include "roster/export/SheetWriter.h"

#include <array>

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

// A cell's text, looked at in one piece.
void putHtmlCell(RowSpan& out, const std::string& text) {
    if (cellHoldsAny<'&', '<', '>', '"', '\'', '\t', '\r', '\n'>(text))
        out.putEscaped(text, isHtmlSpecial, escapeHtml);
    else
        out.putCell(text);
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

char alignClass(HAlign align) {
    switch (align) {
    case HAlign::Center:
        return 'c';
    case HAlign::Right:
        return 'r';
    case HAlign::Left:
        break;
    }
    return 'l';
}

enum class CellTag { Data, Heading };

// One row of cells for roster columns 1..21 (column 0 has no width), as <td> cells or as <th> ones. The
// tags are known here, so that each is put in one piece of known size.
template <CellTag tag> void appendHtmlRow(std::string& out, const RecordedRow& row) {
    constexpr std::string_view open = tag == CellTag::Heading ? "<th class=\"" : "<td class=\"";
    constexpr std::string_view close = tag == CellTag::Heading ? "</th>" : "</td>";
    // Every text escaped, and per cell its tags and the most classes: `<td class="l b s t2 e">`, `</td>`.
    const std::size_t most =
        kMaxHtmlEscapeBytes * cellBytes(row) + kColumnCount * (2 * 2 + 24) + 16 + RowSpan::kCellSlack;
    RowSpan span(out, most);
    span.put("<tr>");
    const std::uint32_t shaded = shadedBits(row);
    for (std::size_t column = 1; column < static_cast<std::size_t>(kColumnCount); ++column) {
        span.put(open);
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
        if (!row.cells[column].empty())
            putHtmlCell(span, row.cells[column]);
        span.put(close);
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
