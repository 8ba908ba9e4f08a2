// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/CellObserver.h"
#include "roster/Columns.h"
#include "roster/FontSettings.h"
#include "roster/RosterCanvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brevane::roster {

// The drawing kit of one output device: fonts, pens, shading, line height, cell margin, the 23 column
// edges and the ground scale. Every row painter draws only through it, so screen and paper share one layout.
class RosterMetrics {
  public:
    static constexpr int kColumns = kColumnCount;
    static constexpr int kLeftMargin = 20;
    static constexpr int kBoldWeight = 700; // the bold font's weight

    // screen: the device that stands for the screen when no target is given (measuring, dpi).
    explicit RosterMetrics(const RosterCanvas& screen);

    // Builds both fonts, lineHeight, cellMargin and the column edges for target (nullptr = the screen).
    void SetupFonts(const RosterCanvas* target, const FontSettings& settings);
    void MeasureColumns(const RosterCanvas* target);
    void ExtendToPageWidth(int pageWidth);

    void DrawRowFrame();
    void DrawRule(int column) { drawRule(column, thinPen); }
    void DrawThickRule(int column) { drawRule(column, thickPen); }
    void DrawTallyBoxes();
    void ShadeCell(int column);
    // alignment: an Alignment code (0 the column's default); any other code counts as 0. A column
    // outside 0..22 draws nothing, and no operation reads outside columnX.
    void DrawCellText(int column, std::string_view text, int alignment) {
        cellText(column, text, alignment, normalFont);
    }
    void DrawCellTextBold(int column, std::string_view text, int alignment) {
        cellText(column, text, alignment, boldFont);
    }
    // The rectangle and horizontal alignment shared by both text operations.
    Rect GetCellRect(int column, int alignment, HAlign& align) const;
    // The horizontal alignment alone.
    static HAlign CellAlign(int column, int alignment) {
        if (!isEdge(column))
            return HAlign::Left;
        if (alignment < kLeft || alignment > kRight)
            alignment = kDefaultAlignment[static_cast<std::size_t>(column)];
        return alignment == kLeft ? HAlign::Left : alignment == kCentred ? HAlign::Center : HAlign::Right;
    }

    // A distance in rule inches at this kit's ground scale, and the unit shown after it
    // (model/GroundScale.h).
    int ScaleDistance(int distance) const;
    std::string DistanceUnit() const;

    int lineHeight = 0;
    int cellMargin = 0;
    std::array<int, kColumns + 1> columnX{};
    RosterCanvas* dc = nullptr;           // borrowed; set by the painting caller
    CellObserver* cellObserver = nullptr; // borrowed; set only while a row is being recorded
    // False while a row is recorded for an export that keeps no rules: the rules, the frame and the tally
    // strip are not drawn, which spares a row most of its canvas calls.
    bool drawsRules = true;
    // Where a recorded row keeps its cell texts, by column 0..21: the text, whether its font is bold, its
    // alignment.
    struct CellTexts {
        std::array<std::string, kColumns>* texts = nullptr;
        std::array<bool, kColumns>* bold = nullptr;
        std::array<HAlign, kColumns>* align = nullptr;
    };
    // Set only while a row is recorded: each cell text is appended to its column's text here (one of the
    // right edge or beyond is dropped) in place of being drawn, with no canvas or observer call and no
    // place worked out for it.
    const CellTexts* cellTexts = nullptr;
    // Set only while a row is recorded with its rules: DrawRule, DrawThickRule and the sides of
    // DrawRowFrame keep the weight of the rule at each column edge here (0 none, 1 thin, 2 thick; a pen of
    // another colour than thinPen's is no rule) in place of drawing it.
    std::array<unsigned char, kColumns + 1>* ruleWeights = nullptr;
    int rowBottom = 0;
    FontSettings normalFont;
    FontSettings boldFont;
    Pen thinPen{{0, 0, 0}, 1, false};
    Pen thickPen{{0, 0, 0}, 3, false};
    Pen greyPen{{192, 192, 192}, 1, false};
    Rgb shadeBrush{224, 224, 224};
    int scale = 0;

  private:
    void drawRule(int column, const Pen& pen) {
        if (ruleWeights) {
            keepRuleWeight(column, pen);
            return;
        }
        drawRuleLine(column, pen);
    }
    void keepRuleWeight(int column, const Pen& pen) {
        if (column >= 0 && column <= kColumns && pen.color == thinPen.color) {
            unsigned char& weight = (*ruleWeights)[static_cast<std::size_t>(column)];
            weight = std::max<unsigned char>(weight, pen.width > 1 ? 2 : 1);
        }
    }
    void drawRuleLine(int column, const Pen& pen);
    static bool isEdge(int column) { return column >= 0 && column <= kColumns; }
    void cellText(int column, std::string_view text, int alignment, const FontSettings& font) {
        if (!cellTexts) {
            drawCellText(column, text, alignment, font);
            return;
        }
        if (!dc || column < 0 || column >= kColumns)
            return;
        const auto at = static_cast<std::size_t>(column);
        (*cellTexts->texts)[at] += text;
        (*cellTexts->bold)[at] = font.weight >= kBoldWeight;
        (*cellTexts->align)[at] = CellAlign(column, alignment);
    }
    void drawCellText(int column, std::string_view text, int alignment, const FontSettings& font);

    const RosterCanvas& m_screen;
};

} // namespace brevane::roster
