// SPDX-License-Identifier: GPL-3.0-or-later
// The roster as a Markdown table under the title and the army total.
#include "roster/export/SheetWriter.h"

#include <algorithm>
#include <cctype>

namespace brevane::roster::exports {

namespace {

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
        const std::size_t most =
            6 * depth + 2 * cellBytes(row) + kMarkdownColumns.size() * 8 + 2 + RowSpan::kCellSlack;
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
    bool settled() const override { return m_legend.needed(); }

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
                    span.putCell(value);
                    span.put(']');
                    marks += 2;
                } else {
                    span.putCell(value);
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

} // namespace

std::unique_ptr<SheetWriter> makeMarkdownWriter(std::string& out, const SheetHead& head) {
    return std::make_unique<MarkdownWriter>(out, head);
}

} // namespace brevane::roster::exports
