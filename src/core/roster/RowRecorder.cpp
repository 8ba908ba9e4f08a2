// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RowRecorder.h"

#include "model/ArmyElement.h"
#include "roster/RowPainters.h"

#include <algorithm>

namespace brevane::roster {

namespace {

constexpr int kBoldWeight = 700; // as RecordingCanvas tells a bold font

// Rejects -1, the value that means no column is pending, as well as anything past the arrays of
// RecordedRow.
bool isCell(int column) {
    return column >= 0 && column < RosterMetrics::kColumns;
}

} // namespace

RowRecorder::RowRecorder(RosterMetrics& m)
    : m_metrics(m) {}

const RecordedRow& RowRecorder::record(const model::ArmyElement& element) {
    // The strings keep their buffers from the row before.
    for (std::string& text : m_row.cells)
        text.clear();
    m_row.bold.fill(false);
    m_row.align.fill(HAlign::Left);
    m_row.rules.fill(0);
    m_row.shaded.clear();
    m_row.kind = element.kind;
    m_row.FormFeed = element.FormFeed;
    // A column still pending from the row before must not claim this row's first text or fill.
    m_textColumn = -1;
    m_shadeColumn = -1;

    RosterMetrics& m = m_metrics;
    RosterCanvas* const savedDc = m.dc;
    CellObserver* const savedObserver = m.cellObserver;
    const int savedBottom = m.rowBottom;
    // Both roles are needed: the observer calls name the column, and the canvas call that follows
    // supplies the text or fill for it.
    m.dc = this;
    m.cellObserver = this;
    m.rowBottom = RosterMetrics::kLeftMargin + m.lineHeight;
    DrawRow(m, element);
    m.dc = savedDc;
    m.cellObserver = savedObserver;
    m.rowBottom = savedBottom;

    // std::unique drops only neighbouring duplicates, hence the sort first: 9, 7, 9 becomes 7, 9.
    std::sort(m_row.shaded.begin(), m_row.shaded.end());
    m_row.shaded.erase(std::unique(m_row.shaded.begin(), m_row.shaded.end()), m_row.shaded.end());
    return m_row;
}

// Rules and the frame's sides are the black vertical lines; the grey tally strip is no rule.
void RowRecorder::drawLine(int x1, int, int x2, int, const Pen& pen) {
    if (x1 != x2 || pen.color != m_metrics.thinPen.color)
        return;
    for (std::size_t edge = 1; edge <= RosterMetrics::kColumns; ++edge)
        if (m_metrics.columnX[edge] == x1) {
            const unsigned char weight = pen.width > 1 ? 2 : 1;
            // The heavier weight wins whatever the drawing order, so a thin line over a thick rule
            // leaves 2.
            m_row.rules[edge] = std::max(m_row.rules[edge], weight);
            break;
        }
}

void RowRecorder::fillRect(const Rect&, Rgb) {
    if (isCell(m_shadeColumn))
        m_row.shaded.push_back(m_shadeColumn);
    // One announcement covers one fill; later fills without their own, such as plain decoration,
    // are ignored.
    m_shadeColumn = -1;
}

void RowRecorder::drawText(const Rect&, HAlign align, std::string_view text, const FontSettings& font) {
    if (isCell(m_textColumn)) {
        const auto column = static_cast<std::size_t>(m_textColumn);
        // Several texts in one cell are joined in drawing order, while bold and alignment are
        // those of the last.
        m_row.cells[column] += text;
        m_row.bold[column] = font.weight >= kBoldWeight;
        m_row.align[column] = align;
    }
    m_textColumn = -1;
}

RecordedRow recordRow(const model::ArmyElement& element, RosterMetrics& m) {
    // The recorder and its row end with this call, so the result is returned as a copy. For many
    // rows, one RowRecorder reused through record() avoids that.
    RowRecorder recorder(m);
    return recorder.record(element);
}

} // namespace brevane::roster
