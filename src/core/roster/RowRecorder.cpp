// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RowRecorder.h"

#include "model/ArmyElement.h"
#include "roster/RowPainters.h"

#include <algorithm>
#include <functional>

namespace brevane::roster {

namespace {

constexpr int kBoldWeight = 700;     // as RecordingCanvas tells a bold font
constexpr int kMaxMappedX = 1 << 16; // wider geometry is looked up edge by edge

// Rejects -1, the value that means no column is pending, as well as anything past the arrays of
// RecordedRow.
bool isCell(int column) {
    return column >= 0 && column < RosterMetrics::kColumns;
}

} // namespace

RowRecorder::RowRecorder(RosterMetrics& m, bool rules)
    : m_metrics(m)
    , m_rules(rules) {
    mapEdges();
}

// Every row draws some thirty vertical lines; finding each one's edge by looking through columnX would
// cost more than the rest of the row. Where two edges share an x, the first one counts. Geometry with an
// edge left of 0 or far to the right is looked up edge by edge instead.
void RowRecorder::mapEdges() {
    m_mappedX = m_metrics.columnX;
    m_edgeAt.clear();
    const auto [left, right] = std::minmax_element(m_mappedX.begin() + 1, m_mappedX.end());
    if (*left >= 0 && *right <= kMaxMappedX) {
        m_edgeAt.assign(static_cast<std::size_t>(*right) + 1, 0);
        for (std::size_t edge = RosterMetrics::kColumns; edge >= 1; --edge)
            m_edgeAt[static_cast<std::size_t>(m_mappedX[edge])] = static_cast<unsigned char>(edge);
    }
    m_edgesApart = true;
    for (std::size_t column = 0; column < m_edgeOfColumn.size(); ++column) {
        m_edgeOfColumn[column] = static_cast<unsigned char>(edgeAt(m_mappedX[column]));
        if (column > 0 && m_edgeOfColumn[column] != column)
            m_edgesApart = false;
    }
}

std::size_t RowRecorder::edgeAt(int x) const {
    if (!m_edgeAt.empty())
        return x >= 0 && static_cast<std::size_t>(x) < m_edgeAt.size() ? m_edgeAt[static_cast<std::size_t>(x)]
                                                                       : 0;
    for (std::size_t e = 1; e <= RosterMetrics::kColumns; ++e)
        if (m_mappedX[e] == x)
            return e;
    return 0;
}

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
    m_textColumn = -1;
    m_shadeColumn = -1;

    RosterMetrics& m = m_metrics;
    if (m.columnX != m_mappedX)
        mapEdges();
    RosterCanvas* const savedDc = m.dc;
    CellObserver* const savedObserver = m.cellObserver;
    const int savedBottom = m.rowBottom;
    const bool savedRules = m.drawsRules;
    const RosterMetrics::CellTexts* const savedTexts = m.cellTexts;
    auto* const savedWeights = m.ruleWeights;
    m.dc = this;
    m.cellObserver = this;
    m.drawsRules = m_rules;
    m.cellTexts = &m_cellTexts;
    m_columnRules.fill(0);
    m.ruleWeights = m_rules ? &m_columnRules : nullptr;
    m.rowBottom = RosterMetrics::kLeftMargin + m.lineHeight;
    DrawRow(m, element);
    m.dc = savedDc;
    m.cellObserver = savedObserver;
    m.drawsRules = savedRules;
    m.cellTexts = savedTexts;
    m.ruleWeights = savedWeights;
    m.rowBottom = savedBottom;

    // The rules at column edges, each at the edge whose x its column edge's x is: edges 1..22 at themselves
    // where no two of them share an x.
    std::size_t column = 0;
    if (m_edgesApart) {
        if (const std::size_t edge = m_edgeOfColumn[0])
            m_row.rules[edge] = std::max(m_row.rules[edge], m_columnRules[0]);
        for (column = 1; column < m_columnRules.size(); ++column)
            m_row.rules[column] = std::max(m_row.rules[column], m_columnRules[column]);
    }
    for (; column < m_columnRules.size(); ++column)
        if (const unsigned char weight = m_columnRules[column])
            if (const std::size_t edge = m_edgeOfColumn[column])
                m_row.rules[edge] = std::max(m_row.rules[edge], weight);

    // The painters shade a row's cells left to right: mostly there is nothing to sort.
    if (std::adjacent_find(m_row.shaded.begin(), m_row.shaded.end(), std::greater_equal<>()) !=
        m_row.shaded.end()) {
        std::sort(m_row.shaded.begin(), m_row.shaded.end());
        m_row.shaded.erase(std::unique(m_row.shaded.begin(), m_row.shaded.end()), m_row.shaded.end());
    }
    return m_row;
}

// Rules and the frame's sides are the black vertical lines; the grey tally strip is no rule.
void RowRecorder::drawLine(int x1, int, int x2, int, const Pen& pen) {
    if (x1 != x2 || pen.color != m_metrics.thinPen.color)
        return;
    if (const std::size_t edge = edgeAt(x1)) {
        const unsigned char weight = pen.width > 1 ? 2 : 1;
        m_row.rules[edge] = std::max(m_row.rules[edge], weight);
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
        const auto at = static_cast<std::size_t>(m_textColumn);
        m_row.cells[at] += text;
        m_row.bold[at] = font.weight >= kBoldWeight;
        m_row.align[at] = align;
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
