// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/HtmlPrintStyle.h"

#include "roster/Columns.h"
#include "xml/XmlChars.h"

#include <cstdint>

namespace brevane::roster {

namespace {

constexpr int kScreenFontPixels = 12; // the page's font size on screen

void appendHex(std::string& out, std::uint32_t code) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kDigits[code & 0xF];
        code >>= 4;
    } while (code != 0);
    out += '\\';
    while (n > 0)
        out += digits[--n];
    out += ' '; // ends the escape, so that a hex digit after it stays a character of its own
}

// share of total as a percentage with four decimals, computed in integers: the page's numbers never
// depend on the process's locale.
void appendPercent(std::string& out, int share, int total) {
    const std::int64_t tenThousandths =
        total > 0 ? (static_cast<std::int64_t>(share) * 1000000 + total / 2) / total : 0;
    out += std::to_string(tenThousandths / 10000);
    out += '.';
    const std::string fraction = std::to_string(tenThousandths % 10000);
    out.append(4 - fraction.size(), '0');
    out += fraction;
    out += '%';
}

} // namespace

std::string cssString(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        const xml::Utf8Char c = xml::decodeUtf8(text);
        if (c.length == 0) {
            appendHex(out, 0xFFFD); // a byte that is no UTF-8 shows as the replacement character
            text.remove_prefix(1);
            continue;
        }
        const bool plain = c.code >= 0x80
                               ? xml::isXmlChar(c.code)
                               : c.code >= 0x20 && c.code != 0x7F && c.code != '"' && c.code != '\'' &&
                                     c.code != '\\' && c.code != '<' && c.code != '>' && c.code != '&';
        if (plain)
            out += text.substr(0, c.length);
        else
            appendHex(out, c.code == 0 ? 0xFFFD : static_cast<std::uint32_t>(c.code));
        text.remove_prefix(c.length);
    }
    out += '"';
    return out;
}

void appendHtmlPrintStyle(std::string& out, const PageFooter& footer,
                          const std::array<int, RosterMetrics::kColumns + 1>& columnX) {
    const int width = columnX[kRightEdge] - columnX[1];
    // Landscape as File > Print, the paper the print dialog's; the footer in the bottom margin.
    out += "@page{size:landscape;@bottom-center{content:";
    out += cssString(footer.lead());
    out += " counter(page) ";
    out += cssString(PageFooter::kBetween);
    out += " counter(pages);font-family:Arial,\"Liberation Sans\",Helvetica,sans-serif;font-size:9pt}}\n";
    out += "@media print{\n";
    // The footer says what the title lines say; without them every page begins with the heading line.
    out += "body{margin:0}\nbody>h1,body>p{display:none}\n";
    // A roster wider than the printable width is narrowed to it: its columns keep their shares and the
    // text shrinks with them (100vw is the page's printable width), so that no column is cut.
    out += "table.roster{width:min(100%,";
    out += std::to_string(width);
    out += "px)!important}\n";
    for (int column = 1; column < kColumnCount; ++column) {
        out += "col:nth-child(";
        out += std::to_string(column);
        out += "){width:";
        appendPercent(out, columnX[column + 1] - columnX[column], width);
        out += "!important}";
    }
    out += "\ntd,th{font-size:min(";
    out += std::to_string(kScreenFontPixels);
    out += "px,calc(";
    out += std::to_string(kScreenFontPixels * 100);
    out += "vw/";
    out += std::to_string(width > 0 ? width : 1);
    out += "));vertical-align:top}\n";
    // On screen a remark runs on past the roster's right edge; on paper it would run off the page, so it
    // wraps within its column (the row grows, and is never split across pages).
    out += "td:last-child{white-space:normal;overflow-wrap:anywhere}\n";
    out += "}\n";
}

} // namespace brevane::roster
