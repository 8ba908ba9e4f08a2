// SPDX-License-Identifier: GPL-3.0-or-later
// The roster as a plain list: title, army total, the legend when needed, one indented line a row.
#include "roster/export/SheetWriter.h"

#include <algorithm>

namespace brevane::roster::exports {

namespace {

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
    bool settled() const override { return m_legend.needed(); }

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

} // namespace

std::unique_ptr<SheetWriter> makeTextWriter(std::string& out, const SheetHead& head) {
    return std::make_unique<TextWriter>(out, head);
}

} // namespace brevane::roster::exports
