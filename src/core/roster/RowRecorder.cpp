// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RowRecorder.h"

#include "model/ArmyElement.h"
#include "roster/RecordingCanvas.h"
#include "roster/RowPainters.h"

#include <algorithm>

namespace brevane::roster {

RecordedRow recordRow(const model::ArmyElement& element, RosterMetrics& m) {
    RecordingCanvas canvas;
    RosterCanvas* const savedDc = m.dc;
    CellObserver* const savedObserver = m.cellObserver;
    const int savedBottom = m.rowBottom;
    m.dc = &canvas;
    m.cellObserver = &canvas;
    m.rowBottom = RosterMetrics::kLeftMargin + m.lineHeight;
    DrawRow(m, element);
    m.dc = savedDc;
    m.cellObserver = savedObserver;
    m.rowBottom = savedBottom;

    RecordedRow row;
    row.kind = element.kind;
    row.FormFeed = element.FormFeed;
    for (const auto& text : canvas.texts()) {
        if (text.column < 0 || text.column >= RosterMetrics::kColumns)
            continue;
        const auto column = static_cast<std::size_t>(text.column);
        row.cells[column] += text.text;
        row.bold[column] = text.bold;
        row.align[column] = text.align;
    }
    // Rules and the frame's sides are the black vertical lines; the grey tally strip is no rule.
    for (const auto& line : canvas.lines()) {
        if (line.x1 != line.x2 || line.pen.color != m.thinPen.color)
            continue;
        for (std::size_t edge = 1; edge <= RosterMetrics::kColumns; ++edge)
            if (m.columnX[edge] == line.x1) {
                const unsigned char weight = line.pen.width > 1 ? 2 : 1;
                row.rules[edge] = std::max(row.rules[edge], weight);
                break;
            }
    }
    for (const auto& fill : canvas.fills())
        if (fill.column >= 0 && fill.column < RosterMetrics::kColumns)
            row.shaded.push_back(fill.column);
    std::sort(row.shaded.begin(), row.shaded.end());
    row.shaded.erase(std::unique(row.shaded.begin(), row.shaded.end()), row.shaded.end());
    return row;
}

} // namespace brevane::roster
