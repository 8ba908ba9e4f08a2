// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/CellObserver.h"
#include "roster/RecordingCanvas.h"
#include "roster/RosterCanvas.h"
#include "roster/RosterMetrics.h"

#include <array>
#include <string>
#include <vector>

namespace brevane::model {
class ArmyElement;
}

namespace brevane::roster {

// What one roster row shows, column by column, as its painter drew it.
struct RecordedRow {
    int kind = 0;
    int FormFeed = 0;
    std::array<std::string, RosterMetrics::kColumns> cells{}; // empty where nothing is drawn
    std::array<bool, RosterMetrics::kColumns> bold{};         // the cell's text is in the bold font
    std::vector<int> shaded;                                  // shaded columns, ascending
    std::array<HAlign, RosterMetrics::kColumns> align{};      // how the cell's text is aligned
    // The vertical rule at each column edge 1..22 (edge 0 is edge 1): 0 none, 1 thin, 2 thick.
    std::array<unsigned char, RosterMetrics::kColumns + 1> rules{};
};

// Draws rows (DrawRow) with m's geometry and scale onto itself and keeps what each shows in one row that
// the next record() reuses: the texts filed by the column RosterMetrics names for them, the black vertical
// lines as rules, the shaded columns. No drawing operation is stored, so the exporters can take an army of
// any size row by row. Measures text as a RecordingCanvas with its default glyph widths does.
class RowRecorder final : private CellObserver, private RosterCanvas {
  public:
    // rules: false records no rules (every edge 0), for the exports that show none.
    explicit RowRecorder(RosterMetrics& m, bool rules = true);
    RowRecorder(const RowRecorder&) = delete;
    RowRecorder& operator=(const RowRecorder&) = delete;

    // The element's row, valid until the next record(). m's dc, cellObserver, drawsRules, cellTexts,
    // ruleWeights and rowBottom are restored afterwards.
    const RecordedRow& record(const model::ArmyElement& element);

  private:
    int dpiX() const override { return m_measure.dpiX(); }
    int dpiY() const override { return m_measure.dpiY(); }
    int textWidth(std::string_view text, const FontSettings& font) const override {
        return m_measure.textWidth(text, font);
    }
    void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) override;
    void fillRect(const Rect& rect, Rgb color) override;
    void drawText(const Rect& rect, HAlign align, std::string_view text, const FontSettings& font) override;
    void invertRect(const Rect&) override {}
    void drawIcon(int, int, int, int, Icon) override {}

    void cellText(int column) override { m_textColumn = column; }
    void cellShaded(int column) override { m_shadeColumn = column; }

    void mapEdges();
    // The edge 1..22 whose x is x (the first of those that share it), 0 for none.
    std::size_t edgeAt(int x) const;

    RosterMetrics& m_metrics;
    RecordingCanvas m_measure; // draws nothing; only measures
    RecordedRow m_row;
    const RosterMetrics::CellTexts m_cellTexts{&m_row.cells, &m_row.bold, &m_row.align};
    // The edge 1..22 at each device x up to the right edge (0 where none), for the columnX it was made from.
    std::array<int, RosterMetrics::kColumns + 1> m_mappedX{};
    std::vector<unsigned char> m_edgeAt;
    // The edge whose x each column edge's x is (the first of those that share it), as drawLine finds it.
    std::array<unsigned char, RosterMetrics::kColumns + 1> m_edgeOfColumn{};
    bool m_edgesApart = false; // every column edge 1..22 is its own edge (no two share an x)
    // The rules the row's painter drew, by column edge (RosterMetrics::ruleWeights).
    std::array<unsigned char, RosterMetrics::kColumns + 1> m_columnRules{};
    int m_textColumn = -1;
    int m_shadeColumn = -1;
    bool m_rules;
};

// The element's row drawn with m's geometry and scale, as RowRecorder records it. The text exporters are
// built on this, so they show what the roster shows.
RecordedRow recordRow(const model::ArmyElement& element, RosterMetrics& m);

} // namespace brevane::roster
